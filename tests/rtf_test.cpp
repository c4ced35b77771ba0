// RTF: our own files load back with their bold words, word-processor files
// load with their styles and Cyrillic text, broken files never crash.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "atomic_file.h"
#include "rtf_reader.h"
#include "rtf_writer.h"
#include "source_file.h"
#include "string_list.h"
#include "test_support.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

const CharacterStyle kPlain{};
const CharacterStyle kBold{true, false, false};

StyledText Read(const std::string& rtf) {
  const auto runs = ReadRtf(rtf);
  EXPECT_TRUE(runs.has_value());
  return runs.value_or(StyledText{});
}

// The text of the runs in UTF-8, each mark as the character it stands for.
std::string Utf8Of(const StyledText& runs) {
  std::string text;
  for (const StyledRun& run : runs) text += MarkedToUtf8(MarkedText{run.text, run.foreign});
  return text;
}

std::string BoldOf(const StyledText& runs) {
  std::string text;
  for (const StyledRun& run : runs) {
    if (run.style.bold) text += MarkedToUtf8(MarkedText{run.text, run.foreign});
  }
  return text;
}

// A byte as RTF escapes it: "\\'" and two lower-case hex digits.
std::string HexEscape(int byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\'") + kHex[byte >> 4] + kHex[byte & 15];
}

TEST(Rtf, WrittenTextReadsBackWithItsStyles) {
  const StyledText runs = {
      {W("Красивый "), kPlain},
      {W("прекрасный дом"), kBold},
      {W(", {скобки} и \\ черта\r\nвторая\tстрока "), kPlain},
      {W("ещё"), CharacterStyle{true, true, true}},
  };
  const std::string rtf = WriteRtf(runs);
  EXPECT_TRUE(LooksLikeRtf(rtf));
  // The writer sets its one font for the whole text.
  StyledText in_written_font = runs;
  for (StyledRun& run : in_written_font) {
    run.style.font = "MS Sans Serif";
    run.style.half_points = 16;
  }
  EXPECT_EQ(Read(rtf), in_written_font);
  EXPECT_EQ(Read(WriteRtf({})), StyledText{});
}

// What Windows-1251 lacks goes out as "\\uN", beyond the Basic Multilingual
// Plane as two surrogates, and reads back as it was.
TEST(Rtf, CharactersThatWindows1251LacksReadBackAsTheyWere) {
  const StyledText runs = {
      {"M\x98ller \x98 " + W("Бо") + "\x98" + W("льшие "), kPlain, U"\u00FC\u00BD\u0301"},
      {"\x98\x98", kBold, U"\U0001F600\u2248"},
  };
  const std::string rtf = WriteRtf(runs);
  EXPECT_NE(rtf.find("\\u-10179?\\u-8704?\\u8776?"), std::string::npos) << rtf;
  EXPECT_EQ(Utf8Of(Read(rtf)), "Müller ½ Бо\u0301льшие 😀≈");
  EXPECT_EQ(BoldOf(Read(rtf)), "😀≈");
}

TEST(Rtf, ControlWordsEscapesAndSkippedDestinations) {
  struct Case {
    std::string rtf;
    std::string utf8;
  };
  const Case cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'ca\\'f2\\'ee}", "Кто"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Times;}{\\f1\\fcharset204 Arial;}}\\f1\\'e4\\f0\\'e4}", "дä"},
      {"{\\rtf1\\uc1\\u1044?\\u1086\\'3f\\u-3913?x}", "До\uF0B7x"},
      {"{\\rtf1\\uc0\\u1044\\u1072}", "Да"},
      {"{\\rtf1\\uc1\\u1041?\\u1086?\\u769?\\u1083?}", "Бо\u0301л"},  // a stress mark stays, its fallback goes
      {"{\\rtf1\\uc1 a\\u-10179?\\u-8704?b\\u-10179?c}", "a\U0001F600b\uFFFDc"},  // surrogates, one broken
      {"{\\rtf1 a\\u6686666?b\\u-40000?c}", "a\uFFFDb\uFFFDc"},  // beyond 16 bits: no character
      {"{\\rtf1 a{\\*\\unknown hidden}{\\info{\\title T}}{\\colortbl;\\red0;}b\\par c\\line d\\tab e}", "ab\r\nc\r\nd\te"},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\emdash\\~\\_}", U("link\x97\xA0-")},
      {"{\\rtf1 one\\par two\\par}", "one\r\ntwo"},
      {"{\\rtf1 \\bin3 {}}x}", "x"},
      {"{\\rtf1 a\\'0ab\\u13?c}", "a\r\nb\r\nc"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Of(Read(c.rtf)), c.utf8) << c.rtf;
}

// Other programs decode "\\'hh" by the header's code page, not by the font's
// charset: the header names 1251, and no byte above 127 goes out raw.
TEST(Rtf, SavedFilesNameTheirCodePageAndEscapeEveryHighByte) {
  std::string every;
  std::string escapes;
  for (int c = 0x80; c <= 0xFF; ++c) {
    every += static_cast<char>(c);
    escapes += HexEscape(c);
  }
  const std::string rtf = WriteRtf({{every, kPlain}});
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251")) << rtf.substr(0, 40);
  EXPECT_NE(rtf.find(escapes), std::string::npos);
  EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  // Read as a program that ignores the font's charset would read it.
  std::string without_charset = rtf;
  const std::size_t charset = without_charset.find("\\fcharset204");
  ASSERT_NE(charset, std::string::npos);
  without_charset.erase(charset, std::string("\\fcharset204").size());
  EXPECT_EQ(PlainText(Read(without_charset)), every);
}

// The Windows-1252 characters 0x80 to 0x9F of a Western document, escaped or
// raw, become the same characters, or "?" where Windows-1252 leaves them undefined.
TEST(Rtf, WesternDocumentsReadTheirCp1252Characters) {
  std::string escaped;
  std::string raw;
  for (int c = 0x80; c <= 0x9F; ++c) {
    escaped += HexEscape(c);
    raw += static_cast<char>(c);
  }
  const std::string expected = "€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž??‘’“”•–—˜™š›œ?žŸ";
  for (const std::string& body : {escaped, raw}) {
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 " + body + "}";
    EXPECT_EQ(Utf8Of(Read(rtf)), expected) << rtf;
  }
}

// A file cut inside or right after an escape keeps every whole character.
TEST(Rtf, AFileEndingInAnEscapeKeepsItsLastCharacter) {
  struct Case {
    std::string rtf;
    std::string text;
  };
  const Case cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\'e0", W("abcа")},
      {"{\\rtf1\\ansi\\ansicpg1251 abc{\\b \\'e0", W("abcа")},
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\'e0}", W("abcа")},
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\'e", "abc"},
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\'", "abc"},
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\", "abc"},
      {"{\\rtf1\\ansi\\ansicpg1251 abc\\u1072", W("abcа")},
  };
  for (const Case& c : cases) EXPECT_EQ(U(PlainText(Read(c.rtf))), U(c.text)) << c.rtf;
}

// A word processor shows the saved text as the user saw it. Runs where
// LibreOffice is installed; elsewhere it is skipped, saying so.
TEST(Rtf, LibreOfficeReadsASavedFile) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "soffice is not installed: the check that LibreOffice reads a saved file is skipped";
  }
  const test::TempFolder folder;
  const std::string text = W("Съешь же ещё этих мягких булок — «да», № 5; {скобки} и \\ черта");
  WriteFileAtomically(folder.Path() / "saved.rtf", WriteRtf({{text, kBold}, {W(" и чаю"), kPlain}}));
  folder.Write("plain.rtf", "{\\rtf1 plain}");
  // A profile of its own, kept between runs (the first start builds it, which
  // takes long on a busy machine), so that it neither meets a running office
  // nor writes to the user's.
  const std::string profile = (std::filesystem::temp_directory_path() / "slovomol-soffice-profile").string();
  const std::string command = "cd " + folder.Path().string() + " && timeout 50 soffice -env:UserInstallation=file://" +
                              profile + " --headless --convert-to 'txt:Text (encoded):UTF8' plain.rtf saved.rtf" +
                              " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 124) GTEST_SKIP() << "soffice did not finish within 50 s: skipped";
  ASSERT_EQ(status, 0) << command;
  if (!std::filesystem::exists(folder.Path() / "plain.txt")) {
    GTEST_SKIP() << "soffice reads no RTF here (LibreOffice Writer is not installed): the check is skipped";
  }
  std::string shown = ReadFileBytes(folder.Path() / "saved.txt");
  if (shown.starts_with("\xEF\xBB\xBF")) shown.erase(0, 3);
  while (shown.ends_with('\n') || shown.ends_with('\r')) shown.pop_back();
  EXPECT_EQ(shown, U(text + W(" и чаю")));
}

TEST(Rtf, NotRtfAndBrokenRtf) {
  EXPECT_FALSE(ReadRtf("plain text").has_value());
  EXPECT_FALSE(ReadRtf(" {\\rtf1 x}").has_value());
  EXPECT_EQ(PlainText(Read("{\\rtf1 abc{\\b bold")), "abcbold");
  EXPECT_EQ(PlainText(Read("{\\rtf1 a}}}}b")), "a");
  EXPECT_EQ(PlainText(Read("{\\rtf1 \\'4")), "");
  EXPECT_EQ(PlainText(Read("{\\rtf1 \\u")), "");
  // Nesting deeper than any word processor writes stops the reading there.
  EXPECT_EQ(PlainText(Read("{\\rtf1 a{b" + std::string(5000, '{') + "c")), "ab");
  // Random damage to a real document never crashes the reader.
  const std::string rtf = WriteRtf({{W("Текст с {фигурными} скобками"), kBold}, {"\r\nmore", kPlain}});
  std::mt19937 rng(5);
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = rtf.substr(0, rng() % rtf.size() + 1);
    for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = static_cast<char>(rng() % 256);
    ReadRtf("{\\rtf" + damaged);
  }
}

// Files written by LibreOffice Writer, and one in the form WordPad writes
// (fonts, sizes and colours, a code-0 byte at the end), kept as fixtures.
TEST(Rtf, WordProcessorFiles) {
  const std::filesystem::path folder = std::filesystem::path(SLOVOMOL_TEST_DATA) / "rtf";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf") continue;
    const StyledText runs = Read(ReadFileBytes(entry.path()));
    std::string bold, italic, underline;
    for (const StyledRun& run : runs) {
      if (run.style.bold) bold += run.text;
      if (run.style.italic) italic += run.text;
      if (run.style.underline) underline += run.text;
    }
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(U(PlainText(runs)), "Обычный текст, жирное слово, курсив и подчёркнутое.\r\nВторая строка: ёж.");
    EXPECT_EQ(U(bold), "жирное слово");
    EXPECT_EQ(U(italic), "курсив");
    EXPECT_EQ(U(underline), "подчёркнутое");
  }
}

TEST(Rtf, FontsSizesAndColoursOfTheText) {
  const StyledText runs = Read(ReadFileBytes(std::filesystem::path(SLOVOMOL_TEST_DATA) / "rtf/wordpad_fonts_colours.rtf"));
  auto style_of = [&runs](const std::string& utf8) {
    for (const StyledRun& run : runs) {
      if (run.text == W(utf8)) return run.style;
    }
    ADD_FAILURE() << "no run " << utf8;
    return CharacterStyle{};
  };
  EXPECT_EQ(style_of("Обычный текст, "), (CharacterStyle{false, false, false, "Calibri", 22, std::nullopt}));
  EXPECT_EQ(style_of("курсив"), (CharacterStyle{false, true, false, "Calibri", 22, 0xC00000}));
  EXPECT_EQ(style_of("подчёркнутое"), (CharacterStyle{false, false, true, "Times New Roman", 28, std::nullopt}));
  EXPECT_EQ(style_of("ёж"), (CharacterStyle{false, false, false, "Calibri", 22, 0x0070C0}));
}

TEST(SourceFile, PlainTextInEitherEncodingWithAnyLineBreaks) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Дом\nкот\n", W("Дом\r\nкот\r\n")},
      {"a\r\n\r\n", "a\r\n\r\n"},
      {"\n", "\r\n"},
      {"\xEF\xBB\xBFДом\r\nкот", W("Дом\r\nкот")},
      {W("Дом\rкот"), W("Дом\r\nкот")},
      {"plain ascii\n\nend", "plain ascii\r\n\r\nend"},
      {W("Дом я"), W("Дом я")},  // not valid UTF-8, so Windows-1251
      {std::string("\xFF\xFE\x14\x04\x3E\x04\x3C\x04\n\0x\0", 12), W("Дом\r\nx")},  // UTF-16 with its mark
  };
  for (const Case& c : cases) EXPECT_EQ(U(PlainText(DecodeSourceFile(c.bytes))), U(c.text)) << c.bytes;
  const StyledText bold = DecodeSourceFile(WriteRtf({{"x", kBold}}));
  ASSERT_EQ(bold.size(), 1u);
  EXPECT_EQ(bold[0].text, "x");
  EXPECT_TRUE(bold[0].style.bold);
}

TEST(SourceFile, BinaryFilesAreRefused) {
  EXPECT_TRUE(LooksLikeBinary(std::string("\x7F" "ELF\2\1\1\0", 8)));
  EXPECT_TRUE(LooksLikeBinary(std::string("text\0", 5)));
  EXPECT_FALSE(LooksLikeBinary(std::string("{\\rtf1 x}\0", 10)));
  EXPECT_FALSE(LooksLikeBinary("plain text"));
  EXPECT_FALSE(LooksLikeBinary(std::string(8192, 'a') + '\0'));
  EXPECT_FALSE(LooksLikeBinary(std::string("\xFF\xFEx\0", 4)));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "slovomol_binary_test.bin";
  WriteFileAtomically(file, std::string("PK\3\4\0\0", 6));
  EXPECT_THROW(LoadSourceFile(file), NotTextError);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace slovomol
