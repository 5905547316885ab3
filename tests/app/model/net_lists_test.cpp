// The net lists of a board (tree nodes and report lines), the net highlights and a net's pad
// lists and grid rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/base/net_part_tests.h"
#include "app/base/report_output.h"
#include "app/tree/tree_expand.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

// Access pad definitions for tests: the pads listed are probeable.
class ListedPads final : public clsDFTPads {
 public:
  std::vector<int32_t> probeable;
  bool PadIsProbeable(qsb::Layer&, int32_t padIndex, bool&, bool&, bool&, int32_t&, bool, bool, int32_t&,
                      bool&) override {
    return std::find(probeable.begin(), probeable.end(), padIndex) != probeable.end();
  }
};

class NetLists : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    b = Load();
    // List keys name the board, as the project tree's do.
    P = "CB|" + board->Key() + "|";
    tree.Add("", platform::TreeRelation::Child, {.key = P + "L|", .text = "List: 9"});
  }
  void TearDown() override {
    gsSetDFTPads(nullptr);
    ProbeModelTest::TearDown();
  }
  const platform::TreeNode& List() { return *tree.Find(P + "L|"); }
  // The texts of the list node's children, in order.
  std::vector<std::string> Children(const std::string& key = "L|") {
    std::vector<std::string> texts;
    for (const auto* c : tree.Find(P + key)->Children()) texts.push_back(c->Text());
    return texts;
  }
  // A probe of the main set on the pad at the point.
  void Probe(float x, float y, int32_t side, size_t net, int16_t family = 1) {
    ASSERT_GT(b->AddTestPoint("", 0, 0, x, y, side, family, "", nets[net]->ID(), 0, false), 0);
  }

  std::shared_ptr<clsMyCircuitBoard> b;
  platform::TreeView tree;
  std::string P;
};

using Names = std::vector<std::string>;

TEST_F(NetLists, ExpandNetsForEveryArgumentRowOfTheCallers) {
  Program().flags.probeOptions[2] = true;  // top-side probing allowed
  Program().window.designViewMode = 1;     // the probe placement view shows incomplete nets
  Probe(3, 1, 1, 2);  // BOTHNET on its top pad
  Probe(2, 1, 2, 1);  // BOTNET on its bottom pad
  Probe(3, 1, 2, 2);  // BOTHNET on its bottom pad
  struct Case {
    const char* list;
    int32_t probeCount, side;
    bool exclusive;
    Names nets;
  } cases[] = {
      {"all nets", 0, 4, false, {"TOPNET", "BOTNET", "BOTHNET", "ONEEACH"}},
      {"without probes", -1, 4, false, {"TOPNET", "ONEEACH"}},
      {"multiple probes", 2, 4, false, {}},
      {"top only", 0, 1, true, {"TOPNET"}},
      {"bottom only", 0, 2, true, {"BOTNET"}},
      {"both sides", 0, 3, true, {"BOTHNET", "ONEEACH"}},
      {"unprobed top only", -1, 1, true, {"TOPNET"}},
      {"unprobed reachable from the top", -1, 1, false, {"TOPNET", "ONEEACH"}},
      {"unprobed bottom only", -1, 2, true, {}},
      {"unprobed reachable from the bottom", -1, 2, false, {"ONEEACH"}},
      {"unprobed both sides", -1, 3, true, {"ONEEACH"}},
  };
  for (const auto& c : cases) {
    tree.SetText(P + "L|", "List: 9");
    const int32_t n = b->colNets()->ExpandNets(tree, List(), c.probeCount, c.side, c.exclusive);
    EXPECT_EQ(n, static_cast<int32_t>(c.nets.size())) << c.list;
    if (c.nets.empty()) {
      EXPECT_EQ(Children(), Names{"None"}) << c.list;
      EXPECT_EQ(tree.Find(P + "L|None")->Image(), "");
      EXPECT_EQ(List().Text(), "List: 9") << c.list << ": an empty list leaves the label";
    } else {
      EXPECT_EQ(Children(), c.nets) << c.list;
      EXPECT_EQ(List().Text(), "List: " + std::to_string(c.nets.size())) << c.list;
    }
  }
  // Net nodes: keyed by the list and the net ID, coloured by completion.
  b->colNets()->ExpandNets(tree, List(), 0, 4, false);
  const auto* both = tree.Find(P + "L|NT|" + std::to_string(nets[2]->ID()) + "|");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->Tag(), "NT|");
  EXPECT_EQ(both->Color(), Program().flags.completionColors[2]);
  EXPECT_EQ(tree.Find(P + "L|NT|" + std::to_string(nets[0]->ID()) + "|")->Color(),
            Program().flags.completionColors[0]);
}

TEST_F(NetLists, NoConnectOptionAndReExpansion) {
  b->colNets()->ExpandNets(tree, List(), 0, 4, false);
  const size_t nodes = tree.Count();
  // The tenth expansion gives what the first gave.
  for (int i = 0; i < 9; ++i) b->colNets()->ExpandNets(tree, List(), 0, 4, false);
  EXPECT_EQ(tree.Count(), nodes);
  EXPECT_EQ(Children(), (Names{"TOPNET", "BOTNET", "BOTHNET", "ONEEACH"}));

  // Nets on no pads (side 0) and no-connect nets join with the option.
  Program().flags.probeOptions[0] = true;
  EXPECT_EQ(b->colNets()->ExpandNets(tree, List(), 0, 4, false), 6);
  EXPECT_EQ(Children()[3], "NCTOP (NC)");
  Program().flags.probeOptions[0] = false;

  // The no-connect lists ignore the option.
  b->colNets()->ExpandNoConnectNets(tree, List(), false, false);
  EXPECT_EQ(Children(), (Names{"NCTOP (NC)", "NOPADS (NC)"}));
  EXPECT_EQ(List().Text(), "List: 2");
  b->colNets()->ExpandNoConnectNets(tree, List(), true, false);
  EXPECT_EQ(Children(), Names{"None"});
  EXPECT_EQ(List().Text(), "List: 0");
  nets[3]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  b->colNets()->ExpandNoConnectNets(tree, List(), false, true);
  EXPECT_EQ(Children(), Names{"NCTOP (True NC)"});

  // The no-connect pads list keeps its children: a second expansion updates them.
  // NCTOP's pad is a surface-mount pin (5); no no-connect net has through-hole legs (3).
  tree.RemoveChildren(P + "L|");
  b->colNets()->ExpandNoConnectPadsOnNet(tree, List(), 3);
  EXPECT_EQ(Children(), Names{"None"});
  for (int i = 0; i < 2; ++i) b->colNets()->ExpandNoConnectPadsOnNet(tree, List(), 5);
  EXPECT_EQ(List().Text(), "List: 1");
  EXPECT_EQ(Children(), Names{"NCTOP (True NC)"});
}

TEST_F(NetLists, ListsThatKeepChildrenAndTheNetWithIDZero) {
  nets[1]->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  for (int i = 0; i < 2; ++i) b->colNets()->ExpandNetsConnectedToHiddenPartsOnly(tree, List());
  EXPECT_EQ(Children(), Names{"BOTNET"});
  EXPECT_EQ(List().Text(), "List: 1");

  // Coverage by the node's tag.
  tree.Add("", platform::TreeRelation::Child, {.key = P + "F|", .text = "Full", .tag = "FSNK|"});
  nets[0]->SetCoverage(qsb::qviCoverage::qvCComplete);
  b->colNets()->ExpandScannedNets(tree, *tree.Find(P + "F|"));
  EXPECT_EQ(Children("F|"), Names{"TOPNET"});
  EXPECT_EQ(tree.Find(P + "F|")->Text(), "Full: 1");

  // Every net but BOTNET gets ID 0: the lists that skip it show "None".
  for (const auto& net : *b->colNets())
    if (net->Name != "BOTNET") net->NetID = 0;
  b->colNets()->ExpandScannedNets(tree, *tree.Find(P + "F|"));
  EXPECT_EQ(Children("F|"), Names{"None"});
  EXPECT_EQ(tree.Find(P + "F|")->Text(), "Full: 0");
  tree.Add("", platform::TreeRelation::Child, {.key = P + "D|RTS|", .text = "x"});
  b->colNets()->ExpandNetsWithoutDrill(tree, *tree.Find(P + "D|RTS|"));
  EXPECT_EQ(tree.Find(P + "D|RTS|")->Text(), "Nets Without Drill (0)");
  EXPECT_EQ(Children("D|RTS|"), Names{"None"});
  tree.Add("", platform::TreeRelation::Child, {.key = P + "D|RBS|", .text = "x"});
  b->colNets()->ExpandNetsWithoutDrill(tree, *tree.Find(P + "D|RBS|"));
  EXPECT_EQ(Children("D|RBS|"), Names{"BOTNET"});
  EXPECT_EQ(tree.Find(P + "D|RBS|")->Text(), "Nets Without Drill (1)");
  // The hidden-parts list takes a net with ID 0.
  nets[0]->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  b->colNets()->ExpandNetsConnectedToHiddenPartsOnly(tree, List());
  EXPECT_EQ(List().Text(), "List: 2");
}

// A plated hole in a net's pad is no drilled probe position: the nets-without-drill list and
// count still take the net.
TEST_F(NetLists, APlatedHoleInAPadIsNoDrilledProbePosition) {
  auto holes = board->DrillCollection()->Add({}, "E1");
  holes->SetName("E1");
  holes->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  holes->SetFromLayer("Top");
  holes->SetToLayer("Bottom");
  ASSERT_TRUE(holes->DrillAdd(1, 1, 0.03f, true));  // TOPNET's pad
  ASSERT_TRUE(holes->DrillAdd(3, 1, 0.03f, true));  // BOTHNET's pads on both sides
  ASSERT_GT(top->PadDrillDiam(top->FindPad(1, 1)), 0.0f);
  const auto topNet = NetOf(b, 0), bothNet = NetOf(b, 2);
  for (int32_t side : {1, 2, 3}) {
    EXPECT_EQ(topNet->DrillCount(side), 0) << side;
    EXPECT_EQ(bothNet->DrillCount(side), 0) << side;
  }
  tree.Add("", platform::TreeRelation::Child, {.key = P + "D|RTS|", .text = "x", .tag = "Nets w/o Drill"});
  gsExpandTreeNodeByKey(tree, *tree.Find(P + "D|RTS|"), b.get(), false);  // the tree's expand
  EXPECT_EQ(Children("D|RTS|"), (Names{"TOPNET", "BOTHNET", "ONEEACH"}));
  EXPECT_EQ(tree.Find(P + "D|RTS|")->Text(), "Nets Without Drill (3)");
  EXPECT_EQ(b->colNets()->CountNetsWithoutDrill(1), 3);
  EXPECT_EQ(b->colNets()->CountNetsWithoutDrill(3), 4);
}

TEST_F(NetLists, LimitedAccessBySideOfTheNodeTag) {
  ListedPads pads;
  pads.probeable = {2};  // BOTHNET's first top pad and its bottom pad
  gsSetDFTPads(&pads);
  struct Case {
    const char* key;
    const char* tag;
    Names nets;
  } cases[] = {
      {"LA1|", "LATK|", {"TOPNET"}},
      {"LA2|", "LABK|", {"BOTNET", "ONEEACH"}},
      {"LA3|RBS|", "LABK|", {"BOTNET"}},
  };
  for (const auto& c : cases) {
    tree.Add("", platform::TreeRelation::Child, {.key = P + c.key, .text = "Limited: 7", .tag = c.tag});
    b->colNets()->ExpandLimitedAccessNets(tree, *tree.Find(P + c.key));
    EXPECT_EQ(Children(c.key), c.nets) << c.key;
    EXPECT_EQ(tree.Find(P + c.key)->Text(), "Limited: " + std::to_string(c.nets.size())) << c.key;
  }
  b->colNets()->HighlightLimitedAccessNets(99);
  EXPECT_EQ(nets[0]->Color(), 99);
  EXPECT_EQ(nets[2]->Color(), 0);
}

TEST_F(NetLists, Highlights) {
  Probe(2, 1, 2, 1);  // BOTNET: one probe, on the bottom only
  nets[0]->SetCoverage(qsb::qviCoverage::qvCComplete);
  nets[1]->SetCoverage(qsb::qviCoverage::qvCOutOnly);
  nets[2]->SetClass(qsb::qviGCNetClass::qvNCTapPort);
  auto colors = [&] {
    std::vector<int32_t> c;
    for (const auto& n : nets) c.push_back(n->Color());
    return c;
  };
  const int32_t partial = Program().flags.completionColors[1];
  // Colour 0 clears every net, whatever its state.
  for (auto& n : nets) n->SetColor(5);
  b->colNets()->HighlightNetsWithoutProbes(0);
  EXPECT_EQ(colors(), std::vector<int32_t>(6, 0));

  b->colNets()->HighlightNetsWithProbes(7);
  EXPECT_EQ(colors(), (std::vector<int32_t>{0, 7, 0, 0, 0, 0}));
  // Unprobed no-connect nets take the partial colour while the option is off.
  b->colNets()->HighlightNetsWithoutProbes(7);
  EXPECT_EQ(colors(), (std::vector<int32_t>{7, 0, 7, partial, partial, 7}));
  Program().flags.probeOptions[0] = true;
  b->colNets()->HighlightNetsWithoutProbes(7);
  EXPECT_EQ(colors(), (std::vector<int32_t>{7, 0, 7, 7, 7, 7}));

  struct Scan {
    bool connected, partial, tap;
    std::vector<int32_t> expected;
  } scans[] = {{true, false, false, {3, 0, 0, 0, 0, 0}},
               {false, true, false, {0, 3, 0, 0, 0, 0}},
               {false, false, true, {0, 0, 3, 0, 0, 0}},
               {false, false, false, {0, 0, 0, 0, 0, 0}}};
  for (const auto& s : scans) {
    b->colNets()->HighlightScannedNets(3, s.connected, s.partial, s.tap);
    EXPECT_EQ(colors(), s.expected);
  }
}

TEST_F(NetLists, CompareHighlightByCompletionStatus) {
  const auto& table = Program().flags.completionColors;
  auto colorOf = [&](size_t i) { return nets[i]->Color(); };
  b->colNets()->HighlightCompare2NetsWithoutProbes(1);
  // Top only: complete-partial (1) while option 2 is off; others by pin count (each net has one pin).
  EXPECT_EQ(colorOf(0), table[1]);
  EXPECT_EQ(colorOf(1), table[1]);
  Program().flags.probeOptions[2] = true;
  b->colNets()->HighlightCompare2NetsWithoutProbes(1);
  EXPECT_EQ(colorOf(0), table[0]);
  // Option 0: incomplete; a net test with NoProbe makes it partial.
  Program().flags.probeOptions[0] = true;
  b->colNets()->HighlightCompare2NetsWithoutProbes(1);
  EXPECT_EQ(colorOf(1), table[0]);
  Program().tables.currentTesterKey = "T1";
  gfGetOrAddNetTest(nets[1].get())->SetNoProbe(true);
  b->colNets()->HighlightCompare2NetsWithoutProbes(1);
  EXPECT_EQ(colorOf(1), table[1]);
  b->colNets()->HighlightCompare2NetsWithoutProbes(0);
  EXPECT_EQ(colorOf(1), 0);
}

TEST_F(NetLists, DrawNetsWithoutProbesAndAllNets) {
  // Shown are the nets not probed on both sides: BOTHNET has a probe on each side, BOTNET on one.
  Probe(2, 1, 2, 1);
  Probe(3, 1, 1, 2);
  Probe(3, 1, 2, 2);
  b->colNets()->DrawNetsWithoutProbes();
  EXPECT_FALSE(nets[2]->Visible());
  EXPECT_TRUE(nets[1]->Visible());
  EXPECT_TRUE(nets[0]->Visible());
  b->colNets()->DrawAllNets();
  EXPECT_TRUE(nets[2]->Visible());
  // A net object whose name the board cannot look up is an error.
  b->colNets()->Item(1)->Name = "GONE";
  EXPECT_THROW(b->colNets()->DrawNetsWithoutProbes(), platform::Error);
}

// ---- Report lines ----

class PadLists : public NetLists {
 protected:
  ReportLineOutput Out() { return ReportLineOutput{.listBox = &lines}; }
  std::string Text() {
    std::string t;
    for (const auto& l : lines) t += l + "\n";
    return t;
  }
  std::vector<std::string> lines;
};

TEST_F(PadLists, ReadableListWithBrokenRuleAtColumn40) {
  auto both = NetOf(b, 2);
  both->psEnsurePadsLoaded(1);
  both->pfPadsForUpdate(1)[2].BrokeRule = 2;
  const int32_t n = b->colNets()->ListNets(Out(), 0, 1, false, "", true, 0, 0, "", {}, "HEADER", false);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Text(),
            "TOPNET\n"
            "  Top (1., 1.)                         Circle, 50x50, SM Pin: U1-1\n"
            "BOTHNET\n"
            "  Top (3., 1.)                         Circle, 50x50, SM Pin: U1-3\n"
            "  Top (3., 2.)                         Circle, 50x50, Pad\n"
            "                                       Violates TP Separation\n"
            "ONEEACH\n"
            "  Top (6., 1.)                         Circle, 50x50, SM Pin: U1-6\n");
  EXPECT_EQ(lines[5].find("Violates"), 39u);
  EXPECT_EQ(lines[4].find("Circle"), 39u);
  // Both sides: the top pads, then the bottom ones.
  lines.clear();
  NetOf(b, 5)->ListPads(Out(), "", 4, top.get(), bottom.get(), 0, 1, ",", {}, false, nullptr, false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 12), "ONEEACH,Top,");
  EXPECT_EQ(lines[1].substr(0, 15), "ONEEACH,Bottom,");
  // A net without pads on the side writes nothing, not even its pad lines.
  lines.clear();
  NetOf(b, 1)->ListPads(Out(), "", 1, top.get(), bottom.get(), 0, 0, "", {}, false, nullptr, false);
  EXPECT_TRUE(lines.empty());
}

TEST_F(PadLists, DataRowsDelimitedAndInColumns) {
  Probe(6, 1, 2, 5, 3);  // ONEEACH's bottom pad carries a 50 Mil probe
  const int32_t n = b->colNets()->ListNets(Out(), 0, 2, false, "", true, 0, 1, ",", {}, "H1", false);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Text(),
            "H1\n"
            "BOTNET,Bottom,2.,1.,,Circle,0.05,SM Pin,None,0\n"
            "BOTHNET,Bottom,3.,1.,,Circle,0.05,Pad,None,0\n"
            "ONEEACH,Bottom,6.,1.,,Circle,0.05,Pad,50 Mil,0\n");
  // "|": each field at its column; ProbedOnly leaves out the pads without a test point.
  lines.clear();
  NetOf(b, 5)->ListPads(Out(), "", 2, top.get(), bottom.get(), 0, 1, "|",
                        {1, 10, 18, 24, 30, 31, 40, 47, 52, 60}, true, nullptr, false);
  NetOf(b, 1)->ListPads(Out(), "", 2, top.get(), bottom.get(), 0, 1, "|", {1, 10}, true, nullptr, false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ONEEACH  Bottom  6.    1.     Circle   0.05   Pad  50 Mil  0");
}

TEST_F(PadLists, DftOnlyAndSizeFieldAndOutputs) {
  const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.06f, 0.04f, 0, 0);
  top->pfAddPad(7, 1, shape, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);  // top pad 6 on TOPNET
  NetOf(b, 0)->TopPadsLoaded = false;
  ListedPads pads;
  pads.probeable = {6};
  gsSetDFTPads(&pads);
  for (int format : {0, 1}) {
    lines.clear();
    NetOf(b, 0)->ListPads(Out(), "", 1, top.get(), bottom.get(), 0, format, ";", {}, false, nullptr, true);
    ASSERT_EQ(lines.size(), 1u) << format;
    EXPECT_NE(lines[0].find("7."), std::string::npos);
  }
  EXPECT_EQ(lines[0], "TOPNET;Top;7.;1.;;Rectangle;0.04;Pad;None;0");
  // Print-where: 1 the open file (CR LF), another value the printer.
  platform::MemoryTextWriter file, printer;
  ReportLineOutput out{.listBox = &lines, .file = &file, .printer = &printer};
  b->colNets()->ListNets(out, 0, 1, true, "> ", false, 1, 0, "", {}, "", false);
  b->colNets()->ListNets(out, 0, 1, true, "", false, 2, 0, "", {}, "", false);
  EXPECT_EQ(file.Text(), "> TOPNET\r\n");
  EXPECT_EQ(printer.Text(), "TOPNET\r\n");
  // A line that cannot be written is not swallowed: the report must not say it was written.
  struct FullDisk final : platform::TextWriter {
    void Write(std::string_view) override { platform::Raise(61, "FileTextWriter", "Disk full"); }
  } full;
  ReportLineOutput failing{.file = &full};
  EXPECT_THROW(b->colNets()->ListNets(failing, 0, 1, true, "", true, 1, 0, "", {}, "", false), platform::Error);
  EXPECT_TRUE(failing.writeFailed);
  Program().flags.probeOptions[0] = true;
  lines.clear();
  b->colNets()->ListNets(Out(), 0, 1, true, "", false, 0, 0, "", {}, "", false);
  EXPECT_EQ(lines, (Names{"TOPNET", "NCTOP (N/C)"}));
}

TEST_F(PadLists, GridRowsForwardsAndBackwards) {
  auto both = NetOf(b, 2);  // top (3, 1), (3, 2); bottom (3, 1)
  auto read = [&](int32_t wanted, const std::string& start, bool prior) {
    platform::GridRowBuffer buffer(wanted, 4);
    both->PadsOnNet_UnboundReadData(buffer, start, prior);
    std::vector<std::string> rows;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r)
      rows.push_back(buffer.Bookmark(r) + ":" + buffer.Value(r, 1).Shown() + " " +
                     buffer.Value(r, 2).Shown() + "," + buffer.Value(r, 3).Shown());
    return rows;
  };
  EXPECT_EQ(read(10, "", false), (Names{"0:Top 3,1", "1:Top 3,2", "2:Bottom 3,1"}));
  EXPECT_EQ(read(2, "0", false), (Names{"1:Top 3,2", "2:Bottom 3,1"}));
  // Backwards from no bookmark: from the net's last row, however many rows the grid asks for.
  EXPECT_EQ(read(10, "", true), (Names{"2:Bottom 3,1", "1:Top 3,2", "0:Top 3,1"}));
  EXPECT_EQ(read(1, "", true), Names{"2:Bottom 3,1"});
  EXPECT_EQ(read(5, "1", true), Names{"0:Top 3,1"});
  EXPECT_TRUE(read(5, "2", false).empty());
  EXPECT_TRUE(read(5, "x", false).empty());
  // A buffer without the position columns: ends quietly with what it filled.
  platform::GridRowBuffer narrow(5, 2);
  both->PadsOnNet_UnboundReadData(narrow, "", false);
  EXPECT_EQ(narrow.RowsFilled(), 0);
}

}  // namespace
}  // namespace qx::test
