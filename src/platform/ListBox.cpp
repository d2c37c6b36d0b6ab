/*
 * Keeps a list of texts in a Qt list widget. Each entry has two forms: the converted text on show,
 * which SelectString searches, and the caller's own bytes, which sorting compares and the getters
 * return. The program's changes run inside Quietly, whose flag holds back the notification; the
 * user's changes come in through Qt's signals and go out as LBN_SELCHANGE and LBN_DBLCLK.
 */
#include "platform/ListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include "base/Charset.h"
#include "collate/Collate.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/ListWidget.h"
#include "platform/qt/QtBridge.h"

namespace {

// The item data role that holds an entry's bytes as AddString got them, so that no getter has to
// convert the shown text back.
constexpr int kRawTextRole = Qt::UserRole + 1;

TListWidget* ListOf(const TControl::TImpl& impl) { return dynamic_cast<TListWidget*>(impl.Widget.data()); }

// The handlers keep a reference to impl, so it must stay alive as long as the list can send
// signals.
void MakeList(TControl::TImpl& impl, const TControlSite& site, std::string_view) {
  auto* list = new TListWidget(site.Area, [&impl] { impl.Send(LBN_SELCHANGE); });
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The keys move the selection with the current row. A click makes the
  // row current before it selects it, so the click itself tells, also
  // on the entry that was selected already.
  QObject::connect(list, &QListWidget::currentRowChanged, list, [&impl, list](int) {
    // Silent for the program's own changes, when no row is current any more, and during a mouse
    // press, where the row is not selected yet; itemPressed reports that case, so a click is not
    // told twice.
    if (!list->Quiet && list->currentItem() && list->currentItem()->isSelected()) impl.Send(LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemPressed, list, [&impl](QListWidgetItem* item) {
    // A press that leaves the entry unselected sends nothing.
    if (item && item->isSelected()) impl.Send(LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [&impl] { impl.Send(LBN_DBLCLK); });
  impl.Widget = list;
}

// The program's own changes of the selection are silent.
template <typename Change>
void Quietly(TListWidget& list, Change change) {
  // The flag ends as false whatever it was before, so calls must not be nested: the inner one
  // would end the silence of the outer.
  list.Quiet = true;
  change();
  list.Quiet = false;
}

}  // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, unsigned style)
    : TControl(platform::WindowSite(parent), MakeList, TControlKind::ListBox, id, {}, x, y, w, h, style) {}

TListBox::TListBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                   int h, unsigned style)
    : TControl(site, MakeList, kind, id, text, x, y, w, h, style) {}

int TListBox::AddString(std::string_view ansi) {
  TListWidget* list = ListOf(Impl());
  if (!list) return -1;
  const bool fileNames = Impl().Style & LBS_FILENAMES;
  const QString shown = fileNames ? platform::FileNameToQString(ansi) : platform::ToQString(ansi);
  int index = list->count();
  if (Impl().Style & LBS_SORT) {
    const auto compare = fileNames ? collate::CompareFileNames : collate::lstrcmpi;
    // Goes past every entry that sorts before or equal to the new one, so equals stay in the order
    // they were added: "anna" added to "Anna", "Berta" gets index 1. This relies on the entries
    // already being in order.
    index = 0;
    while (index < list->count() && compare(GetString(index), ansi) <= 0) ++index;
  }
  auto* item = new QListWidgetItem(shown);
  item->setData(kRawTextRole, QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
  // The list widget owns the item from here on.
  Quietly(*list, [&] { list->insertItem(index, item); });
  return index;
}

bool TListBox::DeleteString(int index) {
  TListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return false;
  // takeItem hands the item back to the caller, hence the delete. Removing the current entry makes
  // Qt move to a neighbour, a change that must not be reported as the user's.
  Quietly(*list, [&] { delete list->takeItem(index); });
  return true;
}

void TListBox::ClearList() {
  if (TListWidget* list = ListOf(Impl())) Quietly(*list, [&] { list->clear(); });
}

int TListBox::GetCount() const {
  TListWidget* list = ListOf(Impl());
  return list ? list->count() : 0;
}

std::string TListBox::GetString(int index) const {
  TListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return {};
  return list->item(index)->data(kRawTextRole).toByteArray().toStdString();
}

std::vector<std::string> TListBox::Strings() const {
  std::vector<std::string> out;
  for (int k = 0; k < GetCount(); ++k) out.push_back(GetString(k));
  return out;
}

int TListBox::GetSelIndex() const {
  TListWidget* list = ListOf(Impl());
  // Qt can have a current row that is not selected; that counts as no selection.
  if (!list || !list->currentItem() || !list->currentItem()->isSelected()) return -1;
  return list->currentRow();
}

bool TListBox::SetSelIndex(int index) {
  TListWidget* list = ListOf(Impl());
  if (!list || index < -1 || index >= list->count()) return false;
  // Clearing needs both steps, since CurrentText goes by the current row alone. Otherwise
  // setCurrentRow also selects the row, as the list is in single selection mode.
  Quietly(*list, [&] {
    if (index < 0) {
      list->clearSelection();
      list->setCurrentRow(-1);
    } else {
      list->setCurrentRow(index);
    }
  });
  return true;
}

std::string TListBox::GetSelString(size_t bufferSize) const {
  const int index = GetSelIndex();
  return index < 0 ? std::string() : platform::TruncatedText(GetString(index), bufferSize);
}

// Compares with the text on show, not the stored bytes. An empty prefix matches the first entry,
// if there is one.
int TListBox::SelectString(std::string_view prefix) {
  const QString wanted = platform::ToQString(prefix);
  TListWidget* list = ListOf(Impl());
  if (!list) return -1;
  for (int k = 0; k < list->count(); ++k)
    if (list->item(k)->text().startsWith(wanted, Qt::CaseInsensitive)) {
      static_cast<void>(SetSelIndex(k));  // k is within the list
      return k;
    }
  return -1;
}

void TListBox::UserSelect(int index) {
  TListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  // Qt emits no currentRowChanged when the row stays the same, so the message is sent by hand
  // here; in the other branch the handler set up in MakeList sends it.
  if (list->currentRow() == index) {
    list->item(index)->setSelected(true);
    Impl().Send(LBN_SELCHANGE);
  } else {
    list->setCurrentRow(index);
  }
}

void TListBox::UserClick(int index) {
  TListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  // The entry is scrolled into view first, because its rectangle is measured in the viewport and
  // the click has to land inside it.
  list->scrollToItem(list->item(index));
  QWidget* viewport = list->viewport();
  const QPointF at = list->visualItemRect(list->item(index)).center();
  const QPointF global = viewport->mapToGlobal(at);
  // The press runs the notification handlers at once, and they may destroy the list; the guard
  // then turns null and the release is dropped.
  QPointer<QWidget> guard(viewport);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  if (!guard) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

// Sends LBN_SELCHANGE before LBN_DBLCLK, even if the entry was selected already, so a handler of
// the double click finds the selection in place.
void TListBox::UserDoubleClick(int index) {
  TListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  UserSelect(index);
  Impl().Send(LBN_DBLCLK);
}

std::string TListBox::CurrentText() const {
  TListWidget* list = ListOf(Impl());
  if (!list || !list->currentItem()) return {};
  return list->currentItem()->data(kRawTextRole).toByteArray().toStdString();
}
