// The user-dictionary editor as a user meets it: adding, deleting and sorting
// groups in user.txt, its two messages, files it can't read or write, and a
// group used by the very next rewrite.
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "RichEditEx.h"
#include "Unit1.h"
#include "Unit4.h"
#include "cp1251_codec.h"
#include "ui_test_support.h"

using namespace slovomol;

class DictionaryEditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<TForm4> form_;

  std::filesystem::path Folder() const { return folder_->path().toStdString(); }
  std::filesystem::path UserFile() const { return Folder() / "user.txt"; }

  template <typename Control>
  Control* Find(const char* name) {
    auto* control = form_->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }

  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  void Add(const QString& memo) {
    Find<QPlainTextEdit>("Memo1")->setPlainText(memo);
    Click("FlatButton1");
  }

  QString FileText() const {
    std::ifstream in(UserFile(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return QString::fromStdString(Cp1251ToUtf8(bytes.str()));
  }
  void WriteUserFile(const std::string& utf8) { std::ofstream(UserFile(), std::ios::binary) << Utf8ToCp1251(utf8); }

  QStringList Entries() {
    QStringList entries;
    auto* list = Find<QListWidget>("synlist");
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    form_ = std::make_unique<TForm4>(Folder());
    form_->show();
  }

  void cleanup() { form_.reset(); }

  void laidOutAsDesigned() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Свои синонимы"));
    QCOMPARE(form_->size(), QSize(651, 380));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(Find<QListWidget>("synlist")->geometry(), QRect(208, 24, 433, 309));
    QCOMPARE(Find<QPushButton>("FlatButton4")->text(), QStringLiteral("Сортировать"));
  }

  void theKeepListIsEditedInItsOwnWindowAndWrittenAtOnce() {
    std::ofstream(Folder() / "keep.txt", std::ios::binary) << Utf8ToCp1251("Словомол\r\n");
    Click("keepList");
    auto* editor = form_->findChild<QDialog*>(QStringLiteral("keepEditor"));
    QVERIFY(editor != nullptr && editor->isVisible());
    auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("keepMemo"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Словомол"));
    memo->setPlainText(QStringLiteral("Словомол\n\nинтернет-магазин"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("keepSave")), Qt::LeftButton);
    std::ifstream in(Folder() / "keep.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(bytes.str())), QStringLiteral("Словомол\r\nинтернет-магазин\r\n"));
    QVERIFY(!std::filesystem::exists(UserFile()));
  }

  void addingGroups() {
    Add(QStringLiteral("красивый\n\nпрекрасный\n"));
    QCOMPARE(FileText(), QStringLiteral("|красивый|прекрасный|\r\n"));
    QVERIFY(Find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    WriteUserFile("|красивый|прекрасный|\r\n|другой|иной|\r\n");  // written by other means meanwhile
    Add(QStringLiteral("   \nДом|Хата"));
    QCOMPARE(FileText(), QStringLiteral("|красивый|прекрасный|\r\n|другой|иной|\r\n|   |Дом|Хата|\r\n"));
    QCOMPARE(Entries(), (QStringList{QStringLiteral("|красивый|прекрасный|"), QStringLiteral("|другой|иной|"),
                                      QStringLiteral("|   |Дом|Хата|")}));
  }

  void messagesKeepTheMemoLessItsEmptyLines() {
    const struct {
      QString memo;
      QString message;
      QString kept;
    } cases[] = {
        {QStringLiteral("\n\n"), QStringLiteral("Забыли написать синонимы? Не смешите мои байты!"), QString()},
        {QStringLiteral("\nдва слова\n\n"), QStringLiteral("Одно слово? А что так много?"), QStringLiteral("два слова")},
    };
    for (const auto& c : cases) {
      test::MessageBoxCatcher catcher;
      Add(c.memo);
      QCOMPARE(catcher.boxes.size(), 1);
      QCOMPARE(catcher.boxes[0].text, c.message);
      QCOMPARE(catcher.boxes[0].icon, QMessageBox::NoIcon);
      QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), c.kept);
    }
    QVERIFY(!std::filesystem::exists(UserFile()));
  }

  // user.txt is Windows-1251: a word it can't hold is refused, never stored
  // with a "?" in its place, and the memo keeps every character typed.
  void wordsThatWindows1251CannotHoldAreRefused() {
    for (const QChar c : QStringLiteral("дом\n\nMüller漢")) {  // key presses carrying text, as any layout sends them
      const bool enter = c == '\n';
      QKeyEvent press(QEvent::KeyPress, enter ? int(Qt::Key_Return) : 0, Qt::NoModifier, enter ? QString() : QString(c));
      QApplication::sendEvent(Find<QPlainTextEdit>("Memo1"), &press);
    }
    QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("дом\n\nMüller漢"));
    test::MessageBoxCatcher catcher;
    Click("FlatButton1");
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("Windows-1251")));
    QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("дом\n\nMüller漢"));
    QVERIFY(!std::filesystem::exists(UserFile()));
  }

  // Two editors on one user.txt: what one adds, the other's "Удалить" and
  // "Сортировать" keep, since both work on the file as it is on disk.
  void aGroupAddedByAnotherEditorSurvivesDeletingAndSorting() {
    WriteUserFile("|a|b|\r\n|c|d|\r\n");
    form_->hide();
    form_->show();
    TForm4 other(Folder());
    other.show();
    other.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("e\nf"));
    QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("FlatButton1")), Qt::LeftButton);
    QCOMPARE(FileText(), QStringLiteral("|a|b|\r\n|c|d|\r\n|e|f|\r\n"));
    QCOMPARE(Entries(), (QStringList{QStringLiteral("|a|b|"), QStringLiteral("|c|d|")}));  // not yet shown here
    Find<QListWidget>("synlist")->setCurrentRow(0);
    Click("FlatButton2");
    QCOMPARE(FileText(), QStringLiteral("|c|d|\r\n|e|f|\r\n"));
    QCOMPARE(Entries(), (QStringList{QStringLiteral("|c|d|"), QStringLiteral("|e|f|")}));
    other.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("b\na"));
    QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("FlatButton1")), Qt::LeftButton);
    Click("FlatButton4");
    QCOMPARE(FileText(), QStringLiteral("|b|a|\r\n|c|d|\r\n|e|f|\r\n"));
  }

  // A line changed under the window: "Удалить" removes the line chosen, by
  // its text, wherever it now stands; one that is gone is reported, and the
  // file is left as it is.
  void deletingAfterTheFileChangedUnderTheWindow() {
    WriteUserFile("|a|b|\r\n|x|y|\r\n|a|b|\r\n");
    form_->hide();
    form_->show();
    WriteUserFile("|new|line|\r\n|a|b|\r\n|x|y|\r\n|a|b|\r\n");
    Find<QListWidget>("synlist")->setCurrentRow(2);  // the second of two equal lines
    Click("FlatButton2");
    QCOMPARE(FileText(), QStringLiteral("|new|line|\r\n|a|b|\r\n|x|y|\r\n"));
    QCOMPARE(Entries().size(), 3);
    WriteUserFile("|new|line|\r\n|a|b|\r\n");
    Find<QListWidget>("synlist")->setCurrentRow(2);  // |x|y|, gone from the file
    test::MessageBoxCatcher catcher;
    Click("FlatButton2");
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Этой группы в user.txt уже нет: файл изменили, пока окно было открыто. Список обновлён."));
    QCOMPARE(FileText(), QStringLiteral("|new|line|\r\n|a|b|\r\n"));
    QCOMPARE(Entries(), (QStringList{QStringLiteral("|new|line|"), QStringLiteral("|a|b|")}));
  }

  void deletingAndSorting() {
    Click("FlatButton4");  // no user.txt: nothing, and no file created
    QVERIFY(!std::filesystem::exists(UserFile()));
    WriteUserFile("|Яблоко|плод|\r\n|Арбуз|Ягода|\r\n|арбуз|ягода|\r\n");
    form_->hide();
    form_->show();
    QCOMPARE(Entries().size(), 3);
    Click("FlatButton2");  // nothing selected: nothing removed
    QCOMPARE(Entries().size(), 3);
    Click("FlatButton4");
    // Case ignored; lines equal but for case keep their order.
    QCOMPARE(FileText(), QStringLiteral("|Арбуз|Ягода|\r\n|арбуз|ягода|\r\n|Яблоко|плод|\r\n"));
    Find<QListWidget>("synlist")->setCurrentRow(1);
    QCOMPARE(form_->SelectedIndex(), 1);
    Click("FlatButton2");
    QCOMPARE(FileText(), QStringLiteral("|Арбуз|Ягода|\r\n|Яблоко|плод|\r\n"));
    QCOMPARE(Entries(), (QStringList{QStringLiteral("|Арбуз|Ягода|"), QStringLiteral("|Яблоко|плод|")}));
    std::filesystem::remove(UserFile());
    form_->hide();
    form_->show();  // no file: synlist keeps what it showed
    QCOMPARE(Entries().size(), 2);
  }

  // A file that can't be read, and a folder that can't be written to, show the
  // error box naming user.txt; the memo and the list stay.
  void filesThatCannotBeReadOrWritten() {
    WriteUserFile("|a|b|\r\n");
    form_->hide();
    form_->show();
    std::filesystem::remove(UserFile());
    std::filesystem::create_directory(UserFile());
    {
      test::MessageBoxCatcher catcher;
      Add(QStringLiteral("x\ny"));
      QCOMPARE(catcher.boxes.size(), 1);
      QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
      QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("user.txt")));
    }
    QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("x\ny"));
    QCOMPARE(Entries(), QStringList{QStringLiteral("|a|b|")});
    std::filesystem::remove(UserFile());
    const std::filesystem::perm_options replace = std::filesystem::perm_options::replace;
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                                 replace);
    if (::geteuid() != 0) {  // the superuser writes into a read-only folder anyway
      test::MessageBoxCatcher catcher;
      Add(QStringLiteral("x\ny"));
      QCOMPARE(catcher.boxes.size(), 1);
      QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("user.txt")));
      QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("x\ny"));
    }
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all, replace);
  }

  // A user.txt the user made read-only stays as it is, and the error box names it.
  void aReadOnlyUserFileIsRefused() {
    WriteUserFile("|a|b|\r\n");
    std::filesystem::permissions(UserFile(), std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    test::MessageBoxCatcher catcher;
    Add(QStringLiteral("x\ny"));
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(catcher.boxes[0].text.contains(QString::fromStdString(UserFile().string())));
    QCOMPARE(FileText(), QStringLiteral("|a|b|\r\n"));
    QCOMPARE(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("x\ny"));
  }

  void theNextRewriteUsesAGroupAddedNow() {
    test::ScriptedDialogs dialogs;
    TForm1 main_window(Folder(), dialogs);
    main_window.findChild<QCheckBox*>(QStringLiteral("synuser"))->setChecked(true);
    main_window.findChild<QCheckBox*>(QStringLiteral("synadj"))->setChecked(false);
    auto* rich1 = main_window.findChild<TRichEditEx*>(QStringLiteral("rich1"));
    auto* rich2 = main_window.findChild<TRichEditEx*>(QStringLiteral("rich2"));
    rich1->SetText(Utf8ToCp1251("зебра"));
    Add(QStringLiteral("зебра\nлошадка"));
    main_window.FlatButton1Click();
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(rich2->Text())), QStringLiteral("Лошадка"));
  }
};

QTEST_MAIN(DictionaryEditorTest)
#include "dictionary_editor_test.moc"
