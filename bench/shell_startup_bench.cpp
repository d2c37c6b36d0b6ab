// The main window's start (about box answered, set-up, first paint), one full
// repaint, and stepping through a full collection record by record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "shell/ClippingApp.h"
#include "shell/ClippingWindow.h"

namespace {

// Nothing of other folders runs: no settings file is read.
TShellOperations NoOperations() { return {}; }

struct TStartedProgram {
  TScriptedUser User;
  std::unique_ptr<TClippingApp> App;
  TClippingWindow* Window = nullptr;

  TStartedProgram() {
    User.OnDialog([](TDialogDriver& box) { box.Click(1); });
    App = std::make_unique<TClippingApp>("Zettlbox", NoOperations());
    App->InitInstance();
    Window = static_cast<TClippingWindow*>(App->MainWindow());
    ProcessPendingMessages();
  }
};

void BM_StartUpToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    TStartedProgram program;
    benchmark::DoNotOptimize(program.Window->Painted);
  }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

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
  TRecordStore& store = program.Window->State.Store;
  for (uint16_t i = 1; i <= MaxRecords; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    for (int k = 1; k <= FieldCount; ++k) record->SetField(k, std::string(FieldCapacity[k - 1] / 2, 'a' + k));
  }
  store.Count[FullSet] = MaxRecords;
  for (auto _ : state) {
    program.Window->FirstRecord();
    for (int n = 1; n < MaxRecords; ++n) program.Window->NextRecord();
  }
  state.SetItemsProcessed(state.iterations() * MaxRecords);
}
BENCHMARK(BM_StepThroughFullCollection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Holds the window system's application object for every run.
  TApplication keeper("zettlbox-bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
