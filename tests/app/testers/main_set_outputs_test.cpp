// The tester outputs read the probes of the board's main set also when that set is the one the
// program made for the board (keyed by the fixture's name, not "MFK|"): the I1000 nails, the
// Teradyne nails and the TRI ICP listing name every probe.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/fixture_lookups.h"
#include "app/testers/i1000_reports.h"
#include "app/testers/teradyne_report.h"
#include "app/testers/tri_listings.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MainSetOutputsTest = ShellTest;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

TEST_F(MainSetOutputsTest, ASetKeyedByTheFixtureNameIsTheMainSet) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1);
  for (int32_t pin = 1; pin <= 2; ++pin)
    r1->PinAdd1(std::to_string(pin), 1 + 0.1f * static_cast<float>(pin), 1, qsb::qviSides::qvTop, pin == 1 ? a : b,
                qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2, 2);  // the ICP listing lists IC pins
  for (int32_t pin = 1; pin <= 3; ++pin)
    u1->PinAdd1(std::to_string(pin), 2 + 0.1f * static_cast<float>(pin), 2, qsb::qviSides::qvTop, pin == 1 ? a : b,
                qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  u1->SetPartType("LOGIC");
  auto set = board->Fixtures()->Add("Fixture", "Fixture");
  set->TPAddWithNet(41, "T41", 1.1f, 1, qsb::qviSides::qvBottom, 0.1f, a);
  set->TPAddWithNet(42, "T42", 1.2f, 1, qsb::qviSides::qvBottom, 0.1f, b);
  ASSERT_EQ(gfFindMainFixture(*board), set);

  struct Case {
    const char* output;
    std::string text;
  };
  I1000Lines nails;
  gsPrintI1000NailsReport(*board, nullptr, nails);
  I1000Lines pins;
  gsPrintI1000PinsReport(*board, "2026-12-30", pins);
  TeradyneLines nil;
  TeradyneReportRequest request;
  request.kind = 2;
  request.testerKey = "T2286|";
  gfPrintTeradyneReport(*board, request, nil);
  TRIListings listings;
  listings.SetCB(board);
  TRILines icp;
  ASSERT_TRUE(listings.psPrintICPListing(icp));

  const Case cases[] = {{"I1000 nails", Joined(nails.lines)},
                        {"I1000 pins", Joined(pins.lines)},
                        {"Teradyne NIL", Joined(nil.lines)},
                        {"TRI ICP", Joined(icp.lines)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_NE(c.text.find("41"), std::string::npos) << c.text;
    EXPECT_NE(c.text.find("42"), std::string::npos) << c.text;
  }
  EXPECT_NE(Joined(nails.lines).find("$41"), std::string::npos);
  EXPECT_NE(Joined(nil.lines).find("R1,41,42"), std::string::npos) << Joined(nil.lines);
  // A board of no set at all: nothing is found and nothing is added.
  auto bare = product->CircuitBoards().Add("TC");
  EXPECT_EQ(gfFindMainFixture(*bare), nullptr);
  EXPECT_EQ(bare->Fixtures()->Count(), 0);
}

}  // namespace
}  // namespace qx::test
