// TForm1: the main window. The source text goes into rich1, "Наклепать!"
// rewrites it into rich2 with the changed words in bold, and the statistics
// of both texts stand beside the rewrite options.
#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "anchor_layout.h"
#include "builtin_dictionaries.h"
#include "file_dialogs.h"
#include "random_source.h"
#include "rewrite_options.h"
#include "program_files.h"
#include "rewriter.h"
#include "working_dictionary.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace slovomol {

class EditorStatistics;
class HugeDictionaryLoad;
class NonsenseReport;
class TForm2;
class TForm3;
class TForm4;
class TRichEditEx;

class TForm1 : public QWidget, public OptionSource {
  Q_OBJECT

 public:
  // The files name user.txt, bigfuckdic.txt and the report endpoint's settings file.
  TForm1(ProgramFiles files, FileDialogs& dialogs);
  ~TForm1() override;

  // The creation work: splash, hint timings, word lists, built-in dictionaries.
  void FormCreate();
  // The batch window and the user-dictionary editor, which "Многоклад..." and
  // "Свои синонимы" show.
  void AttachWindows(TForm3* batch_window, TForm4* dictionary_editor);

  // The controls of the stored options, which the batch window restores and stores.
  struct OptionControls {
    QCheckBox& adjcheck;
    QCheckBox& synadj;
    QCheckBox& syngverb;
    QCheckBox& synuser;
    QButtonGroup& syncount;  // the items of syncount, by their index
  };
  OptionControls Options() const;
  // rich1, the source text the batch window rewrites.
  TRichEditEx& SourceEditor() const { return *rich1_; }

  RewriteOptions Current() const override;
  // A rewriter with the main window's options, dictionary, lists and generator,
  // for the batch run; waits for a huge dictionary still loading.
  Rewriter MakeRewriter();
  // True once the main window is closed: running jobs give up at their next pause.
  bool Closing() const { return closing_; }
  StringList& Synadj() { return lists_.synadj; }
  // Whether rewrites leave the text in quotation marks as it is (a stored option).
  bool KeepQuoted() const { return keep_quoted_; }
  void SetKeepQuoted(bool keep);
  // Loads a file into rich1, as "Грузануть файл оригинала" and a drop on it do.
  void LoadSource(const QString& file);

  void FlatButton1Click();
  void FlatButton2Click();
  void FlatButton3Click();
  void FlatButton4Click();
  void FlatButton5Click();
  void FlatButton6Click();
  void syncountClick();
  void adjcheckClick();
  // Set while the settings are restored: a mode change then stores nothing,
  // also when the huge dictionary it loads is ready later.
  void SetRestoringSettings(bool restoring) { restoring_settings_ = restoring; }

 signals:
  // A stored option changed: the batch window writes the settings file.
  void OptionsChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  void BuildOptionBoxes();
  void BuildStatistics();
  void WireHandlers();
  bool ChangeSynonymMode();
  void HugeDictionaryLoaded(std::shared_ptr<const DictionaryView> view, std::exception_ptr error, bool store);
  void SetModeControlsEnabled(bool enabled);
  void rich1Change();
  void rich2Change();
  void RefreshSimilarity();
  void AddWindowMenuActions(QMenu& menu);
  void SaveSpintax();

  ProgramFiles files_;
  FileDialogs& dialogs_;
  bool keep_quoted_ = false;
  ProtectedWords protected_words_;  // keep.txt, read again for every rewrite
  AnchorLayout layout_;

  TRichEditEx* rich1_ = nullptr;
  TRichEditEx* rich2_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label12_ = nullptr;
  QLabel* govno_ = nullptr;
  QLabel* ltro_ = nullptr;
  QLabel* wordo_ = nullptr;
  QLabel* ltrr_ = nullptr;
  QLabel* wordr_ = nullptr;
  QLabel* diff_ = nullptr;
  QPushButton* FlatButton1_ = nullptr;
  QPushButton* FlatButton2_ = nullptr;
  QPushButton* FlatButton3_ = nullptr;
  QPushButton* FlatButton4_ = nullptr;
  QPushButton* FlatButton5_ = nullptr;
  QPushButton* FlatButton6_ = nullptr;
  TForm3* batch_window_ = nullptr;
  TForm4* dictionary_editor_ = nullptr;
  QGroupBox* syncount_ = nullptr;
  QButtonGroup* syncountItems_ = nullptr;
  QCheckBox* adjcheck_ = nullptr;
  QCheckBox* synadj_ = nullptr;
  QCheckBox* syngverb_ = nullptr;
  QCheckBox* synuser_ = nullptr;
  std::unique_ptr<TForm2> splash_;
  std::unique_ptr<NonsenseReport> report_;
  HugeDictionaryLoad* huge_load_ = nullptr;

  StringList intensifiers_;
  BuiltinDictionaries lists_;
  WorkingDictionary dictionary_;
  // The broader suggestions that rich2's menu offers, indexed once at start-up.
  std::shared_ptr<const DictionaryView> suggestions_ = ViewOfLines({});
  RandomGenerator random_;
  // Each keeps its editor's shingles, so that a change of one editor reads only that editor again.
  EditorStatistics* source_statistics_ = nullptr;
  EditorStatistics* result_statistics_ = nullptr;
  bool rewriting_ = false;
  bool restoring_settings_ = false;
  // Thrown out of a rewrite's message-loop pause once the window has closed,
  // so that the rewrite stops instead of running on behind it.
  struct ProgramClosing {};
  bool closing_ = false;
  bool shown_before_ = false;
};

}  // namespace slovomol
