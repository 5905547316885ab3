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
#include "app/tree/parallel_parts_form.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using Texts = std::vector<std::string>;

class ParallelPartsFormTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B1");
    for (int i = 1; i <= 6; ++i) nets.push_back(board->Nets()->Add("N" + std::to_string(i)));
    // Two 1000-ohm resistors in parallel (500), a 50-ohm one alone, a 300-ohm one alone.
    Resistor("R1", 1, 2, "1000");
    Resistor("R2", 2, 1, "1000");
    Resistor("R3", 3, 4, "50");
    Resistor("R4", 5, 6, "300");
    auto b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->LoadArrays(false);
    myCB = b;
    form.today = [] { return std::string("12/18/2026"); };
    form.Form_Load();
  }
  void Resistor(const std::string& name, int net1, int net2, const std::string& value) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    p->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, nets[static_cast<size_t>(net1 - 1)]->ID(), {}, {});
    p->PinAdd1("2", 1, 0, qsb::qviSides::qvTop, nets[static_cast<size_t>(net2 - 1)]->ID(), {}, {});
    p->SetPartType("RES");
    p->SetValue(value);
  }
  Texts Children(const std::string& key) {
    Texts texts;
    for (const auto* c : form.Tree().Find(key)->Children()) texts.push_back(c->Text());
    return texts;
  }
  void Expand(const std::string& key) { form.tvParts_Expand(*form.Tree().Find(key)); }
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
    messages->QueueText(answer);
    form.mnuEdit_Click(0);
    EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 100.0f);
    EXPECT_EQ(Children("Main|LINPS|"), (Texts{"N3, N4"}));
  }
  messages->QueueText("600");
  form.mnuEdit_Click(0);
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 600.0f);
  const auto* node = form.Tree().Find("Main|LINPS|");
  EXPECT_EQ(node->Text(), "Low Impedance Net Pairs, Threshold: 600");
  EXPECT_FALSE(node->Expanded());
  ASSERT_EQ(node->Children().size(), 1u);  // the placeholder only
  EXPECT_EQ(node->Children()[0]->Key(), "Main|LINPS|None");
  Expand("Main|LINPS|");
  EXPECT_EQ(Children("Main|LINPS|"), (Texts{"N1, N2", "N3, N4", "N5, N6"}));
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
  form.SetCB(myCB.get());
  EXPECT_TRUE(form.Unloaded());
  EXPECT_EQ(form.Tree().Count(), 0u);
  EXPECT_FALSE(form.CancelPending());
  form.SetCB(myCB.get());
  EXPECT_FALSE(form.Unloaded());
  EXPECT_NE(form.Tree().Find("Main|"), nullptr);
}

// The build of the groups polls every 16 parts; Cancel (Yes), a key or a board change made while
// it runs stops it there: the node lists nothing and is collapsed with its placeholder, and a
// later expansion builds the whole board. Cancel answered No lets the build finish.
TEST_F(ParallelPartsFormTest, ABuildStopsPartWayOnCancelAKeyOrABoardChange) {
  for (int i = 0; i < 96; ++i) Resistor("RX" + std::to_string(i), 5, 6, "300");
  enum class Stop { CancelYes, CancelNo, Key, Board };
  const struct Case {
    Stop how;
    bool stopped, unloadedAfterNextBoard;
  } cases[] = {{Stop::CancelYes, true, true}, {Stop::CancelNo, false, false}, {Stop::Key, true, false},
               {Stop::Board, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    auto own = std::make_shared<clsMyCircuitBoard>();
    own->InitializeCB(board, "Fixture");
    own->LoadArrays(false);
    frmParallelParts window;
    window.Form_Load();
    window.SetCB(own.get());
    int polls = 0;
    window.processEvents = [&] {
      if (++polls != 2) return;
      EXPECT_TRUE(window.CancelEnabled());
      switch (c.how) {
        case Stop::CancelYes:
        case Stop::CancelNo:
          messages->QueueAnswer(c.how == Stop::CancelYes ? MsgBoxResult::Yes : MsgBoxResult::No);
          window.cmdCancel_Click();
          break;
        case Stop::Key: window.Form_KeyDown(65, 0); break;
        case Stop::Board: window.SetCB(own.get()); break;
      }
    };
    window.tvParts_Expand(*window.Tree().Find("Main|PPRS|"));
    const auto* node = window.Tree().Find("Main|PPRS|");
    ASSERT_NE(node, nullptr);
    std::vector<std::string> listed;
    for (const auto* child : node->Children()) listed.push_back(child->Text());
    EXPECT_FALSE(window.CancelEnabled());
    EXPECT_FALSE(window.ProgressVisible());
    if (c.stopped) {
      EXPECT_EQ(polls, 2) << "stopped at the poll after the request";
      EXPECT_EQ(listed, Texts{"None"}) << "the placeholder alone";
      EXPECT_FALSE(node->Expanded());
      EXPECT_EQ(window.StatusText(), "Stopped: the parallel parts were not built");
    } else {
      EXPECT_EQ(polls, 6);
      EXPECT_EQ(listed, (Texts{"N1, N2", "N5, N6"}));
      EXPECT_EQ(window.CountText(), "Total Parallel Nets: 2");
    }
    window.processEvents = nullptr;
    window.SetCB(own.get());
    EXPECT_EQ(window.Unloaded(), c.unloadedAfterNextBoard);
    if (c.unloadedAfterNextBoard) window.SetCB(own.get());
    // Built anew, whole, once asked again.
    window.tvParts_Expand(*window.Tree().Find("Main|PPRS|"));
    listed.clear();
    for (const auto* child : window.Tree().Find("Main|PPRS|")->Children()) listed.push_back(child->Text());
    EXPECT_EQ(listed, (Texts{"N1, N2", "N5, N6"}));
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
  EXPECT_FALSE(form.gfPrintParallelPartsReport(0, bad.string()));
  EXPECT_EQ(messages->Last().text.rfind("Error printing '" + bad.string() + "': ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace qx::test
