// The layer's settings through Clear, the pad table's X order under AddPad1, the segment count,
// the extents after transforms and what becomes of the pad table when the line array is replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

// Base fixture for the tests below. It attaches the layer to a board, puts it on the top side and
// asks the board for the shape code of a 0.05 circle. Codes belong to the board, so a test that
// builds its own Layer has to attach this same board before it uses that code.
class LayerLifecycleTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
    code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  }
  // The X of every pad entry, in table order.
  std::vector<float> PadXs() const {
    std::vector<float> out;
    for (int32_t i = 1; i <= layer.PadCount(); ++i)
      out.push_back(layer.Lines()[static_cast<size_t>(layer.Pads()[static_cast<size_t>(i)].LineIndex)].X);
    return out;
  }
  CircuitBoard board;
  Layer layer;
  int32_t code = 0;
};

TEST_F(LayerLifecycleTest, ClearKeepsTheSettingsAndEmptiesTheArrays) {
  // The colour table is filled before SetLayerType so that the silk-screen type, entry 4 of the
  // 28, has a colour to give. The 777 expected after Clear is the Screen value of that entry.
  LayersState().layerTypeColors.assign(28, LayerTypeColor{});
  LayersState().layerTypeColors[4].Screen = 777;
  layer.SetLayerType(qviLayerTypes::qvLTSilkScreen);
  layer.SetPadsFillColor(11);
  layer.SetPadsForeColor(22);
  layer.SetPosPolarity(false);
  layer.SetAllowDrawWidth(false);
  layer.SetDataSource(qviDataSource::qvDSNone);
  layer.SetViewTop(true);
  layer.SetName("Silk");
  layer.psSetLayerButtonIndex(4);
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 3, qviAccessType::qvATAccessible);
  // The extents have to be non-zero before Clear, otherwise the zero checked afterwards would
  // prove nothing.
  layer.psUpdateLayerExtents();
  ASSERT_NE(layer.MaxX(), 0.0f);

  layer.Clear();
  EXPECT_EQ(layer.Color(), 777);
  EXPECT_EQ(layer.PadsFillColor(), 11);
  EXPECT_EQ(layer.PadsForeColor(), 22);
  EXPECT_FALSE(layer.PosPolarity());
  EXPECT_FALSE(layer.AllowDrawWidth());
  EXPECT_EQ(layer.DataSource(), qviDataSource::qvDSNone);
  EXPECT_TRUE(layer.ViewTop());
  EXPECT_EQ(layer.Name(), "Silk");
  EXPECT_EQ(layer.Surface(), qviSides::qvTop);
  // What the reset does give back.
  EXPECT_EQ(layer.pfGetLayerButtonIndex(), -1);
  EXPECT_EQ(layer.MaxX(), 0.0f);
  // Cleared does not mean an empty array: one record stays in slot 0 with the multi-quadrant pen,
  // which is why pads and traces are numbered from 1 everywhere else.
  ASSERT_EQ(layer.Lines().size(), 1u);
  EXPECT_EQ(layer.Lines()[0].Pen, pen::kMultiQuadrant);
  EXPECT_EQ(layer.PadsCount(), 0);
  EXPECT_EQ(layer.TracesCount(), 0);

  // A new layer starts from the defaults.
  Layer fresh;
  EXPECT_EQ(fresh.PadsFillColor(), 12632256);  // the "Pads" colour while no view filled the table
  EXPECT_TRUE(fresh.PosPolarity());
  EXPECT_TRUE(fresh.AllowDrawWidth());
  EXPECT_EQ(fresh.DataSource(), qviDataSource::qvDSCAD);
}

// AddPad1 walks the pad table from entry 1 and inserts before the first pad that is not hidden and
// has an X at or beyond the new one. With pads 1, 4, 5 and the 4 hidden, X 3 passes over the 4 and
// lands before the 5, at index 3. If no pad qualifies, the new one goes to the end, as X 9 after
// 1, 2 does.
TEST_F(LayerLifecycleTest, AddPad1InsertsBeforeTheFirstPadAtOrBeyondItsX) {
  struct Case {
    const char* name;
    std::vector<float> pads;  // added by pfAddPad in this order
    bool sortFirst;           // count the pads first, which puts the table in X order
    int32_t hide;             // pad hidden after sorting, 0 for none
    float x;                  // X of the pad AddPad1 adds
    int32_t index;            // the index AddPad1 returns
    std::vector<float> order;
  };
  const Case cases[] = {
      {"table not yet in X order", {5, 1}, false, 0, 3, 1, {3, 5, 1}},
      {"in order", {1, 2, 7}, true, 0, 3, 3, {1, 2, 3, 7}},
      {"a hidden pad beyond the first pad in the way", {1, 5, 6, 7}, true, 3, 3, 2, {1, 3, 5, 6, 7}},
      {"the first pad at X is hidden", {1, 4, 5}, true, 2, 3, 3, {1, 4, 3, 5}},
      {"beyond every pad", {1, 2}, true, 0, 9, 3, {1, 2, 9}},
      {"below every pad", {4, 6}, true, 0, 2, 1, {2, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layer l;
    l.psSetLayerCircuitBoard(&board);
    for (float x : c.pads) l.pfAddPad(x, 0, code, 0, 0, 0, 0, "", "", 0, 0);
    // PadsCount is called for its side effect: it sorts the table and makes the search index
    // valid. PadCount, used for the loop below, is not a substitute for it here.
    if (c.sortFirst) l.PadsCount();
    // Hiding takes an index in the sorted table, so it has to come after the sort: with 1, 5, 6,
    // 7, index 3 hides the 6.
    if (c.hide != 0) l.psHidePad(c.hide);
    EXPECT_EQ(l.AddPad1(qviShapesTypes::qvSTCircle, c.x, 0, 0.05f, 0.05f, 0, 0, 0,
                        qviAccessType::qvATAccessible, ""),
              c.index);
    // The X is not stored in the pad table. Each entry holds the index of its flash record, and
    // the X is read from the line array there.
    std::vector<float> order;
    for (int32_t i = 1; i <= l.PadCount(); ++i)
      order.push_back(l.Lines()[static_cast<size_t>(l.Pads()[static_cast<size_t>(i)].LineIndex)].X);
    EXPECT_EQ(order, c.order);
    // Hiding and AddPad1 leave the validity of the search index as they found it. A sorted table
    // stays valid, even where a hidden pad was passed over and the order became 1, 4, 3, 5, and an
    // unsorted one stays invalid.
    EXPECT_EQ(l.pfPadSearchIndexValid(), c.sortFirst);
  }
}

// The test calls neither SetLoaded nor a loader, so the loaded state comes from adding the pad.
TEST_F(LayerLifecycleTest, AddPad1AloneMakesALoadedVisibleLayer) {
  layer.AddPad1(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 0, qviAccessType::qvATAccessible, "");
  EXPECT_TRUE(layer.Loaded());
  layer.SetViewTop(true);
  EXPECT_TRUE(layer.Visible(qviSides::qvTop));
}

// Segments are derived from the line array: each draw record gives one segment, paired with the
// record it starts from. Selects, moves, flashes and arc centres give none of their own.
TEST_F(LayerLifecycleTest, TracesCountCountsTheDrawsOfTheLineArray) {
  struct Case {
    const char* name;
    std::function<void(Layer&)> build;
    int32_t segments;
    SegmentRecord last;  // the last segment: the record it starts from and its draw
  };
  const Case cases[] = {
      {"nothing drawn", [](Layer&) {}, 0, {}},
      {"pads only", [&](Layer& l) { l.pfAddPad(1, 1, code, 0, 0, 0, 0, "", "", 0, 0); }, 0, {}},
      // 1 select, 2 move, 3 draw, 4 draw
      {"a connected path of segments",
       [&](Layer& l) {
         // The second segment starts at (1, 0), where the first one ended, so it needs no move and
         // adds just its draw as record 4.
         l.pfAddLineSegment(0, 0, 1, 0, code, 1);
         l.pfAddLineSegment(1, 0, 1, 1, code, 1);
       },
       2,
       {3, 4}},
      // 1 select, 2 move, 3 draw, 4 arc centre, 5 draw: the arc's draw starts before its centre
      {"a segment and an arc",
       [&](Layer& l) {
         l.pfAddLineSegment(0, 0, 1, 0, code, 1);
         l.pfAddArc(1, 0, 2, 0, 1.5f, 0, 1, code, 1);
       },
       2,
       {3, 5}},
      {"records of the Gerber reader",
       [](Layer& l) {
         // The first call also writes a select for aperture 8192 as record 1, so the move is 2 and
         // the draws are 3 and 4. The second path is move 5 and draw 6, which makes three segments
         // with the last one from 5 to 6.
         l.pfAddLineArrayRecord(0, 0, pen::kMove, 8192, 1);
         l.pfAddLineArrayRecord(1, 1, pen::kDraw, 8192, 1);
         l.pfAddLineArrayRecord(2, 1, pen::kDraw, 8192, 1);
         l.pfAddLineArrayRecord(5, 5, pen::kMove, 8192, 1);
         l.pfAddLineArrayRecord(6, 5, pen::kDraw, 8192, 1);
       },
       3,
       {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layer l;
    l.psSetLayerCircuitBoard(&board);
    c.build(l);
    EXPECT_EQ(l.TracesCount(), c.segments);
    // With no segments there is no last element, and back() on an empty vector is undefined.
    if (c.segments > 0) {
      EXPECT_EQ(l.pfSegments().back().StartIndex, c.last.StartIndex);
      EXPECT_EQ(l.pfSegments().back().EndIndex, c.last.EndIndex);
    }
    // A trace added afterwards goes after the segments already there.
    l.AddTrace(10, 10, 11, 10, 0.01f, 2);
    EXPECT_EQ(l.TracesCount(), c.segments + 1);
    EXPECT_EQ(l.pfSegments().back().EndIndex, l.NextRecordIndex());
    // None of the cases ends at (10, 10), so the added trace cannot join an earlier path and its
    // segment starts at a move of its own.
    EXPECT_EQ(l.Lines()[static_cast<size_t>(l.pfSegments().back().StartIndex)].Pen, pen::kMove);
  }
}

// The system's changed flag serves as the probe: a transform that recomputes the extents clears
// it, while a mirror or rotation of none does nothing and leaves it set.
TEST_F(LayerLifecycleTest, TransformsRecomputeTheSystemExtents) {
  struct Case {
    const char* name;
    std::function<void(Layer&)> transform;
    bool recomputed;
  };
  const Case cases[] = {
      {"Move", [](Layer& l) { l.Move(1, 2); }, true},
      {"Mirror left to right", [](Layer& l) { l.Mirror(qviMirror::qvMLeftToRight); }, true},
      {"Mirror top to bottom", [](Layer& l) { l.Mirror(qviMirror::qvMTopToBottom); }, true},
      {"Mirror none", [](Layer& l) { l.Mirror(qviMirror::qvMNone); }, false},
      {"Rotate counter-clockwise", [](Layer& l) { l.SetRotate(qviRotateDirection::qvDCCLKW); }, true},
      {"Rotate clockwise", [](Layer& l) { l.SetRotate(qviRotateDirection::qvDCLKW); }, true},
      {"Rotate none", [](Layer& l) { l.SetRotate(qviRotateDirection::qvDNone); }, false},
  };
  auto system = System::Create();
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 3, qviAccessType::qvATAccessible);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is raised again for each case, since the case before may have cleared it. The layer
    // itself is not reset, so the transforms pile up on the same pad, which does not matter to the
    // flag.
    system->psSetExtentsChanged(true);
    c.transform(layer);
    EXPECT_EQ(system->pfExtentsChanged(), !c.recomputed);
  }
}

// Adds a temporary folder to the base fixture and places the board's path in it, so that side
// files saved under that path land there. The folder is a member, so it exists before SetUp runs
// and goes after TearDown.
class LayerFileTest : public LayerLifecycleTest {
 protected:
  void SetUp() override {
    LayerLifecycleTest::SetUp();
    dir = folder_.Path();
    // A fatal failure in SetUp keeps the test body from running, so no test writes files relative
    // to an empty path.
    ASSERT_FALSE(dir.empty());
    board.SetPath((dir / "board.qxp").string());
    layer.psSetLayerID(2);
  }
  void TearDown() override { LayerLifecycleTest::TearDown(); }
  quorvex::test::TempFolder folder_{"qx_lifecycle"};
  std::filesystem::path dir;
};

// Replacing the line array must also replace the pad table, because the table's entries are
// indexes into the old array. Both loaders are run on a layer that already holds three labelled
// pads.
TEST_F(LayerFileTest, ANewLineArrayTakesItsOwnPadTable) {
  // A side file holding one pad at X 7.
  Layer source;
  source.psSetLayerCircuitBoard(&board);
  source.pfAddPad(7, 1, code, 5, 0, 0, 0, "", "", 0, 0);
  // The side file is written from the line array alone. The pad table is not passed, so a layer
  // that loads the file has to build its pads from the flash records.
  const std::string sideFile = gfSaveLineArrayFile(&board, board.Path(), 9, source.Lines());
  const std::string plotFile = (dir / "plot.plt").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before any Load. The file holds an initialise command and draws nothing, hence the expected
  // pad count of 0.
  std::ofstream(plotFile) << "IN;\n";

  struct Case {
    const char* name;
    std::function<void(Layer&)> load;
    int32_t pads;
    float firstX;
  };
  const Case cases[] = {
      {"LoadLayerArray", [&](Layer& l) { l.LoadLayerArray(sideFile); }, 1, 7},
      {"Load of a plotter file", [&](Layer& l) { l.Load(plotFile, qviLoadLayerFormat::qvLLFHPGL); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layer l;
    l.psSetLayerCircuitBoard(&board);
    l.SetSurface(qviSides::qvTop);
    for (float x : {1.0f, 2.0f, 3.0f}) l.pfAddPad(x, 0, code, 0, 0, 0, 0, "TH Pin: U1-1", "U1-1", 0, 0);
    c.load(l);
    ASSERT_EQ(l.PadsCount(), c.pads);
    if (c.pads > 0) {
      EXPECT_EQ(l.PadX(1), c.firstX);
      EXPECT_EQ(l.pfGetPadLabel(1), "");  // the old pads' details do not pass to the new records
    }
    // The next pad selects its aperture again: the old aperture index means nothing now.
    const int32_t selectsBefore =
        static_cast<int32_t>(std::count_if(l.Lines().begin(), l.Lines().end(),
                                           [](const LineRecord& r) { return pen::IsApertureSelect(r.Pen); }));
    l.pfAddPad(20, 0, code + 1, 0, 0, 0, 0, "", "", 0, 0);
    EXPECT_EQ(std::count_if(l.Lines().begin(), l.Lines().end(),
                            [](const LineRecord& r) { return pen::IsApertureSelect(r.Pen); }),
              selectsBefore + 1);
  }
}

TEST_F(LayerFileTest, LoadingWithoutASideFileKeepsTheResetRecord) {
  layer.SetLoaded(true);
  ASSERT_TRUE(layer.Loaded());
  ASSERT_FALSE(layer.Lines().empty());
  EXPECT_EQ(layer.Lines()[0].Pen, pen::kMultiQuadrant);
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 3, qviAccessType::qvATAccessible);
  EXPECT_EQ(layer.Lines()[0].Pen, pen::kMultiQuadrant);
  // Asking for a 0.05 circle again yields the code the fixture got from the board. The select
  // takes slot 1 and the flash slot 2, behind the reset record in slot 0.
  EXPECT_EQ(layer.Lines()[1].Pen, code);
  EXPECT_EQ(layer.Lines()[2].Pen, pen::kFlash);
  EXPECT_EQ(layer.PadsCount(), 1);
}

// On a loaded layer the pin at (2, 1) would match the first pad and take its shape code and net
// 20. After the release that pad entry still names a record that no longer exists, so the binding
// has to leave the pin at zero.
TEST_F(LayerLifecycleTest, PinsFindNoPadOnAReleasedLayer) {
  layer.pfAddPad(2, 1, code, 20, 0, 0, 0, "", "", 0, 0);
  layer.pfAddPad(3, 1, code, 30, 0, 0, 0, "", "", 0, 0);
  layer.SetLoaded(false);  // released: the pad table stays, its flash records are gone
  ASSERT_FALSE(layer.Loaded());
  // Slot 0 of a pin table is unused, so a size of 2 holds a single pin.
  PinTable pins(2);
  pins[1].Side = 1;
  pins[1].X = 2;
  pins[1].Y = 1;
  layer.psBindSidePinsToPads(pins, 1);
  EXPECT_EQ(pins[1].ShapeCode, 0);
  EXPECT_EQ(pins[1].NetID, 0);
}

// An access of 9 is outside the known range. The copy replaces it with 0 in the table itself, so
// reading through PadAccess and reading the raw entry agree.
TEST_F(LayerLifecycleTest, StoredAccessOutOfRangeReadsAndStoresZero) {
  PadList pads(2);
  pads[1].LineIndex = 2;
  pads[1].ShapeCode = code;
  pads[1].Access = 9;
  // LineIndex 2 of the pad entry refers to the flash in this array: slot 0 is the reset record,
  // slot 1 the aperture select and slot 2 the flash.
  const LineArray lines{{0, 0, pen::kMultiQuadrant, 0, 0}, {0, 0, code, 0, 0}, {1, 1, pen::kFlash, 0, 0}};
  layer.psCopyLayerArrays(lines, pads);
  EXPECT_EQ(layer.PadAccess(1), qviAccessType::qvATAccessible);
  EXPECT_EQ(layer.Pads()[1].Access, 0);
}

// The grey-scale colour is shared by the layers of one type: set through silkA, it reads back
// through silkB. The printer colour goes to the screen colour of the one layer it is set on, so
// silkA gives 55 and silkB still 0.
TEST_F(LayerLifecycleTest, ColourKindsReachTheirOwnTargets) {
  LayersState().layerTypeColors.assign(28, LayerTypeColor{});
  LayersState().layerTypeColors[8].Screen = 9408399;
  Layer silkA, silkB, outline;
  silkA.SetLayerType(qviLayerTypes::qvLTSilkScreen);
  silkB.SetLayerType(qviLayerTypes::qvLTSilkScreen);
  silkA.SetColor(qviSetColor::qvSCPrinterGreyScale, 4242);
  EXPECT_EQ(silkB.Color(qviSetColor::qvSCPrinterGreyScale), 4242);
  EXPECT_EQ(silkA.Color(), 0);  // the screen colour is not the grey-scale one
  silkA.SetColor(qviSetColor::qvSCPrinterColor, 55);
  EXPECT_EQ(silkA.Color(qviSetColor::qvSCScreen), 55);
  EXPECT_EQ(silkB.Color(qviSetColor::qvSCScreen), 0);
  outline.SetLayerType(qviLayerTypes::qvLTOutline);
  EXPECT_EQ(outline.Color(), 9408399);
  EXPECT_TRUE(outline.ViewTop() && outline.ViewBottom());
}

}  // namespace
}  // namespace qsb
