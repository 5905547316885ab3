// Fault markers: the size rule, the search smallest first by side, the drawing order, and the
// board drawing, hitting and transforming its markers.
#include <gtest/gtest.h>

#include <memory>

#include "boardlib/drawings/faults.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
using S = qviSides;

class FaultsTest : public test::LibraryTest {
 protected:
  // MaxCount 10, MaxSize 0.2, MinSize 0.05, shown.
  void SetUp() override {
    LibraryTest::SetUp();
    faults.SetMaxCount(10);
    faults.SetMaxSize(0.2f);
    faults.SetMinSize(0.05f);
    faults.SetVisible(true);
  }
  std::shared_ptr<Fault> Marker(const std::string& key, float x, float y, int32_t count, S side = S::qvTop) {
    auto f = faults.Add(key);
    f->SetX(x);
    f->SetY(y);
    f->SetCount(count);
    f->SetSide(side);
    return f;
  }
  // Radii of the circles drawn, in order.
  std::vector<double> DrawnRadii(S side) {
    surface.ClearCalls();
    int16_t cancel = 0;
    faults.psDrawFaults(cancel, surface, true, side, -10, -10, 10, 10);
    std::vector<double> radii;
    for (const auto& call : surface.Calls())
      if (call.kind == DrawKind::Circle) radii.push_back(call.args[2]);
    return radii;
  }

  Faults faults;
  platform::RecordingSurface surface;
};

TEST_F(FaultsTest, SizeRuleBetweenSmallestAndLargest) {
  struct Case {
    int32_t count;
    double diameter;
  } cases[] = {{1, 0.05}, {5, 0.1}, {10, 0.2}, {20, 0.2}};
  for (const Case& c : cases) {
    Fault f;
    f.SetCount(c.count);
    EXPECT_NEAR(f.pfRadius(10, 0.2f, 0.05f) * 2, c.diameter, 1e-6) << c.count;
  }
  Fault f;
  f.SetCount(3);
  EXPECT_EQ(f.pfRadius(0, 0.2f, 0.05f), 0.0);  // no count to measure against
  // MaxSize 0 or -1 and MinSize -1 keep the old values.
  faults.SetMaxSize(0);
  faults.SetMaxSize(-1);
  faults.SetMinSize(-1);
  EXPECT_FLOAT_EQ(faults.MaxSize(), 0.2f);
  EXPECT_FLOAT_EQ(faults.MinSize(), 0.05f);
}

TEST_F(FaultsTest, FindTakesTheSmallestMarkerOfExactlyThatSide) {
  Marker("big", 0, 0, 7);
  Marker("small", 0.01f, 0, 2);
  Marker("both", 0, 0, 1, S::qvBoth);
  EXPECT_EQ(faults.Find(0.005f, 0, S::qvTop)->Key(), "small");
  EXPECT_EQ(faults.Find(0, 0, S::qvBoth)->Key(), "both");
  EXPECT_EQ(faults.Find(0, 0, S::qvBottom), nullptr);
  // Exactly one radius away (count 7: diameter 0.14) finds; a little farther does not.
  EXPECT_EQ(faults.Find(-0.07f, 0, S::qvTop)->Key(), "big");
  EXPECT_EQ(faults.Find(-0.0701f, 0, S::qvTop), nullptr);
  // Count 0 or hidden: never found.
  faults.Item("small")->SetCount(0);
  faults.Item("big")->SetVisible(false);
  EXPECT_EQ(faults.Find(0.005f, 0, S::qvTop), nullptr);
}

TEST_F(FaultsTest, NothingIsShownOrFoundUntilVisibleAndWithACount) {
  Faults fresh;
  auto f = fresh.Add("A");
  f->SetCount(5);
  f->SetSide(S::qvTop);
  fresh.SetMaxCount(10);
  fresh.SetMaxSize(1);
  EXPECT_EQ(fresh.Find(0, 0, S::qvTop), nullptr);
  int16_t cancel = 0;
  fresh.psDrawFaults(cancel, surface, true, S::qvTop, -1, -1, 1, 1);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
  fresh.SetVisible(true);
  EXPECT_EQ(fresh.Find(0, 0, S::qvTop), f);
  // MaxCount 0 draws nothing, and a search meeting a counted marker fails with the division error.
  fresh.SetMaxCount(0);
  try {
    fresh.Find(0, 0, S::qvTop);
    ADD_FAILURE() << "Find with MaxCount 0 returned";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kDivisionByZero);
  }
  EXPECT_EQ(fresh.Find(0, 0, S::qvBottom), nullptr);  // no marker of that side: nothing to divide
  fresh.psDrawFaults(cancel, surface, true, S::qvTop, -1, -1, 1, 1);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
}

TEST_F(FaultsTest, MaxSizeZeroDrawsNothingButMinSizeStillFinds) {
  Faults f2;
  f2.SetVisible(true);
  f2.SetMaxCount(10);
  f2.SetMinSize(0.05f);
  auto f = f2.Add("A");
  f->SetCount(4);
  f->SetSide(S::qvTop);
  EXPECT_EQ(f2.Find(0.025f, 0, S::qvTop), f);
  EXPECT_EQ(f2.Find(0.026f, 0, S::qvTop), nullptr);
  int16_t cancel = 0;
  f2.psDrawFaults(cancel, surface, true, S::qvTop, -1, -1, 1, 1);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
}

TEST_F(FaultsTest, AddOfAnExistingKeyReturnsThatMarker) {
  auto a = faults.Add("A");
  EXPECT_EQ(faults.Add("a"), a);
  EXPECT_EQ(faults.Count(), 1);
}

// A missing marker is an error of the board's collection, by position and by key, for Item and
// Remove alike; the markers there stay.
TEST_F(FaultsTest, AMissingMarkerFailsWithTheCollectionsError) {
  CircuitBoard board;
  auto markers = board.Faults();
  markers->Add("A");
  auto error = [](auto&& call) {
    try {
      call();
    } catch (const platform::Error& e) {
      return e.Number();
    }
    return 0;
  };
  EXPECT_EQ(error([&] { markers->Item(2); }), platform::err::kSubscriptOutOfRange);
  EXPECT_EQ(error([&] { markers->Item(0); }), platform::err::kSubscriptOutOfRange);
  EXPECT_EQ(error([&] { markers->Item("B"); }), platform::err::kInvalidArgument);
  EXPECT_EQ(error([&] { markers->Remove(2); }), platform::err::kSubscriptOutOfRange);
  EXPECT_EQ(error([&] { markers->Remove("B"); }), platform::err::kInvalidArgument);
  EXPECT_EQ(markers->Count(), 1);
  EXPECT_EQ(markers->Item(1)->Key(), "A");
  EXPECT_EQ(error([&] { markers->Remove("A"); }), 0);
  EXPECT_EQ(markers->Count(), 0);
}

TEST_F(FaultsTest, LargerMarkersAreDrawnFirstAndBothSidedOnEitherView) {
  Marker("seven", 0, 0, 7);
  Marker("two", 0, 0, 2);
  Marker("five", 0, 0, 5, S::qvBoth);
  Marker("bottom", 0, 0, 9, S::qvBottom);
  Marker("none", 0, 0, 0);
  auto radii = DrawnRadii(S::qvTop);
  ASSERT_EQ(radii.size(), 3u);
  EXPECT_NEAR(radii[0], 0.07, 1e-6);
  EXPECT_NEAR(radii[1], 0.05, 1e-6);
  EXPECT_NEAR(radii[2], 0.025, 1e-6);  // the count-2 marker on top
  EXPECT_EQ(DrawnRadii(S::qvBottom).size(), 2u);
  // Fill in the marker's colour, black outline, solid fill.
  const auto& call = surface.Last(DrawKind::Circle);
  EXPECT_EQ(call.color, 0);
  EXPECT_EQ(call.state.fillColor, 16711680);
  EXPECT_EQ(call.state.fillStyle, platform::FillStyle::Solid);
}

TEST_F(FaultsTest, ANewCountTakesItsPlaceInTheOrder) {
  Marker("A", 0, 0, 2);
  auto b = Marker("B", 0, 0, 3);
  EXPECT_NEAR(DrawnRadii(S::qvTop).back(), 0.025, 1e-6);
  b->SetCount(1);  // now the smallest: drawn last, found first
  EXPECT_EQ(faults.Find(0, 0, S::qvTop), b);
  EXPECT_EQ(DrawnRadii(S::qvTop).back(), b->pfRadius(10, 0.2f, 0.05f));
  // After a removal the order covers the markers that remain.
  faults.Remove("B");
  EXPECT_EQ(faults.Find(0, 0, S::qvTop)->Key(), "A");
  EXPECT_EQ(DrawnRadii(S::qvTop).size(), 1u);
}

TEST_F(FaultsTest, OnlyMarkersOverlappingTheWindowAreDrawnAndCancelStops) {
  Marker("in", 0, 0, 5);
  Marker("edge", 1.06f, 0, 5);  // its square starts beyond the window's right side
  Marker("out", 5, 5, 5);
  surface.ClearCalls();
  int16_t cancel = 0;
  faults.psDrawFaults(cancel, surface, true, S::qvTop, -1, -1, 1, 1);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 1u);

  for (int i = 0; i < 5; ++i) Marker("m" + std::to_string(i), 0, 0, 5);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(2, [&cancel] { cancel = 1; }));
  surface.ClearCalls();
  faults.psDrawFaults(cancel, surface, true, S::qvTop, -10, -10, 10, 10);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 2u);
  platform::SetEventPump(nullptr);
}

TEST_F(FaultsTest, PrintedPagesCarryNoMarkers) {
  Marker("A", 0, 0, 5);
  PrintingState().printPageOn = true;
  PrintingState().printerPalette = 1;
  surface.ClearCalls();
  int16_t cancel = 0;
  faults.psDrawFaults(cancel, surface, false, S::qvTop, -10, -10, 10, 10);
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
  EXPECT_EQ(surface.FillColor(), 16777215);  // the printer's fill: white on the black-and-white palette
  // With a printer attached the fill is the printer's, not the picture box's.
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  printer.SetFillColor(77);
  printer.SetFillStyle(platform::FillStyle::Transparent);
  faults.psDrawFaults(cancel, surface, false, S::qvTop, -10, -10, 10, 10);
  EXPECT_EQ(printer.FillColor(), 16777215);
  EXPECT_EQ(printer.FillStyle(), platform::FillStyle::Solid);
  EXPECT_TRUE(printer.Calls().empty());
  EXPECT_EQ(surface.Count(DrawKind::Circle), 0u);
  RenderingState().printer = nullptr;
  PrintingState().printPageOn = false;
}

TEST_F(FaultsTest, TransformsMoveEveryMarker) {
  auto f = Marker("A", 1, 2, 5);
  faults.psSwapFaultsXY(0, 0);
  EXPECT_FLOAT_EQ(f->X(), 2);
  EXPECT_FLOAT_EQ(f->Y(), 1);
  faults.psMirrorFaultsLeftToRight(0);
  faults.psMirrorFaultsTopToBottom(4);
  EXPECT_FLOAT_EQ(f->X(), -2);
  EXPECT_FLOAT_EQ(f->Y(), 3);
}

TEST_F(FaultsTest, TheBoardFindsItsMarkersAndCarriesThemThroughItsTransforms) {
  CircuitBoard board;
  auto markers = board.Faults();
  markers->SetVisible(true);
  markers->SetMaxCount(1);
  markers->SetMaxSize(0.5f);
  auto f = markers->Add("F1");
  f->SetX(3);
  f->SetY(4);
  f->SetCount(1);
  f->SetSide(S::qvTop);
  Fault* clicked = nullptr;
  board.Events().ClickedOnFault = [&clicked](Fault* hit) { clicked = hit; };
  BoardHit hit;
  EXPECT_TRUE(board.pfHitTestBoard(nullptr, 3.1f, 4, S::qvTop, hit));
  EXPECT_EQ(clicked, f.get());
  EXPECT_EQ(hit.fault, f);  // handed back with the rest of what the click found
  BoardHit miss;
  clicked = nullptr;
  EXPECT_FALSE(board.pfHitTestBoard(nullptr, 9, 9, S::qvTop, miss));
  EXPECT_EQ(miss.fault, nullptr);
  EXPECT_EQ(clicked, nullptr);
  board.psMirrorBoardLeftToRight(false);
  EXPECT_FLOAT_EQ(f->X(), -3);
  board.psSwapBoardXY();
  EXPECT_FLOAT_EQ(f->X(), 4);
  EXPECT_FLOAT_EQ(f->Y(), -3);
}

}  // namespace
}  // namespace qsb
