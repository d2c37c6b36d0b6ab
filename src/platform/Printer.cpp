#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/StandIn.h"

extern char** environ;

namespace {

constexpr size_t BufferSize = 4096;
constexpr auto QueryTimeout = std::chrono::seconds(10);
constexpr auto JobTimeout = std::chrono::seconds(60);
constexpr int WriteTimeoutMs = 30000;

std::string ErrorText(int error) { return std::strerror(error); }

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The user's environment in the C locale, so that the spooler's answers can be
// read whatever language the user has chosen.
std::vector<std::string> SpoolerEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    if (variable.starts_with("LC_") || variable.starts_with("LANG=") || variable.starts_with("LANGUAGE=")) continue;
    variables.emplace_back(variable);
  }
  variables.emplace_back("LC_ALL=C");
  variables.emplace_back("LANG=C");
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A file without a name that collects what a spooler program prints; unlike a
// pipe it can never fill up and stall the program.
int MessageFile() {
  int fd = memfd_create("zettlbox-spooler", MFD_CLOEXEC);
  if (fd < 0) fd = open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  return fd;
}

std::string ReadMessages(int fd) {
  std::string text;
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) return text;
  char chunk[1024];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
  return text;
}

// Starts the program found on PATH, without a shell, with standard input from
// input (or /dev/null for -1) and standard output and error into output.
// Gives the process id, or -1 and the error in *error.
pid_t Spawn(std::vector<std::string> arguments, int input, int output, int* error) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (input >= 0)
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  // The child starts with no blocked signals and the default SIGPIPE, whatever this process does.
  sigset_t none, pipeOnly;
  sigemptyset(&none);
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeOnly);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> environment = SpoolerEnvironment();
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  *error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return *error == 0 ? pid : -1;
}

// The wait status of the process, or nothing when it did not end in time (it
// is then killed) or cannot be waited for.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string DescribeStatus(const std::string& program, std::optional<int> status) {
  if (!status) return program + " did not end in time";
  if (WIFEXITED(*status)) return program + " ended with status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return program + " was ended by signal " + std::to_string(WTERMSIG(*status));
  return program + " ended abnormally";
}

// write() that turns a closed pipe into EPIPE instead of SIGPIPE, without
// touching the signal handling of the rest of the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipeOnly, old, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE);
  const ssize_t written = write(fd, data, size);
  const int error = errno;
  if (written < 0 && error == EPIPE && !wasPending) {
    const timespec noWait{};
    sigtimedwait(&pipeOnly, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return written;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(Trimmed(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

std::optional<std::string> DefaultPrinter(TPrinterFailure* failure, std::string* detail) {
  auto fail = [&](TPrinterFailure reason, std::string text) -> std::optional<std::string> {
    if (failure) *failure = reason;
    if (detail) *detail = std::move(text);
    return std::nullopt;
  };
  const int messages = MessageFile();
  if (messages < 0) return fail(TPrinterFailure::NotReady, "no file for the spooler's answer: " + ErrorText(errno));
  int error = 0;
  const pid_t pid = Spawn({"lpstat", "-r", "-d", "-a"}, -1, messages, &error);
  if (pid < 0) {
    close(messages);
    return fail(error == ENOENT ? TPrinterFailure::NoSpooler : TPrinterFailure::NotReady,
                "lpstat: " + ErrorText(error));
  }
  const std::optional<int> status = WaitFor(pid, QueryTimeout);
  const std::string answer = ReadMessages(messages);
  close(messages);
  if (!status) return fail(TPrinterFailure::NotReady, DescribeStatus("lpstat", status));

  bool running = false;
  std::string name;
  const std::vector<std::string> lines = Lines(answer);
  for (const std::string& line : lines) {
    if (line == "scheduler is running") running = true;
    constexpr std::string_view defaultPrefix = "system default destination: ";
    if (StartsWithNoCase(line, defaultPrefix)) name = Trimmed(line.substr(defaultPrefix.size()));
  }
  const std::string firstLine = lines.empty() ? DescribeStatus("lpstat", status) : lines.front();
  if (!running) return fail(TPrinterFailure::NotReady, firstLine);
  if (name.empty()) return fail(TPrinterFailure::NotReady, "no default destination");
  const std::string queue = name.substr(0, name.find('/'));  // without an instance
  for (const std::string& line : lines)
    if (line.starts_with(queue + " accepting requests")) return name;
  return fail(TPrinterFailure::NotReady, name + " does not accept jobs");
}

TPrinterChannel::~TPrinterChannel() {
  if (IsOpen()) Close();
}

bool TPrinterChannel::Fail(TPrinterFailure failure, std::string detail) {
  Problem = failure;
  Detail = std::move(detail);
  return false;
}

bool TPrinterChannel::Open() {
  if (IsOpen()) return false;
  Problem = TPrinterFailure::None;
  Detail.clear();
  Buffer.clear();

  if (TUserStandIn* standIn = ActiveStandIn(); standIn != nullptr && standIn->PrinterFile()) {
    const std::string& path = *standIn->PrinterFile();
    if (path.empty()) return Fail(TPrinterFailure::NotReady, "the scripted printer is unavailable");
    Output = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Output < 0) return Fail(TPrinterFailure::NotReady, path + ": " + ErrorText(errno));
    return true;
  }

  TPrinterFailure failure = TPrinterFailure::None;
  std::string detail;
  if (!DefaultPrinter(&failure, &detail)) return Fail(failure, std::move(detail));

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Fail(TPrinterFailure::NotStarted, "pipe: " + ErrorText(errno));
  JobMessages = MessageFile();
  if (JobMessages < 0) {
    const int error = errno;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return Fail(TPrinterFailure::NotStarted, "no file for the spooler's answer: " + ErrorText(error));
  }
  int error = 0;
  Job = Spawn({"lp", "-s", "-o", "raw"}, pipeEnds[0], JobMessages, &error);
  close(pipeEnds[0]);
  if (Job < 0) {
    close(pipeEnds[1]);
    close(JobMessages);
    JobMessages = -1;
    return Fail(error == ENOENT ? TPrinterFailure::NoSpooler : TPrinterFailure::NotStarted, "lp: " + ErrorText(error));
  }
  // Non-blocking, so that a spooler that stops reading cannot hang the program.
  fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
  Output = pipeEnds[1];
  return true;
}

bool TPrinterChannel::Write(std::string_view bytes) {
  if (!IsOpen()) return Fail(TPrinterFailure::NotOpen, "the printer channel is not open");
  if (Problem != TPrinterFailure::None) return false;
  Buffer.append(bytes);
  return Buffer.size() < BufferSize || Flush();
}

bool TPrinterChannel::Flush() {
  size_t done = 0;
  while (done < Buffer.size()) {
    const ssize_t written = WriteWithoutSigpipe(Output, Buffer.data() + done, Buffer.size() - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{Output, POLLOUT, 0};
      const int answer = poll(&ready, 1, WriteTimeoutMs);
      if (answer == 0) return Fail(TPrinterFailure::WriteFailed, "the spooler took no bytes for 30 s");
      if (answer < 0 && errno != EINTR) return Fail(TPrinterFailure::WriteFailed, "poll: " + ErrorText(errno));
      continue;  // an error or hang-up shows at the next write
    }
    return Fail(TPrinterFailure::WriteFailed, written < 0 ? ErrorText(errno) : "nothing written");
  }
  Buffer.clear();
  return true;
}

bool TPrinterChannel::Close() {
  if (!IsOpen()) {
    // A failure of Open stays the reason.
    if (Problem == TPrinterFailure::None) Fail(TPrinterFailure::NotOpen, "the printer channel is not open");
    return false;
  }
  if (Problem == TPrinterFailure::None) Flush();
  Buffer.clear();
  const bool closed = close(Output) == 0 || errno == EINTR;
  const int closeError = errno;
  Output = -1;

  if (Job < 0) {
    if (!closed && Problem == TPrinterFailure::None) Fail(TPrinterFailure::WriteFailed, ErrorText(closeError));
    return Problem == TPrinterFailure::None;
  }
  const std::optional<int> status = WaitFor(Job, JobTimeout);
  const std::string said = Trimmed(ReadMessages(JobMessages));
  close(JobMessages);
  JobMessages = -1;
  Job = -1;
  const bool accepted = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  if (!accepted) {
    const std::string reason = said.empty() ? DescribeStatus("lp", status) : said;
    if (Problem == TPrinterFailure::None)
      Fail(TPrinterFailure::JobRefused, reason);
    else
      Detail += "; " + reason;
  }
  return Problem == TPrinterFailure::None;
}
