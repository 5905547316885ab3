// The nets inside a board file: written in name order, read back the same, with pin counts.
#include <gtest/gtest.h>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class BoardNetsTest : public test::LibraryTest {};

std::string Written(CircuitBoard& board) {
  platform::MemoryTextWriter out;
  psWriteCircuitBoardXML(board, out, "", "", true, true, false);
  return out.Text();
}

TEST_F(BoardNetsTest, BoardFileKeepsItsNets) {
  CircuitBoard board;
  auto nets = board.Nets();
  nets->Add("N10");
  nets->Add("N2")->NetAliasAdd("CLK", 1);
  auto r1 = board.Parts()->Add("R1", qviSides::qvTop);
  r1->PinAdd1("1", 0, 0, qviSides::qvTop, 2, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r1->PinAdd1("2", 1, 0, qviSides::qvTop, 2, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  const std::string text = Written(board);
  EXPECT_LT(text.find("<Key>N2</Key>"), text.find("<Key>N10</Key>"));  // sorted before writing

  CircuitBoard back;
  platform::MemoryTextReader in(text.substr(text.find('\n') + 1));
  psReadCircuitBoardXML(back, in, nullptr, 0, 0, false);
  ASSERT_EQ(back.Nets()->Count(), 2);
  EXPECT_EQ(back.Nets()->LookUp("clk")->ID(), 2);
  EXPECT_EQ(back.Nets()->LookUpID(2)->PinCount(), 2);
  EXPECT_TRUE(back.Nets()->LookUpID(1)->NoConnect());
  // The parts element is the parts' own business; the nets come back exactly.
  const std::string again = Written(back);
  EXPECT_EQ(again.substr(again.find("<Nets>")), text.substr(text.find("<Nets>")));
}

// A board read back counts its nets' pins whether its net IDs run close together or far apart
// (a few nets with IDs in the millions); a pin of a net ID no net has counts for none.
TEST_F(BoardNetsTest, ReadBoardCountsPinsOfCloseAndSpreadNetIDs) {
  struct Case {
    int32_t first, second;
  };
  for (const Case c : {Case{3, 5}, Case{7, 8000000}, Case{6000000, 8000002}}) {
    SCOPED_TRACE(c.second);
    CircuitBoard board;
    board.Nets()->Add("A", c.first);
    board.Nets()->Add("B", c.second);
    auto u1 = board.Parts()->Add("U1", qviSides::qvTop);
    for (int32_t pin = 1; pin <= 3; ++pin)
      u1->PinAdd1(std::to_string(pin), 0.1f * static_cast<float>(pin), 0, qviSides::qvTop, c.second,
                  qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    u1->PinAdd1("4", 1, 1, qviSides::qvTop, c.first, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    u1->PinAdd1("5", 2, 1, qviSides::qvTop, c.second - 1, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
    const std::string text = Written(board);

    CircuitBoard back;
    platform::MemoryTextReader in(text.substr(text.find('\n') + 1));
    psReadCircuitBoardXML(back, in, nullptr, 0, 0, false);
    ASSERT_EQ(back.Nets()->Count(), 2);
    EXPECT_EQ(back.Nets()->LookUp("A")->PinCount(), 1);
    EXPECT_EQ(back.Nets()->LookUp("B")->PinCount(), 3);
  }
}

}  // namespace
}  // namespace qsb
