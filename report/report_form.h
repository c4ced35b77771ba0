// The nonsense report as the user sends it: the checks on the selected
// phrase, the form body, and the texts the user is shown. No I/O.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slovomol {

// The longest form body a report may have, for the client and the collector
// alike: a report is a phrase, not a text.
inline constexpr std::size_t kReportBodyLimit = 16 * 1024;

// The user's texts, UTF-8.
inline constexpr const char* kNoPhraseMessage = "Сначала выделите бредовую фразу (а лучше предложение)!";
inline constexpr const char* kOneWordMessage =
    "Не надо посылать всего одно слово, ведь нифига не ясно как исправить!\r\n"
    "Укажите хотя бы фразу, а лучше всё предложение";
inline constexpr const char* kThanksMessage = "Спасибо, бред отправлен куда следует";

enum class PhraseCheck { kEmpty, kOneWord, kReady };

struct CheckedPhrase {
  PhraseCheck check = PhraseCheck::kEmpty;
  std::string phrase;  // trimmed, Windows-1251
};

// Trims blanks (codes 0 to 32) from both ends; a phrase must hold a space
// (code 32): words parted only by tabs or line breaks count as one.
CheckedPhrase CheckPhrase(std::string_view selection);

// Digits and ASCII letters stay, the space becomes "+", every other byte
// "%" and two upper-case hexadecimal digits.
std::string EncodeFormValue(std::string_view value);

// "badwords=" and the encoded phrase, no line end.
std::string ReportFormBody(std::string_view phrase);

// Whether the form body of `phrase` stays within kReportBodyLimit.
bool FitsReportLimit(std::string_view phrase);

}  // namespace slovomol
