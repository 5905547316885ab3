// The splitter drags of the main window: while the mouse is down only the drag bar moves; the
// release moves the splitter and lays the window out once.
#include <cmath>
#include <cstdint>

#include "app/shell/main_layout.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// The sum relies on imgSplitter0 to imgSplitter3 being consecutive enumerators, so index 2 gives
// imgSplitter2. The mouse handlers reject anything outside 0 to 3 before they call this.
Ctl SplitterOf(int index) { return static_cast<Ctl>(static_cast<int>(Ctl::imgSplitter0) + index); }
Ctl DragBarOf(int index) { return static_cast<Ctl>(static_cast<int>(Ctl::picSplitter0) + index); }

}  // namespace

void MainLayout::imgSplitter_MouseDown(int index) {
  if (Program().window.gbAddBoardOpen || index < 0 || index > 3) return;
  const TwipRect& s = C(SplitterOf(index));
  TwipRect& bar = C(DragBarOf(index));
  bar.Left = s.Left;
  bar.Top = s.Top;
  // The width is rounded to a whole number and then halved as an integer, so the bar always gets a
  // whole width: 75 becomes 37, not 37.5.
  bar.Width = static_cast<double>(static_cast<int64_t>(std::llround(s.Width)) / 2);
  bar.Height = s.Height;
  Host().SetDragAutoRedraw(false);
  bar.Visible = true;
  mbSplitterMoving = true;
  Host().Placed();
}

void MainLayout::imgSplitter_MouseMove(int index, double x) {
  if (Program().window.gbAddBoardOpen || index < 0 || index > 3 || !mbSplitterMoving) return;
  // x is added to the splitter's own Left, which stays put during the drag, so successive moves do
  // not accumulate. With the splitter at 3000, x = 200 and then x = 250 put the bar at 3200 and
  // then 3250.
  C(DragBarOf(index)).Left = C(SplitterOf(index)).Left + x;
  Host().Placed();
}

void MainLayout::imgSplitter_MouseUp(int index) {
  if (Program().window.gbAddBoardOpen || index < 0 || index > 3) return;
  MainLayoutHost& host = Host();
  double xRight = C(Ctl::imgSplitter1).Left;
  double xLeft = C(Ctl::imgSplitter0).Left;
  // MouseDown placed the bar on the splitter, so a click without a move gives back the splitter's
  // own position here, still subject to the limits below.
  const double P = C(DragBarOf(index)).Left;
  const double W = form.innerWidth;
  switch (index) {
    // The left splitter is held between 10% and 90% of the inner width. With W = 10000, P = 500
    // gives 1000 and P = 9500 gives 9000.
    case 0: xLeft = 0.1 * W > P ? 0.1 * W : (P <= 0.9 * W ? P : 0.9 * W); break;
    case 1:
      xRight = P > 0.9 * W ? 0.9 * W : (0.2 * W > P ? 0.2 * W : P);
      // The pane width is taken from the clamped position: with W = 10000 and P = 1000, xRight is
      // 2000 and the width 8000.
      msngRightPaneWidth = W - xRight;
      break;
    case 2:
      C(Ctl::imgSplitter2).Left = P < 500 ? 500 : (P > 7500 ? 7500 : P);
      host.ResizeProbesView();
      break;
    case 3:
      C(Ctl::imgSplitter3).Left = P < 2000 ? 2000 : (P > 6000 ? 6000 : P);
      host.ResizeRevisionView();
      break;
  }
  C(DragBarOf(index)).Visible = false;
  mbSplitterMoving = false;
  // Only splitters 0 and 1 need the whole form laid out; 2 and 3 have already been moved and their
  // view resized in the switch.
  if (index <= 1) {
    host.SetHideViews(true);
    psFormResize(xLeft, xRight);
    host.SetDragAutoRedraw(true);
    host.SetHideViews(false);
    host.SaveMainFormLayout();
  } else {
    host.SetDragAutoRedraw(true);
  }
  host.Placed();
}

void MainLayout::imgHSplitter_MouseDown() {
  TwipRect bar = C(Ctl::imgHSplitter);
  bar.Visible = true;
  C(Ctl::picHSplitter) = bar;
  mbSplitterMoving = true;
  Host().Placed();
}

void MainLayout::imgHSplitter_MouseMove(double y) {
  if (!mbSplitterMoving) return;
  const double T = C(Ctl::imgHSplitter).Top + y;
  const double limit = kMaxHSplitterShare * form.innerHeight;
  C(Ctl::picHSplitter).Top = T < kMinHSplitterTop ? kMinHSplitterTop : (T > limit ? limit : T);
  Host().Placed();
}

void MainLayout::imgHSplitter_MouseUp() {
  MainLayoutHost& host = Host();
  C(Ctl::imgHSplitter).Top = C(Ctl::picHSplitter).Top;
  host.SetBoardViewsHidden(true);
  psFormResize(C(Ctl::imgSplitter0).Left, C(Ctl::imgSplitter1).Left);
  C(Ctl::picHSplitter).Visible = false;
  // Written with "." whatever the locale; read back with "." or ",".
  SaveTarnwickSetting("HSplitterTop", platform::FormatSingle(static_cast<float>(C(Ctl::imgHSplitter).Top)));
  host.SetBoardViewsHidden(false);
  mbSplitterMoving = false;
  host.Placed();
}

// Ends a drag without applying it: the bars are hidden and the flag is cleared, but no splitter
// moves and no layout runs. Without a drag in progress it does nothing.
void MainLayout::SplitterDragLost() {
  if (!mbSplitterMoving) return;
  for (Ctl c : {Ctl::picSplitter0, Ctl::picSplitter1, Ctl::picSplitter2, Ctl::picSplitter3, Ctl::picHSplitter,
                Ctl::picViewSplitter0, Ctl::picViewSplitter1, Ctl::picViewSplitter2})
    C(c).Visible = false;
  mbSplitterMoving = false;
  Host().SetDragAutoRedraw(true);
  Host().Placed();
}

void MainLayout::BringSplittersToFront() {
  MainLayoutHost& host = Host();
  for (int i = 0; i <= 3; ++i) {
    host.BringToFront(DragBarOf(i));
    host.BringToFront(SplitterOf(i));
  }
  for (Ctl c : {Ctl::imgHSplitter, Ctl::picHSplitter, Ctl::imgViewSplitter1, Ctl::imgViewSplitter0,
                Ctl::picViewSplitter0, Ctl::picViewSplitter1})
    host.BringToFront(c);
}

}  // namespace qx
