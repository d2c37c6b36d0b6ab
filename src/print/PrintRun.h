#pragma once
// Writing a measured job: the copies, page by page, to the printer or to an
// export file, with every pause, error and abort reported to the user.

#include <functional>
#include <string>
#include <string_view>

#include "format/PrintSettings.h"
#include "print/OutputChannel.h"
#include "print/PrintJob.h"

class TWindow;

// The save dialog for the export file: path comes filled with the pattern
// ("*.asc" or "*.ans") and holds the chosen file on true; false is Cancel.
using TChooseExportFile = std::function<bool(std::string& path)>;

struct TPrintOutput {
  TWindow* Owner = nullptr;          // of every message box
  std::string_view PrinterInit;      // sent once before the printer's first copy
  TChooseExportFile ChooseExportFile;  // empty: no file can be chosen
  TOpenChannel OpenChannel;          // empty: MakeOutputChannel
  // The printer's channel of the caller's, used in place of a new one.
  TOutputChannel* Printer = nullptr;
  // The job's name in the printer's queue (ANSI).
  std::string JobTitle = "Zettlbox";
  // For a preview: no pause is asked for and no printer control is sent.
  bool Preview = false;
};

namespace print {

// Writes the job. Ends early, after saying why, on a channel that cannot be
// opened, a write error or an abort, and silently on Cancel in the file
// dialog or in a pause. Shows the normal cursor while asking and the busy
// cursor while writing; the cursor shown before comes back after. True when
// everything was written.
[[nodiscard]] bool RunPrintJob(const TPrintSettings& settings, const TPrintJob& job, const TPrintSource& records,
                               const TPrintFieldNames& fieldNames, const TPrintOutput& output);

// How a printer with a driver lays out the pages of the job.
TPrinterPages PagesOf(const TPrintSettings& settings, const TPrintJob& job, const TPrintSource& records,
                      const std::string& title);

// The check after every output step. On a write error it reports the error
// and closes the channel; on the abort key it closes the channel and reports
// the abort. True means the run must end now.
[[nodiscard]] bool CheckOutputStep(TOutputChannel& channel, TPrintTarget target, TWindow* owner);

}  // namespace print
