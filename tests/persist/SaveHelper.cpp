// A process that saves through the program's writers for the tests that kill
// it or leave it running:
//   save_helper loop TARGET RECORDS collection|export named|unnamed
//     saves version 1, 2, 3, ... of a collection of RECORDS records, one after
//     another until it is killed, writing "saving N" on standard output as
//     each save begins;
//   save_helper leave TARGET named   saves a collection of 10 records, opens
//     another save of it, writes and ends at once, as if killed;
//   save_helper hold TARGET named    the same, but says "ready" and waits.
// Field 1 of record i of version v reads "Fassung v Satz i".
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "format/CollectionFile.h"
#include "format/ReplacingFileWriter.h"
#include "print/ExportFile.h"

namespace {

TArticle RecordOf(unsigned version, unsigned i) {
  TArticle record;
  record.SetField(1, "Fassung " + std::to_string(version) + " Satz " + std::to_string(i));
  record.SetField(6, std::string(60, 'x'));
  return record;
}

bool WriteVersion(TByteWriter& writer, unsigned version, uint16_t records) {
  bool written = format::WriteCollectionHeader(writer, 1, nullptr, records);
  for (unsigned i = 1; written && i <= records; ++i) written = format::WriteRecordBlock(writer, RecordOf(version, i));
  return written;
}

// An export file takes the same bytes through its own channel.
class TExportWriter : public TByteWriter {
 public:
  explicit TExportWriter(TExportFile& file) : File(file) {}
  bool Write(const uint8_t* data, size_t n) override {
    return File.Write(std::string_view(reinterpret_cast<const char*>(data), n));
  }

 private:
  TExportFile& File;
};

bool SaveVersion(const std::string& target, unsigned version, uint16_t records, bool asExport) {
  if (asExport) {
    TExportFile file(target);
    TExportWriter writer(file);
    return file.Open() && WriteVersion(writer, version, records) && file.Close();
  }
  TReplacingFileWriter writer;
  return writer.Open(target) && WriteVersion(writer, version, records) && writer.Commit();
}

int Usage() {
  std::fprintf(stderr, "usage: save_helper loop|leave|hold TARGET ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string mode = argv[1];
  const std::string target = argv[2];
  if (mode == "loop" && argc == 6) {
    TReplacingFile::UseNamedTemporaries(std::string_view(argv[5]) == "named");
    const auto records = static_cast<uint16_t>(std::atoi(argv[3]));
    const bool asExport = std::string_view(argv[4]) == "export";
    for (unsigned version = 1;; ++version) {
      std::printf("saving %u\n", version);
      std::fflush(stdout);
      if (!SaveVersion(target, version, records, asExport)) return 1;
    }
  }
  if ((mode == "leave" || mode == "hold") && argc == 4) {
    TReplacingFile::UseNamedTemporaries(std::string_view(argv[3]) == "named");
    TReplacingFileWriter writer;
    if (!writer.Open(target) || !WriteVersion(writer, 1, 10) || !writer.Commit()) return 1;
    TReplacingFile file;
    const std::string bytes = "angefangen";
    if (!file.Open(target) || !file.Write(bytes.data(), bytes.size())) return 1;
    if (mode == "leave") _exit(0);  // no destructor runs, as after a kill
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) pause();
  }
  return Usage();
}
