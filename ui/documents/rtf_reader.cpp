#include "rtf_reader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cp1251_codec.h"

namespace slovomol {
namespace {

// Code points of the Windows-1252 bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0xFFFD,
};

// Windows-1251 byte of a byte written in another code page; "?" when it has none.
char ToCp1251(unsigned char byte, int code_page) {
  if (byte < 0x80 || code_page == 1251) return static_cast<char>(byte);
  if (code_page == 1252) {
    return CodePointToCp1251(byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char32_t>(byte));
  }
  return '?';
}

// 0 stands for a code page we do not read: its bytes above 127 become "?".
int CodePageOfCharset(int charset, int document_code_page) {
  switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    case 1: return document_code_page;
    default: return 0;
  }
}

// Destinations whose text is not part of the document body.
const std::set<std::string, std::less<>>& SkippedDestinations() {
  static const std::set<std::string, std::less<>> names = {
      "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
      "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
      "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
      "fldinst", "pgdsctbl", "nonshppict", "shpinst", "bkmkstart", "bkmkend", "generator",
      "userprops", "docvar", "template", "annotation", "atnid", "atnauthor", "comment", "mmathPr",
      "pntext", "listtext",
  };
  return names;
}

// Characters that RTF names by a control word.
const std::map<std::string, char, std::less<>>& NamedCharacters() {
  static const std::map<std::string, char, std::less<>> names = {
      {"tab", '\t'},           {"cell", '\t'},           {"emdash", '\x97'}, {"endash", '\x96'},
      {"lquote", '\x91'},      {"rquote", '\x92'},       {"ldblquote", '\x93'}, {"rdblquote", '\x94'},
      {"bullet", '\x95'},      {"emspace", ' '},         {"enspace", ' '},
  };
  return names;
}

struct GroupState {
  CharacterStyle style;
  int font = -1;
  int skip_after_unicode = 1;
  bool skipped = false;     // a destination whose text is dropped
  bool font_table = false;  // inside the font table
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view bytes) : in_(bytes) {}

  StyledText Read() {
    groups_.push_back(GroupState{});
    while (pos_ < in_.size() && !groups_.empty()) Step();
    if (ends_with_paragraph_ && !runs_.empty()) {
      std::string& last = runs_.back().text;
      if (last.size() >= 2 && last.compare(last.size() - 2, 2, "\r\n") == 0) last.resize(last.size() - 2);
      if (last.empty()) runs_.pop_back();
    }
    return std::move(runs_);
  }

 private:
  GroupState& State() { return groups_.back(); }

  void Step() {
    const char c = in_[pos_++];
    switch (c) {
      case '{':
        groups_.push_back(State());
        at_group_start_ = true;
        return;
      case '}':
        groups_.pop_back();
        return;
      case '\\':
        ControlSymbolOrWord();
        return;
      case '\r':
      case '\n':
        return;
      default:
        at_group_start_ = false;
        Emit(ToCp1251(static_cast<unsigned char>(c), CodePage()));
    }
  }

  void ControlSymbolOrWord() {
    const bool group_start = at_group_start_;
    at_group_start_ = false;
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c, group_start);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    std::optional<long> parameter;
    const std::size_t number_start = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
      ++pos_;
      while (pos_ < in_.size() && IsDigit(in_[pos_]) && pos_ - number_start < 10) ++pos_;
      parameter = std::strtol(std::string(in_.substr(number_start, pos_ - number_start)).c_str(), nullptr, 10);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    ControlWord(word, parameter, group_start);
  }

  void ControlSymbol(char c, bool group_start) {
    switch (c) {
      case '\\': case '{': case '}':
        Emit(c);
        return;
      case '~':
        Emit('\xA0');
        return;
      case '_':
        Emit('-');
        return;
      case '*':
        if (group_start) State().skipped = true;
        return;
      case '\'':
        HexByte();
        return;
      case '\r': case '\n':
        Paragraph();
        return;
      default:
        return;
    }
  }

  void ControlWord(std::string_view word, std::optional<long> parameter, bool group_start) {
    GroupState& state = State();
    const bool on = !parameter || *parameter != 0;
    if (word == "par" || word == "line" || word == "row" || word == "page" || word == "sect") {
      Paragraph();
    } else if (word == "b") {
      state.style.bold = on;
    } else if (word == "i") {
      state.style.italic = on;
    } else if (word == "ul") {
      state.style.underline = on;
    } else if (word == "ulnone") {
      state.style.underline = false;
    } else if (word == "plain") {
      state.style = CharacterStyle{};
    } else if (word == "f" && parameter) {
      if (state.font_table) {
        table_font_ = static_cast<int>(*parameter);
      } else {
        state.font = static_cast<int>(*parameter);
      }
    } else if (word == "fcharset" && parameter && state.font_table) {
      font_code_pages_[table_font_] = CodePageOfCharset(static_cast<int>(*parameter), document_code_page_);
    } else if (word == "ansicpg" && parameter) {
      document_code_page_ = static_cast<int>(*parameter);
    } else if (word == "uc" && parameter) {
      state.skip_after_unicode = static_cast<int>(std::clamp(*parameter, 0L, 16L));
    } else if (word == "u" && parameter) {
      UnicodeCharacter(*parameter);
    } else if (word == "bin" && parameter) {
      pos_ += static_cast<std::size_t>(std::clamp(*parameter, 0L, static_cast<long>(in_.size() - pos_)));
    } else if (word == "fonttbl") {
      state.font_table = true;
    } else if (group_start && SkippedDestinations().count(word)) {
      state.skipped = true;
    } else if (const auto named = NamedCharacters().find(word); named != NamedCharacters().end()) {
      Emit(named->second);
    }
  }

  void HexByte() {
    if (pos_ + 2 > in_.size()) {
      pos_ = in_.size();
      return;
    }
    const std::string digits(in_.substr(pos_, 2));
    pos_ += 2;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    if (end != digits.c_str() + 2) return;
    Emit(ToCp1251(static_cast<unsigned char>(value), CodePage()));
  }

  void UnicodeCharacter(long value) {
    if (value < 0) value += 65536;
    Emit(CodePointToCp1251(static_cast<char32_t>(value)));
    // The fallback characters that follow stand for the same character.
    skip_ = State().skip_after_unicode;
  }

  bool InBody() const { return !groups_.back().skipped && !groups_.back().font_table; }

  void Paragraph() {
    if (!InBody()) return;
    Emit('\r');
    Emit('\n');
    ends_with_paragraph_ = true;
  }

  // Font names and the text of skipped destinations are dropped; so are the
  // fallback characters after a "\uN".
  void Emit(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (!InBody()) return;
    ends_with_paragraph_ = false;
    AppendRun(runs_, std::string_view(&c, 1), State().style);
  }

  int CodePage() const {
    const auto font = font_code_pages_.find(groups_.back().font);
    return font != font_code_pages_.end() ? font->second : document_code_page_;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> groups_;
  std::map<int, int> font_code_pages_;
  int document_code_page_ = 1252;
  int table_font_ = -1;
  int skip_ = 0;
  bool at_group_start_ = false;
  bool ends_with_paragraph_ = false;
  StyledText runs_;
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

std::optional<StyledText> ReadRtf(std::string_view bytes) {
  if (!LooksLikeRtf(bytes)) return std::nullopt;
  return RtfReader(bytes).Read();
}

}  // namespace slovomol
