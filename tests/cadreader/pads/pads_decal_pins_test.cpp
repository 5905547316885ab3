// A decal's pad stack blocks name their pin by its ordinal or by the terminal's name; each pin
// gets the pads of its own block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boardlib/gencam/pattern.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/pads/pads_fixture.h"

namespace qdr::test {
namespace {

// One decal in mils: terminals named "1", "A1", "B9@1", "@1" and "7" (the fifth by ordinal).
const char* const kDecalText =
    "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n"
    "*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN\n"
    "UNITS        0\n"
    "USERGRID     1.0000  1.0000\n"
    "MAXIMUMLAYER 2\n"
    "\n"
    "*PARTDECAL*  ITEMS\n"
    "DEC          I 0 0 0 5 6 0 0\n"
    "T-100 0 -100 0 1\n"
    "T0 0 0 0 A1\n"
    "T100 0 100 0 B9@1\n"
    "T200 0 200 0 @1\n"
    "T300 0 300 0 7\n"
    "PAD 0 1\n"
    "-2 60 R\n"
    "PAD 1 1\n"
    "-2 20 R\n"
    "PAD A1 1\n"
    "-2 30 S\n"
    "PAD B9@1 2\n"
    "-2 40 R 25\n"
    "0 40 R 25\n"
    "PAD @1 1\n"
    "-2 50 R\n"
    "PAD 5 1\n"
    "-2 70 R\n"
    "\n"
    "*END*\n";

using PadsDecalPinsTest = PadsReaderTest;

// The pins of the decal as "name@pad stack".
std::vector<std::string> DecalPins(qsb::Product& product) {
  std::vector<std::string> out;
  auto pattern = product.Patterns().Item("DEC");
  if (!pattern) return {"(none)"};
  for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
    if (const auto* ref = pattern->pfPadStackRef(i)) out.push_back(ref->PinName + "@" + ref->PadStackName);
  return out;
}

TEST_F(PadsDecalPinsTest, EveryPadStackHeaderFormGivesItsPinItsOwnPads) {
  // Small blocks: the lines cross block boundaries.
  ASSERT_EQ(Read(kDecalText, "PADS-POWERPCB", 40), 0);
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  EXPECT_EQ(DecalPins(*product),
            (std::vector<std::string>{"1@DEC1", "A1@DEC2", "B9@1@DEC3", "@1@DEC4", "7@DEC5"}));
  struct Row {
    const char* header;
    const char* stack;
    std::vector<std::string> entries;
  };
  const Row rows[] = {
      {"PAD 0 1", "DEC0", {"PAD TOP CD60"}},
      {"PAD 1 1", "DEC1", {"PAD TOP CD20"}},
      {"PAD A1 1", "DEC2", {"PAD TOP SD30"}},
      // The holes go to the same pad stack as the pads.
      {"PAD B9@1 2", "DEC3", {"HOLE HDDEC25", "HOLE HDDEC25", "PAD TOP CD40", "PAD BOTTOM CD40"}},
      {"PAD @1 1", "DEC4", {"PAD TOP CD50"}},
      // A number is the terminal's ordinal, not its name.
      {"PAD 5 1", "DEC5", {"PAD TOP CD70"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.header);
    EXPECT_EQ(PadStackEntries(*product, row.stack), row.entries);
  }
}

// The file's number of the line that starts with `text`, counted from 1.
int64_t LineNumberOf(const std::string& file, const std::string& text) {
  const size_t at = file.find("\n" + text + "\n");
  EXPECT_NE(at, std::string::npos) << text;
  return std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n') + 1;
}

TEST_F(PadsDecalPinsTest, AHeaderNamingNoPinGetsAnEntryWithItsLineAndItsPinTheDefaultStack) {
  struct Row {
    const char* header;
    std::string error;  // "@" stands for the line's number
  };
  const Row rows[] = {
      {"PAD Q9 1", "Syntax Error: no pin named \"Q9\" at line @|PartDecal|PAD Q9 1"},
      // The name is compared as written.
      {"PAD a1 1", "Syntax Error: no pin named \"a1\" at line @|PartDecal|PAD a1 1"},
      {"PAD @1", "Syntax Error|PartDecal|PAD @1"},
      {"PAD", "Syntax Error|PartDecal|PAD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.header);
    TearDown();
    SetUp();
    const std::string text = ReplacedAll(kDecalText, "PAD @1 1\n", std::string(row.header) + "\n");
    ASSERT_EQ(Read(text, "PADS-POWERPCB", 40), 0);
    std::string error = row.error;
    if (const size_t at = error.find('@'); at != std::string::npos && error.compare(at, 2, "@|") == 0)
      error.replace(at, 1, std::to_string(LineNumberOf(text, row.header)));
    EXPECT_EQ(LineErrors(), std::vector<std::string>{error});
    // Its stack line belongs to no block: the pin takes the default pad stack.
    EXPECT_EQ(DecalPins(*product),
              (std::vector<std::string>{"1@DEC1", "A1@DEC2", "B9@1@DEC3", "@1@DEC0", "7@DEC5"}));
  }
}

}  // namespace
}  // namespace qdr::test
