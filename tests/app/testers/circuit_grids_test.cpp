// The circuit designer's grid layouts and the circuits grid's counts, colours and merged cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/flex_grid.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using NC = qsb::qviGCNetClass;
using Texts = std::vector<std::string>;
using platform::FlexGrid;

// Reads the texts of row 0, the heading row, from left to right, so comparing the result checks
// column count, order and wording at once.
Texts Headings(const FlexGrid& g) {
  Texts out;
  for (int32_t c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(0, c));
  return out;
}
// Collects the number stored in each column's ColData, which tells what the column holds wherever
// it stands. It is compared beside Headings, since a heading moved without its number would still
// read correctly.
std::vector<int32_t> Kinds(const FlexGrid& g) {
  std::vector<int32_t> out;
  for (int32_t c = 0; c < g.Cols(); ++c) out.push_back(g.ColData(c));
  return out;
}
Texts Row(const FlexGrid& g, int32_t r) {
  Texts out;
  for (int32_t c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(r, c));
  return out;
}

// The sort order moves the net, class and BSCAN columns among positions 1 to 3. "Sub-Circuit"
// stays at 0 and six fixed columns follow, which makes ten.
TEST(CircuitGridLayout, NodeGridColumnsFollowTheSortOrder) {
  struct Case {
    int16_t sortBy;
    Texts headings;
    std::vector<int32_t> kinds;
  };
  // These pair by position with the kinds 9, 8, 11, 2, 10, 3 appended below, so a change to one
  // list needs the same change in the other.
  const Texts fixed = {"Probe Type", "Probed", "Connect", "Part", "Type", "Pin"};
  const std::vector<Case> cases = {
      {0, {"Sub-Circuit", "Net", "Class", "BSCAN"}, {1, 4, 5, 6}},
      {1, {"Sub-Circuit", "Class", "Net", "BSCAN"}, {1, 5, 4, 6}},
      {2, {"Sub-Circuit", "BSCAN", "Net", "Class"}, {1, 6, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sortBy);
    FlexGrid g;
    // Order 2 puts BSCAN at column 1. For orders 0 and 1, a width, kind or alignment left over
    // from this first call would therefore show up in the checks.
    clsCircuitEdit::InitCircuitNodesFlexGrid(g, 2);  // set up again over another order
    clsCircuitEdit::InitCircuitNodesFlexGrid(g, c.sortBy);
    Texts headings = c.headings;
    headings.insert(headings.end(), fixed.begin(), fixed.end());
    std::vector<int32_t> kinds = c.kinds;
    kinds.insert(kinds.end(), {9, 8, 11, 2, 10, 3});
    EXPECT_EQ(Headings(g), headings);
    EXPECT_EQ(Kinds(g), kinds);
    // Columns 0 to 6 merge: the four leading ones plus Probe Type, Probed and Connect. Part, Type
    // and Pin, at 7 to 9, do not. Alignment goes by kind instead of position, because the net
    // column moves.
    for (int32_t col = 0; col < 10; ++col) {
      EXPECT_EQ(g.MergeCol(col), col < 7);
      EXPECT_EQ(g.ColAlignment(col), g.ColData(col) == clsCircuitEdit::kColNet ? FlexGrid::Align::LeftCenter
                                                                               : FlexGrid::Align::Center);
      // The width travels with its column.
      const int32_t width = g.ColData(col) == 4 ? 1500 : g.ColData(col) == 5 ? 800 : g.ColData(col) == 6 ? 1000 : -1;
      // A width of -1 marks a kind whose width is not checked. With sort order 1, for example, 800
      // is expected at column 1 and 1500 at column 2, the reverse of order 0.
      if (width > 0) {
        EXPECT_EQ(g.ColWidth(col), width);
      }
      EXPECT_EQ(g.CellAt(0, col)->foreColor, clsCircuitEdit::kHeadingBlue);
    }
    EXPECT_EQ(g.MergeCells(), FlexGrid::Merge::Restricted);
    EXPECT_EQ(g.RowHeight(0), 300);
    EXPECT_TRUE(g.WordWrap());
  }
}

TEST(CircuitGridLayout, PinPartsAndCircuitsGrids) {
  FlexGrid pins, parts, circuits;
  clsCircuitEdit::InitPartPinFlexGrid(pins);
  EXPECT_EQ(Headings(pins), (Texts{"Sub-Circuit", "Part", "Type", "Pin", "Net", "Class", "BSCAN", "Probed", "Connector"}));
  EXPECT_EQ(Kinds(pins), (std::vector<int32_t>{1, 2, 10, 3, 4, 5, 6, 8, 11}));
  // Here the left-aligned column is Class at 5, while Net at 4 is centred; in the node grid it is
  // the net column that is left-aligned.
  EXPECT_EQ(pins.ColAlignment(5), FlexGrid::Align::LeftCenter);
  EXPECT_EQ(pins.ColAlignment(4), FlexGrid::Align::Center);
  EXPECT_TRUE(pins.MergeCol(3));
  EXPECT_FALSE(pins.MergeCol(4));
  clsCircuitEdit::InitPartsFlexGrid(parts);
  // Seven columns have headings. The last four have blank headings and kind 0, and column 10 is
  // given no width.
  EXPECT_EQ(parts.Cols(), 11);
  EXPECT_EQ(Headings(parts), (Texts{"Sub-Circuit", "Part", "Type", "Device", "Test", "Probed", "Connect", "", "", "", ""}));
  EXPECT_EQ(Kinds(parts), (std::vector<int32_t>{1, 2, 10, 7, 12, 8, 11, 0, 0, 0, 0}));
  EXPECT_EQ(parts.ColWidth(10), 0);
  clsCircuitEdit::InitCircuitsFlexGrid(circuits);
  EXPECT_EQ(Headings(circuits), (Texts{"Circuit", "Parts", "Pins", "Class", "Nets", "Probed"}));
  // The parentheses matter: they build six zeros, where braces would build the two values 6 and 0.
  // With no kinds to go by, this grid's columns are known by position alone.
  EXPECT_EQ(Kinds(circuits), (std::vector<int32_t>(6, 0)));
  EXPECT_EQ(circuits.ColAlignment(3), FlexGrid::Align::LeftCenter);
  EXPECT_EQ(circuits.ColWidth(0), 1500);
}

// Gives each test a board with three TAP port nets and one signal net. No net is critical, so the
// "Critical" rows expected below count zero. The grid already has its headings, ready to be
// filled.
class CircuitGridsTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    for (const char* n : {"T1", "T2", "T3"}) Net(n, NC::qvNCTapPort);
    Net("S1", NC::qvNCSignal);
    clsCircuitEdit::InitCircuitsFlexGrid(grid);
  }
  std::shared_ptr<qsb::Net> Net(const std::string& name, NC cls) {
    auto net = board->Nets()->Add(name);
    net->SetClass(cls);
    return net;
  }
  // Adds a part with four pins, all on S1, and includes pins 1 to includedPins in the circuit. The
  // count must not exceed four, and S1 must already be on the board because the result of its
  // lookup is dereferenced.
  std::shared_ptr<qsb::CircuitElement> Element(qsb::Circuit& c, const std::string& name, int32_t includedPins) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (int32_t i = 1; i <= 4; ++i)
      p->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop, board->Nets()->LookUp("S1")->ID(),
                 {}, {});
    auto e = c.AddElement(p);
    for (int32_t i = 1; i <= includedPins; ++i) e->SetIncludePartPin(i, true);
    return e;
  }
  void Nodes(qsb::Circuit& c, const Texts& nets) {
    for (const auto& n : nets) c.AddNode(board->Nets()->LookUp(n));
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  clsCircuitEdit edit;
  FlexGrid grid;
};

TEST_F(CircuitGridsTest, BoardWithoutCircuitsOrNoBoardLeavesTheHeading) {
  // Nine rows beforehand make the check meaningful: falling back to one shows that old rows are
  // dropped, even when there is no board.
  grid.SetRows(9);
  edit.FillFlexGrid_Circuits(grid, nullptr);
  EXPECT_EQ(grid.Rows(), 1);
  edit.FillFlexGrid_Circuits(grid, board.get());
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_TRUE(grid.Visible());
}

// Scan shows 2 + 3 = 5 parts and 2 + 1 + 3 = 6 pins, so included pins count and not the four that
// each part has. Its nets are 4 of its own plus 1 in Sub, again 5.
TEST_F(CircuitGridsTest, BlocksCountOneLevelOfSubCircuitsAndColourTheProbedCounts) {
  auto scan = board->Circuits()->Add("Scan", "Scan");
  Element(*scan, "U1", 2);
  Element(*scan, "U2", 1);
  auto sub = scan->CircuitRef("Sub", "Sub");
  for (const char* n : {"R1", "R2", "R3"}) Element(*sub, n, 1);
  Nodes(*scan, {"T1", "T2", "T3", "S1"});
  Nodes(*sub, {"S1"});  // a net in the circuit and the sub-circuit counts twice
  auto empty = board->Circuits()->Add("Empty", "Empty");
  // T1 and T2 probed on the board's test-point set.
  auto set = gfGetOrAddFixture(board.get(), "MFK|");
  set->TPAddWithNet(1, "1", 1, 1, qsb::qviSides::qvTop, 0.05f, board->Nets()->LookUp("T1")->ID());
  set->TPAddWithNet(2, "2", 2, 1, qsb::qviSides::qvBottom, 0.05f, board->Nets()->LookUp("T2")->ID());
  // Confirms that the test points register as probes before the grid is filled, so a wrong count
  // further down points to the counting and not to this setup.
  ASSERT_GT(board->Nets()->LookUp("T1")->IsProbed(qsb::qviSides::qvAny), 0);

  edit.FillFlexGrid_Circuits(grid, board.get());
  // The heading plus three class rows for each of two circuits.
  ASSERT_EQ(grid.Rows(), 7);
  struct Expected {
    Texts cells;
    int32_t back;
  };
  // Blue means the probed count equals the net count, so 0 of 0 is blue as well; 2 of 3 is red.
  const int32_t red = clsCircuitEdit::kUnprobedRed, blue = clsCircuitEdit::kProbedBlue;
  const std::vector<Expected> rows = {
      {{"Scan", "5", "6", "All", "5", "2"}, red},
      {{"Scan", "5", "6", "Critical", "0", "0"}, blue},
      {{"Scan", "5", "6", "TAP", "3", "2"}, red},
      {{"Empty", "0", "0", "All", "0", "0"}, blue},
      {{"Empty", "0", "0", "Critical", "0", "0"}, blue},
      {{"Empty", "0", "0", "TAP", "0", "0"}, blue},
  };
  for (int32_t r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(Row(grid, r), rows[r - 1].cells);
    EXPECT_EQ(grid.CellAt(r, 5)->backColor, rows[r - 1].back);
  }
  // Columns 0 to 2 show one cell per circuit; the class column and the next circuit do not join.
  EXPECT_TRUE(grid.MergedWithAbove(3, 2));
  EXPECT_EQ(grid.MergedTop(3, 0), 1);
  EXPECT_FALSE(grid.MergedWithAbove(4, 0));
  EXPECT_FALSE(grid.MergedWithAbove(2, 3));
  // Rows 4 and 5 both show "0" in the nets column, yet stay separate: equal text alone does not
  // join cells there.
  EXPECT_FALSE(grid.MergedWithAbove(5, 4));
  EXPECT_FALSE(grid.MergedWithAbove(1, 0)) << "the heading stays apart";

  // A probe added and one circuit refreshed: only its three rows change.
  set->TPAddWithNet(3, "3", 3, 1, qsb::qviSides::qvTop, 0.05f, board->Nets()->LookUp("T3")->ID());
  // The rename is a marker. Had the update refilled the whole grid, row 4 would read "Other"
  // instead of "Empty".
  empty->SetName("Other");
  edit.UpdateCircuitCounts(grid, board.get(), *scan);
  // T3's new probe raises the TAP row from 2 to 3 of 3, which also turns the cell blue.
  EXPECT_EQ(Row(grid, 3), (Texts{"Scan", "5", "6", "TAP", "3", "3"}));
  EXPECT_EQ(grid.CellAt(3, 5)->backColor, blue);
  EXPECT_EQ(Row(grid, 4)[0], "Empty");
  // A circuit no row names leaves the grid as it was.
  edit.UpdateCircuitCounts(grid, board.get(), *empty);
  EXPECT_EQ(Row(grid, 4)[0], "Empty");
  EXPECT_EQ(grid.Rows(), 7);
}

// Removing a net from the board leaves the circuit with a node that has no net behind it. The
// count must skip that node, so of S1 and T1 one remains.
TEST_F(CircuitGridsTest, NodesOfNetsTheBoardLacksAreNotCounted) {
  auto c = board->Circuits()->Add("C", "C");
  Nodes(*c, {"S1", "T1"});
  board->Nets()->Remove("T1");
  // Starts at -1 so that the 0 expected below can only have been written by the call.
  int32_t probed = -1;
  EXPECT_EQ(clsCircuitEdit::pfCountCircuitNets(*board, *c, 0, probed), 1);
  EXPECT_EQ(probed, 0);  // no test-point set: nothing probed
}

}  // namespace
}  // namespace qx::test
