#include "translator/editor/frame_layout.h"

#include <string>

#include "translator/editor/editor_lists.h"
#include "translator/editor/panel_layouts.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

FrameLayout SizeControls(int32_t x, int32_t y, int32_t outerWidth, int32_t innerHeight,
                         const FrameDesign& d) {
  FrameLayout f;
  f.x = x = std::max(x, kMinSplitterX);
  f.y = y = std::max(y, kMinSplitterY);
  const int32_t treeWidth = x - 20;
  const int32_t areaLeft = x + d.splitterWidth;
  const int32_t areaWidth = outerWidth - treeWidth - d.splitterWidth - 120;
  f.cmbJobs = Placement(20, 0, treeWidth, d.comboHeight);
  const int32_t treeHeight = innerHeight - d.comboHeight;
  f.tvJob = Placement(20, d.comboHeight, treeWidth, treeHeight);
  f.stepArea = Placement(areaLeft, 0, areaWidth, y);
  f.picStepRules = Placement(areaLeft, y + d.hSplitterHeight, areaWidth,
                         treeHeight - y - d.hSplitterHeight - 40 - d.jobProgressHeight);
  f.imgSplitter = Placement(x, 0, d.splitterWidth, treeHeight);
  f.picSplitter = Placement(x, 0, d.splitterWidth / 2, treeHeight);
  f.imgHSplitter = Placement(areaLeft, y, areaWidth, d.hSplitterHeight);
  f.picHSplitter = f.imgHSplitter;
  const int32_t buttonWidth = areaWidth / 4 - 20;
  int32_t left = areaLeft;
  for (TwipRect& b : f.cmdRunJob) {
    b = Placement(left, innerHeight - d.runButtonHeight, buttonWidth, d.runButtonHeight);
    left = b.Left + b.Width + 15;
  }
  f.pgbJob = Placement(f.picStepRules.Left, f.cmdRunJob[0].Top - d.jobProgressHeight, f.picStepRules.Width,
                   d.jobProgressHeight);
  const int32_t labelWidth = static_cast<int32_t>(0.6 * f.stepArea.Width);
  f.lblNoStepView = Placement(areaLeft + (f.stepArea.Width - labelWidth) / 2,
                          f.stepArea.Height / 2 + f.stepArea.Top - 50, labelWidth, 255);
  f.frameMarginNote = Placement(20, f.stepArea.Top, x - 20, innerHeight);
  const TwipRect& m = f.frameMarginNote;
  f.lblMarginNote = Placement(m.Left + 80, f.stepArea.Top + 300, m.Width - 160, m.Height - 400);
  f.imgLogo = Placement(m.Left + (m.Width - d.logoWidth) / 2,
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
  bar_ = vertical ? TwipRect{image.Left, image.Top, image.Width / 2, image.Height} : image;
  barVisible_ = dragging_ = true;
}

void SplitterDrag::MouseMove(int32_t within, const TwipRect& image, int32_t outerWidth, int32_t innerHeight) {
  if (!dragging_) return;
  if (vertical_) {
    int32_t pos = image.Left + within;
    pos = std::min(std::max(pos, 500), outerWidth - 500);
    bar_.Left = pos;
  } else {
    bar_.Top = std::min(image.Top + within, innerHeight - 500);
  }
}

bool SplitterDrag::MouseUp(int32_t& x, int32_t& y) {
  if (!dragging_) return false;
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
  const FrameLayout f = SizeControls(x, y, w.width, w.innerHeight);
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
  SetSize(w.panelWidth, f.stepArea.Width);
  SetSize(w.panelHeight, f.stepArea.Height);
  gsLayoutPanel("picStepRules");
  // The panel shown last goes into the new step area.
  const std::string shown = w.currentPanel;
  if (!shown.empty() && w.Find(shown)) {
    WindowControl& p = w[shown];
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
