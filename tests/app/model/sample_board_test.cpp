// The probe model of a real board read by the GenCAD reader.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/analysis/dft_count_run.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_parameters.h"
#include "app/base/code_names.h"
#include "app/base/model_lookups.h"
#include "app/base/report_output.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class SampleBoard : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    qdr::ResetImportContext();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    ProbeModelTest::TearDown();
  }
  quorvex::test::TempFolder folder_{"qx_probe_model"};
  // Reads video.cad into a product and returns its board.
  bool ReadVideo() {
    const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder_.Path());
    product = video.product;
    const bool ok = video.read;
    board = video.Board();
    top = gfGetSideLayer(board.get(), 1);
    bottom = gfGetSideLayer(board.get(), 2);
    return ok && board && top && bottom;
  }
  // How often each pad of a layer stands in the nets' lists and in the list of pads on no net.
  std::map<int32_t, int32_t> PadUses(clsMyCircuitBoard& b, int32_t side) {
    std::map<int32_t, int32_t> uses;
    for (const auto& net : *b.colNets())
      for (size_t i = 1; i < net->pfPads(side).size(); ++i) ++uses[net->pfPads(side)[i].PadIndex];
    const std::string none = b.colNets()->pfPadsOnNetText(side, 0);
    size_t at = 0;
    while (!none.empty()) {
      const size_t bar = none.find('|', at);
      ++uses[platform::TextToInt32(none.substr(at, bar == std::string::npos ? std::string::npos : bar - at))];
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    return uses;
  }
};

TEST_F(SampleBoard, OneNetObjectPerNetAndEveryPadInExactlyOneList) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  auto& n = *b->colNets();
  ASSERT_GT(board->Nets()->Count(), 10);
  EXPECT_EQ(n.Count(), board->Nets()->Count());
  for (const auto& model : *board->Nets()) {
    auto net = n.Item(std::to_string(model->ID()));
    ASSERT_TRUE(net) << model->Name(0);
    EXPECT_EQ(net->mhrNet, model);
    EXPECT_EQ(net->Key, std::to_string(model->ID()));
    EXPECT_EQ(net->Name, model->Name(0));
    EXPECT_LE(net->NetID, b->MaxNetID());
  }
  // A second build keeps each net object and its state.
  auto first = n.Item(1);
  first->SetSubSet(true);
  b->LoadArrays(true);
  EXPECT_EQ(n.Count(), board->Nets()->Count());
  EXPECT_EQ(n.Item(1), first);
  EXPECT_TRUE(first->SubSet());

  b->LoadPadsOnNets(true);
  ASSERT_TRUE(b->PadsLoaded());
  for (int32_t side : {1, 2}) {
    auto& layer = side == 1 ? *top : *bottom;
    const auto uses = PadUses(*b, side);
    ASSERT_GT(layer.PadsCount(), 0);
    EXPECT_EQ(static_cast<int32_t>(uses.size()), layer.PadsCount()) << "side " << side;
    for (int32_t pad = 1; pad <= layer.PadsCount(); ++pad) {
      auto it = uses.find(pad);
      ASSERT_NE(it, uses.end()) << "pad " << pad << " side " << side;
      EXPECT_EQ(it->second, 1) << "pad " << pad << " side " << side;
      // A pad of a net stands in that net's list.
      const int32_t id = layer.PadNetID(pad);
      if (auto net = id > 0 ? b->GetNetFromNetID(id) : nullptr) {
        EXPECT_GT(net->GetPadPointerFromPadIndex(side, pad), 0);
      }
    }
  }
  EXPECT_EQ(window->values.size(), static_cast<size_t>(n.Count()));
}

// The first pad list a net asks for loads every net of the board from one pass over each layer,
// and the design-for-test counts load theirs the same way: each net gets the pads the layer lists
// on it (Layer::PadsOnNet), the same pads in the same order, without a flash marked removed that
// still stands in the pad table.
TEST_F(SampleBoard, OnePassPadListsAreTheLayersPadsOnEachNet) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(ReadVideo());
  int32_t marked = 0, markedNet = 0;
  const auto& lines = top->Lines();
  for (int32_t pad = 1; pad <= top->PadsCount() && marked == 0; ++pad) {
    std::vector<int32_t> on;
    const int32_t id = top->PadNetID(pad);
    if (id <= 0 || top->PadsOnNet(id, on) < 2) continue;
    for (size_t li = 0; li < lines.size(); ++li) {
      const qsb::LineRecord& r = lines[li];
      if (r.Pen != qsb::pen::kFlash || r.NetID != id || r.X != top->PadX(pad) || r.Y != top->PadY(pad) ||
          top->pfFindPadByLineIndex(static_cast<int32_t>(li)) != pad)
        continue;
      const_cast<qsb::LineRecord&>(r).Pen = qsb::pen::kRemoved;  // cut, the table not rebuilt yet
      marked = pad;
      markedNet = id;
      break;
    }
  }
  ASSERT_GT(marked, 0);
  auto b = Load();
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> expected;  // (side, net) -> pads
  for (const auto& net : *b->colNets())
    for (int32_t side : {1, 2}) {
      std::vector<int32_t> pads;
      const int32_t n = (side == 1 ? top : bottom)->PadsOnNet(net->NetID, pads);
      pads.resize(static_cast<size_t>(n));
      expected[{side, net->NetID}] = pads;
    }
  const auto& markedList = expected[{1, markedNet}];
  ASSERT_FALSE(markedList.empty());
  EXPECT_EQ(std::count(markedList.begin(), markedList.end(), marked), 0);

  const struct {
    const char* name;
    std::function<void()> load;
  } entries[] = {
      {"one net's pad counts",
       [&] {
         const auto net = b->colNets()->Item(1);
         net->PadCount(1);
         net->PadCount(2);
       }},
      {"the DFT counts", [&] { gsLoadDftNetPads(*b); }},
  };
  for (const auto& entry : entries) {
    b->ClearPadsLoaded();
    entry.load();
    for (const auto& net : *b->colNets()) {
      ASSERT_TRUE(net->TopPadsLoaded && net->BottomPadsLoaded) << entry.name << ", net " << net->Name;
      for (int32_t side : {1, 2}) {
        std::vector<int32_t> got;
        for (size_t i = 1; i < net->pfPads(side).size(); ++i) got.push_back(net->pfPads(side)[i].PadIndex);
        EXPECT_EQ(got, (expected[{side, net->NetID}])) << entry.name << ", net " << net->Name << ", side " << side;
      }
    }
  }
}

TEST_F(SampleBoard, EscWhileLoadingPadsCancelsAndTheNextUseLoadsAgain) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  const int32_t k = 5;
  bool reentered = false, released = true, removed = true;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(k, [&] {
    // While the load runs: a second load and a release of the same board are refused.
    b->LoadPadsOnNets(true);
    reentered = b->PadsLoaded();
    released = b->ClearAllReferences();
    try {
      boards.Remove(board->Key());
    } catch (const platform::Error&) {
      removed = false;
    }
    EXPECT_TRUE(gfMainWindowEscape());
  }));
  b->LoadPadsOnNets(true);
  EXPECT_FALSE(reentered);
  EXPECT_FALSE(released);
  EXPECT_FALSE(removed);
  EXPECT_EQ(boards.Count(), 1);
  ASSERT_TRUE(b->CB);
  EXPECT_FALSE(b->PadsLoaded());
  EXPECT_FALSE(Program().flags.gbLoadingPads);
  EXPECT_EQ(messages->Last().text, "Cancel Loading Pads Collection?");
  auto& n = *b->colNets();
  EXPECT_TRUE(n.Item(k)->TopPadsLoaded);
  EXPECT_FALSE(n.Item(k + 1)->TopPadsLoaded);
  EXPECT_FALSE(gfMainWindowEscape());  // no load: Esc asks nothing

  platform::SetEventPump(nullptr);
  b->LoadPadsOnNets(true);
  EXPECT_TRUE(b->PadsLoaded());
  EXPECT_TRUE(n.Item(n.Count())->BottomPadsLoaded);
}

TEST_F(SampleBoard, PlacementRunPlacesEachTakenNetOnceAndStopsOnCancel) {
  if (!std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" /
                               "video.cad"))
    GTEST_SKIP() << "shared sample data not present";
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  TestPlacement placement(2);
  placement.group->SetPlaceOnNets(1);  // connected nets
  clsPlaceProbes step;
  step.Key = "Run";
  placement.Join(step);
  const int32_t placed = b->RunPlaceProbesClass(step, false);
  EXPECT_GT(placed, 0);
  // One probe per net that got one, on a net the group takes, on the group's side.
  auto& set = *b->movCBTestPoints;
  std::map<int32_t, int32_t> perNet;
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    ++perNet[set.TPNetID(i)];
    EXPECT_EQ(static_cast<int32_t>(set.TPSide(i)), 2);
  }
  EXPECT_EQ(static_cast<int32_t>(perNet.size()), placed);
  for (const auto& [net, count] : perNet) {
    EXPECT_EQ(count, 1) << net;
    EXPECT_FALSE(b->GetNetFromNetID(net)->NoConnect());
  }
  EXPECT_EQ(static_cast<int32_t>(step.pfNetsPlaced().size()), placed);
  EXPECT_EQ(static_cast<int32_t>(window->values.size()), b->colNets()->Count());

  // A cancel during the fifth net's pump: that net is finished, no later one is taken.
  colMyCircuitBoards second;
  auto again = second.Add(board->Key());
  again->InitializeCB(board, "Fixture");
  again->GetAllCBValues(true);
  TestPlacement anyNet;
  clsPlaceProbes top;
  top.Key = "Top";
  anyNet.Join(top);
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(5, [] { Program().flags.gbRunCancel = true; }));
  window->values.clear();
  again->RunPlaceProbesClass(top, false);
  EXPECT_EQ(window->values.size(), 5u);
  platform::SetEventPump(nullptr);
  Program().flags.gbRunCancel = false;

  // A drilled-alternate series reports 0 and its alternates go to the tally.
  TestPlacement alternates;
  alternates.series.SetDrilledAlternate(true);
  clsPlaceProbes drilled;
  drilled.Key = "Alt";
  alternates.Join(drilled);
  Program().flags.glDrilledAlternateTally = 0;
  const int32_t mainBefore = again->movCBTestPoints->TPCount();
  EXPECT_EQ(again->RunPlaceProbesClass(drilled, false), 0);
  ASSERT_TRUE(again->movAltTestPoints);
  EXPECT_EQ(Program().flags.glDrilledAlternateTally, again->movAltTestPoints->TPCount());
  EXPECT_GT(Program().flags.glDrilledAlternateTally, 0);
  EXPECT_EQ(again->movCBTestPoints->TPCount(), mainBefore);
}

TEST_F(SampleBoard, NetListsForEveryArgumentRowAndTheProbesBranch) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  auto& n = *b->colNets();
  // A probe on the first pad of every third net with top pads.
  int32_t k = 0;
  for (const auto& net : n)
    if (net->PadCount(1) > 0 && k++ % 3 == 0) {
      const int32_t pad = net->PadIndex(1, 1);
      b->AddTestPoint("", 0, pad, top->PadX(pad), top->PadY(pad), 1, 1, "", net->NetID, 0, false);
    }
  ASSERT_GT(b->movCBTestPoints->TPCount(), 0);
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Child, {.key = "L|", .text = "List"});
  struct Row {
    int32_t probeCount, side;
    bool exclusive;
  } rows[] = {{0, 4, false}, {-1, 4, false}, {2, 4, false}, {0, 1, true},   {0, 2, true}, {0, 3, true},
              {-1, 1, true}, {-1, 1, false}, {-1, 2, true}, {-1, 2, false}, {-1, 3, true}};
  for (const auto& r : rows) {
    // The nets the list must hold, worked out here from the rules.
    int32_t expected = 0;
    for (const auto& net : n) {
      if (net->NetID == 0 || (net->NoConnect() && !Program().flags.probeOptions[0])) continue;
      if (r.probeCount != 0 && !net->IncludeNetInProbeCounts()) continue;
      const int32_t s = net->Side();
      const int32_t any = net->ProbeCount(4);
      bool take;
      if (r.side == 4 && r.probeCount == -1)
        take = any == 0;
      else if (r.side == 4)
        take = s == 0 || ((s == 1 || s == 3) && net->ProbeCount(1) >= r.probeCount) ||
               ((s == 2 || s == 3) && net->ProbeCount(2) >= r.probeCount);
      else
        take = (r.exclusive ? s == r.side : (s == r.side || s == 3)) &&
               (r.probeCount == -1 ? any == 0 : any >= r.probeCount);
      if (take) ++expected;
    }
    const std::string row =
        std::to_string(r.probeCount) + "/" + std::to_string(r.side) + "/" + std::to_string(r.exclusive);
    int32_t count = 0;
    for (int i = 0; i < 3; ++i)
      count = n.ExpandNets(tree, *tree.Find("L|"), r.probeCount, r.side, r.exclusive);
    EXPECT_EQ(count, expected) << row;
    EXPECT_EQ(tree.Find("L|")->Children().size(), static_cast<size_t>(std::max(expected, 1))) << row;
    if (expected > 0) {
      EXPECT_EQ(tree.Find("L|")->Text(), "List: " + std::to_string(expected)) << row;
    }
    if (r.side != 4) {
      std::vector<std::string> lines;
      ReportLineOutput out{.listBox = &lines};
      EXPECT_EQ(n.ListNets(out, r.probeCount, r.side, r.exclusive, "", false, 0, 0, "", {}, "", false),
                expected)
          << row;
      EXPECT_EQ(lines.size(), static_cast<size_t>(expected)) << row;
    }
  }

  // The probes branch of the board: the count texts agree with the collection's counts.
  tree.Add("", platform::TreeRelation::Child, {.key = "CBD|", .text = "Circuit Board Data"});
  ASSERT_TRUE(b->AddCBToProbesTree(nullptr, *board, tree, *tree.Find("CBD|")));
  const std::string cb = "CBD|CB|" + board->Key() + "|";
  EXPECT_EQ(tree.Find(cb + "POS|TPA|")->Text(), "All: " + std::to_string(b->movCBTestPoints->TPCount()));
  EXPECT_EQ(tree.Find(cb + "Nets|AN|")->Text(),
            "All Nets (Exc NC): " + std::to_string(n.CountNets(4, false, 0)));
}

TEST_F(SampleBoard, APlaceProbesStepOfATemplateKeepsItsRules) {
  if (!std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" /
                               "video.cad"))
    GTEST_SKIP() << "shared sample data not present";
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  for (int32_t side : {1, 2}) {
    SCOPED_TRACE(side);
    // A new template step with its default rules, surface-mount and through-hole pins added.
    clsProbeSeries series;
    series.SetSide(side);
    auto group = series.Groups().Add();
    group->SetProbeSeries(&series);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->SetPlaceOnSMPins(true);
    step->SetPlaceOnTHPins(true);
    auto& set = *b->movCBTestPoints;
    const int32_t before = set.TPCount();
    const int32_t placed = b->RunPlaceProbesClass(*step, false);
    EXPECT_GT(placed, 0);
    EXPECT_EQ(set.TPCount() - before, placed);
    EXPECT_EQ(step->mlvProbesPlaced, placed);
    EXPECT_EQ(static_cast<int32_t>(step->pfNetsPlaced().size()), placed);  // one probe per net

    auto layer = gfGetSideLayer(board.get(), side);
    ASSERT_TRUE(layer);
    for (int32_t i = before + 1; i <= set.TPCount(); ++i) {
      // On a pad of its net that the step's rules take.
      const int32_t pad = b->PadIndexFromTPID(set.TPID(i), side);
      ASSERT_GT(pad, 0) << i;
      EXPECT_EQ(layer->PadNetID(pad), set.TPNetID(i)) << i;
      EXPECT_EQ(static_cast<int32_t>(set.TPSide(i)), side);
      const std::string type = layer->PadType(pad);
      EXPECT_TRUE(step->IncludePadType(gfGetPadTypeFromName(type))) << type;
      EXPECT_TRUE(step->CheckPadSize(layer->PadWidth(pad), layer->PadHeight(pad))) << type;
      // No two probes closer than their families' separation.
      for (int32_t j = 1; j < i; ++j) {
        if (set.TPSide(j) != set.TPSide(i)) continue;
        const double d = std::hypot(set.TPX(i) - set.TPX(j), set.TPY(i) - set.TPY(j));
        EXPECT_GE(d + 1e-4, gfGetFamilyPairSeparation(set.TPFamily(i), set.TPFamily(j))) << i << " " << j;
      }
    }
  }
}

}  // namespace
}  // namespace qx::test
