// NonsenseReport: the behaviour of "Бред!". It checks the phrase selected in
// rich2, sends it to the collection endpoint and thanks the user, whatever
// became of the request.
//
// Threads: Run is called on the UI thread. The exchange runs on a worker
// thread while the windows keep repainting but take no input and do not
// close; the button stays disabled until the thanks, so a second report
// cannot start meanwhile. The button must
// outlive this object.
#pragma once

#include <QPointer>
#include <filesystem>
#include <string_view>

#include "endpoint.h"
#include "program_files.h"
#include "report_client.h"

class QWidget;

namespace slovomol {

class NonsenseReport {
 public:
  NonsenseReport(QWidget* button, Endpoint endpoint, ReportLimits limits = {});

  // selection: Windows-1251 with CR LF line breaks. Messages go to window.
  void Run(QWidget* window, std::string_view selection);

 private:
  void SendAndWait(const std::string& body);

  QPointer<QWidget> button_;
  Endpoint endpoint_;
  ReportClient client_;
  bool running_ = false;
};

// The section and key of govnosets.ini that may name another endpoint than
// the build-time default; the program reads them and never writes them.
inline constexpr const char* kReportSection = "Report";
inline constexpr const char* kEndpointKey = "Endpoint";

// The endpoint the program reports to: the one the settings file names, or
// the build-time default when it names none, names no valid http address, or
// can't be read.
Endpoint ReportEndpoint(const ProgramFiles& files);

}  // namespace slovomol
