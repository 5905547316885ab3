// Net classes from the net-name pattern lists, the pattern test and the lists of a settings file.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetClasses = ProbeModelTest;

// Each row is text, pattern and whether they match. A pattern must cover the whole text, so "CLK"
// does not match "CLK1". A # takes exactly one digit: "+#V" fits "+5V" but "+12V" needs "+##V". A
// ? takes exactly one character and * takes a run that may be empty, so "*TCK" fits plain "TCK".
// Brackets hold a set or range, negated by !, and "[*]" is a literal star. Empty brackets match
// nothing at all, so "A[]B" fits "AB", while an unclosed bracket makes the match fail.
TEST(NetNamePatterns, PatternFeatures) {
  struct Case {
    const char* text;
    const char* pattern;
    bool expected;
  } cases[] = {{"+5V", "+#V", true},    {"+12V", "+#V", false},  {"+12V", "+##V", true},
               {"AGND", "?GND", true},  {"GND", "?GND", false},  {"JTAG_TCK", "*TCK", true},
               {"TCK", "*TCK", true},   {"CLK1", "CLK", false},  {"A7", "[A-C]#", true},
               {"D7", "[A-C]#", false}, {"D7", "[!A-C]#", true}, {"*", "[*]", true},
               {"AB", "A[]B", true},    {"A[B", "A[B", false},   {"NC_MH1", "NC_MH#*", true},
               {"", "*", true},         {"", "?", false},        {"ABC", "A*C*", true}};
  for (const auto& c : cases)
    EXPECT_EQ(gfTextLike(c.text, c.pattern), c.expected) << c.text << " like " << c.pattern;
}

// A match that backtracks over every star would not end on such a name (the run's time limit
// catches that); its speed is measured in bench/.
TEST(NetNamePatterns, ManyStarsOnLongNamesEnd) {
  // The name holds no B, so the first pattern can fail only after every way of sharing 4000
  // letters among its stars is ruled out. The second pattern drops the B and must still match,
  // which keeps a matcher from passing by giving up early.
  const std::string name(4000, 'A');
  EXPECT_FALSE(gfTextLike(name, "*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*B"));
  EXPECT_TRUE(gfTextLike(name, "*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A"));
}

// Classifies one board by the built-in patterns, then checks which classes a later run may
// overwrite, how the returned count is made up, and how classes are cleared.
TEST_F(NetClasses, BuiltInListsClassifyUnclassifiedNets) {
  product = std::make_shared<qsb::Product>();
  board = product->CircuitBoards().Add("B");
  struct Case {
    const char* name;
    qsb::qviGCNetClass expected;
  } cases[] = {{"+5V", qsb::qviGCNetClass::qvNCFixed},
               {"+12V", qsb::qviGCNetClass::qvNCFixed},
               {"5V", qsb::qviGCNetClass::qvNCFixed},
               {"VCC", qsb::qviGCNetClass::qvNCFixed},
               {"GND", qsb::qviGCNetClass::qvNCGround},
               {"AGND", qsb::qviGCNetClass::qvNCGround},
               {"clk", qsb::qviGCNetClass::qvNCClk},
               {"JTAG_TMS", qsb::qviGCNetClass::qvNCTapPort},
               {"NC_MH1", qsb::qviGCNetClass::qvNCInternalNoConnect},
               {"VCC3", qsb::qviGCNetClass::qvNCNone},
               {"DGND2", qsb::qviGCNetClass::qvNCNone},
               {"CLK1", qsb::qviGCNetClass::qvNCNone}};
  for (const auto& c : cases) board->Nets()->Add(c.name);
  auto manual = board->Nets()->Add("+3V");
  manual->SetClass(qsb::qviGCNetClass::qvNCGround);
  // The count is 9 because three of the twelve listed names, VCC3, DGND2 and CLK1, fit no built-in
  // pattern. The hand-set "+3V" is not counted either: it already has the Ground class, so naming
  // leaves it alone.
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 9);
  for (const auto& c : cases) EXPECT_EQ(board->Nets()->LookUp(c.name)->Class(), c.expected) << c.name;
  EXPECT_EQ(manual->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // The three Ground nets are GND, AGND and the hand-set "+3V".
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 4), 3);
  EXPECT_EQ(gfGetGroundNet(*board)->Class(), qsb::qviGCNetClass::qvNCGround);

  // The signal list runs before the tap list, and class 1 stays eligible on every pass.
  gNetNameLists().gasvSignalNets = {"T*"};
  auto tck = board->Nets()->Add("TCK");
  auto tx = board->Nets()->Add("TX");
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 3);  // TCK (signal, then tap), TX
  EXPECT_EQ(tck->Class(), qsb::qviGCNetClass::qvNCTapPort);
  EXPECT_EQ(tx->Class(), qsb::qviGCNetClass::qvNCSignal);
  // The count is of assignments, not of changes: TX is still Signal, so it is set and counted
  // again with the same class. TCK became a tap net in the run before and is no longer eligible.
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 1);  // TX again

  gsClearNetClass(board.get(), 4);
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 4), 0);
  // The ground net is found by class, not by name, so GND and AGND no longer qualify once their
  // class is cleared.
  EXPECT_EQ(gfGetGroundNet(*board), nullptr);
  gsSetNetClass(board.get(), tx.get(), 7);
  EXPECT_EQ(tx->Class(), qsb::qviGCNetClass::qvNCCritical);
  gsClearAllNetClasses(*board);
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 0), board->Nets()->Count());
  // A null board is accepted and counts as no nets set.
  EXPECT_EQ(gfSetNetClassByName(nullptr, {"*"}, 3), 0);
}

// The classes set by all lists in one pass over the nets against a list at a time over all nets
// (gfSetNetClassByName in the lists' order), on twin boards, for several list setups, as made and
// after renames, hand-set classes and added nets.
TEST_F(NetClasses, AllListsInOnePassSetWhatAListAtATimeSets) {
  // The lists stand in the order in which they are applied, and the setups below are filled by
  // position, so a reordered member would silently move patterns to another class.
  struct Setup {
    const char* what;
    std::vector<std::string> clock, power, ground, signal, tap, critical, trueNC;
  };
  // A separate instance supplies the built-in patterns, because the loop below overwrites the
  // global lists for each setup.
  const NetNameLists defaults;
  // A net can be set more than once in a run. In the second setup SIG_3 matches "S*" and becomes
  // Signal, then matches "S?G*" and ends as Critical, which adds two to the count. In the third
  // setup the clock list takes every eligible net, leaving the later lists none.
  const Setup setups[] = {
      {"built-in lists", defaults.gasvClockNets, defaults.gasvPowerNets, defaults.gasvGroundNets,
       defaults.gasvSignalNets, defaults.gasvBScanTapNets, defaults.gasvCriticalNets, defaults.gasvTrueNCNets},
      {"signal then later lists override", {"CLK*"}, {"+#V"}, {"*GND"}, {"T*", "S*"}, {"*TCK", "*TDI"},
       {"S?G*", "*[0-3]"}, {"NC_*"}},
      {"the first list takes every net", {"*"}, {"*"}, {"*"}, {"*"}, {"*"}, {"*"}, {"*"}},
      {"malformed and empty patterns", {"[CLK", ""}, {""}, {"GND", "[!"}, {""}, {""}, {"*1"}, {""}},
      {"nothing listed", {""}, {""}, {""}, {""}, {""}, {""}, {""}},
  };
  const char* names[] = {"+5V",    "+12V",    "vcc",      "GND",     "agnd",   "DGND2",  "CLK",     "clk_a",
                         "TCK",    "JTAG_TDI", "NC_MH1",  "nc_lb2",  "T1",     "SIG_3",  "sig_x",   "S",
                         "",       "[A]",     "TX",       "DATA0",   "ADDR12", "RESET",  "CLK1",    "+3V3"};
  product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> one, two;
  // Hand-set classes on some nets: only None and Signal nets are classified by name.
  const qsb::qviGCNetClass preset[] = {qsb::qviGCNetClass::qvNCNone, qsb::qviGCNetClass::qvNCSignal,
                                       qsb::qviGCNetClass::qvNCGround, qsb::qviGCNetClass::qvNCNone,
                                       qsb::qviGCNetClass::qvNCInternalNoConnect, qsb::qviGCNetClass::qvNCCritical};
  // Numbers the copies across calls and is reset for each setup. Three copies followed by two more
  // give the suffixes none, _1, _2, _3 and _4, so the later nets get new names.
  int32_t added = 0;
  const auto addNets = [&](int32_t copies) {
    for (int32_t copy = 0; copy < copies; ++copy, ++added)
      for (size_t i = 0; i < std::size(names); ++i) {
        const std::string name = std::string(names[i]) + (added == 0 ? "" : "_" + std::to_string(added));
        // There are 24 names and 6 presets, so without the added shift each name would get the
        // same preset in every copy. With it, "+5V" starts as None, "+5V_1" as Signal and "+5V_2"
        // as Ground.
        const auto netClass = preset[(i + static_cast<size_t>(added)) % std::size(preset)];
        // Both boards get the same nets in the same order, which the comparison by index relies
        // on.
        for (auto& board : {one, two})
          if (auto net = board->Nets()->Add(name)) net->SetClass(netClass);
      }
  };
  // This is the reference result. The order matters and is not numeric: Signal, class 1, runs
  // fourth, so clock, power and ground matches win over it, while tap, critical and true NC
  // matches can still replace it.
  const auto listAtATime = [](qsb::CircuitBoard& board) {
    const NetNameLists& l = gNetNameLists();
    int32_t n = 0;
    for (const auto& [list, netClass] : {std::pair{&l.gasvClockNets, 2}, {&l.gasvPowerNets, 3},
                                         {&l.gasvGroundNets, 4}, {&l.gasvSignalNets, 1},
                                         {&l.gasvBScanTapNets, 6}, {&l.gasvCriticalNets, 7},
                                         {&l.gasvTrueNCNets, 8}})
      n += gfSetNetClassByName(&board, *list, netClass);
    return n;
  };
  // Runs the reference on one board and the single pass on the other, then compares count, changed
  // flag and each net. The flag is cleared before each run so that neither sees the other's
  // change. A failed ASSERT leaves only this lambda, so the later stages still run.
  const auto expectSame = [&](const std::string& stage) {
    Program().flags.gbDataChanged = false;
    const int32_t expected = listAtATime(*one);
    const bool expectedChanged = Program().flags.gbDataChanged;
    Program().flags.gbDataChanged = false;
    EXPECT_EQ(gfSetAllNetClassesByName(*two), expected) << stage;
    EXPECT_EQ(Program().flags.gbDataChanged, expectedChanged) << stage;
    ASSERT_EQ(one->Nets()->Count(), two->Nets()->Count()) << stage;
    // Net items are numbered from 1 to Count.
    for (int32_t i = 1; i <= one->Nets()->Count(); ++i) {
      const auto a = one->Nets()->Item(i), b = two->Nets()->Item(i);
      ASSERT_EQ(a->Name(), b->Name()) << stage;
      EXPECT_EQ(a->Class(), b->Class()) << stage << ": " << a->Name();
      EXPECT_EQ(a->NoConnect(), b->NoConnect()) << stage << ": " << a->Name();
    }
  };
  for (const Setup& setup : setups) {
    one = product->CircuitBoards().Add(std::string("List at a time: ") + setup.what);
    two = product->CircuitBoards().Add(std::string("One pass: ") + setup.what);
    ASSERT_TRUE(one && two);
    added = 0;
    addNets(3);
    NetNameLists& l = gNetNameLists();
    l.gasvClockNets = setup.clock, l.gasvPowerNets = setup.power, l.gasvGroundNets = setup.ground;
    l.gasvSignalNets = setup.signal, l.gasvBScanTapNets = setup.tap, l.gasvCriticalNets = setup.critical;
    l.gasvTrueNCNets = setup.trueNC;
    expectSame(std::string(setup.what) + ", as made");
    // Edits: renames, classes set by hand (also back to None), more nets; then the lists again.
    for (int32_t i = 1; i <= one->Nets()->Count(); i += 5)
      for (auto& board : {one, two}) board->Nets()->Item(i)->SetName("T" + std::to_string(i) + "CK");
    for (int32_t i = 2; i <= one->Nets()->Count(); i += 4)
      for (auto& board : {one, two}) board->Nets()->Item(i)->SetClass(preset[static_cast<size_t>(i) % 2]);
    addNets(2);
    expectSame(std::string(setup.what) + ", after edits");
    // Nothing is edited before this run, yet it need not count zero, since nets left as Signal are
    // set again.
    expectSame(std::string(setup.what) + ", once more");
  }
}

// The reader starts at the opening tag's line and leaves the index on the closing tag, or at the
// number of lines if there is none. It replaces the old list, and a section without names becomes
// one empty entry rather than an empty vector.
TEST_F(NetClasses, ListsFromSettingsLines) {
  const std::vector<std::string> lines = {"<POWERNETS>",       "</POWERNETS>",      "<NOPROBENETS>",
                                          "<Name>TP_*</Name>", "<name>+3V3</name>", "</NOPROBENETS>"};
  auto& l = gNetNameLists();
  int32_t index = 0;
  gsReadNetNameList(lines, index, "</POWERNETS>", l.gasvPowerNets);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(l.gasvPowerNets, std::vector<std::string>{""});
  index = 2;
  // The closing tag is given in lower case and one entry uses a lower-case tag, so tags are
  // compared without regard to case.
  gsReadNetNameList(lines, index, "</noprobenets>", l.gasvNoProbeNets);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(l.gasvNoProbeNets, (std::vector<std::string>{"TP_*", "+3V3"}));
  EXPECT_TRUE(gfNameMatchesList("tp_12", l.gasvNoProbeNets));
  // The single empty entry of an empty list does not match an ordinary net name.
  EXPECT_FALSE(gfNameMatchesList("+5V", l.gasvPowerNets));
  index = 0;
  gsReadNetNameList({"<X>", "<Name>A</Name>"}, index, "</X>", l.gasvDualStageNets);  // runs out of lines
  EXPECT_EQ(index, 2);
  EXPECT_EQ(l.gasvDualStageNets, std::vector<std::string>{"A"});
  gsSetDefaultNetClassNames();
  EXPECT_EQ(l.gasvPowerNets.size(), 6u);
  gsClearNetTestNameLists();
  EXPECT_EQ(l.gasvNoProbeNets, std::vector<std::string>{""});
  // A malformed pattern matches nothing and fails nothing.
  l.gasvPowerNets = {"[VCC"};
  EXPECT_FALSE(gfNameMatchesList("[VCC", l.gasvPowerNets));
}

TEST_F(NetClasses, ClassNodesAndNetLists) {
  MakeBoard();
  nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
  auto b = Load();
  platform::TreeView tree;
  const auto* parent = tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|", .text = "B"});
  gsAddNetClassNodes(board.get(), tree, *parent);
  const auto* classes = tree.Find("CB|B|NCLS|");
  ASSERT_TRUE(classes);
  EXPECT_EQ(classes->Text(), "Net Class");
  EXPECT_EQ(classes->Tag(), "NCLS|");
  ASSERT_EQ(classes->Children().size(), 7u);
  // Child positions follow the display order, not the class numbers: Ground is class 4 but sits at
  // index 3.
  EXPECT_EQ(classes->Children()[3]->Text(), "Ground: 1");
  EXPECT_EQ(classes->Children()[3]->Key(), "CB|B|NCLS|NCGND|");
  EXPECT_EQ(classes->Children()[0]->Text(), "Signal: 0");
  EXPECT_EQ(classes->Children()[6]->Tag(), "NCNOINT|");
  // The "None" child is there even though the class counts one net.
  EXPECT_TRUE(tree.Find("CB|B|NCLS|NCGND|None"));
  // A second call for the same parent would repeat the node keys, and it throws instead of adding
  // duplicates.
  EXPECT_THROW(gsAddNetClassNodes(board.get(), tree, *parent), platform::Error);
  EXPECT_EQ(gfGetNoConnectClassKey(9), "");
  EXPECT_EQ(gfGetNoConnectClassKey(0), "NCANY|");

  std::vector<NetListEntry> list;
  gsGetNetsByClassOrName(b.get(), {}, list, 4, true);
  // Entry 0 is a filler with NetID 0 and real nets start at index 1, so one matching net gives a
  // size of 2 and an empty result a size of 1.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].NetID, 0);
  EXPECT_EQ(list[1].Name, "TOPNET");
  gsGetNetsByClassOrName(b.get(), {""}, list, 0, false);
  EXPECT_EQ(list.size(), 1u);
  gsGetNetsByClassOrName(b.get(), {"*NET"}, list, 0, false);
  EXPECT_EQ(list.size(), 4u);  // TOPNET, BOTNET, BOTHNET and no other
  // The list still holds four entries here. A null board must reset it to the filler alone, not
  // leave the earlier nets in place.
  gsGetNetsByClassOrName(nullptr, {"*"}, list, 0, false);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace qx::test
