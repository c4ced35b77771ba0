// All windows as a user sees them with the program's own font: exact titles,
// captions that fit their designed boxes, message boxes at start-up in the
// middle of the screen with the keyboard focus.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "application.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "ui_test_support.h"

using namespace slovomol;

namespace {

// What a control's caption needs beyond its size, or an empty text when it fits.
QString Overrun(const QWidget& control) {
  QSize needed;
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty()) return QString();
    needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
  } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    if (button->text().isEmpty()) return QString();
    // The face is drawn inside the one-pixel flat border.
    const QFontMetrics metrics(button->font());
    needed = QSize(metrics.horizontalAdvance(button->text()) + 2 * 2, metrics.height() + 2 * 2);
  } else if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
    needed = QSize(QFontMetrics(box->font()).horizontalAdvance(box->title()) + 8, 0);
  } else if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
    needed = control.sizeHint();
    // The indicator's own height may exceed the row: only the text's counts.
    needed.setHeight(QFontMetrics(control.font()).height());
  } else {
    return QString();
  }
  if (needed.width() <= control.width() && needed.height() <= control.height()) return QString();
  return QStringLiteral("%1 needs %2 x %3, has %4 x %5")
      .arg(control.objectName())
      .arg(needed.width())
      .arg(needed.height())
      .arg(control.width())
      .arg(control.height());
}

// Every caption of the window that is shown, and every control that reaches
// out of its parent, where its parent would cut it off.
QStringList Clipped(const QWidget& window) {
  QStringList clipped;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->isWindow()) continue;
    if (QString overrun = Overrun(*control); !overrun.isEmpty()) clipped << overrun;
    if (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)) {
      if (!control->parentWidget()->rect().contains(control->geometry())) {
        clipped << control->objectName() + QStringLiteral(" reaches out of ") + control->parentWidget()->objectName();
      }
    }
  }
  return clipped;
}

}  // namespace

class WindowsAsShownTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  test::ScriptedDialogs dialogs_;

  std::filesystem::path Folder() const { return folder_->path().toStdString(); }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() / name, std::ios::binary) << bytes;
  }

 private slots:
  void initTestCase() { ConfigureApplication(*qApp); }
  void init() { folder_ = std::make_unique<QTemporaryDir>(); }

  // Qt appends an application display name to every window title that lacks it.
  void titlesAreExact() {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(name);
    TForm1 main(Folder(), dialogs_);
    TForm3 batch(main, Folder(), dialogs_);
    TForm4 editor(Folder());
    QCOMPARE(main.windowTitle(), QStringLiteral("Словомол 3000: Тинник"));
    QCOMPARE(batch.windowTitle(), QStringLiteral("Регулируем многоклад"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Свои синонимы"));
  }

  // The shell matches the windows to the installed desktop entry and shows an icon.
  void windowsNameTheirDesktopEntryAndIcon() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.slovomol.Slovomol"));
    TForm1 main(Folder(), dialogs_);
    QVERIFY(!main.windowIcon().isNull());
    QVERIFY(!main.windowIcon().pixmap(QSize(48, 48)).isNull());
  }

  void captionsFitTheirDesignedBoxes() {
    QCOMPARE(QFontInfo(qApp->font()).family(), QStringLiteral("Liberation Sans"));
    TForm1 main(Folder(), dialogs_);
    main.FormCreate();
    main.show();
    QCOMPARE(Clipped(main), QStringList());
    QTest::mouseClick(main.findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
    QVERIFY(main.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
    QCOMPARE(Clipped(main), QStringList());

    TForm3 batch(main, Folder(), dialogs_);
    batch.show();
    QCOMPARE(Clipped(batch), QStringList());
    TForm4 editor(Folder());
    editor.show();
    QCOMPARE(Clipped(editor), QStringList());
    QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("Label1"))->font(),
             editor.findChild<QLabel*>(QStringLiteral("Label2"))->font());
    TForm2 splash;
    splash.show();
    QCOMPARE(Clipped(splash), QStringList());
  }

  // Counts up to 9,999,999 characters stay on one line inside their columns.
  void sevenDigitCountsFitOnOneLine() {
    TForm1 main(Folder(), dialogs_);
    main.show();
    auto* source = main.findChild<QLabel*>(QStringLiteral("ltro"));
    auto* result = main.findChild<QLabel*>(QStringLiteral("ltrr"));
    for (QLabel* count : {source, result}) count->setText(QStringLiteral("9999999 (9999999)"));
    QCOMPARE(Clipped(main), QStringList());
    QVERIFY(!source->geometry().intersects(result->geometry()));
    QVERIFY(!source->geometry().intersects(main.findChild<QLabel*>(QStringLiteral("Label7"))->geometry()));
    const QWidget* box = source->parentWidget();
    QVERIFY(box->geometry().right() < main.findChild<QPushButton*>(QStringLiteral("FlatButton1"))->geometry().left());
  }

  // In the huge-dictionary mode the banner covers the options beneath it, all of them.
  void theBannerHidesWholeCaptions() {
    WriteFile("bigfuckdic.txt", "|\xE4\xEE\xEC|\xF5\xE0\xF2\xE0|\r\n");
    TForm1 main(Folder(), dialogs_);
    main.FormCreate();
    main.show();
    main.findChild<QRadioButton*>(QStringLiteral("syncount2"))->click();
    const QLabel* banner = main.findChild<QLabel*>(QStringLiteral("govno"));
    QVERIFY(banner->isVisible());
    QCOMPARE(Clipped(main), QStringList());
    for (const char* name : {"Label12", "adjcheck", "synadj", "syngverb"}) {
      const QWidget* beneath = main.findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(banner->geometry().contains(beneath->geometry()), name);
    }
  }

  // The filters of the three file dialogs, as their lists show them.
  void fileDialogFiltersShowNoPatterns() {
    QtFileDialogs dialogs;
    QWidget window;
    QStringList shown;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      for (const QComboBox* list : dialog->findChildren<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
      }
      dialog->reject();
    });
    reader.start(5);
    QVERIFY(!dialogs.OpenSource(&window));
    QVERIFY(!dialogs.SaveResult(&window));
    QVERIFY(!dialogs.ChooseBaseName(&window));
    QCOMPARE(shown, QStringList({QStringLiteral("Нули и единички"), QStringLiteral("Нули и единички"),
                                 QStringLiteral("Укажите имя файла, без расширения!")}));
  }

  // "Слить результат в файл" proposes out.txt, and its list shows every file,
  // those without a dot in their name too.
  void theSaveDialogProposesOutTxtAndListsEveryFile() {
    WriteFile("notes", "x");
    WriteFile("result.rtf", "x");
    QtFileDialogs dialogs;
    QWidget window;
    QString proposed;
    QStringList listed;
    QTimer reader;
    QElapsedTimer waited;
    waited.start();
    connect(&reader, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (dialog->acceptMode() == QFileDialog::AcceptOpen) {  // opens a file there, so that saving starts there
        dialog->selectFile(QDir(folder_->path()).filePath(QStringLiteral("notes")));
        static_cast<QDialog*>(dialog)->accept();  // public as a QDialog
        return;
      }
      const auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      listed.clear();
      for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
      }
      // The folder is read in the background.
      if (!listed.contains(QStringLiteral("result.rtf")) && waited.elapsed() < 5000) return;
      proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      static_cast<QDialog*>(dialog)->accept();  // public as a QDialog
    });
    reader.start(5);
    QVERIFY(dialogs.OpenSource(&window));
    waited.start();
    const std::optional<QString> chosen = dialogs.SaveResult(&window);
    QCOMPARE(proposed, QStringLiteral("out.txt"));
    listed.sort();
    QCOMPARE(listed, QStringList({QStringLiteral("notes"), QStringLiteral("result.rtf")}));
    QCOMPARE(chosen, std::optional<QString>(QDir(folder_->path()).filePath(QStringLiteral("out.txt"))));
  }

  // A window manager draws the title bold and larger than the program's font,
  // beside an icon and three buttons: every box leaves it that room.
  void messageBoxesAreWideEnoughForTheirTitle() {
    test::MessageBoxCatcher catcher;
    ShowMessage(nullptr, QStringLiteral("Ок"));
    ShowErrorBox(nullptr, QStringLiteral("Нет"), QStringLiteral("подробности"));
    ShowMessage(nullptr, QStringLiteral("Не найден говнословарь!\r\nУстановите пакет slovomol-huge-dictionary"));
    QFont title = qApp->font();
    title.setBold(true);
    title.setPointSize(11);
    const int needed = QFontMetrics(title).horizontalAdvance(kApplicationTitle) + 2 * 3 * 24;
    QCOMPARE(catcher.boxes.size(), 3);
    for (const test::CaughtBox& box : catcher.boxes) {
      QVERIFY2(box.width >= needed, qPrintable(QStringLiteral("%1: %2 < %3").arg(box.text).arg(box.width).arg(needed)));
    }
  }

  // CR LF, the line break of the program's messages, shows as one break.
  void aCrLfLineBreakShowsAsOne() {
    QLabel cr_lf(QStringLiteral("Выполнено!\r\nпапка"));
    QLabel lf(QStringLiteral("Выполнено!\nпапка"));
    QCOMPARE(cr_lf.sizeHint(), lf.sizeHint());
  }

  void startUpMessagesAreCentredAndFocused_data() {
    QTest::addColumn<QString>("settings");
    QTest::newRow("huge dictionary missing") << QStringLiteral("[Main]\r\nsyncount=2\r\n");
    QTest::newRow("faulty value") << QStringLiteral("[Main]\r\nadjcheck=yes\r\n");
  }

  void startUpMessagesAreCentredAndFocused() {
    QFETCH(QString, settings);
    WriteFile("govnosets.ini", settings.toStdString());
    test::MessageBoxCatcher catcher;
    TForm1 main(Folder(), dialogs_);
    main.FormCreate();
    // Where a window not shown yet would put a box over it, away from the centre.
    main.move(300, 300);
    TForm3 batch(main, Folder(), dialogs_);
    batch.FormCreate();
    QCOMPARE(catcher.boxes.size(), 1);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((catcher.boxes[0].centre - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2").arg(catcher.boxes[0].centre.x()).arg(catcher.boxes[0].centre.y())));
    QVERIFY(catcher.boxes[0].focused);
  }
};

QTEST_MAIN(WindowsAsShownTest)
#include "windows_as_shown_test.moc"
