// The markers window opened from the main window's markers button menu, offscreen: a typed X in
// the Mark 1 row moves the main view's Mark 1.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QtTest/QTest>

#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/markers_form.h"
#include "app/views/qt/markers_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MarkersWindowQtTest = ShellTest;

TEST_F(MarkersWindowQtTest, MarkerOptionsOpensTheWindowAndATypedXMovesMark1) {
  MainForm w;
  w.show();
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "MarkerOptions");
  auto* window = static_cast<MarkersWindow*>(w.findChild<QWidget*>("frmMarkers"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Marker Options");

  QLineEdit* x = window->XBox(0);
  x->setText("2.5");
  QTest::keyClick(x, Qt::Key_Return);
  float mx = 0, my = 0;
  ASSERT_TRUE(w.Quorvex1().View().Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
  EXPECT_FLOAT_EQ(mx, 2.5f);
  EXPECT_FLOAT_EQ(my, 0.0f);
  EXPECT_EQ(window->YBox(0)->text().toStdString(), "0");

  // Cancel closes the window; the menu request of "Set Mark 1" pops one menu after the delay.
  QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "SetMark1");
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "SetMark1");
  QTRY_VERIFY(window->LastMenu() != nullptr);
  EXPECT_EQ(gfrmMarkers().TakePendingMenu(), -1);
  window->LastMenu()->close();
}

}  // namespace
}  // namespace qx::test
