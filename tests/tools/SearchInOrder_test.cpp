/*
 * Runs a search function over many paths on a given number of threads and checks that the results
 * are delivered in the order of the paths. The search function counts its calls and how many run
 * at once in atomics, as it is called from several threads. The delivered text has no lock, so the
 * test relies on deliveries not overlapping.
 */
#include "zbtool/SearchInOrder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Files that take different times, the early ones longest: the results still
// come in the order named, each file searched once, on several threads.
class SearchInOrderThreads : public ::testing::TestWithParam<unsigned> {};

TEST_P(SearchInOrderThreads, DeliversInTheOrderOfThePaths) {
  const unsigned threads = GetParam();
  std::vector<std::string> paths;
  for (int n = 0; n < 60; ++n) paths.push_back(std::to_string(n));
  std::atomic<int> searched{0};
  std::atomic<int> running{0}, mostRunning{0};
  auto search = [&](const std::string& path, TSearchScratch&) {
    const int now = ++running;
    // Raises mostRunning to now. A failed exchange loads the current value into most, so the loop
    // ends once another thread has recorded as much.
    for (int most = mostRunning; now > most && !mostRunning.compare_exchange_weak(most, now);) {
    }
    // Path 0 sleeps 1200 microseconds and path 59 only 20, so later files tend to finish first.
    std::this_thread::sleep_for(std::chrono::microseconds(60 - std::stoi(path)) * 20);
    ++searched;
    --running;
    TFileSearch result;
    result.Out = path + "\n";
    result.Found = std::stoi(path) % 2 == 0;
    return result;
  };
  std::string delivered;
  zbtool::SearchInOrder(
      paths, search, [&](const TFileSearch& result) { delivered += result.Out; }, threads);
  std::string expected;
  for (const std::string& path : paths) expected += path + "\n";
  EXPECT_EQ(delivered, expected) << threads;
  EXPECT_EQ(searched, 60);
  EXPECT_EQ(mostRunning > 1, threads > 1) << threads;
}

INSTANTIATE_TEST_SUITE_P(SearchInOrder, SearchInOrderThreads, ::testing::Values(1u, 3u, 8u),
                         [](const ::testing::TestParamInfo<unsigned>& row) {
                           return std::to_string(row.param) + (row.param == 1 ? "Thread" : "Threads");
                         });

TEST(SearchThreads, OneForEveryEightFilesAndNoMoreThanEight) {
  EXPECT_EQ(zbtool::SearchThreads(0), 0u);
  EXPECT_EQ(zbtool::SearchThreads(1), 1u);
  EXPECT_EQ(zbtool::SearchThreads(8), 1u);
  // One thread for eight files would make 25 here, so the upper limit applies.
  EXPECT_LE(zbtool::SearchThreads(200), 8u);
  EXPECT_GE(zbtool::SearchThreads(200), 1u);
}

}  // namespace
