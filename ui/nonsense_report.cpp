#include "nonsense_report.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <thread>

#include "batch_settings.h"
#include "errors.h"
#include "ini_file.h"
#include "message_boxes.h"
#include "report_form.h"

namespace slovomol {
namespace {

// While the exchange runs, the windows repaint but take no input and do not
// close: a rewrite, a batch run or the end of the program must wait for it.
class InputBlocker : public QObject {
 public:
  InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::Drop:
        return true;
      case QEvent::Close:
        event->ignore();
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

NonsenseReport::NonsenseReport(QWidget* button, Endpoint endpoint, ReportLimits limits)
    : button_(button), endpoint_(std::move(endpoint)), client_(limits) {}

void NonsenseReport::Run(QWidget* window, std::string_view selection) {
  if (running_) return;
  const CheckedPhrase checked = CheckPhrase(selection);
  if (checked.check == PhraseCheck::kEmpty) return ShowMessage(window, QString::fromUtf8(kNoPhraseMessage));
  if (checked.check == PhraseCheck::kOneWord) return ShowMessage(window, QString::fromUtf8(kOneWordMessage));
  // The button stays disabled until the thanks is closed.
  running_ = true;
  if (button_) button_->setEnabled(false);
  SendAndWait(ReportFormBody(checked.phrase));
  // What came of the request does not matter to the user.
  ShowMessage(window, QString::fromUtf8(kThanksMessage));
  if (button_) button_->setEnabled(true);
  running_ = false;
}

void NonsenseReport::SendAndWait(const std::string& body) {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  {
    const InputBlocker blocker;
    QEventLoop loop;
    std::jthread worker([this, &body, &loop] {
      try {
        client_.Send(endpoint_, body);
      } catch (...) {
        // A report that could not be made ends like any failed one.
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
  }
  QApplication::restoreOverrideCursor();
}

Endpoint ReportEndpoint(const ProgramFiles& files) {
  std::optional<std::string> url;
  try {
    url = IniFile::Load(files.SettingsFile()).ReadString(kReportSection, kEndpointKey);
  } catch (const FileOpenError&) {
    // The settings restore reports an unreadable file; the report just uses the default.
  }
  if (url) {
    if (auto endpoint = ParseEndpoint(*url)) return *endpoint;
  }
  return *ParseEndpoint(kDefaultReportEndpoint);
}

}  // namespace slovomol
