// Fields whose text is not the record's are tinted until the text is
// confirmed or dropped; the tint changes nothing of confirming itself.
#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <set>
#include <vector>

#include "shell/MainWindowFixture.h"
#include "support/RowName.h"

namespace {

// The using declarations make these members public, because the steps of a case are lambdas that
// work on the fixture from outside.
class UnconfirmedTest : public MainWindowTest {
 public:
  // For the cases' steps.
  using MainWindowTest::Key;
  using MainWindowTest::Type;
  using MainWindowTest::Window;

 protected:
  void SetUp() override { Start(); }
  std::set<int> Tinted() {
    std::set<int> tinted;
    for (int k = 1; k <= 6; ++k)
      if (Window->Edit(k).IsTinted()) tinted.insert(k);
    return tinted;
  }
};

// Do starts with the focus in field 2, so {2} is the field the case began in, and {2, 3} shows
// that VK_DOWN took the typing on to field 3.
struct TTintCase {
  const char* Name;
  std::function<void(UnconfirmedTest&)> Do;
  std::set<int> Tinted;
};

void PrintTo(const TTintCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TTintCase> TintCases() {
  using T = UnconfirmedTest;
  // Shift+Enter keeps the tint where Enter ends it. Esc clears field 2 as well, though the focus
  // is already in field 3. Deleting the typed letter or fetching back gives the record's own text
  // again, and that alone ends the tint.
  return {
      {"typing", [](T& t) { t.Type("x"); }, {2}},
      {"typing, Enter", [](T& t) { t.Type("x"); t.Key(VK_RETURN); }, {}},
      {"typing, Shift+Enter", [](T& t) { t.Type("x"); t.Key(VK_RETURN, FSHIFT); }, {2}},
      {"typing in two fields", [](T& t) { t.Type("x"); t.Key(VK_DOWN); t.Type("y"); }, {2, 3}},
      {"typing, Esc", [](T& t) { t.Type("x"); t.Key(VK_DOWN); t.Type("y"); t.Key(VK_ESCAPE); }, {}},
      {"typing, next record", [](T& t) { t.Type("x"); t.Key(VK_DOWN, FSHIFT); }, {}},
      {"typing, Ctrl+Enter", [](T& t) { t.Type("x"); t.Key(VK_RETURN, FCONTROL); }, {}},
      {"typing, deleting it", [](T& t) { t.Type("x"); t.Key(VK_BACK); }, {}},
      {"typing, Ctrl+U", [](T& t) { t.Type("xy"); t.Key('U', FCONTROL); }, {}},
      {"fetching", [](T& t) { t.Key(VK_UP, FCONTROL); }, {2}},
      {"fetching, Enter", [](T& t) { t.Key(VK_UP, FCONTROL); t.Key(VK_RETURN); }, {}},
      {"fetching back to its own text", [](T& t) { t.Key(VK_UP, FCONTROL); t.Key(VK_DOWN, FCONTROL); }, {}},
      {"pasting",
       [](T& t) {
         QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt"));
         t.Key('V', FCONTROL);
       },
       {2}},
      {"typing, another window and back",
       [](T& t) {
         t.Type("x");
         // Messages are processed after each change of window, so that the change has been handled
         // before the tints are read. The other window is destroyed when the step ends.
         TWindow other(nullptr, "Anleitung");
         EXPECT_TRUE(other.Create());
         other.BringToFront();
         platform::ProcessPendingMessages();
         t.Window->BringToFront();
         platform::ProcessPendingMessages();
       },
       {}},
  };
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one UnconfirmedTest already has.
class FieldsDifferingFromTheRecord : public UnconfirmedTest, public ::testing::WithParamInterface<TTintCase> {};

TEST_P(FieldsDifferingFromTheRecord, AreTintedUntilConfirmedOrDropped) {
  const TTintCase& c = GetParam();
  Store().DiscardAll();
  Fill(9, 7);
  // No field may be tinted before the steps run, or a tint found at the end would say nothing
  // about them.
  ASSERT_EQ(Tinted(), std::set<int>());
  Window->Edit(2).SetFocus();
  c.Do(*this);
  EXPECT_EQ(Tinted(), c.Tinted);
}

INSTANTIATE_TEST_SUITE_P(Unconfirmed, FieldsDifferingFromTheRecord, ::testing::ValuesIn(TintCases()), TRowName());

// The tint follows the text alone: the stored record and the marks stay as
// confirming leaves them.
TEST_F(UnconfirmedTest, TheTintLeavesRecordAndMarksAlone) {
  Fill(3, 2);
  Window->Edit(4).SetFocus();
  // Puts the caret at the end, so that the typing is appended and the confirmed field is the old
  // text plus "neu".
  Key(VK_END);
  Type("neu");
  EXPECT_TRUE(Window->Edit(4).IsTinted());
  EXPECT_EQ(Store().RecordAt(FullSet, 2)->Field(4), Text(2, 4));
  EXPECT_FALSE(Store().Modified());
  Key(VK_RETURN);
  EXPECT_FALSE(Window->Edit(4).IsTinted());
  EXPECT_EQ(Store().RecordAt(FullSet, 2)->Field(4), Text(2, 4) + "neu");
  EXPECT_TRUE(Store().Modified());
  EXPECT_EQ(Window->FocusedField(), 5);
}

// An 80-character text from a file shows as the 79 that the field holds: the
// user changed nothing, so nothing is tinted.
TEST_F(UnconfirmedTest, ARecordTextLongerThanTheFieldIsNotTinted) {
  Fill(1);
  // SetField() changes the record without the window, so ShowRecord() has to bring the text into
  // the field. A comparison of all 80 characters with the 79 shown would tint it.
  Store().RecordAt(FullSet, 1)->SetField(1, std::string(80, 'x'));
  Window->ShowRecord();
  EXPECT_EQ(EditText(1).size(), 79u);
  EXPECT_FALSE(Window->Edit(1).IsTinted());
}

}  // namespace
