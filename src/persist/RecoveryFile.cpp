/*
 * Turns the collection state into a recovery image and back, and the image into bytes and back.
 * The file starts with a fixed part at set offsets, followed by the selection's positions, the two
 * names, and then a collection header with state block and the records in the collection format.
 * EncodeFixed and DecodeFixed must agree on each offset, and WriteRecoveryImage and
 * ReadRecoveryImage on the order of the parts. ImageOfState only reads the state, while
 * RestoreImage replaces it, relying on the checks made during reading.
 */
#include "persist/RecoveryFile.h"

#include <algorithm>
#include <cstring>

#include "format/CollectionFile.h"
#include "store/Bytes.h"

namespace persist {

namespace {

// Exactly 16 bytes long, as the process number follows at offset 16.
constexpr std::string_view RecoveryMarker = "Zettlbox_WIED1_\x1a";
// Bits of the flag byte at offset 104, so each must stay a separate power of two. A file read
// whole, with its identity and hash known, gives 1 + 2 + 4 + 8 = 15; one read in part without the
// hash gives 1 + 4 = 5.
constexpr uint8_t FileKnown = 1, FileComplete = 2, IdentityKnown = 4, HashKnown = 8;

void EncodeFixed(const TRecoveryImage& image, uint8_t* bytes) {
  std::memcpy(bytes, RecoveryMarker.data(), RecoveryMarker.size());
  store::PutLong(bytes + 16, static_cast<uint32_t>(image.Writer.Pid));
  store::PutQuad(bytes + 20, image.Writer.Start);
  store::SetSlotText(reinterpret_cast<char*>(bytes + 28), HostNameSize, image.Writer.Host);
  store::PutQuad(bytes + RecoveryTimeOffset, static_cast<uint64_t>(image.WrittenAt));
  bytes[100] = image.CurrentSet == SelectionSet ? 1 : 0;
  store::PutWord(bytes + 101, image.Current[SelectionSet]);
  bytes[103] = image.IncludeState ? 1 : 0;
  const TLoadedFile& loaded = image.Loaded;
  bytes[104] = static_cast<uint8_t>((loaded.Path.empty() ? 0 : FileKnown) | (loaded.Complete ? FileComplete : 0) |
                                    (loaded.Identity ? IdentityKnown : 0) |
                                    (loaded.Identity && loaded.Identity->HashKnown ? HashKnown : 0));
  // Without an identity the fields get default values, and the missing IdentityKnown flag makes
  // DecodeFixed pass over them.
  const TFileIdentity identity = loaded.Identity.value_or(TFileIdentity{});
  store::PutQuad(bytes + 105, identity.Device);
  store::PutQuad(bytes + 113, identity.Inode);
  store::PutQuad(bytes + 121, identity.Size);
  store::PutQuad(bytes + 129, static_cast<uint64_t>(identity.ModifiedNs));
  store::PutQuad(bytes + 137, identity.Hash);
  // Categories count from 1 but their blocks from 0: category 1 starts at 145, category 2 one
  // CategoryFieldNamesSize later.
  for (int c = 1; c <= CategoryCount; ++c)
    image.FieldNames.Encode(c, bytes + 145 + CategoryFieldNamesSize * static_cast<size_t>(c - 1));
  store::PutWord(bytes + 901, static_cast<uint16_t>(image.Selection.size()));
  store::PutWord(bytes + 903, static_cast<uint16_t>(image.FileName.size()));
  store::PutWord(bytes + 905, static_cast<uint16_t>(loaded.Path.size()));
}

// The lengths of the selection and the two names behind the fixed part;
// false when the bytes are no recovery file or the lengths are out of range.
[[nodiscard]] bool DecodeFixed(const uint8_t* bytes, TRecoveryImage& image, size_t& fileNameSize, size_t& pathSize) {
  // Checked before anything is taken from the bytes: the marker, and that the byte for the current
  // set is 0 or 1, the two values EncodeFixed writes.
  if (store::ByteText(bytes, RecoveryMarker.size()) != RecoveryMarker || bytes[100] > 1) return false;
  image.Writer.Pid = static_cast<int32_t>(store::GetLong(bytes + 16));
  image.Writer.Start = store::GetQuad(bytes + 20);
  image.Writer.Host = std::string(store::SlotText(reinterpret_cast<const char*>(bytes + 28), HostNameSize));
  image.WrittenAt = static_cast<int64_t>(store::GetQuad(bytes + RecoveryTimeOffset));
  image.CurrentSet = bytes[100] == 1 ? SelectionSet : FullSet;
  image.Current[SelectionSet] = store::GetWord(bytes + 101);
  image.IncludeState = bytes[103] != 0;
  const uint8_t flags = bytes[104];
  image.Loaded.Complete = (flags & FileComplete) != 0;
  if (flags & IdentityKnown)
    image.Loaded.Identity =
        TFileIdentity{store::GetQuad(bytes + 105), store::GetQuad(bytes + 113),
                      store::GetQuad(bytes + 121), static_cast<int64_t>(store::GetQuad(bytes + 129)),
                      store::GetQuad(bytes + 137), (flags & HashKnown) != 0};
  for (int c = 1; c <= CategoryCount; ++c)
    image.FieldNames.Decode(c, bytes + 145 + CategoryFieldNamesSize * static_cast<size_t>(c - 1));
  // The cap keeps a damaged count from claiming much memory, and the one extra place lets the size
  // check at the end still see that it was too large: 65535 becomes MaxRecords + 1 and is refused.
  image.Selection.resize(std::min<size_t>(store::GetWord(bytes + 901), MaxRecords + 1));
  fileNameSize = store::GetWord(bytes + 903);
  pathSize = (flags & FileKnown) ? store::GetWord(bytes + 905) : 0;
  return image.Selection.size() <= MaxRecords && fileNameSize <= MaxNameBytes && pathSize <= MaxNameBytes;
}

bool ReadName(TByteReader& reader, size_t size, std::string& name) {
  name.resize(size);
  // An empty name succeeds without touching the reader.
  return size == 0 || reader.Read(reinterpret_cast<uint8_t*>(name.data()), size);
}

// The settings records and the field names, between the state and an image.
template <class From, class To>
void CopySettings(const From& from, To& to) {
  to.FieldNames = from.FieldNames;
  to.Search = from.Search;
  to.Sort = from.Sort;
  to.Print = from.Print;
  to.Table = from.Table;
}

}  // namespace

// The positions in the image count from 1, as in the store. An editedAt of 0 therefore matches no
// record, and the edited text is left out.
TRecoveryImage ImageOfState(const TCollectionState& state, uint16_t editedAt, const TArticle* edited) {
  const TRecordStore& store = state.Store;
  TRecoveryImage image;
  image.Writer = base::OwnProcessMark();
  image.WrittenAt = static_cast<int64_t>(std::time(nullptr));
  image.Category = state.Category;
  image.CurrentSet = store.CurrentSet();
  image.Current = {store.Current(FullSet), store.Current(SelectionSet)};
  image.IncludeState = state.IncludeState;
  image.FileName = state.CurrentFileName;
  image.Loaded = state.Loaded;
  CopySettings(state, image);
  for (uint16_t i = 1; i <= store.Count(FullSet); ++i) {
    const TArticle* record = store.RecordAt(FullSet, i);
    // A place without a record becomes an empty article instead of being skipped, so the later
    // records keep their positions and the selection still points at the right ones.
    image.Records.push_back(i == editedAt && edited ? *edited : record ? *record : TArticle{});
  }
  // The selection shares its records with the full set, so a member is found by comparing pointers
  // and stored as its position: members that are the full set's records 3 and 7 give 3 and 7. A
  // member not found there is left out.
  for (uint16_t j = 1; j <= store.Count(SelectionSet); ++j) {
    const TArticle* member = store.RecordAt(SelectionSet, j);
    for (uint16_t i = 1; i <= store.Count(FullSet); ++i)
      if (store.RecordAt(FullSet, i) == member) {
        image.Selection.push_back(i);
        break;
      }
  }
  return image;
}

// Needs selection positions between 1 and the record count, which ReadRecoveryImage has checked.
// The records come first, then the selection that points to them, then the current positions,
// which depend on both counts.
void RestoreImage(TCollectionState& state, const TRecoveryImage& image) {
  TRecordStore& store = state.Store;
  store.DiscardAll();
  for (size_t i = 0; i < image.Records.size(); ++i)
    if (TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(i + 1))) *record = image.Records[i];
  store.ResizeFullSet(static_cast<uint16_t>(image.Records.size()));
  // Puts the full set's own record pointers into the selection, not copies, so a change to a
  // record shows in both sets.
  for (size_t j = 0; j < image.Selection.size(); ++j)
    store.Item(static_cast<uint16_t>(j + 1), SelectionSet) = store.RecordAt(FullSet, image.Selection[j]);
  store.MakeSelection(static_cast<uint16_t>(image.Selection.size()));
  store.MoveTo(FullSet, image.Current[FullSet]);
  store.MoveTo(SelectionSet, image.Current[SelectionSet]);
  // An empty selection cannot be the current set, whatever the image says.
  store.MakeCurrent(image.Selection.empty() ? FullSet : image.CurrentSet);
  // The restored work is in no collection file yet; without this mark the Keep that follows in
  // OfferRecovery would find nothing to write.
  store.SetModified(true);
  state.Category = image.Category;
  CopySettings(image, state);
  state.IncludeState = image.IncludeState;
  state.CurrentFileName = image.FileName;
  state.Loaded = image.Loaded;
}

bool WriteRecoveryImage(TByteWriter& writer, const TRecoveryImage& image) {
  // Refused before the first byte is written, because DecodeFixed turns down longer names and the
  // file could not be read back.
  if (image.FileName.size() > MaxNameBytes || image.Loaded.Path.size() > MaxNameBytes) return false;
  // The vector starts zeroed, so bytes that EncodeFixed leaves alone do not vary between two
  // images of the same work, which TRecoveryKeeper compares. Each selected position takes two
  // bytes: three of them add 6.
  std::vector<uint8_t> fixed(RecoveryFixedSize + 2 * image.Selection.size());
  EncodeFixed(image, fixed.data());
  for (size_t j = 0; j < image.Selection.size(); ++j)
    store::PutWord(fixed.data() + RecoveryFixedSize + 2 * j, image.Selection[j]);
  fixed.insert(fixed.end(), image.FileName.begin(), image.FileName.end());
  fixed.insert(fixed.end(), image.Loaded.Path.begin(), image.Loaded.Path.end());
  // The full set's position and the search, sort, print and table settings have no place in the
  // fixed part; they travel in this block.
  const TStateBlock block = format::MakeStateBlock(image.Current[FullSet], image.Search, image.Sort, image.Print,
                                                   image.Table, image.FieldNames, image.Category);
  bool written =
      writer.Write(fixed.data(), fixed.size()) &&
      format::WriteCollectionHeader(writer, image.Category, &block, static_cast<uint16_t>(image.Records.size()));
  // After the first failed write the remaining records are passed over and the answer is false.
  for (const TArticle& record : image.Records) written = written && format::WriteRecordBlock(writer, record);
  return written;
}

std::optional<TRecoveryImage> ReadRecoveryImage(TByteReader& reader) {
  TRecoveryImage image;
  uint8_t fixed[RecoveryFixedSize];
  size_t fileNameSize = 0, pathSize = 0;
  if (!reader.Read(fixed, sizeof fixed) || !DecodeFixed(fixed, image, fileNameSize, pathSize)) return std::nullopt;
  for (uint16_t& position : image.Selection) {
    uint8_t word[2];
    if (!reader.Read(word, 2)) return std::nullopt;
    position = store::GetWord(word);
  }
  if (!ReadName(reader, fileNameSize, image.FileName) || !ReadName(reader, pathSize, image.Loaded.Path))
    return std::nullopt;
  // The state block is asked for in any case, whatever IncludeState says, since the settings and
  // the position come from it. A header without one makes the image unreadable.
  const TCollectionHeader header = format::ReadCollectionHeader(reader, true);
  TFieldTable table;
  // The record count is checked here, before it sets the size of Records below.
  if (!header.Valid || !header.State || header.Version != VersionMarker || !format::ReadFieldTable(reader, table) ||
      table.RecordCount > MaxRecords)
    return std::nullopt;
  image.Category = header.Category;
  image.Current[FullSet] = header.State->Position;
  image.Search = header.State->Search;
  image.Sort = header.State->Sort;
  image.Print = header.State->Print;
  image.Table = header.State->Table;
  image.Records.resize(table.RecordCount);
  for (TArticle& record : image.Records)
    if (!format::ReadRecordBlock(reader, header.Version, table.Capacities, record)) return std::nullopt;
  // Can only be checked now that the number of records is known: with 7 records, a position of 0
  // or 8 refuses the whole image.
  for (uint16_t position : image.Selection)
    if (position < 1 || position > image.Records.size()) return std::nullopt;
  return image;
}

}  // namespace persist
