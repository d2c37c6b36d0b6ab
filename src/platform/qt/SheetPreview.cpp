#include "platform/qt/SheetPreview.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

#include "platform/MessageBox.h"
#include "platform/qt/CupsLibrary.h"
#include "platform/qt/Palette.h"
#include "platform/qt/QtBridge.h"

namespace {

// Qt's printer support asks the scheduler for its printers as a printer is
// made, on a connection of its own and without a time limit, so a scheduler
// that stopped answering would freeze the program there. The preview needs
// none of them: while it lasts, Qt finds no scheduler. The spooler's
// library keeps the name for this thread only, and Qt's support calls it on
// this thread.
class TSchedulerOutOfReach {
 public:
  TSchedulerOutOfReach() {
    if (Library) Library->cupsSetServer("/nonexistent/zettlbox-preview.sock");
  }
  ~TSchedulerOutOfReach() {
    if (Library) Library->cupsSetServer(nullptr);
  }
  TSchedulerOutOfReach(const TSchedulerOutOfReach&) = delete;
  TSchedulerOutOfReach& operator=(const TSchedulerOutOfReach&) = delete;

 private:
  const TCupsLibrary* Library = Cups();
};

constexpr int PreviewWidth = 720;
constexpr int PreviewHeight = 820;

}  // namespace

TSheetPreview::TSheetPreview(QWidget* parent, std::vector<TSheetJob> jobs, const TSheetPlan& plan,
                             const TPrinterSheets& printer, int sheets)
    : QDialog(parent), Jobs(std::move(jobs)), Plan(plan) {
  setWindowTitle(QStringLiteral("..Druckvorschau.."));
  setPalette(ProgramPalette());
  setFont(DialogControlFont());
  {
    const TSchedulerOutOfReach aside;
    Printer = new QPrinter(QPrinter::HighResolution);
  }
  Printer->setOutputFormat(QPrinter::PdfFormat);
  SummaryText = QString::fromStdString(DescribeSheets(printer)) + QStringLiteral(": ") +
                (sheets == 1 ? QStringLiteral("1 Blatt") : QStringLiteral("%1 Blätter").arg(sheets));

  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(SummaryText, this);
  summary->setObjectName(QStringLiteral("summary"));
  layout->addWidget(summary);
  View = new QPrintPreviewWidget(Printer, this);
  View->setViewMode(QPrintPreviewWidget::SinglePageView);
  View->setZoomMode(QPrintPreviewWidget::FitInView);
  connect(View, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { Paint(p); });
  layout->addWidget(View, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Zurück"), QDialogButtonBox::RejectRole);
  QPushButton* all = buttons->addButton(QStringLiteral("&Alle Blätter"), QDialogButtonBox::ActionRole);
  QPushButton* one = buttons->addButton(QStringLiteral("&Ein Blatt"), QDialogButtonBox::ActionRole);
  connect(all, &QPushButton::clicked, View, &QPrintPreviewWidget::setAllPagesViewMode);
  connect(one, &QPushButton::clicked, View, [this] {
    View->setSinglePageViewMode();
    View->fitInView();
  });
  print->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // A sheet upright as tall as the screen allows, with room for the frame.
  QSize size(PreviewWidth, PreviewHeight);
  if (const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
  resize(size);
}

TSheetPreview::~TSheetPreview() { delete Printer; }

QString TSheetPreview::Summary() const { return SummaryText; }

// A preview's printer that cannot be painted shows blank pages; there is nothing else to tell.
void TSheetPreview::Paint(QPrinter* printer) { static_cast<void>(PaintSheets(*printer, Jobs, Plan)); }

int RunSheetPreview(TWindow* owner, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan,
                    const TPrinterSheets& printer, int sheets) {
  if (NoInteractiveDisplay()) {
    ReportProblem("the print preview has no one to look at it");
    return IDCANCEL;
  }
  BeginModal();
  TSheetPreview preview(WidgetOf(owner), jobs, plan, printer, sheets);
  KeepFromMinimising(&preview);
  const int answer = preview.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  EndModal(owner);
  return answer;
}
