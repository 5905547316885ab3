// The flying-probe programmer on the shared GenCAD sample: part types by reference prefix and one
// probe per net placed by the test (alternately top and bottom, at the net's first pad when it has
// one); the nets tree, each side's nail list, the value steps and the shorts candidates are
// checked against counts the test makes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/analysis/revision_products.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_fixture.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/flying_probe_tree.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/tree_view.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using FlyingProbeVideoTest = TestersTest;

size_t FpvSignals(const std::string& path) {
  std::ifstream in(path);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) count += line.rfind("SIGNAL ", 0) == 0;
  return count;
}

TEST_F(FlyingProbeVideoTest, ProgramsOfTheSample) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  const std::string source = std::string(quorvex::test::SharedDataDir()) + "/gencad/video.cad";
  std::filesystem::create_directories(dir / "copy");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", (dir / "copy").string());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  for (const auto& part : *board->Parts()) {
    const char first = part->Name().empty() ? ' ' : part->Name()[0];
    part->SetPartType(first == 'R' ? "RES" : first == 'C' ? "CAP" : first == 'L' ? "IND" : "CONN");
  }
  // One probe per net: even positions on the top, odd ones on the bottom.
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  std::shared_ptr<qsb::Layer> layers[3] = {nullptr, nullptr, nullptr};
  for (const auto& layer : *board->Layers()) {
    if (static_cast<int32_t>(layer->LayerType()) != 0) continue;
    const std::string stack = layer->StackOrder();
    if (!layers[1] && stack.find("Top") != std::string::npos) layers[1] = layer;
    if (!layers[2] && stack.find("Bottom") != std::string::npos) layers[2] = layer;
  }
  ASSERT_TRUE(layers[1] && layers[2]);
  std::map<int32_t, int32_t> sideOfNet;
  std::set<std::string> expectedNails[3];
  int32_t position = 0;
  for (const auto& net : *board->Nets()) {
    const int32_t side = position++ % 2 == 0 ? 1 : 2;
    float x = 0.01f * static_cast<float>(position), y = -1;
    for (int32_t p = 1; p <= layers[side]->PadCount(); ++p)
      if (layers[side]->PadNetID(p) == net->ID()) {
        x = layers[side]->PadX(p), y = layers[side]->PadY(p);
        break;
      }
    set->TPAddWithNet(position, "P", x, y, side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.03f,
                      net->ID());
    sideOfNet[net->ID()] = side;
  }
  gfAddProductFixture(imported.product)->AddNewMyCBs();
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);

  FlyingProbeProgram program;
  program.SetCB(board);
  // The nets tree lists every signal of the file.
  platform::TreeView view;
  FlyingProbeTree tree(program, view);
  tree.FillNetsTree();
  view.SetExpanded(tree.NetsNodeKey(), true);
  EXPECT_EQ(view.Find(tree.NetsNodeKey())->Children().size(), FpvSignals(source));
  EXPECT_EQ(FpvSignals(source), 588u);

  // The shorts candidates: every pair of nets with pads within 0.1 inch on one layer.
  std::set<std::pair<int32_t, int32_t>> pairs;
  int32_t highest = 0;
  for (const auto& net : *board->Nets()) highest = std::max(highest, net->ID());
  for (int side = 1; side <= 2; ++side) {
    qsb::Layer& layer = *layers[side];
    for (int32_t i = 1; i <= layer.PadCount(); ++i)
      for (int32_t j = i + 1; j <= layer.PadCount(); ++j) {
        const float dx = layer.PadX(i) - layer.PadX(j), dy = layer.PadY(i) - layer.PadY(j);
        if (std::fabs(dx) > 0.1f || std::fabs(dy) > 0.1f || std::sqrt(dy * dy + dx * dx) > 0.1f) continue;
        int32_t a = layer.PadNetID(i), b = layer.PadNetID(j);
        if (a == b || a > highest || b > highest) continue;
        pairs.insert({std::min(a, b), std::max(a, b)});
      }
  }
  ASSERT_TRUE(program.psFindShorts());
  EXPECT_EQ(program.ShortsTotal(), static_cast<int32_t>(pairs.size()));
  EXPECT_GT(pairs.size(), 10u);

  for (int16_t side = 1; side <= 2; ++side) {
    program.PrintSide = side;
    CA8Lines out;
    ASSERT_TRUE(program.PrintCA8Report(out));
    // The nail list holds exactly this side's probes.
    std::set<int32_t> listed;
    bool inNails = false;
    for (size_t i = 0; i < out.lines.size(); ++i) {
      if (out.lines[i] == "@N") inNails = true;
      else if (inNails && out.lines[i] != "@CE") listed.insert(out.itemData[i]);
    }
    std::set<int32_t> expected;
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      if (static_cast<int32_t>(set->TPSide(i)) == side) expected.insert(i);
    EXPECT_EQ(listed, expected) << "side " << side;
    // Value steps: two-pin R, C and L parts outside parallel groups with both nets probed here.
    size_t valueSteps = 0, counted = 0, unvalued = 0;
    // Value steps: a name without "*" (group tests carry one), then a value (diode steps have "*").
    for (const std::string& line : out.lines) {
      const size_t blank = line.find(' ');
      if (line.find(" @T ") == std::string::npos || blank == std::string::npos || blank == 0) continue;
      valueSteps += line[blank - 1] != '*' && line.compare(blank, 3, " * ") != 0;
    }
    for (const auto& part : *board->Parts()) {
      const std::string category = gfCA8PartTypeCategory(part->PartType());
      if (part->PinCount() != 2 || !part->Visible()) continue;
      if (category != "Resistor" && category != "Capacitor" && category != "Inductor") continue;
      const int32_t a = part->PinNetID(1), b = part->PinNetID(2);
      if (a == 0 || b == 0 || a == b || my->PartIsParallel(part->ID())) continue;
      if (gfCA8PartValue(*part) == 0) {  // no value: listed untested, not measured
        ++unvalued;
        continue;
      }
      if (sideOfNet[a] == side && sideOfNet[b] == side) ++counted;
    }
    EXPECT_EQ(valueSteps, counted) << "side " << side;
    // The sample's parts carry their values in their devices' part names only: none is measured.
    EXPECT_GT(counted + unvalued, 0u);
    for (const std::string& line : out.lines)
      for (const char* zero : {" 0O ", " 0F ", " 0H "}) EXPECT_EQ(line.find(zero), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qx::test
