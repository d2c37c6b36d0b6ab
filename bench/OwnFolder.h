#pragma once
// A folder of the benchmark process's own for the files it writes, so that
// runs side by side never share one and a writer that looks through its
// folder sees only these files; RunInOwnFolder removes it at the end.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

inline const std::filesystem::path& OwnFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zbbench.XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string());
  }();
  return folder;
}

// The benchmarks' main.
inline int RunInOwnFolder(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (OwnFolder() != std::filesystem::temp_directory_path()) std::filesystem::remove_all(OwnFolder());
  return 0;
}
