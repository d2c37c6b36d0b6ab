/*
 * Carries the program's written bytes to a print job, a scripted file or a preview. Find picks the
 * destination and plans the sheets, Open starts the first job, and writes then run through
 * TImpl::Write, which passes raw bytes onwards but collects lines into program pages for a driver
 * queue or a preview. EndJob finishes a job while the channel stays open, so the next write starts
 * another on the same printer. A failure is kept in Problem and stops further writing until Open
 * or OpenPreview clears it or Find starts afresh.
 */
#include "platform/Printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Charset.h"
#include "base/WriteAll.h"
#include "platform/MessageBox.h"
#include "platform/PrinterChoice.h"
#include "platform/StandIn.h"
#include "platform/qt/CupsQueue.h"
#include "platform/qt/PrintedSheets.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/SheetPreview.h"

namespace {

// Raw bytes go to the scheduler in pieces of this size.
constexpr size_t RawPiece = 16 * 1024;
// A rendered document goes in pieces of this size, each with its own wait.
constexpr size_t DocumentPiece = 64 * 1024;

const char* const HowToChoose = "Einen Drucker wählen Sie beim Drucken der Datensätze mit „Drucker...“.";

}  // namespace

namespace platform {

std::string PrinterFailureText(TPrinterFailure failure, const std::string& printer) {
  const std::string name = "\"" + printer + "\"";
  switch (failure) {
    case TPrinterFailure::None: return {};
    case TPrinterFailure::NoLibrary:
      return "Die Druckbibliothek libcups.so.2 ist nicht installiert (Paket libcups2).";
    case TPrinterFailure::NoScheduler: return "Der Druckdienst (CUPS) läuft nicht.";
    case TPrinterFailure::NoDefault: return std::string("Es ist kein Standarddrucker eingerichtet.\r") + HowToChoose;
    case TPrinterFailure::UnknownPrinter:
      return "Den Drucker " + name + " kennt der Druckdienst nicht.\r" + HowToChoose;
    case TPrinterFailure::NotAccepting: return "Der Drucker " + name + " nimmt keine Aufträge an.";
    case TPrinterFailure::NoAnswer: return "Der Druckdienst hat nicht geantwortet.";
    case TPrinterFailure::Aborted: return "Das Warten auf den Druckdienst wurde abgebrochen.";
    case TPrinterFailure::Refused: return "Der Druckdienst hat den Auftrag für " + name + " nicht angenommen.";
    case TPrinterFailure::NotOpen: return "Der Drucker wurde nicht geöffnet.";
  }
  return {};
}

// The reason is converted before the line breaks are replaced: the returned text keeps its \r for
// a message box, while the reported text has blanks instead. The technical detail goes into the
// report only.
std::string ReportedPrinterFailure(const TQueueProblem& problem) {
  std::string said = PrinterFailureText(problem.Failure, problem.Printer);
  const std::string reason = base::Ansi(said);
  std::replace(said.begin(), said.end(), '\r', ' ');
  ReportProblem(said + " (" + problem.Detail + ")");
  return reason;
}

}  // namespace platform

namespace {

// Text on a sheet, not only blanks and line ends.
bool HoldsText(std::string_view bytes) {
  return bytes.find_first_not_of(" \r\n\f") != std::string_view::npos;
}

}  // namespace

struct TPrinterChannel::TImpl {
  TPrinterPages Pages;
  TPrinterSheets Found;
  bool IsFound = false;
  bool Open = false;
  bool JobOpen = false;
  bool JobHoldsText = false;
  TPrinterFailure Problem = TPrinterFailure::None;
  std::string Reason;  // ANSI

  // The scripted printer: a file that collects the jobs.
  TUserStandIn* Script = nullptr;
  std::string ScriptPath;
  int File = -1;
  // The file's length when the job began: 0 after truncation, else what earlier jobs left.
  // CancelJob cuts back to it, so those jobs survive.
  off_t JobStart = 0;

  // The scheduler.
  std::unique_ptr<TCupsConnection> Cups;
  TQueue Queue;
  TPrinterPages Planned;  // the pages as the plan takes them
  TSheetPlan Plan;
  std::string Pending;  // raw bytes not yet sent
  // A driver queue's job (or a preview), program page by program page; the
  // last one is being filled.
  std::vector<TSheetLines> Sheets;
  std::string Line;
  bool LineStarted = false;
  // Set instead of adding a page at once, so that a form feed at the very end leaves no empty page
  // behind.
  bool SheetDone = false;
  // A preview: the jobs it collected.
  bool Previewing = false;
  std::vector<TSheetJob> PreviewJobs;

  bool Raw() const { return Script != nullptr || Queue.Raw; }
  bool CollectsSheets() const { return Previewing || !Raw(); }

  bool Fail(TPrinterFailure failure, const std::string& printer, const std::string& detail) {
    Problem = failure;
    Reason = platform::ReportedPrinterFailure({failure, printer, detail});
    return false;
  }
  bool FailCups() {
    const TQueueProblem& problem = Cups->Problem();
    return Fail(problem.Failure, problem.Printer, problem.Detail);
  }

  bool Find(const TPrinterPages& pages) {
    Pages = pages;
    if (TUserStandIn* user = platform::ActiveStandIn(); user != nullptr && user->PrinterFile()) {
      if (user->PrinterFile()->empty())
        return Fail(TPrinterFailure::NoDefault, {}, "the scripted printer is unavailable");
      Script = user;
      ScriptPath = *user->PrinterFile();
      Found = TPrinterSheets{};
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
      // name; "/tmp/out.prn" gives "out.prn".
      Found.Printer = ScriptPath.substr(ScriptPath.rfind('/') + 1);
      Planned = Pages;
      Planned.Labels = false;
      Plan = platform::PlanSheets(Planned, TSheetSize{}, true);
    } else {
      Cups = std::make_unique<TCupsConnection>();
      Queue = TQueue{};
      if (!Cups->Connect() || !Cups->FindPrinter(platform::ChosenPrinter(), Queue)) return FailCups();
      // The connection may idle long before the first job: each job has its own.
      Cups.reset();
      // A raw queue's labels are on a roll: its preview shows one a page.
      Planned = Pages;
      Planned.Labels = Pages.Labels && !Queue.Raw;
      Plan = platform::PlanSheets(Planned, Queue.Sheet, Queue.Raw);
      Found = TPrinterSheets{Queue.Name, Queue.Raw ? std::string() : Queue.Paper, Queue.Raw, Plan.Landscape,
                             Queue.Raw ? 0 : Plan.PointSize, Queue.Raw ? 1 : Plan.Across * Plan.Down};
    }
    IsFound = true;
    return true;
  }

  bool StartJob() {
    JobHoldsText = false;
    if (Previewing) {
      // nothing to start
    } else if (Script) {
      const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (Script->StartPrinterJob() ? O_TRUNC : O_APPEND);
      File = open(ScriptPath.c_str(), flags, 0644);
      if (File < 0) return Fail(TPrinterFailure::Refused, ScriptPath, ScriptPath + ": " + std::strerror(errno));
      JobStart = lseek(File, 0, SEEK_END);
    } else {
      // A fresh connection for every job: the last one may have idled while the user fed a sheet.
      Cups = std::make_unique<TCupsConnection>();
      if (!Cups->Connect() || !Cups->CreateJob(Queue, base::AnsiToUtf8(Pages.Title))) return FailCups();
      // A raw document is opened now because its bytes are sent while the job is being written; a
      // driver queue's PDF exists only once the job ends, so SendSheets opens that one.
      if (Queue.Raw && !Cups->StartDocument("application/vnd.cups-raw")) {
        Cups->CancelJob();
        return FailCups();
      }
    }
    JobOpen = true;
    return true;
  }

  // Starts a job when none is open, which is how printing goes on after EndJob. Empty input is
  // answered before that, so it never creates a job. Bytes passed with text false, such as an init
  // string, do not count towards JobHoldsText.
  bool Write(std::string_view bytes, bool text) {
    if (Problem != TPrinterFailure::None) return false;
    if (bytes.empty()) return true;
    if (!JobOpen && !StartJob()) return false;
    if (text && !JobHoldsText) JobHoldsText = HoldsText(bytes);
    if (CollectsSheets()) {
      AddText(bytes);
      return true;
    }
    if (Script) return WriteFile(bytes);
    Pending.append(bytes);
    // With 10000 bytes waiting, another 7000 make 17000, above 16384, and the whole buffer is
    // sent. Below the limit, true means only that the bytes were kept.
    return Pending.size() < RawPiece || SendPending();
  }

  bool WriteFile(std::string_view bytes) {
    return base::WriteAll(File, bytes) || Fail(TPrinterFailure::Refused, ScriptPath, std::strerror(errno));
  }

  // The buffer is emptied even when sending fails, as the job is cancelled then and its bytes must
  // not slip into the next one.
  bool SendPending() {
    const bool sent = Pending.empty() || Cups->WriteDocument(Pending);
    Pending.clear();
    if (sent) return true;
    Cups->CancelJob();
    return FailCups();
  }

  void FinishLine() {
    if (Sheets.empty() || SheetDone || static_cast<int>(Sheets.back().size()) >= Pages.LinesPerSheet)
      Sheets.emplace_back();
    SheetDone = false;
    Sheets.back().push_back(std::move(Line));
    Line.clear();
    LineStarted = false;
  }

  // Chunks may end anywhere, since Line carries the rest over to the next call. "ab\r\ncd"
  // completes the line "ab" and leaves "cd" waiting, as CR is dropped and LF alone ends a line.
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

  // Marks nothing before the first line, and a second call in a row changes nothing, so no blank
  // pages arise.
  void EndSheet() {
    if (LineStarted) FinishLine();
    if (!Sheets.empty()) SheetDone = true;
  }

  bool SendSheets() {
    if (LineStarted) FinishLine();
    const std::string pdf = platform::RenderSheets(Sheets, platform::FitPlan(Plan, Planned, {Sheets}), Pages.Title);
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
    // substr shortens the last piece by itself: 150000 bytes go out as 65536, 65536 and 18928.
    for (size_t at = 0; at < pdf.size(); at += DocumentPiece)
      if (!Cups->WriteDocument(std::string_view(pdf).substr(at, DocumentPiece))) {
        Cups->CancelJob();
        return FailCups();
      }
    return true;
  }

  void KeepPreviewJob() {
    if (LineStarted) FinishLine();
    if (!Sheets.empty()) PreviewJobs.push_back(std::move(Sheets));
    Sheets.clear();
    SheetDone = false;
  }

  // With no job open this succeeds unless a failure stands, so Close after EndJob is no error.
  // JobOpen is cleared first, so a job counts as ended whichever way the sending goes.
  bool EndJob() {
    if (!JobOpen) return Problem == TPrinterFailure::None;
    JobOpen = false;
    if (Previewing) {
      KeepPreviewJob();
      return true;
    }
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

  // The job in progress is taken back: nothing of it reaches paper.
  void CancelJob() {
    JobOpen = false;
    Pending.clear();
    Sheets.clear();
    Line.clear();
    LineStarted = SheetDone = false;
    if (Script) {
      if (ftruncate(File, JobStart) != 0) Fail(TPrinterFailure::Refused, ScriptPath, std::strerror(errno));
      close(File);
      File = -1;
    } else if (Cups) {
      Cups->CancelJob();
    }
  }

  // Queue, plan and IsFound stay, so opening again, for example to print after a preview, needs no
  // new lookup.
  void CloseAll() {
    Open = false;
    Cups.reset();
  }
};

namespace platform {

std::string DescribeSheets(const TPrinterSheets& p) {
  if (p.Raw) return p.Printer + ", ohne Treiber (der Text geht unverändert an den Drucker)";
  char size[32];
  std::snprintf(size, sizeof size, "%.1f", p.PointSize);
  std::string points = size;
  for (char& c : points)
    if (c == '.') c = ',';
  std::string text = p.Printer + ", " + p.Paper + (p.Landscape ? " quer" : " hoch");
  if (p.PagesPerSheet > 1) text += ", " + std::to_string(p.PagesPerSheet) + " Etiketten je Blatt";
  return text + ", Schrift " + points + " pt";
}

}  // namespace platform

TPrinterChannel::TPrinterChannel() : Impl(std::make_unique<TImpl>()) {}

// Nobody is left to tell of a failure.
TPrinterChannel::~TPrinterChannel() {
  if (IsOpen()) static_cast<void>(Close());
}

// A fresh TImpl drops the plan, preview and failure of an earlier lookup; an open channel is
// refused because its job lives in the old one.
bool TPrinterChannel::Find(const TPrinterPages& pages) {
  if (IsOpen()) return false;
  Impl = std::make_unique<TImpl>();
  return Impl->Find(pages);
}

// The reference points into Impl, so it is valid only until the next Find replaces that object.
const TPrinterSheets& TPrinterChannel::Sheets() const { return Impl->Found; }

// After a successful Find the pages given here are not used: the ones planned then stay in force.
bool TPrinterChannel::Open(const TPrinterPages& pages) {
  if (IsOpen()) return false;
  if (!Impl->IsFound && !Find(pages)) return false;
  // Taken only now, since Find replaces Impl and an earlier reference would dangle.
  TImpl& c = *Impl;
  c.Problem = TPrinterFailure::None;
  c.Previewing = false;
  if (!c.StartJob()) return false;
  c.Open = true;
  return true;
}

bool TPrinterChannel::OpenPreview(const TPrinterPages& pages) {
  if (IsOpen()) return false;
  if (!Impl->IsFound && !Find(pages)) return false;
  TImpl& c = *Impl;
  c.Previewing = true;
  c.PreviewJobs.clear();
  c.Problem = TPrinterFailure::None;
  c.Open = c.StartJob();
  return c.Open;
}

int TPrinterChannel::PreviewSheetCount() const {
  const TImpl& c = *Impl;
  // One plan is fitted to all jobs together, then the sheets are counted job by job, so two jobs
  // never share a sheet in the count.
  const TSheetPlan plan = platform::FitPlan(c.Plan, c.Planned, c.PreviewJobs);
  int sheets = 0;
  for (const TSheetJob& job : c.PreviewJobs) sheets += platform::SheetCount(plan, job.size());
  return sheets;
}

int TPrinterChannel::ShowPreview(TWindow* owner) {
  TImpl& c = *Impl;
  if (!c.Previewing) return IDCANCEL;
  // Moves the last job, its unfinished line included, into PreviewJobs, so that it is counted and
  // shown.
  if (c.Open) c.EndJob();
  const int sheets = PreviewSheetCount();
  int answer = IDCANCEL;
  if (TUserStandIn* user = platform::ActiveStandIn())
    answer = user->AnswerPreview(sheets);
  else
    answer = platform::RunSheetPreview(owner, c.PreviewJobs, platform::FitPlan(c.Plan, c.Planned, c.PreviewJobs),
                                       c.Found, sheets);
  c.PreviewJobs.clear();
  c.Previewing = false;
  c.CloseAll();
  return answer;
}

bool TPrinterChannel::Write(std::string_view bytes) {
  TImpl& c = *Impl;
  if (!c.Open) {
    // An earlier failure is kept, so the user hears the first cause and not merely that the
    // channel is closed.
    if (c.Problem == TPrinterFailure::None) c.Fail(TPrinterFailure::NotOpen, {}, "write without open");
    return false;
  }
  return c.Write(bytes, true);
}

bool TPrinterChannel::WriteControl(std::string_view bytes) {
  TImpl& c = *Impl;
  if (!c.Open) return Write(bytes);
  return c.Write(bytes, false);
}

void TPrinterChannel::EndSheet() {
  if (Impl->Open && Impl->CollectsSheets()) Impl->EndSheet();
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
  // EndJob must come first: it tests Open and needs the connection, and CloseAll takes both away.
  const bool ended = EndJob();
  Impl->CloseAll();
  return ended;
}

bool TPrinterChannel::Abandon() {
  TImpl& c = *Impl;
  // Only a job still in progress and without text is taken back. After an init string and blank
  // lines JobHoldsText is still false and the job is cancelled; a single letter written as text
  // sends it through Close instead.
  if (c.Open && c.JobOpen && !c.JobHoldsText && !c.Previewing) {
    c.CancelJob();
    c.CloseAll();
    return c.Problem == TPrinterFailure::None;
  }
  return Close();
}

bool TPrinterChannel::IsOpen() const { return Impl->Open; }
bool TPrinterChannel::TakesPrinterControl() const { return Impl->Raw(); }
TPrinterFailure TPrinterChannel::Failure() const { return Impl->Problem; }
std::string TPrinterChannel::FailureReason() const { return Impl->Reason; }
