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
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The character of a byte written in a code page; "?" for a code page we do
// not read and for the bytes that Windows-1252 leaves undefined.
char32_t CodePointOf(unsigned char byte, int code_page) {
  if (byte < 0x80) return byte;
  if (code_page == 1251) return Cp1251ToCodePoint(static_cast<char>(byte));
  if (code_page == 1252 && byte >= 0xA0) return byte;
  if (code_page == 1252 && kCp1252High[byte - 0x80] != 0xFFFD) return kCp1252High[byte - 0x80];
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
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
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

constexpr long kMaxHalfPoints = 3276;
constexpr long kMaxColorIndex = 0xFFFF;
constexpr std::size_t kMaxFontNameLength = 64;
const std::string kNoFont;

// Word processors nest groups a few dozen deep; deeper nesting is damage,
// and reading stops there instead of growing the group stack without limit.
constexpr std::size_t kMaxGroupDepth = 1000;

enum class Destination { kBody, kSkipped, kFontTable, kColorTable };

struct GroupState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int font = -1;  // -1: the document's default font
  int half_points = 0;
  int color = 0;  // index into the colour table; 0 is the automatic colour
  int skip_after_unicode = 1;
  Destination destination = Destination::kBody;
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
        if (groups_.size() >= kMaxGroupDepth) {
          pos_ = in_.size();
          return;
        }
        groups_.push_back(State());
        at_group_start_ = true;
        return;
      case '}':
        groups_.pop_back();
        // The document ends with its outermost group; RichEdit writes a code-0 byte after it.
        if (groups_.size() <= 1) pos_ = in_.size();
        return;
      case '\\':
        ControlSymbolOrWord();
        return;
      case '\r':
      case '\n':
        return;
      default:
        at_group_start_ = false;
        EmitCharacter(CodePointOf(static_cast<unsigned char>(c), CodePage()));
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
        if (group_start) State().destination = Destination::kSkipped;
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
      state.bold = on;
    } else if (word == "i") {
      state.italic = on;
    } else if (word == "ul") {
      state.underline = on;
    } else if (word == "ulnone") {
      state.underline = false;
    } else if (word == "plain") {
      state.bold = state.italic = state.underline = false;
      state.font = -1;
      state.half_points = 0;
      state.color = 0;
    } else if (word == "f" && parameter) {
      FontNumber(static_cast<int>(*parameter));
    } else if (word == "fs" && parameter) {
      state.half_points = static_cast<int>(std::clamp(*parameter, 0L, kMaxHalfPoints));
    } else if (word == "cf" && parameter) {
      state.color = static_cast<int>(std::clamp(*parameter, 0L, kMaxColorIndex));
    } else if (word == "deff" && parameter) {
      default_font_ = static_cast<int>(*parameter);
    } else if (word == "fcharset" && parameter && state.destination == Destination::kFontTable) {
      font_code_pages_[table_font_] = CodePageOfCharset(static_cast<int>(*parameter), document_code_page_);
    } else if (state.destination == Destination::kColorTable && (word == "red" || word == "green" || word == "blue")) {
      ColorComponent(word, parameter.value_or(0));
    } else if (word == "ansicpg" && parameter) {
      document_code_page_ = static_cast<int>(*parameter);
    } else if (word == "uc" && parameter) {
      state.skip_after_unicode = static_cast<int>(std::clamp(*parameter, 0L, 16L));
    } else if (word == "u" && parameter) {
      UnicodeCharacter(*parameter);
    } else if (word == "bin" && parameter) {
      pos_ += static_cast<std::size_t>(std::clamp(*parameter, 0L, static_cast<long>(in_.size() - pos_)));
    } else if (word == "fonttbl") {
      state.destination = Destination::kFontTable;
    } else if (word == "colortbl") {
      state.destination = Destination::kColorTable;
      colors_.clear();
      color_ = 0;
      color_defined_ = false;
    } else if (group_start && SkippedDestinations().count(word)) {
      state.destination = Destination::kSkipped;
    } else if (const auto named = NamedCharacters().find(word); named != NamedCharacters().end()) {
      Emit(named->second);
    }
  }

  // In the font table "\fN" starts the entry of font N; elsewhere it selects the font.
  void FontNumber(int number) {
    if (State().destination != Destination::kFontTable) {
      State().font = number;
      return;
    }
    table_font_ = number;
    font_names_[number].clear();
    font_name_done_ = false;
  }

  void ColorComponent(std::string_view word, long value) {
    const auto component = static_cast<Rgb>(std::clamp(value, 0L, 255L));
    const int shift = word == "red" ? 16 : word == "green" ? 8 : 0;
    color_ = (color_ & ~(Rgb{0xFF} << shift)) | (component << shift);
    color_defined_ = true;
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
    EmitDecodedCharacter(CodePointOf(static_cast<unsigned char>(value), CodePage()));
  }

  // "\uN" is one signed 16-bit unit; a number outside that range stands for
  // no character, and reads as the replacement character.
  void UnicodeCharacter(long value) {
    const bool one_unit = value >= -32768 && value <= 0xFFFF;
    if (value < 0) value += 65536;
    const char32_t code_point = one_unit ? static_cast<char32_t>(value) : U'\uFFFD';
    if (!JoinedToHighSurrogate(code_point)) EmitDecodedCharacter(code_point);
    // The fallback characters that follow stand for the same character.
    skip_ = State().skip_after_unicode;
  }

  // "\uN" writes a character beyond the Basic Multilingual Plane as its two
  // surrogates: the second completes the first, already waiting as the last mark.
  bool JoinedToHighSurrogate(char32_t low) {
    if (low < 0xDC00 || low >= 0xE000 || skip_ > 0 || !InBody() || runs_.empty()) return false;
    StyledRun& last = runs_.back();
    if (last.text.back() != kForeignMark || last.foreign.empty()) return false;
    char32_t& high = last.foreign.back();
    if (high < 0xD800 || high >= 0xDC00) return false;
    high = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    return true;
  }

  // A character that Windows-1251 lacks goes into the body as a mark, the
  // character waiting beside it; elsewhere (a font name) it is "?".
  void EmitCharacter(char32_t code_point) {
    if (HasCp1251Form(code_point)) return Emit(CodePointToCp1251(code_point));
    if (skip_ == 0 && InBody()) foreign_ = code_point;
    Emit(kForeignMark);
  }

  void EmitDecodedCharacter(char32_t code_point) {
    if (HasCp1251Form(code_point)) return EmitDecoded(CodePointToCp1251(code_point));
    if (skip_ == 0 && InBody()) foreign_ = code_point;
    EmitDecoded(kForeignMark);
  }

  bool InBody() const { return groups_.back().destination == Destination::kBody; }

  void Paragraph() {
    if (!InBody()) return;
    Emit('\r');
    Emit('\n');
    ends_with_paragraph_ = true;
  }

  // A CR or LF written as "\'hh" or "\uN" breaks the line as "\par" does, so
  // that the text holds line breaks only as CR LF.
  void EmitDecoded(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (c == '\r' || c == '\n') return Paragraph();
    Emit(c);
  }

  // Body text goes into the runs, the font and colour tables' text into
  // their entries; the text of skipped destinations and the fallback
  // characters after a "\uN" are dropped.
  void Emit(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (groups_.back().destination) {
      case Destination::kBody:
        ends_with_paragraph_ = false;
        if (c == kForeignMark) {
          AppendRun(runs_, std::string_view(&c, 1), Style(), std::u32string_view(&foreign_, 1));
          foreign_ = kUnassignedCp1251CodePoint;
        } else {
          AppendRun(runs_, std::string_view(&c, 1), Style());
        }
        return;
      case Destination::kFontTable:
        FontNameCharacter(c == kForeignMark ? '?' : c);
        return;
      case Destination::kColorTable:
        if (c == ';') EndColor();
        return;
      case Destination::kSkipped:
        return;
    }
  }

  void FontNameCharacter(char c) {
    if (font_name_done_ || table_font_ < 0) return;
    if (c == ';') {
      font_name_done_ = true;
      return;
    }
    std::string& name = font_names_[table_font_];
    if ((c != ' ' || !name.empty()) && name.size() < kMaxFontNameLength) name += c;
  }

  void EndColor() {
    colors_.push_back(color_defined_ ? std::optional<Rgb>(color_) : std::nullopt);
    color_ = 0;
    color_defined_ = false;
  }

  // The style of the current group, rebuilt only when it changed.
  const CharacterStyle& Style() {
    const GroupState& state = groups_.back();
    const auto font = font_names_.find(state.font >= 0 ? state.font : default_font_);
    const std::string& font_name = font != font_names_.end() ? font->second : kNoFont;
    const auto index = static_cast<std::size_t>(state.color);
    const std::optional<Rgb> color = index < colors_.size() ? colors_[index] : std::nullopt;
    if (style_.bold != state.bold || style_.italic != state.italic || style_.underline != state.underline ||
        style_.half_points != state.half_points || style_.color != color || style_.font != font_name) {
      style_ = CharacterStyle{state.bold, state.italic, state.underline, font_name, state.half_points, color};
    }
    return style_;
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
  std::map<int, std::string> font_names_;
  std::vector<std::optional<Rgb>> colors_;
  CharacterStyle style_;
  Rgb color_ = 0;  // the colour-table entry being read
  bool color_defined_ = false;
  int default_font_ = 0;
  int document_code_page_ = 1252;
  int table_font_ = -1;
  bool font_name_done_ = false;
  int skip_ = 0;
  char32_t foreign_ = kUnassignedCp1251CodePoint;  // what the next mark of the body stands for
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
