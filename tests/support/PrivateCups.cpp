/*
 * Runs a private scheduler through the verbs of a shell script and learns what it did from files
 * in one temporary folder: the pid file for signals, a folder per queue for delivered jobs, the
 * spool for documents handed in. The constructor sets the client variables before it starts the
 * scheduler, and the destructor stops it before the folder goes. The PDF functions need no
 * scheduler: they put the bytes in a temporary file, run a poppler tool on it and parse what it
 * prints.
 */
#include "support/PrivateCups.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a command prints on standard output and error; -1 in *status when it did not run.
std::string Run(const std::string& command, int* status) {
  std::string said;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    *status = -1;
    return said;
  }
  char chunk[512];
  while (fgets(chunk, sizeof chunk, pipe) != nullptr) said += chunk;
  *status = pclose(pipe);
  // Here *status is the wait status of pclose, not a bare exit code: exit 1 arrives as 256, so
  // callers only compare it with 0.
  return said;
}

// Job files of a queue's output folder: job-ID.prn, by id.
std::vector<std::pair<int, std::string>> JobFiles(const std::string& folder) {
  std::vector<std::pair<int, std::string>> jobs;
  std::error_code error;
  // With the error code, a folder that does not exist yet gives no entries instead of an
  // exception, so a queue without output has no jobs.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("job-") && name.ends_with(".prn"))
      jobs.emplace_back(std::atoi(name.c_str() + 4), entry.path().string());
  }
  // Pairs sort by their number first, so job 9 comes before job 10, which the file names would put
  // the other way round.
  std::sort(jobs.begin(), jobs.end());
  return jobs;
}

}  // namespace

TPrivateCups::TPrivateCups() {
  std::string pattern = (fs::temp_directory_path() / "zb-cups-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    Trouble = "no temporary folder";
    return;
  }
  // Set only once the folder exists: an empty Dir tells the destructor that there is nothing to
  // stop or remove.
  Dir = pattern;
  fs::create_directories(Dir + "/home");
  fs::create_directories(Dir + "/client");
  // Every client setting from the test's own folders, none from the machine's.
  Environment.Set("CUPS_SERVER", SocketPath().c_str());
  Environment.Set("CUPS_SERVERROOT", (Dir + "/client").c_str());
  Environment.Set("HOME", (Dir + "/home").c_str());
  Environment.Set("XDG_CONFIG_HOME", ConfigFolder().c_str());
  Environment.Set("LPDEST", nullptr);
  Environment.Set("PRINTER", nullptr);
  int status = 0;
  const std::string said = Run(Script("start") + " " + std::to_string(getpid()), &status);
  Started = status == 0;
  if (!Started) Trouble = said;
}

TPrivateCups::~TPrivateCups() {
  if (Dir.empty()) return;
  int status = 0;
  // Runs after a failed start too, as Dir is set by then, and before the removal, because the
  // script is given this folder.
  Run(Script("stop"), &status);
  std::error_code error;
  fs::remove_all(Dir, error);
}

namespace {

void SignalScheduler(const std::string& folder, int signal) {
  std::ifstream in(folder + "/cupsd.pid");
  int pid = 0;
  // A missing or unreadable pid file sends nothing. The test for pid > 0 matters because kill
  // takes 0 and negative numbers as process groups, 0 being the test's own.
  if (in >> pid && pid > 0) kill(pid, signal);
}

}  // namespace

void TPrivateCups::Freeze() { SignalScheduler(Dir, SIGSTOP); }
void TPrivateCups::Resume() { SignalScheduler(Dir, SIGCONT); }

bool TPrivateCups::Required() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

std::string TPrivateCups::Script(const std::string& verb) const {
  return "bash '" ZB_TESTS_DIR "/support/private-cups.sh' " + verb + " '" + Dir + "'";
}

void TPrivateCups::UseQueue(const char* queue) { Environment.Set("LPDEST", queue); }

void TPrivateCups::WriteLpoptions(const std::string& text) {
  fs::create_directories(Dir + "/home/.cups");
  // The unnamed stream closes at the end of the statement, so the text is on disk when the next
  // client looks; earlier contents are replaced.
  std::ofstream(Dir + "/home/.cups/lpoptions") << text;
}

std::vector<std::string> TPrivateCups::Printed(const std::string& queue, size_t count,
                                               std::chrono::seconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::pair<int, std::string>> jobs = JobFiles(Dir + "/out/" + queue);
  // Looks again every 50 ms. After the timeout the jobs found so far are returned, so the result
  // can be shorter than count, or longer when more have arrived.
  while (jobs.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    jobs = JobFiles(Dir + "/out/" + queue);
  }
  std::vector<std::string> contents;
  for (const auto& job : jobs) contents.push_back(ReadAll(job.second));
  return contents;
}

// Lists the folder anew without waiting, so call it after Printed has waited for the jobs.
std::vector<int> TPrivateCups::PrintedJobs(const std::string& queue) const {
  std::vector<int> ids;
  for (const auto& job : JobFiles(Dir + "/out/" + queue)) ids.push_back(job.first);
  return ids;
}

std::string TPrivateCups::Document(int job) const {
  char name[32];
  // The number is padded to five digits: job 7 is read from /spool/d00007-001.
  std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
  return ReadAll(Dir + name);
}

namespace {

// What a poppler tool (command and options before the file) makes of the
// document; empty on failure.
std::string PdfTool(const std::string& pdf, const std::string& command, const std::string& after = {}) {
  if (!pdf.starts_with("%PDF")) return {};
  std::string pattern = (fs::temp_directory_path() / "zb-pdf-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  // Only the unique name is needed from mkstemp; the stream below opens the file again by that
  // name.
  close(fd);
  std::ofstream(pattern, std::ios::binary) << pdf;
  int status = 0;
  const std::string text = Run(command + " '" + pattern + "' " + after, &status);
  fs::remove(pattern);
  return status == 0 ? text : std::string();
}

// The "-" after the file name sends the text to standard output, where Run collects it; -q keeps
// messages out, since Run merges both outputs.
std::string PdfToText(const std::string& pdf, const std::string& options) {
  return PdfTool(pdf, "pdftotext -q -enc UTF-8 " + options, "-");
}

double Attribute(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + "=\"");
  // Skips the name, the equals sign and the quote: for xMin found at 6 the number starts at 6 + 4
  // + 2 = 12, and atof stops at the closing quote.
  return at == std::string::npos ? 0 : std::atof(line.c_str() + at + name.size() + 2);
}

std::string Unescaped(std::string text) {
  // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and is not decoded a
  // second time to "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), plain);
  return text;
}

}  // namespace

TPdfLayout PdfWords(const std::string& pdf) {
  TPdfLayout layout;
  std::istringstream text(PdfToText(pdf, "-bbox"));
  int page = 0;
  for (std::string line; std::getline(text, line);) {
    if (line.find("<page ") != std::string::npos) {
      // Each page tag raises the number that the words after it carry; only the first one sets the
      // size.
      if (++page == 1) {
        layout.PageWidth = Attribute(line, "width");
        layout.PageHeight = Attribute(line, "height");
      }
      continue;
    }
    const size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const size_t start = line.find('>', open) + 1;
    const size_t end = line.find("</word>", start);
    layout.Words.push_back({page, Unescaped(line.substr(start, end - start)), Attribute(line, "xMin"),
                            Attribute(line, "yMin"), Attribute(line, "xMax"), Attribute(line, "yMax")});
  }
  return layout;
}

std::vector<std::string> PdfPageTexts(const std::string& pdf) {
  std::vector<std::string> pages;
  const std::string text = PdfToText(pdf, "-layout");
  size_t start = 0;
  // pdftotext ends each page with a form feed, so "A\fB\f" gives two pages and no empty third.
  for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

std::vector<std::string> PdfFonts(const std::string& pdf) {
  std::vector<std::string> fonts;
  std::istringstream text(PdfTool(pdf, "pdffonts"));
  std::string line;
  for (int k = 0; k < 2 && std::getline(text, line); ++k) {
  }  // the heading and its rule
  while (std::getline(text, line)) {
    std::string name = line.substr(0, line.find(' '));
    // A subset font carries a tag before a plus sign: "ABCDEF+Arial" becomes "Arial".
    if (const size_t plus = name.find('+'); plus != std::string::npos) name = name.substr(plus + 1);
    if (!name.empty()) fonts.push_back(name);
  }
  return fonts;
}
