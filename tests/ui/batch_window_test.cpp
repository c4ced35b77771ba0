// The batch window as a user meets it: its controls, a run through "К бою!"
// with progress and stop, and the settings file that both windows keep.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "RichEditEx.h"
#include "Unit1.h"
#include "Unit3.h"
#include "shingles.h"
#include "cp1251_codec.h"
#include "program_files.h"
#include "string_list.h"
#include "ui_test_support.h"

using namespace slovomol;

// Each slot builds a fresh main window and batch window over a new temporary folder.
// ScriptedDialogs answers their dialogs, and MessageBoxCatcher records the boxes they show.
class BatchWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  // Both windows hold this by reference. It is declared before them, so it is destroyed after
  // them.
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> main_;
  // The batch window keeps a reference to *main_, so it must go first. Reverse declaration order,
  // Start and cleanup all destroy it before main_.
  std::unique_ptr<TForm3> form_;

  std::filesystem::path Folder() const { return folder_->path().toStdString(); }
  // With the portable ProgramFiles(Folder()) layout the settings file sits directly in the
  // temporary folder.
  std::filesystem::path SettingsFile() const { return Folder() / "govnosets.ini"; }

  template <typename Control>
  Control* Find(QWidget* window, const char* name) {
    // findChild searches all descendants by objectName. qFatal ends the whole run when a control
    // is renamed, rather than dereferencing null later.
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  template <typename Control>
  Control* Batch(const char* name) { return Find<Control>(form_.get(), name); }
  QCheckBox* Option(const char* name) { return Find<QCheckBox>(main_.get(), name); }

  // Starts the program's two windows over a settings file (none when empty),
  // with the files of a portable copy in the folder unless told otherwise.
  void Start(const std::string& settings = std::string(), std::optional<ProgramFiles> files = std::nullopt) {
    // The batch window refers to main_, so it is reset first.
    form_.reset();
    main_.reset();
    // The file is written before the windows exist so that their construction reads it. An empty
    // argument writes nothing and leaves any earlier file in place.
    if (!settings.empty()) std::ofstream(SettingsFile(), std::ios::binary) << settings;
    if (!files) files = ProgramFiles(Folder());
    main_ = std::make_unique<TForm1>(*files, *dialogs_);
    form_ = std::make_unique<TForm3>(*main_, *files, *dialogs_);
    // Settings are loaded and SettingsLoaded set only by this explicit call, after both windows
    // exist.
    form_->FormCreate();
  }

  // Label2 stays visible while the huge dictionary is loading.
  bool HugeDictionaryLoading() { return !Find<QLabel>(main_.get(), "Label2")->isHidden(); }

  // SetText takes Windows-1251 bytes, so the UTF-8 literal is converted first.
  void SetSource(const char* utf8) { Find<TRichEditEx>(main_.get(), "rich1")->SetText(Utf8ToCp1251(utf8)); }

  void PrepareRun(int copies, bool xml, const QString& base) {
    Batch<QSpinBox>("gcopies")->setValue(copies);
    // click() runs the button's handlers, which store the settings, as setChecked alone may not.
    // Edit2 is read-only to the user, so it is set directly.
    Batch<QRadioButton>(xml ? "gxml" : "gfiles")->click();
    Batch<QLineEdit>("Edit2")->setText(base);
  }

  QPushButton* RunButton() { return Batch<QPushButton>("FlatButton1"); }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
  }

  // The windows are destroyed while folder_ still exists. The next init replaces the folder.
  void cleanup() {
    form_.reset();
    main_.reset();
  }

  void controlsAsDesigned() {
    Start();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Регулируем многоклад"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    auto* gcopies = Batch<QSpinBox>("gcopies");
    QCOMPARE(gcopies->minimum(), 1);
    QCOMPARE(gcopies->maximum(), 9999999);
    QCOMPARE(gcopies->value(), 10);
    QCOMPARE(Batch<QSpinBox>("diffspin")->maximum(), 100);
    QCOMPARE(Batch<QSpinBox>("diffspin")->value(), 80);
    QVERIFY(Batch<QSpinBox>("diffspin")->toolTip().startsWith(QStringLiteral("Наибольшая схожесть")));
    QVERIFY(Batch<QCheckBox>("diff")->isEnabled());
    QVERIFY(!Batch<QCheckBox>("diff")->isChecked());
    QVERIFY(Batch<QRadioButton>("gxml")->isChecked());
    QCOMPARE(Batch<QRadioButton>("gxml")->text(), QStringLiteral("Говнометать в Allsubmitter XML "));
    QCOMPARE(Batch<QRadioButton>("gfiles")->toolTip(), QStringLiteral("Будут созданы NAME_1.txt, NAME_2.txt и т.д."));
    QVERIFY(Batch<QLineEdit>("Edit2")->isReadOnly());
    QCOMPARE(RunButton()->text(), QStringLiteral("К бою!"));
    QCOMPARE(RunButton()->geometry(), QRect(8, 170, 169, 25));
    QCOMPARE(Batch<QPushButton>("FlatButton2")->text(), QStringLiteral("Закрыть"));
    QVERIFY(!Batch<QPushButton>("stop")->isEnabled());
    form_->show();
    QTest::mouseClick(Batch<QPushButton>("FlatButton2"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
  }

  // Typed numbers are stored as typed; leaving the field brings them into 1 to 9999999.
  void typedCopiesAreStoredAndClampedWhenTheFieldIsLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored_while_typing");
    QTest::addColumn<int>("clamped");
    // Zero is stored as typed and only raised to 1 when focus leaves. With eight nines, the stored
    // value is already 9999999 while typing.
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("gcopies=0") << 1;
    QTest::newRow("in range") << QStringLiteral("12345") << QStringLiteral("gcopies=12345") << 12345;
    QTest::newRow("too many") << QStringLiteral("99999999") << QStringLiteral("gcopies=9999999") << 9999999;
  }

  void typedCopiesAreStoredAndClampedWhenTheFieldIsLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, stored_while_typing);
    QFETCH(int, clamped);
    Start();
    form_->show();
    // Key clicks reach the spin box only once its window is active, so the test waits for that.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* gcopies = Batch<QSpinBox>("gcopies");
    gcopies->setFocus();
    gcopies->selectAll();
    QTest::keyClicks(gcopies, typed);
    // The settings are saved on each keystroke, before the field loses focus.
    QVERIFY2(QString::fromStdString(ReadFileBytes(SettingsFile())).contains(stored_while_typing),
             ReadFileBytes(SettingsFile()).c_str());
    // Moving focus ends editing, which clamps the value and rewrites the line with CRLF.
    Batch<QLineEdit>("Edit2")->setFocus();
    QCOMPARE(gcopies->value(), clamped);
    QVERIFY(QString::fromStdString(ReadFileBytes(SettingsFile())).contains(QStringLiteral("gcopies=%1\r\n").arg(clamped)));
  }

  // Tab reaches both output choices; the synonym modes take it on the selected one.
  void tabReachesEveryChoice() {
    Start();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Batch<QRadioButton>("gxml")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Batch<QRadioButton>("gfiles"));
    main_->show();
    // Tab enters a radio group at its checked button, so syncount1 is checked before tabbing.
    Find<QRadioButton>(main_.get(), "syncount1")->setChecked(true);
    QApplication::setActiveWindow(main_.get());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    Find<QPushButton>(main_.get(), "FlatButton4")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find<QRadioButton>(main_.get(), "syncount1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(main_.get(), "FlatButton5"));
  }

  void firstStartThenAChangeWritesAllKeys() {
    Start();
    QVERIFY(form_->SettingsLoaded());
    QVERIFY(Option("synuser")->isChecked());
    // The first start writes no file. The first change then writes every key in a fixed order,
    // with booleans as -1/0 and CRLF line ends.
    QVERIFY(!std::filesystem::exists(SettingsFile()));
    Option("adjcheck")->click();
    QCOMPARE(QString::fromStdString(ReadFileBytes(SettingsFile())),
             QStringLiteral("[Main]\r\npath=\r\ngcopies=10\r\ngxml=-1\r\nadjcheck=-1\r\nsynadj=-1\r\nsyngverb=0\r\n"
                            "synuser=-1\r\nsyncount=0\r\ndiff=0\r\ndiffspin=80\r\nkeepquoted=0\r\n"));
  }

  void storedValuesAreRestoredAndRewritten() {
    // syncount=-5 leaves no button checked and is rewritten as -1. synadj=true is accepted and
    // written as -1. gcopies=0 shows as 1, and gxml=0 selects gfiles. Other sections and existing
    // key positions are kept, and missing keys are appended.
    Start("[Report]\r\nurl=x\r\n[Main]\r\nsyncount=-5\r\nsynadj=true\r\ngcopies=0\r\ngxml=0\r\npath=/tmp/x\r\n");
    QCOMPARE(Find<QGroupBox>(main_.get(), "syncount")->findChild<QButtonGroup*>()->checkedId(), -1);
    QCOMPARE(Batch<QSpinBox>("gcopies")->value(), 1);
    QVERIFY(Batch<QRadioButton>("gfiles")->isChecked());
    QCOMPARE(Batch<QLineEdit>("Edit2")->text(), QStringLiteral("/tmp/x"));
    Batch<QSpinBox>("gcopies")->setValue(25);
    QCOMPARE(QString::fromStdString(ReadFileBytes(SettingsFile())),
             QStringLiteral("[Report]\r\nurl=x\r\n[Main]\r\nsyncount=-1\r\nsynadj=-1\r\ngcopies=25\r\ngxml=0\r\n"
                            "path=/tmp/x\r\nadjcheck=0\r\nsyngverb=0\r\nsynuser=-1\r\ndiff=0\r\ndiffspin=80\r\n"
                            "keepquoted=0\r\n"));
  }

  void aFaultyValueIsReportedAndNothingIsSavedAfterwards() {
    test::MessageBoxCatcher catcher;
    const std::string faulty = "[Main]\r\nadjcheck=yes\r\n";
    Start(faulty);
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("'yes' is not a valid boolean value."));
    // The details name the file, the section and the key.
    QCOMPARE(catcher.boxes[0].details, QStringLiteral("govnosets.ini, [Main] adjcheck"));
    QVERIFY(!form_->SettingsLoaded());
    // After a failed load nothing is applied, and no later change overwrites the file.
    QVERIFY(!Option("synuser")->isChecked());  // left as designed
    QVERIFY(Batch<QSpinBox>("diffspin")->toolTip().isEmpty());
    Option("synadj")->click();
    QCOMPARE(ReadFileBytes(SettingsFile()), faulty);
  }

  void aSettingsFileThatCantBeWrittenIsReportedAtEveryChange() {
    Start();
    test::MessageBoxCatcher catcher;
    const QString settings = QString::fromStdString(SettingsFile().string());
    // With the folder gone, every write fails. Each click gives its own box with the path, and the
    // details carry the system error text.
    QVERIFY(folder_->remove());
    Option("adjcheck")->click();
    Option("adjcheck")->click();
    QCOMPARE(catcher.boxes.size(), 2);
    QCOMPARE(catcher.boxes[1].text, QStringLiteral("Unable to write to ") + settings + '.');
    QVERIFY(catcher.boxes[1].details.contains(QStringLiteral("No such file or directory")));
    QVERIFY(!Option("adjcheck")->isChecked());
  }

  void aReadOnlySettingsFileIsLeftAsItIs() {
    Start();
    Option("adjcheck")->click();
    test::MessageBoxCatcher catcher;
    const std::string before = ReadFileBytes(SettingsFile());
    // With only owner_read left, the write is reported and the file bytes stay unchanged.
    std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    Option("adjcheck")->click();
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Unable to write to ") + QString::fromStdString(SettingsFile().string()) + '.');
    QCOMPARE(ReadFileBytes(SettingsFile()), before);
  }

  // A mode change stores the settings once; the huge dictionary's mode only
  // when the file has loaded, and not when it fails to load.
  void aModeChangeStoresTheSettingsOnce_data() {
    // The huge column is the state of bigfuckdic.txt. If it is missing, the mode falls back to 0
    // with one box. A file that loads stores mode 2. A folder in its place gives a box, stores
    // nothing, and leaves syncount=1.
    QTest::addColumn<QString>("huge");  // what bigfuckdic.txt is
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("stores");
    QTest::addColumn<QString>("stored");
    QTest::newRow("missing: mode 0 instead") << QStringLiteral("missing") << 0 << 1 << 1 << QStringLiteral("syncount=0");
    QTest::newRow("a file that loads") << QStringLiteral("file") << 2 << 0 << 1 << QStringLiteral("syncount=2");
    QTest::newRow("a file that can't be read") << QStringLiteral("folder") << 2 << 1 << 0 << QStringLiteral("syncount=1");
  }

  void aModeChangeStoresTheSettingsOnce() {
    QFETCH(QString, huge);
    QFETCH(int, selected);
    QFETCH(int, boxes);
    QFETCH(int, stores);
    QFETCH(QString, stored);
    if (huge == QStringLiteral("file")) std::ofstream(Folder() / "bigfuckdic.txt") << "|a|b|\r\n";
    if (huge == QStringLiteral("folder")) std::filesystem::create_directory(Folder() / "bigfuckdic.txt");
    Start("[Main]\r\nsyncount=1\r\n");
    // Each OptionsChanged emission counts as one store of the settings.
    QSignalSpy stored_settings(main_.get(), &TForm1::OptionsChanged);
    test::MessageBoxCatcher catcher;
    Find<QRadioButton>(main_.get(), "syncount2")->click();
    // Loading finishes after the click returns, so QTRY_ keeps the event loop running until the
    // counts settle.
    QTRY_COMPARE(catcher.boxes.size(), boxes);
    QTRY_VERIFY(!HugeDictionaryLoading());
    QCOMPARE(Find<QGroupBox>(main_.get(), "syncount")->findChild<QButtonGroup*>()->checkedId(), selected);
    QCOMPARE(stored_settings.count(), stores);
    QVERIFY(QString::fromStdString(ReadFileBytes(SettingsFile())).contains(stored));
  }

  // A saved huge-dictionary mode loads at start-up and leaves the file as it is.
  void aRestoredHugeDictionaryModeStoresNothing() {
    std::ofstream(Folder() / "bigfuckdic.txt") << "|a|b|\r\n";
    // A saved mode 2 starts loading during Start. Finishing that load emits nothing; only a later
    // user change stores.
    Start("[Main]\r\nsyncount=2\r\n");
    QSignalSpy stored_settings(main_.get(), &TForm1::OptionsChanged);
    QVERIFY(HugeDictionaryLoading());
    QTRY_VERIFY(!HugeDictionaryLoading());
    QCOMPARE(stored_settings.count(), 0);
    Option("synuser")->click();  // the one option the mode leaves enabled
    QCOMPARE(stored_settings.count(), 1);
  }

  // Without a home an installed program keeps its settings nowhere: it says
  // so at start-up and writes no file, in its own folder or elsewhere.
  void withoutAHomeTheSettingsAreKeptNowhere() {
    const QString current = QDir::currentPath();
    // Making the temporary folder current means a file written relative to the current directory
    // would also show up in the emptiness check.
    QVERIFY(QDir::setCurrent(folder_->path()));
    test::MessageBoxCatcher catcher;
    Start(std::string(), ProgramFiles::WithoutHome({Folder()}));
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Настройки и свои синонимы не будут сохранены: не задана домашняя "
                                                   "папка (HOME), а в ней ~/.config/slovomol и ~/.local/share/slovomol"));
    Option("adjcheck")->click();
    Batch<QSpinBox>("gcopies")->setValue(25);
    QDir::setCurrent(current);
    QCOMPARE(catcher.boxes.size(), 1);
    // Neither the data folder nor the current directory received any file.
    QVERIFY(std::filesystem::is_empty(Folder()));
  }

  // A per-user folder that can't be made is reported with the reason.
  void aSettingsFolderThatCantBeMadeNamesTheReason() {
    // A plain file named home blocks creating home/.config/slovomol. The details name that file
    // and carry the "File exists" error text.
    std::ofstream(Folder() / "home");
    const std::filesystem::path settings = Folder() / "home" / ".config" / "slovomol";
    Start(std::string(), ProgramFiles(settings, Folder() / "data", {Folder()}));
    test::MessageBoxCatcher catcher;
    Option("adjcheck")->click();
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Unable to write to ") + QString::fromStdString((settings / "govnosets.ini").string()) + '.');
    QCOMPARE(catcher.boxes[0].details, QStringLiteral("Cannot create folder \"") +
                                           QString::fromStdString((Folder() / "home").string()) +
                                           QStringLiteral("\". File exists"));
  }

  void runInFilesModeThroughTheButton() {
    Start();
    test::MessageBoxCatcher catcher;
    // The output is trimmed at both ends, while the inner CRLF, "<" and "|" stay as they are.
    // Files mode writes out_1.txt to out_3.txt and no .titlesxml. The progress bar ends at the
    // copy count.
    SetSource("  a<b | c\r\nline two \r\n");
    const QString base = QString::fromStdString((Folder() / "out").string());
    PrepareRun(3, false, base);
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i) {
      QCOMPARE(ReadFileBytes(Folder() / ("out_" + std::to_string(i) + ".txt")), std::string("a<b | c\r\nline two"));
    }
    QVERIFY(!std::filesystem::exists(Folder() / "out.titlesxml"));
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Выполнено! Результат в этой папке:\r\n") + folder_->path() + QStringLiteral("/"));
    QCOMPARE(RunButton()->text(), QStringLiteral("К бою!"));
    QCOMPARE(Batch<QProgressBar>("progress")->value(), 3);
  }

  // The window's source keeps what Windows-1251 lacks, trimmed or not: text
  // files that can't hold it in Windows-1251 are UTF-8 after its mark.
  void aRunKeepsCharactersThatWindows1251Lacks() {
    Start();
    test::MessageBoxCatcher catcher;
    // Characters outside Windows-1251 survive: the file starts with the UTF-8 byte order mark, and
    // both the file and the window's text are trimmed.
    Find<TRichEditEx>(main_.get(), "rich1")->setPlainText(QStringLiteral(" Müller ½ ≈ 😀 Бо\u0301льшие\n"));
    PrepareRun(1, false, QString::fromStdString((Folder() / "out").string()));
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    QCOMPARE(ReadFileBytes(Folder() / "out_1.txt"), std::string("\xEF\xBB\xBFMüller ½ ≈ 😀 Бо\u0301льшие"));
    QCOMPARE(Find<TRichEditEx>(main_.get(), "rich1")->toPlainText(), QStringLiteral("Müller ½ ≈ 😀 Бо\u0301льшие"));
  }

  // The user's lines give the words many synonyms, so variants can differ.
  void theSimilarityLimitKeepsVariantsApartAndSaysHowManyWereWritten() {
    Start();
    std::ofstream(Folder() / "user.txt", std::ios::binary)
        << Utf8ToCp1251("|альфа|омега|каппа|лямбда|сигма|\r\n|гамма|йота|тета|\r\n");
    test::MessageBoxCatcher catcher;
    SetSource("альфа бета гамма дельта");
    PrepareRun(4, false, QString::fromStdString((Folder() / "out").string()));
    Batch<QCheckBox>("diff")->click();
    Batch<QSpinBox>("diffspin")->setValue(40);
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    std::vector<std::string> written;
    for (int i = 1; std::filesystem::exists(Folder() / ("out_" + std::to_string(i) + ".txt")); ++i) {
      written.push_back(ReadFileBytes(Folder() / ("out_" + std::to_string(i) + ".txt")));
    }
    QVERIFY(!written.empty());
    for (std::size_t i = 0; i < written.size(); ++i) {
      QVERIFY(ShingleSimilarity(written[i], Utf8ToCp1251("альфа бета гамма дельта")) <= 40);
      for (std::size_t j = 0; j < i; ++j) QVERIFY(ShingleSimilarity(written[i], written[j]) <= 40);
    }
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY(catcher.boxes[0].text.startsWith(QStringLiteral("Записано вариантов: %1 из 4").arg(written.size())));
    QCOMPARE(catcher.boxes[0].text.contains(QStringLiteral("наименьшая схожесть")), written.size() < 4);
    QVERIFY(catcher.boxes[0].text.contains(QStringLiteral("Выполнено! Результат в этой папке:")));
    QVERIFY(ReadFileBytes(SettingsFile()).find("diff=-1\r\ndiffspin=40\r\n") != std::string::npos);
  }

  void protectedWordsStayInEveryVariant() {
    Start();
    std::ofstream(Folder() / "user.txt", std::ios::binary) << Utf8ToCp1251("|альфа|омега|\r\n|гамма|йота|\r\n");
    // keep.txt lists Альфа capitalised, yet lowercase альфа stays in every variant. гамма's group
    // holds only йота, so all three files are identical.
    std::ofstream(Folder() / "keep.txt", std::ios::binary) << Utf8ToCp1251("Альфа\r\n");
    test::MessageBoxCatcher catcher;
    SetSource("альфа бета гамма");
    PrepareRun(3, false, QString::fromStdString((Folder() / "out").string()));
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i) {
      QCOMPARE(ReadFileBytes(Folder() / ("out_" + std::to_string(i) + ".txt")), Utf8ToCp1251("альфа бета йота"));
    }
  }

  void progressAndStopOfALongRun() {
    Start();
    test::MessageBoxCatcher catcher;
    SetSource("one two three");
    // A stopped XML run must leave this older file byte for byte.
    std::ofstream(Folder() / "long.titlesxml") << "older";
    PrepareRun(9999999, true, QString::fromStdString((Folder() / "long").string()));
    QString caption_while_running;
    // The run processes events while it works, so this 1 ms timer fires during the click below.
    // Once progress reaches 100 it records the running caption and presses stop.
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&] {
      if (Batch<QProgressBar>("progress")->value() < 100) return;
      caption_while_running = RunButton()->text();
      QTest::mouseClick(Batch<QPushButton>("stop"), Qt::LeftButton);
      stopper.stop();
    });
    stopper.start(1);
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    QCOMPARE(caption_while_running, QStringLiteral("Многокладчегам превед!"));
    QVERIFY(Batch<QProgressBar>("progress")->value() < 9999999);
    QCOMPARE(ReadFileBytes(Folder() / "long.titlesxml"), std::string("older"));
    QCOMPARE(catcher.boxes.size(), 0);
    QCOMPARE(RunButton()->text(), QStringLiteral("К бою!"));
    QVERIFY(RunButton()->isEnabled());
    // A stopped XML run has written no file, and the progress text says so.
    QCOMPARE(Batch<QProgressBar>("progress")->text(), QStringLiteral("Остановлено, записано файлов: 0"));
  }

  void aStoppedRunOfFilesSaysHowManyItWrote() {
    Start();
    SetSource("one two three");
    PrepareRun(9999999, false, QString::fromStdString((Folder() / "many").string()));
    QTimer stopper;
    // Stopping once progress reaches 5 leaves the files already written. The count in the progress
    // text matches the .txt files on disk.
    connect(&stopper, &QTimer::timeout, this, [&] {
      if (Batch<QProgressBar>("progress")->value() < 5) return;
      QTest::mouseClick(Batch<QPushButton>("stop"), Qt::LeftButton);
      stopper.stop();
    });
    stopper.start(1);
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    int written = 0;
    // Only .txt files are counted, so the settings file is ignored.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) written += entry.path().extension() == ".txt";
    QVERIFY(written >= 5);
    QCOMPARE(Batch<QProgressBar>("progress")->text(), QStringLiteral("Остановлено, записано файлов: %1").arg(written));
  }

  void noRunWithoutSourceOrBaseName() {
    Start();
    test::MessageBoxCatcher catcher;
    // With no source text the run is refused with a box and no dialog.
    PrepareRun(2, false, QString());
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Оригинал где, я тебя спрашиваю?!"));
    SetSource("text");
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    // With a source but no base name, the dialog is asked once. The only file left is the settings
    // file that PrepareRun's choices wrote.
    QCOMPARE(dialogs_->base_name_asked, 1);
    QCOMPARE(catcher.boxes.size(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      QCOMPARE(entry.path().filename().string(), std::string("govnosets.ini"));
    }
  }

  void aFileThatCantBeWrittenIsReported() {
    Start();
    test::MessageBoxCatcher catcher;
    SetSource("text");
    // The base name lies in a missing folder, so writing out_1.txt fails. The run reports one
    // Critical box and restores the caption.
    PrepareRun(2, false, QString::fromStdString((Folder() / "gone" / "out").string()));
    QTest::mouseClick(RunButton(), Qt::LeftButton);
    QCOMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(catcher.boxes[0].text.contains(QStringLiteral("out_1.txt")), qPrintable(catcher.boxes[0].text));
    QCOMPARE(RunButton()->text(), QStringLiteral("К бою!"));
  }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init and cleanup
// around each.
QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
