// The board probe counts listed again from the shown main window (the Probe Coverage frame's
// "NCN" button, offscreen): the DFT panel lists its nets access again while it shows probe
// access, and leaves that list as it was while it shows pad access.
#include <QToolButton>

#include <filesystem>
#include <string>

#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/current_item_widget.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using DftProbeCountsMainTest = ShownMainWindowTest;

TEST_F(DftProbeCountsMainTest, TheProbeCountsRelistTheNetsAccessOfProbeAccessOnly) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  DftPanel& panel = dft->Panel();
  panel.psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
  ASSERT_NE(panel.Analysis(), nullptr);
  auto* page = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  QToolButton* ncn = page->ToolButton(2, "NCN");
  ASSERT_NE(ncn, nullptr);
  const bool option = Program().flags.completionOptions[0];
  struct Case {
    const char* access;  // the nets access page's button
    const char* key;     // a row that access lists
    bool relisted;
  };
  for (const Case& c : {Case{"ProbeAccess", "ProbeNets", true}, Case{"PadAccess", "PadAccessNets", false}}) {
    SCOPED_TRACE(c.access);
    panel.AccessButtonClick(0, c.access);
    platform::ListView& nets = panel.List(6);
    ASSERT_NE(nets.Find(c.key), nullptr);
    nets.Clear();
    ncn->click();
    EXPECT_EQ(nets.Find(c.key) != nullptr, c.relisted);
  }
  Program().flags.completionOptions[0] = option;
}

}  // namespace
}  // namespace qx::test
