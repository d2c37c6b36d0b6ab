/*
 * Drives the main window with keys, clicks and the clipboard, and compares what the edit fields
 * show with what the store holds. The rule behind most tests is that text in a field is a draft
 * until Enter or another confirming key writes it to the current record. Showing a record again,
 * whether after a move, Escape, a closed dialog or a return from another window, replaces the
 * drafts with the stored text. Fill sets up the records and the current position, and Text gives
 * the content expected for a record and field.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <tuple>

#include "base/Charset.h"
#include "shell/MainLayout.h"
#include "shell/MainWindowFixture.h"
#include "support/RowName.h"

namespace {

// The window is started before each test, with an empty collection. Focus gives 1 to 6 for the
// edit fields and 7 when none of them has the focus.
class RecordEditingTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
  int Focus() { return Window->FocusedField(); }
  // Positions count from 1, and the record must exist, since the result of the lookup is
  // dereferenced unchecked.
  const TArticle& Record(int i) { return *Store().RecordAt(FullSet, static_cast<uint16_t>(i)); }
  std::string Stored(int i, int k) { return std::string(Record(i).Field(k)); }
};

struct TMoveCase {
  const char* Name;
  // The key with its modifiers and the button are two ways to the same command; each row is run
  // once with either.
  uint16_t Vk;
  uint8_t Modifiers;
  int Button;
  // Number of records, position before the move and position expected after it.
  int Count, From, To;
};

void PrintTo(const TMoveCase& c, std::ostream* out) { *out << c.Name; }

// Moves by ten stop at the ends instead of being refused: from 5 of 12 the target 15 becomes 12,
// and from 7 the target -3 becomes 1. From 20 of 30 the full ten still fit, giving 30.
const TMoveCase kMoves[] = {
    {"TenForwardStopsAtTheLast", VK_NEXT, 0, CmdTenRecordsForward, 12, 5, 12},
    {"TenForward", VK_NEXT, 0, CmdTenRecordsForward, 30, 1, 11},
    {"TenForwardNearTheEnd", VK_NEXT, 0, CmdTenRecordsForward, 30, 20, 30},
    {"TenForwardAtTheLast", VK_NEXT, 0, CmdTenRecordsForward, 12, 12, 12},
    {"TenBack", VK_PRIOR, 0, CmdTenRecordsBack, 30, 15, 5},
    {"TenBackStopsAtTheFirst", VK_PRIOR, 0, CmdTenRecordsBack, 30, 7, 1},
    {"TenBackAtTheFirst", VK_PRIOR, 0, CmdTenRecordsBack, 30, 1, 1},
    {"Previous", VK_UP, 0, CmdPreviousRecord, 5, 3, 2},
    {"PreviousAtTheFirst", VK_UP, 0, CmdPreviousRecord, 5, 1, 1},
    {"PreviousOfTheOnlyRecord", VK_UP, 0, CmdPreviousRecord, 1, 1, 1},
    {"Next", VK_DOWN, 0, CmdNextRecord, 5, 2, 3},
    {"NextAtTheLast", VK_DOWN, 0, CmdNextRecord, 5, 5, 5},
    {"First", VK_HOME, FALT, CmdFirstRecord, 9, 4, 1},
    {"Last", VK_END, FALT, CmdLastRecord, 9, 4, 9},
    {"LastAtTheLast", VK_END, FALT, CmdLastRecord, 9, 9, 9},
    {"PreviousWithShift", VK_UP, FSHIFT, CmdPreviousRecord, 5, 4, 3},
    {"NextWithShift", VK_DOWN, FSHIFT, CmdNextRecord, 5, 4, 5},
};

using TMoveRow = std::tuple<TMoveCase, bool>;  // by button

class RecordEditingMove : public RecordEditingTest, public ::testing::WithParamInterface<TMoveRow> {};

// Test names must be unique within a suite, and each case appears twice, so the suffix tells the
// two runs apart.
std::string MoveRowName(const ::testing::TestParamInfo<TMoveRow>& row) {
  return std::string(std::get<0>(row.param).Name) + (std::get<1>(row.param) ? "_ByButton" : "_ByKey");
}

// Each move by its key and by its button; a move that changes nothing shows nothing.
TEST_P(RecordEditingMove, MovesThroughTheCurrentSet) {
  const auto& [c, byButton] = GetParam();
  SCOPED_TRACE("button " + std::to_string(c.Button) + " on " + std::to_string(c.From) + " of " +
               std::to_string(c.Count) + (byButton ? " by button" : " by key"));
  Store().DiscardAll();
  Fill(c.Count, c.From);
  // A marker that reveals whether the record was shown again: a move from 5 to 12 replaces it with
  // field 2 of record 12, while a move from 12 to 12 has to leave it standing.
  Window->Edit(2).SetText("unconfirmed");
  if (byButton)
    ClickButton(c.Button);
  else
    Key(c.Vk, c.Modifiers);
  EXPECT_EQ(Current(), c.To);
  EXPECT_EQ(EditText(2), c.To == c.From ? "unconfirmed" : Text(c.To, 2));
  // Position, number of records and, in brackets, the number of selected ones, for example "11/30
  // (0)".
  EXPECT_EQ(Window->PositionDisplay().GetText(),
            std::to_string(c.To == c.From ? c.From : c.To) + "/" + std::to_string(c.Count) + " (0)");
}

INSTANTIATE_TEST_SUITE_P(RecordEditing, RecordEditingMove,
                         ::testing::Combine(::testing::ValuesIn(kMoves), ::testing::Bool()), MoveRowName);

TEST_F(RecordEditingTest, UpAndDownMoveBetweenFieldsAndPastTheEnds) {
  Fill(8, 5);
  Window->Edit(3).SetFocus();
  Key(VK_UP);
  EXPECT_EQ(Focus(), 2);
  EXPECT_EQ(Current(), 5);
  // The first of these two goes from field 2 to field 1, the second from record 5 to record 4.
  Key(VK_UP);
  Key(VK_UP);  // in field 1: the previous record, focus stays
  EXPECT_EQ(Focus(), 1);
  EXPECT_EQ(Current(), 4);
  Window->Edit(6).SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(Current(), 5);
  EXPECT_EQ(Focus(), 6);
  Window->Edit(3).SetFocus();
  // Ten records on from 5 would be 15, so the move ends at the last record, 8.
  Key(VK_NEXT);  // PageDown keeps the field
  EXPECT_EQ(Current(), 8);
  EXPECT_EQ(Focus(), 3);
  Key(VK_UP, FSHIFT);  // Shift+Up moves the record even inside a field
  EXPECT_EQ(Current(), 7);
  EXPECT_EQ(Focus(), 3);
}

TEST_F(RecordEditingTest, UnconfirmedTextIsLostWhenMovingOn) {
  Fill(8, 5);
  Window->Edit(2).SetFocus();
  Type("neu");
  // Four steps lead from field 2 to field 6 and stay within the record, so the draft is still in
  // its field; only the fifth leaves the record and loses it.
  for (int n = 0; n < 4; ++n) Key(VK_DOWN);
  EXPECT_EQ(Focus(), 6);
  Key(VK_DOWN);
  EXPECT_EQ(Current(), 6);
  EXPECT_EQ(Stored(5, 2), Text(5, 2));
  EXPECT_EQ(EditText(2), Text(6, 2));
  EXPECT_FALSE(Store().Modified());
}

TEST_F(RecordEditingTest, EnterConfirmsTheFieldAndMarksOnlyRealChanges) {
  Fill(3, 2);
  Window->Edit(4).SetFocus();
  Key(VK_RETURN);  // unchanged: written back, not marked
  EXPECT_EQ(Focus(), 5);
  EXPECT_FALSE(Store().Modified());
  Window->Edit(2).SetFocus();
  Key(VK_END);  // the caret of a shown text is at its start
  Type(" und mehr");
  Key(VK_RETURN);
  EXPECT_EQ(Stored(2, 2), Text(2, 2) + " und mehr");
  EXPECT_EQ(Focus(), 3);
  EXPECT_TRUE(Store().Modified());
  Window->Edit(6).SetFocus();
  Key(VK_RETURN);  // the last field leaves the fields
  EXPECT_EQ(Focus(), 7);
  Key(VK_RETURN);  // and the next Enter starts a new record
  EXPECT_EQ(Store().Count(FullSet), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(Focus(), 1);
  EXPECT_EQ(EditText(1), "");
}

TEST_F(RecordEditingTest, TypingARecordIntoAnEmptyCollection) {
  // With no field focused, Enter creates a record. That alone sets the modified mark, before any
  // text is confirmed.
  Key(VK_RETURN);
  ASSERT_EQ(Store().Count(FullSet), 1);
  EXPECT_EQ(Focus(), 1);
  EXPECT_TRUE(Store().Modified());
  Type("Ärger über Öl");
  Key(VK_RETURN);
  Type("Straße");
  Key(VK_RETURN);
  // The store holds ANSI text while the literals are UTF-8, so a comparison without conversion
  // would fail at every umlaut.
  EXPECT_EQ(Stored(1, 1), base::Ansi("Ärger über Öl"));
  EXPECT_EQ(Stored(1, 2), base::Ansi("Straße"));
  EXPECT_EQ(Window->PositionDisplay().GetText(), "1/1 (0)");
}

TEST_F(RecordEditingTest, StoredUmlautsAreShownAsTheirCharacters) {
  Fill(1);
  // This changes the store behind the window's back; the field shows it only after ShowRecord.
  Store().RecordAt(FullSet, 1)->SetField(4, base::Ansi("Süddeutsche Zeitung"));
  Window->ShowRecord();
  EXPECT_EQ(EditText(4), base::Ansi("Süddeutsche Zeitung"));
  EXPECT_EQ(base::AnsiToUtf8(EditText(4)), "Süddeutsche Zeitung");
}

TEST_F(RecordEditingTest, EditFieldsTakeOneCharacterLessThanTheField) {
  Fill(1);
  const size_t limits[] = {79, 79, 39, 59, 59, 59};
  for (int k = 1; k <= 6; ++k) {
    Window->Edit(k).SetFocus();
    // Typing has to replace the old text, or its length would use up part of the limit. The 85
    // characters exceed the largest limit, so each field is filled to its end.
    Window->Edit(k).SelectAll();
    Type(std::string(85, 'x'));
    EXPECT_EQ(EditText(k).size(), limits[k - 1]) << "field " << k;
    Key(VK_RETURN);
    EXPECT_EQ(Stored(1, k), std::string(limits[k - 1], 'x')) << "field " << k;
  }
}

TEST_F(RecordEditingTest, EnterInTheSelectionSetRefusesTheNewRecordAndEntersFieldOne) {
  Fill(3, 1);
  // Alt+Insert selects the record, and Tab then switches to the selection set.
  Key(VK_INSERT, FALT);
  Key(VK_TAB);
  ASSERT_EQ(Store().CurrentSet(), SelectionSet);
  // Takes the focus off the edit fields, because Enter inside a field would confirm it instead of
  // asking for a new record.
  Window->SetFocus();
  User.Expect("In die Selektionsmenge kann kein\rneuer Datensatz aufgenommen werden!");
  Key(VK_RETURN);
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(Focus(), 1);
}

TEST_F(RecordEditingTest, ShiftEnterGoesBackWithoutConfirming) {
  Fill(2, 1);
  Window->Edit(1).SetFocus();
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 1);
  Window->Edit(4).SetFocus();
  Key(VK_END);
  Type("!");
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 3);
  EXPECT_EQ(Stored(1, 4), Text(1, 4));
  // Going back within the record does not show it again, so the draft remains visible although it
  // was not stored.
  EXPECT_EQ(EditText(4), Text(1, 4) + "!");
  // With no field focused, Shift+Enter enters field 1 and asks for no new record.
  Window->SetFocus();
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 1);
}

struct TConfirmKey {
  const char* Name;
  uint16_t Vk;
  uint8_t Modifiers;
};

void PrintTo(const TConfirmKey& c, std::ostream* out) { *out << c.Name; }

class RecordEditingConfirm : public RecordEditingTest, public ::testing::WithParamInterface<TConfirmKey> {};

// Ctrl+Enter, Alt+O and Alt+0 all confirm the focused field and start a new record.
TEST_P(RecordEditingConfirm, ConfirmAndStartANewRecord) {
  const TConfirmKey& c = GetParam();
  Store().DiscardAll();
  Fill(2, 1);
  Window->Edit(3).SetFocus();
  Key(VK_END);
  Type("+");
  // A second draft in a field without the focus: the key confirms field 3 only, and showing the
  // new record drops this text.
  Window->Edit(5).SetText("dropped");
  Window->Edit(3).SetFocus();
  Key(c.Vk, c.Modifiers);
  EXPECT_EQ(Stored(1, 3), Text(1, 3) + "+");
  EXPECT_EQ(Stored(1, 5), Text(1, 5));
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(Focus(), 1);
}

INSTANTIATE_TEST_SUITE_P(RecordEditing, RecordEditingConfirm,
                         ::testing::Values(TConfirmKey{"CtrlEnter", VK_RETURN, FCONTROL},
                                           TConfirmKey{"AltO", 'O', FALT}, TConfirmKey{"Alt0", '0', FALT}),
                         TRowName());

TEST_F(RecordEditingTest, EscapeThrowsAwayEveryUnconfirmedChange) {
  Fill(3, 2);
  Window->Edit(1).SetFocus();
  Type("x");
  Window->Edit(2).SetFocus();
  Type("y");
  Key(VK_ESCAPE);
  EXPECT_EQ(EditText(1), Text(2, 1));
  EXPECT_EQ(EditText(2), Text(2, 2));
  EXPECT_EQ(Focus(), 7);
  EXPECT_FALSE(Store().Modified());
}

TEST_F(RecordEditingTest, FetchKeysWalkThroughNeighboursWithoutMarkingChanges) {
  // Fetching copies a field from a neighbouring record and leaves the position at 7. The first
  // Ctrl+Up reads record 6, the second record 5, and Ctrl+Down in field 2 then reads record 6
  // again.
  Fill(9, 7);
  Window->Edit(4).SetFocus();
  Key(VK_UP, FCONTROL);
  EXPECT_EQ(EditText(4), Text(6, 4));
  Key(VK_UP, FCONTROL);
  EXPECT_EQ(EditText(4), Text(5, 4));
  Window->Edit(2).SetFocus();  // another field continues from the record last read
  Key(VK_DOWN, FCONTROL);
  EXPECT_EQ(EditText(2), Text(6, 2));
  Key(VK_RETURN);  // confirming the fetched text leaves the mark alone
  EXPECT_EQ(Stored(7, 2), Text(6, 2));
  EXPECT_FALSE(Store().Modified());
  EXPECT_EQ(Current(), 7);

  // Moving to another record restarts fetching from there. If it went on from record 6, the next
  // Ctrl+Up would bring the text of record 5 instead of nothing.
  Key(VK_HOME, FALT);
  Window->Edit(1).SetFocus();
  Key(VK_UP, FCONTROL);  // nothing before the first record
  EXPECT_EQ(EditText(1), Text(1, 1));
  Key(VK_END, FALT);
  Key(VK_DOWN, FCONTROL);  // nothing after the last
  EXPECT_EQ(EditText(1), Text(9, 1));
}

TEST_F(RecordEditingTest, UndoRestoresTheTextBeforeTyping) {
  Fill(1);
  Window->Edit(3).SetFocus();
  Key('U', FCONTROL);  // nothing to undo yet
  EXPECT_EQ(EditText(3), Text(1, 3));
  Type("abc");
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(3), Text(1, 3));
}

// The manual's key for cutting a field's text from the cursor on: the user's
// change, undone by Ctrl+U, marking the collection once confirmed.
TEST_F(RecordEditingTest, CtrlDeleteCutsTheFieldFromTheCaret) {
  Fill(2, 1);
  Window->Edit(2).SetFocus();
  // An empty selection, which places the caret after the second character; the cut then leaves
  // "r1".
  Window->Edit(2).SetSelection(2, 2);
  Key(VK_DELETE, FCONTROL);
  EXPECT_EQ(EditText(2), "r1");
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), Text(1, 2));
  // Ctrl+U works as a toggle: the second press takes back the undo, and the text is cut again.
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), "r1");
  Key(VK_RETURN);
  EXPECT_EQ(Stored(1, 2), "r1");
  EXPECT_TRUE(Store().Modified());
  EXPECT_EQ(Focus(), 3);
}

TEST_F(RecordEditingTest, EmptySetKeepsTheFocusOffTheFields) {
  Key('3', FALT);
  EXPECT_EQ(Focus(), 7);
  // The fields are 36 pixels apart from y = 145, so y = 227 falls into field 3. Without a record
  // neither the key nor the click may enter it.
  Click(300, 145 + 36 * 2 + 10);
  EXPECT_EQ(Focus(), 7);
  Fill(2);
  Key('3', FALT);
  EXPECT_EQ(Focus(), 3);
  EXPECT_EQ(Current(), 1);
}

TEST_F(RecordEditingTest, ComingBackFromAnotherWindowShowsTheStoredRecordAgain) {
  Fill(2, 2);
  Window->Edit(3).SetFocus();
  Key(VK_END);
  Type("unconfirmed");
  TWindow other(nullptr, "Anleitung");
  EXPECT_TRUE(other.Create());
  other.BringToFront();
  // The change of the active window arrives through messages, so they have to be processed before
  // the fields are checked.
  platform::ProcessPendingMessages();
  EXPECT_EQ(EditText(3), Text(2, 3) + "unconfirmed");  // leaving keeps it
  Window->BringToFront();
  platform::ProcessPendingMessages();
  ASSERT_TRUE(Window->IsActive());
  // Returning shows the stored record, which drops the draft, but the focus stays in the field
  // where it was.
  EXPECT_EQ(EditText(3), Text(2, 3));
  EXPECT_EQ(Focus(), 3);
}

// Declared ahead because the case holds a pointer to a member of this class, while the class
// itself derives from a template over the case.
class RecordEditingModal;

struct TModalCase {
  const char* Name;
  void (RecordEditingModal::*OpenAndClose)();
};

void PrintTo(const TModalCase& c, std::ostream* out) { *out << c.Name; }

class RecordEditingModal : public RecordEditingTest, public ::testing::WithParamInterface<TModalCase> {
 public:
  void CancelTheFieldNameDialog() {
    // The handler has to be in place before the double click, which does not return until the
    // dialog is closed.
    User.OnDialog([](TDialogDriver& dialog) { dialog.Click(2); });
    // The point lies at y = 186, five pixels into the row of field 2.
    DoubleClick(60, 145 + 36 + 5);
  }
  void AnswerTheDeleteQuestionNo() {
    User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
    Key('X', FALT);
  }
};

// A dialog or a message box of the main window, once closed, leaves the
// stored record on show.
TEST_P(RecordEditingModal, ClosingADialogOrAMessageBoxShowsTheStoredRecordAgain) {
  Store().DiscardAll();
  Fill(2, 2);
  Window->Edit(1).SetFocus();
  // The draft is what makes the result visible: it disappears only if the record is shown again
  // after the dialog or message box.
  Type("unconfirmed");
  (this->*GetParam().OpenAndClose)();
  EXPECT_EQ(EditText(1), Text(2, 1));
}

INSTANTIATE_TEST_SUITE_P(
    RecordEditing, RecordEditingModal,
    ::testing::Values(TModalCase{"TheFieldNameDialogOfField2Cancelled", &RecordEditingModal::CancelTheFieldNameDialog},
                      TModalCase{"TheDeleteQuestionAnsweredNo", &RecordEditingModal::AnswerTheDeleteQuestionNo}),
    TRowName());

// Keys pressed in another window of the program that come to the main window
// find no field there: the focus belongs to the window that is active.
TEST_F(RecordEditingTest, KeysFromAnotherWindowFindNoFocusedField) {
  Fill(3, 2);
  Window->Edit(2).SetFocus();
  Key(VK_END);
  Type("unconfirmed");
  TWindow other(nullptr, "Tabelle");
  EXPECT_TRUE(other.Create());
  other.BringToFront();
  platform::ProcessPendingMessages();
  ASSERT_TRUE(other.IsActive());
  // Ctrl+Up would fetch from record 1, but no field counts as focused while the other window is
  // active, so the draft is untouched.
  SimulateKey(other, VK_UP, FCONTROL);
  EXPECT_EQ(EditText(2), Text(2, 2) + "unconfirmed");
  // Ctrl+Enter has no field to confirm, so record 2 keeps its stored text, yet it still starts the
  // fourth record.
  SimulateKey(other, VK_RETURN, FCONTROL);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Stored(2, 2), Text(2, 2));
  EXPECT_EQ(Store().Count(FullSet), 4);
  EXPECT_EQ(Focus(), 1);
}

TEST_F(RecordEditingTest, DeleteAndSelectKeys) {
  Fill(4, 2);
  // Both keys lead to the same question; the answer no keeps all four records for the round after.
  for (uint16_t vk : {uint16_t('X'), VK_DELETE}) {
    User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
    Key(vk, FALT);
    EXPECT_EQ(Store().Count(FullSet), 4);
  }
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDYES);
  Key(VK_DELETE, FALT);
  EXPECT_EQ(Store().Count(FullSet), 3);
  // The former record 3 has moved up to position 2.
  EXPECT_EQ(EditText(1), Text(3, 1));
  Key(VK_INSERT, FALT);
  EXPECT_EQ(Store().Count(SelectionSet), 1);
  // Selecting went on from position 2 to 3, and the bracket now counts one selected record.
  EXPECT_EQ(Window->PositionDisplay().GetText(), "3/3 (1)");
}

// Whether the left part of edit field k shows on screen what it shows with
// only the beginning of its text in it: a text shown from its first
// character. The caret's columns at the very left are left out.
bool ShowsItsBeginning(TClippingWindow& window, int k, size_t characters) {
  const TBox box = EditBox(k);
  const TBitmap shown = window.CaptureClient();
  TEdit& edit = window.Edit(k);
  const std::string text = edit.GetText();
  // The shortened text is compared in the look of the shown one, tint or not.
  const bool tinted = edit.IsTinted();
  edit.SetText(text.substr(0, characters));
  edit.SetTinted(tinted);
  const TBitmap beginning = window.CaptureClient();
  // Only the text and the tint are put back, so a caller interested in the caret has to check it
  // before this call.
  edit.SetText(text);
  edit.SetTinted(tinted);
  int differing = 0;
  // The margins keep the comparison off the upper and lower edges of the field.
  for (int y = box.Y + 3; y < box.Y + box.H - 3; ++y)
    for (int x = box.X + 8; x < box.X + box.W / 3; ++x) differing += shown.Pixel(x, y) != beginning.Pixel(x, y);
  return differing == 0;
}

class RecordEditingLongText;

struct TLongTextCase {
  const char* Name;
  void (RecordEditingLongText::*Steps)();
};

void PrintTo(const TLongTextCase& c, std::ostream* out) { *out << c.Name; }

class RecordEditingLongText : public RecordEditingTest, public ::testing::WithParamInterface<TLongTextCase> {
 public:
  // The test starts on record 2, so Up brings the long title of record 1 on show.
  void ShowTheRecord() { Key(VK_UP); }
  void RestoreTheFieldsByEsc() {
    Key(VK_UP);
    Window->Edit(1).SetFocus();
    // End takes the caret to the far end of the long title. The title already has the 79
    // characters the field can take, so the "!" finds no room; what Escape has to undo is the view
    // of the end.
    Key(VK_END);
    Type("!");
    Key(VK_ESCAPE);
  }
  void FetchByKey() {
    Window->Edit(1).SetFocus();
    // Record 2 stays current here; only field 1 receives the title of record 1.
    Key(VK_UP, FCONTROL);
  }
};

TEST_P(RecordEditingLongText, ALongTextShowsItsBeginningWhereverTheProgramPutsIt) {
  const std::string title = "Anfang des Titels " + std::string(61, 'x');  // 79 characters
  Store().DiscardAll();
  Fill(2, 2);
  // The title goes into the record that is not on show, so that the steps under test are what puts
  // it into the field.
  Store().RecordAt(FullSet, 1)->SetField(1, title);
  (this->*GetParam().Steps)();
  ASSERT_EQ(EditText(1), title);
  // Checked before the pictures are compared, since the comparison replaces the text of the field.
  EXPECT_EQ(Window->Edit(1).CaretPosition(), 0);
  EXPECT_TRUE(ShowsItsBeginning(*Window, 1, 17));
}

INSTANTIATE_TEST_SUITE_P(RecordEditing, RecordEditingLongText,
                         ::testing::Values(TLongTextCase{"ShowingTheRecord", &RecordEditingLongText::ShowTheRecord},
                                           TLongTextCase{"EscRestoringTheFields",
                                                         &RecordEditingLongText::RestoreTheFieldsByEsc},
                                           TLongTextCase{"AFetchKey", &RecordEditingLongText::FetchByKey}),
                         TRowName());

struct TPasteCase {
  const char* Name;
  const char* Clipboard;  // UTF-8
  int Field;
  const char* Before;  // the field's text, the caret at its end
  const char* After;
  // Beeps for the whole paste, not for each character: six Cyrillic letters left out give one.
  int Beeps;
};

void PrintTo(const TPasteCase& c, std::ostream* out) { *out << c.Name; }

// A carriage return with its line feed becomes a single blank, and such replacements do not beep.
// The euro sign is kept while the emoji is dropped. In the last row 32 characters are there
// already and field 3 takes 39, so seven of the ten digits fit.
const TPasteCase kPastes[] = {
    {"CyrillicLeftOut", "Привет Welt", 1, "", " Welt", 1},
    {"Umlauts", "Grüße aus Köln", 1, "", "Grüße aus Köln", 0},
    {"LineBreaksAndTabBecomeBlanks", "Zeile 1\r\nZeile 2\nZeile 3\tEnde", 2, "", "Zeile 1 Zeile 2 Zeile 3 Ende", 0},
    {"EmojiLeftOut", "a\U0001F600b€", 4, "x", "xab€", 1},
    {"CutAtTheFieldsEnd", "1234567890", 3, "Autor mit einem langen Namen, 30",
     "Autor mit einem langen Namen, 301234567", 1},
};

using TPasteRow = std::tuple<TPasteCase, bool>;  // by Shift+Ins, else by Ctrl+V

class RecordEditingPaste : public RecordEditingTest, public ::testing::WithParamInterface<TPasteRow> {};

std::string PasteRowName(const ::testing::TestParamInfo<TPasteRow>& row) {
  return std::string(std::get<0>(row.param).Name) + (std::get<1>(row.param) ? "_ByShiftIns" : "_ByCtrlV");
}

// What a paste into a field keeps, and whether the user hears that some of
// it was left out; typing the same is refused with the same beep.
TEST_P(RecordEditingPaste, APasteKeepsWhatTypingKeepsAndBeepsForTheRest) {
  const auto& [c, byShiftIns] = GetParam();
  Store().DiscardAll();
  Fill(1, 1);
  TEdit& edit = Window->Edit(c.Field);
  edit.SetText(base::Ansi(c.Before));
  edit.SetFocus();
  Key(VK_END);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
  // The counter runs on through the test, so only the difference belongs to the paste.
  const int beepsBefore = User.Beeps();
  if (!byShiftIns)
    Key('V', FCONTROL);
  else
    Key(VK_INSERT, FSHIFT);
  EXPECT_EQ(base::AnsiToUtf8(EditText(c.Field)), c.After);
  EXPECT_EQ(User.Beeps() - beepsBefore, c.Beeps);
  // SetText before the paste must not count as a change by itself; the flag has to reflect whether
  // the paste altered the text.
  EXPECT_EQ(edit.IsModified(), std::string(c.Before) != c.After);
}

INSTANTIATE_TEST_SUITE_P(RecordEditing, RecordEditingPaste,
                         ::testing::Combine(::testing::ValuesIn(kPastes), ::testing::Bool()), PasteRowName);

TEST_F(RecordEditingTest, TypingACharacterTheFieldCannotHoldBeeps) {
  Fill(1, 1);
  Window->Edit(3).SetText("");
  Window->Edit(3).SetFocus();
  Type("Ж");
  EXPECT_EQ(EditText(3), "");
  EXPECT_EQ(User.Beeps(), 1);
  // Exactly fills field 3, so the count stays at the one beep of the refused letter.
  Type(std::string(39, 'a'));
  EXPECT_EQ(User.Beeps(), 1);
  Type("b");  // a 40th character
  EXPECT_EQ(EditText(3), std::string(39, 'a'));
  EXPECT_EQ(User.Beeps(), 2);
}

// A paste is a change of its own: Ctrl+U after typing and pasting takes back
// only the paste.
TEST_F(RecordEditingTest, APasteIsUndoneOnItsOwn) {
  Fill(1, 1);
  Window->Edit(2).SetText("");
  Window->Edit(2).SetFocus();
  Type("getippt ");
  QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt"));
  Key('V', FCONTROL);
  EXPECT_EQ(base::AnsiToUtf8(EditText(2)), "getippt eingefügt");
  // If typing and pasting were undone together, the field would be empty here instead of keeping
  // the typed word and its blank.
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), "getippt ");
}

}  // namespace
