// The main window, shown (on the offscreen platform), on 1 MB of real Russian
// prose: "Наклепать!" until the window is painted, a keystroke with and
// without the statistics, and opening a 1 MB file, each beside the work the
// engine or the decoder does alone. The ratios the window is held to are
// printed at the end, from this one run, of CPU time (which a busy machine
// disturbs less than the clock).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextCursor>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "RichEditEx.h"
#include "Unit1.h"
#include "cp1251.h"
#include "cp1251_codec.h"
#include "editor_statistics.h"
#include "file_dialogs.h"
#include "result_assembly.h"
#include "rewriter.h"
#include "source_file.h"
#include "synonym_menu.h"
#include "toolfunc.h"

namespace slovomol::bench {
namespace {

constexpr std::size_t kTextBytes = 1 << 20;

// Sentences of help texts and stories (the review's context collections),
// each once, five to a paragraph, up to 1 MB of Windows-1251.
const std::string& Prose() {
  static const std::string text = [] {
    std::string prose;
    std::set<std::string> seen;
    int in_paragraph = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SLOVOMOL_PROSE_DIR)) {
      if (entry.path().filename().string().rfind("contexts-", 0) != 0) continue;
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line) && prose.size() < kTextBytes;) {
        const std::vector<std::string> fields = SplitByChar(line, '\t');
        if (fields.size() < 11 || !seen.insert(fields[10]).second) continue;
        prose += Utf8ToCp1251(fields[10]);
        prose += ++in_paragraph % 5 == 0 ? "\r\n" : " ";
      }
    }
    if (prose.size() < kTextBytes / 2) throw std::runtime_error("too little prose in " SLOVOMOL_PROSE_DIR);
    while (prose.size() < kTextBytes) prose += prose.substr(0, kTextBytes - prose.size());
    // Trimmed, as "Наклепать!" would otherwise trim it in its first run only.
    return Trim(std::string_view(prose).substr(0, kTextBytes));
  }();
  return text;
}

class FixedDialogs : public FileDialogs {
 public:
  std::optional<QString> OpenSource(QWidget*) override { return source; }
  std::optional<QString> SaveResult(QWidget*) override { return std::nullopt; }
  std::optional<QString> ChooseBaseName(QWidget*) override { return std::nullopt; }
  QString source;
};

struct Window {
  QTemporaryDir folder;
  FixedDialogs dialogs;
  TForm1 form{std::filesystem::path(folder.path().toStdString()), dialogs};
  Window() {
    form.FormCreate();
    form.show();
    QCoreApplication::processEvents();
  }
  TRichEditEx& Editor(const char* name) { return *form.findChild<TRichEditEx*>(QString::fromLatin1(name)); }
  // Handles what is pending and paints the whole window, as the screen would get it.
  void Paint() {
    QCoreApplication::processEvents();
    form.repaint();
  }
};

void BM_Engine1MB(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    Rewriter rewriter = window.form.MakeRewriter();
    rewriter.pump = [] {};
    benchmark::DoNotOptimize(AssembleResult(SynonymizeText(Prose(), kDelimiters, rewriter)));
  }
}
BENCHMARK(BM_Engine1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RewriteUntilPainted1MB(benchmark::State& state) {
  Window window;
  window.Editor("rich1").SetText(Prose());
  window.Paint();
  for (auto _ : state) {
    window.form.FlatButton1Click();
    window.Paint();
  }
}
BENCHMARK(BM_RewriteUntilPainted1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// One typed letter at the end of a 1 MB source, painted; the statistics
// follow once typing pauses and are timed on their own below.
void Keystrokes(benchmark::State& state, bool statistics) {
  Window window;
  TRichEditEx& rich1 = window.Editor("rich1");
  rich1.SetText(Prose());
  if (!statistics) QObject::disconnect(&rich1, &QTextEdit::textChanged, &window.form, nullptr);
  rich1.setFocus();
  rich1.moveCursor(QTextCursor::End);
  window.Paint();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ы"));
    QApplication::sendEvent(&rich1, &press);
    window.Paint();
  }
}
void BM_KeystrokeIn1MB(benchmark::State& state) { Keystrokes(state, true); }
void BM_KeystrokeIn1MBStatisticsOff(benchmark::State& state) { Keystrokes(state, false); }
BENCHMARK(BM_KeystrokeIn1MB)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_KeystrokeIn1MBStatisticsOff)->Unit(benchmark::kMillisecond)->Iterations(30);

// What runs once typing has paused: counts and shingles of the 1 MB text read back.
void BM_StatisticsAfterPause1MB(benchmark::State& state) {
  Window window;
  TRichEditEx& rich1 = window.Editor("rich1");
  rich1.SetText(Prose());
  window.Paint();
  auto& statistics = *rich1.findChild<EditorStatistics*>();
  QTextCursor end(rich1.document());
  end.movePosition(QTextCursor::End);
  for (auto _ : state) {
    state.PauseTiming();
    end.insertText(QStringLiteral("ы"));
    state.ResumeTiming();
    statistics.RefreshNow();
  }
}
BENCHMARK(BM_StatisticsAfterPause1MB)->Unit(benchmark::kMillisecond)->Iterations(10);

std::filesystem::path ProseFile(const QTemporaryDir& folder) {
  const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "prose.txt";
  std::ofstream(file, std::ios::binary) << Prose();
  return file;
}

void BM_DecodeFile1MB(benchmark::State& state) {
  QTemporaryDir folder;
  const std::filesystem::path file = ProseFile(folder);
  for (auto _ : state) benchmark::DoNotOptimize(LoadSourceFile(file));
}
BENCHMARK(BM_DecodeFile1MB)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenFileUntilPainted1MB(benchmark::State& state) {
  Window window;
  window.dialogs.source = QString::fromStdString(ProseFile(window.folder).string());
  for (auto _ : state) {
    window.form.FlatButton2Click();
    window.Paint();
  }
}
BENCHMARK(BM_OpenFileUntilPainted1MB)->Unit(benchmark::kMillisecond)->Iterations(10);

// rich2's menu on the last changed word of a 1 MB result: finding the word
// and its source, looking up its candidates, building the menu.
void BM_SynonymMenuIn1MBResult(benchmark::State& state) {
  Window window;
  std::string source = Prose();
  // 0: the whole result one paragraph; 1: the prose's paragraphs.
  if (state.range(0) == 0) std::replace_if(source.begin(), source.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  window.Editor("rich1").SetText(source);
  window.form.FlatButton1Click();
  TRichEditEx& result = window.Editor("rich2");
  QTextCursor last(result.document());
  last.movePosition(QTextCursor::End);
  while (last.position() > 0 && last.charFormat().fontWeight() < QFont::Bold) last.movePosition(QTextCursor::Left);
  auto* menus = result.findChild<SynonymMenu*>();
  std::size_t actions = 0;
  for (auto _ : state) actions += menus->MenuAt(last.position() - 1)->actions().size();
  state.counters["actions"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynonymMenuIn1MBResult)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

// Console output as usual, with every benchmark's CPU time per iteration kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      seconds[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* what, const std::string& numerator, const std::string& denominator, double target) {
    if (!seconds.count(numerator) || !seconds.count(denominator)) return;
    const double ratio = seconds[numerator] / seconds[denominator];
    std::printf("%-52s %6.2fx  (target <= %gx)%s\n", what, ratio, target, ratio <= target ? "" : "  MISSED");
  }

  std::map<std::string, double> seconds;
};

}  // namespace
}  // namespace slovomol::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  slovomol::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios from this run:\n");
  reporter.PrintRatio("\"Наклепать!\" until painted / engine alone", "BM_RewriteUntilPainted1MB/iterations:5",
                      "BM_Engine1MB/iterations:5", 5);
  reporter.PrintRatio("keystroke / keystroke with statistics off", "BM_KeystrokeIn1MB/iterations:30",
                      "BM_KeystrokeIn1MBStatisticsOff/iterations:30", 2);
  reporter.PrintRatio("opening a file until painted / decoding it", "BM_OpenFileUntilPainted1MB/iterations:10",
                      "BM_DecodeFile1MB/iterations:10", 10);
  return 0;
}
