// TForm4: the user-dictionary editor, "Свои синонимы". It exists from start-up
// on, hidden until "Свои синонимы" shows it. user.txt is the dictionary and
// synlist a view of it: every change is written to the file at once, so the
// next rewrite uses it.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "program_files.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace slovomol {

class KeepListEditor;

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // The files name user.txt.
  explicit TForm4(ProgramFiles files);

  void FormCreate();
  void FlatButton1Click();
  void FlatButton2Click();
  void FlatButton3Click();
  void FlatButton4Click();
  // "Не трогать…": the list of words that stay
  void keepListClick();
  // Puts the words into Memo1, one a line, for the user to add as a group.
  void ProposeGroup(const std::vector<std::string>& words);
  // The index of the first selected entry of synlist, or -1.
  int SelectedIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void WireHandlers();
  void FormShow();
  void ShowLines(std::vector<std::string> lines);
  // Memo1 less its empty lines, which it no longer shows either.
  std::vector<std::string> TakeMemoLines();

  ProgramFiles files_;
  std::filesystem::path UserDictPath_;
  QPlainTextEdit* Memo1_ = nullptr;
  QListWidget* synlist_ = nullptr;
  QPushButton* FlatButton1_ = nullptr;
  QPushButton* FlatButton2_ = nullptr;
  QPushButton* FlatButton3_ = nullptr;
  QPushButton* FlatButton4_ = nullptr;
  QPushButton* keepList_ = nullptr;
  KeepListEditor* keep_editor_ = nullptr;  // made when first opened
  std::vector<std::string> lines_;  // the entries of synlist as Windows-1251 lines
};

}  // namespace slovomol
