#include "zbtool/SearchInOrder.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace zbtool {

namespace {

// The shared state of one run. Files are handed out by a counter and each
// result has its own slot and flag, so that workers never wait for each
// other: a lock taken for every file of a few dozen microseconds costs more
// in sleeping and waking than the searching.
struct TQueue {
  explicit TQueue(size_t count) : Results(count), Ready(new std::atomic<bool>[count]) {
    for (size_t n = 0; n < count; ++n) Ready[n].store(false, std::memory_order_relaxed);
  }

  std::vector<TFileSearch> Results;
  std::unique_ptr<std::atomic<bool>[]> Ready;
  std::atomic<size_t> Next{0};
  std::atomic<size_t> Delivered{0};
  size_t Ahead = 0;  // how many files beyond the delivered ones may be in work
};

void Work(TQueue& queue, const std::vector<std::string>& paths, const TSearchOneFile& search) {
  TSearchScratch scratch;
  for (;;) {
    const size_t n = queue.Next.fetch_add(1);
    if (n >= paths.size()) return;
    for (size_t delivered = queue.Delivered.load(); n >= delivered + queue.Ahead; delivered = queue.Delivered.load())
      queue.Delivered.wait(delivered);
    queue.Results[n] = search(paths[n], scratch);
    queue.Ready[n].store(true, std::memory_order_release);
    queue.Ready[n].notify_one();
  }
}

}  // namespace

unsigned SearchThreads(size_t count) {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  // A thread costs about as much to start as searching a few files.
  return static_cast<unsigned>(std::min<size_t>({processors, 8, (count + 7) / 8}));
}

void SearchInOrder(const std::vector<std::string>& paths, const TSearchOneFile& search,
                   const std::function<void(const TFileSearch&)>& deliver, unsigned threads) {
  if (threads <= 1) {
    TSearchScratch scratch;
    for (const std::string& path : paths) deliver(search(path, scratch));
    return;
  }
  TQueue queue(paths.size());
  queue.Ahead = 4 * static_cast<size_t>(threads);
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back([&] { Work(queue, paths, search); });
  for (size_t n = 0; n < paths.size(); ++n) {
    queue.Ready[n].wait(false, std::memory_order_acquire);
    deliver(queue.Results[n]);
    queue.Results[n] = TFileSearch();
    queue.Delivered.store(n + 1);
    queue.Delivered.notify_all();
  }
}

}  // namespace zbtool
