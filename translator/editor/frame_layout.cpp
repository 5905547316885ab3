/*
 * Works out where the frame's controls go from the two splitter positions and the window size,
 * then writes the result into the window model. SizeControls is the calculation and changes no
 * state; gsSizeControls feeds it the places the controls have now, then stores the raised
 * splitters, the control rectangles and the step area and lays out the shown panel again.
 * gsResizeMainWindow applies ResizeRule first and then takes the same path. SplitterDrag tracks
 * only the grey bar; the position MouseUp hands back takes effect when a layout is run with it.
 */
#include "translator/editor/frame_layout.h"

#include <string>

#include "translator/editor/editor_lists.h"
#include "translator/editor/panel_layouts.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

namespace {
// A placement made on its own: a negative width or height cannot be made, so the control keeps
// the one it has (`was`) and the later steps read that one.
TwipRect Made(const TwipRect& was, int32_t left, int32_t top, int32_t width, int32_t height) {
  // Left and top are taken as given, even when negative; only the sizes are guarded. With
  // was.Width at 900, a width of -20 gives 900 and a width of 0 gives 0.
  return TwipRect{left, top, width < 0 ? was.Width : width, height < 0 ? was.Height : height};
}
}  // namespace

// The order of the steps matters because later rectangles read earlier ones: the tree's width
// gives the area's width, the combo's height gives the tree's top and height, and the first run
// button places the other three and the progress bar.
FrameLayout SizeControls(int32_t x, int32_t y, int32_t outerWidth, int32_t innerHeight, const FrameLayout& now,
                         const FrameDesign& d) {
  FrameLayout f;
  f.x = x = std::max(x, kMinSplitterX);
  f.y = y = std::max(y, kMinSplitterY);
  const int32_t areaLeft = x + d.splitterWidth;
  f.cmbJobs = Made(now.cmbJobs, 20, 0, x - 20, d.comboHeight);
  // This pass is needed for the width, which areaWidth reads next; the top and height are settled
  // in the second pass.
  f.tvJob = Made(now.tvJob, 20, now.tvJob.Top, x - 20, now.tvJob.Height);
  // With x at 3000 and an outer width of 12000 the tree is 2980 wide, so the area gets 12000 -
  // 2980 - 75 - 120 = 8825. In a narrow window this can go below 0.
  const int32_t areaWidth = outerWidth - f.tvJob.Width - d.splitterWidth - 120;
  // The step area is a stored rectangle, not a control: its sizes are kept as computed.
  f.stepArea = Placement(areaLeft, 0, areaWidth, y);
  f.tvJob = Made(now.tvJob, 20, f.cmbJobs.Top + f.cmbJobs.Height, f.tvJob.Width, innerHeight - f.cmbJobs.Height);
  f.picStepRules = Made(now.picStepRules, areaLeft, y + d.hSplitterHeight, areaWidth,
                        f.tvJob.Height - y - d.hSplitterHeight - 40 - d.jobProgressHeight);
  f.imgSplitter = Made(now.imgSplitter, x, f.stepArea.Top, d.splitterWidth, f.tvJob.Height);
  // The grey bars take only these here; a drag gives them the rest when it starts.
  f.picSplitter = Made(now.picSplitter, now.picSplitter.Left, f.stepArea.Top, now.picSplitter.Width, f.tvJob.Height);
  f.imgHSplitter = Made(now.imgHSplitter, areaLeft, y, areaWidth, d.hSplitterHeight);
  f.picHSplitter = Made(now.picHSplitter, areaLeft, now.picHSplitter.Top, areaWidth, now.picHSplitter.Height);
  TwipRect& first = f.cmdRunJob[0];
  // An area 8825 wide gives each button 8825 / 4 - 20 = 2186, and from a left of 3075 the second
  // button starts at 3075 + 2186 + 15 = 5276.
  first = Made(now.cmdRunJob[0], areaLeft, innerHeight - d.runButtonHeight, areaWidth / 4 - 20, d.runButtonHeight);
  for (size_t i = 1; i < f.cmdRunJob.size(); ++i) {
    const TwipRect& before = f.cmdRunJob[i - 1];
    f.cmdRunJob[i] = Made(now.cmdRunJob[i], before.Left + before.Width + 15, first.Top, first.Width,
                          d.runButtonHeight);
  }
  f.pgbJob = Made(now.pgbJob, f.picStepRules.Left, first.Top - d.jobProgressHeight, f.picStepRules.Width,
                  d.jobProgressHeight);
  f.lblNoStepView = Made(now.lblNoStepView, 0, 0, static_cast<int32_t>(0.6 * f.stepArea.Width), 255);
  f.lblNoStepView.Left = areaLeft + (f.stepArea.Width - f.lblNoStepView.Width) / 2;
  f.lblNoStepView.Top = f.stepArea.Height / 2 + f.stepArea.Top - 50;
  f.frameMarginNote = Made(now.frameMarginNote, 20, f.stepArea.Top, x - 20, innerHeight);
  const TwipRect& m = f.frameMarginNote;
  f.lblMarginNote = Made(now.lblMarginNote, m.Left + 80, f.stepArea.Top + 300, m.Width - 160, m.Height - 400);
  // The gap below the picture equals the gap beside it: a note 2980 wide leaves (2980 - 1215) / 2
  // = 882 at the left, and the picture ends 882 above the note's bottom.
  f.imgLogo = Made(now.imgLogo, m.Left + (m.Width - d.logoWidth) / 2,
                   m.Top + m.Height - d.logoHeight - (m.Width - d.logoWidth) / 2, d.logoWidth, d.logoHeight);
  return f;
}

void ResizeRule(int32_t& outerWidth, int32_t innerWidth, int32_t& splitterX) {
  if (outerWidth < kMinWindowWidth) outerWidth = kMinWindowWidth;
  const int32_t least = static_cast<int32_t>(0.15 * innerWidth);
  if (splitterX < least) splitterX = least;
}

void SplitterDrag::MouseDown(bool vertical, const TwipRect& image) {
  vertical_ = vertical;
  // The vertical bar is half as wide as its image, 37 for a width of 75; the horizontal bar takes
  // the image's whole rectangle.
  bar_ = vertical ? TwipRect{image.Left, image.Top, image.Width / 2, image.Height} : image;
  barVisible_ = dragging_ = true;
}

void SplitterDrag::MouseMove(int32_t within, const TwipRect& image, int32_t outerWidth, int32_t innerHeight) {
  if (!dragging_) return;
  if (vertical_) {
    int32_t pos = image.Left + within;
    // The right limit is applied last, so it wins in a window narrower than 1000: at 800 the bar
    // stands at 300.
    pos = std::min(std::max(pos, 500), outerWidth - 500);
    bar_.Left = pos;
  } else {
    // Only the bottom is limited here; a position above 2500 is raised later by SizeControls.
    bar_.Top = std::min(image.Top + within, innerHeight - 500);
  }
}

bool SplitterDrag::MouseUp(int32_t& x, int32_t& y) {
  if (!dragging_) return false;
  // Just the dragged direction is written, so the caller's other position stays as it was.
  if (vertical_) {
    x = bar_.Left;
  } else {
    y = bar_.Top;
  }
  Lost();
  return true;
}

void SplitterDrag::Lost() { dragging_ = barVisible_ = false; }

namespace {
// Each part of a placement is made on its own: a negative width or height (a window too small
// for the layout) is skipped and the control keeps the one it had.
void SetSize(float& to, int32_t size) {
  if (size >= 0) to = static_cast<float>(size);
}

TwipRect RectOf(const WindowModel& w, const std::string& name) {
  const WindowControl* c = w.Find(name);
  // A control the model does not hold counts as a rectangle of zeros.
  if (!c) return {};
  return TwipRect{static_cast<int32_t>(c->Left), static_cast<int32_t>(c->Top), static_cast<int32_t>(c->Width),
                  static_cast<int32_t>(c->Height)};
}

// The places the frame's controls have now: a placement that cannot be made keeps them.
FrameLayout PlacesNow(const WindowModel& w) {
  // x, y and stepArea keep their defaults, since SizeControls does not read them from `now`.
  FrameLayout f;
  f.cmbJobs = RectOf(w, "cmbJobs");
  f.tvJob = RectOf(w, "tvJob");
  f.picStepRules = RectOf(w, "picStepRules");
  f.imgSplitter = RectOf(w, "imgSplitter");
  f.picSplitter = RectOf(w, "picSplitter");
  f.imgHSplitter = RectOf(w, "imgHSplitter");
  f.picHSplitter = RectOf(w, "picHSplitter");
  for (size_t i = 0; i < f.cmdRunJob.size(); ++i) f.cmdRunJob[i] = RectOf(w, "cmdRunJob(" + std::to_string(i) + ")");
  f.pgbJob = RectOf(w, "pgbJob");
  f.lblNoStepView = RectOf(w, "lblNoStepView");
  f.frameMarginNote = RectOf(w, "frameMarginNote");
  f.lblMarginNote = RectOf(w, "lblMarginNote");
  f.imgLogo = RectOf(w, "imgLogo");
  return f;
}

void Set(WindowModel& w, const std::string& name, const TwipRect& r) {
  WindowControl& c = w[name];
  c.Left = static_cast<float>(r.Left);
  c.Top = static_cast<float>(r.Top);
  SetSize(c.Width, r.Width);
  SetSize(c.Height, r.Height);
}
}  // namespace

void gsSizeControls(int32_t& x, int32_t& y) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  const FrameLayout f = SizeControls(x, y, w.width, w.innerHeight, PlacesNow(w));
  x = w.splitterX = f.x;
  y = w.splitterY = f.y;
  Set(w, "cmbJobs", f.cmbJobs);
  Set(w, "tvJob", f.tvJob);
  Set(w, "picStepRules", f.picStepRules);
  Set(w, "imgSplitter", f.imgSplitter);
  Set(w, "picSplitter", f.picSplitter);
  Set(w, "imgHSplitter", f.imgHSplitter);
  Set(w, "picHSplitter", f.picHSplitter);
  for (int i = 0; i < 4; ++i)
    Set(w, "cmdRunJob(" + std::to_string(i) + ")", f.cmdRunJob[static_cast<size_t>(i)]);
  Set(w, "pgbJob", f.pgbJob);
  Set(w, "lblNoStepView", f.lblNoStepView);
  Set(w, "frameMarginNote", f.frameMarginNote);
  Set(w, "lblMarginNote", f.lblMarginNote);
  Set(w, "imgLogo", f.imgLogo);
  w.panelLeft = static_cast<float>(f.stepArea.Left);
  w.panelTop = static_cast<float>(f.stepArea.Top);
  // The step area arrives with its sizes as computed, so negative ones are caught here and the old
  // panel sizes stay.
  SetSize(w.panelWidth, f.stepArea.Width);
  SetSize(w.panelHeight, f.stepArea.Height);
  gsLayoutPanel("picStepRules");
  // The panel shown last goes into the new step area.
  const std::string shown = w.currentPanel;
  if (!shown.empty() && w.Find(shown)) {
    WindowControl& p = w[shown];
    // A panel parked at -10000 or further left is out of sight and must not be pulled back into
    // view.
    if (p.Left > -10000) {
      p.Left = w.panelLeft;
      p.Top = w.panelTop;
      p.Width = w.panelWidth;
      p.Height = w.panelHeight;
      gsLayoutPanel(shown);
    }
  }
}

void gsResizeMainWindow() {
  WindowModel& w = State().window;
  ResizeRule(w.width, w.innerWidth, w.splitterX);
  int32_t x = w.splitterX, y = w.splitterY;
  gsSizeControls(x, y);
}

}  // namespace ventrix
