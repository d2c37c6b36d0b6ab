// Writing 500 records as an export file, against writing the same bytes with
// a single write call. The engine should stay within three times of that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/PrintSettings.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"

namespace {

// Stands in for a record collection: 500 rows built once in the constructor and never changed
// afterwards, so each run prints identical text.
class TBenchSource : public TPrintSource {
 public:
  TBenchSource() {
    for (int j = 0; j < 500; ++j) {
      std::array<std::string, FieldCount> row;
      for (int k = 0; k < FieldCount; ++k) {
        // Lengths run from half the field's capacity to just below it, so no text overflows. With
        // a capacity of 60, j = 10 and k = 2 give 30 + 96 % 30 = 36 characters.
        const size_t length = FieldCapacity[k] / 2 + static_cast<size_t>((j * 7 + k * 13) % (FieldCapacity[k] / 2));
        row[k] = std::string(length, static_cast<char>('a' + (j + k) % 26));
        row[k][0] = static_cast<char>(0xE4);  // an umlaut to convert
      }
      Rows.push_back(row);
    }
  }
  uint16_t Count() const override { return static_cast<uint16_t>(Rows.size()); }
  // Position and field both count from 1, so (1, 1) is Rows[0][0]; neither is range-checked. The
  // view points into Rows and is valid only while this source lives.
  std::string_view FieldText(uint16_t position, int field) const override {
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
  s.RangeEnd = 500;
  s.LinesPerPage = 64;
  s.SingleSheet = 0;
  return s;
}

std::string OutputPath() { return (std::filesystem::temp_directory_path() / "zb-print-bench.asc").string(); }

// The callback supplies the path and returns true in place of a user choosing a file.
void RunJob(const TPrintSettings& s, const TPrintJob& job, const TBenchSource& records) {
  TPrintOutput output;
  output.ChooseExportFile = [](std::string& path) {
    path = OutputPath();
    return true;
  };
  RunPrintJob(s, job, records, kNames, output);
}

void PrintJob(benchmark::State& state, TPrintFormat format) {
  const TBenchSource records;
  const TPrintSettings s = Settings(format);
  // Prepared once before the loop, so the timing covers the run of the job but not its
  // preparation.
  const TPrintJob job = *PreparePrintJob(s, records, kNames);
  for (auto _ : state) RunJob(s, job, records);
  // The size is that of the last pass's file, taken as the size of each pass, so it must be read
  // before the file is removed.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(OutputPath())));
  std::filesystem::remove(OutputPath());
}

// The same bytes as the engine wrote, in one call.
void OneWrite(benchmark::State& state, TPrintFormat format) {
  const TBenchSource records;
  const TPrintSettings s = Settings(format);
  // An untimed engine run produces the reference bytes, which are read into memory before the loop
  // truncates the same file.
  RunJob(s, *PreparePrintJob(s, records, kNames), records);
  std::ifstream in(OutputPath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = OutputPath();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure too. The break skips the close at the loop's end, hence
    // the separate one here.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("cannot write the output file");
      if (fd >= 0) ::close(fd);
      break;
    }
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  std::filesystem::remove(path);
}

// Each engine run is registered next to its single write, so the two times to compare appear
// together.
BENCHMARK_CAPTURE(PrintJob, List, TPrintFormat::List)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneWrite, List, TPrintFormat::List)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintJob, Form, TPrintFormat::Form)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneWrite, Form, TPrintFormat::Form)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
