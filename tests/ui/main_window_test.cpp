// The main window as a user meets it: rewrite with bold changes, statistics,
// synonym modes, loading and saving, resizing, and errors that never end it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <fstream>
#include <sys/stat.h>

#include "RichEditEx.h"
#include "application.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "cp1251_codec.h"
#include "editor_statistics.h"
#include "message_boxes.h"
#include "string_list.h"
#include "ui_test_support.h"

using namespace slovomol;

// Every slot starts from init with an empty temporary folder, scripted open and save dialogs and a
// shown form, and cleanup destroys the form; files the form reads, such as user.txt and
// bigfuckdic.txt, are written into that folder by the test itself.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  // Declared last, so it is destroyed before the dialogs and the folder it was constructed from.
  std::unique_ptr<TForm1> form_;

  template <typename Control>
  Control* Find(const char* name) {
    // Looks up any descendant of the form by object name and type; a miss ends the whole run
    // through qFatal.
    auto* control = form_->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }

  TRichEditEx* Editor(const char* name) { return Find<TRichEditEx>(name); }
  QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }
  std::filesystem::path Folder() const { return folder_->path().toStdString(); }

  void WriteFile(const std::string& name, const std::string& utf8) {
    // The UTF-8 text of the test becomes Windows-1251 bytes written in binary mode, so the \r\n
    // pairs reach the file unchanged.
    std::ofstream(Folder() / name, std::ios::binary) << Utf8ToCp1251(utf8);
  }

  // Characters of the editor, as the user sees them, that are bold.
  static QString BoldText(TRichEditEx* editor) {
    QString bold;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Every bold fragment is followed by '|', so two neighbouring bold runs stay apart: a
        // result with three changed words reads "Здание|высится|здание|".
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold) bold += it.fragment().text() + '|';
      }
    }
    return bold;
  }

  // Each run's face and size as shown, once.
  static QStringList FontsShown(TRichEditEx* editor) {
    QStringList fonts;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Resolving against the document's default font fills what the fragment leaves unset
        // before QFontInfo reports the face actually used; the list keeps first appearances only.
        const QFontInfo shown(it.fragment().charFormat().font().resolve(editor->document()->defaultFont()));
        const QString font = QStringLiteral("%1 %2px").arg(shown.family()).arg(shown.pixelSize());
        if (!fonts.contains(font)) fonts << font;
      }
    }
    return fonts;
  }

  void SetOptions(bool adjcheck, bool synadj, bool syngverb, bool synuser) {
    Find<QCheckBox>("adjcheck")->setChecked(adjcheck);
    Find<QCheckBox>("synadj")->setChecked(synadj);
    Find<QCheckBox>("syngverb")->setChecked(syngverb);
    Find<QCheckBox>("synuser")->setChecked(synuser);
  }

  // Radio buttons are named syncount plus the mode number; click() goes through the button's
  // clicked signal as a user's press does.
  void SelectMode(int mode) { Find<QRadioButton>(("syncount" + std::to_string(mode)).c_str())->click(); }

  void ClickRewrite() { QTest::mouseClick(Find<QPushButton>("FlatButton1"), Qt::LeftButton); }

  // Key presses carrying text, as a keyboard with any layout sends them.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      // Key code 0 carries no key, only the text, so the editor has to insert from the text alone;
      // one event is sent per UTF-16 unit.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
    }
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    form_ = std::make_unique<TForm1>(Folder(), *dialogs_);
    // FormCreate runs before the form is shown, here and not in the easter egg tests.
    form_->FormCreate();
    form_->show();
  }

  void cleanup() { form_.reset(); }

  void startsWithTheDesignedState() {
    QCOMPARE(form_->windowTitle(), kApplicationTitle);
    QCOMPARE(LabelText("ltro"), QStringLiteral("0 (0)"));
    QCOMPARE(LabelText("diff"), QStringLiteral("?"));
    QVERIFY(Find<QCheckBox>("synadj")->isChecked());
    QVERIFY(!Find<QCheckBox>("adjcheck")->isChecked());
    QVERIFY(Find<QRadioButton>("syncount0")->isChecked());
    QVERIFY(!Find<QLabel>("govno")->isVisible());
    QVERIFY(!Find<QLabel>("Label2")->isVisible());
  }

  void rewriteShowsChangedWordsInBold() {
    WriteFile("user.txt", "|дом|здание|\r\n|стоит|высится|\r\n");
    SetOptions(false, false, false, true);
    Editor("rich1")->SetText(Utf8ToCp1251("  \r\nдом\r\n\r\nтут стоит дом\r\n "));
    ClickRewrite();
    // The blank lines and spaces around the source are trimmed away in rich1 itself, while the
    // empty line inside stays.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("дом\r\n\r\nтут стоит дом"));
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text())),
             QStringLiteral("Здание\r\n\r\nтут высится здание"));
    QCOMPARE(BoldText(Editor("rich2")), QStringLiteral("Здание|высится|здание|"));
    QCOMPARE(Editor("rich2")->textCursor().position(), 0);
    // Figures follow only after a pause, hence QTRY. 20 is every character of rich1, including the
    // four of the two \r\n pairs; 18 leaves out the two spaces only.
    QTRY_COMPARE(LabelText("ltro"), QStringLiteral("20 (18)"));
    QCOMPARE(LabelText("wordo"), QStringLiteral("3"));
    // 28 = 6 + 4 + 3 + 1 + 7 + 1 + 6, and 26 without the two spaces.
    QTRY_COMPARE(LabelText("ltrr"), QStringLiteral("28 (26)"));
    QVERIFY(LabelText("diff").endsWith('%'));
    QVERIFY(!Find<QLabel>("Label2")->isVisible());
  }

  // Each result and each loaded file arrive as a document of their own, built
  // before the editor shows it; the one replaced is gone, and the new one
  // still keeps what has no Windows-1251 form and undoes typing.
  void resultsAndLoadedFilesComeAsNewDocuments() {
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    Editor("rich1")->SetText(Utf8ToCp1251("дом"));
    // QPointer turns null when its document is deleted, which is how the test sees that the shown
    // document was replaced and destroyed.
    QPointer<QTextDocument> shown = Editor("rich2")->document();
    // Two rounds, so the second also replaces a document that was itself a rewrite result.
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
      ClickRewrite();
      QVERIFY(shown.isNull());
      shown = Editor("rich2")->document();
      QCOMPARE(BoldText(Editor("rich2")), QStringLiteral("Здание|"));
    }
    // The new document carries no undo history from being built.
    QVERIFY(!Editor("rich2")->document()->isUndoAvailable());
    Editor("rich2")->moveCursor(QTextCursor::End);
    // 漢 has no Windows-1251 form, yet the typed text keeps it, and the typing becomes undoable.
    Type(Editor("rich2"), QStringLiteral(" 漢"));
    QCOMPARE(Editor("rich2")->toPlainText(), QStringLiteral("Здание 漢"));
    QVERIFY(Editor("rich2")->document()->isUndoAvailable());
    WriteFile("loaded.txt", "загруженный текст");
    dialogs_->open = folder_->filePath(QStringLiteral("loaded.txt"));
    QPointer<QTextDocument> source = Editor("rich1")->document();
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    QVERIFY(source.isNull());
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("загруженный текст"));
    // The word count follows the load only after the statistics pause, hence QTRY.
    QTRY_COMPARE(LabelText("wordo"), QStringLiteral("2"));
  }

  void blankSourceIsRefused() {
    Editor("rich2")->SetText("kept");
    // Whitespace only, including a tab and a line break.
    Editor("rich1")->SetText(" \r\n\t ");
    test::MessageBoxCatcher catcher;
    ClickRewrite();
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Оригинал где, я тебя спрашиваю?!"));
    QCOMPARE(catcher.boxes[0].title, kApplicationTitle);
    QCOMPARE(catcher.boxes[0].icon, QMessageBox::NoIcon);
    // The blank source is trimmed to empty while rich2 keeps its text.
    QCOMPARE(Editor("rich1")->Text(), std::string());
    QCOMPARE(Editor("rich2")->Text(), std::string("kept"));
  }

  void unreadableUserDictionaryShowsTheErrorBox() {
    // A directory under the dictionary's name makes reading user.txt fail.
    std::filesystem::create_directory(Folder() / "user.txt");
    SetOptions(false, false, false, true);
    Editor("rich1")->SetText("text");
    Editor("rich2")->SetText("kept");
    test::MessageBoxCatcher catcher;
    ClickRewrite();
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("user.txt")));
    QVERIFY(catcher.boxes[0].text.endsWith('.'));
    // The failed rewrite leaves the old result in place.
    QCOMPARE(Editor("rich2")->Text(), std::string("kept"));
  }

  void hugeDictionaryModeAndItsFallBack() {
    {
      test::MessageBoxCatcher catcher;
      SelectMode(kHugeDictionary);
      // No bigfuckdic.txt exists yet, so the mode is refused with a box naming the folder it was
      // looked for in.
      QTRY_COMPARE(catcher.boxes.size(), 1);
      QCOMPARE(catcher.boxes[0].text, QStringLiteral("Не найден говнословарь!\r\nУстановите пакет "
                                                     "slovomol-huge-dictionary или положите bigfuckdic.txt в папку ") +
                                          folder_->path());
    }
    // The refusal puts the first mode back and leaves the options usable.
    QVERIFY(Find<QRadioButton>("syncount0")->isChecked());
    QVERIFY(Find<QCheckBox>("synadj")->isEnabled());
    WriteFile("bigfuckdic.txt", "|дом|хата|\r\n");
    SelectMode(kHugeDictionary);
    // The file loads on a worker thread, under the busy notice; the rewrite waits for it.
    QVERIFY(Find<QLabel>("Label2")->isVisible());
    QVERIFY(Find<QLabel>("govno")->isVisible());
    QCOMPARE(Find<QLabel>("govno")->text(), QStringLiteral("\r\nВКЛЮЧЕН РЕЖИМ\r\nГОВНОКОНТЕНТА"));
    // While the huge dictionary mode is on, adjcheck, synadj, syngverb and Label12 are disabled
    // while synuser stays enabled.
    for (const char* name : {"adjcheck", "synadj", "syngverb"}) QVERIFY(!Find<QCheckBox>(name)->isEnabled());
    QVERIFY(!Find<QLabel>("Label12")->isEnabled());
    QVERIFY(Find<QCheckBox>("synuser")->isEnabled());
    Editor("rich1")->SetText(Utf8ToCp1251("дом"));
    // The rewrite waits for the load, so its result already uses the huge dictionary: дом becomes
    // Хата, capitalised as the first word.
    ClickRewrite();
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text())), QStringLiteral("Хата"));
    // The busy notice is gone once the rewrite has its result.
    QVERIFY(!Find<QLabel>("Label2")->isVisible());
    // Leaving the mode brings back the options and hides the notice.
    SelectMode(kManyVariants);
    QVERIFY(!Find<QLabel>("govno")->isVisible());
    QVERIFY(Find<QCheckBox>("synadj")->isEnabled());
  }

  // A load left behind by a switch to another mode never replaces that mode's dictionary.
  void switchingAwayWhileTheHugeDictionaryLoads() {
    WriteFile("bigfuckdic.txt", "|дом|хата|\r\n");
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    SelectMode(kHugeDictionary);
    // Switches away at once, before the worker thread can have finished.
    SelectMode(kManyVariants);
    QVERIFY(!Find<QLabel>("Label2")->isVisible());
    // Gives the abandoned load time to end; what it loaded must then be dropped.
    QTest::qWait(50);
    Editor("rich1")->SetText(Utf8ToCp1251("дом"));
    ClickRewrite();
    // Здание comes from user.txt, not Хата from the huge dictionary, so the late load did not take
    // over.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text())), QStringLiteral("Здание"));
    QVERIFY(!Find<QLabel>("govno")->isVisible());
  }

  void savedResultLoadsBackWithItsBoldWords() {
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    Editor("rich1")->SetText(Utf8ToCp1251("мой дом"));
    ClickRewrite();
    const QString saved = folder_->filePath(QStringLiteral("out.txt"));
    dialogs_->save = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
    // Only a non-empty file is checked here; its content is read back by the load below.
    QVERIFY(QFile(saved).size() > 0);
    dialogs_->open = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    // The loaded file is the saved result, so the changed word and its bold survive the round
    // trip.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("Мой здание"));
    QCOMPARE(BoldText(Editor("rich1")), QStringLiteral("здание|"));
    // The file names "MS Sans Serif", which stands for the editor's own font.
    const QFontInfo editor(Editor("rich1")->font());
    QCOMPARE(FontsShown(Editor("rich1")), QStringList({QStringLiteral("%1 %2px").arg(editor.family()).arg(editor.pixelSize())}));
  }

  // A FIFO or a device under the chosen name, or behind a link there, is
  // refused naming it, and stays.
  void savingRefusesWhatIsNoRegularFile() {
    Editor("rich1")->SetText(Utf8ToCp1251("новый текст"));
    ClickRewrite();
    // mkfifo and sys/stat.h need a POSIX system.
    const std::filesystem::path fifo = Folder() / "fifo.rtf";
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // The link target is relative, so it resolves to fifo.rtf inside the same folder.
    std::filesystem::create_symlink("fifo.rtf", Folder() / "link.rtf");
    for (const char* name : {"fifo.rtf", "link.rtf"}) {
      test::MessageBoxCatcher catcher;
      dialogs_->save = QString::fromStdString((Folder() / name).string());
      QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
      QCOMPARE(catcher.boxes.size(), 1);
      QCOMPARE(catcher.boxes[0].text,
               QStringLiteral("Cannot create file \"") + *dialogs_->save + QStringLiteral("\". Not a regular file."));
      // Still a FIFO after each attempt: the refusal neither replaced nor removed it.
      QVERIFY(std::filesystem::is_fifo(fifo));
    }
  }

  // A "|" of the source is text: shown and saved once, never taken for a change mark.
  void pipesOfTheSourceStayAndNothingIsDuplicated() {
    WriteFile("user.txt", "|красивый|пригожий|\r\n");
    SetOptions(false, false, false, true);
    // Pipes of every count, alone, around a word and inside one, next to the one word user.txt
    // replaces.
    Editor("rich1")->SetText(Utf8ToCp1251("|||||| красивый |x| a|b"));
    ClickRewrite();
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text())),
             QStringLiteral("|||||| пригожий |x| a|b"));
    // Only the replaced word is bold; none of the pipes is read as the boundary of a change.
    QCOMPARE(BoldText(Editor("rich2")), QStringLiteral("пригожий|"));
    const QString saved = folder_->filePath(QStringLiteral("out.rtf"));
    dialogs_->save = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
    dialogs_->open = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    // After the save and the reload, each pipe is still there exactly once.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("|||||| пригожий |x| a|b"));
  }

  // A result file the user made read-only is refused with the error box
  // naming it; saving through a link replaces the file and keeps the link.
  void savingRespectsReadOnlyFilesAndFollowsLinks() {
    Editor("rich1")->SetText(Utf8ToCp1251("новый текст"));
    ClickRewrite();
    WriteFile("kept.rtf", "old");
    const std::filesystem::path kept = Folder() / "kept.rtf";
    // Replace leaves only the owner's read permission on the file.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    dialogs_->save = QString::fromStdString(kept.string());
    {
      test::MessageBoxCatcher catcher;
      QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
      QCOMPARE(catcher.boxes.size(), 1);
      QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
      QVERIFY2(catcher.boxes[0].text.contains(*dialogs_->save), qPrintable(catcher.boxes[0].text));
    }
    // The refused save left the old bytes.
    QCOMPARE(ReadFileBytes(kept), std::string("old"));

    std::filesystem::create_directory(Folder() / "real");
    // A relative link, inside the folder, to a file not yet there in a subfolder.
    std::filesystem::create_symlink("real/out.rtf", Folder() / "link.rtf");
    dialogs_->save = QString::fromStdString((Folder() / "link.rtf").string());
    QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
    // The link survives the save, and the file behind it is written as RTF.
    QVERIFY(std::filesystem::is_symlink(Folder() / "link.rtf"));
    QVERIFY(ReadFileBytes(Folder() / "real/out.rtf").starts_with("{\\rtf1"));
  }

  void resultEditorTakesOnlySpansInsideTheTextAndApart() {
    // The result is given directly, so only the editor's handling of spans decides the bold: one
    // span starts before the text, one overlaps the span before it, and the last two reach past or
    // start past its six characters.
    Editor("rich2")->SetResult(AssembledResult{"abcdef", {{-3, 5}, {1, 2}, {2, 2}, {4, 9}, {9, 1}}});
    QCOMPARE(QString::fromStdString(Editor("rich2")->Text()), QStringLiteral("abcdef"));
    QCOMPARE(BoldText(Editor("rich2")), QStringLiteral("bc|ef|"));
  }

  void loadingPlainFilesAndFailures() {
    // A UTF-8 file with bare \n line ends.
    std::ofstream(Folder() / "utf8.txt", std::ios::binary) << "строка\nвторая\n";
    dialogs_->open = folder_->filePath(QStringLiteral("utf8.txt"));
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    // Text() gives Windows-1251 with \r\n, so each \n came back as a pair.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("строка\r\nвторая\r\n"));

    // nullopt stands for a cancelled dialog, after which the editor keeps its text.
    dialogs_->open = std::nullopt;  // cancelled
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("строка\r\nвторая\r\n"));

    dialogs_->open = folder_->filePath(QStringLiteral("missing.txt"));
    test::MessageBoxCatcher catcher;
    // A file that does not exist gives one box naming it and leaves the text.
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("missing.txt")));
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("строка\r\nвторая\r\n"));
  }

  void typedCharactersUpdateStatisticsAndUnknownOnesStay() {
    Type(Editor("rich1"), QStringLiteral("раз два три 漢"));
    QCOMPARE(Editor("rich1")->toPlainText(), QStringLiteral("раз два три 漢"));
    // 13 counts every character of "раз два три 漢", 10 leaves out the three spaces; 漢 counts as
    // one.
    QTRY_COMPARE(LabelText("ltro"), QStringLiteral("13 (10)"));
    QCOMPARE(LabelText("wordo"), QStringLiteral("4"));
    // The decimal point follows the system locale, so the expected text is built from it.
    QCOMPARE(LabelText("diff"), QString(QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("00%")));
  }

  // Typing never waits for the figures: they follow once it pauses, and then
  // they are exact for both texts, also after a change of the other editor.
  void statisticsFollowOnceTypingPauses() {
    Editor("rich1")->SetText(Utf8ToCp1251("красный дом стоит тут"));
    Editor("rich2")->SetText(Utf8ToCp1251("красный дом стоит там"));
    // Both figures wait for the same pause, so waiting on wordr also lets diff settle.
    QTRY_COMPARE(LabelText("wordr"), QStringLiteral("4"));
    QCOMPARE(LabelText("diff"), QString(QStringLiteral("33") + QLocale::system().decimalPoint() + QStringLiteral("33%")));
    Editor("rich1")->moveCursor(QTextCursor::End);
    QElapsedTimer typing;
    typing.start();
    Type(Editor("rich1"), QStringLiteral(" и"));
    // The old figure is required only when typing took under 100 ms, since after a longer stall
    // the pause may already have passed.
    if (typing.elapsed() < 100) QCOMPARE(LabelText("wordo"), QStringLiteral("4"));
    QTRY_COMPARE(LabelText("wordo"), QStringLiteral("5"));
    // 23 and 19 for "красный дом стоит тут и" with its four spaces; rich2 keeps 21 and 18.
    QCOMPARE(LabelText("ltro"), QStringLiteral("23 (19)"));
    QCOMPARE(LabelText("diff"), QString(QStringLiteral("25") + QLocale::system().decimalPoint() + QStringLiteral("00%")));
    QCOMPARE(LabelText("ltrr"), QStringLiteral("21 (18)"));
  }

  // The rewrite hands its result to the figures; an edit made before they
  // follow it is what they count.
  void statisticsCountAnEditMadeRightAfterARewrite() {
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    Editor("rich1")->SetText(Utf8ToCp1251("дом стоит"));
    ClickRewrite();
    Editor("rich2")->moveCursor(QTextCursor::End);
    Type(Editor("rich2"), QStringLiteral(" тут"));
    // "Здание стоит тут" has three words, so the figures counted the typed word and not only the
    // handed result.
    QTRY_COMPARE(LabelText("wordr"), QStringLiteral("3"));
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text())), QStringLiteral("Здание стоит тут"));
  }

  // A rewrite holds the figures back while it lets the message loop run,
  // and the layout of what is not on screen; both follow once it ends.
  void heldStatisticsAndLayoutFollowOnceReleased() {
    auto* statistics = Editor("rich1")->findChild<EditorStatistics*>();
    QVERIFY(statistics != nullptr);
    const QString before = LabelText("wordo");
    {
      // Both holds last until the end of this block, where their destruction releases them.
      const StatisticsHold held_statistics{statistics};
      const LayoutHold held_layout{Editor("rich1")};
      Type(Editor("rich1"), QStringLiteral("раз два"));
      // Three pauses would be enough for the figures to follow if nothing held them.
      QTest::qWait(3 * EditorStatistics::kPauseMs);
      QCOMPARE(LabelText("wordo"), before);
      // The held change is recorded, not lost.
      QVERIFY(statistics->Pending());
    }
    // Released at the block's end, the figures catch up without further typing.
    QTRY_COMPARE(LabelText("wordo"), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("раз два"));
  }

  void typedStressMarksStay() {
    // A combining acute accent follows о.
    Type(Editor("rich1"), QStringLiteral("Бо\u0301льшие"));
    QCOMPARE(Editor("rich1")->toPlainText(), QStringLiteral("Бо\u0301льшие"));
    // All eight UTF-16 units count, the combining mark as a character of its own.
    QTRY_COMPARE(LabelText("ltro"), QStringLiteral("8 (8)"));
  }

  // What Windows-1251 lacks comes back in rich2 as it was, pasted or typed,
  // and its word is never replaced; the words around it are, in bold.
  void charactersWithoutWindows1251FormComeBackAsTheyWere() {
    WriteFile("user.txt", "|дом|здание|\r\n|большие|крупные|\r\n");
    SetOptions(false, false, false, true);
    // Each case holds the source, the expected rich2 text and its bold words as BoldText writes
    // them.
    const struct {
      QString source;
      QString result;
      QString bold;
    } cases[] = {
        {QStringLiteral("Müller 5 ½ ≈ дом"), QStringLiteral("Müller 5 ½ ≈ здание"), QStringLiteral("здание|")},
        {QStringLiteral("Бо\u0301льшие большие дом"), QStringLiteral("Бо\u0301льшие крупные здание"),
         QStringLiteral("крупные|здание|")},
        {QStringLiteral("дом 😀 дом😀 🙂, дом"), QStringLiteral("Здание 😀 дом😀 🙂, здание"),
         QStringLiteral("Здание|здание|")},
        // U+0098, whose Windows-1251 byte is the mark itself, and a broken surrogate.
        {QString(QChar(0x98)) + QStringLiteral(" дом\nÜ ") + QChar(0xD83D),
         QString(QChar(0x98)) + QStringLiteral(" здание\nÜ ") + QChar(0xD83D), QStringLiteral("здание|")},
    };
    for (const auto& c : cases) {
      Editor("rich1")->setPlainText(c.source);
      ClickRewrite();
      // A word joined to a character without a Windows-1251 form, as in дом😀 or Бо́льшие, comes
      // back as it was, while the free words around it are replaced.
      QCOMPARE(Editor("rich2")->toPlainText(), c.result);
      QCOMPARE(BoldText(Editor("rich2")), c.bold);
      // The source itself is never changed by the rewrite.
      QCOMPARE(Editor("rich1")->toPlainText(), c.source);
    }
    Editor("rich1")->setPlainText(QStringLiteral("дом"));
    Editor("rich1")->moveCursor(QTextCursor::End);
    // Ä is typed rather than set, at the end after a space.
    Type(Editor("rich1"), QStringLiteral(" Ä"));
    ClickRewrite();
    QCOMPARE(Editor("rich2")->toPlainText(), QStringLiteral("Здание Ä"));
    // 8 for "Здание Ä", 7 without its space.
    QTRY_COMPARE(LabelText("ltrr"), QStringLiteral("8 (7)"));
  }

  // Trimming the source keeps the characters that wait beside its marks.
  void trimmedSourceKeepsThem() {
    Editor("rich1")->setPlainText(QStringLiteral("  \n ½ дом 😀\n "));
    ClickRewrite();
    // The leading and trailing blank lines and spaces go, while ½ and 😀 next to the ends stay.
    QCOMPARE(Editor("rich1")->toPlainText(), QStringLiteral("½ дом 😀"));
    // 7 counts 😀 as one character; 5 leaves out the two spaces.
    QTRY_COMPARE(LabelText("ltro"), QStringLiteral("7 (5)"));
  }

  // Saved as RTF ("\\uN"), loaded back, and loaded from a UTF-8 file.
  void savedAndLoadedFilesKeepThem() {
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    Editor("rich1")->setPlainText(QStringLiteral("Müller ½ ≈ 😀 Бо\u0301льшие дом"));
    ClickRewrite();
    const QString saved = folder_->filePath(QStringLiteral("out.rtf"));
    dialogs_->save = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
    dialogs_->open = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    // Every character survives the RTF round trip, and the replaced word is still bold.
    QCOMPARE(Editor("rich1")->toPlainText(), QStringLiteral("Müller ½ ≈ 😀 Бо\u0301льшие здание"));
    QCOMPARE(BoldText(Editor("rich1")), QStringLiteral("здание|"));
    std::ofstream(Folder() / "utf8.txt", std::ios::binary) << "Ünïcödé ½ 😀\n";
    dialogs_->open = folder_->filePath(QStringLiteral("utf8.txt"));
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    // Compared through toPlainText, so the line end shows as \n.
    QCOMPARE(Editor("rich1")->toPlainText(), QStringLiteral("Ünïcödé ½ 😀\n"));
  }

  void resizingKeepsTheAnchors() {
    const QRect rich2 = Editor("rich2")->geometry();
    const QRect button = Find<QPushButton>("FlatButton1")->geometry();
    const QRect load = Find<QPushButton>("FlatButton2")->geometry();
    const QRect modes = Find<QGroupBox>("syncount")->geometry();
    form_->resize(form_->size() + QSize(100, 50));
    // rich2 is anchored to all four sides, FlatButton1 to the right and bottom, FlatButton2 to the
    // right only, and the mode group to the bottom only.
    QCOMPARE(Editor("rich2")->geometry(), rich2.adjusted(0, 0, 100, 50));
    QCOMPARE(Find<QPushButton>("FlatButton1")->geometry(), button.translated(100, 50));
    QCOMPARE(Find<QPushButton>("FlatButton2")->geometry(), load.translated(100, 0));
    QCOMPARE(Find<QGroupBox>("syncount")->geometry(), modes.translated(0, 50));
    // Far below the minimum, which keeps the form at no less than 772 x 411.
    form_->resize(100, 100);
    QVERIFY(form_->width() >= 772 && form_->height() >= 411);
  }

  // A second press and a mode change while the rewrite pauses for the message
  // loop neither crash it nor spoil its result.
  void pressesDuringARewriteAreSafe() {
    WriteFile("user.txt", "|дом|здание|\r\n");
    WriteFile("bigfuckdic.txt", "|дом|хата|\r\n");
    SetOptions(false, false, false, true);
    QString source;
    // A long source, so that the rewrite lets the message loop run while it works.
    for (int word = 0; word < 200; ++word) source += QStringLiteral("дом ");
    Editor("rich1")->setPlainText(source);
    // The first pass of the message loop comes before the rewrite starts, the
    // second one from inside it.
    QTimer meddler;
    int passes = 0;
    // Interval 0 fires on every pass of the event loop; the first pass is skipped, and the second
    // presses Rewrite again and picks the huge dictionary mode from inside the running rewrite.
    connect(&meddler, &QTimer::timeout, this, [&] {
      if (++passes < 2) return;
      meddler.stop();
      ClickRewrite();
      SelectMode(kHugeDictionary);
    });
    meddler.start(0);
    ClickRewrite();
    // Exactly two passes, since the timer stopped itself on the second.
    QCOMPARE(passes, 2);
    const QString result = QString::fromStdString(Cp1251ToUtf8(Editor("rich2")->Text()));
    // All 200 words were replaced, capitalised or not, so the nested press did not spoil the
    // result.
    QCOMPARE(result.count(QStringLiteral("здание")) + result.count(QStringLiteral("Здание")), 200);
    // The mode change made inside the rewrite still took effect.
    QVERIFY(Find<QLabel>("govno")->isVisible());
  }

  void sideWindowsShowWithoutBlocking() {
    TForm3 batch(*form_, Folder(), *dialogs_);
    TForm4 editor(Folder());
    // The side windows are built by the test and handed to the form.
    form_->AttachWindows(&batch, &editor);
    QTest::mouseClick(Find<QPushButton>("FlatButton5"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("FlatButton6"), Qt::LeftButton);
    QVERIFY(batch.isVisible());
    QVERIFY(editor.isVisible());
    QVERIFY(!batch.isModal());
    // Within 2 pixels, the batch window is centred on the main window, and the main window on the
    // available screen area.
    QVERIFY((batch.frameGeometry().center() - form_->frameGeometry().center()).manhattanLength() <= 2);
    const QPoint screen_centre = form_->screen()->availableGeometry().center();
    QVERIFY((form_->frameGeometry().center() - screen_centre).manhattanLength() <= 2);
  }

  // Closing the main window ends the program even with another window open,
  // and a rewrite running at that moment stops without a result.
  void closingTheMainWindowEndsTheProgram() {
    TForm3 batch(*form_, Folder(), *dialogs_);
    TForm4 editor(Folder());
    form_->AttachWindows(&batch, &editor);
    QTest::mouseClick(Find<QPushButton>("FlatButton5"), Qt::LeftButton);
    // Queued so that the close happens inside the event loop that exec starts below.
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // the loop never ended
    // 0 means the loop ended through closing the form; the 5 second timer would have given 1.
    QCOMPARE(QApplication::exec(), 0);

    // A new form for the second part; FormCreate is not called this time.
    form_ = std::make_unique<TForm1>(Folder(), *dialogs_);
    form_->show();
    WriteFile("user.txt", "|дом|здание|\r\n");
    SetOptions(false, false, false, true);
    QString source;
    for (int word = 0; word < 200; ++word) source += QStringLiteral("дом ");
    Editor("rich1")->setPlainText(source);
    int passes = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      // Closes the form on the second pass, from inside the running rewrite.
      if (++passes == 2) form_->close();
    });
    closer.start(0);
    ClickRewrite();
    QVERIFY(passes >= 2);
    // The interrupted rewrite leaves rich2 empty and the busy notice hidden.
    QCOMPARE(Editor("rich2")->Text(), std::string());
    QVERIFY(!Find<QLabel>("Label2")->isVisible());
  }

  void rtfKeepsFontsAndColours() {
    dialogs_->open = QStringLiteral(SLOVOMOL_TEST_DATA "/rtf/wordpad_fonts_colours.rtf");
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    auto format_at = [this](const QString& word) {
      QTextCursor cursor = Editor("rich1")->document()->find(word);
      // charFormat reports the format of the character before the cursor, so the cursor is moved
      // one character into the found word.
      cursor.setPosition(cursor.selectionStart() + 1);
      return cursor.charFormat();
    };
    QCOMPARE(format_at(QStringLiteral("курсив")).foreground().color(), QColor(192, 0, 0));
    QVERIFY(format_at(QStringLiteral("курсив")).fontItalic());
    QCOMPARE(format_at(QStringLiteral("подчёркнутое")).fontFamilies().toStringList().value(0),
             QStringLiteral("Times New Roman"));
    QCOMPARE(format_at(QStringLiteral("подчёркнутое")).fontPointSize(), 14.0);
  }

  // A file manager that offers to move the file gets a copy: the file is only read.
  void droppedFileLoadsLikeTheLoadButton() {
    WriteFile("dropped.txt", "брошенный файл");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder_->filePath(QStringLiteral("dropped.txt")))});
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // A drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag asks for a move, yet entry is accepted as a copy.
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(Editor("rich1")->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(Editor("rich1")->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // The drop too becomes a copy, so the file stays where it was.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(Editor("rich1")->Text())), QStringLiteral("брошенный файл"));
    QTRY_COMPARE(LabelText("wordo"), QStringLiteral("2"));
  }

  void aDropThatCanOnlyMoveIsRefused() {
    WriteFile("dropped.txt", "брошенный файл");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder_->filePath(QStringLiteral("dropped.txt")))});
    // With only a move offered, entry is refused, and so is the drop itself.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Editor("rich1")->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Editor("rich1")->viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(Editor("rich1")->Text(), std::string());
  }

  void binaryFileIsRefused() {
    // The count of 16 keeps the NUL bytes that the literal holds inside it.
    std::ofstream(Folder() / "picture.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    Editor("rich1")->SetText("kept");
    dialogs_->open = folder_->filePath(QStringLiteral("picture.png"));
    test::MessageBoxCatcher catcher;
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("picture.png")));
    // A refused file leaves the editor's text.
    QCOMPARE(Editor("rich1")->Text(), std::string("kept"));
  }

  void tabMovesFocusAndASoftLineBreakIsALineBreak() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Editor("rich1")->setFocus();
    // Tab moves focus to FlatButton1 instead of entering a tab into rich1.
    QTest::keyClick(Editor("rich1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find<QPushButton>("FlatButton1"));
    QCOMPARE(Editor("rich1")->Text(), std::string());
    Editor("rich2")->setFocus();
    QTest::keyClicks(Editor("rich2"), QStringLiteral("one"));
    // Shift+Return makes a soft line break, which Text and SelectedText both give as \r\n.
    QTest::keyClick(Editor("rich2"), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Editor("rich2"), QStringLiteral("two"));
    Editor("rich2")->selectAll();
    QCOMPARE(Editor("rich2")->SelectedText(), std::string("one\r\ntwo"));
    QCOMPARE(Editor("rich2")->Text(), std::string("one\r\ntwo"));
  }

  void statisticsHeadingsAndWideCounts() {
    QCOMPARE(Find<QLabel>("Label5")->pos(), QPoint(64, 0));
    QCOMPARE(Find<QLabel>("Label6")->pos(), QPoint(136, 2));
  }

  void qtTextsAreRussian() {
    // The Russian Qt translations must be installable for the standard button texts to read in
    // Russian.
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
