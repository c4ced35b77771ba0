/*
 * Builds the batch window from controls placed at fixed coordinates, then connects them so that
 * every change of a stored setting, and every OptionsChanged from the main window, ends in
 * SaveSettingsHandler and so in SaveSettings. The constructor only builds and connects; FormCreate
 * must be called afterwards to restore the settings and set the similarity hint. "Стоп" and
 * StopRun only raise stop_requested_, which the run reads.
 */
#include "Unit3.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>

#include "Unit1.h"
#include "batch_settings.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {
namespace {

// The designed 354 x 203 and one more row for the progress of a run.
const QSize kClientSize(354, 233);

// Given to diffspin only in FormCreate, after the settings are restored.
const QString kDiffspinHint = QStringLiteral(
    "Наибольшая схожесть варианта с оригиналом и с каждым другим вариантом, %\r\n"
    "Вариант, который не удалось сделать непохожим, не записывается");

// Each control gets this window as its parent, so Qt deletes it with the window; the object name
// is what style-sheet selectors such as QPushButton#fopen match.
template <typename Control>
Control* Make(QWidget* parent, const char* name, QRect geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// Only for controls with setText, such as labels, check boxes, radio buttons and push buttons.
template <typename Control>
Control* Make(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  Control* control = Make<Control>(parent, name, geometry);
  control->setText(text);
  return control;
}

// The range is set before the value, because a spin box keeps its value inside its current range:
// with the default 0 to 99, a value of 150 set first would become 99.
QSpinBox* MakeSpin(QWidget* parent, const char* name, QRect geometry, int minimum, int maximum, int value) {
  auto* spin = Make<QSpinBox>(parent, name, geometry);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

// The two output choices exclude each other by hand: in a button group Tab
// would stop only on the checked one, and each is a tab stop of its own.
void KeepExactlyOneChecked(QRadioButton& first, QRadioButton& second) {
  // Both directions get the same handler. Checking gfiles unchecks gxml, whose toggled(false) then
  // sees gfiles checked and does nothing; unchecking the only checked one finds the other
  // unchecked and checks it again, so exactly one stays checked.
  for (auto [self, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
    self->setAutoExclusive(false);
    QObject::connect(self, &QRadioButton::toggled, self, [self, other](bool checked) {
      if (checked) {
        other->setChecked(false);
      } else if (!other->isChecked()) {
        self->setChecked(true);
      }
    });
  }
}

// Selected by the object name "fopen" and appended after the flat-controls style sheet in the
// constructor.
QString FopenStyleSheet() {
  return QStringLiteral(
      "QPushButton#fopen { border: 1px solid palette(button); border-bottom-color: rgb(166, 166, 166);"
      " border-right-color: rgb(166, 166, 166); background: palette(button); }"
      "QPushButton#fopen:focus { background: rgb(229, 229, 229); }"
      "QPushButton#fopen:pressed { background: rgb(207, 207, 207); }");
}

}  // namespace

// BuildControls must run before WireHandlers, which dereferences the pointers it fills.
TForm3::TForm3(TForm1& main_window, ProgramFiles files, FileDialogs& dialogs)
    : main_window_(main_window), files_(std::move(files)), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Регулируем многоклад"));
  setFont(WindowFont());
  setStyleSheet(FlatControlsStyleSheet() + FopenStyleSheet());
  setFixedSize(kClientSize);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  // Closing the main window ends the program, even while this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);
  BuildControls();
  WireHandlers();
}

void TForm3::BuildControls() {
  Make<QLabel>(this, "Label2", QStringLiteral("Оригинал и метод клепания задавайте в главном окне проги!"),
               QRect(8, 8, 337, 13));
  Make<QLabel>(this, "Label1", QStringLiteral("Количество говнокопий:"), QRect(8, 36, 124, 13));
  // Holds 10 until LoadSettings restores the stored count.
  gcopies_ = MakeSpin(this, "gcopies", QRect(152, 32, 65, 22), static_cast<int>(kMinCopies),
                      static_cast<int>(kMaxCopies), 10);
  // A number typed outside the range is brought into it when the field loses the focus.
  gcopies_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  diff_ = Make<QCheckBox>(this, "diff", QStringLiteral("Ограничить схожесть"), QRect(8, 58, 137, 17));
  diffspin_ = MakeSpin(this, "diffspin", QRect(152, 56, 65, 22), 0, 100, kDefaultSimilarityLimit);
  gfiles_ = Make<QRadioButton>(this, "gfiles", QStringLiteral("Говнометать в файлы"), QRect(8, 88, 145, 17));
  gfiles_->setToolTip(QStringLiteral("Будут созданы NAME_1.txt, NAME_2.txt и т.д."));
  gfiles_->setToolTipDuration(kHintHidePauseMs);
  gxml_ = Make<QRadioButton>(this, "gxml", QStringLiteral("Говнометать в Allsubmitter XML "), QRect(160, 88, 185, 17));
  // Checked before KeepExactlyOneChecked connects its handlers, so this default starts no handler.
  gxml_->setChecked(true);
  KeepExactlyOneChecked(*gfiles_, *gxml_);
  Make<QLabel>(this, "Label4", QStringLiteral("Папка-говнохранилище и базовое имя файла:"), QRect(8, 120, 235, 13));
  Edit2_ = Make<QLineEdit>(this, "Edit2", QRect(8, 136, 313, 19));
  // Only fopenClick changes the text, and setText still emits textChanged, which stores the
  // settings.
  Edit2_->setReadOnly(true);
  Edit2_->setStyleSheet(QStringLiteral("background: palette(button);"));
  fopen_ = Make<QPushButton>(this, "fopen", QRect(326, 136, 19, 19));
  fopen_->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  fopen_->setIconSize(QSize(16, 16));
  FlatButton1_ = Make<QPushButton>(this, "FlatButton1", QStringLiteral("К бою!"), QRect(8, 170, 169, 25));
  FlatButton2_ = Make<QPushButton>(this, "FlatButton2", QStringLiteral("Закрыть"), QRect(184, 170, 162, 25));
  // Sits in the extra row that kClientSize adds below the buttons; its text, such as "3 из 10",
  // stays hidden for now.
  progress_ = Make<QProgressBar>(this, "progress", QRect(8, 203, 253, 22));
  progress_->setFormat(QStringLiteral("%v из %m"));
  progress_->setValue(0);
  progress_->setTextVisible(false);
  stop_ = Make<QPushButton>(this, "stop", QStringLiteral("Стоп"), QRect(268, 201, 78, 25));
  // Disabled while no run is going, which StopRun relies on.
  stop_->setEnabled(false);
}

void TForm3::WireHandlers() {
  // The field's own editor reports every keystroke, the spin box the numbers
  // it takes and the corrections it makes; each text is stored once.
  connect(gcopies_->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, &TForm3::GcopiesTextChanged);
  // The editor and the spin box can both report the same text, so both go to GcopiesTextChanged,
  // which drops a text equal to the last one stored.
  connect(gcopies_, &QSpinBox::textChanged, this, &TForm3::GcopiesTextChanged);
  connect(Edit2_, &QLineEdit::textChanged, this, &TForm3::gcopiesChange);
  connect(gxml_, &QRadioButton::clicked, this, &TForm3::gcopiesChange);
  connect(gfiles_, &QRadioButton::clicked, this, &TForm3::gcopiesChange);
  connect(diff_, &QCheckBox::clicked, this, &TForm3::gcopiesChange);
  connect(diffspin_, &QSpinBox::valueChanged, this, &TForm3::gcopiesChange);
  connect(fopen_, &QPushButton::clicked, this, &TForm3::fopenClick);
  connect(FlatButton1_, &QPushButton::clicked, this, &TForm3::FlatButton1Click);
  connect(FlatButton2_, &QPushButton::clicked, this, &TForm3::FlatButton2Click);
  connect(stop_, &QPushButton::clicked, this, &TForm3::stopClick);
  connect(&main_window_, &TForm1::OptionsChanged, this, &TForm3::SaveSettingsHandler);
  // Each widget is linked to the next, giving eight links for these nine; fopen is kept out of the
  // chain by its NoFocus policy.
  const std::initializer_list<QWidget*> tab_order = {gcopies_, Edit2_, FlatButton1_, FlatButton2_, diff_,
                                                     gxml_,    gfiles_, diffspin_,   stop_};
  for (auto it = tab_order.begin(); std::next(it) != tab_order.end(); ++it) QWidget::setTabOrder(*it, *std::next(it));
  fopen_->setFocusPolicy(Qt::NoFocus);
}

void TForm3::FormCreate() {
  RunHandler(this, [this] {
    LoadSettings();
    diffspin_->setToolTip(kDiffspinHint);
    diffspin_->setToolTipDuration(kHintHidePauseMs);
  });
}

// "gcopies", "Edit2", "gxml", "gfiles", "diff", "diffspin": store the settings
void TForm3::gcopiesChange() { SaveSettingsHandler(); }

void TForm3::GcopiesTextChanged() {
  // For example, typing "12" is reported by the editor and by the spin box: the first report
  // stores it, the second finds "12" already in gcopies_stored_ and returns.
  if (gcopies_->text() == gcopies_stored_) return;
  gcopies_stored_ = gcopies_->text();
  gcopiesChange();
}

void TForm3::SaveSettingsHandler() {
  RunHandler(this, [this] { SaveSettings(); });
}

// "fopen": choose the base name
void TForm3::fopenClick() {
  // A cancelled dialog leaves the base name as it is, but the settings are stored either way.
  if (const auto chosen = dialogs_.ChooseBaseName(this)) Edit2_->setText(*chosen);
  SaveSettingsHandler();
}

// "Закрыть": hide the window
void TForm3::FlatButton2Click() { close(); }

// "Стоп": end the run after the variant being made
void TForm3::stopClick() { stop_requested_ = true; }

void TForm3::StopRun() {
  // Going through the button's click keeps a single path for stopping, and a disabled button means
  // that no run is going.
  if (stop_->isEnabled()) stop_->click();
}

void TForm3::showEvent(QShowEvent* event) {
  // Only a show the program asks for is centred over the main window's frame; a spontaneous show,
  // such as restoring from the taskbar, keeps the position. For example, a centre at (500, 400)
  // and a 370 by 260 frame put the top-left corner at (315, 270).
  if (!event->spontaneous()) {
    const QRect main = main_window_.frameGeometry();
    move(main.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  QWidget::showEvent(event);
}

std::filesystem::path TForm3::SettingsPath() const { return files_.SettingsFile(); }

}  // namespace slovomol
