#pragma once
// The printer device "PRN": a raw job to the default queue of the system's
// print spooler (CUPS, through its `lp` program, started without a shell).
// While a scripted user names a printer file, the job goes to that file
// instead; an empty name there makes the printer unavailable.

#include <optional>
#include <string>
#include <string_view>

enum class TPrinterFailure {
  None,
  NoSpooler,    // the spooler's programs are not installed
  NotReady,     // no default printer, it takes no jobs, or the spooler does not answer
  NotStarted,   // the job could not be started
  WriteFailed,  // the spooler stopped taking bytes
  JobRefused,   // the spooler did not accept the finished job
  NotOpen,      // Write or Close without a successful Open
};

class TPrinterChannel {
 public:
  TPrinterChannel() = default;
  ~TPrinterChannel();  // closes an open job: what was written is handed over
  TPrinterChannel(const TPrinterChannel&) = delete;
  TPrinterChannel& operator=(const TPrinterChannel&) = delete;

  // Starts a job. False, with nothing sent anywhere, when the printer is not
  // ready (see Failure); false also when the channel is open already.
  bool Open();
  // Sends the bytes unchanged. Bytes are buffered, so a failure of the
  // spooler may show at a later Write or at Close; after one, every Write
  // fails.
  bool Write(std::string_view bytes);
  // Ends the job and waits for the spooler to take it. True when the whole
  // job was handed over. The channel is closed afterwards in every case.
  bool Close();

  bool IsOpen() const { return Output >= 0; }
  TPrinterFailure Failure() const { return Problem; }
  // What the spooler or the system said about the failure, for a log.
  const std::string& FailureDetail() const { return Detail; }

 private:
  bool Fail(TPrinterFailure failure, std::string detail);
  bool Flush();

  int Output = -1;      // the job's input, or the scripted file
  int Job = -1;         // process id of `lp`, -1 for a file
  int JobMessages = -1; // what `lp` writes to standard error
  std::string Buffer;
  TPrinterFailure Problem = TPrinterFailure::None;
  std::string Detail;
};

// The name of the spooler's default destination when it is ready to take a
// job: the spooler answers, a default destination is set and accepts jobs.
// Otherwise nothing, and the reason in *failure (NoSpooler or NotReady) and
// *detail when given.
std::optional<std::string> DefaultPrinter(TPrinterFailure* failure = nullptr, std::string* detail = nullptr);
