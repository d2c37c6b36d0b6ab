/*
 * Sends a print job through CUPS to the user's default printer, one request at a time over a
 * single HTTP connection. Connect comes first, then FindDefault fills a TQueue that CreateJob
 * takes, and StartDocument, WriteDocument and FinishJob carry the data. Each step restarts the
 * shared Wait before it talks to the scheduler, and KeepWaiting, called by CUPS while an answer is
 * outstanding, repaints the windows and ends the wait on an abort or at the deadline. A step that
 * fails returns false and leaves the reason in Trouble; CancelJob then withdraws a job that is
 * still open.
 */
#include "platform/qt/CupsQueue.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>

#include "platform/Abort.h"

namespace {

// How often a wait looks at the windows and the abort key.
constexpr double PollSeconds = 0.1;

// While the program waits for the scheduler its windows repaint, but no
// window closes: like input, that waits until the operation is over.
class TRepaintOnly final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
};

// Also works without a QCoreApplication, where a wait simply has nothing to repaint. Installed on
// the application, the filter sees the events of every window; key and mouse events stay queued
// for the normal event loop.
void Repaint() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  TRepaintOnly filter;
  application->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  application->removeEventFilter(&filter);
}

// The read timeout's callback: 1 waits on, 0 gives the request up.
int KeepWaiting(http_t*, void* data) {
  // The flag set here outlives the request: Fail reads it to tell an abort or a timeout from an
  // error of the scheduler.
  auto& wait = *static_cast<TCupsConnection::TWait*>(data);
  Repaint();
  if (AbortRequested()) {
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
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// Tries the three naming schemes in turn: "iso_a4_210x297mm" is found as a PWG name, "iso-a4" as a
// legacy name, "A4" as a PPD name. The result belongs to the library and must not be freed; null
// means unknown.
pwg_media_t* MediaNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  if (pwg_media_t* media = pwgMediaForPWG(name.c_str())) return media;
  if (pwg_media_t* media = pwgMediaForLegacy(name.c_str())) return media;
  return pwgMediaForPPD(name.c_str());
}

std::string PrinterUri(const cups_dest_t& dest) {
  std::string uri = OptionValue(dest, "printer-uri-supported");
  if (uri.empty()) {
    char assembled[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", dest.name);
    uri = assembled;
  }
  return uri;
}

// The name of the default printer that the user's environment gives, if any.
std::string PrinterFromEnvironment() {
  // LPDEST goes before PRINTER, and an empty variable counts as unset. CUPS likewise ignores a
  // PRINTER of "lp".
  if (const char* name = std::getenv("LPDEST"); name && *name) return name;
  if (const char* name = std::getenv("PRINTER"); name && *name && std::string_view(name) != "lp") return name;
  return {};
}

}  // namespace

TCupsConnection::~TCupsConnection() {
  if (Http) httpClose(Http);
}

// The deadline is absolute, so data that trickles in does not extend it. Without this call before
// a request, an old deadline or flag would end or misreport the new wait.
void TCupsConnection::StartWait() {
  Wait.Deadline = std::chrono::steady_clock::now() + WaitLimit;
  Wait.TimedOut = Wait.Aborted = false;
}

// An abort outranks a timeout, and both outrank the caller's reason. Call it before any further
// CUPS request, because the last error and its text come from the library's state.
bool TCupsConnection::Fail(TPrinterFailure failure, const std::string& detail) {
  if (Wait.Aborted)
    failure = TPrinterFailure::Aborted;
  else if (Wait.TimedOut)
    failure = TPrinterFailure::NoAnswer;
  else if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE && failure != TPrinterFailure::NotAccepting)
    failure = TPrinterFailure::NoScheduler;
  Trouble.Failure = failure;
  Trouble.Printer = Printer;
  Trouble.Detail = detail + ": " + cupsLastErrorString();
  return false;
}

bool TCupsConnection::Connect() {
  StartWait();
  // The environment and client.conf name the scheduler anew for every job,
  // as they would for every start of lp.
  cupsSetServer(nullptr);
  // KeepWaiting can be installed only once a connection exists, so connecting gets its limit as a
  // plain timeout in milliseconds.
  Http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                      static_cast<int>(std::chrono::milliseconds(WaitLimit).count()), nullptr);
  if (!Http) {
    Trouble = {TPrinterFailure::NoScheduler, {}, std::string(cupsServer()) + ": " + cupsLastErrorString()};
    return false;
  }
  httpSetTimeout(Http, PollSeconds, KeepWaiting, &Wait);
  return true;
}

bool TCupsConnection::FindDefault(TQueue& queue) {
  StartWait();
  cups_dest_t* dest = cupsGetNamedDest(Http, nullptr, nullptr);
  if (!dest) {
    // Set before Fail, which copies Printer into Trouble, so that the message can name the printer
    // that was not found.
    Printer = PrinterFromEnvironment();
    const bool named = !Printer.empty() && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    return Fail(named ? TPrinterFailure::UnknownPrinter : TPrinterFailure::NoDefault, "default destination");
  }
  Printer = dest->name;
  queue.Name = dest->name;
  queue.Raw = OptionValue(*dest, "printer-make-and-model") == "Local Raw Printer";
  // A missing option reads as empty and so counts as accepting.
  const bool accepting = OptionValue(*dest, "printer-is-accepting-jobs") != "false";
  for (int k = 0; k < dest->num_options; ++k) queue.Options.emplace_back(dest->options[k].name, dest->options[k].value);
  std::string media = OptionValue(*dest, "media");
  const std::string uri = PrinterUri(*dest);
  // This frees the strings of dest, so everything needed later has been copied by now.
  cupsFreeDests(1, dest);
  if (!accepting) {
    Trouble = {TPrinterFailure::NotAccepting, Printer, "printer-is-accepting-jobs is false"};
    return false;
  }

  if (media.empty()) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "media-default");
    StartWait();
    ipp_t* response = cupsDoRequest(Http, request, "/");
    // An interrupted request fails the search, but any other missing answer merely leaves the
    // sheet as it was.
    if (Wait.TimedOut || Wait.Aborted) {
      ippDelete(response);
      return Fail(TPrinterFailure::NoAnswer, "media-default");
    }
    if (ipp_attribute_t* found = ippFindAttribute(response, "media-default", IPP_TAG_ZERO)) {
      const char* value = ippGetString(found, 0, nullptr);
      if (value) media = value;
    }
    ippDelete(response);
  }
  // PWG sizes are in hundredths of a millimetre: A4, 21000 by 29700, becomes 210.0 by 297.0.
  if (pwg_media_t* size = MediaNamed(media)) queue.Sheet = {size->width / 100.0, size->length / 100.0};
  return true;
}

bool TCupsConnection::CreateJob(const TQueue& queue, const std::string& title) {
  Printer = queue.Name;
  cups_option_t* options = nullptr;
  int count = 0;
  // cupsAddOption returns the new count, which must go into the next call; a repeated name
  // replaces the earlier value.
  for (const auto& [name, value] : queue.Options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
  StartWait();
  Job = cupsCreateJob(Http, queue.Name.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (Job > 0) return true;
  const bool refused = cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
  return Fail(refused ? TPrinterFailure::NotAccepting : TPrinterFailure::Refused, "Create-Job");
}

bool TCupsConnection::StartDocument(std::string_view format) {
  StartWait();
  const std::string type(format);
  // A string_view need not end in a NUL, which the C call requires. The final 1 marks the job's
  // last document.
  if (cupsStartDocument(Http, Printer.c_str(), Job, "Zettlbox", type.c_str(), 1) == HTTP_STATUS_CONTINUE) return true;
  return Fail(TPrinterFailure::Refused, "Send-Document");
}

bool TCupsConnection::WriteDocument(std::string_view bytes) {
  // Each block gets a full limit of its own, so a long document may take longer in total.
  StartWait();
  if (cupsWriteRequestData(Http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) return true;
  return Fail(TPrinterFailure::Refused, "document data");
}

bool TCupsConnection::FinishJob() {
  StartWait();
  // On failure Job keeps its number, so CancelJob can still withdraw the job.
  if (cupsFinishDocument(Http, Printer.c_str()) != IPP_STATUS_OK) return Fail(TPrinterFailure::Refused, "Send-Document");

  // A job that the scheduler dropped at once (a backend that cannot start, a
  // policy) is as good as refused.
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", Job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  StartWait();
  ipp_t* response = cupsDoRequest(Http, request, "/");
  ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
  // Without a readable state the value is 0, which passes as success; a cancelled job gives 7 and
  // fails with "job-state 7".
  const int value = state ? ippGetInteger(state, 0) : 0;
  ippDelete(response);
  Job = 0;
  if (Wait.TimedOut || Wait.Aborted) return Fail(TPrinterFailure::NoAnswer, "Get-Job-Attributes");
  if (value == IPP_JSTATE_CANCELED || value == IPP_JSTATE_ABORTED)
    return Fail(TPrinterFailure::Refused, "job-state " + std::to_string(value));
  return true;
}

void TCupsConnection::CancelJob() {
  if (Job <= 0) return;
  // Clearing Job first makes a second call do nothing.
  const int job = Job;
  Job = 0;
  // The connection of the failed request may be in any state: a fresh one.
  if (Http) httpClose(Http);
  Http = nullptr;
  // Connect overwrites Trouble when it fails, but the caller needs the failure that led to the
  // cancelling.
  const TQueueProblem kept = Trouble;
  if (Connect()) {
    StartWait();
    cupsCancelJob2(Http, Printer.c_str(), job, 0);
  }
  Trouble = kept;
}
