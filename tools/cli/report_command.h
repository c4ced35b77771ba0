// `slovomol-cli report`: sends a phrase as a nonsense report, as "Бред!" does.
#pragma once

#include <string>
#include <vector>

#include "rewrite_command.h"

namespace slovomol::cli {

extern const char* const kReportUsage;

// 0 after a 2xx answer, 1 when the phrase is refused, 2 for a wrong command
// line, 3 when the exchange failed.
inline constexpr int kReportUsageExit = 2;
inline constexpr int kReportFailedExit = 3;

int RunReport(const std::vector<std::string>& args, Streams streams);

}  // namespace slovomol::cli
