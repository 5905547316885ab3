// Net classes from the net-name pattern lists, the pattern test and the lists of a settings file.
#include <gtest/gtest.h>

#include <chrono>

#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetClasses = ProbeModelTest;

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

TEST(NetNamePatterns, ManyStarsOnLongNamesStayFast) {
  const std::string name(4000, 'A');
  const std::string pattern = "*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*B";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(gfTextLike(name, pattern));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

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
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 9);
  for (const auto& c : cases) EXPECT_EQ(board->Nets()->LookUp(c.name)->Class(), c.expected) << c.name;
  EXPECT_EQ(manual->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 4), 3);
  EXPECT_EQ(gfGetGroundNet(*board)->Class(), qsb::qviGCNetClass::qvNCGround);

  // The signal list runs before the tap list, and class 1 stays eligible on every pass.
  gNetNameLists().gasvSignalNets = {"T*"};
  auto tck = board->Nets()->Add("TCK");
  auto tx = board->Nets()->Add("TX");
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 3);  // TCK (signal, then tap), TX
  EXPECT_EQ(tck->Class(), qsb::qviGCNetClass::qvNCTapPort);
  EXPECT_EQ(tx->Class(), qsb::qviGCNetClass::qvNCSignal);
  EXPECT_EQ(gfSetAllNetClassesByName(*board), 1);  // TX again

  gsClearNetClass(board.get(), 4);
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 4), 0);
  EXPECT_EQ(gfGetGroundNet(*board), nullptr);
  gsSetNetClass(board.get(), tx.get(), 7);
  EXPECT_EQ(tx->Class(), qsb::qviGCNetClass::qvNCCritical);
  gsClearAllNetClasses(*board);
  EXPECT_EQ(gfCountNetsOfClass(board.get(), 0), board->Nets()->Count());
  EXPECT_EQ(gfSetNetClassByName(nullptr, {"*"}, 3), 0);
}

TEST_F(NetClasses, ListsFromSettingsLines) {
  const std::vector<std::string> lines = {"<POWERNETS>",       "</POWERNETS>",      "<NOPROBENETS>",
                                          "<Name>TP_*</Name>", "<name>+3V3</name>", "</NOPROBENETS>"};
  auto& l = gNetNameLists();
  int32_t index = 0;
  gsReadNetNameList(lines, index, "</POWERNETS>", l.gasvPowerNets);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(l.gasvPowerNets, std::vector<std::string>{""});
  index = 2;
  gsReadNetNameList(lines, index, "</noprobenets>", l.gasvNoProbeNets);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(l.gasvNoProbeNets, (std::vector<std::string>{"TP_*", "+3V3"}));
  EXPECT_TRUE(gfNameMatchesList("tp_12", l.gasvNoProbeNets));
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
  EXPECT_EQ(classes->Children()[3]->Text(), "Ground: 1");
  EXPECT_EQ(classes->Children()[3]->Key(), "CB|B|NCLS|NCGND|");
  EXPECT_EQ(classes->Children()[0]->Text(), "Signal: 0");
  EXPECT_EQ(classes->Children()[6]->Tag(), "NCNOINT|");
  EXPECT_TRUE(tree.Find("CB|B|NCLS|NCGND|None"));
  EXPECT_THROW(gsAddNetClassNodes(board.get(), tree, *parent), platform::Error);
  EXPECT_EQ(gfGetNoConnectClassKey(9), "");
  EXPECT_EQ(gfGetNoConnectClassKey(0), "NCANY|");

  std::vector<NetListEntry> list;
  gsGetNetsByClassOrName(b.get(), {}, list, 4, true);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].NetID, 0);
  EXPECT_EQ(list[1].Name, "TOPNET");
  gsGetNetsByClassOrName(b.get(), {""}, list, 0, false);
  EXPECT_EQ(list.size(), 1u);
  gsGetNetsByClassOrName(b.get(), {"*NET"}, list, 0, false);
  EXPECT_EQ(list.size(), 4u);  // TOPNET, BOTNET, BOTHNET and no other
  gsGetNetsByClassOrName(nullptr, {"*"}, list, 0, false);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace qx::test
