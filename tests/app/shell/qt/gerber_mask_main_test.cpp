// The Gerber Load window in mask mode in the shown main window (offscreen), on the video board:
// a solder mask loaded with "Load Current" makes the counted ICT access forgotten and the DFT
// panel count its access pads again through the hook the main window installs.
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <string>

#include "app/analysis/dft_settings_window.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/session.h"
#include "app/model/compare_part.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/board_commands.h"
#include "app/views/gerber_load_form.h"
#include "app/views/qt/gerber_window.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class GerberMaskMainTest : public ShownMainWindowTest {};

TEST_F(GerberMaskMainTest, LoadedSolderMaskCountsTheAccessPadsAgain) {
  const auto data = std::filesystem::path(quorvex::test::SharedDataDir());
  const auto video = data / "gencad" / "video.cad";
  const auto mask = data / "gerber" / "kicad9-video" / "gerber" / "video-F_Mask.gts";
  if (!std::filesystem::exists(video) || !std::filesystem::exists(mask))
    GTEST_SKIP() << "sample files not found: " << video << ", " << mask;
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  dft->Panel().psRunDFTAnalysis(board, true);
  dft->Apply();
  const auto my = gfGetMyCB(board.get());
  ASSERT_NE(my, nullptr);
  ASSERT_GT(my->Parts().Count(), 0);
  clsPart& part = *my->Parts().Item(1);
  part.HasCountedICTPadAccess = part.HasCountedProbeAccess = true;  // counted under the old mask

  // The main window's own recount, watched: it runs once, after the counted access was forgotten.
  ASSERT_TRUE(DftAccessPadsRunHook());
  auto installed = DftAccessPadsRunHook();
  int runs = 0;
  bool forgottenFirst = false;
  DftAccessPadsRunHook() = [&] {
    ++runs;
    forgottenFirst = !part.HasCountedICTPadAccess && !part.HasCountedProbeAccess;
    installed();
  };

  gsOpenGerberLoad(true);  // the board menu's "Gerber Mask Layers"
  auto* gerber = ShownWindow<GerberWindow>();
  ASSERT_NE(gerber, nullptr);
  ASSERT_TRUE(gfrmGerber().maskMode);
  const int topMask = 1;  // the rows: top paste, top solder mask, bottom paste, bottom solder mask
  ASSERT_EQ(gfrmGerber().CellText(topMask, 3), "Solder Mask");
  messages->QueueText(mask.string());
  Q_EMIT gerber->Grid()->cellDoubleClicked(topMask, 0);  // the path cell double-clicked
  ASSERT_EQ(gfrmGerber().rows[topMask].Path, mask.string());
  QPushButton* load = nullptr;
  for (auto* b : gerber->findChildren<QPushButton*>())
    if (b->text() == "Load Current") load = b;
  ASSERT_NE(load, nullptr);
  load->click();
  DftAccessPadsRunHook() = installed;
  ASSERT_EQ(gfrmGerber().loadedRows, std::vector<int32_t>{topMask});
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(forgottenFirst);
  EXPECT_FALSE(my->PadsLoaded());
  gerber->close();
}

}  // namespace
}  // namespace qx::test
