/*
 * Sorts system error numbers into a few faults and words a fault in German. Writers keep fault and
 * number together in a TWriteFailure; the wording follows the fault, and the number shows only for
 * Other.
 */
#include "base/WriteFault.h"

#include <cerrno>
#include <cstring>

namespace base {

TWriteFault FaultOfError(int error) {
  switch (error) {
    case 0: return TWriteFault::None;
    // TReplacingFile::Open accepts a missing target before asking here, so ENOENT is left to mean
    // a folder on the way.
    case ENOENT: return TWriteFault::FolderMissing;
    case ENOTDIR: return TWriteFault::NotAFolder;
    case EISDIR: return TWriteFault::IsAFolder;
    case EACCES:
    case EPERM: return TWriteFault::NoPermission;
    case EROFS: return TWriteFault::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    // A used-up quota or a file size limit also counts as full, even if the disk has room.
    case EFBIG: return TWriteFault::DiskFull;
    case ENAMETOOLONG: return TWriteFault::NameTooLong;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT: return TWriteFault::DeviceError;
    default: return TWriteFault::Other;
  }
}

std::string WriteFailureText(const TWriteFailure& failure) {
  std::string text;
  // Without a default, a new fault lacking a case would leave the text empty.
  switch (failure.Fault) {
    case TWriteFault::None: return {};
    case TWriteFault::FolderMissing: text = "der Ordner existiert nicht"; break;
    case TWriteFault::NotAFolder: text = "ein Teil des Pfades ist kein Ordner"; break;
    case TWriteFault::IsAFolder: text = "ist ein Verzeichnis"; break;
    case TWriteFault::NotAFile: text = "ist keine gewöhnliche Datei"; break;
    case TWriteFault::LinkRefused: text = "dem Link darf in diesem Ordner nicht gefolgt werden"; break;
    case TWriteFault::NoPermission: text = "keine Schreibberechtigung"; break;
    case TWriteFault::ReadOnly: text = "der Datenträger ist schreibgeschützt"; break;
    case TWriteFault::DiskFull: text = "der Datenträger ist voll"; break;
    case TWriteFault::NameTooLong: text = "der Name ist zu lang"; break;
    case TWriteFault::NoBackup: text = "die alte Fassung kann nicht gesichert werden"; break;
    case TWriteFault::DeviceError: text = "Ein-/Ausgabefehler des Datenträgers"; break;
    case TWriteFault::Other: {
      // EINVAL gives "Fehler des Systems EINVAL"; error 0, or a number unknown to the C library,
      // gives no name.
      const char* name = failure.Error != 0 ? strerrorname_np(failure.Error) : nullptr;
      text = std::string("Fehler des Systems") + (name ? std::string(" ") + name : std::string());
      break;
    }
  }
  // None has returned already, so a kept copy is named only after a reason.
  if (!failure.KeptCopy.empty()) text += "; die alte Fassung liegt in " + failure.KeptCopy;
  return text;
}

}  // namespace base
