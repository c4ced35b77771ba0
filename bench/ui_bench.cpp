// The main window on a 1 MB source under the offscreen platform: a rewrite
// shown with its bold words, and one keystroke with its statistics refresh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QTextCursor>
#include <filesystem>

#include "RichEditEx.h"
#include "Unit1.h"
#include "builtin_dictionaries.h"
#include "file_dialogs.h"
#include "synonym_menu.h"
#include "toolfunc.h"

namespace slovomol::bench {
namespace {

// Prose-like text from the words of the built-in groups and common short words,
// in paragraphs of 15 words or, with no breaks, as one paragraph.
std::string MakeSource(std::size_t bytes, bool breaks = true) {
  BuiltinDictionaries lists;
  LoadBuiltinDictionaries(lists);
  std::vector<std::string> words = {"\xE8", "\xE2", "\xED\xE5", "\xED\xE0", "\xF7\xF2\xEE", "\xEE\xED"};
  for (int i = 0; i < lists.synadj.Count(); i += 7) words.push_back(SplitByChar(lists.synadj[i], '|')[0]);
  std::string text;
  for (std::size_t n = 0; text.size() < bytes; ++n) {
    text += words[(n * 7919) % words.size()];
    text += n % 15 == 14 ? (breaks ? ".\r\n" : ". ") : (n % 6 == 5 ? ", " : " ");
  }
  return text;
}

struct Window {
  QtFileDialogs dialogs;
  TForm1 form{std::filesystem::temp_directory_path(), dialogs};
  Window() { form.FormCreate(); }
  TRichEditEx* Editor(const char* name) { return form.findChild<TRichEditEx*>(QString::fromLatin1(name)); }
};

void BM_RewriteAndShow1MB(benchmark::State& state) {
  Window window;
  const std::string source = MakeSource(1 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    window.Editor("rich1")->SetText(source);
    state.ResumeTiming();
    window.form.FlatButton1Click();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_RewriteAndShow1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeystrokeIn1MBSource(benchmark::State& state) {
  Window window;
  window.Editor("rich1")->SetText(MakeSource(1 << 20));
  window.form.FlatButton1Click();
  QTextCursor cursor(window.Editor("rich1")->document());
  cursor.movePosition(QTextCursor::End);
  for (auto _ : state) cursor.insertText(QStringLiteral("ы"));
}
BENCHMARK(BM_KeystrokeIn1MBSource)->Unit(benchmark::kMillisecond)->Iterations(20);

// rich2's menu on the last changed word of a 1 MB result: finding the word
// and its source, looking up its candidates, building the menu.
void BM_SynonymMenuIn1MBResult(benchmark::State& state) {
  Window window;
  window.Editor("rich1")->SetText(MakeSource(1 << 20, state.range(0) != 0));
  window.form.FlatButton1Click();
  TRichEditEx* result = window.Editor("rich2");
  QTextCursor last(result->document());
  last.movePosition(QTextCursor::End);
  while (last.position() > 0 && last.charFormat().fontWeight() < QFont::Bold) last.movePosition(QTextCursor::Left);
  auto* menus = result->findChild<SynonymMenu*>();
  std::size_t actions = 0;
  for (auto _ : state) actions += menus->MenuAt(last.position() - 1)->actions().size();
  state.counters["actions"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}
// 1: paragraphs of 15 words; 0: the whole result one paragraph.
BENCHMARK(BM_SynonymMenuIn1MBResult)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace slovomol::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
