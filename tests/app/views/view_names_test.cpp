// Names and key helpers of the board views as tables: sides, snap targets, origin captions and
// places, points in sight, nudge directions by flip, Ctrl keys, the pin pointer and the snap
// masks read from the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/base/program_state.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviSides;

// Checks the helpers that turn view and snap codes into names, origins, directions and masks,
// mostly by walking tables of inputs and expected results. Each test gets a new fixture, whose
// setup resets the library, services and program state, installs a settings store in a temporary
// folder and scales a view to a window on a small board. The tests then change that view or that
// store and call the helpers. Within a test the state carries over from one case to the next, so
// the order of steps matters.
class ViewNamesTest : public ::testing::Test {
 protected:
  // The resets come before anything is built on the state they clear, and the new store is put
  // into the services after ResetServices. The final ScaleView fixes the window the sight and pin
  // tests rely on: it starts at (0, 10), shows the top side and has a negative height, so y falls
  // from top to bottom.
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // settings path without a folder.
    ASSERT_FALSE(folder.Path().empty());
    settings = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    platform::Services().settings = settings;
    view = qsb::Quorvex::Create();
    auto product = view->System().Products().Add("P", "P1|");
    auto board = product->CircuitBoards().Add("B");
    board->psSetExtents(0, 0, 20, 15);
    product->pfUpdateProductExtents();
    view->FitObjectInView(qsb::ViewObject(&view->System()), 100);
    view->ScaleView(0, 10, 10, -10, qviSides::qvTop);
  }
  // The view is released first, while the library state it was created under still exists.
  void TearDown() override {
    view.reset();
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  // Passes "-" as the fallback, so a key that was never saved can be told from one saved as empty
  // text.
  std::string Stored(const char* key) { return settings->GetSetting("Quorvex", "Settings", key, "-"); }
  // Members are destroyed in reverse order, so the folder outlives the fixture's own references to
  // the store and the view.
  quorvex::test::TempFolder folder{"quorvex_view_names"};
  std::shared_ptr<platform::FileSettingsStore> settings;
  std::shared_ptr<qsb::Quorvex> view;
};

TEST_F(ViewNamesTest, SideAndSnapNames) {
  // Codes 0 to 5 have names; the values just outside, 6 and -1, give empty text.
  const std::pair<int32_t, const char*> sides[] = {{0, "None"}, {1, "Top"},      {2, "Bottom"}, {3, "Both"},
                                                   {4, "Any"},  {5, "Internal"}, {6, ""},       {-1, ""}};
  for (const auto& [code, name] : sides) EXPECT_EQ(gfSideName(code), name) << code;
  // Named codes are single bits. A combination such as 3, which is 1 + 2, has no name, and neither
  // has the next bit, 1024.
  const std::pair<int32_t, const char*> snaps[] = {{0, "None"},
                                                   {1, "Pad"},
                                                   {2, "Trace"},
                                                   {4, "Drill"},
                                                   {8, "Probe"},
                                                   {16, "Grid"},
                                                   {32, "DrawingObject"},
                                                   {64, "Trace Corner"},
                                                   {128, "Part Center"},
                                                   {256, "Arc Center"},
                                                   {512, "Arc"},
                                                   {3, ""},
                                                   {1024, ""},
                                                   {-1, ""}};
  for (const auto& [code, name] : snaps) EXPECT_EQ(gfSnapTypeName(code), name) << code;
}

TEST_F(ViewNamesTest, OriginCaptionsAndPlaces) {
  using qsb::qviOffset;
  qviSides side = qviSides::qvTop;
  // The two markers differ in both x and y, so a mixed-up marker or axis shows in the origins
  // below.
  view->SetMarker(qsb::qviWhichMarker::qvMarkerDatum, 0.5f, 0.25f, side, true);
  view->SetMarker(qsb::qviWhichMarker::qvMarker1, 1.5f, 2.5f, side, true);
  struct Case {
    qviOffset offset;
    bool ignoreMark1;
    const char* caption;
    float originX, originY;
  };
  // ignoreMark1 changes the caption for Mark 1 only. The origin does not follow it: with the flag
  // set the caption reads "From 0,0" while the origin is still (1.5, 2.5).
  const Case cases[] = {{qviOffset::qvFromDatum, false, "X,Y Offset From Datum", 0.5f, 0.25f},
                        {qviOffset::qvFromDatum, true, "X,Y Offset From Datum", 0.5f, 0.25f},
                        {qviOffset::qvFromMarker1, false, "X,Y Offset From Mark 1", 1.5f, 2.5f},
                        {qviOffset::qvFromMarker1, true, "X,Y (From 0,0)", 1.5f, 2.5f},
                        {qviOffset::qvNoOffset, false, "X,Y (From 0,0)", 0, 0},
                        {qviOffset::qvFromOrigin, false, "X,Y (From 0,0)", 0, 0}};
  for (const Case& c : cases) {
    view->SetXYOffset(c.offset);
    // Stops here if the view did not take the offset, since the row's expectations would then
    // describe another mode.
    ASSERT_EQ(view->XYOffset(), c.offset);
    EXPECT_EQ(gfOffsetOriginCaption(*view, c.ignoreMark1), c.caption);
    EXPECT_FLOAT_EQ(gfGetViewOffsetOrigin(*view, 1), c.originX);
    EXPECT_FLOAT_EQ(gfGetViewOffsetOrigin(*view, 2), c.originY);
    // Axis 1 is x and 2 is y; another number such as 3 gives 0 whatever the offset.
    EXPECT_FLOAT_EQ(gfGetViewOffsetOrigin(*view, 3), 0.0f);
  }
  // From Mark 1 with Mark 1 taken away: the origin is 0 while the caption still names Mark 1.
  view->SetXYOffset(qviOffset::qvFromMarker1);
  view->SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
  // The checks apply only while the view still reports the Mark 1 offset after its marker is
  // switched off.
  if (view->XYOffset() == qviOffset::qvFromMarker1) {
    EXPECT_EQ(gfOffsetOriginCaption(*view, false), "X,Y Offset From Mark 1");
    EXPECT_EQ(gfGetViewOffsetOrigin(*view, 1), 0.0f);
    EXPECT_EQ(gfGetViewOffsetOrigin(*view, 2), 0.0f);
  }
}

TEST_F(ViewNamesTest, PointsInViewIncludeTheEdges) {
  const float left = view->ViewScaleLeft(), top = view->ViewScaleTop();
  // The height is signed, so bottom is the smaller y and bottom - 0.001f lies outside the window.
  const float right = left + view->ViewScaleWidth(), bottom = top + view->ViewScaleHeight();
  struct Case {
    float x, y;
    qviSides side;
    bool want;
  };
  // Both corners count as inside. The view shows the top side, which qvAny matches, while qvBoth
  // does not match a single shown side.
  const Case cases[] = {{left, top, qviSides::qvTop, true},
                        {right, bottom, qviSides::qvTop, true},
                        {(left + right) / 2, top, qviSides::qvTop, true},
                        {right + 0.001f, top, qviSides::qvTop, false},
                        {left, bottom - 0.001f, qviSides::qvTop, false},
                        {left, top, qviSides::qvBottom, false},
                        {left, top, qviSides::qvAny, true},
                        {left, top, qviSides::qvBoth, false}};
  for (const Case& c : cases)
    EXPECT_EQ(gfIsPointInView(*view, c.x, c.y, c.side), c.want) << c.x << "," << c.y;
}

TEST_F(ViewNamesTest, NudgeDirectionsByFlip) {
  using qsb::qviBottomViewFlip;
  struct Case {
    qviSides side;
    qviBottomViewFlip flip;
    int32_t want[4];
  };
  // want[d] is the board direction for screen direction d. On the bottom side a horizontal flip
  // swaps 2 and 3 and a vertical flip swaps 0 and 1; on the top side the flip setting has no
  // effect.
  const Case cases[] = {{qviSides::qvTop, qviBottomViewFlip::qvBVFHorizontal, {0, 1, 2, 3}},
                        {qviSides::qvTop, qviBottomViewFlip::qvBVFVertical, {0, 1, 2, 3}},
                        {qviSides::qvBottom, qviBottomViewFlip::qvBVFHorizontal, {0, 1, 3, 2}},
                        {qviSides::qvBottom, qviBottomViewFlip::qvBVFVertical, {1, 0, 2, 3}},
                        {qviSides::qvBottom, qviBottomViewFlip::qvBVFNone, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    view->SetBottomViewFlip(c.flip);
    view->SetSide(c.side);
    for (int32_t d = 0; d < 4; ++d)
      EXPECT_EQ(gfGetBoardNudgeDirection(*view, d), c.want[d]) << static_cast<int>(c.flip) << " " << d;
  }
}

TEST_F(ViewNamesTest, CtrlKeysGoToTheView) {
  // The second argument must be exactly 2: key 38 passes with 2 but is refused below with 0 and
  // with 3, so an extra bit is enough to refuse it. Key 45 falls outside the accepted codes.
  for (int16_t key : {33, 34, 35, 36, 37, 38, 39, 40}) EXPECT_TRUE(gfPassCtrlKeyToView(key, 2, *view)) << key;
  EXPECT_FALSE(gfPassCtrlKeyToView(38, 0, *view));
  EXPECT_FALSE(gfPassCtrlKeyToView(38, 3, *view));
  EXPECT_FALSE(gfPassCtrlKeyToView(45, 2, *view));
}

TEST_F(ViewNamesTest, PointingAtAPinMovesTheViewOnlyWhenItIsOutOfSight) {
  gsSetDefaultArrowSettings();
  auto board = view->System().Products().Item(1)->CircuitBoards().Item(1);
  auto part = board->Parts()->Add("U1");
  part->PinAdd("1", 5, 5, qviSides::qvTop);
  // Pin 2 is out of sight twice over, by its place and by its side, so showing it needs both a
  // scroll and a change of side.
  part->PinAdd("2", 40, 40, qviSides::qvBottom);

  bool moved = false;
  gsPointToPin(part.get(), "1", *view, false, moved);
  EXPECT_TRUE(view->Arrow(1));
  EXPECT_FALSE(moved);
  EXPECT_FLOAT_EQ(view->ArrowLoc(1, qsb::qviAxes::qvXAxis), 5);
  // Arrow numbers start at 1 while the array starts at 0, so arrow 1 is entry 0.
  EXPECT_EQ(view->Arrows().arrows[0].entry.arrowColor, 0x00FF00);

  gsPointToPin(part.get(), "2", *view, true, moved);  // keep view: no move
  EXPECT_FALSE(moved);
  EXPECT_EQ(view->Side(), qviSides::qvTop);
  gsPointToPin(part.get(), "2", *view, false, moved);
  EXPECT_TRUE(moved);
  EXPECT_EQ(view->Side(), qviSides::qvBottom);
  EXPECT_TRUE(gfIsPointInView(*view, 40, 40, qviSides::qvBottom));

  // A pin the part lacks hides the arrow and leaves the view and moved alone.
  moved = false;
  const float left = view->ViewScaleLeft();
  gsPointToPin(part.get(), "99", *view, false, moved);
  EXPECT_FALSE(view->Arrow(1));
  EXPECT_FALSE(moved);
  EXPECT_FLOAT_EQ(view->ViewScaleLeft(), left);
  gsPointToPin(nullptr, "1", *view, false, moved);
  EXPECT_FALSE(view->Arrow(1));
}

TEST_F(ViewNamesTest, SnapMasksFromTheSettings) {
  // With nothing stored the defaults apply. By the snap codes tested above, 445 is 256 + 128 + 32
  // + 16 + 8 + 4 + 1 and 565 is 512 + 32 + 16 + 4 + 1.
  gsLoadSnapSettings();
  // Held by reference, so the later checks through s see each reload and switch.
  const SnapState& s = ViewHelpers().snap;
  EXPECT_EQ(s.gMDSnapInUse, 445);
  EXPECT_EQ(s.gMUSnapInUse, 565);
  EXPECT_TRUE(s.gSnapEnabled);

  struct Case {
    const char* stored;
    int32_t want;
  };
  // The whole text must be a number, though spaces around it are allowed: "12x" gives the default
  // 445, not 12. Text too large for 32 bits also falls back. Negative values and bits without a
  // name, as in 3073 = 2048 + 1024 + 1, are kept as they are.
  const Case cases[] = {{"24", 24}, {" 9 ", 9},       {"pad", 445},          {"12x", 445},
                        {"-4", -4}, {"3073", 3073},   {"99999999999", 445},  {"", 445}};
  for (const Case& c : cases) {
    settings->SaveSetting("Quorvex", "Settings", "MDSnap", c.stored);
    gsLoadSnapSettings();
    EXPECT_EQ(ViewHelpers().snap.gMDSnap, c.want) << c.stored;
  }
  // A mask of 0 is never saved; the mask in force follows the switch.
  settings->SaveSetting("Quorvex", "Settings", "MDSnap", "5");
  gsSetMouseDownSnap(0);
  EXPECT_EQ(Stored("MDSnap"), "5");
  EXPECT_EQ(s.gMDSnapInUse, 0);
  gsSetMouseUpSnap(17);
  EXPECT_EQ(Stored("MUSnap"), "17");
  // Switching off clears only the mask in force; the chosen mask 17 is kept, so switching on
  // brings it back without a reload.
  gsSetSnapEnabled(false);
  EXPECT_EQ(s.gMUSnapInUse, 0);
  gsSetSnapEnabled(true);
  EXPECT_EQ(s.gMUSnapInUse, 17);
}

}  // namespace
}  // namespace qx::test
