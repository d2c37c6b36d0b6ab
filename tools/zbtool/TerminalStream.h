#pragma once
// A stream buffer in front of a terminal's: each line is passed on with its
// control characters and stray bytes escaped (TerminalText), so that no
// message that quotes a file, a name or an argument can steer the terminal.

#include <streambuf>
#include <string>

class TTerminalStreamBuffer : public std::streambuf {
 public:
  explicit TTerminalStreamBuffer(std::streambuf* terminal) : Terminal(terminal) {}
  ~TTerminalStreamBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void PassLines();

  std::streambuf* Terminal;
  std::string Pending;  // the text since the last line feed
};
