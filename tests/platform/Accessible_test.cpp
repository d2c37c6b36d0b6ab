// What a screen reader reads of painted windows: the canvas's accessible
// interfaces over a window's view, read in-process as the AT-SPI bridge
// reads them.
#include "platform/Accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/Controls.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/WindowImpl.h"

namespace {

// A view whose answers are public members, so a test can change them while the accessible
// interfaces are in use and see whether these ask again or keep old values.
class TFakeView : public TAccessibleView {
 public:
  explicit TFakeView(TAccessibleKind kind) : ViewKind(kind) {}
  TAccessibleKind ViewKind;
  std::vector<TAccessiblePart> Shown;
  std::vector<std::vector<std::string>> Table;  // rows of cells
  std::vector<std::string> Headers;
  // Serves both as the current row of a table and as the first line shown of a text, and also
  // decides which rows have a place.
  int Current = 0;
  int Marked = -1;
  std::vector<std::string> Text;
  std::string AreaName;

  TAccessibleKind Kind() const override { return ViewKind; }
  std::string Name() const override { return AreaName; }
  std::vector<TAccessiblePart> Parts() const override { return Shown; }
  int Rows() const override { return static_cast<int>(Table.size()); }
  int Columns() const override { return static_cast<int>(Headers.size()); }
  std::string ColumnHeader(int column) const override { return Headers.at(column); }
  std::string Cell(int row, int column) const override { return Table.at(row).at(column); }
  int CurrentRow() const override { return Current; }
  int MarkedRow() const override { return Marked; }
  // Only two rows count as painted, starting at Current, with cells 50 wide and 17 high. With
  // Current 0, row 1 of column 1 is {50, 17, 100, 34}, while row 2 gets an empty rectangle, which
  // stands for off the screen.
  TRect CellPlace(int row, int column) const override {
    return row >= Current && row < Current + 2 ? TRect{column * 50, (row - Current) * 17, column * 50 + 50,
                                                       (row - Current) * 17 + 17}
                                               : TRect{};
  }
  int Lines() const override { return static_cast<int>(Text.size()); }
  std::string Line(int line) const override { return Text.at(line); }
  int CurrentLine() const override { return Current; }
  int ShownLines() const override { return 2; }
};

QAccessibleInterface* CanvasOf(TWindow& window) {
  return QAccessible::queryAccessibleInterface(window.Impl().Canvas.data());
}

// A missing interface gives an empty name, so a comparison fails instead of the test crashing.
QString NameOf(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name) : QString(); }

class AccessibleTest : public ::testing::Test {
 protected:
  void Open(TFakeView& view) {
    Window.SetAccessibleView(&view);
    EXPECT_TRUE(Window.Create());
    platform::ProcessPendingMessages();
  }
  // The view is a local of the test body and has already ended here, so the window must let go of
  // its pointer before it is destroyed.
  void TearDown() override {
    Window.SetAccessibleView(nullptr);
    if (Window.IsCreated()) Window.Destroy();
  }
  TTestWindow Window;
};

// Child controls come before the view's parts, so the button is child 0 and the parts are 1 and 2.
// Its name is read without the mnemonic's ampersand.
TEST_F(AccessibleTest, PartsFollowTheControlsAndSayWhatTheViewSaysNow) {
  TFakeView view(TAccessibleKind::Parts);
  view.Shown = {{TAccessibleRole::PageTab, "Rubrik Zeitungen", "", {10, 10, 60, 40}, true},
                {TAccessibleRole::Button, "Datensatz 1 von 2", "Umschalten mit Tab", {70, 10, 120, 40}, false}};
  new TButton(&Window, 100, "&Laden", 130, 10, 60, 30);
  Open(view);
  QAccessibleInterface* canvas = CanvasOf(Window);
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->childCount(), 3);
  EXPECT_EQ(NameOf(canvas->child(0)), "Laden");
  QAccessibleInterface* tab = canvas->child(1);
  EXPECT_EQ(tab->role(), QAccessible::PageTab);
  EXPECT_EQ(NameOf(tab), "Rubrik Zeitungen");
  EXPECT_TRUE(tab->state().selected);
  EXPECT_EQ(tab->parent(), canvas);
  EXPECT_EQ(canvas->indexOfChild(tab), 1);
  QAccessibleInterface* box = canvas->child(2);
  EXPECT_EQ(box->role(), QAccessible::Button);
  EXPECT_EQ(box->text(QAccessible::Description), "Umschalten mit Tab");
  // A part's place is given by its edges in the window, {70, 10, 120, 40}, and is reported as a 50
  // by 30 rectangle in screen coordinates.
  const QPoint corner = Window.Impl().Canvas->mapToGlobal(QPoint(70, 10));
  EXPECT_EQ(box->rect(), QRect(corner, QSize(50, 30)));
  EXPECT_EQ(canvas->childAt(corner.x() + 5, corner.y() + 5), box);

  // The interface fetched earlier is used again without a new query, so the changed name shows
  // that the text is read from the view at each request.
  view.Shown[1].Name = "Datensatz 2 von 2";
  EXPECT_EQ(NameOf(box), "Datensatz 2 von 2");
  view.AreaName = "Datensatz 2 von 2";
  EXPECT_EQ(NameOf(canvas), "Datensatz 2 von 2");
  // Once its part is gone, the interface still held must report itself invalid instead of
  // describing another part.
  view.Shown.pop_back();
  EXPECT_EQ(canvas->childCount(), 2);
  EXPECT_FALSE(box->isValid());
}

// The counts and names come from the view's rows and columns. The marked row 1 is reported as
// selected, both in the list of rows and in the state of its cells.
TEST_F(AccessibleTest, ATableHasEveryRowItsHeadersAndTheMarkedRowSelected) {
  TFakeView view(TAccessibleKind::Table);
  view.Headers = {"Artikel", "Thema"};
  view.Table = {{"Eins", "A"}, {"Zwei", "B"}, {"Drei", "C"}};
  view.Marked = 1;
  Open(view);
  QAccessibleInterface* canvas = CanvasOf(Window);
  ASSERT_EQ(canvas->role(), QAccessible::Table);
  QAccessibleTableInterface* table = canvas->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 2);
  EXPECT_EQ(table->columnDescription(1), "Thema");
  EXPECT_EQ(NameOf(table->cellAt(2, 0)), "Drei");
  EXPECT_EQ(table->selectedRows(), QList<int>{1});
  EXPECT_TRUE(table->cellAt(1, 1)->state().selected);
  QAccessibleTableCellInterface* cell = table->cellAt(2, 1)->tableCellInterface();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rowIndex(), 2);
  EXPECT_EQ(NameOf(cell->columnHeaderCells().value(0)), "Thema");
  // The headers come first among the children, then the rows.
  EXPECT_EQ(canvas->childCount(), 8);
  EXPECT_EQ(canvas->child(0)->role(), QAccessible::ColumnHeader);
  // Two headers come first, then the cells row by row, so cell (1, 0) has index 2 + 1 * 2 + 0 = 4,
  // and the total is 2 + 3 * 2 = 8.
  EXPECT_EQ(canvas->indexOfChild(table->cellAt(1, 0)), 4);
  // Only the rows painted have a place; the others are off the screen.
  EXPECT_FALSE(table->cellAt(0, 0)->state().offscreen);
  EXPECT_TRUE(table->cellAt(2, 0)->state().offscreen);

  // The focused cell can be checked only while the canvas itself has the focus. It then follows
  // the view's current row, here row 1 in column 0.
  Window.SetFocus();
  ASSERT_TRUE(Window.Impl().Canvas->hasFocus());
  view.Current = 1;
  EXPECT_EQ(NameOf(canvas->focusChild()), "Zwei");
  EXPECT_TRUE(table->cellAt(1, 0)->state().focused);
  view.Table.pop_back();
  // The view has lost a row, and the window is told so before the table is asked again.
  Window.AccessibleChanged(TAccessibleChange::Reset);
  EXPECT_EQ(table->rowCount(), 2);
}

TEST_F(AccessibleTest, TextIsEveryLineWithTheCaretAtTheFirstShown) {
  TFakeView view(TAccessibleKind::Text);
  // The lines are given in code page 1252. The literal is split because the "c" after \xE4 is a
  // hex digit and would be taken into the escape.
  view.Text = {"", "Zun\xE4" "chst", "Ende"};
  Open(view);
  QAccessibleInterface* canvas = CanvasOf(Window);
  QAccessibleTextInterface* text = canvas->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(canvas->state().readOnly);
  EXPECT_TRUE(canvas->state().multiLine);
  EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8("\nZunächst\nEnde\n"));
  EXPECT_EQ(text->cursorPosition(), 0);
  view.Current = 1;
  EXPECT_EQ(text->cursorPosition(), 1);
  int start = 0, end = 0;
  EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            QString::fromUtf8("Zunächst\n"));
  // Lines shown have a place on the screen, the others none.
  EXPECT_FALSE(text->characterRect(2).isEmpty());
  EXPECT_TRUE(text->characterRect(0).isEmpty());
}

// The canvas interface is queried again after the view is removed, and it must no longer offer a
// table. The frame around it is reported as a window.
TEST_F(AccessibleTest, WithoutAViewTheCanvasIsAPlainWidgetAndTheWindowAFrame) {
  TFakeView view(TAccessibleKind::Table);
  view.Headers = {"Artikel"};
  Open(view);
  EXPECT_NE(CanvasOf(Window)->tableInterface(), nullptr);
  Window.SetAccessibleView(nullptr);
  EXPECT_EQ(CanvasOf(Window)->tableInterface(), nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Window.Impl().Frame.data())->role(), QAccessible::Window);
}

// The caption "[..." says nothing to a listener and the edit field has none, so the name set
// explicitly must be the one that is read. The description is given in code page 1252 and must
// arrive as proper Unicode.
TEST(AccessibleControlTest, NameAndDescriptionWhereTheCaptionDoesNotSayIt) {
  TTestWindow window;
  auto* button = new TButton(&window, 340, "[...", 10, 10, 50, 30);
  auto* edit = new TEdit(&window, 200, "", 10, 50, 100, 25, 80);
  button->SetAccessibleName("Erster Datensatz");
  edit->SetAccessibleName("Artikel");
  edit->SetAccessibleDescription("nicht best\xE4tigt");
  EXPECT_EQ(NameOf(QAccessible::queryAccessibleInterface(button->Impl().Widget.data())), "Erster Datensatz");
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit->Impl().Widget.data());
  EXPECT_EQ(NameOf(field), "Artikel");
  EXPECT_EQ(field->text(QAccessible::Description), QString::fromUtf8("nicht bestätigt"));
}

}  // namespace
