#pragma once
// The printer device "PRN": the user's default destination as CUPS defines it
// (LPDEST, PRINTER, lpoptions, then the scheduler's default). A queue without
// a driver gets the bytes exactly as written; a queue with a driver gets the
// same lines as rendered pages (fixed pitch, the characters the OEM bytes
// stand for), since such printers cannot print raw text. While a scripted user
// names a printer file, the jobs go to that file instead, as to a raw queue.
//
// Waiting for the scheduler never freezes the windows: they repaint meanwhile,
// the abort key ends the wait, and no wait without an answer lasts longer than
// a few seconds.

#include <memory>
#include <string>
#include <string_view>

enum class TPrinterFailure {
  None,
  NoScheduler,     // the print service does not run or cannot be reached
  NoDefault,       // no default printer is set up
  UnknownPrinter,  // the default names a printer that the service does not know
  NotAccepting,    // the printer takes no jobs
  NoAnswer,        // the print service did not answer in time
  Aborted,         // the user held the abort key while the program waited
  Refused,         // the print service did not take the job
  NotOpen,         // Write or Close without a successful Open
};

// How a driver queue lays the lines on its sheets.
struct TPrinterPages {
  int LinesPerSheet = 66;  // a sheet holds this many lines, top to bottom
  int Columns = 0;         // the widest line expected; a wider one is fitted too
  std::string Title = "Zettlbox";  // the job's name in the queue (ANSI)
};

class TPrinterChannel {
 public:
  TPrinterChannel();
  ~TPrinterChannel();  // closes an open channel: what was written is handed over
  TPrinterChannel(const TPrinterChannel&) = delete;
  TPrinterChannel& operator=(const TPrinterChannel&) = delete;

  // Finds the printer and starts a job. False, with nothing sent anywhere,
  // when the printer is not ready (see Failure); false also when open already.
  bool Open(const TPrinterPages& pages = {});
  // Bytes in the OEM character set, lines ending in CR LF. A failure of the
  // spooler may show at a later Write or at Close; after one, every Write fails.
  bool Write(std::string_view bytes);
  // The lines that follow begin a new sheet (a driver queue; a raw printer
  // gets no byte for it).
  void EndSheet();
  // Hands everything written so far over to the spooler as a finished job,
  // so that it can be printed while the program waits for the user. The next
  // Write starts a new job on the same printer. True when the job was taken.
  bool EndJob();
  // EndJob, then the channel is closed, in every case.
  bool Close();

  bool IsOpen() const;
  // True when the printer receives the bytes as they are (a raw queue or the
  // scripted file): only then does printer control such as an init string
  // reach a printer.
  bool TakesPrinterControl() const;
  TPrinterFailure Failure() const;
  // Why the printer failed, in plain German (ANSI); empty without a failure.
  // It was written to standard error as well when the failure happened.
  std::string FailureReason() const;

  struct TImpl;

 private:
  std::unique_ptr<TImpl> Impl;
};
