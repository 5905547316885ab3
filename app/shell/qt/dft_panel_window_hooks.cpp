#include "app/shell/qt/dft_panel_window_hooks.h"

#include <QPointer>

#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/net_display.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_window.h"
#include "app/views/current_item_page.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {
constexpr int32_t kDftLocateArrowColor = 0x00FF00;  // green
}  // namespace

void InstallDftPanelWindowHooks(class MainWindow& window, DftPanelWidget& dft) {
  DftPanelHooks& hooks = dft.Panel().Hooks();
  QPointer<class MainWindow> alive(&window);
  // A checked ICT access pad category colours the current product's pads by ICT access.
  hooks.padAccessColours = [alive] {
    if (!alive) return;
    SetPadAccessColorView(alive->Views(), CurrentSession().CurrentProduct().get(), true, 1);
    alive->Views().RedrawViewPorts();
  };
  // The analysis side top (1) or bottom (2): the main board view shows that side.
  hooks.turnBoardView = [alive](int32_t side) {
    if (!alive || (side != 1 && side != 2)) return;
    const auto s = static_cast<qsb::qviSides>(side);
    qsb::Quorvex& view = alive->Views().Quorvex1();
    if (view.Side() != s) alive->Views().SetSideView(side);
    view.SetSide(s);
  };
  // A probe, spacing, access pad or bead row: its net current without a redraw, then the main
  // board view alone turned to the item's side, centred on it and pointed at by a green
  // pointer-cross-tip arrow 1.
  hooks.locate = [alive](float x, float y, int32_t side, const std::shared_ptr<qsb::Net>& net) {
    if (!alive) return;
    MainViews& views = alive->Views();
    views.SetCurrentNet(net, true, nullptr);
    views.gsPointMainViewAt(x, y, side, kDftLocateArrowColor,
                            static_cast<int32_t>(qsb::qviArrowType::qvATPointerCrossTip));
  };
  // A parts grid row: its part becomes current, centred, without a redraw of its own.
  hooks.setCurrentPart = [alive](const std::shared_ptr<qsb::Part>& part) {
    if (alive && part) alive->Views().SetCurrentPart(part, true, true, nullptr);
  };
  // A nets or scanned nets row: its net current without a redraw, then its pads grid's pad
  // pointed at in both views (the panel redraws when no view moved).
  hooks.setCurrentNet = [alive](const std::shared_ptr<qsb::Net>& net) {
    if (alive && net) alive->Views().SetCurrentNet(net, true, nullptr);
  };
  hooks.netPadsSelectChange = [alive] {
    if (!alive) return false;
    MainViews& views = alive->Views();
    platform::DataGrid* pads = CurrentPage().NetGrid(kNetPadsGrid);
    if (!views.gNetDisplay || !pads) return false;
    return views.gNetDisplay->NetPadsSelectChange(*pads, &views.Quorvex1(), &views.Quorvex2(),
                                                  views.Quorvex2Visible(), views.gMyCB.get());
  };
  hooks.focusBoardView = [alive] {
    if (!alive) return;
    alive->activateWindow();
    alive->Quorvex1().setFocus();
  };
  hooks.incrementProgress = [alive](int32_t count) {
    if (alive) alive->MainMenuCommands().Progress().IncrementProgress(count);
  };
  hooks.progressBar = [alive]() -> platform::ProgressBar* {
    return alive ? &alive->MainMenuCommands().Progress().Bar() : nullptr;
  };
}

}  // namespace qx
