#pragma once
// The print command of the main window: the print dialog, the corrections of
// what the user typed, the confirmation and the run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "format/PrintSettings.h"
#include "print/OutputChannel.h"
#include "print/PrintDialogData.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"

class TRecordStore;
class TWindow;

// Runs the print dialog on the transfer record and returns IDOK or IDCANCEL;
// on IDCANCEL the record is as it was.
using TRunPrintDialog = std::function<int(TPrintDialogData& data, TWindow* owner)>;

// What the command works on; the main window owns all of it.
struct TPrintCommandContext {
  const TPrintSource& Records;  // the current set
  std::string_view SetName;     // its name, ANSI
  TPrintSettings& Settings;
  TPrintDialogData& DialogData;
  std::string& PrinterInit;  // replaced at every confirmed dialog
  TPrintFieldNames FieldNames;
  TWindow* Owner = nullptr;
  TChooseExportFile ChooseExportFile;
  TRunPrintDialog RunDialog;  // empty: the print dialog itself
  TOpenChannel OpenChannel;   // empty: the printer or the chosen file
  std::string_view CollectionPath;  // the current collection file, for the job's name
};

namespace print {

void ExecutePrintCommand(TPrintCommandContext& context);

// The main window's form of the command, on the current set of the store.
void ExecutePrintCommand(const TRecordStore& store, TPrintSettings& settings, TPrintDialogData& dialogData,
                         std::string& printerInit, const TPrintFieldNames& fieldNames, TWindow* owner,
                         const TChooseExportFile& chooseExportFile, std::string_view collectionPath = {});

// The fewest body lines a page needs for the format and options of the
// settings; it does not depend on the measures of the job.
uint16_t MinimumPageHeight(const TPrintSettings& settings);

// The text of the confirmation before a run (ANSI), with the printer's lines
// (ANSI, may be empty) before the abort hint.
std::string ConfirmationText(const TPrintSettings& settings, const TPrintJob& job, const std::string& printer = {});

// The lines of the confirmation that name the printer, its paper and type,
// with a warning where the type is smaller than 6 points (ANSI).
std::string PrinterLines(const TPrinterSheets& sheets);

// The job's name in the queue: the program, the format and the collection's
// file name, "Zettlbox: Liste zeitung.zbz" (ANSI).
std::string JobTitle(const TPrintSettings& settings, std::string_view collectionPath);

}  // namespace print
