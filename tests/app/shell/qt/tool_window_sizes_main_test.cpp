// The tool windows a test engineer opens on a real board fit a 1600 x 1000 screen: none opens
// larger, and none needs more room than that to show its controls.
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <set>
#include <string>

#include "app/shell/qt/main_command_bars.h"
#include "app/shell/tool_windows.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using ToolWindowSizesMainTest = ShownMainWindowTest;

TEST_F(ToolWindowSizesMainTest, TheWindowsOfTheJobFitAScreenOf1600By1000) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  // The spacing analyzer, the plate windows, the tester programmers, the optical window, the
  // libraries and the board editor.
  const std::set<std::string> forms = {"frmProbeResize", "frmPlateReports", "frmPlates", "frmTRI",  "frmTeradyne",
                                       "frmVision",      "frmDFTSettings",  "frmTestMatrix", "frmPackages",
                                       "frmCBEdit"};
  for (const std::string& form : forms) {
    window->CommandHost().OpenForm(FormRequest{form, FormPlacement::ShowForm});
    QApplication::processEvents();
  }
  std::set<std::string> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const std::string name = w->objectName().toStdString();
    if (!w->isVisible() || !forms.count(name)) continue;
    shown.insert(name);
    SCOPED_TRACE(name);
    EXPECT_LE(w->frameGeometry().width(), 1600);
    EXPECT_LE(w->frameGeometry().height(), 1000);
    EXPECT_LE(w->minimumSizeHint().width(), 1600);
    EXPECT_LE(w->minimumSizeHint().height(), 1000);
  }
  EXPECT_EQ(shown, forms) << "every window opened from its form name";
}

}  // namespace
}  // namespace qx::test
