// The main window's timers on the fake clock: redraw suppression, deferred resize and the
// general-purpose time-out.
#include <algorithm>

#include "app/base/session.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/timer.h"
#include "tests/app/shell/main_layout_fixture.h"

namespace qx::test {
namespace {

class TimersTest : public MainLayoutTest {
 protected:
  static void Advance(int64_t ms) { platform::Clock().Advance(ms); }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
  }
};

class RedrawHost : public RecordingLayoutHost {
 public:
  void SetBoardViewsAutoRedraw(bool on) override {
    MainLayoutHost::SetBoardViewsAutoRedraw(on);
    calls.push_back(on ? "AutoRedrawOn" : "AutoRedrawOff");
  }
};

TEST_F(TimersTest, SuppressedRedrawComesBackOnce800msAfterTheLastCall) {
  RedrawHost redraw;
  layout->SetHost(&redraw);
  qsb::Quorvex& view = CurrentSession().LoadView();
  for (int i = 0; i < 3; ++i) {
    gsSuppressQuorvexRedraw(0);
    EXPECT_FALSE(view.AutoRedraw());
    Advance(300);
  }
  // The last call was 300 ms ago.
  Advance(499);
  EXPECT_FALSE(view.AutoRedraw());
  Advance(1);
  EXPECT_TRUE(view.AutoRedraw());
  Advance(5000);
  EXPECT_EQ(std::count(redraw.calls.begin(), redraw.calls.end(), "AutoRedrawOn"), 1);
  EXPECT_FALSE(layout->tmrAutoRedraw.Enabled());
  // A call with 2000 waits two seconds.
  gsSuppressQuorvexRedraw(2000);
  Advance(1999);
  EXPECT_FALSE(view.AutoRedraw());
  Advance(1);
  EXPECT_TRUE(view.AutoRedraw());
}

// The wait is rounded to whole milliseconds; none or a negative one is 800.
TEST_F(TimersTest, SuppressedRedrawWaitsTheRoundedInterval) {
  RedrawHost redraw;
  layout->SetHost(&redraw);
  qsb::Quorvex& view = CurrentSession().LoadView();
  struct Row {
    float interval;
    int64_t wait;
  };
  for (const Row& r : {Row{250.4f, 250}, Row{250.6f, 251}, Row{-5, 800}, Row{0, 800}}) {
    SCOPED_TRACE(r.interval);
    gsSuppressQuorvexRedraw(r.interval);
    Advance(r.wait - 1);
    EXPECT_FALSE(view.AutoRedraw());
    Advance(1);
    EXPECT_TRUE(view.AutoRedraw());
  }
}

TEST_F(TimersTest, AutoRedrawTimerFiresOnceAfterTheWindowIsMade) {
  ResetProgramState();
  RedrawHost redraw;
  layout = &MainFormLayout();
  layout->SetHost(&redraw);
  Advance(799);
  EXPECT_TRUE(redraw.calls.empty());
  Advance(2000);
  EXPECT_EQ(redraw.calls, std::vector<std::string>{"AutoRedrawOn"});
  layout->SetHost(&host);
}

TEST_F(TimersTest, BurstOfResizeEventsGivesOneLayoutPass) {
  Program().gbMainFormReady = true;
  const int64_t passes = layout->layoutPasses;
  for (int t = 0; t < 2000; t += 50) {
    layout->Form_Resize();
    Advance(50);
  }
  layout->Form_Resize();  // the last event
  EXPECT_EQ(layout->layoutPasses, passes);
  Advance(199);
  EXPECT_EQ(layout->layoutPasses, passes);
  Advance(1);
  EXPECT_EQ(layout->layoutPasses, passes + 1);
  EXPECT_FALSE(layout->tmrResize.Enabled());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"HideThumbs", "Focus", "ShowThumbs"}));
  Advance(1000);
  EXPECT_EQ(layout->layoutPasses, passes + 1);
}

TEST_F(TimersTest, MinimisedOrNotReadyLaysNothingOut) {
  const int64_t passes = layout->layoutPasses;
  // Not ready: no timer.
  layout->Form_Resize();
  EXPECT_FALSE(layout->tmrResize.Enabled());
  // Ready, then cleared before the tick: the tick lays nothing out.
  Program().gbMainFormReady = true;
  layout->Form_Resize();
  Program().gbMainFormReady = false;
  Advance(200);
  EXPECT_FALSE(layout->tmrResize.Enabled());
  // Minimised: the timer runs, its tick lays nothing out; restoring lays out once.
  Program().gbMainFormReady = true;
  layout->form.state = FormWindowState::Minimized;
  layout->Form_Resize();
  EXPECT_TRUE(layout->tmrResize.Enabled());
  Advance(200);
  EXPECT_EQ(layout->layoutPasses, passes);
  layout->form.state = FormWindowState::Normal;
  layout->Form_Resize();
  Advance(200);
  EXPECT_EQ(layout->layoutPasses, passes + 1);
}

TEST_F(TimersTest, GeneralPurposeTimerSetsTheDownloadTimeOut) {
  platform::Timer& t = layout->tmrGeneralPurpose0;
  EXPECT_FALSE(t.Enabled());
  t.Stop();
  t.SetInterval(10000);
  t.Start();
  Advance(9999);
  EXPECT_FALSE(V().gbDownloadTimedOut);
  Advance(1);
  EXPECT_TRUE(V().gbDownloadTimedOut);
  EXPECT_TRUE(t.Enabled());            // keeps firing until the next check restarts it
  layout->tmrGeneralPurpose_Timer(1);  // other elements do nothing
}

}  // namespace
}  // namespace qx::test
