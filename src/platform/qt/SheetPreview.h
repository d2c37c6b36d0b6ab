#pragma once
// Platform-internal: the print preview, Qt's own preview widget (from the
// module of platform/qt/PreviewView.h) showing the sheets of a run as the
// printer will get them, with their count, a button to print them and one to
// go back.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/qt/PreviewView.h"
#include "platform/qt/PrintedSheets.h"

class TSheetPreview final : public QDialog {
 public:
  // Each job begins on a sheet of its own.
  TSheetPreview(QWidget* parent, std::vector<TSheetJob> jobs, const TSheetPlan& plan, const TPrinterSheets& printer,
                int sheets);
  ~TSheetPreview() override;

  // The sheets; null when Qt's print support could not be opened, and then
  // Missing() says why.
  TPreviewView* Sheets() const { return View.get(); }
  const std::string& Missing() const { return Why; }
  // The line above the sheets: the printer, its paper and the sheet count (UTF-8).
  QString Summary() const;

 private:
  std::vector<TSheetJob> Jobs;
  TSheetPlan Plan;
  std::unique_ptr<TPreviewView> View;
  std::string Why;
  QString SummaryText;
};

namespace platform {

// Shows the preview modally; IDOK to print, IDCANCEL to go back.
[[nodiscard]] int RunSheetPreview(TWindow* owner, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan,
                                  const TPrinterSheets& printer, int sheets);

}  // namespace platform
