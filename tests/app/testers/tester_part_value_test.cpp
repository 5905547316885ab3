// Value texts the tester reader reads and those it does not: a part code in the value column is
// no value, and the 3070 board file writes such a part as one without a value.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testers/test_programmer_options.h"
#include "app/testers/tester_fields.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using TesterPartValueTest = TestersTest;

TEST_F(TesterPartValueTest, PartCodesAreNoValues) {
  const struct {
    const char* text;
    bool readable;
  } cases[] = {{"10K", true},   {"4K7", true},    {"R47", true},   {"100nF", true},
               {"4,7uF", true}, {"0", true},      {"0R", true},    {"0 Ohm", true},
               {"", false},     {"**", false},    {"R0402_10K_1%_0.0625W_100PPM", false},
               {"C0402_100NF_10%_16V", false},    {"DNP", false}};
  for (const auto& c : cases) EXPECT_EQ(gfTesterValueTextReadable(c.text), c.readable) << c.text;
}

TEST_F(TesterPartValueTest, TheBoardFileWritesAPartCodeAsNoValue) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto part = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.05f);
  TestProgrammerOptions options;
  options.UseDefaults = false;
  TesterFields fields(*board, options);
  bool isDefault = false;
  part->SetValue("4K7");
  EXPECT_EQ(fields.pfGetPartValue(*part, "Resistor", isDefault), "4.7k");
  part->SetValue("");
  const std::string none = fields.pfGetPartValue(*part, "Resistor", isDefault);
  part->SetValue("R0402_10K_1%_0.0625W_100PPM");
  EXPECT_EQ(fields.pfGetPartValue(*part, "Resistor", isDefault), none) << "not 040210k";
  EXPECT_EQ(none, "**");
}

}  // namespace
}  // namespace qx::test
