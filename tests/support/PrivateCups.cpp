#include "support/PrivateCups.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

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
  return said;
}

// Job files of a queue's output folder: job-ID.prn, by id.
std::vector<std::pair<int, std::string>> JobFiles(const std::string& folder) {
  std::vector<std::pair<int, std::string>> jobs;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("job-") && name.ends_with(".prn"))
      jobs.emplace_back(std::atoi(name.c_str() + 4), entry.path().string());
  }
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
  Dir = pattern;
  fs::create_directories(Dir + "/home");
  fs::create_directories(Dir + "/client");
  // Every client setting from the test's own folders, none from the machine's.
  Environment.Set("CUPS_SERVER", SocketPath().c_str());
  Environment.Set("CUPS_SERVERROOT", (Dir + "/client").c_str());
  Environment.Set("HOME", (Dir + "/home").c_str());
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
  Run(Script("stop"), &status);
  std::error_code error;
  fs::remove_all(Dir, error);
}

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
  std::ofstream(Dir + "/home/.cups/lpoptions") << text;
}

std::vector<std::string> TPrivateCups::Printed(const std::string& queue, size_t count,
                                               std::chrono::seconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::pair<int, std::string>> jobs = JobFiles(Dir + "/out/" + queue);
  while (jobs.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    jobs = JobFiles(Dir + "/out/" + queue);
  }
  std::vector<std::string> contents;
  for (const auto& job : jobs) contents.push_back(ReadAll(job.second));
  return contents;
}

std::vector<int> TPrivateCups::PrintedJobs(const std::string& queue) const {
  std::vector<int> ids;
  for (const auto& job : JobFiles(Dir + "/out/" + queue)) ids.push_back(job.first);
  return ids;
}

std::string TPrivateCups::Document(int job) const {
  char name[32];
  std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
  return ReadAll(Dir + name);
}

std::vector<std::string> PdfPageTexts(const std::string& pdf) {
  std::vector<std::string> pages;
  if (!pdf.starts_with("%PDF")) return pages;
  char pattern[] = "/tmp/zb-pdf-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) return pages;
  close(fd);
  std::ofstream(pattern, std::ios::binary) << pdf;
  int status = 0;
  const std::string text = Run(std::string("pdftotext -q -layout -enc UTF-8 '") + pattern + "' -", &status);
  fs::remove(pattern);
  if (status != 0) return pages;
  size_t start = 0;
  for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}
