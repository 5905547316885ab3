// A layer's pad holes from the board's drill tables, the editor's selections and cut levels, and
// the GenCAM path and plane adders with their builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/removal_levels.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LayerOnBoard : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.psSetLayerKey("L1");
    layer.SetSurface(qviSides::qvTop);  // stack order "Top"
  }
  int32_t Circle(float d) { return board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, d, d, 0, 0); }
  int32_t Rect(float w, float h, float degrees) {
    return board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, w, h, 0, degrees);
  }
  std::shared_ptr<Drill> NewDrill(const std::string& layerSet, std::vector<std::pair<float, float>> holes,
                                  float diameter) {
    auto drill = board.DrillCollection()->Add("", "");
    drill->psSetDrillLayerSet(layerSet);
    for (auto [x, y] : holes) drill->DrillAdd(x, y, diameter, true);
    return drill;
  }
  const LineRecord& Rec(int32_t i) const { return layer.Lines()[static_cast<size_t>(i)]; }
  CircuitBoard board;
  Layer layer;
};

// ---------------------------------------------------------------- holes in pads

TEST_F(LayerOnBoard, PadHoleComesFromTheFirstDrillThatReachesTheLayer) {
  layer.pfAddPad(1, 1, Circle(0.06f), 0, 0, 0, 0, "", "", 0, 0);
  layer.pfAddPad(3, 1, Circle(0.06f), 0, 0, 0, 0, "", "", 0, 0);
  NewDrill("Mid1|Bottom", {{1, 1}, {3, 1}}, 0.05f);  // does not reach a top layer
  auto reaching = NewDrill("Top|Mid1", {{0.99f, 1.01f}, {5, 5}}, 0.035f);
  NewDrill("All", {{1, 1}, {3, 1}}, 0.02f);  // reaches, but comes later
  ASSERT_EQ(layer.PadsCount(), 2);
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(1), 0.035f);
  float diameter = 0;
  EXPECT_EQ(layer.pfGetPadDrill(1, diameter), reaching);
  EXPECT_FLOAT_EQ(diameter, 0.035f);
  // The second pad has no hole in the reaching drill: the later one answers.
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(2), 0.02f);
  EXPECT_EQ(LayersState().foundDrill.Diameter, 0.02f);
}

TEST_F(LayerOnBoard, PadHoleByKeyAndNeutralResults) {
  layer.pfAddPad(1, 1, Circle(0.06f), 0, 0, 0, 0, "", "", 0, 0);
  EXPECT_EQ(layer.PadDrillDiam(1), 0);  // no drill tables
  NewDrill("Mid2|L1", {{1.02f, 1}, {4, 4}}, 0.03f);
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(1), 0.03f);
  for (int32_t index : {-1, 0, 2}) {
    float diameter = 9;
    EXPECT_EQ(layer.PadDrillDiam(index), 0) << index;
    EXPECT_EQ(layer.pfGetPadDrill(index, diameter), nullptr) << index;
    EXPECT_EQ(diameter, 0) << index;
  }
}

TEST_F(LayerOnBoard, PadHoleFollowsThePadShape) {
  // A 0.1 by 0.04 rectangle turned a quarter: 0.04 wide along X, 0.1 along Y.
  layer.pfAddPad(1, 1, Rect(0.1f, 0.04f, 90), 0, 0, 0, 0, "", "", 0, 0);
  layer.pfAddPad(3, 1, Circle(0.02f), 0, 0, 0, 0, "", "", 0, 0);
  NewDrill("All", {{1.03f, 1}, {3.02f, 1}, {9, 9}}, 0.01f);
  EXPECT_EQ(layer.PadDrillDiam(1), 0);  // 0.03 off along X lies outside
  EXPECT_EQ(layer.PadDrillDiam(2), 0);  // outside the small circle
  NewDrill("All", {{1.01f, 1}, {9, 9}}, 0.015f);
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(1), 0.015f);
}

TEST_F(LayerOnBoard, PadHoleIsFoundInADrillOfOnePoint) {
  layer.pfAddPad(1, 1, Circle(0.06f), 0, 0, 0, 0, "", "", 0, 0);
  NewDrill("All", {}, 0);  // an empty table holds no hole
  NewDrill("All", {{1.01f, 1}}, 0.03f);
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(1), 0.03f);
}

// The scan out from the binary-search position may take as many passes as the table has points:
// here the hole lies four passes down from the start in a table of five.
TEST_F(LayerOnBoard, PadHoleIsFoundAtTheFarEndOfTheScan) {
  layer.pfAddPad(1, 1, Rect(0.3f, 0.02f, 0), 0, 0, 0, 0, "", "", 0, 0);
  NewDrill("All", {{0.86f, 1}, {0.9f, 0.5f}, {0.95f, 0.5f}, {0.98f, 0.5f}, {1.05f, 0.5f}}, 0.005f);
  EXPECT_FLOAT_EQ(layer.PadDrillDiam(1), 0.005f);
  EXPECT_FLOAT_EQ(LayersState().foundDrill.X, 0.86f);
}

TEST_F(LayerOnBoard, DrillCollectionAddsFindsAndNamesTheMainDrill) {
  auto drills = board.DrillCollection();
  EXPECT_EQ(drills->MainDrill(), nullptr);
  auto a = drills->Add("ignored", "");
  auto b = drills->Add("", "TH");
  EXPECT_EQ(drills->Add("", "th"), b);  // keys compare without regard to case
  EXPECT_EQ(a->Key(), "1");
  EXPECT_EQ(b->ID(), 2);
  EXPECT_EQ(drills->Count(), 2);
  EXPECT_EQ(drills->Item("1"), a);
  EXPECT_EQ(a->GetCircuitBoard(), &board);
  EXPECT_EQ(drills->MainDrill(), nullptr);  // neither is electrical
  b->SetHoleType(qviGCHoleType::qvHTElectrical);
  a->SetHoleType(qviGCHoleType::qvHTElectrical);
  a->psSetDrillSpan(2);
  EXPECT_EQ(drills->MainDrill(), b);
}

TEST_F(LayerOnBoard, DrillToolsByDiameterAndNumber) {
  auto drill = NewDrill("All", {}, 0);
  drill->DrillAdd(1, 1, 0.0300f, true);
  drill->DrillAdd(2, 1, 0.0309f, true);  // within 0.001: same tool
  drill->DrillAdd(3, 1, 0.0310f, true);  // 0.001 apart: a new tool
  drill->DrillAdd(4, 1, 0, false, 5);    // tool 5 given with diameter 0
  drill->DrillAdd(5, 1, 0, false);       // no tool and no diameter: still kept
  EXPECT_EQ(drill->DrillCount(), 5);
  EXPECT_EQ(drill->ToolCount(), 5);  // the last point took the empty tool 3
  EXPECT_FLOAT_EQ(drill->DrillDiameter(2), 0.03f);
  EXPECT_FLOAT_EQ(drill->DrillDiameter(3), 0.031f);
  EXPECT_FLOAT_EQ(drill->DrillDiameter(4), 0.01f);
  EXPECT_EQ(drill->ToolDiam(3), 0);  // an empty tool below the given number
  EXPECT_EQ(drill->DrillDiameter(0), 0);
  EXPECT_EQ(drill->DrillDiameter(6), 0);
  EXPECT_THROW(drill->DrillAdd(1, 1, 0.1f, false, -1), platform::Error);
  EXPECT_EQ(drill->DrillCount(), 5);
}

TEST_F(LayerOnBoard, StackNumberIsWorkedOutOnceAndBoundsTheSpan) {
  Layer mid;
  mid.SetStackOrder("Mid3");
  EXPECT_EQ(mid.pfGetLayerStackNumber(), 4);
  EXPECT_TRUE(mid.pfLayerBetween(1000, 4));
  EXPECT_FALSE(mid.pfLayerBetween(1, 3));
  mid.SetStackOrder("Bottom");
  EXPECT_EQ(mid.pfGetLayerStackNumber(), 4);  // kept from the first request
  EXPECT_EQ(layer.pfGetLayerStackNumber(), 1);
}

TEST_F(LayerOnBoard, PointInExtentsAllowsAHundredth) {
  layer.pfAddPad(1, 1, Circle(0.02f), 0, 0, 0, 0, "", "", 0, 0);
  layer.pfAddPad(2, 3, Circle(0.02f), 0, 0, 0, 0, "", "", 0, 0);
  layer.psUpdateLayerExtents();  // 0.99 .. 2.01 by 0.99 .. 3.01
  EXPECT_TRUE(layer.pfPointInLayerExtents(0.985f, 2));
  EXPECT_TRUE(layer.pfPointInLayerExtents(2.015f, 3.015f));
  EXPECT_FALSE(layer.pfPointInLayerExtents(2.03f, 2));
  EXPECT_FALSE(layer.pfPointInLayerExtents(1.5f, 0.97f));
}

// ---------------------------------------------------------------- the editor

TEST(RemovalLevels, MarkAndUnmark) {
  struct Case {
    int32_t value, marked, unmarked;
  };
  const Case cases[] = {
      {3, 0x10000003, 3},
      {0x10000003, 0x20000003, 3},
      {0x20000003, 0x30000003, 0x10000003},
      {0x30000003, 0x40000003, 0x20000003},
      {0x40000003, 0x40000003, 0x40000003},  // level 4 is final
      {0x0FFFFFFF, 0x1FFFFFFF, 0x0FFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfRaiseCutLevel(c.value), c.marked) << c.value;
    EXPECT_EQ(gfLowerCutLevel(c.value), c.unmarked) << c.value;
  }
}

class LayerEditor : public LayerOnBoard {
 protected:
  void SetUp() override {
    LayerOnBoard::SetUp();
    pad1 = layer.pfAddPad(1, 1, Circle(0.1f), 0, 0, 0, 0, "", "P1", 0, 0);
    pad2 = layer.pfAddPad(2, 1, Circle(0.1f), 0, 0, 0, 0, "", "P2", 0, 0);
    pad3 = layer.pfAddPad(3, 1, Circle(0.1f), 0, 0, 0, 0, "", "P3", 0, 0);
    draw = layer.pfAddLineSegment(0, 0, 5, 0, Circle(0.02f), 4);
    editor = layer.Edit();
  }
  int32_t pad1 = 0, pad2 = 0, pad3 = 0, draw = 0;
  std::shared_ptr<EditGraphics> editor;
};

bool Lists(const std::vector<int32_t>& list, int32_t record) {
  return std::find(list.begin(), list.end(), record) != list.end();
}

TEST_F(LayerEditor, SelectsInsideOutsideAndNear) {
  using T = qviSelectedTypes;
  editor->SelectInArea(2.5f, 1.5f, 0.5f, 0.5f, T::qvSTAll);  // corners in any order
  EXPECT_TRUE(Lists(editor->Selected(), pad1) && Lists(editor->Selected(), pad2));
  EXPECT_FALSE(Lists(editor->Selected(), pad3) || Lists(editor->Selected(), draw));
  EXPECT_EQ(editor->CountSelected(T::qvSTAll), 2);
  editor->SelectInArea(0.5f, 0.5f, 2.5f, 1.5f, T::qvSTAll);  // listed twice, counted twice
  EXPECT_EQ(editor->CountSelected(T::qvSTAll), 4);
  EXPECT_EQ(editor->CountSelected(T::qvSTLines), 0);

  editor->SelectOutsideArea(0.5f, 0.5f, 2.5f, 1.5f, T::qvSTAll);  // replaces the selection
  EXPECT_EQ(editor->CountSelected(T::qvSTAll), 2);
  EXPECT_TRUE(Lists(editor->Selected(), pad3) && Lists(editor->Selected(), draw));

  struct Near {
    float x, y, radius;
    int32_t record;  // 0: nothing selected
  };
  const Near cases[] = {
      {1.04f, 1.0f, 0.05f, pad1},  // within the 0.1 pad, the radius reaching its half width
      {1.06f, 1.0f, 0.05f, 0},     // beyond its half width
      {1.01f, 1.0f, 0.02f, pad1},  // a smaller radius: within it of the centre
      {1.03f, 1.0f, 0.02f, 0},    {2.5f, 0.009f, 0.001f, draw},  // on the 0.02 trace
      {2.5f, 0.02f, 0.001f, 0},                                  // beside it
  };
  for (const Near& c : cases) {
    editor->ClearSelected();
    editor->SelectNear(c.x, c.y, c.radius, T::qvSTAll);
    if (c.record == 0)
      EXPECT_TRUE(gfSelectionIsEmpty(editor->Selected())) << c.x << "," << c.y;
    else
      EXPECT_TRUE(Lists(editor->Selected(), c.record)) << c.x << "," << c.y;
  }
}

// A click beside a wide trace hits it where the click's foot lies on the segment within half the
// trace width plus the radius, measured from the start: not beside the far end's corner.
TEST_F(LayerEditor, NearSelectionMeasuresAlongTheSegmentFromItsStart) {
  const int32_t wide = layer.pfAddLineSegment(0, 3, 1, 3, Circle(0.5f), 4);
  struct Near {
    float x, y;
    bool hit;
  } cases[] = {{0.5f, 3.25f, true}, {0.9f, 3.2f, true}, {0.99f, 3.25f, false}, {-0.01f, 3.1f, false}};
  for (const Near& c : cases) {
    editor->ClearSelected();
    editor->SelectNear(c.x, c.y, 0.01f, qviSelectedTypes::qvSTLines);
    EXPECT_EQ(Lists(editor->Selected(), wide), c.hit) << c.x << "," << c.y;
  }
}

TEST_F(LayerEditor, EachUndoRestoresTheLastCutOnly) {
  using T = qviSelectedTypes;
  editor->pfSelection() = {0, pad1};
  editor->CutSelected(T::qvSTAll);
  EXPECT_EQ(editor->UndoCount(), 1);
  editor->pfSelection() = {pad2, draw};
  editor->CutSelected(T::qvSTAll);
  EXPECT_EQ(layer.PadsCount(), 1);
  EXPECT_EQ(Rec(pad1).Pen, 0x20000003);  // the earlier cut went one level further
  EXPECT_EQ(Rec(draw).Pen, 0x10000001);

  editor->UndoCuts();
  EXPECT_EQ(editor->Selected(), (std::vector<int32_t>{pad2, draw}));  // what came back is selected
  EXPECT_EQ(layer.PadsCount(), 2);
  EXPECT_EQ(Rec(draw).Pen, 1);
  EXPECT_EQ(Rec(pad1).Pen, 0x10000003);
  EXPECT_EQ(layer.PadX(1), 2);

  editor->UndoCuts();
  EXPECT_EQ(layer.PadsCount(), 3);
  EXPECT_EQ(Rec(pad1).Pen, 3);
  EXPECT_EQ(editor->UndoCount(), 0);
}

// A list of one entry is the empty selection: neither counted nor cut, yet its cut is an
// undo step that ages the earlier cut, so the undo after it restores nothing.
// An editor the layer lets go, or replaces with another, no longer reaches the layer.
TEST_F(LayerEditor, AReplacedEditorNoLongerEditsTheLayer) {
  ASSERT_EQ(editor->pfLayer(), &layer);
  layer.SetEdit(std::make_shared<EditGraphics>());
  EXPECT_EQ(editor->pfLayer(), nullptr);
  editor->SelectNear(1, 1, 0.01f, qviSelectedTypes::qvSTAll);
  editor->CutSelected(qviSelectedTypes::qvSTAll);
  EXPECT_EQ(Rec(pad1).Pen, pen::kFlash);
}

TEST_F(LayerEditor, AOneEntryListIsNeitherCountedNorCut) {
  using T = qviSelectedTypes;
  editor->pfSelection() = {0, pad1};
  editor->CutSelected(T::qvSTAll);
  editor->pfSelection() = {pad2};
  EXPECT_EQ(editor->CountSelected(T::qvSTAll), 0);
  editor->CutSelected(T::qvSTAll);
  EXPECT_EQ(Rec(pad2).Pen, pen::kFlash);
  EXPECT_EQ(Rec(pad1).Pen, 0x20000003);
  editor->UndoCuts();  // the empty cut: nothing comes back
  EXPECT_EQ(Rec(pad1).Pen, 0x10000003);
  editor->UndoCuts();
  EXPECT_EQ(Rec(pad1).Pen, pen::kFlash);
}

TEST_F(LayerEditor, DeletingPadsByIndexCutsTheirFlashes) {
  ASSERT_EQ(layer.PadsCount(), 3);
  layer.psSetGraphicsEdited(true);
  layer.psDeletePadsByIndex({2, 99});
  EXPECT_FALSE(layer.pfGraphicsEdited());
  EXPECT_EQ(layer.PadsCount(), 2);
  EXPECT_EQ(layer.PadName(1), "P1");
  EXPECT_EQ(layer.PadName(2), "P3");
  EXPECT_TRUE(pen::IsRemoved(Rec(pad2).Pen));
  layer.psEditUndoCuts();  // the layer's undo brings it back (the editor's has no cut of its own to undo)
  EXPECT_EQ(layer.PadsCount(), 3);
}

// ---------------------------------------------------------------- paths and planes

class LayerPaths : public LayerOnBoard {
 protected:
  // Fills a polygon made by a builder: a start and two line-to points.
  static void Fill(GCPolyGon& polygon, float x) {
    polygon.StartAt("(" + std::to_string(x) + ", 1)");
    polygon.LineTo("(" + std::to_string(x + 1) + ", 1)");
    polygon.LineTo("(" + std::to_string(x + 1) + ", 2)");
  }
  struct Rec4 {
    float x, y;
    int32_t pen, net;
    bool operator==(const Rec4&) const = default;
  };
  std::vector<Rec4> Used() const {
    std::vector<Rec4> out;
    for (int32_t i = 1; i < layer.NextRecordIndex(); ++i)
      out.push_back({Rec(i).X, Rec(i).Y, Rec(i).Pen, Rec(i).NetID});
    return out;
  }
  Primitives primitives;
};

TEST_F(LayerPaths, PolylineBuilderPlacesItsPolylinesInOrder) {
  auto builder = std::make_shared<GCPolyLineBuilder>();
  // The reader fills each polyline right after asking for it: elements go to the definition
  // opened last.
  auto first = builder->PolyLine("", "");
  Fill(*first, 1);
  auto second = builder->PolyLine("LD1", "");
  Fill(*second, 5);
  EXPECT_EQ(second->PolyDefIndex(), first->PolyDefIndex() + 1);
  second->SetNetID(9);  // its own net is kept when the path gives one
  primitives.Add(std::make_shared<Primitive>("LD1", 130001, 0));
  GCPathRecord path;
  path.BuilderIndex = gfAddGCPolyLineBuilder(builder);
  layer.psAddPolyLinesToLayer(path, &primitives, 130005, 7);
  EXPECT_EQ(Used(), (std::vector<Rec4>{{0, 0, 8192, 0},
                                       {1, 1, 2, 7},
                                       {2, 1, 1, 7},
                                       {2, 2, 1, 7},
                                       {0, 0, 130001, 0},
                                       {5, 1, 2, 7},
                                       {6, 1, 1, 7},
                                       {6, 2, 1, 7}}));
  EXPECT_TRUE(layer.Loaded());
  EXPECT_TRUE(layer.pfIndexListsStale());
}

TEST_F(LayerPaths, PlaneBuilderTakesThePolygonNetAndLogsAMissingLineDescription) {
  auto builder = std::make_shared<GCPolyGonBuilder>();
  auto polygon = builder->PolyGon("NOSUCH", "", "");
  Fill(*polygon, 1);
  polygon->SetNetID(7);
  GCPlaneRecord plane;
  plane.BuilderIndex = gfAddGCPolyGonBuilder(builder);
  layer.psAddPolyGonsToLayer(plane, &primitives, 0, 0);
  EXPECT_EQ(Used(), (std::vector<Rec4>{{0, 0, 8192, 0}, {1, 1, 2, 7}, {2, 1, 1, 7}, {2, 2, 1, 7}}));
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
}

TEST_F(LayerPaths, WithoutABuilderTheDefinitionRangeIsConverted) {
  auto builder = std::make_shared<GCPolyLineBuilder>();  // only to make two definitions
  auto a = builder->PolyLine("", "");
  Fill(*a, 1);
  Fill(*builder->PolyLine("", ""), 5);
  GCPathRecord path;
  path.FirstSegment = a->PolyDefIndex();
  path.LastSegment = 2000000000;  // a range past the table stops at its end
  layer.psAddPolyLinesToLayer(path, &primitives, 130005, 3);
  EXPECT_EQ(Used(), (std::vector<Rec4>{{0, 0, 130005, 0},
                                       {1, 1, 2, 3},
                                       {2, 1, 1, 3},
                                       {2, 2, 1, 3},
                                       {5, 1, 2, 3},
                                       {6, 1, 1, 3},
                                       {6, 2, 1, 3}}));
}

TEST_F(LayerPaths, UnknownBuilderAndExcludedLayerAddNothing) {
  GCPathRecord path;
  path.BuilderIndex = 4;
  layer.psAddPolyLinesToLayer(path, &primitives, 130005, 3);
  EXPECT_EQ(layer.NextRecordIndex(), 1);

  Layer excluded;
  excluded.psSetExcluded(true);
  auto builder = std::make_shared<GCPolyGonBuilder>();
  Fill(*builder->PolyGon("", "", ""), 1);
  GCPlaneRecord plane;
  plane.BuilderIndex = gfAddGCPolyGonBuilder(builder);
  excluded.psAddPolyGonsToLayer(plane, &primitives, 0, 1);
  EXPECT_EQ(excluded.NextRecordIndex(), 1);
  EXPECT_FALSE(excluded.Loaded());
}

}  // namespace
}  // namespace qsb
