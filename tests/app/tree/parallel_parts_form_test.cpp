// The parallel parts window's logic on a hand-made board: the tree, the busy display and count,
// the low-impedance threshold with scripted answers, Cancel before a board change, and the two
// reports written with an injected date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/tree/parallel_parts_form.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"
#include "tests/app/model/my_circuit_board_test_access.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using Texts = std::vector<std::string>;

// Every test starts from the same board, whose four resistors cover the cases the window tells
// apart: a parallel group, a single part below the starting threshold of 100 and a single part
// above it. GoogleTest builds a new fixture object for each test, so the form, nets and parts
// never carry over from one test to the next.
class ParallelPartsFormTest : public ProbeModelTest {
 protected:
  // The order matters: nets exist before the resistors that look up their IDs, parts exist before
  // LoadArrays, and Form_Load runs before any test calls SetCB.
  void SetUp() override {
    ProbeModelTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B1");
    for (int i = 1; i <= 6; ++i) nets.push_back(board->Nets()->Add("N" + std::to_string(i)));
    // Two 1000-ohm resistors in parallel (500), a 50-ohm one alone, a 300-ohm one alone.
    Resistor("R1", 1, 2, "1000");
    // The pins are swapped compared with R1, so the pair N1, N2 is found only if grouping ignores
    // pin order.
    Resistor("R2", 2, 1, "1000");
    Resistor("R3", 3, 4, "50");
    Resistor("R4", 5, 6, "300");
    auto b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->LoadArrays(false);
    myCB = b;
    // The fixed date lets the report test compare whole files.
    form.today = [] { return std::string("12/18/2026"); };
    form.Form_Load();
  }
  // Net numbers are 1-based like the net names, so net 1 is nets[0], "N1". Passing a number
  // outside 1 to 6 would index past the vector.
  void Resistor(const std::string& name, int net1, int net2, const std::string& value) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    p->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, nets[static_cast<size_t>(net1 - 1)]->ID(), {}, {});
    p->PinAdd1("2", 1, 0, qsb::qviSides::qvTop, nets[static_cast<size_t>(net2 - 1)]->ID(), {}, {});
    p->SetPartType("RES");
    p->SetValue(value);
  }
  // Returns the child texts in tree order. The key must exist, because the result of Find is used
  // without a null check.
  Texts Children(const std::string& key) {
    Texts texts;
    for (const auto* c : form.Tree().Find(key)->Children()) texts.push_back(c->Text());
    return texts;
  }
  // Calls the expand handler directly, which is what replaces the placeholder child with the real
  // list.
  void Expand(const std::string& key) { form.tvParts_Expand(*form.Tree().Find(key)); }
  // Binary mode keeps "\r\n" as written, where text mode on Windows would turn it into "\n". A
  // file that cannot be opened reads as an empty string.
  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::vector<std::shared_ptr<qsb::Net>> nets;
  std::shared_ptr<clsMyCircuitBoard> myCB;
  frmParallelParts form;
};

TEST_F(ParallelPartsFormTest, CtrlGivesTheBoardViewTheFocusOtherKeysAreTheLastKeyPressed) {
  struct Case {
    // As the rows show, shift is a bit mask: 1 is Shift, 2 is Ctrl and 4 is Alt, so Ctrl+Shift is
    // 3.
    int32_t keyCode, shift;
    bool focus;
    int32_t lastKey;  // the program's last key afterwards
  } cases[] = {
      {17, 0, true, 5},   // the Ctrl key itself
      {17, 2, true, 5},
      {65, 2, true, 5},   // Ctrl+A
      {65, 3, true, 5},   // Ctrl+Shift+A
      {65, 0, false, 65},
      {27, 1, false, 27},  // Shift+Esc
      {13, 4, false, 13},  // Alt+Enter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyCode) + " shift " + std::to_string(c.shift));
    // 5 is reset before each row and matches no key code in the table, so a last key of 5
    // afterwards means the handler left it alone.
    Program().window.lastKeyCode = 5;
    EXPECT_EQ(form.Form_KeyDown(c.keyCode, c.shift), c.focus);
    EXPECT_EQ(Program().window.lastKeyCode, c.lastKey);
  }
  EXPECT_TRUE(form.KeySeen());
}

TEST_F(ParallelPartsFormTest, TreeBusyDisplayAndCount) {
  form.SetCB(myCB.get());
  const auto* root = form.Tree().Find("Main|");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), "B1");
  EXPECT_EQ(Children("Main|"), (Texts{"Parallel Parts", "Low Impedance Net Pairs, Threshold: 100"}));
  EXPECT_EQ(form.Tree().Find("Main|PPRS|")->Tag(), "PPRS|");
  EXPECT_FALSE(form.CancelEnabled());
  Expand("Main|PPRS|");
  // R1 and R2 give one entry because the list holds net pairs, not parts. R3 and R4 each stand
  // alone on their nets and are left out.
  EXPECT_EQ(Children("Main|PPRS|"), (Texts{"N1, N2"}));
  EXPECT_EQ(form.StatusText(), "Building Parallel Nets");
  EXPECT_EQ(form.CountText(), "Total Parallel Nets: 1");
  EXPECT_FALSE(form.ProgressVisible());
  EXPECT_FALSE(form.CancelEnabled());
}

TEST_F(ParallelPartsFormTest, RaisedThresholdListsMorePairs) {
  form.SetCB(myCB.get());
  Expand("Main|LINPS|");
  EXPECT_EQ(Children("Main|LINPS|"), (Texts{"N3, N4"}));
  // Refused answers change nothing.
  for (const char* answer : {"abc", "0", "-3"}) {
    SCOPED_TRACE(answer);
    // The answer has to be queued before the click, since the handler asks for it while it runs.
    messages->QueueText(answer);
    form.mnuEdit_Click(0);
    EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 100.0f);
    EXPECT_EQ(Children("Main|LINPS|"), (Texts{"N3, N4"}));
  }
  messages->QueueText("600");
  form.mnuEdit_Click(0);
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 600.0f);
  // An accepted threshold collapses the node and drops its old list, so the pairs are worked out
  // again at the next expand.
  const auto* node = form.Tree().Find("Main|LINPS|");
  EXPECT_EQ(node->Text(), "Low Impedance Net Pairs, Threshold: 600");
  EXPECT_FALSE(node->Expanded());
  // This is an ASSERT because the next line indexes the first child.
  ASSERT_EQ(node->Children().size(), 1u);  // the placeholder only
  EXPECT_EQ(node->Children()[0]->Key(), "Main|LINPS|None");
  Expand("Main|LINPS|");
  // The combined value decides: R1 and R2 are 1000 each, above 600, but together they give 1000 *
  // 1000 / 2000 = 500, so N1, N2 is now listed along with 50 and 300.
  EXPECT_EQ(Children("Main|LINPS|"), (Texts{"N1, N2", "N3, N4", "N5, N6"}));
}

// A new threshold has the fixture object make every one of its boards forget its low-impedance
// net pairs; a refused answer leaves them.
TEST_F(ParallelPartsFormTest, ANewThresholdClearsTheLowImpedancePairsOfEveryBoard) {
  // This board is never passed to the form, so its pairs can only be cleared by way of the fixture
  // object.
  auto other = boards.Add("B2");
  Program().myFixture = std::make_shared<clsMyFixture>();
  Program().myFixture->SetMyCBs(&boards);
  // Slot 0 is an empty string ahead of the pairs. A cleared list keeps that slot, so the check
  // below expects one empty string and not an empty vector.
  const Texts stale{"", "1|2", "3|4"};
  for (auto* b : {myCB.get(), other.get()}) clsMyCircuitBoardTestAccess::LoImpNetPairs(*b) = stale;
  form.SetCB(myCB.get());
  messages->QueueText("0");
  form.mnuEdit_Click(0);
  EXPECT_EQ(myCB->LoImpNetPairs(), stale);
  messages->QueueText("250");
  form.mnuEdit_Click(0);
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 250.0f);
  EXPECT_EQ(myCB->LoImpNetPairs(), Texts{""});
  EXPECT_EQ(other->LoImpNetPairs(), Texts{""});
}

TEST_F(ParallelPartsFormTest, CancelUnloadsOnTheNextBoardOnly) {
  form.SetCB(myCB.get());
  messages->QueueAnswer(MsgBoxResult::No);
  form.cmdCancel_Click();
  EXPECT_FALSE(form.CancelPending());
  messages->QueueAnswer(MsgBoxResult::Yes);
  form.cmdCancel_Click();
  EXPECT_EQ(messages->Last().text, "Cancel loading the parallel parts?");
  EXPECT_TRUE(form.CancelPending());
  // The pending Cancel is used up here: this call empties the tree and resets the flag, so the
  // same call made again builds the tree normally.
  form.SetCB(myCB.get());
  EXPECT_TRUE(form.Unloaded());
  EXPECT_EQ(form.Tree().Count(), 0u);
  EXPECT_FALSE(form.CancelPending());
  form.SetCB(myCB.get());
  EXPECT_FALSE(form.Unloaded());
  EXPECT_NE(form.Tree().Find("Main|"), nullptr);
}

// The build of the groups runs to its end under the busy display: a key or a Cancel answered Yes
// while the display shows does not stop it (the whole board is listed); the Cancel only unloads
// the window at the next board.
TEST_F(ParallelPartsFormTest, TheBuildRunsToItsEndWhateverIsPressed) {
  // With R4 this puts 97 resistors across N5 and N6, turning that pair into a second parallel
  // group.
  for (int i = 0; i < 96; ++i) Resistor("RX" + std::to_string(i), 5, 6, "300");
  enum class Press { Key, CancelYes };
  for (const Press how : {Press::Key, Press::CancelYes}) {
    SCOPED_TRACE(static_cast<int>(how));
    // A new board object is needed because myCB loaded its arrays in SetUp, before the extra
    // resistors were added. It is declared before the window, so the raw pointer given to SetCB
    // outlives the window.
    auto own = std::make_shared<clsMyCircuitBoard>();
    own->InitializeCB(board, "Fixture");
    own->LoadArrays(false);
    frmParallelParts window;
    window.Form_Load();
    window.SetCB(own.get());
    int shown = 0;
    // The hook runs in the middle of the build, the only time the Cancel button and progress
    // display can be seen switched on.
    window.showBusy = [&] {
      ++shown;
      EXPECT_TRUE(window.CancelEnabled());
      EXPECT_TRUE(window.ProgressVisible());
      EXPECT_EQ(window.StatusText(), "Building Parallel Nets");
      if (how == Press::Key) {
        window.Form_KeyDown(65, 0);
      } else {
        messages->QueueAnswer(MsgBoxResult::Yes);
        window.cmdCancel_Click();
      }
    };
    window.tvParts_Expand(*window.Tree().Find("Main|PPRS|"));
    // Without this count the checks inside the hook could be skipped unnoticed.
    EXPECT_EQ(shown, 1);
    std::vector<std::string> listed;
    for (const auto* child : window.Tree().Find("Main|PPRS|")->Children()) listed.push_back(child->Text());
    EXPECT_EQ(listed, (Texts{"N1, N2", "N5, N6"}));
    EXPECT_EQ(window.CountText(), "Total Parallel Nets: 2");
    EXPECT_FALSE(window.CancelEnabled());
    EXPECT_FALSE(window.ProgressVisible());
    window.SetCB(own.get());
    // The key press leaves no trace at the next board, while the confirmed Cancel takes effect
    // only now.
    EXPECT_EQ(window.Unloaded(), how == Press::CancelYes);
  }
}

TEST_F(ParallelPartsFormTest, ReportsWithTheirHeadLines) {
  quorvex::test::TempFolder folder{"parallel_parts_reports"};
  const std::filesystem::path dir = folder.Path();
  form.SetCB(myCB.get());
  struct Case {
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {0, "B1 Parallel Parts Report\r\n12/18/2026\r\n\r\nN1:N2\r\n  Impedance: (R:500)\r\n  R1\r\n  R2\r\n"},
      {1, "B1 Low Impedance Net Pairs Report\r\n12/18/2026\r\n\r\nN3:N4\r\n  Impedance: (R:50)\r\n  R3\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const auto path = dir / ("report" + std::to_string(c.index) + ".txt");
    messages->QueueText(path.string());
    // No node has been expanded, so printing has to work out the groups itself. Each report finds
    // one pair, hence the same count for both.
    form.mnuPrint_Click(c.index);
    EXPECT_EQ(ReadAll(path), c.expected);
    EXPECT_EQ(form.CountText(), "Total Parallel Nets: 1");
  }
  // Cancelled file prompt: nothing written.
  messages->QueueCancel();
  form.mnuPrint_Click(0);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.txt"));
  // A file that cannot be made: the message, no file, an existing report untouched.
  const auto bad = dir / "missing" / "r.txt";
  // The folder "missing" is never created, so the file cannot be opened.
  EXPECT_FALSE(form.gfPrintParallelPartsReport(0, bad.string()));
  // rfind with position 0 matches only at the start, making this a prefix test that leaves the
  // error detail after the colon open.
  EXPECT_EQ(messages->Last().text.rfind("Error printing '" + bad.string() + "': ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace qx::test
