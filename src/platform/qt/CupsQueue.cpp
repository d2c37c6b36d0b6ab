/*
 * Talks to the CUPS scheduler over one HTTP connection: it finds or lists printers, reads the
 * paper size, and creates, fills, finishes or cancels a job. Connect comes first, as the other
 * requests use its Http; a job then goes through FindPrinter, CreateJob, StartDocument,
 * WriteDocument and FinishJob. StartWait precedes the requests and KeepWaiting runs while they
 * wait, so windows repaint and the abort key works. Failures are returned as false, with the cause
 * left in Trouble.
 */
#include "platform/qt/CupsQueue.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

#include "platform/Abort.h"
#include "platform/qt/CupsLibrary.h"

using platform::Cups;

namespace {

// How often a wait looks at the windows and the abort key.
constexpr double PollSeconds = 0.1;

// While the program waits for the scheduler its windows repaint, but no
// window closes: like input, that waits until the operation is over.
class TRepaintOnly final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
};

void Repaint() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  TRepaintOnly filter;
  application->installEventFilter(&filter);
  // User input stays queued and is delivered after the wait. The filter sits on the application
  // object, so it sees the events of every window in this thread, and it must come off before it
  // goes out of scope.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  application->removeEventFilter(&filter);
}

// The read timeout's callback: 1 waits on, 0 gives the request up.
int KeepWaiting(http_t*, void* data) {
  // The data is the Wait of the connection, as Connect registered it. CUPS reports only a failed
  // request, so the reason is left in these flags for Fail to read.
  auto& wait = *static_cast<TCupsConnection::TWait*>(data);
  Repaint();
  if (platform::AbortRequested()) {
    wait.Aborted = true;
    return 0;
  }
  if (std::chrono::steady_clock::now() >= wait.Deadline) {
    wait.TimedOut = true;
    return 0;
  }
  return 1;
}

std::string OptionValue(const cups_dest_t& dest, const char* name) {
  const char* value = Cups()->cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// Tries the three naming schemes in turn, for example "iso_a4_210x297mm", then "iso-a4", then
// "A4". The result belongs to the library and must not be freed; null means that the name is
// unknown.
pwg_media_t* MediaNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  const TCupsLibrary& cups = *Cups();
  if (pwg_media_t* media = cups.pwgMediaForPWG(name.c_str())) return media;
  if (pwg_media_t* media = cups.pwgMediaForLegacy(name.c_str())) return media;
  return cups.pwgMediaForPPD(name.c_str());
}

std::string SizeText(double widthMm, double heightMm) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f x %.0f mm", widthMm, heightMm);
  return text;
}

// The name of the default printer that the user's environment gives, if any.
std::string PrinterFromEnvironment() {
  if (const char* name = std::getenv("LPDEST"); name && *name) return name;
  // A PRINTER of "lp" is passed over, because CUPS does not take it as a choice of printer either.
  if (const char* name = std::getenv("PRINTER"); name && *name && std::string_view(name) != "lp") return name;
  return {};
}

}  // namespace

// Shared by the queue and the connection, so this runs when the last of them lets go. Info may be
// null when the printer gave no answer.
TCupsDestination::~TCupsDestination() {
  if (Info) Cups()->cupsFreeDestInfo(Info);
  if (Dest) Cups()->cupsFreeDests(1, Dest);
}

TCupsConnection::~TCupsConnection() {
  if (Http) Cups()->httpClose(Http);
}

// Needed before each request: it gives the request its own full time limit and clears the flags,
// which would otherwise make Fail blame an earlier timeout or abort.
void TCupsConnection::StartWait() {
  Wait.Deadline = std::chrono::steady_clock::now() + WaitLimit;
  Wait.TimedOut = Wait.Aborted = false;
}

// An abort or a timeout outranks the failure the caller names, as CUPS's own last error would not
// tell of them. It always returns false, so callers can return its result directly.
bool TCupsConnection::Fail(TPrinterFailure failure, const std::string& what) {
  const TCupsLibrary& cups = *Cups();
  std::string detail;
  if (Wait.Aborted) {
    failure = TPrinterFailure::Aborted;
    detail = "the abort key ended the wait for " + what;
  } else if (Wait.TimedOut) {
    failure = TPrinterFailure::NoAnswer;
    detail = "no answer to " + what + " within " + std::to_string(WaitLimit.count()) + " s";
  } else {
    if (cups.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE && failure != TPrinterFailure::NotAccepting)
      failure = TPrinterFailure::NoScheduler;
    detail = what + ": " + cups.cupsLastErrorString();
  }
  Trouble = {failure, Printer, detail};
  return false;
}

bool TCupsConnection::Connect() {
  std::string why;
  const TCupsLibrary* cups = Cups(&why);
  if (!cups) {
    Trouble = {TPrinterFailure::NoLibrary, {}, why};
    return false;
  }
  StartWait();
  // The environment and client.conf name the scheduler anew for every job,
  // as they would for every start of lp.
  cups->cupsSetServer(nullptr);
  Http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC, cups->cupsEncryption(), 1,
                            static_cast<int>(std::chrono::milliseconds(WaitLimit).count()), nullptr);
  if (!Http) {
    Trouble = {TPrinterFailure::NoScheduler, {}, std::string(cups->cupsServer()) + ": " + cups->cupsLastErrorString()};
    return false;
  }
  // From here on, a read that waits calls KeepWaiting about every tenth of a second. CUPS keeps
  // the address of Wait, so this object must stay in place while Http is open.
  cups->httpSetTimeout(Http, PollSeconds, KeepWaiting, &Wait);
  return true;
}

bool TCupsConnection::FindPrinter(const std::string& name, TQueue& queue) {
  const TCupsLibrary& cups = *Cups();
  StartWait();
  Printer = name;
  // An empty name asks for the default destination.
  cups_dest_t* dest = cups.cupsGetNamedDest(Http, name.empty() ? nullptr : name.c_str(), nullptr);
  if (!dest) {
    // The default may have come from the environment. Naming it lets the message say which printer
    // is unknown, rather than that there is no default.
    if (Printer.empty()) Printer = PrinterFromEnvironment();
    const bool named = !Printer.empty() && cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    return Fail(named ? TPrinterFailure::UnknownPrinter : TPrinterFailure::NoDefault,
                named ? "the printer " + Printer : "the default destination");
  }
  Printer = dest->name;
  queue.Name = dest->name;
  queue.Raw = OptionValue(*dest, "printer-make-and-model") == "Local Raw Printer";
  for (int k = 0; k < dest->num_options; ++k) queue.Options.emplace_back(dest->options[k].name, dest->options[k].value);
  if (OptionValue(*dest, "printer-is-accepting-jobs") == "false") {
    // No TCupsDestination owns dest yet, so this path has to free it by hand.
    cups.cupsFreeDests(1, dest);
    Trouble = {TPrinterFailure::NotAccepting, Printer, "printer-is-accepting-jobs is false"};
    return false;
  }
  StartWait();
  cups_dinfo_t* info = cups.cupsCopyDestInfo(Http, dest);
  // Takes ownership before info is tested, so that dest is freed even when the attributes could
  // not be read.
  queue.Destination = std::make_shared<TCupsDestination>(dest, info);
  if (!info) return Fail(TPrinterFailure::Refused, "Get-Printer-Attributes of " + Printer);
  return ReadPaper(queue);
}

// The user's paper option first, else the queue's default paper.
bool TCupsConnection::ReadPaper(TQueue& queue) {
  const TCupsLibrary& cups = *Cups();
  const TCupsDestination& d = *queue.Destination;
  if (pwg_media_t* media = MediaNamed(OptionValue(*d.Dest, "media"))) {
    // CUPS measures in hundredths of a millimetre: a width of 21000 is 210 mm.
    queue.Sheet = {media->width / 100.0, media->length / 100.0};
  } else {
    cups_size_t size{};
    StartWait();
    // If the queue names no usable default, Sheet keeps the value it came with; only a timeout or
    // an abort is a failure here.
    if (cups.cupsGetDestMediaDefault(Http, d.Dest, d.Info, CUPS_MEDIA_FLAGS_DEFAULT, &size) && size.width > 0 &&
        size.length > 0)
      queue.Sheet = {size.width / 100.0, size.length / 100.0};
    else if (Wait.TimedOut || Wait.Aborted)
      return Fail(TPrinterFailure::NoAnswer, "media-default of " + Printer);
  }
  const pwg_media_t* known = nullptr;
  for (const char* n : {"iso_a4_210x297mm", "na_letter_8.5x11in", "iso_a5_148x210mm", "na_legal_8.5x14in",
                        "iso_a3_297x420mm", "iso_b5_176x250mm"}) {
    const pwg_media_t* media = cups.pwgMediaForPWG(n);
    // One millimetre of tolerance absorbs rounding, and the listed sizes lie far enough apart for
    // one match at most. Only upright sheets match: 210 x 297 becomes "A4", but 297 x 210 gets the
    // text "297 x 210 mm".
    if (media && std::abs(media->width / 100.0 - queue.Sheet.WidthMm) < 1 &&
        std::abs(media->length / 100.0 - queue.Sheet.HeightMm) < 1)
      known = media;
  }
  queue.Paper = known && known->ppd ? known->ppd : SizeText(queue.Sheet.WidthMm, queue.Sheet.HeightMm);
  return true;
}

bool TCupsConnection::ListPrinters(std::vector<TPrinterEntry>& printers) {
  const TCupsLibrary& cups = *Cups();
  cups_dest_t* dests = nullptr;
  StartWait();
  const int count = cups.cupsGetDests2(Http, &dests);
  // A count of zero is also the right answer of a scheduler without printers, so the last status
  // decides. Codes up to IPP_STATUS_OK_EVENTS_COMPLETE are successes.
  if (Wait.TimedOut || Wait.Aborted || (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)) {
    cups.cupsFreeDests(count, dests);
    return Fail(TPrinterFailure::NoScheduler, "CUPS-Get-Printers");
  }
  // The default as printing finds it (LPDEST and PRINTER first), which the
  // destinations' own mark does not always follow.
  StartWait();
  const char* found = cups.cupsGetDefault2(Http);
  // Copied because the returned name is in the library's storage.
  const std::string byDefault = found ? found : "";
  for (int k = 0; k < count; ++k) {
    const cups_dest_t& dest = dests[k];
    // An instance is a saved set of options for a printer, not another printer, so listing it
    // would show the same name twice.
    if (dest.instance) continue;
    TPrinterEntry entry;
    entry.Name = dest.name;
    entry.Description = OptionValue(dest, "printer-info");
    if (entry.Description.empty()) entry.Description = OptionValue(dest, "printer-make-and-model");
    entry.IsDefault = entry.Name == byDefault;
    printers.push_back(std::move(entry));
  }
  cups.cupsFreeDests(count, dests);
  return true;
}

bool TCupsConnection::CreateJob(const TQueue& queue, const std::string& title) {
  const TCupsLibrary& cups = *Cups();
  Printer = queue.Name;
  // Shares ownership, so the destination lives on for the later job calls even if the caller drops
  // its queue.
  Destination = queue.Destination;
  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [name, value] : queue.Options)
    count = cups.cupsAddOption(name.c_str(), value.c_str(), count, &options);
  StartWait();
  // Writes the new job's number into Job, which the document calls and CancelJob use.
  const ipp_status_t status = cups.cupsCreateDestJob(Http, Destination->Dest, Destination->Info, &Job, title.c_str(),
                                                     count, options);
  cups.cupsFreeOptions(count, options);
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE && Job > 0) return true;
  // Leaves CancelJob nothing to cancel.
  Job = 0;
  const bool refused = status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
  return Fail(refused ? TPrinterFailure::NotAccepting : TPrinterFailure::Refused, "Create-Job on " + Printer);
}

bool TCupsConnection::StartDocument(std::string_view format) {
  StartWait();
  const std::string type(format);
  // The final 1 marks this as the job's last document, so the scheduler need not wait for more.
  if (Cups()->cupsStartDestDocument(Http, Destination->Dest, Destination->Info, Job, "Zettlbox", type.c_str(), 0,
                                    nullptr, 1) == HTTP_STATUS_CONTINUE)
    return true;
  return Fail(TPrinterFailure::Refused, "Send-Document of job " + std::to_string(Job));
}

bool TCupsConnection::WriteDocument(std::string_view bytes) {
  StartWait();
  // HTTP_STATUS_CONTINUE means that the scheduler is still taking data, so this may be called
  // again for the next piece. Any other status ends the document.
  if (Cups()->cupsWriteRequestData(Http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) return true;
  return Fail(TPrinterFailure::Refused, "the document data of job " + std::to_string(Job));
}

bool TCupsConnection::FinishJob() {
  const TCupsLibrary& cups = *Cups();
  StartWait();
  // On failure Job keeps its number, so that CancelJob can still remove the unfinished job.
  if (cups.cupsFinishDestDocument(Http, Destination->Dest, Destination->Info) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return Fail(TPrinterFailure::Refused, "the end of job " + std::to_string(Job));

  // A job that the scheduler dropped at once (a backend that cannot start, a
  // policy) is as good as refused.
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(), "/jobs/%d",
                        Job);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  StartWait();
  // cupsDoRequest frees the request itself, so only the response is deleted below.
  ipp_t* response = cups.cupsDoRequest(Http, request, "/");
  ipp_attribute_t* state = cups.ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
  // Zero is no job state, so an answer without one passes as success unless the wait was cut
  // short.
  const int value = state ? cups.ippGetInteger(state, 0) : 0;
  cups.ippDelete(response);
  const int job = Job;
  // The document is already handed over, so a failure below no longer leaves a job for CancelJob.
  Job = 0;
  if (Wait.TimedOut || Wait.Aborted)
    return Fail(TPrinterFailure::NoAnswer, "Get-Job-Attributes of job " + std::to_string(job));
  if (value == IPP_JSTATE_CANCELED || value == IPP_JSTATE_ABORTED) {
    Trouble = {TPrinterFailure::Refused, Printer, "job " + std::to_string(job) + " ended at once (job-state " +
                                                      std::to_string(value) + ")"};
    return false;
  }
  return true;
}

// Does nothing without an open job, and clears Job first, so a second call has no effect. If the
// new connection fails, the job stays with the scheduler.
void TCupsConnection::CancelJob() {
  if (Job <= 0 || !Destination) return;
  const int job = Job;
  Job = 0;
  // The connection of the failed request may be in any state: a fresh one.
  if (Http) Cups()->httpClose(Http);
  Http = nullptr;
  // Connect overwrites Trouble when it fails, but the caller should still see what made it cancel.
  const TQueueProblem kept = Trouble;
  if (Connect()) {
    StartWait();
    Cups()->cupsCancelDestJob(Http, Destination->Dest, job);
  }
  Trouble = kept;
}
