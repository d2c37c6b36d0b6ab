#include "persist/RecoveryFile.h"

#include <algorithm>
#include <cstring>

#include "format/CollectionFile.h"
#include "store/Bytes.h"

namespace {

constexpr std::string_view RecoveryMarker = "Zettlbox_WIED1_\x1a";
constexpr size_t NameSlot = 80;
constexpr uint8_t FileKnown = 1, FileComplete = 2, IdentityKnown = 4;

char* Slot(uint8_t* bytes, size_t offset) { return reinterpret_cast<char*>(bytes + offset); }
std::string SlotString(const uint8_t* bytes, size_t offset, size_t size) {
  return std::string(SlotText(reinterpret_cast<const char*>(bytes + offset), size));
}

void EncodeFixed(const TRecoveryImage& image, uint8_t* bytes) {
  std::memcpy(bytes, RecoveryMarker.data(), RecoveryMarker.size());
  PutLong(bytes + 16, static_cast<uint32_t>(image.Writer.Pid));
  PutQuad(bytes + 20, image.Writer.Start);
  SetSlotText(Slot(bytes, 28), HostNameSize, image.Writer.Host);
  PutQuad(bytes + RecoveryTimeOffset, static_cast<uint64_t>(image.WrittenAt));
  bytes[100] = image.CurrentSet == SelectionSet ? 1 : 0;
  PutWord(bytes + 101, image.Current[SelectionSet]);
  bytes[103] = image.IncludeState ? 1 : 0;
  SetSlotText(Slot(bytes, 104), NameSlot, image.FileName);
  const TLoadedFile& loaded = image.Loaded;
  bytes[184] = static_cast<uint8_t>((loaded.Path.empty() ? 0 : FileKnown) | (loaded.Complete ? FileComplete : 0) |
                                    (loaded.Identity ? IdentityKnown : 0));
  SetSlotText(Slot(bytes, 185), NameSlot, loaded.Path);
  const TFileIdentity identity = loaded.Identity.value_or(TFileIdentity{});
  PutQuad(bytes + 265, identity.Device);
  PutQuad(bytes + 273, identity.Inode);
  PutQuad(bytes + 281, identity.Size);
  PutQuad(bytes + 289, static_cast<uint64_t>(identity.ModifiedNs));
  PutQuad(bytes + 297, identity.Hash);
  for (int c = 1; c <= CategoryCount; ++c)
    image.FieldNames.Encode(c, bytes + 305 + CategoryFieldNamesSize * static_cast<size_t>(c - 1));
  PutWord(bytes + 1061, static_cast<uint16_t>(image.Selection.size()));
}

bool DecodeFixed(const uint8_t* bytes, TRecoveryImage& image) {
  if (ByteText(bytes, RecoveryMarker.size()) != RecoveryMarker || bytes[100] > 1) return false;
  image.Writer.Pid = static_cast<int32_t>(GetLong(bytes + 16));
  image.Writer.Start = GetQuad(bytes + 20);
  image.Writer.Host = SlotString(bytes, 28, HostNameSize);
  image.WrittenAt = static_cast<int64_t>(GetQuad(bytes + RecoveryTimeOffset));
  image.CurrentSet = bytes[100] == 1 ? SelectionSet : FullSet;
  image.Current[SelectionSet] = GetWord(bytes + 101);
  image.IncludeState = bytes[103] != 0;
  image.FileName = SlotString(bytes, 104, NameSlot);
  const uint8_t flags = bytes[184];
  if (flags & FileKnown) {
    image.Loaded.Path = SlotString(bytes, 185, NameSlot);
    image.Loaded.Complete = (flags & FileComplete) != 0;
  }
  if (flags & IdentityKnown)
    image.Loaded.Identity = TFileIdentity{GetQuad(bytes + 265), GetQuad(bytes + 273), GetQuad(bytes + 281),
                                          static_cast<int64_t>(GetQuad(bytes + 289)), GetQuad(bytes + 297)};
  for (int c = 1; c <= CategoryCount; ++c)
    image.FieldNames.Decode(c, bytes + 305 + CategoryFieldNamesSize * static_cast<size_t>(c - 1));
  return GetWord(bytes + 1061) <= MaxRecords;
}

// The current position of a set of count entries, within 1..count.
uint16_t WithinCount(uint16_t position, size_t count) {
  return count == 0 ? 0 : std::clamp<uint16_t>(position, 1, static_cast<uint16_t>(count));
}

}  // namespace

TRecoveryImage ImageOfState(const TClippingState& state, uint16_t editedAt, const TArticle* edited) {
  const TRecordStore& store = state.Store;
  TRecoveryImage image;
  image.Writer = OwnProcessMark();
  image.WrittenAt = static_cast<int64_t>(std::time(nullptr));
  image.Category = state.Category;
  image.CurrentSet = store.CurrentSet;
  image.Current = store.Current;
  image.IncludeState = state.IncludeState;
  image.FileName = state.CurrentFileName;
  image.Loaded = state.Loaded;
  image.FieldNames = state.FieldNames;
  image.Search = state.Search;
  image.Sort = state.Sort;
  image.Print = state.Print;
  image.Table = state.Table;
  for (uint16_t i = 1; i <= store.Count[FullSet]; ++i) {
    const TArticle* record = store.RecordAt(FullSet, i);
    image.Records.push_back(i == editedAt && edited ? *edited : record ? *record : TArticle{});
  }
  for (uint16_t j = 1; j <= store.Count[SelectionSet]; ++j) {
    const TArticle* member = store.RecordAt(SelectionSet, j);
    for (uint16_t i = 1; i <= store.Count[FullSet]; ++i)
      if (store.RecordAt(FullSet, i) == member) {
        image.Selection.push_back(i);
        break;
      }
  }
  return image;
}

void RestoreImage(TClippingState& state, const TRecoveryImage& image) {
  TRecordStore& store = state.Store;
  store.DiscardAll();
  for (size_t i = 0; i < image.Records.size(); ++i)
    if (TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(i + 1))) *record = image.Records[i];
  store.Count[FullSet] = static_cast<uint16_t>(image.Records.size());
  for (size_t j = 0; j < image.Selection.size(); ++j)
    store.Item(static_cast<uint16_t>(j + 1), SelectionSet) = store.RecordAt(FullSet, image.Selection[j]);
  store.Count[SelectionSet] = static_cast<uint16_t>(image.Selection.size());
  store.Current[FullSet] = WithinCount(image.Current[FullSet], image.Records.size());
  store.Current[SelectionSet] = WithinCount(image.Current[SelectionSet], image.Selection.size());
  store.CurrentSet = image.Selection.empty() ? FullSet : image.CurrentSet;
  store.Modified = true;
  state.Category = image.Category;
  state.FieldNames = image.FieldNames;
  state.Search = image.Search;
  state.Sort = image.Sort;
  state.Print = image.Print;
  state.Table = image.Table;
  state.RebuildDialogData();
  state.IncludeState = image.IncludeState;
  state.CurrentFileName = image.FileName;
  state.Loaded = image.Loaded;
}

bool WriteRecoveryImage(TByteWriter& writer, const TRecoveryImage& image) {
  std::vector<uint8_t> fixed(RecoveryFixedSize + 2 * image.Selection.size());
  EncodeFixed(image, fixed.data());
  for (size_t j = 0; j < image.Selection.size(); ++j) PutWord(fixed.data() + RecoveryFixedSize + 2 * j, image.Selection[j]);
  const TStateBlock block = MakeStateBlock(image.Current[FullSet], image.Search, image.Sort, image.Print, image.Table,
                                           image.FieldNames, image.Category);
  bool written = writer.Write(fixed.data(), fixed.size()) &&
                 WriteCollectionHeader(writer, image.Category, &block, static_cast<uint16_t>(image.Records.size()));
  for (const TArticle& record : image.Records) written = written && WriteRecordBlock(writer, record);
  return written;
}

std::optional<TRecoveryImage> ReadRecoveryImage(TByteReader& reader) {
  TRecoveryImage image;
  uint8_t fixed[RecoveryFixedSize];
  if (!reader.Read(fixed, sizeof fixed) || !DecodeFixed(fixed, image)) return std::nullopt;
  image.Selection.resize(GetWord(fixed + 1061));
  for (uint16_t& position : image.Selection) {
    uint8_t word[2];
    if (!reader.Read(word, 2)) return std::nullopt;
    position = GetWord(word);
  }
  const TCollectionHeader header = ReadCollectionHeader(reader, true);
  TFieldTable table;
  if (!header.Valid || !header.State || header.Version != VersionMarker || !ReadFieldTable(reader, table) ||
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
    if (!ReadRecordBlock(reader, header.Version, table.Capacities, record)) return std::nullopt;
  for (uint16_t position : image.Selection)
    if (position < 1 || position > image.Records.size()) return std::nullopt;
  return image;
}
