#pragma once
// Platform-internal: the print spooler's library, loaded when printing first
// needs it, not at start: a program that never prints maps none of it (nor the
// twenty libraries it brings along), and one without it still runs and says
// why it cannot print. Its functions are resolved once, all or none.

#include <cups/cups.h>

#include <string>

#define ZB_CUPS_FUNCTIONS(X) \
  X(cupsAddOption)           \
  X(cupsCancelDestJob)       \
  X(cupsCopyDestInfo)        \
  X(cupsCreateDestJob)       \
  X(cupsDoRequest)           \
  X(cupsEncryption)          \
  X(cupsFinishDestDocument)  \
  X(cupsFreeDestInfo)        \
  X(cupsFreeDests)           \
  X(cupsFreeOptions)         \
  X(cupsGetDefault2)         \
  X(cupsGetDestMediaDefault) \
  X(cupsGetDests2)           \
  X(cupsGetNamedDest)        \
  X(cupsGetOption)           \
  X(cupsLastError)           \
  X(cupsLastErrorString)     \
  X(cupsServer)              \
  X(cupsSetServer)           \
  X(cupsStartDestDocument)   \
  X(cupsWriteRequestData)    \
  X(httpAssembleURIf)        \
  X(httpClose)               \
  X(httpConnect2)            \
  X(httpSetTimeout)          \
  X(ippAddString)            \
  X(ippDelete)               \
  X(ippFindAttribute)        \
  X(ippGetInteger)           \
  X(ippNewRequest)           \
  X(ippPort)                 \
  X(pwgMediaForLegacy)       \
  X(pwgMediaForPPD)          \
  X(pwgMediaForPWG)

struct TCupsLibrary {
#define ZB_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  ZB_CUPS_FUNCTIONS(ZB_CUPS_POINTER)
#undef ZB_CUPS_POINTER
};

namespace platform {

// The library, loaded on the first call; null when it is missing or lacks a
// function, and then *why names the file and the cause (for standard error).
const TCupsLibrary* Cups(std::string* why = nullptr);

}  // namespace platform
