// The print command on the record store, kept apart so that the engine and
// its tests need no store.
#include "print/PrintCommand.h"
#include "store/RecordStore.h"

namespace print {

namespace {

class TSetSource : public TPrintSource {
 public:
  explicit TSetSource(const TRecordStore& store) : Store(store) {}
  uint16_t Count() const override { return Store.Count(Store.CurrentSet()); }
  std::string_view FieldText(uint16_t position, int field) const override {
    return Store.FieldText(position, field);
  }

 private:
  const TRecordStore& Store;
};

}  // namespace

void ExecutePrintCommand(const TRecordStore& store, TPrintSettings& settings, TPrintDialogData& dialogData,
                         std::string& printerInit, const TPrintFieldNames& fieldNames, TWindow* owner,
                         const TChooseExportFile& chooseExportFile, std::string_view collectionPath) {
  const TSetSource records(store);
  const std::string setName = store::SetName(store.CurrentSet());
  TPrintCommandContext context{records, setName, settings, dialogData, printerInit, fieldNames, owner,
                               chooseExportFile, {}, {}, collectionPath};
  ExecutePrintCommand(context);
}

}  // namespace print
