// Marks set by a click, as a user sets them on a board without tooling holes: ViewPort > Set Mark 1
// (or 2), "On Mouse Click" of the menu that pops up, a click on a bare point of the board in the
// main view. With Snap To Objects on the click snaps to nothing and sets no mark; with it off the
// mark goes on the clicked point, and the board tree's "Tooling" > "Add Tooling Hole At Mark 1"
// (or 2) drills the hole there.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/board_drills.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/main_views.h"
#include "app/views/qt/markers_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class MarkClickMainTest : public ShownMainWindowTest {
 protected:
  // The markers menu the timer pops up after a "Set Mark" row, waited for as the user waits.
  QMenu* PoppedMarkersMenu() {
    auto* markers = window->findChild<MarkersWindow*>("frmMarkers");
    if (!markers) return nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!(markers->LastMenu() && markers->LastMenu()->isVisible()) && waited.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    return markers->LastMenu() && markers->LastMenu()->isVisible() ? markers->LastMenu() : nullptr;
  }
  static QAction* ActionStartingWith(QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions())
      if (action->text().startsWith(caption)) return action;
    return nullptr;
  }
  // The first node of any project tree whose tag is the tag, with its tree.
  static std::pair<platform::TreeView*, std::string> NodeByTag(const std::string& tag) {
    for (int index = 0; index <= trees::kTester; ++index) {
      platform::TreeView* tree = ProjectTree(index);
      if (!tree) continue;
      std::vector<const platform::TreeNode*> open(tree->TopNodes().begin(), tree->TopNodes().end());
      while (!open.empty()) {
        const platform::TreeNode* node = open.back();
        open.pop_back();
        if (node->Tag() == tag) return {tree, node->Key()};
        open.insert(open.end(), node->Children().begin(), node->Children().end());
      }
    }
    return {nullptr, {}};
  }
};

TEST_F(MarkClickMainTest, AMarkSetByAClickTakesTheToolingHole) {
  const fs::path video = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  if (video.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  EventDevices devices;
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", video.string(),
                                        [&] { messages->QueueAnswer(platform::MsgBoxResult::No); }));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  const auto toolingBefore = gfGetToolingDrill(board.get());
  const int32_t holesBefore = toolingBefore ? toolingBefore->DrillCount() : 0;

  QuorvexWidget& widget = window->Quorvex1();
  qsb::Quorvex& view = widget.View();
  view.FitObjectInView(board.get(), 80);
  widget.Refresh();
  // Points of the board with nothing under them to snap to (no part, no pad near), as a tooling
  // hole's place near a corner is; each click lands on the pixel nearest to its point.
  auto top = board->Layers()->Item("TOP");
  ASSERT_TRUE(top);
  platform::QtRasterSurface& picture = widget.Picture();
  auto pixelOf = [&](float bx, float by) {
    return QPoint(static_cast<int>(std::lround(view.PictureLeft() / 15 + picture.UserToPixelX(bx))),
                  static_cast<int>(std::lround(view.PictureTop() / 15 + picture.UserToPixelY(by))));
  };
  auto emptySpot = [&](float fromX, float& spotX, float& spotY) {
    for (float fx = fromX; fx < fromX + 0.45f; fx += 0.05f)
      for (float fy = 0.05f; fy < 0.5f; fy += 0.05f) {
        spotX = board->MinX() + fx * (board->MaxX() - board->MinX());
        spotY = board->MinY() + fy * (board->MaxY() - board->MinY());
        bool clear = !board->Parts()->Find(spotX, spotY, qsb::qviSides::qvTop);
        for (int32_t i = 1; clear && i <= top->PadCount(); ++i)
          clear = std::hypot(top->PadX(i) - spotX, top->PadY(i) - spotY) > 0.3;
        if (clear) return true;
      }
    return false;
  };
  const double inchPerPixel = std::fabs(1.0 / (picture.UserToPixelX(1) - picture.UserToPixelX(0)));
  const auto [tree, tooling] = NodeByTag("TLHS|");
  ASSERT_NE(tree, nullptr);

  // ViewPort > Set Mark n, then "On Mouse Click" of its menu, the click, and the board tree's
  // "Tooling" > "Add Tooling Hole At Mark n" (0.125 inch), for each mark at a spot of its own.
  for (const int which : {1, 2}) {
    SCOPED_TRACE(which);
    float spotX = 0, spotY = 0;
    ASSERT_TRUE(emptySpot(which == 1 ? 0.05f : 0.5f, spotX, spotY)) << "an empty spot on the board";
    const QPoint at = pixelOf(spotX, spotY);
    const auto mark = which == 1 ? qsb::qviWhichMarker::qvMarker1 : qsb::qviWhichMarker::qvMarker2;
    QAction* snapToObjects = window->MainBars().EntryAction("mnuMarkers(2)");
    ASSERT_NE(snapToObjects, nullptr);
    auto clickWithTheMarkMenu = [&] {
      QAction* setMark = window->MainBars().EntryAction(which == 1 ? "mnuMarkers(0)" : "mnuMarkers(1)");
      ASSERT_NE(setMark, nullptr);
      setMark->trigger();
      QMenu* menu = PoppedMarkersMenu();
      ASSERT_NE(menu, nullptr) << "the Set Mark menu pops up";
      QAction* onClick = ActionStartingWith(*menu, "On Mouse Click");
      ASSERT_NE(onClick, nullptr);
      onClick->trigger();
      menu->close();
      Press(widget, at, Qt::LeftButton);
      Release(widget, at, Qt::LeftButton);
      QApplication::processEvents();
    };
    // Snap To Objects on: nothing to snap to, no mark.
    if (window->Views().gMouseDownSnap == 0) snapToObjects->trigger();
    ASSERT_NE(window->Views().gMouseDownSnap, 0);
    clickWithTheMarkMenu();
    EXPECT_FALSE(view.Marker(mark)) << "a bare point with snapping on takes no mark";
    window->Views().CancelCursor();
    // Snap To Objects off: the mark goes on the clicked point.
    snapToObjects->trigger();
    ASSERT_EQ(window->Views().gMouseDownSnap, 0);
    clickWithTheMarkMenu();
    float x = 0, y = 0;
    ASSERT_TRUE(view.Marker(mark, &x, &y)) << "the click set the mark";
    EXPECT_NEAR(x, spotX, 2 * inchPerPixel);
    EXPECT_NEAR(y, spotY, 2 * inchPerPixel);
    EXPECT_EQ(window->Views().gCursorMode, 0);

    messages->ClearShown();
    messages->QueuePopup({"Add Tooling Hole At Mark " + std::to_string(which)});
    messages->QueueText("0.125");
    tree->UserRightClick(tooling);
    for (const auto& shown : messages->Shown()) EXPECT_NE(shown.text, "Marker not set!");
    const auto drill = gfGetToolingDrill(board.get());
    ASSERT_TRUE(drill);
    ASSERT_EQ(drill->DrillCount(), holesBefore + which);
    EXPECT_NEAR(drill->DrillX(drill->DrillCount()), x, 1e-4);
    EXPECT_NEAR(drill->DrillY(drill->DrillCount()), y, 1e-4);
    EXPECT_NEAR(drill->DrillDiameter(drill->DrillCount()), 0.125, 1e-4);
  }
}

}  // namespace
}  // namespace qx::test
