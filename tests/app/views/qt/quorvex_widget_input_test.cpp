// The board view widget as the control's host on Qt's offscreen platform: pointer events reach
// the control in the picture's model units, keys in the control's key codes, the Qt scroll bars
// follow the control's bars both ways, and clicks on the side indicator, layer buttons and
// status labels, the tool tip and the pointer shape come and go as the control says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QScrollBar>

#include "app/views/qt/host_input.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/timer.h"
#include "tests/app/app_fixture.h"
#include "tests/app/views/qt/widget_events.h"

namespace qx {
namespace {

using Log = std::vector<std::string>;
using namespace test;  // the event senders

// Sends mouse, key and scroll input to a shown QuorvexWidget and compares the events its control
// raises, kept in order as text in the log, with the sequence expected. Pointer positions are
// widget pixels, and X and Y turn them into model units through the picture's scale of that
// moment, so a test has to read them on the right side of a pan or zoom. Recording starts after
// the first layout and paint, which keeps those out of the log. Changes made directly on the
// control are carried to the Qt widgets by Refresh(). The HostInput test needs no widget and
// checks the translation of keys, buttons and pointers alone.
class QuorvexWidgetInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    qsb::ResetLibraryState();
    platform::ResetServices();
    widget = std::make_unique<QuorvexWidget>();
    widget->resize(600, 450);
    widget->show();
    platform::Clock().Advance(200);  // the resize timer lays out and paints the view
    Record();
  }
  void TearDown() override {
    // The widget goes first, while the library state and the services it was running on are still
    // in place.
    widget.reset();
    qsb::ResetLibraryState();
    platform::ResetServices();
  }
  qsb::Quorvex& View() { return widget->View(); }
  platform::QtRasterSurface& Pic() { return widget->Picture(); }
  // The model point under a widget pixel, as the picture's scale has it now.
  float X(QPoint at) { return static_cast<float>(Pic().PixelToUserX(at.x() - widget->PictureRect().left())); }
  // The picture starts at an offset inside the widget, so that offset comes off before the
  // picture's own scale is applied.
  float Y(QPoint at) { return static_cast<float>(Pic().PixelToUserY(at.y() - widget->PictureRect().top())); }
  // Takes a position in the control's layout units, such as a scroll bar's Left and Top, to the
  // widget pixel the event senders want.
  QPoint Twips(float x, float y) { return QPoint(HostPixels(x), HostPixels(y)); }

  // Puts a logging handler on the control's events. An entry is the event's name followed by its
  // arguments, so Page Down with Ctrl and Shift held reads "KeyDown 34 3". Handlers assigned here
  // replace those set before, which matters for PaintDone.
  void Record() {
    auto& e = View().Events();
    auto snap = [](qsb::qviSnapTo k) { return static_cast<double>(k); };
    e.MouseDownLoc = [this](float x, float y) { log.push_back(Fmt("MouseDownLoc", {x, y})); };
    e.MouseDown = [this, snap](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo k) {
      log.push_back(Fmt("MouseDown", {double(b), double(s), x, y, snap(k)}));
    };
    e.MouseStartPan = [this] { log.push_back("MouseStartPan"); };
    e.MouseUpOnPanOrZoom = [this] { log.push_back("MouseUpOnPanOrZoom"); };
    e.MouseUp = [this, snap](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo k) {
      log.push_back(Fmt("MouseUp", {double(b), double(s), x, y, snap(k)}));
    };
    e.MouseUpLoc = [this](float x, float y) { log.push_back(Fmt("MouseUpLoc", {x, y})); };
    e.ClickedOnDone = [this, snap](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo k) {
      log.push_back(Fmt("ClickedOnDone", {double(b), double(s), x, y, snap(k)}));
    };
    e.KeyDown = [this](int32_t k, int32_t s) { log.push_back(Fmt("KeyDown", {double(k), double(s)})); };
    // The scaling and paint events are logged by name alone; the tests compare their order, not
    // the rectangles they carry.
    e.ScalingView = [this](float, float, float, float, qsb::qviSides) { log.push_back("ScalingView"); };
    e.ScaledView = [this](float, float, float, float, qsb::qviSides) { log.push_back("ScaledView"); };
    e.Paint = [this](float, float, float, float, qsb::qviSides) { log.push_back("Paint"); };
    // The widget refreshes itself on PaintDone: a host that listens too calls it on.
    e.PaintDone = [this, widgetsOwn = e.PaintDone] {
      log.push_back("PaintDone");
      if (widgetsOwn) widgetsOwn();
    };
    e.ClickedOnSideIndicator = [this](qsb::qviSides s) {
      log.push_back(Fmt("ClickedOnSideIndicator", {double(s)}));
    };
    e.ChangedDisplayUnits = [this](qsb::qviUnits u) {
      log.push_back(Fmt("ChangedDisplayUnits", {double(u)}));
    };
    e.MouseUpOnLayerSelect = [this](int32_t b, qsb::Layer* l) {
      // An event may come without a layer; it is then logged as "-" instead of following a null
      // pointer.
      log.push_back(Fmt("MouseUpOnLayerSelect", {double(b)}) + " " + (l ? l->Name() : "-"));
    };
    e.MouseDownOnLayerType = [this](int32_t b, qsb::Layer* l) {
      log.push_back(Fmt("MouseDownOnLayerType", {double(b)}) + " " + (l ? l->Name() : "-"));
    };
    log.clear();
  }

  EventDevices devices;
  std::unique_ptr<QuorvexWidget> widget;
  // Members are destroyed in reverse order, the log before the widget. TearDown has deleted the
  // widget by then, so no handler can write to a log that is gone.
  Log log;
};

TEST_F(QuorvexWidgetInputTest, APanKeepsTheGrabbedModelPointUnderThePointer) {
  const QRect r = widget->PictureRect();
  ASSERT_GT(r.width(), 100);
  const QPoint p0 = r.center(), p1 = p0 + QPoint(60, 25);
  // Taken before the press, since the pan changes the scale and the same pixel then gives another
  // model point.
  const float x0 = X(p0), y0 = Y(p0);
  const float cx = View().CenterX(), cy = View().CenterY();
  Press(*widget, p0, Qt::RightButton);
  const float x1 = X(p1), y1 = Y(p1);  // the move is read in the scale of its moment
  Move(*widget, p1, Qt::RightButton);
  EXPECT_EQ(View().MouseMode(), 2);
  EXPECT_EQ(widget->cursor().shape(), Qt::SizeAllCursor);  // the pan's pointer
  // The same pixel as x1 and y1, read after the move has shifted the scale. These are the values
  // the release reports in MouseUpLoc.
  const float x2 = X(p1), y2 = Y(p1);
  Release(*widget, p1, Qt::RightButton);
  // The release after a pan gives MouseUpOnPanOrZoom and one more paint, but neither MouseUp nor
  // ClickedOnDone: a drag with the right button does not count as a click.
  EXPECT_EQ(log, (Log{Fmt("MouseDownLoc", {x0, y0}), Fmt("MouseDown", {2, 0, x0, y0, 0}), "MouseStartPan",
                      "ScalingView", "Paint", "PaintDone", "ScaledView", "MouseUpOnPanOrZoom", "Paint",
                      "PaintDone", "ScaledView", Fmt("MouseUpLoc", {x2, y2})}));
  // The centre moves against the pointer by the model distance travelled. If the pointer goes from
  // model X 3 to 4, the centre's X falls by 1.
  EXPECT_NEAR(View().CenterX(), cx + x0 - x1, 1e-4);
  EXPECT_NEAR(View().CenterY(), cy + y0 - y1, 1e-4);
  // The point grabbed by the press lies under the pointer again.
  EXPECT_NEAR(x2, x0, 2 * std::fabs(Pic().ScaleWidth()) / Pic().PixelWidth());
  // The tolerance is two pixels expressed in model units. The scale height can be negative, with Y
  // running upwards, hence the absolute value.
  EXPECT_NEAR(y2, y0, 2 * std::fabs(Pic().ScaleHeight()) / Pic().PixelHeight());
  EXPECT_EQ(View().MouseMode(), 0);
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);  // the user pointer again
}

TEST_F(QuorvexWidgetInputTest, ALeftDragZoomsToTheRectangleOfItsModelPoints) {
  const QRect r = widget->PictureRect();
  const QPoint a = r.topLeft() + QPoint(100, 80), b = a + QPoint(120, 90);
  // Both corners are read in the scale before the zoom, and the checks below rely on that:
  // MouseUpLoc still reports the second corner in the old scale.
  const float xa = X(a), ya = Y(a), xb = X(b), yb = Y(b);
  Press(*widget, a, Qt::LeftButton);
  // A first move part of the way puts the control in its zoom mode, 1, which can be seen only
  // while the button is down.
  Move(*widget, a + QPoint(60, 40), Qt::LeftButton);
  EXPECT_EQ(View().MouseMode(), 1);
  Move(*widget, b, Qt::LeftButton);
  Release(*widget, b, Qt::LeftButton);
  // front() and back() are undefined on an empty vector, so the test stops here if too little was
  // logged.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), Fmt("MouseDownLoc", {xa, ya}));
  EXPECT_EQ(log.back(), Fmt("MouseUpLoc", {xb, yb}));
  // The middle of the dragged rectangle becomes the centre of the view.
  EXPECT_NEAR(View().CenterX(), (xa + xb) / 2, 1e-4);
  EXPECT_NEAR(View().CenterY(), (ya + yb) / 2, 1e-4);
  EXPECT_GT(View().ViewPortZoom(), 1);
}

TEST_F(QuorvexWidgetInputTest, AClickCarriesItsButtonAndShiftBits) {
  View().SetMouseClickAutoSearch(false);
  const QPoint p = widget->PictureRect().topLeft() + QPoint(40, 30);
  const float x = X(p), y = Y(p);
  Press(*widget, p, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  Release(*widget, p, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  Press(*widget, p, Qt::RightButton, Qt::AltModifier);
  Release(*widget, p, Qt::RightButton, Qt::AltModifier);
  // The first number is the button, 1 for left and 2 for right. The second adds up the modifiers,
  // Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3. ClickedOnDone closes a click, after
  // MouseUpLoc.
  EXPECT_EQ(log, (Log{Fmt("MouseDownLoc", {x, y}), Fmt("MouseDown", {1, 3, x, y, 0}),
                      Fmt("MouseUp", {1, 3, x, y, 0}), Fmt("MouseUpLoc", {x, y}),
                      Fmt("ClickedOnDone", {1, 3, x, y, 0}), Fmt("MouseDownLoc", {x, y}),
                      Fmt("MouseDown", {2, 4, x, y, 0}), Fmt("MouseUp", {2, 4, x, y, 0}),
                      Fmt("MouseUpLoc", {x, y}), Fmt("ClickedOnDone", {2, 4, x, y, 0})}));
  // A press outside the picture reaches no picture event, nor does its release.
  log.clear();
  Press(*widget, QPoint(2, 2), Qt::LeftButton);
  // The release is inside the picture, yet it is not reported, because the press that began it was
  // outside.
  Release(*widget, p, Qt::LeftButton);
  EXPECT_EQ(log, Log{});
}

TEST_F(QuorvexWidgetInputTest, KeysReachTheControlAsItsKeyCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    Log events;
  };
  // What a key that moves or zooms the view leaves in the log. Such a key is used up by the
  // control and raises no KeyDown.
  const Log moved{"ScalingView", "Paint", "PaintDone", "ScaledView"};
  const Case cases[] = {
      {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, {"KeyDown 34 3"}},
      {Qt::Key_A, Qt::NoModifier, {"KeyDown 65 0"}},
      {Qt::Key_Right, Qt::AltModifier, {"KeyDown 39 4"}},
      {Qt::Key_F5, Qt::NoModifier, {"KeyDown 116 0"}},
      {Qt::Key_Left, Qt::NoModifier, moved},
      {Qt::Key_Escape, Qt::NoModifier, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    // True also for Escape, which logs nothing: being consumed does not depend on an event being
    // raised.
    EXPECT_TRUE(Key(*widget, c.key, c.mods)) << c.key;  // the control consumes what it is given
    EXPECT_EQ(log, c.events) << c.key;
  }
  log.clear();
  Key(*widget, Qt::Key_PageUp);
  // The arrow key in the cases moved the view without zooming it, so this single Page Up takes the
  // zoom from 1 to 1.25.
  EXPECT_FLOAT_EQ(View().ViewPortZoom(), 1.25f);
  EXPECT_EQ(log, moved);
  // With the keyboard off the key goes on to the widget's parent.
  View().SetKeyBoardEnabled(false);
  log.clear();
  // Were the key still handled, the zoom would change a second time; the check below finds it
  // unchanged at 1.25.
  EXPECT_FALSE(Key(*widget, Qt::Key_PageUp));
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(View().ViewPortZoom(), 1.25f);
}

TEST(HostInput, KeyCodesButtonsShiftsAndPointers) {
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    // Zero stands for a key without a code, as for é and Volume Up. Shifted characters give the
    // code of their key, so "!" has the 49 of the digit 1. The keypad has codes of its own: plus
    // is 107 there and 187 elsewhere. F1 to F24 run on without a gap, 112 + 23 = 135.
    int32_t code;
  } keys[] = {
      {Qt::Key_Escape, Qt::NoModifier, 27},    {Qt::Key_PageUp, Qt::NoModifier, 33},
      {Qt::Key_Home, Qt::NoModifier, 36},      {Qt::Key_Down, Qt::NoModifier, 40},
      {Qt::Key_0, Qt::NoModifier, 48},         {Qt::Key_Exclam, Qt::ShiftModifier, 49},
      {Qt::Key_Z, Qt::NoModifier, 90},         {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_Plus, Qt::KeypadModifier, 107}, {Qt::Key_Plus, Qt::ShiftModifier, 187},
      {Qt::Key_F1, Qt::NoModifier, 112},       {Qt::Key_F24, Qt::NoModifier, 135},
      {Qt::Key_Delete, Qt::NoModifier, 46},    {Qt::Key_Return, Qt::NoModifier, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Question, Qt::ShiftModifier, 191},
      {Qt::Key_Eacute, Qt::NoModifier, 0},     {Qt::Key_VolumeUp, Qt::NoModifier, 0},
  };
  for (const auto& k : keys) EXPECT_EQ(KeyCodeOf(k.key, k.mods), k.code) << k.key;
  // The modifier bits add up, Shift 1 and Alt 4 making 5. The keypad flag has no bit, so in the
  // next line Ctrl stays 2.
  EXPECT_EQ(ShiftOf(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(ShiftOf(Qt::ControlModifier | Qt::KeypadModifier), 2);
  EXPECT_EQ(ButtonOf(Qt::MiddleButton), 4);
  // A button the control has no number for gives 0. Held buttons combine as bits, left 1 and right
  // 2 making the 3 below.
  EXPECT_EQ(ButtonOf(Qt::BackButton), 0);
  EXPECT_EQ(ButtonsOf(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(CursorOf(0), Qt::ArrowCursor);
  EXPECT_EQ(CursorOf(2), Qt::CrossCursor);
  EXPECT_EQ(CursorOf(5), Qt::SizeAllCursor);
  EXPECT_EQ(CursorOf(10), Qt::UpArrowCursor);
  // A pointer number outside the known ones falls back to the arrow.
  EXPECT_EQ(CursorOf(99), Qt::ArrowCursor);
}

TEST_F(QuorvexWidgetInputTest, TheScrollBarsFollowTheControlBothWays) {
  QScrollBar& h = widget->HScroll();
  QScrollBar& v = widget->VScroll();
  // References, not copies: the later checks read the control's bars as each step leaves them.
  const platform::ScrollBar& H = View().HScroll1;
  const platform::ScrollBar& V = View().VScroll1;
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.geometry(),
            QRect(HostPixels(H.Left), HostPixels(H.Top), HostPixels(H.Width), HostPixels(H.Height)));
  EXPECT_EQ(v.geometry(),
            QRect(HostPixels(V.Left), HostPixels(V.Top), HostPixels(V.Width), HostPixels(V.Height)));
  // The vertical bar of a view with Y upwards runs backwards: its top end is the control's Min.
  ASSERT_GT(V.Min(), V.Max());
  // The Qt bar counts from 0 at the top while the control's value falls from Min to Max. With Min
  // 500 and Max -500, the Qt maximum is 1000 and a control value of 200 stands at 300.
  EXPECT_EQ(v.maximum(), V.Min() - V.Max());
  EXPECT_EQ(v.value(), V.Min() - V.Value());
  // The horizontal bar runs the same way on both sides, so only the start is shifted to 0.
  EXPECT_EQ(h.value(), H.Value() - H.Min());

  // A zoom key changes the steps; an arrow key moves the bar.
  Key(*widget, Qt::Key_PageUp);
  EXPECT_EQ(h.singleStep(), 1600);
  EXPECT_EQ(h.pageStep(), 6400);
  const int before = h.value();
  Key(*widget, Qt::Key_Right);
  // One arrow key moves the bar by exactly one single step, the 1600 set by the zoom before.
  EXPECT_EQ(h.value(), before + 1600);
  EXPECT_EQ(h.value(), H.Value() - H.Min());

  // The user's arrow click sets the control's value, which moves the view.
  log.clear();
  // Acts as a click on the bar's arrow would, unlike a change made through the control, so this
  // checks the way from Qt to the control.
  v.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(V.Value(), V.Min() - v.value());
  // The centre of the view is derived from the bar's value: value times step, plus the world's
  // origin.
  EXPECT_NEAR(View().CenterY(), V.Value() * View().ScrollStepY() + View().WorldY0(), 1e-3);
  EXPECT_EQ(log, (Log{"ScalingView", "Paint", "PaintDone", "ScaledView"}));

  // Dragging the thumb scrolls the scale; letting go paints there.
  log.clear();
  // While the slider is held down a change of position counts as a drag, which changes the scale
  // but does not paint yet.
  h.setSliderDown(true);
  h.setSliderPosition(h.value() - 1000);
  EXPECT_EQ(log, Log{"ScalingView"});
  EXPECT_NEAR(View().CenterX(), H.Value() * View().ScrollStepX() + View().WorldX0(), 1e-3);
  h.setSliderDown(false);
  // The log was not cleared after the drag, so the first ScalingView is the drag's; the letting go
  // adds the other four entries.
  EXPECT_EQ(log, (Log{"ScalingView", "ScalingView", "Paint", "PaintDone", "ScaledView"}));
  EXPECT_EQ(h.value(), H.Value() - H.Min());

  View().SetScrollBarsVisible(false);
  // The control's flag alone does not reach the Qt bars; Refresh() hides them.
  widget->Refresh();
  EXPECT_FALSE(h.isVisible());
  EXPECT_FALSE(v.isVisible());
}

// A board whose layers TOP and BOT have the buttons 3 and 5.
std::shared_ptr<qsb::CircuitBoard> LayeredBoard() {
  auto board = qsb::System::Current()->Products().Add("P")->CircuitBoards().Add("B");
  auto layers = board->Layers();
  // Each tuple holds a layer's name, which also serves as its key, its stack position and the
  // index of its button.
  for (const auto& [name, stack, button] : {std::tuple{"TOP", "Top", 3}, std::tuple{"BOT", "Bottom", 5}}) {
    // Add takes the key by pointer, so it needs a named string that lives through the call.
    std::string key = name;
    EXPECT_TRUE(layers->Add(name, qsb::qviLayerTypes::qvLTConductor, stack, &key));
    layers->Item(name)->psSetLayerButtonIndex(button);
  }
  layers->psSetLayersSorted(true);  // the button indices are assigned
  return board;
}

TEST_F(QuorvexWidgetInputTest, SideIndicatorLayerButtonsAndStatusLabelsTakeTheirClicks) {
  auto board = LayeredBoard();
  View().SetCurrentCircuitBoard(board);
  widget->Refresh();
  qsb::Layer* top = board->Layers()->Item("TOP").get();
  // The toggle is checked against the state found here, so the test does not depend on whether a
  // new layer starts out shown.
  const bool shown = top->ViewTop();

  // The side indicator sits in the corner between the scroll bars.
  const platform::ScrollBar& H = View().HScroll1;
  const platform::ScrollBar& V = View().VScroll1;
  // Half the vertical bar's width across, and half the horizontal bar's height below the vertical
  // bar's lower end: the middle of the square the two bars leave free.
  const QPoint corner = Twips(V.Left + V.Width / 2, V.Top + V.Height + H.Height / 2);
  Press(*widget, corner, Qt::LeftButton);
  Release(*widget, corner, Qt::LeftButton);
  // A layer button toggles on its release; the right button only reports.
  const QPoint button3 = LabelRect(View().lblLayers[3]).center();
  Press(*widget, button3, Qt::LeftButton);
  // The press alone must change nothing; the layer flips once the button is let go.
  EXPECT_EQ(top->ViewTop(), shown);
  Release(*widget, button3, Qt::LeftButton);
  EXPECT_EQ(top->ViewTop(), !shown);
  Press(*widget, button3, Qt::RightButton);
  Release(*widget, button3, Qt::RightButton);
  EXPECT_EQ(top->ViewTop(), !shown);
  // Double clicks on the units label step the units.
  DoubleClick(*widget, LabelRect(View().lblUnits).center());
  EXPECT_EQ(View().Units(), qsb::qviUnits::qvCentimeters);
  // The layer view button steps the column; in the abbreviation view the descriptions answer
  // presses.
  const QPoint select = LabelRect(View().cmdLayerSelectView).center();
  Press(*widget, select, Qt::LeftButton);
  Release(*widget, select, Qt::LeftButton);
  EXPECT_EQ(View().LayerSelectView(), qsb::qviLayerSelectView::qvLSLarge);
  View().SetLayerSelectView(qsb::qviLayerSelectView::qvLSShowAbbreviation);
  widget->Refresh();
  // The description is hit by its rectangle, so it has to be on show before the click means
  // anything.
  ASSERT_TRUE(View().lblLDesc[5].Visible);
  Press(*widget, LabelRect(View().lblLDesc[5]).center(), Qt::RightButton);
  Release(*widget, LabelRect(View().lblLDesc[5]).center(), Qt::RightButton);

  const std::string paint[] = {"Paint", "PaintDone"};
  // Several of these clicks also redraw the view. The scaling and paint entries are dropped to
  // leave only what the clicks reported, in order.
  Log filtered;
  for (const auto& s : log)
    if (s != paint[0] && s != paint[1] && s != "ScalingView" && s != "ScaledView") filtered.push_back(s);
  // The left and the right click on button 3 are both reported on release, though only the left
  // one toggled the layer. A description reports on the press instead, here BOT through button 5.
  EXPECT_EQ(filtered,
            (Log{"ClickedOnSideIndicator 1", "MouseUpOnLayerSelect 1 TOP", "MouseUpOnLayerSelect 2 TOP",
                 "ChangedDisplayUnits 1", "MouseDownOnLayerType 2 BOT"}));
}

TEST_F(QuorvexWidgetInputTest, ADoubleClickReportsThePartItsFirstClickFound) {
  auto board = qsb::System::Current()->Products().Add("P")->CircuitBoards().Add("B");
  board->Parts()->Add("R1", qsb::qviSides::qvTop, 2, 2, 1, 0.5f);
  board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
  auto outline = board->Outline()->pfGetPolyGon();
  // The last corner repeats the first to close the square. Vertices are numbered from 1, the first
  // one starting the outline and the other four drawing lines to their corner.
  const float corners[][2] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}, {0, 0}};
  for (int32_t i = 0; i < 5; ++i)
    outline->VertexAdd(
        i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
        corners[i][0], corners[i][1]);
  board->psSetExtents(0, 0, 8, 8);
  // The board's extents were set directly, so the product's are marked stale and not left at what
  // they were before.
  board->Container()->psSetProductExtentsStale(true);
  // Left 0, top 8, width 8 and height -8: Y runs upwards and the view shows exactly the 8 by 8
  // board.
  View().ScaleView(0, 8, 8, -8, qsb::qviSides::qvTop);
  Log parts;
  View().Events().DblClickedOnPart = [&](qsb::Part* p) { parts.push_back(p->Name()); };
  // The picture's scale gives pixels from its own corner, so the picture's place in the widget is
  // added. With 8 units across, X 2 lies a quarter of the way in.
  const QPoint r1 = widget->PictureRect().topLeft() +
                    QPoint(static_cast<int>(Pic().UserToPixelX(2)), static_cast<int>(Pic().UserToPixelY(2)));
  DoubleClick(*widget, r1);
  EXPECT_EQ(parts, Log{"R1"});
  // Away from the part the double click has nothing to report.
  DoubleClick(*widget, r1 + QPoint(0, 60));
  // Still one entry: the second double click, 60 pixels lower, has added none and did not reuse
  // the part found by the first.
  EXPECT_EQ(parts, Log{"R1"});
}

TEST_F(QuorvexWidgetInputTest, TheToolTipAndPointerFollowTheControl) {
  const QPoint p = widget->PictureRect().center();
  qsb::qviSides side = qsb::qviSides::qvTop;
  // The marker is set at the model point under p, so that resting the pointer on that pixel finds
  // it.
  View().SetMarker(qsb::qviWhichMarker::qvMarker1, X(p), Y(p), side, true);
  View().SetMarkerPopUpText(qsb::qviWhichMarker::qvMarker1, "Probe here");
  Move(*widget, p, Qt::NoButton);
  Move(*widget, p, Qt::NoButton);  // the pointer rests
  const std::string text = View().PictureToolTipText();
  EXPECT_NE(text.find("Mk1: Probe here"), std::string::npos) << text;
  EXPECT_EQ(widget->ToolTipAt(p).toStdString(), text);
  // Labels and buttons show their own tips; the bare surface none.
  EXPECT_EQ(widget->ToolTipAt(LabelRect(View().cmdLayerSelectView).center()), "Change Layer View");
  // Two pixels from the widget's right and upper edges, a spot beside the picture that no label or
  // button covers.
  EXPECT_TRUE(widget->ToolTipAt(QPoint(widget->width() - 2, 2)).isEmpty());
  // The pop-up's time runs out: the text goes.
  platform::Clock().Advance(4000);
  // The services' clock is moved on by hand, so the pop-up's time passes without waiting.
  EXPECT_TRUE(widget->ToolTipAt(p).isEmpty());

  View().SetMousePointer(qsb::qviMousePointers::qvMPCross);
  widget->Refresh();
  EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);  // over the picture
  // The control still asks for the cross; its pointer holds over the picture only, and moving off
  // it brings the arrow back.
  Move(*widget, QPoint(widget->width() - 2, 2), Qt::NoButton);
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);  // beside it
}

TEST_F(QuorvexWidgetInputTest, ADisabledControlTakesNoInput) {
  View().SetEnabled(false);
  // Refresh() carries the control's enabled state to the widget and its scroll bars, in both
  // directions.
  widget->Refresh();
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_FALSE(widget->HScroll().isEnabled());
  View().SetEnabled(true);
  widget->Refresh();
  EXPECT_TRUE(widget->isEnabled());
}

}  // namespace
}  // namespace qx
