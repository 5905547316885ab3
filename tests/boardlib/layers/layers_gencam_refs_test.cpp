// GenCAM layer references of the stack: groups read on first use, aliases, reserved layers,
// LayerSingle, layer sets and swaps of the LAYERS section, mask sides and shapes put on the
// layer of the placement side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/gencam/shape_placement.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LayerRefsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // The LAYERS section as "KEYWORD:params" texts.
  static void Section(const std::vector<std::pair<std::string, std::string>>& statements) {
    auto& list = State().gencam.layerStatements;
    list.assign(1, GCStatement{});
    for (const auto& [keyword, params] : statements)
      list.push_back(GCStatement{keyword, params, static_cast<int16_t>(keyword.empty() ? 32 : keyword[0])});
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + (r.name.empty() ? r.keyword : r.name) + " " + std::to_string(r.number));
    }
    return out;
  }
  // A builder holding one line from (0.1, 0) to (0.2, 0).
  static std::shared_ptr<GCShapeBuilder> LineBuilder() {
    auto builder = std::make_shared<GCShapeBuilder>();
    auto& ws = State().gencam;
    ws.shapeLines.push_back(GCShapeLine{gfStoreGCPoint(0.1f, 0), gfStoreGCPoint(0.2f, 0)});
    builder->pfElements().push_back(GCShapeElement{7, static_cast<int32_t>(ws.shapeLines.size()) - 1});
    return builder;
  }
  // The records drawn on the layer (pen 1).
  static size_t Records(const std::shared_ptr<Layer>& layer) {
    size_t n = 0;
    if (layer)
      for (const LineRecord& r : layer->Lines()) n += r.Pen == 1 ? 1 : 0;
    return n;
  }

  CircuitBoard board;
  Layers& layers = *board.Layers();
};

TEST_F(LayerRefsTest, GroupsAreReadOnFirstUseAndTheirAliasesStay) {
  Section({{"GROUP", "G1"},
           {"LAYERSINGLE", "TOP|TOP|CONDUCTOR"},
           {"LAYERSINGLE", "SMT|TOP|SOLDERMASK"},
           {"LAYERSET", "S1"},
           {"LAYER", "G1.TOP"},
           {"LAYER", "G1.SMT"},
           {"LAYERSWAP", "SW|TOP|BOT"},
           {"GROUP", "G2"},
           {"LAYERSINGLE", "TOP|TOP|CONDUCTOR"},
           {"LAYERSINGLE", "BOT|BOTTOM|CONDUCTOR"},
           {"GROUP", "G3"},
           {"LAYERSINGLE", "OUT|ALL|OUTLINE"}});
  auto top = layers.pfGetOrAddLayer("G1.TOP");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Key(), "G1.TOP");
  EXPECT_EQ(top->LayerType(), qviLayerTypes::qvLTTrace);
  EXPECT_EQ(top->Surface(), qviSides::qvTop);
  EXPECT_EQ(layers.pfLoadedGCGroups(), (std::vector<std::string>{"", "G1."}));
  EXPECT_EQ(layers.pfLookUpLayer("G1.QX_TOPTRACELAYER"), top);
  EXPECT_EQ(layers.pfGetTopTraceLayer(), top);
  EXPECT_EQ(State().gencamLayers.topTrace, top);
  EXPECT_EQ(State().gencam.currentGroup, "G1");
  // The set of the group and its kinds; the swap names the one layer that exists.
  auto set = layers.pfGetLayerSet("G1.S1");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Count(), 2);
  EXPECT_EQ(layers.pfGetLayerRefKind("S1"), 1);
  EXPECT_EQ(layers.pfGetLayerRefKind("G1.S1"), 1);
  EXPECT_EQ(layers.pfGetLayerRefKind("SW"), 2);
  EXPECT_EQ(layers.pfGetLayerRefKind("NOTHING"), 0);
  EXPECT_EQ(top->LayerSwap(), "BOT");
  // Found again without a second read.
  EXPECT_EQ(layers.pfGetOrAddLayer("G1.TOP"), top);
  EXPECT_EQ(layers.pfLoadedGCGroups().size(), 2u);

  // G2 defines the same top conductor: merged into the first layer, found under its alias.
  EXPECT_EQ(layers.pfGetOrAddLayer("G2.TOP"), top);
  auto bottom = layers.pfLookUpLayer("G2.BOT");
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->Surface(), qviSides::qvBottom);
  // A third group read keeps the aliases of the groups before.
  auto outline = layers.pfGetOrAddLayer("G3.OUT");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->LayerType(), qviLayerTypes::qvLTOutline);
  EXPECT_EQ(layers.pfGetOrAddLayer("G2.TOP"), top);
  EXPECT_EQ(layers.pfGetOrAddLayer("G1.QX_TOPTRACELAYER"), top);
  EXPECT_EQ(layers.pfGetOrAddLayer("G3.QX_OUTLINELAYER"), outline);
  EXPECT_EQ(layers.Count(), 4);
  EXPECT_TRUE(Errors().empty());
}

// A swap inside a group names its layers without the group; each layer then holds its partner's
// key, so a top reference asked for the bottom side finds the bottom layer.
TEST_F(LayerRefsTest, ASwapInAGroupPairsItsLayersByKey) {
  Section({{"GROUP", "G1"},
           {"LAYERSINGLE", "TOP|TOP|CONDUCTOR"},
           {"LAYERSINGLE", "BOT|BOTTOM|CONDUCTOR"},
           {"LAYERSWAP", "SW|TOP|BOT"}});
  auto top = layers.pfGetOrAddLayer("G1.TOP");
  auto bottom = layers.pfLookUpLayer("G1.BOT");
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->LayerSwap(), "G1.BOT");
  EXPECT_EQ(bottom->LayerSwap(), "G1.TOP");
  EXPECT_EQ(layers.pfGetLayerForSide("G1.TOP", qviSides::qvBottom), bottom);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LayerRefsTest, LayerSetStatementsAndUngroupedDefinitions) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> section;
    const char* reference;
    bool setMade;
    int32_t setCount;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"a set as the last statement reads nothing", {{"GROUP", "G"}, {"LAYERSET", "S"}}, "G.X", false, 0, {}},
      {"a set without LAYER lines is reported and made empty",
       {{"GROUP", "G"}, {"LAYERSET", "S"}, {"LAYERSINGLE", "L|TOP|LEGEND"}},
       "G.X",
       true,
       0,
       {"Layers LAYERSET 1011"}},
      {"ungrouped definitions are read for a plain reference",
       {{"LAYERSINGLE", "L2|INTERNAL|CONDUCTOR"}, {"LAYERSET", "S"}, {"LAYER", "L2"}},
       "L2",
       true,
       1,
       {}},
  };
  for (const Case& c : cases) {
    ResetLibraryState();
    gsInitGCWorkspace();
    CircuitBoard fresh;
    Layers& stack = *fresh.Layers();
    Section(c.section);
    stack.pfGetOrAddLayer(c.reference);
    const std::string setName = std::string(c.reference).find('.') != std::string::npos ? "G.S" : "S";
    auto set = stack.pfGetLayerSet(setName);
    EXPECT_EQ(static_cast<bool>(set), c.setMade) << c.what;
    if (set) {
      EXPECT_EQ(set->Count(), c.setCount) << c.what;
    }
    EXPECT_EQ(stack.pfGetLayerRefKind("S"), 1) << c.what;
    EXPECT_EQ(Errors(), c.errors) << c.what;
  }
}

TEST_F(LayerRefsTest, LayerSingleMergesOuterLayersAndNamesThemByAlias) {
  auto first = layers.LayerSingle("T1", "TOP", "CONDUCTOR");
  auto second = layers.LayerSingle("T2", "TOP", "CONDUCTOR");
  ASSERT_TRUE(first);
  EXPECT_EQ(second, first);
  EXPECT_EQ(layers.Count(), 1);
  EXPECT_EQ(layers.pfLookUpLayer("T2"), first);
  EXPECT_EQ(layers.pfLookUpLayer("QX_TOPTRACELAYER"), first);

  auto bottom = layers.LayerSingle("BOTTOM", "BOTTOM", "CONDUCTOR");
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->Key(), "BOTTOM");
  EXPECT_EQ(layers.pfLookUpLayer("QX_BOTTOMTRACELAYER"), bottom);
  EXPECT_EQ(layers.pfGetBottomTraceLayer(), bottom);
  // Inner layers are never merged.
  auto l2 = layers.LayerSingle("L2", "INTERNAL", "CONDUCTOR");
  auto l3 = layers.LayerSingle("L3", "INTERNAL", "CONDUCTOR");
  EXPECT_NE(l2, l3);
  EXPECT_EQ(layers.Count(), 4);
  // An outline added without a key is found under the reserved outline name.
  auto outline = layers.Add("Outline", qviLayerTypes::qvLTOutline, "All");
  EXPECT_EQ(layers.pfLookUpLayer("QX_OUTLINELAYER"), outline);
}

TEST_F(LayerRefsTest, ReservedNamesMakeTheirLayersOnce) {
  Section({{"GROUP", "G1"}, {"LAYERSINGLE", "TOP|TOP|CONDUCTOR"}});
  auto outline = layers.pfGetOrAddLayer("G5.qx_outlinelayer");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->Name(), "QX_OUTLINELAYER");
  EXPECT_EQ(outline->LayerType(), qviLayerTypes::qvLTOutline);
  EXPECT_EQ(outline->Surface(), qviSides::qvAll);
  EXPECT_EQ(outline->Key(), "G5.qx_outlinelayer");
  EXPECT_EQ(layers.pfGetOrAddLayer("G5.qx_outlinelayer"), outline);
  EXPECT_EQ(layers.pfGetOrAddLayer("X.QX_OUTLINELAYER"), outline);
  // A legend layer of the bottom, and a name that is neither defined nor reserved.
  auto legend = layers.pfGetOrAddLayer("QX_BOTTOMLEGENDLAYER");
  ASSERT_TRUE(legend);
  EXPECT_EQ(legend->LayerType(), qviLayerTypes::qvLTSilkScreen);
  EXPECT_EQ(legend->Surface(), qviSides::qvBottom);
  EXPECT_EQ(layers.pfGetOrAddLayer("G1.NOTHERE"), nullptr);
  EXPECT_EQ(layers.Count(), 3);
}

TEST_F(LayerRefsTest, SidesSwapsMasksAndDrillSides) {
  auto top = layers.LayerSingle("TOP", "TOP", "CONDUCTOR");
  auto inner = layers.LayerSingle("L2", "INTERNAL", "CONDUCTOR");
  auto all = layers.LayerSingle("SMA", "ALL", "SOLDERMASK");
  // No bottom partner: asked for the bottom side, the top layer reports 1016.
  EXPECT_EQ(layers.pfGetLayerForSide("TOP", qviSides::qvTop), top);
  EXPECT_EQ(layers.pfGetLayerForSide("TOP", qviSides::qvBottom), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Layers TOP 1016"});
  // The drill sides of an inner conductor stay as they were.
  bool drillTop = false, drillBottom = false;
  layers.fsGetTopBottomDrillFromLayersRef("L2", drillTop, drillBottom);
  EXPECT_FALSE(drillTop || drillBottom);
  layers.fsGetTopBottomDrillFromLayersRef("TOP", drillTop, drillBottom);
  EXPECT_TRUE(drillTop);
  EXPECT_FALSE(drillBottom);

  // A relief through a mask of all sides: only sides with a mask layer, both sizes needed.
  std::string topRelief, bottomRelief;
  layers.psSetSolderMaskRelief("SMA", 0.02f, 0.03f, topRelief, bottomRelief);
  EXPECT_EQ(topRelief + "/" + bottomRelief, "/");
  auto smt = layers.LayerSingle("SMT", "TOP", "SOLDERMASK");  // joining forgets "no mask on top"
  layers.psSetSolderMaskRelief("SMA", 0.02f, 0.0f, topRelief, bottomRelief);
  EXPECT_EQ(topRelief, "");
  layers.psSetSolderMaskRelief("SMA", 0.02f, 0.03f, topRelief, bottomRelief);
  EXPECT_EQ(topRelief, "Relief (20x30)");
  EXPECT_EQ(bottomRelief, "");
  EXPECT_TRUE(layers.pfSideHasSolderMask(1));
  EXPECT_FALSE(layers.pfSideHasSolderMask(2));
  EXPECT_FALSE(layers.pfSideHasPasteMask(1));
  layers.LayerSingle("SPT", "TOP", "PASTEMASK");
  EXPECT_TRUE(layers.pfSideHasPasteMask(1));
  (void)inner;
  (void)all;
  (void)smt;
}

TEST_F(LayerRefsTest, ShapesGoToTheLayerOfThePlacementSide) {
  Primitives primitives;
  auto trace = layers.LayerSingle("TOP", "TOP", "CONDUCTOR");
  auto silkTop = layers.LayerSingle("SST", "TOP", "LEGEND");
  auto builder = LineBuilder();
  struct Case {
    const char* what;
    const char* layersRef;
    int32_t side;
    const char* target;  // key of the layer that gets the line; empty: none
  };
  const Case cases[] = {
      {"a trace layer gives the top graphic layer", "TOP", 1, "TopGraphic"},
      {"the top silkscreen for a bottom part without a bottom one", "SST", 2, ""},
      {"the top silkscreen on top", "SST", 1, "SST"},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Layer> target;
    if (std::string(c.target) == "TopGraphic") {
      psPlaceShapeOnLayers(layers, &primitives, builder.get(), c.layersRef, "", 1, 1, 0, 0, c.side);
      target = State().gencamLayers.topGraphic;
      ASSERT_TRUE(target) << c.what;
      EXPECT_EQ(target->LayerType(), qviLayerTypes::qvLTGRAPHIC) << c.what;
      EXPECT_GT(Records(target), 0u) << c.what;
      continue;
    }
    const size_t before = Records(silkTop);
    const int32_t count = layers.Count();
    psPlaceShapeOnLayers(layers, &primitives, builder.get(), c.layersRef, "", 1, 1, 0, 0, c.side);
    EXPECT_EQ(layers.Count(), count) << c.what;
    EXPECT_EQ(Records(silkTop) > before, std::string(c.target) == "SST") << c.what;
  }
  // With a bottom silkscreen the bottom part's shape goes there; a missing colour is reported.
  auto silkBottom = layers.LayerSingle("SSB", "BOTTOM", "LEGEND");
  psPlaceShapeOnLayers(layers, &primitives, builder.get(), "SST", "NOCOLOR", 1, 1, 0, 0, 2);
  EXPECT_GT(Records(silkBottom), 0u);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Layers NOCOLOR 1014"});
  // Another board's stack never draws on this board's graphic layer, even when the compile
  // references were not cleared in between.
  CircuitBoard other;
  auto otherTrace = other.Layers()->LayerSingle("TOP", "TOP", "CONDUCTOR");
  const auto first = State().gencamLayers.topGraphic;
  psPlaceShapeOnLayers(*other.Layers(), &primitives, builder.get(), "TOP", "", 1, 1, 0, 0, 1);
  EXPECT_NE(State().gencamLayers.topGraphic, first);
  EXPECT_EQ(other.Layers()->Item(std::string_view(State().gencamLayers.topGraphic->Key())),
            State().gencamLayers.topGraphic);
  (void)trace;
  (void)otherTrace;
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(LayerRefsTest, PadsThroughALayerSetAndThePlanesLineDescription) {
  auto top = layers.LayerSingle("TOP", "TOP", "CONDUCTOR");
  auto bottom = layers.LayerSingle("BOTTOM", "BOTTOM", "CONDUCTOR");
  auto inner = layers.LayerSingle("L2", "INTERNAL", "CONDUCTOR");
  auto set = layers.LayerSet("THRU");
  for (const char* name : {"TOP", "L2", "BOTTOM"}) set->Layer(name);
  bool placedTop = false, placedBottom = false;
  layers.psAddPadToLayers("THRU", 8193, 0, 1, 2, 7, 3, 4, 4, "TL", "BL", placedTop, placedBottom, "U1.1", 9);
  EXPECT_TRUE(placedTop && placedBottom);
  // The side's label on an outer layer, none inside; the pad text names every pad, which keeps
  // its pad number.
  ASSERT_EQ(top->PadsCount(), 1);
  ASSERT_EQ(inner->PadsCount(), 1);
  ASSERT_EQ(bottom->PadsCount(), 1);
  EXPECT_EQ(top->pfGetPadLabel(1), "TL");
  EXPECT_EQ(bottom->pfGetPadLabel(1), "BL");
  EXPECT_EQ(inner->pfGetPadLabel(1), "");
  EXPECT_EQ(top->PadName(1), "U1.1");
  EXPECT_EQ(top->pfGetPadPadStackID(1), 3);

  // A plane made before any "LDR" line description makes one of 0.005 inch in file units.
  Primitives primitives;
  State().gencamUnitFactor = 0.001f;  // thousandths
  GCPlaneRecord plane;
  plane.LayersRef = "NOWHERE";
  layers.psPlaceGCPlaneOnLayers(&primitives, plane, 1);
  auto ldr = primitives.Item("LDR");
  ASSERT_TRUE(ldr);
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(State().gencamLayers.gencamPath);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(LayerRefsTest, PathsGoToTheirLayerOrEachLayerOfTheirSet) {
  Primitives primitives;
  primitives.LineDesc("LD1", "0.01");
  auto top = layers.LayerSingle("TOP", "TOP", "CONDUCTOR");
  auto bottom = layers.LayerSingle("BOTTOM", "BOTTOM", "CONDUCTOR");
  auto set = layers.LayerSet("OUTER");
  set->Layer("TOP");
  set->Layer("BOTTOM");
  // One polyline definition: a start and a line.
  GenCamTables& ws = State().gencam;
  GCPolyDef def;
  def.Kind = 1;
  def.FirstElement = static_cast<int32_t>(ws.polyDefElements.size());
  ws.polyDefElements.push_back(GCPolyDefElement{1, gfStoreGCPoint(0.1f, 0.1f)});
  ws.polyDefElements.push_back(GCPolyDefElement{2, gfStoreGCPoint(0.5f, 0.1f)});
  def.LastElement = static_cast<int32_t>(ws.polyDefElements.size()) - 1;
  ws.polyDefs.push_back(def);
  GCPathRecord path;
  path.FirstSegment = path.LastSegment = static_cast<int32_t>(ws.polyDefs.size()) - 1;
  path.LineDescRef = "LD1";

  path.LayersRef = "TOP";
  layers.psPlaceGCPathOnLayers(&primitives, path, 3);
  const size_t topOnly = Records(top);
  EXPECT_GT(topOnly, 0u);
  EXPECT_EQ(Records(bottom), 0u);
  path.LayersRef = "OUTER";
  layers.psPlaceGCPathOnLayers(&primitives, path, 3);
  EXPECT_GT(Records(top), topOnly);
  EXPECT_EQ(Records(bottom), topOnly);
  EXPECT_FALSE(State().gencamLayers.gencamPath);
  // A missing line description is reported; a reference to nothing places nothing.
  path.LineDescRef = "LD9";
  path.LayersRef = "NOWHERE";
  layers.psPlaceGCPathOnLayers(&primitives, path, 3);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Layers LD9 1014"});
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(LayerRefsTest, ALayerLeftOutByTheFileOptionsIsFoundButTakesNoPads) {
  System::Ensure().FileOptions().SetLayerSet(qviLayerSet::qvLSOuter);
  Section({{"GROUP", "G"}, {"LAYERSINGLE", "L2|INTERNAL|CONDUCTOR"}, {"LAYERSINGLE", "TOP|TOP|CONDUCTOR"}});
  auto inner = layers.pfGetOrAddLayer("G.L2");
  auto top = layers.pfGetOrAddLayer("G.TOP");
  ASSERT_TRUE(inner && top);
  EXPECT_TRUE(inner->pfGetExcluded());
  EXPECT_FALSE(top->pfGetExcluded());
  bool placedTop = false, placedBottom = false;
  for (const char* ref : {"G.L2", "G.TOP"})
    layers.psAddPadToLayers(ref, 8193, 0, 1, 1, 0, 1, 0, 0, "", "", placedTop, placedBottom, "", 0);
  EXPECT_EQ(inner->PadsCount(), 0);
  EXPECT_EQ(top->PadsCount(), 1);
}

}  // namespace
}  // namespace qsb
