#pragma once
// Platform-internal: program pages of text laid out on the sheets of a driver
// queue, as a PDF document for the queue or painted into a preview.
//
// A program page fills the printable area at one line pitch, in the
// orientation that gives the larger type, the fixed-pitch font as large as
// the pitch allows and small enough that the widest line fits. Labels on a
// full sheet are tiled instead: each label at 10 characters and 6 lines an
// inch, as many as fit, none split, upright unless only a sheet turned
// across takes two or more; where fewer than two fit, a label is a page of
// its own as above.

#include <QtGlobal>

#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/qt/CupsQueue.h"

class QPagedPaintDevice;

using TSheetLines = std::vector<std::string>;  // one program page, without line ends

struct TSheetPlan {
  TSheetSize Paper;  // portrait
  bool Landscape = false;
  bool Oem = false;  // the lines are OEM bytes (a raw queue's preview), else sheet ANSI
  int Lines = 66;    // of a program page
  int Columns = 1;
  int Across = 1, Down = 1;  // program pages on a sheet
  double PitchInches = 0;    // line pitch
  double PointSize = 0;      // type size
};

using TSheetJob = std::vector<TSheetLines>;

namespace platform {

TSheetPlan PlanSheets(const TPrinterPages& pages, const TSheetSize& paper, bool oem);
// The physical sheets that these program pages fill.
int SheetCount(const TSheetPlan& plan, size_t pages);

// Paints the jobs' pages on the device, one sheet after the other, each job
// from a sheet of its own (the device's page layout is set first); false
// when the device cannot be painted.
[[nodiscard]] bool PaintSheets(QPagedPaintDevice& device, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan);
// The plan, widened where a line is longer than it expects.
TSheetPlan FitPlan(const TSheetPlan& plan, const TPrinterPages& pages, const std::vector<TSheetJob>& jobs);

// The PDF document for a queue, or an empty text when it could not be made.
std::string RenderSheets(const TSheetJob& pages, const TSheetPlan& plan, const std::string& title);

}  // namespace platform
