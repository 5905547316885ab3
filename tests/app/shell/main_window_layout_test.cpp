// The main window's layout: first run, saved size and splitters, clamping, damaged values.
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/base/program_settings.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/settings_list.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using LayoutTest = ShellTest;

// A pixel is 15 twips here, so a window 600 pixels wide measures 9000.
double InnerWidthTwips(MainForm& w) { return w.width() * 15.0; }

void ExpectFirstRun(MainForm& w) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(w.geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(w.width(), screen.width());
  // The height leaves 400 twips free, about 26.7 pixels. The window has whole pixels, hence the
  // tolerance of 1.
  EXPECT_NEAR(w.height(), screen.height() - 400 / 15.0, 1.0);
  // The tolerance of 15 twips is one pixel.
  EXPECT_NEAR(w.SplitterLeft(0), 0.25 * InnerWidthTwips(w), 15);
  EXPECT_NEAR(w.SplitterLeft(1), 0.8 * InnerWidthTwips(w), 15);
}

TEST_F(LayoutTest, FirstRunFillsTheScreenWidth) {
  MainForm w;
  ExpectFirstRun(w);
  // The load leaves the program's title alone in the caption (the tester joins it later).
  EXPECT_EQ(w.windowTitle().toStdString(), kProgramTitle);
}

TEST_F(LayoutTest, SavedSizeAndSplittersComeBack) {
  double right = 0;
  {
    MainForm w;
    w.show();
    w.setGeometry(30, 40, 600, 420);
    w.psFormResize(2400, 6900);
    // The right pane keeps the width the first layout gave it; the splitter follows the edge.
    right = w.SplitterLeft(1);
    // The first layout gives the right pane a fifth of the screen's width, and half of the 9000
    // twips caps it. On a screen 1920 pixels wide that is 5760, cut to 4500, which puts the
    // splitter at 4500.
    const double firstPane = 0.2 * QGuiApplication::primaryScreen()->geometry().width() * 15.0;
    EXPECT_NEAR(right, 9000 - std::min(firstPane, 4500.0), 15);
    w.gsSaveMainFormLayout();
    w.hide();
  }
  // Pixels times 15: 30, 40, 600 and 420 become 450, 600, 9000 and 6300.
  EXPECT_EQ(GetTarnwickSetting("MainFormSize", ""), "450|600|9000|6300");
  MainForm again;
  EXPECT_EQ(again.geometry(), QRect(30, 40, 600, 420));
  EXPECT_EQ(again.SplitterLeft(0), 2400);
  EXPECT_EQ(again.SplitterLeft(1), right);
  // The panes follow the splitters once shown.
  again.show();
  EXPECT_NEAR(again.Panes().Widget(Ctl::picProject0)->width(), 2400 / 15, 2);
}

TEST_F(LayoutTest, SplittersAreClampedIntoTheirRanges) {
  SaveTarnwickSetting("MainFormSize", "0|0|9000|6000");
  struct Case {
    double left, right, wantLeft, wantRightShare;
  };
  // On a width of 9000 the left splitter is raised from 200 to 1000, and the right one is held
  // between 0.6 and 0.95, that is 5400 and 8550. The last case lies within both ranges and is
  // kept.
  for (const Case& c :
       {Case{200, 0.99, 1000, 0.95}, Case{3000, 0.3, 3000, 0.6}, Case{1500, 0.7, 1500, 0.7}}) {
    SaveTarnwickSetting("QXImgSplitLeft", std::to_string(c.left));
    SaveTarnwickSetting("QXImgSplitRight", std::to_string(c.right * 9000));
    MainForm w;
    EXPECT_EQ(w.SplitterLeft(0), c.wantLeft);
    EXPECT_NEAR(w.SplitterLeft(1), c.wantRightShare * InnerWidthTwips(w), 1) << c.right;
  }
}

TEST_F(LayoutTest, AnUnusableSavedSizeFallsBackToTheFirstRunLayout) {
  // A negative or oversized number, empty parts and a width without a leading number each discard
  // the whole saved value, not just the bad part.
  for (const char* damaged : {"0|0|-5|6000", "0|0|9e99|6000", "|||", "0|0|x9000|6000", "9e99|0|9000|6000"}) {
    SaveTarnwickSetting("MainFormSize", damaged);
    MainForm w;
    ExpectFirstRun(w);
  }
}

TEST_F(LayoutTest, EachSavedPartIsReadByItsLeadingNumber) {
  struct Case {
    const char* saved;
    QRect want;
  };
  // "abc" counts as 0, "150x" as 150 twips or 10 pixels, and "6000.4.5" stops at the second point.
  // Blanks inside a number are skipped, so " 1 50" is 150.
  for (const Case& c : {Case{"abc|0|9000|6000", QRect(0, 0, 600, 400)},
                        Case{"150x|30 px|9000twips|6000.4.5", QRect(10, 2, 600, 400)},
                        Case{" 300 | 1 50|9000|6000", QRect(20, 10, 600, 400)}}) {
    SaveTarnwickSetting("MainFormSize", c.saved);
    MainForm w;
    EXPECT_EQ(w.geometry(), c.want) << c.saved;
    // With a usable size but no saved splitter, the left one starts at 0.2 of the width, not at
    // the 0.25 of a first run.
    EXPECT_EQ(w.SplitterLeft(0), 0.2 * InnerWidthTwips(w)) << c.saved;
  }
}

TEST_F(LayoutTest, FewerThanFourSavedPartsKeepTheDesignedLayout) {
  // A plain window of the same base class supplies the geometry that must remain untouched.
  const QRect designed = QMainWindow().geometry();
  for (const char* saved : {"10|20|9000", "150", "150|150"}) {
    SaveTarnwickSetting("MainFormSize", saved);
    MainForm w;
    EXPECT_EQ(w.geometry(), designed) << saved;
    EXPECT_EQ(w.SplitterLeft(0), 3000) << saved;
    EXPECT_EQ(w.SplitterLeft(1), 9000) << saved;
  }
}

TEST_F(LayoutTest, ClosingMaximisedOrHiddenKeepsTheSavedLayout) {
  SaveTarnwickSetting("MainFormSize", "15|15|9000|6000");
  MainForm w;
  w.gsSaveMainFormLayout();  // not visible
  w.showMaximized();
  w.gsSaveMainFormLayout();
  EXPECT_EQ(GetTarnwickSetting("MainFormSize", ""), "15|15|9000|6000");
  // The splitters are not written either: the key still returns the default passed in.
  EXPECT_EQ(GetTarnwickSetting("QXImgSplitLeft", "none"), "none");
}

}  // namespace
}  // namespace qx::test
