#pragma once
// A CUPS scheduler of the test's own, started by tests/support/private-cups.sh
// in a temporary folder and reached through CUPS_SERVER. The environment of
// the test points every CUPS client at it and at a home folder of its own,
// so neither the machine's scheduler nor its settings are used or changed.

#include <chrono>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"

class TPrivateCups {
 public:
  TPrivateCups();   // starts the scheduler; see Ready
  ~TPrivateCups();  // stops it and removes its folder

  // False when it could not start; Problem says why.
  bool Ready() const { return Started; }
  const std::string& Problem() const { return Trouble; }
  // True when a missing scheduler must fail the test (CI) instead of skipping it.
  static bool Required();

  // The default printer: LPDEST names the queue ("zb-raw", "zb-ps",
  // "zb-closed"); null leaves it to lpoptions and the scheduler (none set).
  void UseQueue(const char* queue);
  // The private user's ~/.cups/lpoptions, as `lpoptions -d` writes it.
  void WriteLpoptions(const std::string& text);
  std::string SocketPath() const { return Dir + "/cups.sock"; }
  // The user's configuration folder ($XDG_CONFIG_HOME), of the test's own.
  std::string ConfigFolder() const { return Dir + "/config"; }
  // Freezes the scheduler (SIGSTOP): it keeps taking connections but answers
  // nothing, until Resume.
  void Freeze();
  void Resume();
  std::string Folder() const { return Dir; }

  // The jobs of a queue as its printer received them (file contents by job
  // id), once at least count have arrived or the timeout has passed.
  std::vector<std::string> Printed(const std::string& queue, size_t count,
                                   std::chrono::seconds timeout = std::chrono::seconds(60)) const;
  // Job ids of the files Printed found, in the same order.
  std::vector<int> PrintedJobs(const std::string& queue) const;
  // The document the program handed over for a job (the scheduler keeps it).
  std::string Document(int job) const;

 private:
  std::string Script(const std::string& verb) const;

  std::string Dir;
  bool Started = false;
  std::string Trouble;
  TScopedEnvironment Environment;
};

// The text of a PDF document, page by page (pdftotext -layout); empty when
// it is no PDF.
std::vector<std::string> PdfPageTexts(const std::string& pdf);

// The names of the fonts a PDF document uses (pdffonts), subset prefixes
// left out; empty when it is no PDF.
std::vector<std::string> PdfFonts(const std::string& pdf);

// The words of a PDF document where they stand on their pages (pdftotext
// -bbox), in points from the top left corner.
struct TPdfWord {
  int Page = 0;  // 1-based
  std::string Text;  // UTF-8
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TPdfLayout {
  double PageWidth = 0, PageHeight = 0;  // of the first page
  std::vector<TPdfWord> Words;
};
TPdfLayout PdfWords(const std::string& pdf);
