#include "print/PrintText.h"

#include "platform/Charset.h"

void AppendConverted(std::string& out, std::string_view ansi, TPrintTarget target) {
  if (!WritesOem(target)) {
    out.append(ansi);
    return;
  }
  for (char c : ansi) out.push_back(static_cast<char>(AnsiCharToOem(static_cast<unsigned char>(c))));
}

char RuleCharacter(unsigned char oem, TPrintTarget target) {
  return static_cast<char>(WritesOem(target) ? oem : OemCharToAnsi(oem));
}
