/*
 * Edits user.txt: synonyms are typed one per line in Memo1, and synlist shows the file's lines.
 * Every button hands UserDictPath_ to a user_dictionary function and passes the lines it returns
 * to ShowLines, which also keeps them in lines_ so that removal can check the chosen group against
 * what was shown. Text crosses between the window and the file through the Windows-1251
 * conversions. The constructor calls FormCreate, so the path is set before the first show.
 */
#include "Unit4.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "keep_list_editor.h"
#include "message_boxes.h"
#include "text_conversion.h"
#include "ui_style.h"
#include "user_dictionary.h"
#include "working_dictionary.h"

namespace slovomol {
namespace {

// Parented to the window, so Qt deletes the button with it.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  return label;
}

// The families are tried in order, and the 15-pixel size fits the 17-pixel item height that
// synlist's style sheet sets.
QFont ListFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(15);
  return font;
}

}  // namespace

TForm4::TForm4(ProgramFiles files) : files_(std::move(files)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Свои синонимы"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFont(WindowFont());
  setStyleSheet(FlatControlsStyleSheet());
  setFixedSize(651, 380);
  BuildLayout();
  WireHandlers();
  FormCreate();
}

void TForm4::BuildLayout() {
  MakeLabel(this, "Label1", QStringLiteral("Синонимы, по одному слову в строке:"), QRect(8, 8, 193, 13));
  MakeLabel(this, "Label2", QStringLiteral("Словарь user.txt:"), QRect(208, 8, 83, 13));
  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName(QStringLiteral("Memo1"));
  Memo1_->setGeometry(8, 24, 193, 309);
  Memo1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves the focus on instead of typing a tab character into a word.
  Memo1_->setTabChangesFocus(true);
  FlatButton1_ = MakeButton(this, "FlatButton1", QStringLiteral("Добавить"), QRect(8, 345, 193, 25));
  FlatButton2_ = MakeButton(this, "FlatButton2", QStringLiteral("Удалить"), QRect(424, 345, 105, 25));
  FlatButton3_ = MakeButton(this, "FlatButton3", QStringLiteral("Закрыть"), QRect(536, 345, 105, 25));
  FlatButton4_ = MakeButton(this, "FlatButton4", QStringLiteral("Сортировать"), QRect(208, 345, 105, 25));
  keepList_ = MakeButton(this, "keepList", QStringLiteral("Не трогать…"), QRect(316, 345, 105, 25));
  keepList_->setToolTip(QStringLiteral("Слова и фразы, которые никакая переделка не меняет"));
  synlist_ = new QListWidget(this);
  synlist_->setObjectName(QStringLiteral("synlist"));
  synlist_->setGeometry(208, 24, 433, 309);
  synlist_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // With single selection, SelectedIndex finds at most one selected row.
  synlist_->setSelectionMode(QAbstractItemView::SingleSelection);
  synlist_->setFont(ListFont());
  synlist_->setUniformItemSizes(true);
  synlist_->setStyleSheet(QStringLiteral("QListWidget::item { height: 17px; padding: 0px; }"));
}

void TForm4::WireHandlers() {
  connect(FlatButton1_, &QPushButton::clicked, this, &TForm4::FlatButton1Click);
  connect(FlatButton2_, &QPushButton::clicked, this, &TForm4::FlatButton2Click);
  connect(FlatButton3_, &QPushButton::clicked, this, &TForm4::FlatButton3Click);
  connect(FlatButton4_, &QPushButton::clicked, this, &TForm4::FlatButton4Click);
  connect(keepList_, &QPushButton::clicked, this, &TForm4::keepListClick);
  const std::initializer_list<QWidget*> tab_order = {Memo1_,       FlatButton1_, FlatButton2_, FlatButton3_,
                                                     FlatButton4_, keepList_,    synlist_};
  for (auto it = tab_order.begin(); std::next(it) != tab_order.end(); ++it) QWidget::setTabOrder(*it, *std::next(it));
}

// Creation: the dictionary's path, the same one that rewrites read.
void TForm4::FormCreate() { UserDictPath_ = files_.UserDictionaryFile(); }

// The base class runs first; user.txt is read again on every show the program asks for, but not on
// a spontaneous one such as restoring from the taskbar.
void TForm4::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Replaces whatever the memo held with the given words, one per line.
void TForm4::ProposeGroup(const std::vector<std::string>& words) {
  QStringList lines;
  for (const std::string& word : words) lines << FromCp1251(word);
  Memo1_->setPlainText(lines.join('\n'));
}

// Shown: synlist shows user.txt as it is now, or what it showed when there is none.
void TForm4::FormShow() {
  RunHandler(this, [this] {
    if (auto lines = ReadUserDictionary(UserDictPath_)) ShowLines(std::move(*lines));
  });
}

// "Добавить": appends the memo's words as a group to user.txt
void TForm4::FlatButton1Click() {
  RunHandler(this, [this] {
    // Runs before TakeMemoLines, so text with such characters is neither added to the file nor
    // rewritten in the memo.
    if (!ToMarkedCp1251(Memo1_->toPlainText()).foreign.empty()) {
      return ShowMessage(this, QStringLiteral("В user.txt (кодировка Windows-1251) не записать знаки, которых в ней "
                                              "нет, и слово с ними не нашлось бы в тексте. Уберите их."));
    }
    const std::vector<std::string> words = TakeMemoLines();
    // A group needs at least two words; both refusals return before the file is touched.
    if (words.empty()) return ShowMessage(this, QStringLiteral("Забыли написать синонимы? Не смешите мои байты!"));
    if (words.size() == 1) return ShowMessage(this, QStringLiteral("Одно слово? А что так много?"));
    // The memo is cleared only after the group has been added and the new lines are shown.
    ShowLines(AddUserGroup(UserDictPath_, words));
    Memo1_->clear();
  });
}

// "Удалить": removes the selected group from user.txt as it is on disk, so
// that a group another program added meanwhile stays, and shows the file
void TForm4::FlatButton2Click() {
  RunHandler(this, [this] {
    // -1 when nothing is selected, in which case nothing is removed.
    const int index = SelectedIndex();
    if (index < 0) return;
    // lines_ and the index describe the group as it was shown; an empty result means that group is
    // no longer in the file.
    if (auto lines = RemoveUserGroup(UserDictPath_, lines_, static_cast<std::size_t>(index))) {
      return ShowLines(std::move(*lines));
    }
    // When the file cannot be read, the list is emptied.
    ShowLines(ReadUserDictionary(UserDictPath_).value_or(std::vector<std::string>{}));
    ShowMessage(this, QStringLiteral("Этой группы в user.txt уже нет: файл изменили, пока окно было открыто. "
                                     "Список обновлён."));
  });
}

// "Закрыть": hides the window
void TForm4::FlatButton3Click() { hide(); }

// "Сортировать": sorts user.txt alphabetically, case ignored
void TForm4::FlatButton4Click() {
  RunHandler(this, [this] {
    if (auto lines = SortUserDictionary(UserDictPath_)) ShowLines(std::move(*lines));
  });
}

void TForm4::keepListClick() {
  RunHandler(this, [this] {
    // Created once and parented to this window; Reload reads the file again every time the editor
    // is opened.
    if (keep_editor_ == nullptr) keep_editor_ = new KeepListEditor(files_.ProtectedWordsFile(), this);
    keep_editor_->Reload();
    keep_editor_->show();
    keep_editor_->raise();
  });
}

int TForm4::SelectedIndex() const {
  for (int i = 0; i < synlist_->count(); ++i) {
    if (synlist_->item(i)->isSelected()) return i;
  }
  return -1;
}

// lines_ keeps the same order as synlist's items, so a selected row's index is also its index in
// lines_.
void TForm4::ShowLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  synlist_->clear();
  for (const std::string& line : lines_) synlist_->addItem(FromCp1251(line));
}

// Blank lines are dropped from the result. When the counts differ, as with a blank line between
// two words, the memo is rewritten without the blank lines, so that it shows what will be added.
std::vector<std::string> TForm4::TakeMemoLines() {
  const std::string text = ToCp1251(Memo1_->toPlainText());
  std::vector<std::string> lines = NonEmptyLines(text);
  if (lines.size() != SplitLineViews(text).size()) {
    QStringList kept;
    for (const std::string& line : lines) kept << FromCp1251(line);
    Memo1_->setPlainText(kept.join('\n'));
  }
  return lines;
}

}  // namespace slovomol
