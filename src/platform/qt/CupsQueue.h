#pragma once
// Platform-internal: the CUPS scheduler through its library. Every request
// waits with a short read timeout whose callback lets the windows repaint and
// reads the abort key, so a wait ends on the abort key or after WaitLimit
// without an answer.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Printer.h"

typedef struct _http_s http_t;

struct TSheetSize {
  double WidthMm = 210;
  double HeightMm = 297;
};

// The user's default destination as the scheduler describes it.
struct TQueue {
  std::string Name;
  bool Raw = false;  // no driver: the bytes reach the printer as they are
  TSheetSize Sheet;
  std::vector<std::pair<std::string, std::string>> Options;  // the user's and the queue's defaults
};

// What went wrong, for the user (German) and for the log (the scheduler's words).
struct TQueueProblem {
  TPrinterFailure Failure = TPrinterFailure::None;
  std::string Printer;  // the printer's name where the failure concerns one
  std::string Detail;   // the scheduler's own message, for standard error
};

class TCupsConnection {
 public:
  static constexpr std::chrono::seconds WaitLimit{5};

  TCupsConnection() = default;
  ~TCupsConnection();
  TCupsConnection(const TCupsConnection&) = delete;
  TCupsConnection& operator=(const TCupsConnection&) = delete;

  // Each call gives false and fills Problem() when it fails.
  bool Connect();
  bool FindDefault(TQueue& queue);
  // A new job on the queue; its id is kept for the calls below.
  bool CreateJob(const TQueue& queue, const std::string& title);
  bool StartDocument(std::string_view format);
  bool WriteDocument(std::string_view bytes);
  // Ends the document and the job and checks that the scheduler kept it.
  bool FinishJob();
  // Removes the job begun by CreateJob (after a failure), as far as the
  // scheduler still answers.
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
  // Sets the problem after a failed request (detail names it): a timeout or
  // abort of the wait, a lost scheduler, else the given failure. False.
  bool Fail(TPrinterFailure failure, const std::string& detail);

  http_t* Http = nullptr;
  TWait Wait;
  std::string Printer;
  int Job = 0;
  TQueueProblem Trouble;
};
