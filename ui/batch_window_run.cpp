// "К бою!": the batch run of the batch window, with its progress and stop.
#include <QCoreApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "RichEditEx.h"
#include "Unit1.h"
#include "Unit3.h"
#include "batch_run.h"
#include "cp1251.h"
#include "message_boxes.h"
#include "shingles.h"
#include "text_conversion.h"
#include "user_texts.h"

namespace slovomol {
namespace {

// How often a run lets the window repaint and take clicks, when the rewrites
// themselves are too short to do so.
constexpr qint64 kPumpIntervalMs = 25;

// Draws of one variant under the similarity limit, in each mode.
constexpr int kDrawsPerVariant = 10;

std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

// The number in the field; text that is not a whole number counts as 1.
int CopiesToMake(const QSpinBox& gcopies) {
  bool ok = false;
  const int copies = gcopies.cleanText().toInt(&ok);
  return ok ? copies : 1;
}

// The similarity's decimal separator, as the main window shows it.
char DecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  return separator.isEmpty() ? '.' : ToCp1251(separator).front();
}

}  // namespace

// Reads the run's inputs from the controls at the moment they are needed.
class TForm3::RunHost : public BatchHost {
 public:
  RunHost(TForm3& form, TRichEditEx& rich1) : form_(form), rich1_(rich1) { timer_.start(); }

  MarkedText SourceText() override { return rich1_.Marked(); }
  bool XmlOutput() override { return form_.gxml_->isChecked(); }
  std::filesystem::path BaseName() override { return PathOf(form_.Edit2_->text()); }
  bool StopRequested() override { return form_.stop_requested_ || form_.main_window_.Closing(); }

  void VariantDone(int done, int total) override {
    if (done < total && timer_.elapsed() < kPumpIntervalMs) return;
    form_.progress_->setValue(done);
    QCoreApplication::processEvents();
    timer_.restart();
  }

 private:
  TForm3& form_;
  TRichEditEx& rich1_;
  QElapsedTimer timer_;
};

// "К бою!": make the variants and write them out
void TForm3::FlatButton1Click() {
  RunHandler(this, [this] { Run(); });
}

void TForm3::Run() {
  TRichEditEx& rich1 = main_window_.SourceEditor();
  if (rich1.TrimBlanks().text.text.empty()) {
    ShowMessage(this, QString::fromUtf8(kNoSourceMessage));
    return;
  }
  // An empty base name would scatter the files into the current folder.
  if (Edit2_->text().isEmpty()) fopenClick();
  if (Edit2_->text().isEmpty()) return;

  SetRunning(true);
  struct Idle {
    TForm3& form;
    ~Idle() { form.SetRunning(false); }
  } idle{*this};
  QCoreApplication::processEvents();
  SortSynadjForRun(main_window_.Synadj(), main_window_.Current().mode);
  const int count = CopiesToMake(*gcopies_);
  progress_->setRange(0, std::max(count, 1));
  progress_->setFormat(QStringLiteral("%v из %m"));
  progress_->setValue(0);
  progress_->setTextVisible(true);
  RunHost host(*this, rich1);
  Rewriter rewriter = main_window_.MakeRewriter();
  // Under the limit, "Мало вариантов" may fall back on "Много вариантов".
  RewriteOptions broader_options = main_window_.Current();
  const bool has_broader = broader_options.mode == kFewVariants;
  broader_options.mode = kManyVariants;
  const FixedOptions broader_source(broader_options);
  Rewriter broader = WithOptions(rewriter, broader_source);
  const SimilarityLimit limit{static_cast<double>(diffspin_->value()), kDrawsPerVariant,
                              has_broader ? &broader : nullptr};
  const bool limited = diff_->isChecked();
  const BatchOutcome outcome = RunBatch(count, host, rewriter, limited ? &limit : nullptr);
  if (outcome.stopped) {
    // The XML file is written only at the end of a run, so a stopped one leaves none.
    const int written = gxml_->isChecked() ? 0 : outcome.written;
    progress_->setValue(outcome.made);
    progress_->setFormat(QStringLiteral("Остановлено, записано файлов: %1").arg(written));
    return;
  }
  SetRunning(false);
  QString done = QStringLiteral("Выполнено! Результат в этой папке:\r\n") +
                 QString::fromStdString(FolderOf(PathOf(Edit2_->text())));
  if (limited) {
    QString summary = QStringLiteral("Записано вариантов: %1 из %2").arg(outcome.written).arg(count);
    if (outcome.written < count) {
      summary += QStringLiteral(", наименьшая схожесть: %1")
                     .arg(FromCp1251(FormatSimilarity(outcome.lowest_similarity, DecimalSeparator())));
    }
    done = summary + QStringLiteral("\r\n") + done;
  }
  ShowMessage(this, done);
}

void TForm3::SetRunning(bool running) {
  stop_requested_ = false;
  FlatButton1_->setText(running ? QStringLiteral("Многокладчегам превед!") : QStringLiteral("К бою!"));
  FlatButton1_->setEnabled(!running);
  stop_->setEnabled(running);
}

}  // namespace slovomol
