/*
 * Counts one editor's text once a 150 ms single-shot pause ends. Changed restarts the pause.
 * TextInHand supplies text to count in place of reading the editor. Hold defers a due refresh.
 * StatisticsHold holds several statistics at once for its lifetime.
 */
#include "editor_statistics.h"

#include <QLabel>

#include "RichEditEx.h"
#include "text_counts.h"

namespace slovomol {

EditorStatistics::EditorStatistics(TRichEditEx& editor, QLabel& characters, QLabel& words,
                                   std::function<void()> refreshed)
    : QObject(&editor), editor_(editor), characters_(characters), words_(words), refreshed_(std::move(refreshed)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kPauseMs);
  connect(&timer_, &QTimer::timeout, this, &EditorStatistics::Due);
}

void EditorStatistics::Changed() {
  // Text given earlier no longer matches the editor.
  in_hand_ = nullptr;
  timer_.start();
}

void EditorStatistics::TextInHand(std::string text) {
  // The mutable lambda moves the text out, so it serves one refresh only; Refresh clears it
  // afterwards.
  in_hand_ = [text = std::move(text)]() mutable { return std::move(text); };
}

void EditorStatistics::TextInHand(StyledText runs) {
  in_hand_ = [runs = std::move(runs)] { return WithCrLfLineBreaks(PlainText(runs)); };
}

void EditorStatistics::RefreshNow() {
  if (Pending()) Refresh();
}

void EditorStatistics::Hold(bool held) {
  held_ = held;
  if (!held_ && deferred_) {
    deferred_ = false;
    // Restarts the whole pause rather than refreshing at once.
    timer_.start();
  }
}

void EditorStatistics::Due() {
  if (held_) {
    deferred_ = true;
    return;
  }
  Refresh();
}

void EditorStatistics::Refresh() {
  // Stopped here so a pending timeout cannot count the same text twice.
  timer_.stop();
  deferred_ = false;
  const std::string text = in_hand_ ? in_hand_() : editor_.Text();
  in_hand_ = nullptr;
  characters_.setText(QString::fromStdString(CharacterLabel(text)));
  words_.setText(QString::fromStdString(WordLabel(text)));
  shingles_ = ShingleSet(text);
  refreshed_();
}

StatisticsHold::StatisticsHold(std::initializer_list<EditorStatistics*> statistics)
    : statistics_(statistics.begin(), statistics.end()) {
  for (EditorStatistics* each : statistics) each->Hold(true);
}

StatisticsHold::~StatisticsHold() {
  for (const QPointer<EditorStatistics>& each : statistics_) {
    // QPointer skips statistics destroyed while the hold lived.
    if (each) each->Hold(false);
  }
}

}  // namespace slovomol
