// Part filters by type, pins, selection and name pattern; the selected-parts marker; hiding by
// selection and the probe filters, on a small hand-made board with scripted answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/part_filters.h"
#include "app/model/part_selection.h"
#include "app/model/part_types.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

// Each test starts with its own scripted message boxes, so the questions asked by the tested
// functions are answered from a queue and their texts can be read back.
class PartFiltersTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    messages = platform::UseScriptedMessages();
  }
  // Pins go on the top at x = 1, 2, 3 and so on with y = 1, all with net 0. A count of 0 gives a
  // part without pins, as the H1 row needs.
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop);
    part->SetPartType(type);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), static_cast<float>(i), 1, qsb::qviSides::qvTop, 0, {}, {});
    return part;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
};

TEST_F(PartFiltersTest, FilterTableWithPatterns) {
  struct Case {
    const char* name;
    const char* type;
    int pins;
    int filter;
    const char* pattern;
    bool expected;
  };
  // Types compare without regard to case (Rpck, cap). In patterns, # stands for exactly one digit,
  // so R# takes R7 but not R10, and " r1? " is trimmed and still finds R11. Filter 8 with an empty
  // or blank pattern matches nothing, and the numbers 0, 12 and -1 match nothing even when the
  // pattern fits.
  const Case cases[] = {
      {"RN1", "Rpck", 8, 1, "", true},        {"C1", "cap", 2, 2, "", true},
      {"J1", "CONN", 4, 11, "", true},        {"J2", "CONN", 4, 1, "", false},
      {"U1", "LOGIC", 14, 4, "", true},       {"MK1", "RES", 2, 4, "", false},
      {"D1", "DIODE", 2, 3, "", true},        {"D2", "DPCK", 6, 1, "", false},
      {"TP1", "TESTPOINT", 1, 5, "", true},   {"H1", "OTHER", 0, 9, "", true},
      {"U2", "LOGIC", 14, 8, "", false},      {"U3", "LOGIC", 14, 8, "   ", false},
      {"u4", "LOGIC", 14, 8, "u*", true},     {"X1", "LOGIC", 14, 8, "u*", false},
      {"R7", "RES", 2, 6, "R#", true},        {"R10", "RES", 2, 6, "R#", false},
      {"R11", "RES", 2, 1, " r1? ", true},    {"R12", "RES", 2, 0, "", false},
      {"R13", "RES", 2, 0, "R*", false},      {"R14", "RES", 2, 12, "", false},
      {"R15", "RES", 2, -1, "", false},       {"C9", "CAP", 2, 6, "[AC]9", true},
  };
  for (const Case& c : cases) {
    auto part = AddPart(c.name, c.type, c.pins);
    EXPECT_EQ(gfPartMatchesFilter(*part, c.filter, c.pattern), c.expected)
        << c.name << " " << c.type << " filter " << c.filter << " '" << c.pattern << "'";
  }
  auto hidden = AddPart("Q1", "NPN", 3);
  hidden->SetVisible(false);
  EXPECT_TRUE(gfPartMatchesFilter(*hidden, 10, ""));
  // An empty key does not mean that the filter is unknown: 10 has just matched a part, while 12
  // matches none, and both give an empty key.
  EXPECT_EQ(gfGetPartFilterKey(10), "");
  EXPECT_EQ(gfGetPartFilterKey(7), "PTSLCTD|");
  EXPECT_EQ(gfGetPartFilterKey(12), "");
  EXPECT_EQ(gfGetPartFilterName(8), "Parts Like..");
}

// Selection is kept as a marker inside the part's Tag text, next to whatever else the tag holds,
// so setting and clearing must leave the other text alone.
TEST_F(PartFiltersTest, SelectionMarkersAndHiding) {
  auto r1 = AddPart("R1", "RES", 2);
  auto r2 = AddPart("R2", "RES", 2);
  auto r3 = AddPart("R3", "RES", 2);
  gsSetPartSelected(*r1, true);
  // Selecting twice must not add a second marker.
  gsSetPartSelected(*r1, true);
  EXPECT_EQ(r1->Tag(), "|SLCTD");
  EXPECT_TRUE(gfPartMatchesFilter(*r1, 7, ""));
  // Clearing takes off every copy of the marker, not just the last, and keeps the X in front.
  r2->SetTag("X|SLCTD|SLCTD");
  gsSetPartSelected(*r2, false);
  EXPECT_EQ(r2->Tag(), "X");
  r3->SetTag("K|slctd");  // a lower-case marker counts and can be taken off
  EXPECT_TRUE(gfPartMatchesFilter(*r3, 7, ""));
  gsSetPartSelected(*r3, false);
  EXPECT_EQ(r3->Tag(), "K");

  messages->QueueAnswer(platform::MsgBoxResult::No);
  // The second argument picks the unselected parts instead of the selected ones; the third asks
  // first and reports afterwards. Answering No returns 0 and hides nothing.
  EXPECT_EQ(gfHidePartsBySelection(*board, false, true), 0);
  EXPECT_EQ(messages->Last().text, "Set all selected parts hidden?");
  EXPECT_TRUE(r1->Visible());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // Only r1 still carries the marker, since r2 and r3 were cleared above, so the count is 1. The
  // report comes after the question and is therefore the last message.
  EXPECT_EQ(gfHidePartsBySelection(*board, false, true), 1);
  EXPECT_EQ(messages->Last().text, "Set 1 parts hidden.");
  EXPECT_FALSE(r1->Visible());
  EXPECT_TRUE(r2->Visible());

  // Clearing asks as well, and No must leave the tag as it was.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsClearSelectedParts(board.get());
  EXPECT_EQ(r1->Tag(), "|SLCTD");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsClearSelectedParts(board.get());
  EXPECT_EQ(messages->Last().text, "Clear the selected parts list?");
  EXPECT_EQ(r1->Tag(), "");
  // None selected: hiding the unselected hides every part, those hidden already counted again.
  EXPECT_EQ(gfHidePartsBySelection(*board, true, false), 3);
  EXPECT_FALSE(r3->Visible());
}

TEST_F(PartFiltersTest, ProbeFiltersByTechnology) {
  auto probes = board->Fixtures()->Add("MFK|", "MFK|");
  board->Fixtures()->SetCurrent(probes);
  auto j1 = board->Parts()->Add("J1", qsb::qviSides::qvTop);
  auto net = board->Nets()->Add("N1");
  j1->PinAdd1("1", 2, 3, qsb::qviSides::qvTop, net->ID(), {}, {});
  // The test point sits at the pin's own coordinates and on its net but on the bottom, opposite
  // the part, so only the side rule decides whether it counts for the pin.
  probes->TPAddWithNet(1, "TP1", j1->PinX(1), j1->PinY(1), qsb::qviSides::qvBottom, 0.035f, net->ID());
  struct Case {
    const char* technology;
    bool onPin;
  };
  // A top part: through-hole is probed from the bottom, SMT from its own side. (A part's empty
  // technology is derived from its pads, so "no technology" does not reach the rule here.)
  for (const Case& c : {Case{"TH", true}, Case{"SMT", false}, Case{"SM", false}}) {
    // The probe stays where it is and only the technology changes: TH makes the bottom probe
    // count, SMT and SM do not.
    j1->SetTechnology(c.technology);
    EXPECT_EQ(gfPinHasTestPoint(*j1, 1, probes.get()), c.onPin) << c.technology;
    // Filter 1 passes the part either way and 2 rejects it either way; 3 passes it when the pin is
    // probed and 4 when it is not. With a single pin the part is either fully probed or not at
    // all, so 3 and 4 are exact opposites here.
    EXPECT_TRUE(gfPartPassesProbedFilter(probes.get(), *j1, 1)) << c.technology;
    EXPECT_FALSE(gfPartPassesProbedFilter(probes.get(), *j1, 2)) << c.technology;
    EXPECT_EQ(gfPartPassesProbedFilter(probes.get(), *j1, 3), c.onPin) << c.technology;
    EXPECT_EQ(gfPartPassesProbedFilter(probes.get(), *j1, 4), !c.onPin) << c.technology;
  }
  // A filter number outside the ones above passes no part; here j1 still has the last technology
  // of the loop, SM.
  EXPECT_FALSE(gfPartPassesProbedFilter(probes.get(), *j1, 5));
}

}  // namespace
}  // namespace qx::test
