// EditorStatistics: the character and word counts of one editor and the
// shingles its similarity needs, refreshed once typing pauses, so that a
// keystroke in a large text never waits for them.
//
// Lives on the user-interface thread; the editor and labels must outlive it.
#pragma once

#include <QObject>
#include <QTimer>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "shingles.h"
#include "styled_text.h"

class QLabel;

namespace slovomol {

class TRichEditEx;

class EditorStatistics : public QObject {
  Q_OBJECT

 public:
  // How long the text has to stay unchanged before the figures follow it.
  static constexpr int kPauseMs = 150;

  // refreshed runs after every refresh, for the similarity of both editors.
  EditorStatistics(TRichEditEx& editor, QLabel& characters, QLabel& words, std::function<void()> refreshed);

  // The editor's text has changed: the figures follow after the pause.
  void Changed();
  // The editor has just been given this Windows-1251 text: the refresh
  // counts it instead of reading the editor back.
  void TextInHand(std::string text);
  // The editor has just been given this styled text, as loaded from a file:
  // its plain text, with CR LF line breaks, is made only when counted.
  void TextInHand(StyledText runs);
  // Refreshes at once what is still pending.
  void RefreshNow();
  bool Pending() const { return timer_.isActive() || deferred_; }
  // While held, a due refresh waits until the hold ends: a rewrite lets the
  // message loop run, and would otherwise have a text counted that it is
  // about to replace.
  void Hold(bool held);

  const ShingleSet& Shingles() const { return shingles_; }

 private:
  void Due();
  void Refresh();

  TRichEditEx& editor_;
  QLabel& characters_;
  QLabel& words_;
  std::function<void()> refreshed_;
  QTimer timer_;
  std::function<std::string()> in_hand_;
  bool held_ = false;
  bool deferred_ = false;
  ShingleSet shingles_;
};

// Holds the refresh of the statistics back for as long as it lives.
class StatisticsHold {
 public:
  explicit StatisticsHold(std::initializer_list<EditorStatistics*> statistics);
  ~StatisticsHold();
  StatisticsHold(const StatisticsHold&) = delete;
  StatisticsHold& operator=(const StatisticsHold&) = delete;

 private:
  std::vector<QPointer<EditorStatistics>> statistics_;
};

}  // namespace slovomol
