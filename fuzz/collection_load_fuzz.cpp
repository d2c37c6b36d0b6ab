// Feeds arbitrary bytes as a collection file through the start-up load: the
// file is opened and read by the loader into the record store with its state
// block in effect; what was loaded is then searched with the loaded search
// settings, sorted with the loaded sort settings and exported as a List with
// the loaded print settings. Every message box is answered with OK.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "persist/LoadCollection.h"
#include "platform/MessageBox.h"
#include "print/PrintCommand.h"
#include "search/SearchRecords.h"
#include "session/ClippingState.h"
#include "sort/RecordComparison.h"
#include "sort/SortRecords.h"
#include "testing/Script.h"

namespace {

// Lets the print code read the loaded store without copying it. The store is held by reference and
// must outlive this object, and Count asks for the current set anew at each call.
class TStoreSource : public TPrintSource {
 public:
  explicit TStoreSource(const TRecordStore& store) : Store(store) {}
  uint16_t Count() const override { return Store.Count(Store.CurrentSet()); }
  std::string_view FieldText(uint16_t position, int field) const override { return Store.FieldText(position, field); }

 private:
  const TRecordStore& Store;
};

// Counts what a run writes instead of keeping it.
class TCountingChannel : public TOutputChannel {
 public:
  explicit TCountingChannel(size_t& bytes) : Bytes(bytes) {}
  bool Open() override { return true; }
  bool Close() override { return Flush(); }

 private:
  bool Drain(std::string_view bytes) override {
    Bytes += bytes.size();
    return true;
  }
  // The caller's total, not a member of its own: the channel is handed over as a unique_ptr, so
  // the sum has to live outside it.
  size_t& Bytes;
};

// Collects a set's records, whose positions start at 1, and sorts the pointers by address, not by
// content. Two results can then be compared or searched whatever order the set itself is in.
std::vector<const TArticle*> RecordsOf(const TRecordStore& store, TSet set) {
  std::vector<const TArticle*> records;
  for (uint16_t i = 1; i <= store.Count(set); ++i) records.push_back(store.RecordAt(set, i));
  std::sort(records.begin(), records.end());
  return records;
}

// Checks both sets, whichever is current. The current position is 0 exactly when a set is empty,
// else 1 to Count: with three records 1 to 3 pass, while 0 or 4 aborts.
void RequirePositionsInRange(const TRecordStore& store) {
  for (TSet set : {FullSet, SelectionSet}) {
    Require(store.Count(set) <= MaxRecords);
    Require(store.Count(set) == 0 ? store.Current(set) == 0
                                  : store.Current(set) >= 1 && store.Current(set) <= store.Count(set));
    for (uint16_t i = 1; i <= store.Count(set); ++i) Require(store.RecordAt(set, i) != nullptr);
  }
  Require(store.Count(SelectionSet) <= store.Count(FullSet));
}

// Reduces a comparison result to -1, 0 or 1, because string::compare promises only a sign: -7
// gives 0 - 1 = -1.
int Sign(int n) { return (n > 0) - (n < 0); }

void Search(TClippingState& state) {
  TQuietHost display;
  // The callback takes the place of the search dialog: it answers OK and leaves the settings
  // alone, so the loaded ones drive the search.
  search::SearchRecords(state.Store, state.Search, display, [](TWindow*, TSearchSettings&) { return IDOK; });
  RequirePositionsInRange(state.Store);
  const std::vector<const TArticle*> all = RecordsOf(state.Store, FullSet);
  // A hit must be the very object held in the full set; an equal copy at another address would
  // fail. The binary search relies on RecordsOf having sorted by address.
  for (const TArticle* hit : RecordsOf(state.Store, SelectionSet))
    Require(std::binary_search(all.begin(), all.end(), hit));
}

void Sort(TClippingState& state) {
  TRecordStore& store = state.Store;
  // Taken before sorting, as a lost, doubled or foreign record would change this list of
  // addresses, while a mere change of order does not.
  const std::vector<const TArticle*> before = RecordsOf(store, store.CurrentSet());
  TQuietHost display;
  sort::SortRecords(store, state.Sort, state.SortDialog, display, [](TWindow*, TSortDialogData&) { return IDOK; });
  Require(RecordsOf(store, store.CurrentSet()) == before);  // the same records, only their order changed
  // The ordering keys made once per sort must order as the comparison does.
  const uint16_t count = store.Count(store.CurrentSet());
  // Compares neighbours only, at most 39 pairs, which bounds the cost for large collections. Three
  // records give the pairs 1-2 and 2-3; none or one gives no pair.
  for (uint16_t i = 1; i < count && i < 40; ++i) {
    const TArticle& a = *store.RecordAt(store.CurrentSet(), i);
    const TArticle& b = *store.RecordAt(store.CurrentSet(), i + 1);
    const std::string ka = sort::OrderingKey(sort::SortKey(a, state.Sort), state.Sort);
    const std::string kb = sort::OrderingKey(sort::SortKey(b, state.Sort), state.Sort);
    // Ties count too: records that compare as equal must have equal keys.
    Require(Sign(sort::CompareRecords(a, b, state.Sort)) == Sign(ka.compare(kb)));
  }
}

void ExportList(TClippingState& state) {
  const TStoreSource records(state.Store);
  const std::string setName = store::SetName(state.Store.CurrentSet());
  std::string printerInit;
  TPrintFieldNames names;
  // Field numbers start at 1, the array at 0.
  for (int k = 1; k <= FieldCount; ++k) names[k - 1] = state.FieldNames.Get(state.Category, k);
  size_t written = 0;
  TPrintCommandContext context{records, setName, state.Print, state.PrintDialog, printerInit, names, nullptr,
                               [](std::string& path) {
                                 path = "liste.ans";
                                 return true;
                               },
                               [](TPrintDialogData& data, TWindow*) {
                                 // Marks the first of four format words and the last of three
                                 // target words, and clears the others. A word takes two bytes, so
                                 // k = 2 lands at TargetWords + 4.
                                 const uint16_t list[] = {1, 0, 0, 0}, ansiFile[] = {0, 0, 1};
                                 for (size_t k = 0; k < 4; ++k) data.SetWord(TPrintDialogData::FormatWords + 2 * k, list[k]);
                                 for (size_t k = 0; k < 3; ++k)
                                   data.SetWord(TPrintDialogData::TargetWords + 2 * k, ansiFile[k]);
                                 data.SetText(TPrintDialogData::Copies, "1");
                                 return IDOK;
                               },
                               [&written](TPrintTarget, const std::string&) {
                                 // Target and path are ignored, so this channel creates no file
                                 // named liste.ans.
                                 return std::make_unique<TCountingChannel>(written);
                               },
                               {}};
  print::ExecutePrintCommand(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so all inputs of a process share one folder, and each Put truncates the previous
  // input's file.
  static const TFuzzFolder folder("collection-load");
  const std::string path = folder.Put("sammlung.zbz", data, size);

  TScriptedUser user;
  for (int k = 0; k < 12; ++k) user.Answer(IDOK);
  TClippingState state;
  state.CurrentFileName = path;
  TQuietHost host;
  persist::LoadStartupCollection(state, host, 3);  // 3: the wish from the settings file

  // These checks hold for rejected input as well: the category stays valid, and the file name is
  // either kept or cleared.
  Require(store::IsCategory(state.Category));
  Require(state.CurrentFileName.empty() || state.CurrentFileName == path);
  RequirePositionsInRange(state.Store);
  if (state.Store.Count(FullSet) == 0) return 0;
  // The order matters: Sort and ExportList work on whichever set is current once Search is done.
  Search(state);
  Sort(state);
  ExportList(state);
  return 0;
}
