// The table window opened on 500 records whose fields are full, measured and
// painted as a real window, against a bare QTableView over a model of the
// same texts, its columns as wide as their widest text by a table of the 256
// characters' advances (as the table measures). Beside it the parts: measuring the
// table, painting a window of it all at once, and one scroll step, which
// paints the rows again without measuring anything.
//
// The bare table is the one part that uses Qt directly; it lives in the
// namespace BareQt below and nowhere else.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/qt/QtBridge.h"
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
                             "Stra\337e",
                             "Umwelt",
                             "Technik",
                             "Politik",
                             "Sport",
                             "Wahl"};

// Every field filled to its capacity (SetField cuts the last word).
struct TBenchTable {
  TBenchTable() {
    for (uint16_t i = 1; i <= MaxRecords; ++i) {
      TArticle* record = Store.AllocateRecordAt(i);
      for (int k = 1; k <= FieldCount; ++k) {
        std::string text;
        for (int w = 0; text.size() < FieldCapacity[k - 1]; ++w) text += std::string(Words[(i + k * w) % 12]) + ' ';
        record->SetField(k, text);
      }
    }
    Store.ResizeFullSet(MaxRecords);
    Store.MoveTo(FullSet, 1);
    Settings.ToRecord = MaxRecords;
  }
  TTableContext Context() {
    return TTableContext{Store, [this](int f) { return Names.Get(1, f); }, nullptr, State, Settings, DialogData};
  }
  void Measure() {
    TBitmap scratch(1, 1);
    TDC dc(scratch);
    table::MeasureTableLayout(Settings, Store, Context().FieldName, dc, State.Layout);
  }

  TRecordStore Store;
  TFieldNames Names;
  // The main window's copies, the dialog data from the default settings.
  TTableSettings Settings;
  TTableDialogData DialogData = DefaultDialogData(Settings);
  TTableState State;

 private:
  static TTableDialogData DefaultDialogData(const TTableSettings& settings) {
    TTableDialogData data;
    table::BuildTableDialogData(settings, data);
    return data;
  }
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
  table::OpenTableWindow(table.Context());
  platform::ProcessPendingMessages();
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
  table::CloseTableWindow(table.State);
  platform::ProcessPendingMessages();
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
  table::CloseTableWindow(table.State);
  platform::ProcessPendingMessages();
}
BENCHMARK(BM_PaintScrollStep)->Unit(benchmark::kMicrosecond);

// ---- both tables as real windows ----

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Notes the first paint of a top-level widget's contents that comes when
// ready() holds.
class TPaintWatch : public QObject {
 public:
  TPaintWatch(QWidget* window, std::function<bool()> ready) : Window(window), Ready(std::move(ready)) {
    qApp->installEventFilter(this);
  }
  ~TPaintWatch() override { qApp->removeEventFilter(this); }
  // Delivers events until the paint came; false after ten seconds without it.
  bool Wait() {
    const double deadline = Seconds() + 10;
    while (!Painted && Seconds() < deadline) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return Painted;
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::Paint && widget && widget->window() == Window && Ready()) Painted = true;
    return false;
  }

 private:
  QWidget* Window;
  std::function<bool()> Ready;
  bool Painted = false;
};

// From the table command's measuring to the window on the screen, as the
// command does it once its dialog is confirmed.
void BM_OpenTableWindow(benchmark::State& state) {
  TBenchTable table;
  for (auto _ : state) {
    const double start = Seconds();
    table.Measure();
    table.State.Layout.LayoutChanged = true;
    table::OpenTableWindow(table.Context());
    TTableWindow* window = table.State.TableWnd;
    if (!window || !TPaintWatch(platform::WidgetOf(window), [window] { return !window->PaintPending(); }).Wait()) {
      state.SkipWithError("the table window was not painted");
      break;
    }
    state.SetIterationTime(Seconds() - start);
    table::CloseTableWindow(table.State);
    platform::ProcessPendingMessages();
  }
}
BENCHMARK(BM_OpenTableWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

namespace BareQt {

// The store's texts as a table model, read where the view asks.
class TBareModel : public QAbstractTableModel {
 public:
  explicit TBareModel(TBenchTable& table) : Table(table) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : MaxRecords; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FieldCount; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QString::fromLatin1(Table.Store.FieldText(static_cast<uint16_t>(index.row() + 1), index.column() + 1));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QString::fromLatin1(Table.Names.Get(1, section + 1));
  }

 private:
  TBenchTable& Table;
};

// Each column as wide as its widest text or name, summed from the advances
// of its characters, and the cell's margins.
void SizeColumns(QTableView& view, TBenchTable& table) {
  const QFontMetrics metrics(view.font());
  std::array<int, 256> advance{};
  for (int c = 0; c < 256; ++c) advance[c] = metrics.horizontalAdvance(QChar(c));
  auto width = [&advance](std::string_view text) {
    int sum = 0;
    for (unsigned char c : text) sum += advance[c];
    return sum;
  };
  const int margin = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  for (int k = 1; k <= FieldCount; ++k) {
    int widest = width(table.Names.Get(1, k));
    for (uint16_t i = 1; i <= MaxRecords; ++i) widest = std::max(widest, width(table.Store.FieldText(i, k)));
    view.setColumnWidth(k - 1, widest + 2 * margin);
  }
}

// The same texts and field names in a QTableView of the table window's size.
void BM_BareTableView(benchmark::State& state) {
  TBenchTable table;
  for (auto _ : state) {
    const double start = Seconds();
    TBareModel model(table);
    auto view = std::make_unique<QTableView>();
    view->setModel(&model);
    SizeColumns(*view, table);
    view->setGeometry(17, 22, 598, 406);
    view->show();
    if (!TPaintWatch(view.get(), [] { return true; }).Wait()) {
      state.SkipWithError("the table view was not painted");
      break;
    }
    state.SetIterationTime(Seconds() - start);
    view.reset();
    platform::ProcessPendingMessages();
  }
}
BENCHMARK(BM_BareTableView)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace BareQt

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
