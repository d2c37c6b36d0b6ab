// Measuring a table of 500 rows and 6 columns, and painting a window of it:
// all of it at once, and one scroll step, which paints the rows again
// without measuring anything.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Window.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "table/TableCommand.h"
#include "table/TableWindow.h"

namespace {

const char* const Words[] = {"M\xFCller",
                             "Zeitung",
                             "\xC4rzte",
                             "B\xF6rse",
                             "Bericht",
                             "Kultur",
                             "Stra\xDF"
                             "e",
                             "Umwelt",
                             "Technik",
                             "Politik",
                             "Sport",
                             "Wahl"};

struct TBenchTable {
  TBenchTable() {
    for (uint16_t i = 1; i <= MaxRecords; ++i) {
      TArticle* record = Store.AllocateRecordAt(i);
      for (int k = 1; k <= FieldCount; ++k) {
        std::string text;
        for (int w = 0; text.size() < FieldCapacity[k - 1] / 2; ++w) text += std::string(Words[(i + k * w) % 12]) + ' ';
        record->SetField(k, text);
      }
    }
    Store.Count[FullSet] = MaxRecords;
    Store.Current[FullSet] = 1;
    State.Settings.ToRecord = MaxRecords;
  }
  TTableContext Context() {
    return TTableContext{Store, [this](int f) { return Names.Get(1, f); }, nullptr, State};
  }
  void Measure() {
    TBitmap scratch(1, 1);
    TDC dc(scratch);
    MeasureTableLayout(State.Settings, Store, Context().FieldName, dc, State.Layout);
  }

  TRecordStore Store;
  TFieldNames Names;
  TTableState State;
};

void BM_MeasureTable(benchmark::State& state) {
  TBenchTable table;
  for (auto _ : state) {
    table.Measure();
    benchmark::DoNotOptimize(table.State.Layout.ColumnWidths);
  }
  state.counters["texts"] = MaxRecords * FieldCount;
}
BENCHMARK(BM_MeasureTable)->Unit(benchmark::kMillisecond);

// A window of 20 rows below the header, opened on the measured table.
TTableWindow* OpenWindow(TBenchTable& table) {
  table.Measure();
  table.State.Layout.LayoutChanged = true;
  OpenTableWindow(table.Context());
  ProcessPendingMessages();
  return table.State.TableWnd;
}

void BM_PaintFullWindow(benchmark::State& state) {
  TBenchTable table;
  TTableWindow* window = OpenWindow(table);
  if (!window) {
    state.SkipWithError("no table window");
    return;
  }
  for (auto _ : state) window->HScroll(SB_THUMBPOSITION, 1);  // always painted in full
  state.counters["rows"] = window->View().VisibleRows;
  CloseTableWindow(table.State);
  ProcessPendingMessages();
}
BENCHMARK(BM_PaintFullWindow)->Unit(benchmark::kMicrosecond);

void BM_PaintScrollStep(benchmark::State& state) {
  TBenchTable table;
  TTableWindow* window = OpenWindow(table);
  if (!window) {
    state.SkipWithError("no table window");
    return;
  }
  const TTableLayout measured = table.State.Layout;
  bool down = true;
  for (auto _ : state) {
    window->Command(down ? 310 : 300);
    down = !down;
  }
  if (table.State.Layout.ColumnWidths != measured.ColumnWidths) state.SkipWithError("the layout changed");
  state.counters["rows"] = window->View().VisibleRows;
  CloseTableWindow(table.State);
  ProcessPendingMessages();
}
BENCHMARK(BM_PaintScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app("Zettlbox");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
