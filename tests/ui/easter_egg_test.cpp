// The hidden panel: shown centred by a click on the author label, fleeing
// from the pointer, telling the user to stop, and hiding after 80 jumps.
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "Unit1.h"
#include "ui_test_support.h"

using namespace slovomol;

// Each slot gets a new form over a new temporary folder from init, shown and sized so that its
// outer frame is 791 x 600, which every expected panel position below rests on.
class EasterEggTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  // Declared last, so it is destroyed first, before the dialogs and the folder it was built with.
  std::unique_ptr<TForm1> form_;

  // A missing name ends the whole run through qFatal instead of handing back null to a later call.
  QWidget* Find(const char* name) {
    auto* control = form_->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  QWidget* Panel() { return Find("Panel1"); }

  void ClickLabel4() { QTest::mouseClick(Find("Label4"), Qt::LeftButton); }

  // Moves the pointer over the picture the given number of times; returns the messages shown.
  QStringList Jump(int times) {
    // Catches the message boxes shown while the moves run; only their texts are returned.
    test::MessageBoxCatcher catcher;
    const QSize outer = form_->frameGeometry().size();
    for (int i = 0; i < times; ++i) {
      // The same point inside Image1 each time; where the panel lands is decided by the form, not
      // by this position.
      QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), QPointF(60, 40), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(Find("Image1"), &move);
      // Once the panel is hidden after the last jump, its position no longer counts.
      if (!Panel()->isVisible()) continue;
      // For the 791 x 600 frame and the 120 x 75 panel, x must stay from 0 up to 650, since 791 -
      // 120 - 20 = 651, and y up to 504, since 600 - 75 - 20 = 505.
      if (Panel()->x() >= outer.width() - Panel()->width() - 20 || Panel()->y() >= outer.height() - Panel()->height() - 20 ||
          Panel()->x() < 0 || Panel()->y() < 0) {
        qFatal("the panel jumped out of its range");
      }
    }
    QStringList messages;
    for (const test::CaughtBox& box : catcher.boxes) messages << box.text;
    return messages;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    form_ = std::make_unique<TForm1>(std::filesystem::path(folder_->path().toStdString()), *dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Subtracting the frame's extra size from 791 x 600 leaves the client size that yields that
    // outer size.
    form_->resize(QSize(791, 600) - (form_->frameGeometry().size() - form_->size()));  // outer 791 x 600
  }

  void cleanup() { form_.reset(); }

  void clickCentresOnTheOuterSizeRoundingHalfToEven() {
    QCOMPARE(form_->frameGeometry().size(), QSize(791, 600));
    QVERIFY(!Panel()->isVisible());
    ClickLabel4();
    QVERIFY(Panel()->isVisible());
    // (791 - 120) / 2 = 335.5 and (600 - 75) / 2 = 262.5; rounding half to even gives 336 and 262.
    QCOMPARE(Panel()->pos(), QPoint(336, 262));
    QCOMPARE(Panel()->size(), QSize(120, 75));
    Jump(3);
    ClickLabel4();
    QVERIFY(!Panel()->isVisible());
    // Hiding puts the panel back at the centre even though the jumps moved it.
    QCOMPARE(Panel()->pos(), QPoint(336, 262));
  }

  void messagesEveryTwentyJumpsAndTheResets() {
    ClickLabel4();
    // Messages come on jumps 20, 40, 60 and 80; here the 20th gives the first one.
    QCOMPARE(Jump(19), QStringList());
    QCOMPARE(Jump(1), QStringList{QStringLiteral("Не надоело ещё?")});
    Jump(15);
    ClickLabel4();
    ClickLabel4();  // shown again: the count starts over
    QCOMPARE(Jump(19), QStringList());
    // 19 + 61 = 80 jumps since the count restarted, so all four messages appear and the 80th also
    // hides the panel.
    QCOMPARE(Jump(61), (QStringList{QStringLiteral("Не надоело ещё?"), QStringLiteral("А работа-то стоит!"),
                                    QStringLiteral("Ну как дитя малое, уже брось это дело"),
                                    QStringLiteral("Всё, хватит уже! Пшол работать!")}));
    QVERIFY(!Panel()->isVisible());
    ClickLabel4();
    QCOMPARE(Panel()->pos(), QPoint(336, 262));
    QCOMPARE(Jump(19), QStringList());
  }

  void movesOverTheLabelsDoNotMoveThePanel() {
    ClickLabel4();
    for (const char* label : {"Label10", "Label11"}) {
      QTest::mouseMove(Find(label), Find(label)->rect().center());
      QCOMPARE(Panel()->pos(), QPoint(336, 262));
    }
    QTest::mouseMove(Find("Image1"), QPoint(100, 35));
    // QTRY_VERIFY keeps running the event loop until the panel has moved or the wait times out.
    QTRY_VERIFY(Panel()->pos() != QPoint(336, 262));
  }
};

QTEST_MAIN(EasterEggTest)
#include "easter_egg_test.moc"
