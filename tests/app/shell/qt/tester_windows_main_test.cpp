// Testers > "Print" on the shown main window: the Vitrox writers are placed 1200 twips right of and
// below the main window's corner, the other keys show their writer where it was, and every writer
// ends in the normal window state.
#include <QAction>
#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/flying_probes_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/testers/qt/vision_window.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

class TesterWindowsTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    sample.Build();
    CurrentSession().SetCurrentProduct(sample.product);
    CurrentSession().SetCurrentBoard(sample.board);
    window->move(0, 0);
    window->resize(400, 300);
    QApplication::processEvents();
  }
  // Testers > "Print" for the key; the shown writer of type W.
  template <typename W>
  W* Print(const char* key) {
    Program().tables.currentTesterKey = key;
    window->MainMenuCommands().MenuClick("Testers");
    QAction* print = window->MainBars().EntryAction("mnuTesters(0)");
    EXPECT_NE(print, nullptr);
    if (!print) return nullptr;
    print->trigger();
    QApplication::processEvents();
    return ShownWindow<W>();
  }
  template <typename W>
  QWidget* PrintAs(const char* key) {
    return Print<W>(key);
  }
  // Where a window asked to stand at `at` stands: inside the screen's available area.
  static QPoint OnScreen(QPoint at, const QWidget& w) {
    const QRect area = w.screen()->availableGeometry();
    const QSize size = w.frameGeometry().size();
    return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()))};
  }
  qsb::test::CV3070Board sample;
};

TEST_F(TesterWindowsTest, VitroxWritersArePlacedBesideTheMainWindow) {
  // 1200 twips right of and below the main window's outer corner (its frame).
  const QPoint corner = window->frameGeometry().topLeft() + QPoint(80, 80);
  const QPoint elsewhere(300, 250);  // a place the corner's is not, on any screen
  // The X-ray writer: "C5DX|" shows it where it is, "VAXI|" places it.
  auto* xray = Print<Corvane5DXWindow>("C5DX|");
  ASSERT_NE(xray, nullptr);
  xray->resize(200, 150);
  xray->move(elsewhere);
  ASSERT_EQ(Print<Corvane5DXWindow>("C5DX|"), xray);
  EXPECT_EQ(xray->pos(), OnScreen(elsewhere, *xray));
  ASSERT_EQ(Print<Corvane5DXWindow>("VAXI|"), xray);
  EXPECT_EQ(xray->pos(), OnScreen(corner, *xray));
  // The optical writer: "YTAOI|" shows it where it is, "VAOI|" places it.
  auto* vision = Print<VisionWindow>("YTAOI|");
  ASSERT_NE(vision, nullptr);
  vision->resize(200, 150);
  vision->move(elsewhere);
  ASSERT_EQ(Print<VisionWindow>("YTAOI|"), vision);
  EXPECT_EQ(vision->pos(), OnScreen(elsewhere, *vision));
  ASSERT_EQ(Print<VisionWindow>("VAOI|"), vision);
  EXPECT_EQ(vision->pos(), OnScreen(corner, *vision));
}

// The 3070 board-file writer (both modes) and the flying-probe writer are shown where they were,
// not placed over the main window.
TEST_F(TesterWindowsTest, The3070AndFlyingProbeWritersAreShownWhereTheyWere) {
  struct Case {
    const char* key;
    QWidget* (TesterWindowsTest::*print)(const char*);
  };
  const Case cases[] = {
      {"KZ3070|", &TesterWindowsTest::PrintAs<TestProgrammerWindow>},
      {"I5000|", &TesterWindowsTest::PrintAs<TestProgrammerWindow>},
      {"TKYA|", &TesterWindowsTest::PrintAs<FlyingProbesWindow>},
  };
  const QPoint elsewhere(0, 10);  // neither the corner (80, 80) nor under the view ports
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QWidget* writer = (this->*c.print)(c.key);
    ASSERT_NE(writer, nullptr);
    writer->move(elsewhere);
    QApplication::processEvents();
    const QPoint before = writer->pos();
    ASSERT_EQ((this->*c.print)(c.key), writer);
    EXPECT_EQ(writer->pos(), before);
  }
}

// The optical writer binds the main window's current board itself (through SetTester): asked for
// again on the board it shows, it does not bind that board again, so the packages it made from the
// board's parts are not made a second time.
TEST_F(TesterWindowsTest, TheOpticalWriterIsNotBoundAgainToTheBoardItShows) {
  auto* vision = Print<VisionWindow>("YTAOI|");
  ASSERT_NE(vision, nullptr);
  qsb::GCPackages& packages = sample.product->Packages();
  ASSERT_GT(packages.Count(), 0);
  while (packages.Count() > 0) packages.Remove(1);
  ASSERT_EQ(Print<VisionWindow>("VAOI|"), vision);
  EXPECT_EQ(packages.Count(), 0);
}

TEST_F(TesterWindowsTest, EveryWriterEndsInTheNormalState) {
  struct Case {
    const char* key;
    QWidget* (TesterWindowsTest::*print)(const char*);
  };
  const Case cases[] = {
      {"KZ3070|", &TesterWindowsTest::PrintAs<TestProgrammerWindow>},
      {"TKYA|", &TesterWindowsTest::PrintAs<FlyingProbesWindow>},
      {"VAXI|", &TesterWindowsTest::PrintAs<Corvane5DXWindow>},
      {"VAOI|", &TesterWindowsTest::PrintAs<VisionWindow>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QWidget* writer = (this->*c.print)(c.key);
    ASSERT_NE(writer, nullptr);
    writer->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(writer->isMaximized());
    ASSERT_EQ((this->*c.print)(c.key), writer);
    EXPECT_FALSE(writer->isMaximized());
    EXPECT_FALSE(writer->isMinimized());
  }
}

}  // namespace
}  // namespace qx::test
