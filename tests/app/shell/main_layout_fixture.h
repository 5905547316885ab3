/*
 * Runs the layout pass and the splitter drags with no real window behind them. SetUp attaches the
 * recording host to the layout and gives it a 9000 by 7000 twip interior; a test then calls the
 * layout and checks both the control rectangles and the host's records. Redraws are only counted,
 * so their order against the logged calls is not recorded.
 */
#pragma once
// A main window layout without a window: a host that records what the layout asks of the window
// and the program, and a layout of a given inner size.
#include <string>
#include <vector>

#include "app/shell/main_layout.h"
#include "app/base/program_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

class RecordingLayoutHost : public MainLayoutHost {
 public:
  // Only noted: form keeps its widths unless the layout changes them itself.
  void SetOuterWidth(double twips) override { outerWidths.push_back(twips); }
  void RedrawThumbNail1() override { ++thumbRedraws; }
  void FitThumbNail2() override { ++thumbFits; }
  void RedrawViewPorts() override { ++viewRedraws; }
  void SetHideViews(bool hide) override { calls.push_back(hide ? "HideViews" : "ShowViews"); }
  void SetDragAutoRedraw(bool on) override { calls.push_back(on ? "DragRedrawOn" : "DragRedrawOff"); }
  void SetBoardViewsHidden(bool hide) override {
    calls.push_back(hide ? "HideBoardViews" : "ShowBoardViews");
  }
  void SetThumbNailsHidden(bool hide) override { calls.push_back(hide ? "HideThumbs" : "ShowThumbs"); }
  void FocusMainView() override { calls.push_back("Focus"); }
  void SaveMainFormLayout() override { calls.push_back("SaveLayout"); }
  void RefreshSettingsList() override { calls.push_back("RefreshSettings"); }
  bool UnselectDrawingElements() override {
    calls.push_back("Unselect");
    return somethingSelected;
  }
  void BringToFront(Ctl c) override { front.push_back(c); }
  std::vector<double> outerWidths;
  std::vector<std::string> calls;
  std::vector<Ctl> front;
  int thumbRedraws = 0, thumbFits = 0, viewRedraws = 0;
  bool somethingSelected = false;
};

class MainLayoutTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    layout = &MainFormLayout();
    layout->SetHost(&host);
    SetSize(9000, 7000);
  }
  void TearDown() override {
    // The host dies with the fixture, so the layout must let go of it first.
    layout->SetHost(nullptr);
    ShellTest::TearDown();
  }
  void SetSize(double innerWidth, double innerHeight) {
    layout->form.innerWidth = innerWidth;
    layout->form.outerWidth = innerWidth + 120;
    layout->form.innerHeight = innerHeight;
  }
  TwipRect& C(Ctl c) { return layout->C(c); }
  MainWindowValues& V() { return Program().window; }
  // Presses a sideways splitter, moves it to `x` twips of the window and releases it.
  void DragSplitter(int index, double x) {
    layout->imgSplitter_MouseDown(index);
    // MouseMove wants an offset from the splitter's left edge, so a splitter at 2000 dragged to
    // 3000 gets 1000. The cast needs imgSplitter0 and its followers to be consecutive in Ctl.
    layout->imgSplitter_MouseMove(index,
                                  x - C(static_cast<Ctl>(static_cast<int>(Ctl::imgSplitter0) + index)).Left);
    layout->imgSplitter_MouseUp(index);
  }
  RecordingLayoutHost host;
  MainLayout* layout = nullptr;
};

}  // namespace qx::test
