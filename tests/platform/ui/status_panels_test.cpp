/*
 * Checks how a ProgressBar limits its value and takes a cancel, and how a StatusBar switches
 * between its panels and one simple text. The user's part is played by UserCancel and UserClick,
 * and the answers come back through the Cancel and PanelClick callbacks.
 */
#include <gtest/gtest.h>

#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"

namespace {

using namespace platform;

// Both interfaces add to the same counter, so the count is clear only while one control uses the
// window.
struct CountingWindow final : ProgressWindow, StatusBarWindow {
  void ProgressChanged() override { ++changes; }
  void StatusChanged() override { ++changes; }
  int changes = 0;
};

TEST(ProgressBar, IncrementNeverPassesTheMaximum) {
  struct Case {
    int32_t max, start, step, value;
  } cases[] = {
      {100, 95, 5, 100}, {100, 100, 1, 100}, {100, 95, 10, 95},
      {100, 0, -1, 0},   {3, 1, 2, 3},       {0, 0, 1, 1},  // max 0 is 1
  };
  // A step that would pass the maximum is dropped, not cut short: 95 + 10 is over 100, so the
  // value stays 95, while 95 + 5 lands on 100.
  for (const Case& c : cases) {
    ProgressBar bar;
    // Show comes first because it starts a run at 0 of 100 and would undo a maximum or value set
    // earlier.
    bar.Show("Loading pads");
    bar.SetMax(c.max);
    bar.SetValue(c.start);
    bar.Increment(c.step);
    EXPECT_EQ(bar.Value(), c.value) << c.max << " " << c.start << " " << c.step;
  }
}

TEST(ProgressBar, CancelCountsOnlyWhileShownAndOffered) {
  ProgressBar bar;
  int cancels = 0;
  bar.Cancel = [&] { ++cancels; };
  bar.UserCancel();  // hidden
  bar.Show("Placing probes");
  bar.UserCancel();  // no cancel offered
  EXPECT_FALSE(bar.Cancelled());
  bar.Show("Loading pads (Esc to Cancel)", true);
  bar.SetValue(40);
  bar.UserCancel();
  bar.UserCancel();  // once is enough
  EXPECT_TRUE(bar.Cancelled());
  EXPECT_EQ(cancels, 1);
  // A new run starts at 0 of 100 with no cancel pending.
  bar.SetMax(7);
  bar.Show("Next");
  EXPECT_FALSE(bar.Cancelled());
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Value(), 0);
  bar.Hide();
  EXPECT_FALSE(bar.Visible());
}

TEST(StatusBar, SimpleTextCoversThePanelsUntilTheyReturn) {
  StatusBar status;
  CountingWindow window;
  status.SetWindow(&window);
  std::vector<std::string> clicks;
  status.PanelClick = [&](const std::string& key) { clicks.push_back(key); };
  ASSERT_TRUE(status.AddPanel({"units", "Inches", 80}));
  ASSERT_TRUE(status.AddPanel({"xy", "", 0}));
  EXPECT_FALSE(status.AddPanel({"units", "again", 10}));
  EXPECT_FALSE(status.AddPanel({"", "no key", 10}));
  EXPECT_TRUE(status.SetText("xy", "1.250, 3.500"));
  EXPECT_FALSE(status.SetText("none", "x"));
  status.UserClick("units");
  status.ShowSimple("Loading Board...");
  status.UserClick("units");  // covered
  EXPECT_TRUE(status.Simple());
  status.ShowPanels();
  status.SetVisible("units", false);
  status.UserClick("units");  // hidden
  status.UserClick("xy");
  EXPECT_EQ(clicks, (std::vector<std::string>{"units", "xy"}));
  EXPECT_EQ(status.Find("xy")->text, "1.250, 3.500");
  // Six matches the calls that took effect: two panels added, one text set, the simple text shown,
  // the panels brought back and one panel hidden. Refused calls and clicks add nothing.
  EXPECT_EQ(window.changes, 6);
}

}  // namespace
