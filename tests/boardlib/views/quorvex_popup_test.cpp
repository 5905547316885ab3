// The mouse pop-up of the board view: the field selection, the texts of parts, pins, pads,
// nets, drills, test points and keepouts, the marker texts, and when the tool tip is shown and
// taken away (timers on the fake clock).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/layers/layers_point_search.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex_popup.h"
#include "platform/ui/timer.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/plate_samples.h"

namespace qsb::test {
namespace {

class QuorvexPopUpTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->ScaleView(0, 10, 10, -10, qviSides::qvTop);
    product = view->System().Products().Add("P");
    board = product->CircuitBoards().Add("BRD");
    top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    gnd = board->Nets()->Add("GND");
    gnd->SetClass(qviGCNetClass::qvNCGround);
    // U12 pin 3 on a round 0.06 pad of GND with an electrical 0.035 hole.
    top->pfAddPad(3, 3, Code(qviShapesTypes::qvSTCircle, 0.06f, 0.06f), gnd->ID(), 0, 0, 0, "", "", 0, 0);
    auto u12 = board->Parts()->Add("U12", qviSides::qvTop, 3.2f, 3, 0.6f, 0.3f);
    u12->PinAdd1("3", 3, 3, qviSides::qvTop, gnd->ID(), {}, {});
    auto holes = board->DrillCollection()->Add("", "");
    holes->SetHoleType(qviGCHoleType::qvHTElectrical);
    holes->DrillAdd(3, 3, 0.035f, true);
    // A pad of GND with no pin, 0.08 by 0.04.
    top->pfAddPad(6, 3, Code(qviShapesTypes::qvSTRectangle, 0.08f, 0.04f), gnd->ID(), 0, 0, 0, "", "", 0, 0);
    // The body of R4 away from copper.
    auto r4 = board->Parts()->Add("R4", qviSides::qvTop, 5, 7, 1, 0.5f);
    r4->SetPartType("RES");
    r4->SetValue("10K");
    r4->SetTolerance("5%");
    r4->SetPackageRef("0805");
    product->Packages().Add("0805")->SetName("0805");
    r4->Resize(1, 0.5f, 0);
    // A 10 by 10 outline about (5, 5), so that the board answers anywhere inside it.
    GiveSquareOutline(*board, *product, 10);
  }
  int32_t Code(qviShapesTypes type, float w, float h) { return board->pfGetBoardShapeCode(type, w, h, 0, 0); }
  std::string Text(float x, float y, qviUnits units = qviUnits::qvInches) {
    return gfGetMousePopUpText(x, y, qviSides::qvTop, view->Key(), view->Markers().records, units, 0.1f);
  }
  // Two mouse moves at the point: the second one rests.
  void RestAt(float x, float y) {
    view->PictureMouseMove(0, 0, x, y);
    view->PictureMouseMove(0, 0, x, y);
  }

  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top;
  std::shared_ptr<Net> gnd;
};

TEST(PopUpFields, NamesAreFoundAnywhereWithoutRegardToCase) {
  ResetLibraryState();
  struct Case {
    const char* text;
    MousePopUpFields flags;
  };
  MousePopUpFields padDrill, padType, semicolons;
  padDrill.Pad = padDrill.Drill = true;
  padType.PadType = padType.Type = true;
  semicolons.Part = semicolons.Net = semicolons.Access = true;
  for (const Case& c : {Case{"pad, drill", padDrill}, Case{"PadType", padType},
                        Case{"part;net;ACCESS;colour", semicolons}, Case{"", MousePopUpFields{}}}) {
    gsSetMousePopUpFields(c.text);
    const MousePopUpFields& f = LayersState().popUpFields;
    EXPECT_EQ(
        (std::array{f.Part, f.Net, f.Probe, f.Type, f.Value, f.Device, f.Package, f.Pad, f.PadType, f.Drill,
                    f.Access}),
        (std::array{c.flags.Part, c.flags.Net, c.flags.Probe, c.flags.Type, c.flags.Value, c.flags.Device,
                    c.flags.Package, c.flags.Pad, c.flags.PadType, c.flags.Drill, c.flags.Access}))
        << c.text;
  }
  ResetLibraryState();
}

TEST(PopUpFields, LengthsUseTheUnitsPattern) {
  EXPECT_EQ(gfFormatPopUpLength(1, qviUnits::qvInches), "1.");
  EXPECT_EQ(gfFormatPopUpLength(0.0625f, qviUnits::qvInches), ".0625");
  EXPECT_EQ(gfFormatPopUpLength(0.06f, qviUnits::qvCentimeters), ".152");
  EXPECT_EQ(gfFormatPopUpLength(0.06f, qviUnits::qvMilliMeters), "1.5");
  EXPECT_EQ(gfFormatPopUpLength(0.5f, qviUnits::qvMilliInches), "500.");
}

TEST_F(QuorvexPopUpTest, TextsOfPinsPadsPartsAndKeepouts) {
  EXPECT_EQ(Text(3, 3), "U12-3 GND (Ground), Pad: .06, Dr: Elec, .035");
  EXPECT_EQ(Text(6, 3), "GND (Ground), Pad: .08 x .04");
  EXPECT_EQ(Text(6, 3, qviUnits::qvMilliMeters), "GND (Ground), Pad: 2. x 1.");
  EXPECT_EQ(Text(5, 7), "R4, RES, 10K, 5%, 0805");
  EXPECT_EQ(Text(9, 9), "");
  auto keepout = std::make_shared<KeepOut>();
  AddRectangle(keepout->Outline(), 8, 8, 9.5f, 9.5f);
  keepout->SetSide(qviSides::qvTop);
  keepout->SetKeepOutType(qviKeepoutType::qvKOProbes);
  board->KeepOuts().Add(keepout);
  EXPECT_EQ(Text(9, 9), "");  // keepouts start hidden: a hidden one is not named
  keepout->SetVisible(true);
  EXPECT_EQ(Text(9, 9), "Probe Keepout");
  // Fields switched off leave their parts out; a hidden board answers nothing.
  view->SetMousePopUpFields("Net,Drill,Access");
  EXPECT_EQ(Text(3, 3), "GND (Ground), Dr: Elec, .035");
  view->SetMousePopUpFields("Part,Pad,Access,Probe");
  board->Fixtures()->Add("MFK|")->TPAdd(7, "TP7", 6, 3, qviSides::qvTop, 0.05f);
  EXPECT_EQ(Text(6, 3), "PR: 7, 100Mil, Pad: .08 x .04, Accessible");
  board->SetVisible(false);
  EXPECT_EQ(Text(3, 3), "");
}

TEST_F(QuorvexPopUpTest, APadOfALayerHiddenFromTheSideIsNotNamed) {
  view->SetMousePopUpFields("Pad");
  EXPECT_EQ(Text(6, 3), "Pad: .08 x .04");
  top->SetViewTop(false);
  EXPECT_EQ(Text(6, 3), "");
}

TEST_F(QuorvexPopUpTest, ATraceGivesItsNetAndWidthAndABoardOfTwoIsNamed) {
  top->AddTrace(1, 1, 2, 1, 0.008f, gnd->ID());
  EXPECT_EQ(Text(1.5f, 1), "GND (Ground), TW: .008");
  view->SetMousePopUpFields("Part,Pad");  // the width is known only from the net search
  EXPECT_EQ(Text(1.5f, 1), "");
  view->SetMousePopUpFields(kDefaultPopUpFields);
  product->CircuitBoards().Add("OTHER");
  const std::string text = Text(1.5f, 1);
  EXPECT_EQ(text, gfGetBoardDisplayName(board.get()) + " GND (Ground), TW: .008");
  EXPECT_EQ(text.rfind("BRD(", 0), 0u);
}

// The net search reaches every conductor layer the board shows: a trace on an inner layer names
// its net; the pads view answers with pads only; highlighting on all layers adds the layer found.
TEST_F(QuorvexPopUpTest, TheNetSearchLooksAtEveryConductorLayer) {
  auto power = board->Nets()->Add("VCC");
  auto inner = board->Layers()->Add("Inner", qviLayerTypes::qvLTTrace, "Inner");
  inner->SetViewTop(true);
  inner->AddTrace(1, 5, 2, 5, 0.01f, power->ID());
  const std::string text = Text(1.5f, 5);
  EXPECT_EQ(text.rfind("VCC", 0), 0u) << text;
  EXPECT_NE(text.find("TW: .01"), std::string::npos) << text;

  board->SetView(qviCircuitBoardView::qvDrawPads);  // traces do not answer in the pads view
  EXPECT_EQ(Text(1.5f, 5), "");
  board->SetView(qviCircuitBoardView::qvDrawAll);

  board->Nets()->SetView(qviNetsView::qvNetsHighlightNetAllLayers);
  std::string description;
  ASSERT_TRUE(pfFindOnConductorLayers(*board->Layers(), true, 1.5f, 5, qviSides::qvTop, false, description));
  EXPECT_NE(Text(1.5f, 5).find(", " + description), std::string::npos);
}

// A pad that only the net search finds (a bottom pad seen through from the top, in the pads view)
// is described from the record that search left: its round shape, access, type text and name.
TEST_F(QuorvexPopUpTest, APadFoundByTheNetSearchIsDescribedFromThatSearch) {
  board->SetView(qviCircuitBoardView::qvDrawPads);
  auto bottom = board->Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetViewTop(true);
  bottom->pfAddPad(8, 5, Code(qviShapesTypes::qvSTCircle, 0.06f, 0.06f), gnd->ID(), 0, 0,
                  static_cast<int32_t>(qviAccessType::qvATNoProbe), "SM Pin, Masked", "P7", 0, 0);
  struct Case {
    const char* fields;
    const char* text;
  };
  for (const Case& c : {Case{"Net,Pad,Access", "GND (Ground), Pad: .06, No Probe"},
                        Case{"Net,PadType,Access", "GND (Ground), SM Pin P7: .06, Masked, No Probe"}}) {
    view->SetMousePopUpFields(c.fields);
    RestAt(8, 5);
    RestAt(8.001f, 5);
    EXPECT_EQ(view->PictureToolTipText(), c.text) << c.fields;
  }
}

// The package field is the library package's name; a part naming a package the library lacks shows
// none, and hovering over it adds no package to the library.
TEST_F(QuorvexPopUpTest, ThePackageFieldIsTheLibraryPackagesName) {
  auto r4 = board->Parts()->Item("R4");
  ASSERT_TRUE(r4);
  product->Packages().Item("0805")->SetName("R0805");
  RestAt(5, 7);
  EXPECT_EQ(view->PictureToolTipText(), "R4, RES, 10K, 5%, R0805");
  product->Packages().Item("0805")->SetName("");
  EXPECT_EQ(Text(5, 7), "R4, RES, 10K, 5%");
  r4->SetPackageRef("SOT23");
  const int32_t packages = product->Packages().Count();
  EXPECT_EQ(Text(5, 7), "R4, RES, 10K, 5%");
  EXPECT_EQ(product->Packages().Count(), packages);
}

TEST_F(QuorvexPopUpTest, TheSmallestCutoutOfAPlateIsNamed) {
  auto plate = std::make_shared<Plate>();
  plate->SetShowSurface(qviSides::qvTop);
  auto big = MakeCutout("A", 20, 20, qviSides::qvTop);
  big->Shapes().Add(MakeCircle(4));
  auto small = MakeCutout("B", 20, 20, qviSides::qvBottom);
  auto pocket = MakeCircle(1, 0, 0, 0.125f);
  pocket->SetPocket(true);
  small->Shapes().Add(pocket);
  plate->Cutouts().Add(big, "A");
  plate->Cutouts().Add(small, "B");
  product->Plates().Add(plate, "PL|");
  EXPECT_EQ(Text(20, 20), "Cutout, Bottom Pocket: 0.125");
  EXPECT_EQ(Text(21.5f, 20), "Cutout, Thru Cut");
}

TEST_F(QuorvexPopUpTest, AFaultMarkerNamesItselfAndHidesTheBoardsOtherFields) {
  auto markers = board->Faults();
  markers->SetVisible(true);
  markers->SetMaxCount(3);
  markers->SetMaxSize(0.5f);
  auto f = markers->Add("F1");
  f->SetX(3);  // over U12's pin and pad
  f->SetY(3);
  f->SetCount(2);
  f->SetSide(qviSides::qvTop);
  f->SetDescription("Open U12-3");
  EXPECT_EQ(Text(3, 3), "Fault: Open U12-3 (2)");
  EXPECT_EQ(Text(6, 3).rfind("GND", 0), 0u);  // away from the marker the board answers as before
}

TEST_F(QuorvexPopUpTest, APlatesDrawingElementNamesItselfAndAnUntaggedOneEndsTheSearch) {
  auto plate = std::make_shared<Plate>();
  plate->SetShowSurface(qviSides::qvTop);
  auto holes = plate->DrawingObjects().Add("H");
  // Two nested circles: the inner one's tag and diameter are shown.
  const int32_t outer = holes->ElementAdd(qviDrawingShapes::qvDSCircle, 20, 20, 0, 0, 0.5f);
  holes->SetElementTag(outer, "Guide");
  const int32_t inner = holes->ElementAdd(qviDrawingShapes::qvDSCircle, 20, 20, 0.1f, 0, 0.25f);
  holes->SetElementTag(inner, "CounterSink");
  const int32_t plain = holes->ElementAdd(qviDrawingShapes::qvDSCircle, 30, 20, 0, 0, 0.25f);
  product->Plates().Add(plate, "PL|");
  EXPECT_EQ(Text(20, 20), "CounterSink: 0.5, Depth: 0.1");
  EXPECT_EQ(Text(20.4f, 20), "Guide: 1");
  EXPECT_EQ(holes->ElementTag(plain), "");
  EXPECT_EQ(Text(30, 20), "");
}

TEST_F(QuorvexPopUpTest, MarkerTextsFollowTheObjectText) {
  qviSides side = qviSides::qvTop;
  view->SetMarker(qviWhichMarker::qvMarker1, 6, 3, side, true);
  view->SetMarkerPopUpText(qviWhichMarker::qvMarker1, "Probe here");
  EXPECT_EQ(view->MarkerPopUpText(qviWhichMarker::qvMarker1), "Probe here");
  EXPECT_EQ(view->MarkerPopUpText(static_cast<qviWhichMarker>(4)), "");
  RestAt(6, 3);
  // The marker text names the board position under it.
  EXPECT_EQ(view->PictureToolTipText(), "GND (Ground), Pad: .08 x .04 Mk1: Probe here  (6, 3), CB (6, 3)");
  const ViewMarkers& m = view->Markers();
  EXPECT_EQ(gfGetMarkerPopUpText(6.05f, 3, qviSides::qvTop, m.records, m.offset, qviUnits::qvInches, 0.1f),
            "Mk1: Probe here  (6, 3), CB (6, 3)");
  EXPECT_EQ(gfGetMarkerPopUpText(6.2f, 3, qviSides::qvTop, m.records, m.offset, qviUnits::qvInches, 0.1f),
            "");
  view->SetMarker(qviWhichMarker::qvMarkerDatum, 0, 0, side, true);
  EXPECT_EQ(gfGetMarkerPopUpText(0, 0, qviSides::qvTop, m.records, m.offset, qviUnits::qvInches, 0.1f),
            " Datum (0, 0)");
}

TEST_F(QuorvexPopUpTest, TheToolTipShowsWhileThePointerRestsAndGoesAfterItsTime) {
  view->SetMouseSearchRadius(0.05f);
  view->PictureMouseMove(0, 0, 3, 3);  // from (0, 0): too fast for a pop-up
  EXPECT_EQ(view->PictureToolTipText(), "");
  view->PictureMouseMove(0, 0, 3, 3);
  EXPECT_EQ(view->PictureToolTipText(), "U12-3 GND (Ground), Pad: .06, Dr: Elec, .035");
  EXPECT_EQ(view->lblObject.Caption, view->PictureToolTipText());
  EXPECT_EQ(view->lblXY.Caption, " X: 3,  Y: 3");
  // The pop-up set the shared radius to a hundredth of the width shown.
  EXPECT_FLOAT_EQ(view->MouseSearchRadius(), 0.01f * std::fabs(view->ViewScaleWidth()));
  EXPECT_NE(view->MouseSearchRadius(), 0.05f);
  platform::Clock().Advance(3999);
  EXPECT_FALSE(view->PictureToolTipText().empty());
  platform::Clock().Advance(1);
  EXPECT_EQ(view->PictureToolTipText(), "");
  // The same text shows again at the next rest; an empty text takes it away.
  RestAt(3, 3);
  EXPECT_FALSE(view->PictureToolTipText().empty());
  RestAt(9, 9);
  EXPECT_EQ(view->PictureToolTipText(), "");
  // A press stops pop-ups until the release.
  view->PictureMouseDown(1, 0, 9, 9);
  RestAt(3, 3);
  EXPECT_EQ(view->PictureToolTipText(), "");
  view->PictureMouseUp(1, 0, 9, 9);
  RestAt(3.01f, 3);
  EXPECT_FALSE(view->PictureToolTipText().empty());
  // Without a time limit the text stays.
  view->SetMousePopUpTimer(0);
  platform::Clock().Advance(10000);
  EXPECT_FALSE(view->PictureToolTipText().empty());
}

TEST_F(QuorvexPopUpTest, SwitchedOffThePopUpStillLabelsTheObjectAndFieldsAreShared) {
  view->SetMousePopUpShow(false);
  RestAt(5, 7);
  EXPECT_EQ(view->PictureToolTipText(), "");
  EXPECT_EQ(view->lblObject.Caption, "R4, RES, 10K, 5%, 0805");
  view->SetMousePopUpShow(true);
  RestAt(5.01f, 7);
  EXPECT_EQ(view->PictureToolTipText(), "R4, RES, 10K, 5%, 0805");
  // The field list is process-wide: setting it on another view changes this one's text.
  auto second = Quorvex::Create();
  EXPECT_EQ(second->MousePopUpFields(), kDefaultPopUpFields);
  second->SetMousePopUpFields("Part");
  RestAt(5, 7);
  EXPECT_EQ(view->PictureToolTipText(), "R4");
  second->SetMousePopUpFields("");
  EXPECT_EQ(second->MousePopUpFields(), kDefaultPopUpFields);
  EXPECT_FALSE(LayersState().popUpFields.Part);
}

TEST_F(QuorvexPopUpTest, AToolTipPausesTheFlashOfAPadArrow) {
  view->SetArrow(
      1, {.X = 3, .Y = 3, .Side = qviSides::qvTop, .Color = 255, .ArrowType = qviArrowType::qvATFlashPad},
      true);
  const ArrowSettings& a = view->Arrows().arrows[0];
  RestAt(3, 3);
  ASSERT_FALSE(view->PictureToolTipText().empty());
  const bool before = a.padDrawn;
  platform::Clock().Advance(750 * 3);
  EXPECT_EQ(a.padDrawn, before);  // no change while the tool tip shows
  RestAt(9, 9);                   // the pop-up goes and the flash resumes
  platform::Clock().Advance(750);
  EXPECT_NE(a.padDrawn, before);
}

TEST_F(QuorvexPopUpTest, AChangeOfTheVerticalBarTakesThePopUpAway) {
  for (const bool vertical : {false, true}) {
    RestAt(3, 3);
    RestAt(3.01f, 3);
    ASSERT_FALSE(view->PictureToolTipText().empty());
    platform::ScrollBar& bar = vertical ? view->VScroll1 : view->HScroll1;
    bar.SetValue(bar.Value() == 5000 ? 5100 : 5000);  // a click on the bar's track
    EXPECT_EQ(view->PictureToolTipText().empty(), vertical) << "vertical " << vertical;
  }
}

}  // namespace
}  // namespace qsb::test
