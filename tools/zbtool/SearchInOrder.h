#pragma once
// Several collection files searched at once, their results handed on in the
// order the files were named, as if they had been searched one by one.

#include <functional>
#include <string>
#include <vector>

#include "zbtool/CollectionScan.h"
#include "zbtool/Files.h"

// What the search of one file has to say: its hit lines, its messages and
// how it went.
struct TFileSearch {
  std::string Out;
  std::string Err;
  bool Found = false;   // at least one hit
  bool Missed = false;  // the file could not be searched
};

// A worker's buffers, kept from one file to the next.
struct TSearchScratch {
  TInput Input;
  TCollectionScan Scan;
};

using TSearchOneFile = std::function<TFileSearch(const std::string& path, TSearchScratch& scratch)>;

namespace zbtool {

// Runs search for every path on up to threads threads and calls deliver on
// the calling thread for each result in the order of paths, as soon as that
// file and those before it are done. Workers run only a few files ahead of
// what was delivered, so the results held at once stay few.
void SearchInOrder(const std::vector<std::string>& paths, const TSearchOneFile& search,
                   const std::function<void(const TFileSearch&)>& deliver, unsigned threads);

// The threads for count files: one a processor, at most 8, and one for every
// 8 files.
unsigned SearchThreads(size_t count);

}  // namespace zbtool
