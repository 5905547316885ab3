#include "app/shell/display_refresh.h"

#include <exception>

#include "app/base/display_units.h"
#include "app/shell/main_tree_events.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_state.h"
#include "app/probes/probes_panel.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"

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
  // The plate module's refresh guard: a plate is not chosen while the displays are refreshed.
  struct Flag {
    bool& f;
    explicit Flag(bool& b) : f(b) { f = true; }
    ~Flag() { f = false; }
  } flag(PlateDesign().refreshGuard);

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

// The defaults of DisplayRefreshTargets that nothing installed: they do nothing and note that they ran.
void DisplayRefreshTargets::SetKeepoutUnits(int32_t /*units*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::SetKeepoutUnits");
}

void DisplayRefreshTargets::RefreshCutoutsGrid(const std::string& /*caption1*/, const std::string& /*caption2*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshCutoutsGrid");
}

std::string DisplayRefreshTargets::CutoutsColumnCaption(int /*column*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::CutoutsColumnCaption");
  return {};
}

void DisplayRefreshTargets::RefreshBeadLayersGrid() {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshBeadLayersGrid");
}

void DisplayRefreshTargets::GetNudgeSettings(int /*panel*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::GetNudgeSettings");
}

void DisplayRefreshTargets::RefreshCBPlacementTexts(qsb::CircuitBoard& /*board*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshCBPlacementTexts");
}

void DisplayRefreshTargets::RefreshPlateNodes() {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshPlateNodes");
}

// The placement panel's step sizes are the panel's own texts (its widget shows them).
void DisplayRefreshTargets::SetPlaceProbesSizes() { gProbesPanel().psShowStepSizes(); }

void DisplayRefreshTargets::SetNudgeText(const std::string& /*text*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::SetNudgeText");
}

void DisplayRefreshTargets::SetNudgeLabel(const std::string& /*caption*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::SetNudgeLabel");
}

std::string DisplayRefreshTargets::NudgeLabel() {
  platform::NoteReachedDefault("DisplayRefreshTargets::NudgeLabel");
  return "Nudge";
}

void DisplayRefreshTargets::ListMacroTree(bool /*selectFirst*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::ListMacroTree");
}

void DisplayRefreshTargets::RefreshBeadsDisplay() {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshBeadsDisplay");
}

void DisplayRefreshTargets::RefreshDFTDisplay() {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshDFTDisplay");
}

void DisplayRefreshTargets::RefreshNetGrid(int /*index*/) {
  platform::NoteReachedDefault("DisplayRefreshTargets::RefreshNetGrid");
}

std::vector<LoadedWindow> DisplayRefreshTargets::LoadedWindows() {
  platform::NoteReachedDefault("DisplayRefreshTargets::LoadedWindows");
  return {};
}

}  // namespace qx
