// "Бред!" as a user meets it: the messages about the selection, the thanks
// after every attempt, the exact request, and a window that keeps repainting
// but takes no second report while one is under way.
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "RichEditEx.h"
#include "Unit1.h"
#include "cp1251_codec.h"
#include "loopback_server.h"
#include "message_boxes.h"
#include "nonsense_report.h"
#include "ui_test_support.h"

using namespace slovomol;
using namespace std::chrono_literals;
using test::LoopbackServer;

namespace {

// The thanks every test expects after a report, whether the server accepted it, refused it or
// could not be reached.
const QString kThanks = QStringLiteral("Спасибо, бред отправлен куда следует");
// One scripted answer: a 200 with a two-byte body and "Connection: close", so the report reads the
// whole reply and the connection ends.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// Flattens the caught boxes to their texts, so one QCOMPARE checks both how many boxes appeared
// and what each said.
QStringList Texts(const QList<test::CaughtBox>& boxes) {
  QStringList texts;
  for (const test::CaughtBox& box : boxes) texts << box.text;
  return texts;
}

}  // namespace

class NonsenseReportTest : public QObject {
  Q_OBJECT

 private:
  // Selects `selected` (UTF-8) inside rich2 of a main window and presses "Бред!".
  QList<test::CaughtBox> ClickReport(const QString& text, const QString& selected) {
    // The form, its folder and its dialogs live only for this call, and the caught boxes are
    // returned by value before they go.
    QTemporaryDir folder;
    test::ScriptedDialogs dialogs;
    TForm1 form(std::filesystem::path(folder.path().toStdString()), dialogs);
    auto* rich2 = form.findChild<TRichEditEx*>(QStringLiteral("rich2"));
    rich2->setPlainText(text);
    // A paragraph break is one position, as "\n" is one character.
    const int start = text.indexOf(selected);
    // qFatal stops the whole run, so a row whose selection is not in its text fails loudly instead
    // of selecting the wrong range.
    if (start < 0) qFatal("no selection");
    QTextCursor cursor(rich2->document());
    cursor.setPosition(start);
    cursor.setPosition(start + selected.size(), QTextCursor::KeepAnchor);
    rich2->setTextCursor(cursor);
    test::MessageBoxCatcher catcher;
    // A real mouse click on FlatButton4, so the test goes through the button's connection and not
    // only the slot.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("FlatButton4")), Qt::LeftButton);
    return catcher.boxes;
  }

 private slots:
  // Blank-only selections, paragraph breaks included, get the first message; a lone word, even
  // padded with blanks, gets the second. A tab between two words still counts as one word.
  void selectionMessages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("message");
    const QString first = QStringLiteral("Сначала выделите бредовую фразу (а лучше предложение)!");
    const QString second = QStringLiteral(
        "Не надо посылать всего одно слово, ведь нифига не ясно как исправить!\r\n"
        "Укажите хотя бы фразу, а лучше всё предложение");
    QTest::newRow("nothing selected") << QStringLiteral("текст") << QString() << first;
    QTest::newRow("blanks and line breaks") << QStringLiteral("а  \n  б") << QStringLiteral("  \n  ") << first;
    QTest::newRow("one word") << QStringLiteral("одно слово") << QStringLiteral("слово") << second;
    QTest::newRow("one word with blanks") << QStringLiteral("одно  слово  .") << QStringLiteral("  слово  ") << second;
    QTest::newRow("tab between words") << QStringLiteral("раз\tдва") << QStringLiteral("раз\tдва") << second;
  }

  void selectionMessages() {
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, message);
    // With an empty selection there is nothing to place the cursor on, so these rows call
    // FlatButton4Click directly on a fresh form.
    const auto boxes = selected.isEmpty() ? [&] {
      QTemporaryDir folder;
      test::ScriptedDialogs dialogs;
      TForm1 form(std::filesystem::path(folder.path().toStdString()), dialogs);
      form.findChild<TRichEditEx*>(QStringLiteral("rich2"))->setPlainText(text);
      test::MessageBoxCatcher catcher;
      form.FlatButton4Click();
      return catcher.boxes;
    }() : ClickReport(text, selected);
    // Exactly one box, so a refused selection never goes on to send a report and show the thanks
    // as well.
    QCOMPARE(Texts(boxes), QStringList{message});
    QCOMPARE(boxes.front().title, kApplicationTitle);
    QCOMPARE(boxes.front().icon, QMessageBox::NoIcon);
  }

  // Each row gives the contents of govnosets.ini and the endpoint ReportEndpoint must return. The
  // override row shows that lower-case section and key names and blanks around '=' are still read.
  // An https address or an empty value falls back to kDefaultReportEndpoint.
  void endpointSetting_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("url");
    const QString fallback = QString::fromLatin1(kDefaultReportEndpoint);
    QTest::newRow("no file") << QByteArray() << fallback;
    QTest::newRow("no section") << QByteArray("[Main]\r\ngcopies=10\r\n") << fallback;
    QTest::newRow("override") << QByteArray("[Main]\r\ngcopies=10\r\n[report]\r\nendpoint = http://reports.example:81/4syn.php\r\n")
                              << QStringLiteral("http://reports.example:81/4syn.php");
    QTest::newRow("not http") << QByteArray("[Report]\r\nEndpoint=https://reports.example/4syn.php\r\n") << fallback;
    QTest::newRow("empty") << QByteArray("[Report]\r\nEndpoint=\r\n") << fallback;
  }

  void endpointSetting() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, url);
    QTemporaryDir folder;
    // The file is written only for non-empty rows, so "no file" really has none. The temporary
    // stream is closed and flushed at the end of this statement, before ReportEndpoint reads the
    // file.
    if (!ini.isEmpty()) std::ofstream(folder.filePath(QStringLiteral("govnosets.ini")).toStdString()) << ini.toStdString();
    // The expected URL is parsed the same way as the setting, so the comparison is between parsed
    // endpoints, not strings.
    QCOMPARE(ReportEndpoint(std::filesystem::path(folder.path().toStdString())), *ParseEndpoint(url.toStdString()));
  }

  // "Бред!" in the main window, reporting to the endpoint that govnosets.ini names.
  void mainWindowReportsToTheConfiguredEndpoint() {
    // The server is given one answer, so a second request would find nothing scripted.
    LoopbackServer server({{kOk}});
    QTemporaryDir folder;
    std::ofstream(folder.filePath(QStringLiteral("govnosets.ini")).toStdString())
        << "[Report]\r\nEndpoint=" << server.Url() << "\r\n";
    test::ScriptedDialogs dialogs;
    TForm1 form(std::filesystem::path(folder.path().toStdString()), dialogs);
    auto* rich2 = form.findChild<TRichEditEx*>(QStringLiteral("rich2"));
    rich2->setPlainText(QStringLiteral("Вот: a b=c\nd."));
    QTextCursor cursor(rich2->document());
    // Positions 5 to 12 of "Вот: a b=c\nd." select "a b=c", the paragraph break and "d". The break
    // is sent as CR LF, and the body below shows blank as '+', '=' as %3D and CR LF as %0D%0A.
    cursor.setPosition(5);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    rich2->setTextCursor(cursor);
    test::MessageBoxCatcher catcher;
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("FlatButton4")), Qt::LeftButton);
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
    QCOMPARE(server.Requests().size(), std::size_t{1});
    QVERIFY(server.Requests()[0].ends_with("\r\n\r\nbadwords=a+b%3Dc%0D%0Ad"));
  }

  // NonsenseReport is driven without a main window, with a bare button to disable. Run returns
  // only after the thanks has been shown.
  void sendsTheExactRequestAndThanks() {
    LoopbackServer server({{kOk}});
    QWidget window;
    QPushButton button(&window);
    NonsenseReport report(&button, *ParseEndpoint(server.Url()));
    test::MessageBoxCatcher catcher;
    // The text is passed as cp1251 with leading blanks and a trailing CR LF. The body shows both
    // were trimmed before encoding.
    report.Run(&window, Utf8ToCp1251("  Мама мыла раму\r\n"));
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
    const auto requests = server.Requests();
    QCOMPARE(requests.size(), std::size_t{1});
    // Content-Length 47 is "badwords=" (9) plus three words of four percent-encoded bytes (12
    // each) joined by two '+': 9 + 36 + 2 = 47. The headers must come in exactly this order,
    // ending with the Host's port.
    QVERIFY(requests[0].ends_with("\r\nContent-Length: 47\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                  "\r\nAccept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)"
                                  "\r\n\r\nbadwords=%CC%E0%EC%E0+%EC%FB%EB%E0+%F0%E0%EC%F3"));
  }

  // Client and server errors and a redirect all end in the same thanks. The redirect's Location is
  // not followed.
  void failuresStillThank_data() {
    QTest::addColumn<std::string>("answer");
    QTest::newRow("404") << std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    QTest::newRow("500") << std::string("HTTP/1.0 500 Internal Server Error\r\n\r\n");
    QTest::newRow("redirect") << std::string("HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n");
  }

  void failuresStillThank() {
    QFETCH(std::string, answer);
    LoopbackServer server({{answer}});
    QWidget window;
    // A null button is accepted when there is nothing to disable.
    NonsenseReport report(nullptr, *ParseEndpoint(server.Url()));
    test::MessageBoxCatcher catcher;
    report.Run(&window, "a b");
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
    QCOMPARE(catcher.boxes.front().icon, QMessageBox::NoIcon);
  }

  void unreachableEndpointThanksWithinTheLimit() {
    // Opening a server and destroying it leaves a loopback port that has just been free, so the
    // connection is refused instead of hanging.
    std::uint16_t closed_port;
    {
      LoopbackServer server({{kOk}});
      closed_port = server.port();
    }
    QWidget window;
    NonsenseReport report(nullptr, Endpoint{"127.0.0.1", closed_port, "/4syn.php"});
    test::MessageBoxCatcher catcher;
    QElapsedTimer timer;
    timer.start();
    report.Run(&window, "a b");
    // The refused connection must give up well inside five seconds and still thank.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
  }

  void windowRepaintsButTakesNoSecondReport() {
    // The reply is scripted with 600ms. Against a 50 ms ticker that leaves room for the five ticks
    // required below.
    LoopbackServer server({{kOk, false, false, 600ms}});
    QWidget window;
    QPushButton button(&window);
    NonsenseReport report(&button, *ParseEndpoint(server.Url()));
    int ticks = 0;
    bool button_enabled_meanwhile = true;
    QTimer ticker;
    // Each tick records whether the button was enabled at that moment and tries a second report,
    // which must be turned away while the first is running.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      ++ticks;
      button_enabled_meanwhile = button_enabled_meanwhile && button.isEnabled();
      report.Run(&window, "second report");
    });
    ticker.start(50);
    test::MessageBoxCatcher catcher;
    report.Run(&window, "first report");
    ticker.stop();
    QVERIFY2(ticks >= 5, "the event loop ran while the report was under way");
    QVERIFY(!button_enabled_meanwhile);
    // Once Run has returned, the button is enabled again.
    QVERIFY(button.isEnabled());
    // Only the first report reached the server, and only one thanks appeared, so the refused
    // second report was silent.
    QCOMPARE(server.Requests().size(), std::size_t{1});
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
  }

  // Within the 15 s bound the window neither starts a rewrite nor closes.
  void windowTakesNoClickOrCloseWhileReporting() {
    LoopbackServer server({{kOk, false, false, 400ms}});
    QWidget window;
    QPushButton rewrite(&window);
    window.show();
    NonsenseReport report(nullptr, *ParseEndpoint(server.Url()));
    int clicks = 0;
    QObject::connect(&rewrite, &QPushButton::clicked, [&] { ++clicks; });
    // Fires 100 ms into the 400ms reply, while Run is still waiting. The mouse click, the Space
    // key and close() must all be swallowed.
    QTimer::singleShot(100, &window, [&] {
      QTest::mouseClick(&rewrite, Qt::LeftButton);
      QTest::keyClick(&rewrite, Qt::Key_Space);
      window.close();
    });
    test::MessageBoxCatcher catcher;
    report.Run(&window, "a report");
    QCOMPARE(clicks, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(Texts(catcher.boxes), QStringList{kThanks});
    // After the report the same button works again, so the block lasted only as long as the
    // report.
    QTest::mouseClick(&rewrite, Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }
};

QTEST_MAIN(NonsenseReportTest)
#include "nonsense_report_test.moc"
