/*
 * Checks a board layer through its public calls: building pads, traces and arcs, numbering pads,
 * loading, views, transforms, copying and colours. Pads and traces end up as records in one line
 * array, and a pad table numbered from 1 in X order refers to the pads. Many expectations are
 * therefore lists of record pens or values read by pad number. The first fixture ties one layer to
 * one board, because shape codes, inner layer numbers and some colours are held by the board. The
 * second works on a layer without a board and follows drawing objects through mirrors and a swap.
 */
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LayerTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so the library state is ready before board and layer are
    // touched.
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
  }
  // Pens of the records below NextRecordIndex. The size check keeps the loop inside the array if
  // that index lies past its end. After psAddLine the index rests on the last draw, so this list
  // would lack that record.
  std::vector<int32_t> Pens() const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < layer.NextRecordIndex() && i < static_cast<int32_t>(layer.Lines().size()); ++i)
      out.push_back(layer.Lines()[static_cast<size_t>(i)].Pen);
    return out;
  }
  // Declared before layer so that it outlives it: members are destroyed in reverse order, and
  // layer was given this board's address.
  CircuitBoard board;
  Layer layer;
};

TEST_F(LayerTest, NewLayerState) {
  Layer fresh;
  EXPECT_EQ(fresh.Lines().size(), 1u);
  EXPECT_EQ(fresh.Lines()[0].Pen, 8075);
  EXPECT_EQ(fresh.MinX(), 0);
  EXPECT_FALSE(fresh.Visible(qviSides::qvTop));
  EXPECT_EQ(fresh.PadsForeColor(), 9408399);
  EXPECT_EQ(fresh.PadsCount(), 0);
  // x starts with one element, so a GetLines that cleared or filled it would change the size; an
  // empty vector could not show a clearing.
  std::vector<float> x{7}, y;
  std::vector<int32_t> p;
  fresh.GetLines(x, y, p);
  EXPECT_EQ(x.size(), 1u);  // untouched
}

TEST_F(LayerTest, BuiltThroughItsAdders) {
  layer.AddPad(qviShapesTypes::qvSTCircle, 3, 1, 0.05f, 0.05f, 0, 0, 4, qviAccessType::qvATAccessible);
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 5, qviAccessType::qvATPreferred);
  layer.AddPad(qviShapesTypes::qvSTRectangle, 2, 1, 0.05f, 0.02f, 0, 0, 6, qviAccessType::qvATAccessible);
  const int32_t circle = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  const int32_t rect = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.05f, 0.02f, 0, 0);
  // The second circle adds only its 3 because the aperture is already selected, while the
  // rectangle puts its own code before its 3. Record 0 is the one every new layer starts with.
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8075, circle, 3, 3, rect, 3}));
  layer.psAddLine(0, 0, 1, 0, 0.01f, 7);
  layer.psAddLine(1, 0, 1, 1, 0.01f, 7);
  layer.psAddLine(1.00005f, 1, 2, 2, 0.01f, 7);  // within 0.0001: continues
  // The start is 0.0002 off the last end (2, 2), twice the tolerance, so a start record is due as
  // well as the new aperture.
  layer.psAddLine(2, 2.0002f, 3, 3, 0.02f, 7);   // new width, new start
  const int32_t thin = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0);
  const int32_t wide = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  // psAddLine keeps its index on its last draw: the records up to and including it.
  std::vector<int32_t> traces;
  // The pads took records 0 to 5, so the traces begin at 6. The four lines give 3 + 1 + 1 + 3 = 8
  // records, the last at 13, which the index itself points to; hence <= here.
  for (int32_t i = 6; i <= layer.NextRecordIndex(); ++i)
    traces.push_back(layer.Lines()[static_cast<size_t>(i)].Pen);
  EXPECT_EQ(traces, (std::vector<int32_t>{thin, 2, 1, 1, 1, wide, 2, 1}));
  // Counts the four draws, not the apertures or start records between them.
  EXPECT_EQ(layer.TracesCount(), 4);
  // The adders return a positive number on success and 0 when nothing was added.
  EXPECT_EQ(layer.pfAddLineSegment(0, 0, 1, 1, 8192, 1) > 0, true);
  EXPECT_EQ(layer.pfAddArc(1, 1, 2, 2, 1, 2, 1, 8192, 1) > 0, true);
  // No SetLoaded call came before: adding graphics is enough to make the layer loaded.
  EXPECT_TRUE(layer.Loaded());

  // Pads are sorted by X when counted; accessors give the pad's own values.
  ASSERT_EQ(layer.PadsCount(), 3);
  EXPECT_EQ(layer.PadX(1), 1);
  EXPECT_EQ(layer.PadNetID(1), 5);
  EXPECT_EQ(layer.PadX(3), 3);
  // The rectangle was added last but lies at X 2, between the circles at 1 and 3, so it is pad 2.
  EXPECT_EQ(layer.PadShape(2), qviShapesTypes::qvSTRectangle);
  EXPECT_FLOAT_EQ(layer.PadWidth(2), 0.05f);
  EXPECT_EQ(layer.PadAccess(1), qviAccessType::qvATPreferred);
}

TEST_F(LayerTest, OutOfRangePadAccessorsAreNeutral) {
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 4, qviAccessType::qvATAccessible);
  // With one pad in the table, 2 is the first number past the end. Reads must give neutral values,
  // and the setters and DeletePad must leave the table as it is.
  for (int32_t i : {-1, 2, 100000}) {
    EXPECT_EQ(layer.PadX(i), 0);
    EXPECT_EQ(layer.PadNetID(i), 0);
    EXPECT_EQ(layer.PadName(i), "");
    EXPECT_EQ(layer.PadShape(i), qviShapesTypes::qvSTNoShape);
    EXPECT_EQ(layer.PadWidth(i), 0);
    EXPECT_EQ(layer.PadColor(i), 0);
    layer.SetPadNetID(i, 9);
    layer.SetPadAccess(i, qviAccessType::qvATMandatory);
    EXPECT_EQ(layer.DeletePad(i), 0);
  }
  EXPECT_EQ(layer.PadsCount(), 1);
  // An access value of 8 is not taken; the pad keeps the one it was added with.
  layer.SetPadAccess(1, static_cast<qviAccessType>(8));
  EXPECT_EQ(layer.PadAccess(1), qviAccessType::qvATAccessible);
}

// A pad number given to DeletePad counts in the table sorted by X, as PadsCount numbers it, also
// before anything sorted the pads added since.
TEST_F(LayerTest, DeletePadTakesTheNumberOfTheSortedTable) {
  for (float x : {3.0f, 1.0f, 2.0f})
    layer.AddPad(qviShapesTypes::qvSTCircle, x, 1, 0.05f, 0.05f, 0, 0, 0, qviAccessType::qvATAccessible);
  // Must remove the pad at X 1, not the first one added, at X 3. The 0 returned proves little, as
  // a number out of range gives 0 too; the count and positions below do.
  EXPECT_EQ(layer.DeletePad(1), 0);
  ASSERT_EQ(layer.PadsCount(), 2);
  EXPECT_EQ(layer.PadX(1), 2);
  EXPECT_EQ(layer.PadX(2), 3);
}

// The system's coordinate transform hides the raw pad positions, as it does for drill points.
TEST_F(LayerTest, PadPositionsFollowTheSystemsTransform) {
  layer.AddPad(qviShapesTypes::qvSTCircle, 1.5f, 2.5f, 0.05f, 0.05f, 0, 0, 4, qviAccessType::qvATAccessible);
  ASSERT_EQ(layer.PadsCount(), 1);
  System& system = System::Ensure();
  const struct {
    qviXYTransForm form;
    float x, y;
  } cases[] = {{qviXYTransForm::qvXYTFNone, 1.5f, 2.5f},
               {qviXYTransForm::qvXYTFUnShifted, 0, 0},
               {qviXYTransForm::qvXYTFFromDatum, 0, 0},
               {qviXYTransForm::qvXYTFNone, 1.5f, 2.5f}};
  // The last case returns to no transform. It shows that the stored position was only hidden, and
  // leaves the shared system without a transform.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    system.SetXYTransForm(c.form);
    EXPECT_EQ(layer.PadX(1), c.x);
    EXPECT_EQ(layer.PadY(1), c.y);
    EXPECT_EQ(layer.PadNetID(1), 4);  // only the position is hidden
  }
}

TEST_F(LayerTest, ExcludedLayerAndZeroShapeAddNothing) {
  layer.psSetExcluded(true);
  EXPECT_EQ(layer.pfAddPad(1, 1, 8192, 0, 0, 0, 0, "", "", 0, 0), 0);
  EXPECT_EQ(layer.pfAddLineSegment(0, 0, 1, 1, 8192, 0), 0);
  EXPECT_EQ(layer.pfAddArc(0, 0, 1, 1, 0, 1, 1, 8192, 0), 0);
  layer.psSetExcluded(false);
  // Shape code 0 is refused on its own account, since the layer is no longer excluded.
  EXPECT_EQ(layer.pfAddPad(1, 1, 0, 0, 0, 0, 0, "", "", 0, 0), 0);
  // Still 1, the index right after the initial record: none of the refused calls left a record
  // behind.
  EXPECT_EQ(layer.NextRecordIndex(), 1);
}

TEST_F(LayerTest, AddPad1KeepsXOrder) {
  layer.AddPad1(qviShapesTypes::qvSTCircle, 5, 0, 0.05f, 0.05f, 0, 0, 1, qviAccessType::qvATAccessible, "");
  layer.AddPad1(qviShapesTypes::qvSTCircle, 7, 0, 0.05f, 0.05f, 0, 0, 1, qviAccessType::qvATAccessible, "");
  // Unlike AddPad, the result is the pad's number in X order: 1 goes before 5 and 7, and 9 then
  // becomes the fourth. Pads behind an inserted one move up a number, so numbers kept from before
  // no longer fit.
  EXPECT_EQ(layer.AddPad1(qviShapesTypes::qvSTCircle, 1, 0, 0.05f, 0.05f, 0, 0, 1,
                          qviAccessType::qvATAccessible, "TH Pin: U1-1"),
            1);
  EXPECT_EQ(layer.AddPad1(qviShapesTypes::qvSTCircle, 9, 0, 0.05f, 0.05f, 0, 0, 1,
                          qviAccessType::qvATAccessible, ""),
            4);
  EXPECT_EQ(layer.pfGetPadLabel(1), "TH Pin: U1-1");
  EXPECT_EQ(layer.PadX(2), 5);
}

TEST_F(LayerTest, HiddenPadLeavesTheTableWhenRebuilt) {
  layer.AddPad(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 4, qviAccessType::qvATAccessible);
  layer.AddPad(qviShapesTypes::qvSTCircle, 2, 1, 0.05f, 0.05f, 0, 0, 4, qviAccessType::qvATAccessible);
  ASSERT_EQ(layer.PadsCount(), 2);
  layer.psHidePad(1);
  // Hiding alone does not renumber: the pad keeps its entry until the rebuild, after which the pad
  // at X 2 becomes pad 1.
  EXPECT_EQ(layer.PadsCount(), 2);
  layer.psRebuildPadTable();
  EXPECT_EQ(layer.PadCount(), 1);
  EXPECT_EQ(layer.PadX(1), 2);
}

TEST_F(LayerTest, AccessAndPadTypeFromLabels) {
  EXPECT_EQ(Layer::pfAccessFromLabel("Pad Under", 0, 0), 1);
  EXPECT_EQ(Layer::pfAccessFromLabel("TH Pin: U1-1", 0, 0), 0);
  // The setting changes the result for the same label from 0 to 5.
  LayersState().compilerSetPadAccess = 4;
  EXPECT_EQ(Layer::pfAccessFromLabel("TH Pin: U1-1", 0, 0), 5);
  // A nonzero second argument comes back unchanged, even with the setting still at 4.
  EXPECT_EQ(Layer::pfAccessFromLabel("anything", 3, 0), 3);
  // Text after "Bead Pad" changes the type, and in "Blind Bead Via" below the bead wins over the
  // blind, so the order of the label checks matters.
  EXPECT_EQ(Layer::pfPadTypeFromLabel("Bead Pad 2x3"), qviPadType::qvPTBead);
  EXPECT_EQ(Layer::pfPadTypeFromLabel("Bead Pad"), qviPadType::qvPTBeadPad);
  EXPECT_EQ(Layer::pfPadTypeFromLabel("Blind Via"), qviPadType::qvPTBlindVia);
  EXPECT_EQ(Layer::pfPadTypeFromLabel("Blind Bead Via"), qviPadType::qvPTBeadVia);
  EXPECT_EQ(Layer::pfPadTypeFromLabel("pad"), qviPadType::qvPTPad);
  EXPECT_EQ(Layer::pfPadTypeFromLabel("Finger"), qviPadType::qvPTFinger);
}

TEST_F(LayerTest, SurfaceStackOrderAndViews) {
  Layer a, b, c;
  for (Layer* l : {&a, &b, &c}) l->psSetLayerCircuitBoard(&board);
  a.SetSurface(qviSides::qvInternal);
  b.SetSurface(qviSides::qvInternal);
  // Inner layers take their numbers from the board they share, in the order they become internal.
  // Changing the surface to qvAny afterwards keeps the name already given.
  EXPECT_EQ(a.StackOrder(), "Mid1");
  EXPECT_EQ(b.StackOrder(), "Mid2");
  b.SetSurface(qviSides::qvAny);
  EXPECT_EQ(b.StackOrder(), "Mid2");
  c.SetStackOrder("Mid7");
  EXPECT_EQ(c.Surface(), qviSides::qvInternal);
  // An explicit Mid number raises the board's counter, here from 2 to 7.
  EXPECT_EQ(board.InnerLayerCounter(), 7);
  c.SetStackOrder("Top");
  EXPECT_EQ(c.Surface(), qviSides::qvTop);
  EXPECT_TRUE(c.ViewTop());
  EXPECT_FALSE(c.ViewBottom());
}

TEST_F(LayerTest, LoadedOnAndOffAndVisibility) {
  Layer outline;
  outline.SetLayerType(qviLayerTypes::qvLTOutline);
  // An outline shows without being loaded and without a view switched on; a trace layer, as below,
  // needs both.
  EXPECT_TRUE(outline.Visible(qviSides::qvTop));
  EXPECT_FALSE(outline.Visible(qviSides::qvNone));
  layer.SetViewTop(true);
  EXPECT_FALSE(layer.Visible(qviSides::qvTop));
  layer.SetLoaded(true);  // no side file: loaded with an empty array
  EXPECT_TRUE(layer.Loaded());
  layer.SetViewTop(true);
  EXPECT_TRUE(layer.Visible(qviSides::qvTop));
  layer.psAddLine(0, 0, 1, 1, 0.01f, 1);
  // No write-back is pending, so the line just added is dropped and a single record remains.
  layer.SetLoaded(false);
  EXPECT_FALSE(layer.Loaded());
  EXPECT_EQ(layer.Lines().size(), 1u);
  EXPECT_FALSE(layer.ViewTop());
}

TEST_F(LayerTest, MirrorRotateMoveCopyClear) {
  // A mirror reverses the way an arc turns, so the pens are compared below as well as the
  // coordinates. Each transform is followed by its inverse, which must restore every record.
  layer.pfAddArc(1, 0, 0, 1, 0, 0, 1, 8192, 1);
  const LineArray before = layer.Lines();
  layer.Mirror(qviMirror::qvMLeftToRight);
  layer.Mirror(qviMirror::qvMLeftToRight);
  layer.SetRotate(qviRotateDirection::qvDCCLKW);
  layer.SetRotate(qviRotateDirection::qvDCLKW);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(layer.Lines()[i].Pen, before[i].Pen);
    EXPECT_FLOAT_EQ(layer.Lines()[i].X, before[i].X);
    EXPECT_FLOAT_EQ(layer.Lines()[i].Y, before[i].Y);
  }
  Layer unloaded;
  // Moving a layer that is not loaded changes nothing: X stays 0 instead of becoming 5.
  unloaded.Move(5, 5);
  EXPECT_EQ(unloaded.Lines()[0].X, 0);

  Layer target;
  target.SetName("T");
  layer.SetThickness(0.002f);
  layer.SetLayerType(qviLayerTypes::qvLTOutline);
  layer.Copy(target);
  EXPECT_EQ(target.Name(), "T");
  EXPECT_EQ(target.Thickness(), 0.002f);
  EXPECT_TRUE(target.ViewTop() && target.ViewBottom());
  EXPECT_EQ(target.Lines().size(), layer.Lines().size());

  // Clearing drops the graphics and pads but keeps the layer's surface.
  layer.Clear();
  EXPECT_EQ(layer.Lines().size(), 1u);
  EXPECT_EQ(layer.PadsCount(), 0);
  EXPECT_EQ(layer.Surface(), qviSides::qvTop);
}

TEST_F(LayerTest, PensColoursAndDataSource) {
  layer.SetPens(1000, 5);
  // Slots that were not set read as 0, whether below a set one (999 under 1000) or above it (5
  // over 3).
  EXPECT_EQ(layer.Pens(999), 0);
  layer.SetPens(3, 9);
  EXPECT_EQ(layer.Pens(5), 0);
  EXPECT_EQ(layer.Pens(3), 9);
  layer.SetDataSource(qviDataSource::qvDSGerber);
  layer.SetDataSource(qviDataSource::qvDSCAD);
  // The first source set stays; a later one does not replace it.
  EXPECT_EQ(layer.DataSource(), qviDataSource::qvDSGerber);
  Layer bottom;
  bottom.psSetLayerCircuitBoard(&board);
  bottom.SetSurface(qviSides::qvBottom);
  bottom.SetPadsFillColor(123);
  // The pad fill colour of a bottom layer is kept by the board, in slot 1.
  EXPECT_EQ(board.BoardPadColor(1), 123);

  // The screen colour of an outline layer becomes the colour of the board's outline in every
  // view without a colour of its own; other colours and other layers leave it.
  const int32_t before = board.InView()->OutlineColor("", qviSides::qvTop);
  layer.SetColor(qviSetColor::qvSCScreen, 4444);  // a trace layer
  Layer outline;
  outline.psSetLayerCircuitBoard(&board);
  outline.SetLayerType(qviLayerTypes::qvLTOutline);
  outline.SetColor(qviSetColor::qvSCPrinterColor, 5555);
  EXPECT_EQ(board.InView()->OutlineColor("", qviSides::qvTop), before);
  outline.SetColor(qviSetColor::qvSCScreen, 255);
  EXPECT_EQ(board.InView()->OutlineColor("", qviSides::qvTop), 255);
  EXPECT_EQ(board.InView()->OutlineColor("MAIN", qviSides::qvBottom), 255);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

class LayerDrawingObjectsTest : public test::LibraryTest {};

TEST_F(LayerDrawingObjectsTest, MirrorAndSwapTakeTheLayersDrawingObjectsAlong) {
  Layer layer;
  layer.SetLoaded(true);
  auto object = layer.DrawingObjects()->Add("D1");
  object->ElementAdd(qviDrawingShapes::qvDSLine, 1, 2, 3, 5);

  // Mirrors X as 10 - X: the line's ends go from 1 and 3 to 9 and 7, and Y stays.
  layer.psMirrorLayerLeftToRight(10, true);
  EXPECT_FLOAT_EQ(object->XStart(1), 9);
  EXPECT_FLOAT_EQ(object->XEnd(1), 7);
  EXPECT_FLOAT_EQ(object->YStart(1), 2);

  // Mirrors Y about 0, acting on the result of the mirror before: 2 and 5 become -2 and -5.
  layer.psMirrorLayerTopToBottom(0, true);
  EXPECT_FLOAT_EQ(object->YStart(1), -2);
  EXPECT_FLOAT_EQ(object->YEnd(1), -5);

  // The steps add up: the start is (9, -2) by now, and the swap makes it (-2, 9).
  layer.psSwapLayerXY(0, 0);
  EXPECT_FLOAT_EQ(object->XStart(1), -2);
  EXPECT_FLOAT_EQ(object->YStart(1), 9);
}

}  // namespace
}  // namespace qsb
