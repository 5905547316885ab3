#include "app/shell/display_refresh.h"

#include <exception>

#include "app/base/display_units.h"
#include "app/shell/main_tree_events.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

template <typename F>
void RefreshStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The named window, when it is loaded and shown, refreshes itself.
void RefreshIfVisible(const std::vector<LoadedWindow>& windows, const std::string& name) {
  for (const LoadedWindow& w : windows)
    if (w.name == name && w.visible && w.refreshDisplay) RefreshStep(w.refreshDisplay);
}

}  // namespace

void RefreshDisplay(DisplayRefreshTargets& t) {
  MainWindowValues& v = Program().window;
  struct Flag {
    bool& f;
    explicit Flag(bool& b) : f(b) { f = true; }
    ~Flag() { f = false; }
  } flag(v.refreshing);

  const int32_t units = gfDisplayUnits();
  RefreshStep([&] { t.SetKeepoutUnits(units); });
  std::vector<LoadedWindow> windows;
  RefreshStep([&] { windows = t.LoadedWindows(); });
  for (const char* name : {"frmPackages", "frmPlates", "frmBeadDefaults"}) RefreshIfVisible(windows, name);
  if (v.designViewMode == 2) {
    RefreshStep([&] {
      t.RefreshCutoutsGrid(gfSetCaptionUnits(t.CutoutsColumnCaption(1)),
                           gfSetCaptionUnits(t.CutoutsColumnCaption(2)));
    });
    RefreshStep([&] { t.GetNudgeSettings(0); });
  } else if (v.designViewMode == 3) {
    RefreshStep([&] { t.RefreshBeadLayersGrid(); });
    RefreshStep([&] { t.GetNudgeSettings(1); });
  }
  RefreshStep([&] {
    if (auto product = CurrentSession().CurrentProduct())
      for (const auto& board : product->CircuitBoards())
        if (board) RefreshStep([&] { t.RefreshCBPlacementTexts(*board); });
  });
  RefreshStep([&] { t.RefreshPlateNodes(); });
  RefreshStep([&] { t.SetPlaceProbesSizes(); });
  RefreshStep([&] { t.SetNudgeText(platform::FormatSingle(gfConvInchesToDisplayUnits(v.nudgeStep, 3))); });
  RefreshStep([&] { t.SetNudgeLabel(gfSetCaptionUnits(t.NudgeLabel())); });
  if (ProjectTree(trees::kFixture)) RefreshStep([&] { t.RefreshPlateNodes(); });
  for (const LoadedWindow& w : windows)
    if (w.visible && w.refreshDisplay) RefreshStep(w.refreshDisplay);
  RefreshStep([&] { t.ListMacroTree(false); });
  RefreshStep([&] { t.RefreshBeadsDisplay(); });
  RefreshStep([&] { t.RefreshDFTDisplay(); });
  RefreshStep([&] { t.RefreshNetGrid(4); });
}

void ClearCBObjectVariables(const qsb::CircuitBoard* board) {
  if (!board) return;
  MainWindowServices& w = MainWindow();
  auto drop = [board](qsb::Quorvex* view) {
    if (view && view->CurrentCircuitBoard().get() == board) view->SetCurrentCircuitBoard(nullptr);
  };
  drop(w.ActiveBoardView());
  drop(w.BoardView(1));
  drop(w.BoardView(2));
}

void gsUpdateCBName(DisplayRefreshTargets& t, qsb::CircuitBoard& board) {
  for (int tree : {trees::kFixture, trees::kCircuitBoard, trees::kTester, trees::kCBDef})
    t.UpdateCBNodeText(tree, board);
}

}  // namespace qx
