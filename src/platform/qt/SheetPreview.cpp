#include "platform/qt/SheetPreview.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

#include "base/Charset.h"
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
  const TCupsLibrary* Library = platform::Cups();
};

constexpr int PreviewWidth = 720;
constexpr int PreviewHeight = 820;

}  // namespace

TSheetPreview::TSheetPreview(QWidget* parent, std::vector<TSheetJob> jobs, const TSheetPlan& plan,
                             const TPrinterSheets& printer, int sheets)
    : QDialog(parent), Jobs(std::move(jobs)), Plan(plan) {
  setWindowTitle(QStringLiteral("..Druckvorschau.."));
  setPalette(platform::ProgramPalette());
  setFont(platform::DialogControlFont());
  {
    const TSchedulerOutOfReach aside;
    // A preview's printer that cannot be painted shows blank pages; there is nothing else to tell.
    View = platform::MakePreviewView(
        this, [this](QPagedPaintDevice& device) { static_cast<void>(platform::PaintSheets(device, Jobs, Plan)); },
        &Why);
  }
  SummaryText = QString::fromStdString(platform::DescribeSheets(printer)) + QStringLiteral(": ") +
                (sheets == 1 ? QStringLiteral("1 Blatt") : QStringLiteral("%1 Blätter").arg(sheets));

  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(SummaryText, this);
  summary->setObjectName(QStringLiteral("summary"));
  layout->addWidget(summary);
  if (View) layout->addWidget(View->Widget(), 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Zurück"), QDialogButtonBox::RejectRole);
  QPushButton* all = buttons->addButton(QStringLiteral("&Alle Blätter"), QDialogButtonBox::ActionRole);
  QPushButton* one = buttons->addButton(QStringLiteral("&Ein Blatt"), QDialogButtonBox::ActionRole);
  connect(all, &QPushButton::clicked, this, [this] {
    if (View) View->ShowAllPages();
  });
  connect(one, &QPushButton::clicked, this, [this] {
    if (View) View->ShowOnePage();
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

TSheetPreview::~TSheetPreview() = default;

QString TSheetPreview::Summary() const { return SummaryText; }

namespace platform {

int RunSheetPreview(TWindow* owner, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan,
                    const TPrinterSheets& printer, int sheets) {
  if (NoInteractiveDisplay()) {
    ReportProblem("the print preview has no one to look at it");
    return IDCANCEL;
  }
  BeginModal();
  TSheetPreview preview(WidgetOf(owner), jobs, plan, printer, sheets);
  if (!preview.Sheets()) {
    ReportProblem("no print preview: " + preview.Missing());
    EndModal(owner);
    MessageBox(owner, base::Ansi("Die Druckvorschau fehlt dieser Installation."), base::Ansi("..Druckvorschau.."),
               MB_ICONEXCLAMATION);
    return IDCANCEL;
  }
  KeepFromMinimising(&preview);
  const int answer = preview.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  EndModal(owner);
  return answer;
}

}  // namespace platform
