#pragma once
// The printer device "PRN": the printer the user chose in the program
// (PrinterChoice.h), else the user's default destination as CUPS defines it
// (LPDEST, PRINTER, lpoptions, then the scheduler's default). A queue without
// a driver gets the bytes exactly as written; a queue with a driver gets the
// same lines as rendered pages (fixed pitch, regular weight), since such
// printers cannot print raw text. While a scripted user names a printer file,
// the jobs go to that file instead, as to a raw queue.
//
// Text: a raw queue takes the OEM bytes (code page 437). A queue with a
// driver takes ANSI text (code page 1252), every character printed as
// itself, in which the two bytes below, undefined in code page 1252, stand
// for the rule characters.
//
// The print spooler's library is loaded when a channel first needs it; where
// it is missing, the channel fails with NoLibrary.
//
// Waiting for the scheduler never freezes the windows: they repaint meanwhile,
// the abort key ends the wait, and no request waits longer than 5 seconds for
// an answer. The printer and its description are looked up once, in Find, and
// serve every job of the channel.

#include <memory>
#include <string>
#include <string_view>

class TWindow;

enum class [[nodiscard]] TPrinterFailure {
  None,
  NoLibrary,       // the print spooler's library is not installed
  NoScheduler,     // the print service does not run or cannot be reached
  NoDefault,       // no default printer is set up and none is chosen
  UnknownPrinter,  // the chosen or default printer is unknown to the service
  NotAccepting,    // the printer takes no jobs
  NoAnswer,        // the print service did not answer in time
  Aborted,         // the user held the abort key while the program waited
  Refused,         // the print service did not take the job
  NotOpen,         // Write or Close without a successful Open
};

// The rule characters 205 (═) and 196 (─) of code page 437 in the ANSI text
// for a queue with a driver.
constexpr char SheetDoubleRule = '\x8F';
constexpr char SheetSingleRule = '\x9D';

// How a driver queue lays the lines on its sheets.
struct TPrinterPages {
  int LinesPerSheet = 66;  // a program page holds this many lines, top to bottom
  int Columns = 0;         // the widest line expected; a wider one is fitted too
  // The program pages are labels: on a full sheet of paper they are tiled,
  // each at 10 characters and 6 lines an inch.
  bool Labels = false;
  std::string Title = "Zettlbox";  // the job's name in the queue (ANSI)
};

// How the printer found by Find takes the pages.
struct TPrinterSheets {
  std::string Printer;  // the queue's name (or the scripted file)
  std::string Paper;    // "A4", "Letter", else the size in millimetres; empty for raw
  bool Raw = true;      // the bytes as they are: no sheets of the program's
  bool Landscape = false;
  double PointSize = 0;   // the type's size on a driver queue
  int PagesPerSheet = 1;  // labels tiled on one sheet
};

namespace platform {

// The printer and how it takes the pages, as the confirmation and the
// preview word it (UTF-8): "zb-ps, A4 quer, Schrift 7,4 pt".
std::string DescribeSheets(const TPrinterSheets& sheets);

}  // namespace platform

class TPrinterChannel {
 public:
  TPrinterChannel();
  ~TPrinterChannel();  // closes an open channel: what was written is handed over
  TPrinterChannel(const TPrinterChannel&) = delete;
  TPrinterChannel& operator=(const TPrinterChannel&) = delete;

  // Looks the printer up and plans its sheets, without starting a job. False,
  // with nothing sent, when it is not ready (see Failure). Open finds again
  // only when this was not done or failed.
  [[nodiscard]] bool Find(const TPrinterPages& pages = {});
  // What Find found; the defaults before.
  const TPrinterSheets& Sheets() const;
  // Finds the printer (see Find) and starts a job. False, with nothing sent
  // anywhere, when the printer is not ready; false also when open already.
  [[nodiscard]] bool Open(const TPrinterPages& pages = {});
  // Bytes of text (see above), lines ending in CR LF. A failure of the
  // spooler may show at a later Write or at Close; after one, every Write fails.
  [[nodiscard]] bool Write(std::string_view bytes);
  // Printer control (an init string): as Write, but it is no text of a sheet.
  [[nodiscard]] bool WriteControl(std::string_view bytes);
  // The lines that follow begin a new program page (a driver queue; a raw
  // printer gets no byte for it).
  void EndSheet();
  // Hands everything written so far over to the spooler as a finished job,
  // so that it can be printed while the program waits for the user. The next
  // Write starts a new job on the same printer. True when the job was taken.
  [[nodiscard]] bool EndJob();
  // EndJob, then the channel is closed, in every case.
  [[nodiscard]] bool Close();
  // Close after the user stopped the output: a job that holds no text yet
  // (blank lines and printer control only) is cancelled, so that no empty
  // sheet comes out. True when nothing failed.
  [[nodiscard]] bool Abandon();

  // A preview instead of a job: finds the printer (see Open), then collects
  // what is written exactly as the printer would get it, and sends nothing.
  // False when the printer is not ready.
  [[nodiscard]] bool OpenPreview(const TPrinterPages& pages = {});
  // The sheets collected by the preview so far.
  int PreviewSheetCount() const;
  // Shows the collected sheets; IDOK when the user chose to print them,
  // IDCANCEL to go back. Closes the preview.
  [[nodiscard]] int ShowPreview(TWindow* owner);

  bool IsOpen() const;
  // True when the printer receives the bytes as they are (a raw queue or the
  // scripted file): only then does printer control such as an init string
  // reach a printer, and only then is the text OEM.
  bool TakesPrinterControl() const;
  TPrinterFailure Failure() const;
  // Why the printer failed, in plain German (ANSI), with what the user can
  // do where there is something; empty without a failure. The real cause was
  // written to standard error when the failure happened.
  std::string FailureReason() const;

  struct TImpl;

 private:
  std::unique_ptr<TImpl> Impl;
};
