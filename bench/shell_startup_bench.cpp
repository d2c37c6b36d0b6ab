// The program's start as the user sees it: the about box answered, the
// settings file read, a collection of 500 records loaded and the main window
// painted for the first time; against a bare Qt window with as many child
// controls, shown and painted. Peak memory of both is taken in a fresh
// process each (this executable run again with --peak-rss). Beside them one
// full repaint and a step through the loaded collection.
//
// The bare window is the one part that uses Qt directly; it lives in the
// namespace BareQt below and nowhere else.
//
// Both start-ups are timed with the heap warm, as the bare window always was:
// the allocator's thresholds are fixed, so that no pass hands its freed
// window images back to the system for the next pass to fault in afresh
// (glibc's sliding thresholds did that to the program's two window-sized
// images, never to the bare window's one). Each pass counts its page faults;
// the pages themselves count in the peak memory of the fresh processes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "format/SettingsFile.h"
#include "platform/Application.h"
#include "platform/Charset.h"
#include "platform/Dialog.h"
#include "platform/testing/Script.h"
#include "shell/ClippingApp.h"
#include "shell/ClippingWindow.h"
#include "shell/MainLayout.h"

extern char** environ;

namespace {

constexpr uint16_t StartPosition = 250;

// ---- a settings file naming a collection of 500 records ----

TArticle MakeRecord(uint16_t i) {
  static const char* words[] = {"Börse", "Gemeinderat", "Straßenbau", "Künstler", "Übersicht", "Wetter",
                                "Verkehr", "Schule", "Größe", "Märkte"};
  TArticle record;
  for (int k = 1; k <= FieldCount; ++k) {
    std::string text;
    for (int w = i + k; text.size() + 12 < FieldCapacity[k - 1] / 2u; ++w) text += std::string(words[w % 10]) + ' ';
    record.SetField(k, Ansi(text));
  }
  return record;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A folder with config/zettlbox/Zettlbox.ini and the collection it names,
// saved with its state; XDG_CONFIG_HOME points there for this process and
// the ones it starts.
std::filesystem::path MakeStartFiles() {
  char pattern[] = "/tmp/zbbench.XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  const std::filesystem::path collection = root / "zeitung.zbz";
  TFieldNames names;
  const TStateBlock state = MakeStateBlock(StartPosition, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                                           TPrintSettings::Defaults(), TTableSettings::Defaults(), names, 1);
  TMemoryWriter writer;
  WriteCollectionHeader(writer, 1, &state, MaxRecords);
  for (uint16_t i = 1; i <= MaxRecords; ++i) WriteRecordBlock(writer, MakeRecord(i));
  WriteBytes(collection, writer.Bytes);

  TSettingsFile settings;
  settings.Position = StartPosition;
  settings.SetFileName(collection.string());
  std::vector<uint8_t> ini(SettingsFileSize);
  EncodeSettingsFile(settings, ini.data());
  std::filesystem::create_directories(root / "config" / "zettlbox");
  WriteBytes(root / "config" / "zettlbox" / std::string(SettingsFileName), ini);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  return root;
}

// ---- the program ----

// Empty when the start went as a user's would: no message box, the
// collection loaded at its position, the window painted.
std::string StartFault(const TScriptedUser& user, const TClippingWindow& window) {
  const auto problems = user.Problems();
  if (!problems.empty()) return problems.front();
  const TRecordStore& store = window.State.Store;
  if (store.Count[FullSet] != MaxRecords || store.Current[FullSet] != StartPosition)
    return "the collection was not loaded at its position";
  if (!window.Painted) return "the main window was not painted";
  return {};
}

// The program's start: the application object, the main window set up with
// the about box answered as the user does, and its first paint.
struct TStartedProgram {
  TScriptedUser User;
  TClippingApp App{"Zettlbox"};
  TClippingWindow* Window = nullptr;

  TStartedProgram() {
    User.OnDialog([](TDialogDriver& box) { box.Click(1); });
    App.InitInstance();
    ProcessPendingMessages();
    Window = static_cast<TClippingWindow*>(App.MainWindow());
  }
};

// ---- the bare window ----

namespace BareQt {

class TBareWindow : public QWidget {
 public:
  bool Painted = false;

 protected:
  void paintEvent(QPaintEvent*) override { Painted = true; }
};

// The main window's count of controls at its places: 14 statics, 6 edits,
// 16 buttons.
std::unique_ptr<TBareWindow> ShowAndPaint() {
  auto window = std::make_unique<TBareWindow>();
  window->setFixedSize(MainWindowWidth, MainWindowHeight);
  auto label = [&](const char* text, int x, int y, int w, int h) {
    (new QLabel(QString::fromUtf8(text), window.get()))->setGeometry(x, y, w, h);
  };
  label("250/500 (0)", 14, 91, 129, 16);
  label("Gesamtmenge", 14, 109, 129, 16);
  for (int k = 0; k < 6; ++k) {
    label("<1>", 13, 148 + 36 * k, 25, 16);
    label("Artikel", 39, 148 + 36 * k, 102, 16);
    auto* edit = new QLineEdit(QStringLiteral("Börse Gemeinderat Straßenbau"), window.get());
    edit->setGeometry(150, 145 + 36 * k, 375, 25);
  }
  for (int b = 0; b < 16; ++b) {
    auto* button = new QPushButton(QStringLiteral("&Laden"), window.get());
    if (b < 6) button->setGeometry(540, 143 + 36 * b, 85, 30);
    else button->setGeometry(13 + 62 * (b - 6), 422, 53, 30);
  }
  window->show();
  for (int round = 0; round < 1000 && !window->Painted; ++round) QApplication::processEvents();
  return window;
}

}  // namespace BareQt

// ---- benchmarks ----

long MinorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Page faults per pass, beside the time.
class TFaultCounter {
 public:
  explicit TFaultCounter(benchmark::State& state) : State(state), Start(MinorPageFaults()) {}
  ~TFaultCounter() {
    State.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(MinorPageFaults() - Start), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& State;
  long Start;
};

// Each pass is the program's start but for the window system's own
// application object, which lives as long as the process, for the bare
// window too: the application object, the main window set up and painted,
// both deleted again.
void BM_StartUpWith500Records(benchmark::State& state) {
  const TFaultCounter faults(state);
  for (auto _ : state) {
    TStartedProgram program;
    if (const std::string fault = StartFault(program.User, *program.Window); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
  }
}
BENCHMARK(BM_StartUpWith500Records)->Unit(benchmark::kMillisecond);

void BM_BareQtWindowStartUp(benchmark::State& state) {
  const TFaultCounter faults(state);
  for (auto _ : state) {
    auto window = BareQt::ShowAndPaint();
    if (!window->Painted) {
      state.SkipWithError("the bare window was not painted");
      break;
    }
  }
}
BENCHMARK(BM_BareQtWindowStartUp)->Unit(benchmark::kMillisecond);

// The peak resident size of a fresh process that starts one of the two, in KiB.
long PeakRssOf(const char* which) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string flag = std::string("--peak-rss=") + which;
  char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(flag.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char text[64] = {};
  const ssize_t n = spawned == 0 ? read(out[0], text, sizeof text - 1) : -1;
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::strtol(text, nullptr, 10);
}

void BM_PeakMemory(benchmark::State& state) {
  long program = 0, bare = 0;
  for (auto _ : state) {
    program = PeakRssOf("program");
    bare = PeakRssOf("bare");
  }
  if (program < 0 || bare < 0) {
    state.SkipWithError("a measuring process failed");
    return;
  }
  state.counters["program_MiB"] = program / 1024.0;
  state.counters["bare_MiB"] = bare / 1024.0;
  state.counters["extra_MiB"] = (program - bare) / 1024.0;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State& state) {
  TStartedProgram program;
  for (auto _ : state) {
    program.Window->Invalidate();
    program.Window->UpdateWindow();
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);

void BM_StepThroughFullCollection(benchmark::State& state) {
  TStartedProgram program;
  for (auto _ : state) {
    program.Window->FirstRecord();
    for (int n = 1; n < MaxRecords; ++n) program.Window->NextRecord();
  }
  state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(BM_StepThroughFullCollection)->Unit(benchmark::kMillisecond);

// One start in this process, then its peak resident size in KiB on standard
// output.
int MeasurePeakRss(const std::string& which) {
  if (which == "program") {
    TStartedProgram program;
    if (!StartFault(program.User, *program.Window).empty()) return 1;
  } else if (which == "bare") {
    if (!BareQt::ShowAndPaint()->Painted) return 1;
  } else {
    return 2;
  }
  // Not ru_maxrss: Linux carries that over from the spawning process.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) {
      std::printf("%ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
      return 0;
    }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const bool measuring = argc == 2 && std::strncmp(argv[1], "--peak-rss=", 11) == 0;
  const std::filesystem::path files = measuring ? std::filesystem::path() : MakeStartFiles();
  int status = 0;
  {
    // Holds the window system's application object for every run.
    TApplication keeper("zettlbox-bench");
    if (measuring) {
      status = MeasurePeakRss(argv[1] + 11);
    } else {
      mallopt(M_MMAP_THRESHOLD, 16 << 20);
      mallopt(M_TRIM_THRESHOLD, 64 << 20);
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
  }
  if (!files.empty()) std::filesystem::remove_all(files);
  return status;
}
