/*
 * Works out where the window's panes, splitters and view boxes sit, as plain rectangles in twips,
 * and leaves it to the host to apply them. A pass starts in psFormResize, which refreshes the
 * window metrics, limits the two wanted splitter positions and hands them to SizeControls. There
 * the horizontal splitter and the right pane's width are settled first, then SetViewPortSizes
 * writes the view-port area into Program().window. SizeViewPorts and the pane moves read that area
 * back, so it has to be written before they run. Host().Placed() ends the placing.
 */
#include "app/shell/main_layout.h"

#include <algorithm>
#include <cmath>

#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/probes/probes_panel.h"
#include "app/views/popup_menus.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"

namespace qx {

namespace {

// Indexed by the numeric value of Ctl, so the order must follow the enumerators exactly. An
// enumerator added without a name here leaves a null pointer at the end of the array and shifts
// the names behind it.
constexpr const char* kCtlNames[kCtlCount] = {
    "tbToolBar(0)",       "picProject(0)",      "picProject(1)",      "imgSplitter(0)",
    "imgSplitter(1)",     "imgSplitter(2)",     "imgSplitter(3)",     "picSplitter(0)",
    "picSplitter(1)",     "picSplitter(2)",     "picSplitter(3)",     "imgHSplitter",
    "picHSplitter",       "picQuorvex(0)",      "picQuorvex(1)",      "picSchematic",
    "tbExplorer(0)",      "tabViews(0)",        "tabViews(1)",        "imgViewSplitter(0)",
    "imgViewSplitter(1)", "imgViewSplitter(2)", "picViewSplitter(0)", "picViewSplitter(1)",
    "picViewSplitter(2)", "tvProject(0)",       "tvProject(2)",       "tvProject(3)",
    "tvProject(4)",       "tbExplorer(2)",      "rtbNotes",           "sbNoteCount",
    "lsvSettings",        "lsvPlates"};

// Each step of a layout routine on its own: a failing step is passed over.
template <typename F>
void LayoutStep(F&& f) {
  // Whatever the step assigned before it threw stays assigned, and the next step works with those
  // values. A return inside a step's lambda likewise ends that step alone, not the routine around
  // it.
  try {
    f();
  } catch (...) {
  }
}

// Only the callback that `thumbs` selects is called, so callers pass {} for the other one. A view
// or thumbnail that does not exist is skipped.
void ForViews(const std::initializer_list<int>& indexes, bool thumbs,
              const std::function<void(qsb::Quorvex&)>& view,
              const std::function<void(qsb::ThumbNail&)>& thumb) {
  MainWindowServices& w = MainWindow();
  for (int i : indexes) {
    if (thumbs) {
      if (qsb::ThumbNail* t = w.ThumbNail(i)) thumb(*t);
    } else if (qsb::Quorvex* q = w.BoardView(i)) {
      view(*q);
    }
  }
}

}  // namespace

const char* CtlName(Ctl c) { return kCtlNames[static_cast<int>(c)]; }

// ---- The default host: the installed main window services ----

void MainLayoutHost::SetViewMenusVisible() { MenuForm().SetViewMenusVisible(); }
void MainLayoutHost::RedrawThumbNail1() { MainWindow().RedrawThumbNail1(); }
void MainLayoutHost::RedrawViewPorts() { MainWindow().RedrawViewPorts(); }
void MainLayoutHost::SetHideViews(bool hide) { MainWindow().SetHideViews(hide); }
void MainLayoutHost::RefreshSettingsList() { MainWindow().RefreshSettingsList(); }
bool MainLayoutHost::UnselectDrawingElements() {
  return gfUnselectDrawingElements(CurrentSession().CurrentProduct().get());
}
void MainLayoutHost::SetSideViewNone() { MainWindow().SetSideView(static_cast<int32_t>(MainView().Side())); }

void MainLayoutHost::SetDragAutoRedraw(bool on) {
  ForViews({1}, false, [on](qsb::Quorvex& q) { q.SetAutoRedraw(on); }, {});
  ForViews({1, 2}, true, {}, [on](qsb::ThumbNail& t) { t.SetAutoRedraw(on); });
}

void MainLayoutHost::SetBoardViewsHidden(bool hide) {
  ForViews({1, 2}, false, [hide](qsb::Quorvex& q) { q.SetHideView(hide); }, {});
}

void MainLayoutHost::SetThumbNailsHidden(bool hide) {
  ForViews({1, 2}, true, {}, [hide](qsb::ThumbNail& t) { t.SetHideView(hide); });
}

void MainLayoutHost::SetBoardViewsAutoRedraw(bool on) {
  ForViews({1, 2}, false, [on](qsb::Quorvex& q) { q.SetAutoRedraw(on); }, {});
}

TwipRect MainLayoutHost::TabClientArea(int /*strip*/, const TwipRect& r) const {
  // A strip of tabs 360 twips high above a 30-twip border.
  TwipRect c{r.Left + 30, r.Top + 360, r.Width - 60, r.Height - 390, true};
  // The 390 taken off the height is the 360 of the tabs plus the lower border. A strip only 300
  // high would give -90, which becomes an empty area of height 0.
  c.Width = std::max(c.Width, 0.0);
  c.Height = std::max(c.Height, 0.0);
  return c;
}

// ---- The window's controls at design time ----

MainLayout::MainLayout() {
  hidePanelBoxes = [] {
    ProbesPanel& panel = gProbesPanel();
    for (int box = 0; box < 5; ++box) panel.SetPanelBoxVisible(box, false);
  };
  // Puts every bar it is given at the same left edge; imgSplitter1 gets its own position
  // afterwards, which this would overwrite if it ran later.
  auto bar = [this](Ctl c, double width) {
    C(c).Width = width;
    C(c).Left = 3000;
  };
  bar(Ctl::imgSplitter0, 50);
  bar(Ctl::imgSplitter1, 72);
  bar(Ctl::imgSplitter2, 60);
  bar(Ctl::imgSplitter3, 60);
  C(Ctl::imgSplitter1).Left = 9000;
  // Rectangles start out visible, so only the exceptions are listed. With imgHSplitter hidden,
  // SetViewPortSizes gives the view ports the height down to the design centre's label strip.
  for (Ctl c : {Ctl::picSplitter0, Ctl::picSplitter1,     Ctl::picSplitter2,     Ctl::picSplitter3,
                Ctl::picHSplitter, Ctl::picViewSplitter0, Ctl::picViewSplitter1, Ctl::picViewSplitter2,
                Ctl::imgHSplitter, Ctl::imgViewSplitter2, Ctl::picQuorvex1,      Ctl::picSchematic,
                Ctl::lsvPlates,    Ctl::tvProject0,       Ctl::tvProject2,       Ctl::tvProject4,
                Ctl::tbExplorer2,  Ctl::rtbNotes,         Ctl::sbNoteCount,      Ctl::lsvSettings})
    C(c).Visible = false;
  // Its Top stays 0, which is under kMinHSplitterTop, and that makes the first SizeControls call
  // fetch the stored position.
  C(Ctl::imgHSplitter).Height = 72;
  C(Ctl::imgViewSplitter0).Height = 60;
  C(Ctl::imgViewSplitter0).Top = 4000;
  C(Ctl::imgViewSplitter1).Height = 60;
  C(Ctl::imgViewSplitter1).Top = 3000;
  C(Ctl::imgViewSplitter2).Width = 60;
  // Key and caption can differ: the tab captioned "Board" has the key "CBDef", so code that picks
  // a tab by key must not use the caption.
  tabs[0] = {{"Fixture", "Fixture", "Fixture Explorer"},
             {"Board", "CBDef", "Circuit Board Explorer"},
             {"Tester", "Tester", "Tester Explorer"},
             {"Notes", "Notes", ""},
             {"Settings", "Settings", ""}};
  tabs[1] = {{"Circuit Board", "CB", ""}};
  // The handlers hold a plain pointer to this object. That works because the layout can be neither
  // copied nor moved and owns its timers.
  tmrAutoRedraw.Tick = [this] { tmrAutoRedraw_Timer(); };
  tmrResize.Tick = [this] { tmrResize_Timer(); };
  tmrGeneralPurpose0.Tick = [this] { tmrGeneralPurpose_Timer(0); };
  // Enabled at design time: the first tick comes 800 ms after the window is made.
  tmrAutoRedraw.SetEnabled(true);
}

// Visibility is left as it was, and left and top are taken unchecked, so a pane may be placed
// partly outside the window.
void MainLayout::Move(Ctl c, double left, double top, double width, double height) {
  TwipRect& r = C(c);
  r.Left = left;
  r.Top = top;
  // No control gets a negative size: a window too small for a pane leaves it empty.
  r.Width = std::max(width, 0.0);
  r.Height = std::max(height, 0.0);
}

// ---- Layout pass ----

void MainLayout::psFormResize(double xLeft, double xRight) {
  ++layoutPasses;
  MainLayoutHost& host = Host();
  // Comes before anything else because the limits below are shares of the window's current size.
  LayoutStep([&] { host.UpdateFormMetrics(form); });
  LayoutStep([&] {
    if (form.outerWidth < kMinFormWidth) {
      // The inner width grows by the same amount as the outer one, which keeps the frame's share:
      // 1500 outer and 1380 inner become 2000 and 1880.
      form.innerWidth += kMinFormWidth - form.outerWidth;
      form.outerWidth = kMinFormWidth;
      host.SetOuterWidth(kMinFormWidth);
    }
  });
  // Read only after the widening, so that the steps below use the corrected width.
  const double W = form.innerWidth, H = form.innerHeight;
  LayoutStep([&] {
    if (projectHidden[1]) {
      xRight = W - 40;
    } else {
      // The right splitter stays at or beyond 60 per cent of the width: with W = 10000 a wanted
      // 5000 becomes 6000. The right position is settled before the left one, which is compared
      // with it.
      if (0.6 * W > xRight) xRight = 0.6 * W;
      C(Ctl::imgSplitter1).Left = xRight;
    }
  });
  LayoutStep([&] {
    if (projectHidden[0]) {
      xLeft = 40;
    } else {
      if (xLeft < 500) xLeft = 500;
      // Applied after the minimum of 500, so the share wins in a narrow window: with W = 1000 the
      // position goes to 500 and then back to 400.
      if (0.4 * W < xLeft) xLeft = 0.4 * W;
      if (xLeft > xRight) xLeft = xRight - 500;
      C(Ctl::imgSplitter0).Left = xLeft;
    }
  });
  LayoutStep([&] {
    const int32_t tester = host.CompletionTester();
    host.SetTesterResourceButtons(tester == 0 || tester == 3);
  });
  LayoutStep([&] {
    // Full-height values that SizeControls partly replaces later: imgSplitter0 gets the view
    // ports' height and both splitters move under the toolbar. imgSplitter1 keeps the height set
    // here.
    for (Ctl c : {Ctl::imgSplitter0, Ctl::picSplitter0, Ctl::imgSplitter1}) {
      C(c).Top = 0;
      C(c).Height = std::max(H, 0.0);
    }
    C(Ctl::picSplitter1).Top = 0;
    C(Ctl::picSplitter1).Height = C(Ctl::imgSplitter1).Height;
  });
  LayoutStep([&] { SizeControls(xLeft, xRight); });
  LayoutStep([&] {
    // Leaves only this step; the view ports are redrawn even for a minimized window.
    if (form.state == FormWindowState::Minimized) return;
    host.RedrawThumbNail1();
    host.FitThumbNail2();
  });
  LayoutStep([&] { host.RedrawViewPorts(); });
}

double MainLayout::ReadHSplitterTop() const {
  // With the default metrics this is 9000 - 300 - 2880 - 72 = 5748, well inside the 7650 that
  // gfHoldHSplitterTop allows for a height of 9000.
  const double H = form.innerHeight;
  // Never stored: the design centre keeps its form's height under the splitter.
  const double fallback = H - form.toolbarHeight - form.designPanelHeight - C(Ctl::imgHSplitter).Height;
  const std::string text =
      GetTarnwickSetting("HSplitterTop", platform::FormatSingle(static_cast<float>(fallback)));
  // Written with "." and read with "." or ","; a value that is no finite number cannot convert.
  std::string point(text);
  std::replace(point.begin(), point.end(), ',', '.');
  double value = 0;
  // The finite check is needed besides the minimum: a NaN compares false with everything and would
  // pass as a position.
  if (!platform::TryParseDouble(point, value) || !std::isfinite(value) || value < kMinHSplitterTop)
    return kMinHSplitterTop;
  // Never below the window: held as a drag would hold it.
  return gfHoldHSplitterTop(value, H);
}

// Takes the positions by value, so its corrections reach the caller only through the splitter
// rectangles. It can be called without psFormResize, and therefore repeats the check that left
// does not pass right.
void MainLayout::SizeControls(double xLeft, double xRight) {
  MainLayoutHost& host = Host();
  const double W = form.innerWidth, H = form.innerHeight, tb = form.toolbarHeight;
  LayoutStep([&] {
    if (!C(Ctl::picProject0).Visible) xLeft = 0;
  });
  LayoutStep([&] {
    // The position is fetched again only when it was never set or a reset was asked for. The flag
    // is cleared last, so a step that fails on the way leaves the request standing for the next
    // pass.
    if (C(Ctl::imgHSplitter).Top < kMinHSplitterTop || mbResetHSplitter) {
      C(Ctl::imgHSplitter).Top = ReadHSplitterTop();
      C(Ctl::imgViewSplitter0).Top = 0.5 * H;
      mbResetHSplitter = false;
    }
  });
  // Stops before the right pane's width and the view-port values are touched, so a minimized
  // window's size does not overwrite them.
  if (form.state == FormWindowState::Minimized) {
    host.Placed();
    return;
  }
  LayoutStep([&] {
    // Zero means the width is not known yet and is taken from xRight. From then on the pane keeps
    // its width: W = 11880 and xRight = 9000 give 2880, and at W = 14000 the splitter moves to
    // 11120. A cut to half the window is stored, so widening again does not undo it.
    if (msngRightPaneWidth != 0) {
      if (msngRightPaneWidth > 0.5 * W) msngRightPaneWidth = 0.5 * W;
    } else if (!projectHidden[1]) {
      msngRightPaneWidth = W - xRight;
    }
  });
  LayoutStep([&] {
    if (projectHidden[1]) return;
    // Replaces the caller's xRight once a pane width is stored, so a caller that wants to move the
    // right splitter has to change msngRightPaneWidth as well.
    xRight = W - msngRightPaneWidth;
    C(Ctl::imgSplitter1).Left = xRight;
  });
  LayoutStep([&] {
    if (xLeft > xRight) xLeft = xRight - 500;
  });
  LayoutStep([&] {
    for (Ctl c : {Ctl::picViewSplitter0, Ctl::imgViewSplitter0}) {
      C(c).Left = 0;
      C(c).Width = std::max(xLeft, 0.0);
    }
  });
  // The steps below read the values this writes; running it later would place the panes by the
  // previous pass.
  LayoutStep([&] { SetViewPortSizes(xLeft, xRight); });
  const MainWindowValues& v = Program().window;
  LayoutStep([&] {
    C(Ctl::imgSplitter0).Height = v.gsngViewPortHeight;
    C(Ctl::imgSplitter0).Top = v.gsngViewPortTop;
    C(Ctl::imgSplitter1).Top = v.gsngViewPortTop;
  });
  LayoutStep([&] { host.SizeDesignCenter(40, xRight - 40); });
  LayoutStep([&] { SizeViewPorts(); });
  LayoutStep([&] { Move(Ctl::tbToolBar0, 0, 0, W, tb); });
  LayoutStep([&] {
    if (projectHidden[1]) return;
    // The old rectangle is copied so that the pane's contents are laid out again only when its
    // size changed, not when it merely moved.
    const TwipRect before = C(Ctl::picProject1);
    const double bar = C(Ctl::imgSplitter1).Width;
    Move(Ctl::picProject1, xRight + bar, v.gsngViewPortTop, W - xRight - bar, H - tb);
    if (before.Width != C(Ctl::picProject1).Width || before.Height != C(Ctl::picProject1).Height)
      picProject_Resize(1);
  });
  LayoutStep([&] {
    const TwipRect before = C(Ctl::picProject0);
    // The width comes from the splitter's rectangle, not from xLeft, so whoever calls SizeControls
    // directly must have moved imgSplitter0 first.
    Move(Ctl::picProject0, 0, v.gsngViewPortTop, C(Ctl::imgSplitter0).Left, v.gsngViewPortHeight);
    if (before.Width != C(Ctl::picProject0).Width || before.Height != C(Ctl::picProject0).Height)
      picProject_Resize(0);
  });
  host.Placed();
}

// ---- View-port area ----

void MainLayout::SetViewPortSizes(double xLeft, double xRight) {
  MainWindowValues& v = Program().window;
  const double tb = form.toolbarHeight;
  double height = 0;
  // With the default metrics and the splitter at 5748 the height is 5748 - 300 - 40 = 5408;
  // without the splitter it is 9000 - 300 - 80 - 335 = 8285.
  if (C(Ctl::imgHSplitter).Visible) {
    height = C(Ctl::imgHSplitter).Top - tb - 40;
  } else {
    height = form.innerHeight - tb - 80 - (form.designLabelHeight + 80);
  }
  const double bar = C(Ctl::imgSplitter0).Width;
  // Stored as single precision and never negative. With xLeft = 3000, xRight = 9000 and a bar of
  // 50, the area starts at 3050 and is 5950 wide.
  v.gsngViewPortHeight = static_cast<float>(std::max(height, 0.0));
  v.gsngViewPortLeft = static_cast<float>(xLeft + bar);
  v.gsngViewPortWidth = static_cast<float>(std::max(xRight - xLeft - bar, 0.0));
  v.gsngViewPortTop = static_cast<float>(tb + 20);
}

void MainLayout::SizeViewPorts() {
  const MainWindowValues& v = Program().window;
  const double l = v.gsngViewPortLeft, t = v.gsngViewPortTop, w = v.gsngViewPortWidth,
               h = v.gsngViewPortHeight;
  if (v.gbSplitView || v.gbSchematicView) {
    LayoutStep([&] { Move(Ctl::picQuorvex0, l, t, w, h / 2); });
    // Taken from the upper view after it was placed, so the lower half starts exactly where the
    // upper one ends.
    const double below = C(Ctl::picQuorvex0).Bottom();
    LayoutStep([&] { Move(Ctl::picQuorvex1, l, below, w, h / 2); });
    LayoutStep([&] {
      if (schematicMax) {
        Move(Ctl::picSchematic, l, t, w, h);
      } else {
        Move(Ctl::picSchematic, l, below, w, h / 2);
      }
    });
    LayoutStep([&] {
      // The schematic and the second board view share the lower half, so exactly one of them is
      // shown.
      C(Ctl::picSchematic).Visible = v.gbSchematicView;
      C(Ctl::picQuorvex1).Visible = !v.gbSchematicView;
    });
  } else {
    LayoutStep([&] { C(Ctl::picQuorvex1).Visible = false; });
    LayoutStep([&] { Move(Ctl::picQuorvex0, l, t, w, h); });
  }
}

MainLayout& MainFormLayout() {
  auto& layout = Program().mainLayout;
  if (!layout) layout = std::make_shared<MainLayout>();
  return *layout;
}

// The defaults of MainLayoutHost that nothing installed: they do nothing and note that they ran.
void MainLayoutHost::SetOuterWidth(double /*twips*/) {
  platform::NoteReachedDefault("MainLayoutHost::SetOuterWidth");
}

void MainLayoutHost::SetTesterResourceButtons(bool /*show*/) {
  platform::NoteReachedDefault("MainLayoutHost::SetTesterResourceButtons");
}

// The 0 returned here is one of the two values for which psFormResize asks for the tester resource
// buttons to be shown.
int32_t MainLayoutHost::CompletionTester() const {
  platform::NoteReachedDefault("MainLayoutHost::CompletionTester");
  return 0;
}

void MainLayoutHost::FitThumbNail2() {
  platform::NoteReachedDefault("MainLayoutHost::FitThumbNail2");
}

void MainLayoutHost::SizeDesignCenter(double /*left*/, double /*right*/) {
  platform::NoteReachedDefault("MainLayoutHost::SizeDesignCenter");
}

void MainLayoutHost::FocusMainView() {
  platform::NoteReachedDefault("MainLayoutHost::FocusMainView");
}

void MainLayoutHost::SaveMainFormLayout() {
  platform::NoteReachedDefault("MainLayoutHost::SaveMainFormLayout");
}

void MainLayoutHost::ResizeProbesView() {
  platform::NoteReachedDefault("MainLayoutHost::ResizeProbesView");
}

void MainLayoutHost::ResizeRevisionView() {
  platform::NoteReachedDefault("MainLayoutHost::ResizeRevisionView");
}

void MainLayoutHost::SizeCurrent() {
  platform::NoteReachedDefault("MainLayoutHost::SizeCurrent");
}

void MainLayoutHost::BringToFront(Ctl /*c*/) {
  platform::NoteReachedDefault("MainLayoutHost::BringToFront");
}

void MainLayoutHost::SetMousePopUpView() {
  platform::NoteReachedDefault("MainLayoutHost::SetMousePopUpView");
}

void MainLayoutHost::Placed() {
  platform::NoteReachedDefault("MainLayoutHost::Placed");
}

// The metrics stay as they are, so a pass without an installed window runs on the initial sizes or
// on those the caller put into `form`.
void MainLayoutHost::UpdateFormMetrics(FormMetrics& /*form*/) {
  platform::NoteReachedDefault("MainLayoutHost::UpdateFormMetrics");
}

}  // namespace qx
