#pragma once
// Platform-internal: the CUPS scheduler through its library (loaded when first
// needed, CupsLibrary.h). Every request goes over the program's own
// connection, whose short read timeout lets the windows repaint and reads the
// abort key, so a wait ends on the abort key or after WaitLimit without an
// answer. The destination and its information are looked up once, on that
// connection, and handed to every later request, so that the library never
// looks them up again on a connection of its own.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Printer.h"
#include "platform/PrinterChoice.h"

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

struct TSheetSize {
  double WidthMm = 210;
  double HeightMm = 297;
};

// A destination with its information, as the scheduler gave them.
class TCupsDestination {
 public:
  TCupsDestination(cups_dest_t* dest, cups_dinfo_t* info) : Dest(dest), Info(info) {}
  ~TCupsDestination();
  TCupsDestination(const TCupsDestination&) = delete;
  TCupsDestination& operator=(const TCupsDestination&) = delete;

  cups_dest_t* Dest;
  cups_dinfo_t* Info;
};

// The printer a channel prints on.
struct TQueue {
  std::string Name;
  bool Raw = false;  // no driver: the bytes reach the printer as they are
  TSheetSize Sheet;
  std::string Paper;  // its name as users know it ("A4", "Letter"), else its size
  std::vector<std::pair<std::string, std::string>> Options;  // the user's and the queue's defaults
  std::shared_ptr<TCupsDestination> Destination;
};

// What went wrong, for the user (German) and for the log (the scheduler's words).
struct TQueueProblem {
  TPrinterFailure Failure = TPrinterFailure::None;
  std::string Printer;  // the printer's name where the failure concerns one
  std::string Detail;   // the real cause, for standard error
};

namespace platform {

// Why the printer failed, in plain German (UTF-8), "\r" between sentences
// that stand on lines of their own.
std::string PrinterFailureText(TPrinterFailure failure, const std::string& printer);

// Tells the problem on standard error, the scheduler's words behind the
// user's, and gives the user's text in ANSI for a message box.
std::string ReportedPrinterFailure(const TQueueProblem& problem);

}  // namespace platform

class TCupsConnection {
 public:
  static constexpr std::chrono::seconds WaitLimit{5};

  TCupsConnection() = default;
  ~TCupsConnection();
  TCupsConnection(const TCupsConnection&) = delete;
  TCupsConnection& operator=(const TCupsConnection&) = delete;

  // Each call gives false and fills Problem() when it fails.
  [[nodiscard]] bool Connect();
  // The named printer, or the user's default as CUPS defines it when the
  // name is empty, with its information and paper.
  [[nodiscard]] bool FindPrinter(const std::string& name, TQueue& queue);
  // Every destination the scheduler knows, with its default.
  [[nodiscard]] bool ListPrinters(std::vector<TPrinterEntry>& printers);
  // A new job on the queue; its id is kept for the calls below.
  [[nodiscard]] bool CreateJob(const TQueue& queue, const std::string& title);
  [[nodiscard]] bool StartDocument(std::string_view format);
  [[nodiscard]] bool WriteDocument(std::string_view bytes);
  // Ends the document and the job and checks that the scheduler kept it.
  [[nodiscard]] bool FinishJob();
  // Removes the job begun by CreateJob (after a failure or an early abort),
  // as far as the scheduler still answers.
  void CancelJob();

  const TQueueProblem& Problem() const { return Trouble; }

  // The state of the wait in progress, for the read timeout's callback.
  struct TWait {
    std::chrono::steady_clock::time_point Deadline;
    bool TimedOut = false;
    bool Aborted = false;
  };

 private:
  void StartWait();
  // Sets the problem after a failed request (what names it): a timeout or
  // abort of the wait, a lost scheduler, else the given failure. False.
  [[nodiscard]] bool Fail(TPrinterFailure failure, const std::string& what);
  [[nodiscard]] bool ReadPaper(TQueue& queue);

  http_t* Http = nullptr;
  TWait Wait;
  std::shared_ptr<TCupsDestination> Destination;
  std::string Printer;
  int Job = 0;
  TQueueProblem Trouble;
};
