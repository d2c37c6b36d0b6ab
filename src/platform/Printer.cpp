/*
 * Carries printer output as jobs to a scripted file or to the default CUPS queue. Open picks the
 * target and starts a job; Write then passes bytes to the file, gathers them for a raw queue, or
 * splits them into lines and sheets for a driver queue, which are rendered only when the job ends.
 * After EndJob the channel stays open and the next Write starts another job. The first failure is
 * kept in the shared state, stops further writes and makes the end of a CUPS job cancel it; only a
 * new Open clears it.
 */
#include "platform/Printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Charset.h"
#include "platform/qt/CupsQueue.h"
#include "platform/qt/PrintedSheets.h"
#include "platform/StandIn.h"

namespace {

// Raw bytes go to the scheduler in pieces of this size.
constexpr size_t RawPiece = 16 * 1024;
// A rendered document goes in pieces of this size, each with its own wait.
constexpr size_t DocumentPiece = 64 * 1024;

// The texts are UTF-8 here: Fail prints them as they are and converts them to ANSI only for
// Reason.
std::string ReasonText(TPrinterFailure failure, const std::string& printer) {
  const std::string name = "\"" + printer + "\"";
  switch (failure) {
    case TPrinterFailure::None: return {};
    case TPrinterFailure::NoScheduler: return "Der Druckdienst (CUPS) läuft nicht.";
    case TPrinterFailure::NoDefault: return "Es ist kein Standarddrucker eingerichtet.";
    case TPrinterFailure::UnknownPrinter: return "Den Drucker " + name + " kennt der Druckdienst nicht.";
    case TPrinterFailure::NotAccepting: return "Der Drucker " + name + " nimmt keine Aufträge an.";
    case TPrinterFailure::NoAnswer: return "Der Druckdienst hat nicht geantwortet.";
    case TPrinterFailure::Aborted: return "Das Warten auf den Druckdienst wurde abgebrochen.";
    case TPrinterFailure::Refused: return "Der Druckdienst hat den Auftrag für " + name + " nicht angenommen.";
    case TPrinterFailure::NotOpen: return "Der Drucker wurde nicht geöffnet.";
  }
  return {};
}

}  // namespace

struct TPrinterChannel::TImpl {
  TPrinterPages Pages;
  bool Open = false;
  bool JobOpen = false;
  TPrinterFailure Problem = TPrinterFailure::None;
  std::string Reason;  // ANSI

  // The scripted printer: a file that collects the jobs.
  TUserStandIn* Script = nullptr;
  std::string ScriptPath;
  int File = -1;

  // The scheduler.
  std::unique_ptr<TCupsConnection> Cups;
  TQueue Queue;
  std::string Pending;  // raw bytes not yet sent
  // A driver queue's job, sheet by sheet; the last sheet is being filled.
  std::vector<TSheetLines> Sheets;
  std::string Line;
  bool LineStarted = false;
  bool SheetDone = false;

  bool Raw() const { return Script != nullptr || Queue.Raw; }

  // Returns false in every case, so that a caller can record the failure and return in one
  // statement.
  bool Fail(TPrinterFailure failure, const std::string& printer, const std::string& detail) {
    Problem = failure;
    Reason = Ansi(ReasonText(failure, printer));
    std::fprintf(stderr, "zettlbox: %s (%s)\n", ReasonText(failure, printer).c_str(), detail.c_str());
    return false;
  }
  bool FailCups() {
    const TQueueProblem& problem = Cups->Problem();
    return Fail(problem.Failure, problem.Printer, problem.Detail);
  }

  bool StartJob() {
    if (Script) {
      const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (Script->StartPrinterJob() ? O_TRUNC : O_APPEND);
      File = open(ScriptPath.c_str(), flags, 0644);
      if (File < 0) return Fail(TPrinterFailure::Refused, ScriptPath, ScriptPath + ": " + std::strerror(errno));
    } else {
      // A fresh connection for every job: the last one may have idled while the user fed a sheet.
      Cups = std::make_unique<TCupsConnection>();
      if (!Cups->Connect() || !Cups->CreateJob(Queue, AnsiToUtf8(Pages.Title))) return FailCups();
      // A raw queue's document starts with the job, since its bytes are sent along the way. A
      // driver queue's document has to wait for SendSheets, as the PDF does not exist before the
      // last line is known.
      if (Queue.Raw && !Cups->StartDocument("application/vnd.cups-raw")) {
        Cups->CancelJob();
        return FailCups();
      }
    }
    JobOpen = true;
    return true;
  }

  bool WriteFile(std::string_view bytes) {
    // write may take only part of the bytes, so the rest is offered again; an interrupted call is
    // simply repeated.
    while (!bytes.empty()) {
      const ssize_t written = write(File, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Fail(TPrinterFailure::Refused, ScriptPath, std::strerror(errno));
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }

  bool SendPending() {
    const bool sent = Pending.empty() || Cups->WriteDocument(Pending);
    // Emptied even when sending failed, so the same bytes are not offered twice.
    Pending.clear();
    if (sent) return true;
    Cups->CancelJob();
    return FailCups();
  }

  void FinishLine() {
    // A new sheet is begun only when a line needs it, so a sheet end after the last line adds no
    // blank page. With 66 lines per sheet, the 67th line opens the second sheet.
    if (Sheets.empty() || SheetDone || static_cast<int>(Sheets.back().size()) >= Pages.LinesPerSheet)
      Sheets.emplace_back();
    SheetDone = false;
    Sheets.back().push_back(std::move(Line));
    // A moved-from string has no guaranteed contents, so it is emptied before the next line
    // collects in it.
    Line.clear();
    LineStarted = false;
  }

  // An unfinished line stays in Line between calls, so a Write may end anywhere, even between CR
  // and LF. "AB\r\nC" finishes "AB" and leaves "C" waiting.
  void AddText(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n') {
        FinishLine();
      } else if (c == '\f') {
        EndSheet();
      } else if (c != '\r') {
        Line += c;
        LineStarted = true;
      }
    }
  }

  // Only marks the sheet as done; FinishLine opens the next one. Repeated sheet ends therefore
  // count once: "A\f\fB" gives two sheets, not three.
  void EndSheet() {
    if (LineStarted) FinishLine();
    if (!Sheets.empty()) SheetDone = true;
  }

  bool SendSheets() {
    if (LineStarted) FinishLine();
    const std::string pdf = RenderSheets(Sheets, Pages.LinesPerSheet, Pages.Columns, Queue.Sheet, Pages.Title);
    // Cleared before anything is sent, so the next job starts with no sheets whether this one
    // succeeds or not.
    Sheets.clear();
    SheetDone = false;
    if (pdf.empty()) {
      Cups->CancelJob();
      return Fail(TPrinterFailure::Refused, Queue.Name, "the pages could not be rendered");
    }
    if (!Cups->StartDocument("application/pdf")) {
      Cups->CancelJob();
      return FailCups();
    }
    // substr stops at the end of the string, so the last piece may be short: 150000 bytes go as
    // 65536, 65536 and 18928.
    for (size_t at = 0; at < pdf.size(); at += DocumentPiece)
      if (!Cups->WriteDocument(std::string_view(pdf).substr(at, DocumentPiece))) {
        Cups->CancelJob();
        return FailCups();
      }
    return true;
  }

  bool EndJob() {
    // With no job open there is nothing to hand over, and the answer only tells whether a failure
    // is on record.
    if (!JobOpen) return Problem == TPrinterFailure::None;
    // Cleared before the work, so a failure further down cannot make a second call end the same
    // job again.
    JobOpen = false;
    if (Script) {
      close(File);
      File = -1;
      if (Problem == TPrinterFailure::None) Script->EndPrinterJob();
      return Problem == TPrinterFailure::None;
    }
    if (Problem != TPrinterFailure::None) {
      Cups->CancelJob();
      return false;
    }
    const bool sent = Queue.Raw ? SendPending() : SendSheets();
    if (!sent) return false;
    if (!Cups->FinishJob()) return FailCups();
    return true;
  }
};

TPrinterChannel::TPrinterChannel() : Impl(std::make_unique<TImpl>()) {}

TPrinterChannel::~TPrinterChannel() {
  // The result of Close is lost here; a caller who needs to know whether the last job was taken
  // must call it first.
  if (IsOpen()) Close();
}

bool TPrinterChannel::Open(const TPrinterPages& pages) {
  if (IsOpen()) return false;
  // Fresh state drops the failure, the queue and any text left from an earlier use.
  Impl = std::make_unique<TImpl>();
  TImpl& c = *Impl;
  c.Pages = pages;
  if (TUserStandIn* user = ActiveStandIn(); user != nullptr && user->PrinterFile()) {
    // An empty path is the script's way to play a missing printer.
    if (user->PrinterFile()->empty())
      return c.Fail(TPrinterFailure::NoDefault, {}, "the scripted printer is unavailable");
    c.Script = user;
    c.ScriptPath = *user->PrinterFile();
  } else {
    c.Cups = std::make_unique<TCupsConnection>();
    // This connection only finds the queue; StartJob replaces it with its own.
    if (!c.Cups->Connect() || !c.Cups->FindDefault(c.Queue)) return c.FailCups();
  }
  if (!c.StartJob()) return false;
  c.Open = true;
  return true;
}

bool TPrinterChannel::Write(std::string_view bytes) {
  TImpl& c = *Impl;
  if (!c.Open) {
    // An earlier failure, such as that of Open, is kept rather than covered by NotOpen.
    if (c.Problem == TPrinterFailure::None) c.Fail(TPrinterFailure::NotOpen, {}, "write without open");
    return false;
  }
  if (c.Problem != TPrinterFailure::None) return false;
  // Tested before StartJob, so an empty write starts no job.
  if (bytes.empty()) return true;
  if (!c.JobOpen && !c.StartJob()) return false;
  if (c.Script) return c.WriteFile(bytes);
  if (!c.Queue.Raw) {
    // True means only that the text was collected; a rendering or sending failure shows at EndJob
    // or Close.
    c.AddText(bytes);
    return true;
  }
  c.Pending.append(bytes);
  // Pending goes out whole once it reaches 16384 bytes: 16000 waiting and 500 new ones are sent as
  // 16500. A smaller rest waits for EndJob.
  return c.Pending.size() < RawPiece || c.SendPending();
}

void TPrinterChannel::EndSheet() {
  if (Impl->Open && !Impl->Raw()) Impl->EndSheet();
}

bool TPrinterChannel::EndJob() {
  TImpl& c = *Impl;
  if (!c.Open) {
    if (c.Problem == TPrinterFailure::None) c.Fail(TPrinterFailure::NotOpen, {}, "end of job without open");
    return false;
  }
  return c.EndJob();
}

bool TPrinterChannel::Close() {
  const bool ended = EndJob();
  Impl->Open = false;
  // Only the connection goes; Problem and Reason stay readable until the next Open.
  Impl->Cups.reset();
  return ended;
}

bool TPrinterChannel::IsOpen() const { return Impl->Open; }
bool TPrinterChannel::TakesPrinterControl() const { return Impl->Raw(); }
TPrinterFailure TPrinterChannel::Failure() const { return Impl->Problem; }
std::string TPrinterChannel::FailureReason() const { return Impl->Reason; }
