// The test matrix without its widgets: rows by part type, the cells by tester, "x" typed into a
// test cell, the Add/Clear menu on the row under the pointer, Copy and Paste by kind, Clear
// keeping other testers' tests, and the copied test surviving a type change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/testers/test_matrix_form.h"
#include "boardlib/devices/part_test.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class TestMatrixForm : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    Program().tables.currentTesterKey = "KZ3070|";
    u1->SetPartType("LOGIC");
    r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 7, 7, 1, 1);
    r2 = board->Parts()->Add("R2", qsb::qviSides::qvTop, 8, 8, 1, 1);
    for (const auto& r : {r1, r2}) r->SetPartType("RES");
    form.setCurrentPart = [this](const std::shared_ptr<qsb::Part>& part) { made.push_back(part->Name()); };
    form.SetCB(board);
  }
  std::vector<std::string> Row(int32_t row) const {
    std::vector<std::string> cells;
    for (int32_t c = 0; c < frmTestMatrix::kColumns; ++c) cells.push_back(form.Cell(row, c));
    return cells;
  }
  using Cells = std::vector<std::string>;

  std::shared_ptr<qsb::Part> r1, r2;
  frmTestMatrix form;
  std::vector<std::string> made;
};

TEST_F(TestMatrixForm, RowsByTypeAndCellsByTester) {
  EXPECT_EQ(form.partTypes, (std::vector<std::string>{"LOGIC", "RES"}));
  ASSERT_EQ(form.RowCount(), 1);
  u1->SetNoTest(true);
  u1->SetTestable(true);
  gfGetOrAddPartTestByKey(u1.get(), 3, "TR|", "", 0);  // another tester's library test
  EXPECT_EQ(Row(0), (Cells{"U1", "X", "X", "", "", "", "", ""}));
  gfGetOrAddPartTestByKey(u1.get(), 5, "KZ3070|", "", 0);
  EXPECT_EQ(Row(0), (Cells{"U1", "X", "X", "", "", "", "", "X"}));
  form.SelectType(1);
  ASSERT_EQ(form.RowCount(), 2);
  EXPECT_EQ(form.Cell(1, 0), "R2");
  EXPECT_EQ(form.Cell(5, 0), "");
  // A board without parts lists no types.
  form.SetCB(product->CircuitBoards().Add("EMPTY"));
  EXPECT_TRUE(form.partTypes.empty());
  EXPECT_EQ(form.Cell(0, 0), "");
}

TEST_F(TestMatrixForm, TypedXAddsTheTestOfTheColumn) {
  form.SelectType(1);
  struct Case {
    int32_t column;
    const char* typed;
    bool adds;
  } cases[] = {{5, "x", true}, {3, "X", true}, {4, "y", false}, {6, "xx", false}, {1, "x", false}};
  for (const auto& c : cases) {
    form.CellEdited(1, c.column, c.typed);
    const int32_t kind = c.column - 2;
    EXPECT_EQ(gfGetPartTest(r2.get(), "KZ3070|" + std::to_string(kind)) != nullptr, c.adds) << c.column;
    if (c.adds) {
      EXPECT_EQ(form.Cell(1, c.column), "X");
    }
  }
  EXPECT_FALSE(r2->Testable() && r2->NoTest());
  EXPECT_EQ(r1->Tests().Count(), 0);
}

TEST_F(TestMatrixForm, MenuOnTheRowUnderThePointer) {
  form.SelectType(1);
  form.SetCurrentRow(0);
  // A right click on row 1 acts on R2, not on the current R1.
  messages->QueuePopup({"Add"});
  EXPECT_TRUE(form.MouseClick(1, 5, true));
  EXPECT_EQ(form.CurrentPart(), r2.get());
  EXPECT_EQ(made.back(), "R2");
  EXPECT_TRUE(gfGetPartTest(r2.get(), "KZ3070|3"));
  EXPECT_EQ(r1->Tests().Count(), 0);
  // Columns 0 to 2 pop up nothing.
  EXPECT_FALSE(form.MouseClick(1, 2, true));

  // Copy the library test; Paste is offered only in the Library column.
  gfGetPartTest(r2.get(), "KZ3070|3")->SetFailureMessage("lib fail");
  messages->QueuePopup({"Copy"});
  form.MouseClick(1, 5, true);
  ASSERT_TRUE(form.CopiedTest());
  messages->QueueCancel();
  form.MouseClick(0, 3, true);
  EXPECT_TRUE(form.copyEnabled == false && form.pasteEnabled == false);
  // The copied test survives a type change.
  form.SelectType(0);
  form.SelectType(1);
  messages->QueuePopup({"Paste"});
  form.MouseClick(0, 5, true);
  auto pasted = gfGetPartTest(r1.get(), "KZ3070|3");
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->FailureMessage(), "lib fail");
  EXPECT_EQ(form.Cell(0, 5), "X");

  // Clear removes only the current tester's test.
  gfGetOrAddPartTestByKey(r1.get(), 3, "TR|", "", 0);
  messages->QueuePopup({"Clear"});
  form.MouseClick(0, 5, true);
  EXPECT_FALSE(gfGetPartTest(r1.get(), "KZ3070|3"));
  EXPECT_TRUE(gfGetPartTest(r1.get(), "TR|3"));
  EXPECT_EQ(form.Cell(0, 5), "");
}

}  // namespace
}  // namespace qx::test
