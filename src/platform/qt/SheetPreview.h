#pragma once
// Platform-internal: the print preview, Qt's own preview widget showing the
// sheets of a run as the printer will get them, with their count, a button
// to print them and one to go back.

#include <QDialog>

#include <vector>

#include "platform/Printer.h"
#include "platform/qt/PrintedSheets.h"

class QPrinter;
class QPrintPreviewWidget;

class TSheetPreview final : public QDialog {
 public:
  // Each job begins on a sheet of its own.
  TSheetPreview(QWidget* parent, std::vector<TSheetJob> jobs, const TSheetPlan& plan, const TPrinterSheets& printer,
                int sheets);
  ~TSheetPreview() override;

  QPrintPreviewWidget* Preview() const { return View; }
  // The line above the sheets: the printer, its paper and the sheet count (UTF-8).
  QString Summary() const;

 private:
  void Paint(QPrinter* printer);

  std::vector<TSheetJob> Jobs;
  TSheetPlan Plan;
  QPrinter* Printer = nullptr;
  QPrintPreviewWidget* View = nullptr;
  QString SummaryText;
};

// Shows the preview modally; IDOK to print, IDCANCEL to go back.
[[nodiscard]] int RunSheetPreview(TWindow* owner, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan,
                                  const TPrinterSheets& printer, int sheets);
