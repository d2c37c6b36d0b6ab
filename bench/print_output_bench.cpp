// Writing 500 records as an export file, against writing the same bytes as
// the plainest safe replacement does (one write, fsync, rename, the old
// file's attributes kept): the engine replaces the file the same way.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OwnFolder.h"
#include "PlainReplacingWrite.h"
#include "format/PrintSettings.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"

namespace {

// The rows are made once in the constructor and by arithmetic alone, so every run prints the same
// text and the timed loops pay nothing for making it.
class TBenchSource : public TPrintSource {
 public:
  TBenchSource() {
    for (int j = 0; j < 500; ++j) {
      std::array<std::string, FieldCount> row;
      for (int k = 0; k < FieldCount; ++k) {
        // At least half the field's capacity and always below it: a capacity of 60 gives 30 + (1 *
        // 7 + 2 * 13) % 30 = 33 for j = 1, k = 2.
        const size_t length = FieldCapacity[k] / 2 + static_cast<size_t>((j * 7 + k * 13) % (FieldCapacity[k] / 2));
        row[k] = std::string(length, static_cast<char>('a' + (j + k) % 26));
        row[k][0] = static_cast<char>(0xE4);  // an umlaut to convert
      }
      Rows.push_back(row);
    }
  }
  uint16_t Count() const override { return static_cast<uint16_t>(Rows.size()); }
  std::string_view FieldText(uint16_t position, int field) const override {
    // Position and field both count from 1, so (1, 1) is Rows[0][0]. The view points into Rows,
    // which stays unchanged after the constructor, and must not outlive the source.
    return Rows[position - 1][field - 1];
  }

 private:
  std::vector<std::array<std::string, FieldCount>> Rows;
};

const TPrintFieldNames kNames = {"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"};

TPrintSettings Settings(TPrintFormat format) {
  TPrintSettings s;
  s.FormatList = format == TPrintFormat::List;
  s.FormatForm = format == TPrintFormat::Form;
  s.TargetPrinter = 0;
  s.TargetAscii = 1;
  // Matches the 500 rows of TBenchSource; change both together.
  s.RangeEnd = 500;
  s.LinesPerPage = 64;
  s.SingleSheet = 0;
  return s;
}

std::string OutputPath() { return (OwnFolder() / "zb-print-bench.asc").string(); }

[[nodiscard]] bool RunJob(const TPrintSettings& s, const TPrintJob& job, const TBenchSource& records) {
  TPrintOutput output;
  // Answers the choice of file at once with the same path each time, so from the second job on an
  // existing file is replaced.
  output.ChooseExportFile = [](std::string& path) {
    path = OutputPath();
    return true;
  };
  return print::RunPrintJob(s, job, records, kNames, output);
}

void PrintJob(benchmark::State& state, TPrintFormat format) {
  const TBenchSource records;
  const TPrintSettings s = Settings(format);
  // Prepared outside the loop: only RunPrintJob is timed.
  const TPrintJob job = *print::PreparePrintJob(s, records, kNames);
  for (auto _ : state)
    if (!RunJob(s, job, records)) {
      state.SkipWithError("the job was not written");
      break;
    }
  // The size has to be read before the file is removed below; each pass writes the same bytes, so
  // the last file's size counts for all.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(OutputPath())));
  std::filesystem::remove(OutputPath());
}

// The same bytes as the engine wrote, in one write with fsync and rename,
// keeping the old file's mode and attributes as the engine's writer does.
void ReplacingWrite(benchmark::State& state, TPrintFormat format) {
  const TBenchSource records;
  const TPrintSettings s = Settings(format);
  // One untimed job supplies the bytes and leaves its file in place, so that even the first timed
  // write has an old file whose attributes it must copy.
  if (!RunJob(s, *print::PreparePrintJob(s, records, kNames), records)) {
    state.SkipWithError("the job was not written");
    return;
  }
  std::ifstream in(OutputPath(), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state)
    if (!PlainReplacingWrite(OutputPath(), bytes, true)) {
      state.SkipWithError("cannot write the output file");
      break;
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  std::filesystem::remove(OutputPath());
}

// Registered in pairs, so each format's job is reported right before its yardstick.
BENCHMARK_CAPTURE(PrintJob, List, TPrintFormat::List)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplacingWrite, List, TPrintFormat::List)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintJob, Form, TPrintFormat::Form)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplacingWrite, Form, TPrintFormat::Form)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunInOwnFolder(argc, argv); }
