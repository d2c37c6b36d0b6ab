// The program's start as the user pays for it: a fresh process on the X
// display of $DISPLAY (make bench starts Xvfb with a window manager), timed
// until its about box is on the screen, then, after a key press has closed the
// box, until the main window is on the screen with a collection of 500
// records loaded. The same for the bare Qt program (bare_qt_program.cpp),
// which reads the same files and shows as many controls. Both report their
// moments through ZETTLBOX_PAINT_REPORT; the peak resident size is read when
// the main window is up. Beside them, in this process, one full repaint, a
// step through the loaded collection, and the commands users repeat from
// their key to the painted window, also with the process on one core.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "format/SettingsFile.h"
#include "platform/Application.h"
#include "base/Charset.h"
#include "platform/Dialog.h"
#include "platform/Keys.h"
#include "platform/qt/QtBridge.h"
#include "testing/DialogDriver.h"
#include "testing/Script.h"
#include "testing/Simulate.h"
#include "shell/ClippingApp.h"
#include "shell/ClippingWindow.h"

extern char** environ;

namespace {

constexpr uint16_t StartPosition = 250;
constexpr const char* AboutBoxTitle = "Wichtige Informationen";

// ---- a settings file naming a collection of 500 records ----

TArticle MakeRecord(uint16_t i) {
  static const char* words[] = {"Börse", "Gemeinderat", "Straßenbau", "Künstler", "Übersicht", "Weiterbau",
                                "Verkehr", "Schule", "Größe", "Märkte"};
  TArticle record;
  for (int k = 1; k <= FieldCount; ++k) {
    std::string text;
    for (int w = i + k; text.size() + 12 < FieldCapacity[k - 1] / 2u; ++w) text += std::string(words[w % 10]) + ' ';
    record.SetField(k, base::Ansi(text));
  }
  return record;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct TStartFiles {
  std::filesystem::path Root;
  std::filesystem::path ConfigHome;
  std::filesystem::path Settings;
  std::filesystem::path Collection;
};

// A folder with config/zettlbox/Zettlbox.ini and the collection it names,
// saved with its state.
TStartFiles MakeStartFiles() {
  char pattern[] = "/tmp/zbbench.XXXXXX";
  TStartFiles files;
  files.Root = mkdtemp(pattern);
  files.ConfigHome = files.Root / "config";
  files.Collection = files.Root / "zeitung.zbz";
  files.Settings = files.ConfigHome / "zettlbox" / std::string(SettingsFileName);
  TFieldNames names;
  const TStateBlock state =
      format::MakeStateBlock(StartPosition, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                             TPrintSettings::Defaults(), TTableSettings::Defaults(), names, 1);
  TMemoryWriter writer;
  // A memory writer never fails.
  static_cast<void>(format::WriteCollectionHeader(writer, 1, &state, MaxRecords));
  for (uint16_t i = 1; i <= MaxRecords; ++i) static_cast<void>(format::WriteRecordBlock(writer, MakeRecord(i)));
  WriteBytes(files.Collection, writer.Bytes);

  TSettingsFile settings;
  settings.Position = StartPosition;
  if (!settings.SetFileName(files.Collection.string())) {
    std::fprintf(stderr, "the collection's path is too long for the settings: %s\n", files.Collection.c_str());
    std::exit(1);
  }
  std::vector<uint8_t> ini(SettingsFileSize);
  format::EncodeSettingsFile(settings, ini.data());
  std::filesystem::create_directories(files.Settings.parent_path());
  WriteBytes(files.Settings, ini);
  return files;
}

const TStartFiles& StartFiles() {
  static const TStartFiles files = MakeStartFiles();
  return files;
}

// ---- one start in a fresh process ----

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct TReportLine {
  double Time = 0;  // seconds, CLOCK_MONOTONIC as steady_clock
  std::string What;
  std::string Title;
};

// Reads the started process's report lines from a pipe.
class TReportReader {
 public:
  explicit TReportReader(int fd) : Fd(fd) {}
  // The next line, or nothing when none came within the timeout.
  std::optional<TReportLine> Next(double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    for (;;) {
      if (const size_t end = Pending.find('\n'); end != std::string::npos) {
        const std::string line = Pending.substr(0, end);
        Pending.erase(0, end + 1);
        return Parse(line);
      }
      const int wait = static_cast<int>((deadline - Now()) * 1000);
      pollfd in{Fd, POLLIN, 0};
      if (wait <= 0 || poll(&in, 1, wait) <= 0) return std::nullopt;
      char chunk[512];
      const ssize_t n = read(Fd, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      Pending.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  static TReportLine Parse(const std::string& line) {
    TReportLine parsed;
    const size_t first = line.find(' ');
    const size_t second = line.find(' ', first + 1);
    parsed.Time = std::strtoll(line.c_str(), nullptr, 10) / 1e9;
    parsed.What = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    parsed.Title = second == std::string::npos ? std::string() : line.substr(second + 1);
    return parsed;
  }
  int Fd;
  std::string Pending;
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment, int reportFd) {
  std::vector<std::string> environment = extraEnvironment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);  // the first of a name counts
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (reportFd >= 0) posix_spawn_file_actions_adddup2(&actions, reportFd, 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The key press that closes the about box, as the user's; false when
// xdotool could not be run.
bool PressReturn() {
  const pid_t pid = Spawn({"xdotool", "key", "--clearmodifiers", "Return"}, {}, -1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Processor time used so far, in seconds; negative when unknown.
double ProcessorSeconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  return schedstat >> ns ? ns / 1e9 : -1;
}

struct TStart {
  double ToAboutBox = 0;     // from the spawn to the about box on the screen
  double ToMainWindow = 0;   // from the box's close to the main window on the screen
  long PeakKiB = 0;
  double ProcessorTime = 0;  // until the main window was on the screen
  std::string Fault;
};

TStart StartOnce(const std::vector<std::string>& argv) {
  TStart start;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {.Fault = "no pipe"};
  const TStartFiles& files = StartFiles();
  // A state folder of its own and empty, so that no mark or recovery copy of
  // an earlier start or of this process's own window asks about the file.
  const std::filesystem::path stateHome = files.Root / "state-started";
  std::filesystem::remove_all(stateHome);
  std::filesystem::create_directories(stateHome);
  const double spawned = Now();
  const pid_t pid = Spawn(argv,
                          {"ZETTLBOX_PAINT_REPORT=3", "QT_QPA_PLATFORM=xcb",
                           "XDG_CONFIG_HOME=" + files.ConfigHome.string(), "XDG_STATE_HOME=" + stateHome.string()},
                          report[1]);
  close(report[1]);
  TReportReader reader(report[0]);
  auto expect = [&](const char* what, double timeout) -> std::optional<TReportLine> {
    std::optional<TReportLine> line = reader.Next(timeout);
    if (!line || line->What != what) start.Fault = std::string("no report of the window ") + what;
    return start.Fault.empty() ? line : std::nullopt;
  };
  if (pid < 0) {
    start.Fault = "cannot start " + argv[0];
  } else if (const auto about = expect("painted", 30)) {
    start.ToAboutBox = about->Time - spawned;
    if (about->Title != AboutBoxTitle) start.Fault = "the first window painted was \"" + about->Title + "\"";
    // Pressed again should the window manager not have given the box the
    // keyboard yet.
    std::optional<TReportLine> closed;
    for (int attempt = 0; start.Fault.empty() && !closed && attempt < 20; ++attempt) {
      if (!PressReturn()) start.Fault = "xdotool failed";
      closed = reader.Next(1.0);
    }
    if (start.Fault.empty() && (!closed || closed->What != "closed")) start.Fault = "the about box did not close";
    if (start.Fault.empty())
      if (const auto main = expect("painted", 30)) {
        start.ToMainWindow = main->Time - closed->Time;
        start.PeakKiB = PeakResidentKiB(pid);
        start.ProcessorTime = ProcessorSeconds(pid);
      }
  }
  close(report[0]);
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return start;
}

// One fresh start per iteration; the time is the user's wait, both parts, and
// the counters are the means of the iterations (the peak: the highest).
void StartUp(benchmark::State& state, const std::vector<std::string>& argv) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display with a window manager (make bench starts one)");
    return;
  }
  double about = 0, main = 0, processor = 0;
  long peak = 0;
  for (auto _ : state) {
    const TStart start = StartOnce(argv);
    if (!start.Fault.empty()) {
      state.SkipWithError(start.Fault.c_str());
      return;
    }
    state.SetIterationTime(start.ToAboutBox + start.ToMainWindow);
    about += start.ToAboutBox;
    main += start.ToMainWindow;
    processor += start.ProcessorTime;
    peak = std::max(peak, start.PeakKiB);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["about_ms"] = about * 1000 / n;
  state.counters["main_ms"] = main * 1000 / n;
  state.counters["cpu_ms"] = processor * 1000 / n;
  state.counters["peak_MiB"] = peak / 1024.0;
}

void BM_StartUp_Program(benchmark::State& state) { StartUp(state, {ZB_PROGRAM}); }
BENCHMARK(BM_StartUp_Program)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUp_BareQt(benchmark::State& state) {
  StartUp(state, {ZB_BARE_PROGRAM, StartFiles().Settings.string(), StartFiles().Collection.string()});
}
BENCHMARK(BM_StartUp_BareQt)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the started program in this process ----

// The application object and the main window with the about box answered
// and its first paint done.
struct TStartedProgram {
  TScriptedUser User;
  TClippingApp App{"Zettlbox"};
  TClippingWindow* Window = nullptr;

  TStartedProgram() {
    setenv("XDG_CONFIG_HOME", StartFiles().ConfigHome.c_str(), 1);
    // Cleared: a window before this one may have left a recovery copy.
    const std::filesystem::path stateHome = StartFiles().Root / "state-in-process";
    std::filesystem::remove_all(stateHome);
    setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    User.OnDialog([](TDialogDriver& box) { box.Click(1); });
    App.InitInstance();
    platform::ProcessPendingMessages();
    Window = static_cast<TClippingWindow*>(App.MainWindow());
  }
};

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
  if (program.Window->State.Store.Count(FullSet) != MaxRecords) {
    state.SkipWithError("the collection was not loaded");
    return;
  }
  for (auto _ : state) {
    program.Window->FirstRecord();
    for (int n = 1; n < MaxRecords; ++n) program.Window->NextRecord();
  }
  state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(BM_StepThroughFullCollection)->Unit(benchmark::kMillisecond);

// ---- from the key to the painted window ----

// Delivers events until a top-level widget that seen() accepts has painted;
// false after ten seconds without it. Qt paints a window's widgets in one
// pass and flushes it before the loop goes on, so the frame is out then.
bool WaitForPaint(const std::function<bool(QWidget*)>& seen) {
  struct TWatch : QObject {
    const std::function<bool(QWidget*)>& Seen;
    bool Painted = false;
    explicit TWatch(const std::function<bool(QWidget*)>& s) : Seen(s) { qApp->installEventFilter(this); }
    ~TWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Paint && object->isWidgetType())
        Painted = Painted || Seen(static_cast<QWidget*>(object)->window());
      return false;
    }
  } watch(seen);
  const double deadline = Now() + 10;
  while (!watch.Painted && Now() < deadline) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return watch.Painted;
}

enum TRepeated { NextRecord, SearchWeiter, TableWindow, SortDialog };

// The process on the one core it runs on now, as taskset would put it, for
// the benchmark's length.
class TOneCore {
 public:
  explicit TOneCore(bool pinned) : Pinned(pinned) {
    if (!Pinned) return;
    sched_getaffinity(0, sizeof Before, &Before);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneCore() {
    if (Pinned) sched_setaffinity(0, sizeof Before, &Before);
  }

 private:
  bool Pinned;
  cpu_set_t Before{};
};

// One command from its key to its window painted: the next record (Down),
// a search of the full set for "Weiter" (Alt+S, typed, Enter), the table
// window (Alt+T, Enter) and a sort through its dialog (Alt+B, Enter). The
// dialogs are answered at once by the scripted user.
void BM_KeyToScreen(benchmark::State& state) {
  const auto command = static_cast<TRepeated>(state.range(0));
  const TOneCore core(state.range(1) != 0);
  TStartedProgram program;
  TClippingWindow& window = *program.Window;
  QWidget* main = platform::WidgetOf(&window);
  TRecordStore& store = window.State.Store;
  if (store.Count(FullSet) != MaxRecords) {
    state.SkipWithError("the collection was not loaded");
    return;
  }
  const std::function<bool(QWidget*)> mainWindow = [main](QWidget* w) { return w == main; };
  const std::function<bool(QWidget*)> otherWindow = [main](QWidget* w) { return w != main && w->isVisible(); };
  for (auto _ : state) {
    if (store.CurrentSet() != FullSet) SimulateKey(window, VK_TAB);
    if (store.Current(FullSet) >= MaxRecords) window.FirstRecord();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main && w->isVisible()) w->close();
    platform::ProcessPendingMessages();
    const double start = Now();
    switch (command) {
      case NextRecord: SimulateKey(window, VK_DOWN); break;
      case SearchWeiter:
        program.User.OnDialog([](TDialogDriver& dialog) {
          dialog.Type(500, "Weiter");
          dialog.PressEnter();
        });
        SimulateKey(window, 'S', FALT);
        break;
      case TableWindow:
        program.User.OnDialog([](TDialogDriver& dialog) { dialog.PressEnter(); });
        SimulateKey(window, 'T', FALT);
        break;
      case SortDialog:
        program.User.OnDialog([](TDialogDriver& dialog) { dialog.PressEnter(); });
        SimulateKey(window, 'B', FALT);
        break;
    }
    if (!WaitForPaint(command == TableWindow ? otherWindow : mainWindow)) {
      state.SkipWithError("no window was painted after the key");
      return;
    }
    state.SetIterationTime(Now() - start);
  }
  if (command == SearchWeiter && store.Count(SelectionSet) == 0) state.SkipWithError("the search found nothing");
  state.SetLabel(state.range(1) ? "one core" : "any core");
}
BENCHMARK(BM_KeyToScreen)
    ->ArgNames({"Command", "OneCore"})
    ->ArgsProduct({{NextRecord, SearchWeiter, TableWindow, SortDialog}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  {
    // The window system's application object for the in-process passes.
    TApplication keeper("zettlbox-bench");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::filesystem::remove_all(StartFiles().Root);
  return 0;
}
