// Layer look-ups and regions (keys, thickness tags, relief texts, the net's pads on a side) and
// the pad access colour view by probeability.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "app/base/layer_regions.h"
#include "app/model/dft_pads.h"
#include "app/model/layer_lookups.h"
#include "app/model/pad_probeability.h"
#include "app/model/part_types.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class LayerHelpers : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    gBeadPasteThickness() = 0;
    gBeadMaskThickness() = 0;
    MakeBoard();
  }
  void TearDown() override {
    gsSetDFTPads(nullptr);
    gBeadPasteThickness() = 0;
    gBeadMaskThickness() = 0;
    ProbeModelTest::TearDown();
  }
};

TEST_F(LayerHelpers, RegionKeysTakeTheFirstFreeNumber) {
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto r1 = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  auto r2 = gfAddLayerRegionRect(paste.get(), 1, 1, 2, 2, "CutDown");
  auto r3 = gfAddLayerRegionRect(paste.get(), 2, 2, 3, 3, "CutDown");
  ASSERT_TRUE(r1 && r2 && r3);
  EXPECT_EQ(r3->Key(), "CutDown3");
  paste->Regions()->Remove("CutDown2");  // CutDown1 and CutDown3 are left
  EXPECT_EQ(gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown")->Key(), "CutDown2");
  EXPECT_EQ(gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown")->Key(), "CutDown4");
  // Counted and found by a text in the key, any case.
  auto other = std::make_shared<qsb::GCPolyGon>();
  other->SetKey("CUTDOWN7");
  paste->Regions()->Add(other, "CUTDOWN7");
  auto keep = std::make_shared<qsb::GCPolyGon>();
  keep->SetKey("Keep1");
  paste->Regions()->Add(keep, "Keep1");
  EXPECT_EQ(gfCountLayerRegions(paste.get(), "Cutdown"), 5);
  EXPECT_EQ(gfGetLayerRegion(paste.get(), "Cutdown", 5), other);
  EXPECT_EQ(gfGetLayerRegion(paste.get(), "Cutdown", 6), nullptr);
  EXPECT_EQ(gfCountLayerRegions(nullptr, "Cutdown"), 0);
  // Unselecting the layer's regions.
  for (int32_t v = 1; v <= r1->VertexCount(); ++v) r1->SetVertexSelect(v, true);
  gsUnselectRegionVertices(paste.get());
  gsUnselectRegionVertices(nullptr);
  for (int32_t v = 1; v <= r1->VertexCount(); ++v) EXPECT_FALSE(r1->VertexSelect(v));
}

TEST_F(LayerHelpers, RegionThicknessTagsByLayerType) {
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto mask = board->Layers()->Add("TopMask", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  top->SetThickness(0.0014f);
  EXPECT_EQ(gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown")->Tag(), "0.004");
  EXPECT_FLOAT_EQ(gBeadPasteThickness(), 0.004f);
  EXPECT_EQ(gfAddLayerRegionRect(mask.get(), 0, 0, 1, 1, "CutDown")->Tag(), "0.0005");
  EXPECT_FLOAT_EQ(gBeadMaskThickness(), 0.0005f);
  EXPECT_EQ(gfAddLayerRegionRect(top.get(), 0, 0, 1, 1, "CutDown")->Tag(), "0.0014");
  // A thickness set elsewhere is kept.
  gBeadPasteThickness() = 0.006f;
  EXPECT_EQ(gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown")->Tag(), "0.006");
  // Tags are read with "." or ",".
  qsb::GCPolyGon region;
  const std::map<std::string, float> tags = {{"0.004", 0.004f}, {"0,004", 0.004f}, {"1E-05", 1e-5f},
                                             {"", 0.0f},        {"thick", 0.0f}};
  for (const auto& [tag, value] : tags) {
    region.SetTag(tag);
    EXPECT_FLOAT_EQ(gfRegionThickness(region), value) << tag;
  }
}

TEST_F(LayerHelpers, ReliefSizesFromPadDescriptions) {
  const std::map<std::string, float> cases = {
      {"Round 0.05 Relief (12x15)", 0.012f}, {"Relief (20x8)", 0.008f}, {"Relief (12x0)", 0.012f},
      {"Relief (0x15)", 0.0f},               {"pad relief (12x15)", 0.012f}, {"Round 0.05", 0.0f},
      {"Relief", 0.0f},                      {"Relief ", 0.0f},          {"Relief (", 0.0f},
      {"Relief (x)", 0.0f},                  {"Relief (abc)", 0.0f},     {"Relief   (10x10)  ", 0.010f},
      // The "(w x h)" wherever it stands after the word; none without its bracket.
      {"PAD_Relief(8x12)", 0.008f},          {"Relief, Top (20x30)", 0.02f}, {"Relief 8x12", 0.0f},
      {"Relief (8x12", 0.008f},              {"Relief (12X8)", 0.012f}};
  for (const auto& [desc, size] : cases) EXPECT_FLOAT_EQ(gfGetReliefSizeFromDesc(desc), size) << desc;
}

TEST_F(LayerHelpers, NetPadsOnASideAndTheVisiblePadLayer) {
  // BOTHNET: (3, 1) and (3, 2) on top, (3, 1) on the bottom; TOPNET has no bottom copper.
  float x = -1, y = -1;
  EXPECT_FALSE(gfLocateNetOnSide(board.get(), "TOPNET", 2, x, y));
  EXPECT_EQ(x, -1.0f);
  std::vector<std::pair<float, float>> found;
  for (int i = 0; i < 4; ++i) {
    if (gfLocateNetOnSide(board.get(), "BOTHNET", 1, x, y))
      found.emplace_back(x, y);
    else
      found.emplace_back(-9.0f, -9.0f);
  }
  // Two pads, then False once, then the first again (pad order is the layer's).
  EXPECT_EQ(found[2], std::make_pair(-9.0f, -9.0f));
  EXPECT_EQ(found[3], found[0]);
  EXPECT_NE(found[0], found[1]);
  EXPECT_FALSE(gfLocateNetOnSide(nullptr, "BOTHNET", 1, x, y));

  // The first layer shown on the side among trace, solder mask and paste mask layers.
  auto legend = board->Layers()->Add("Legend", qsb::qviLayerTypes::qvLTSilkScreen, "Top");
  auto mask = board->Layers()->Add("BotMask", qsb::qviLayerTypes::qvLTSolderMask, "Bottom");
  for (const auto& layer : {legend, mask}) layer->pfAddPad(1, 1, round, 0, 0, 0, 0, "", "", 0, 0);  // loaded
  for (const auto& layer : *board->Layers()) {
    layer->SetViewTop(false);
    layer->SetViewBottom(false);
  }
  legend->SetViewTop(true);
  EXPECT_EQ(gfGetVisiblePadLayer(board.get(), 1), nullptr);
  mask->SetViewTop(true);
  EXPECT_EQ(gfGetVisiblePadLayer(board.get(), 1), mask);
  top->SetViewTop(true);
  EXPECT_EQ(gfGetVisiblePadLayer(board.get(), 1), top);
  EXPECT_EQ(gfGetVisiblePadLayer(board.get(), 2), nullptr);
  EXPECT_EQ(gfGetVisiblePadLayer(nullptr, 1), nullptr);
}

// Rules that answer from a table by pad position: probeable, masked accessible, status bits.
class TablePadRules final : public clsDFTPads {
 public:
  struct Answer {
    bool probeable = false, masked = false;
    int32_t status = 1;
  };
  std::map<std::pair<const qsb::Layer*, int32_t>, Answer> answers;
  int32_t calls = 0;
  bool failOnCall = false;
  bool PadIsProbeable(qsb::Layer& layer, int32_t pad, bool& undersized, bool& maskedICT, bool& maskedPreferred,
                      int32_t& status, bool ignoreHidden, bool searchForParts, int32_t& partID,
                      bool& singlePin) override {
    ++calls;
    if (failOnCall) throw std::runtime_error("rules failed");
    EXPECT_FALSE(ignoreHidden);
    EXPECT_TRUE(searchForParts);
    undersized = maskedPreferred = singlePin = false;
    partID = 0;
    const auto it = answers.find({&layer, pad});
    const Answer a = it == answers.end() ? Answer{} : it->second;
    maskedICT = a.masked;
    status = a.status;
    layer.SetPadStatus(pad, a.status);
    return a.probeable;
  }
};

TEST_F(LayerHelpers, PadColoursByProbeability) {
  Program().tables.rules.gDFTPadColors = {0x00FF00, 0xFF80FF, 0x0000FF, 0x4080FF};
  auto inner = board->Layers()->Add("Inner", qsb::qviLayerTypes::qvLTTrace, "Inner2");
  inner->pfAddPad(5, 5, round, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);
  inner->SetPadColor(1, 77);
  // Without rules nothing changes.
  gsColorPadsByProbeability(product.get(), false);
  EXPECT_EQ(top->PadColor(1), 0);
  EXPECT_TRUE(window->log.empty());

  TablePadRules rules;
  gsSetDFTPads(&rules);
  ASSERT_GE(top->PadCount(), 4);
  ASSERT_GE(bottom->PadCount(), 2);
  rules.answers[{top.get(), 1}] = {true, false, 1};
  rules.answers[{top.get(), 2}] = {true, false, 1 | 256 | 512};  // too near a part, among other bits
  rules.answers[{top.get(), 3}] = {false, true, 16};              // masked accessible
  rules.answers[{bottom.get(), 1}] = {true, false, 1};
  rules.SetCleared(true);
  gsColorPadsByProbeability(product.get(), false);
  EXPECT_EQ(top->PadColor(1), 0x00FF00);
  EXPECT_EQ(top->PadColor(2), 0x4080FF);
  EXPECT_EQ(top->PadColor(3), 0xFF80FF);
  EXPECT_EQ(top->PadColor(4), 0x0000FF);  // not probeable
  EXPECT_EQ(bottom->PadColor(1), 0x00FF00);
  EXPECT_EQ(inner->PadColor(1), 77);  // inner layers untouched
  EXPECT_FALSE(rules.Cleared());
  EXPECT_EQ(window->log, (std::vector<std::string>{"wait", "default"}));

  // Clearing: every outer pad 0, Cleared left alone, inner layers untouched.
  rules.SetCleared(true);
  const int32_t judged = rules.calls;
  gsColorPadsByProbeability(product.get(), true);
  EXPECT_EQ(rules.calls, judged);
  for (int32_t i = 1; i <= top->PadCount(); ++i) EXPECT_EQ(top->PadColor(i), 0);
  for (int32_t i = 1; i <= bottom->PadCount(); ++i) EXPECT_EQ(bottom->PadColor(i), 0);
  EXPECT_EQ(inner->PadColor(1), 77);
  EXPECT_TRUE(rules.Cleared());

  // Judging every pad of both outer layers once, answers dropped.
  rules.calls = 0;
  gsEvaluatePadProbeability(product.get(), false);
  EXPECT_EQ(rules.calls, top->PadCount() + bottom->PadCount());
  EXPECT_EQ(top->PadStatus(2), 1 | 256 | 512);

  // A board without a bottom trace layer: only the top is coloured.
  board->Layers()->Remove(bottom->Key());
  rules.calls = 0;
  gsColorPadsByProbeability(product.get(), false);
  EXPECT_EQ(rules.calls, top->PadCount());

  // A failing rule evaluation reaches the caller, and the pointer still comes back.
  window->log.clear();
  rules.failOnCall = true;
  EXPECT_THROW(gsColorPadsByProbeability(product.get(), false), std::runtime_error);
  EXPECT_EQ(window->log, (std::vector<std::string>{"wait", "default"}));
  gsColorPadsByProbeability(nullptr, false);  // no product: nothing
}

}  // namespace
}  // namespace qx::test
