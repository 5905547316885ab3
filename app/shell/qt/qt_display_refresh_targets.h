#pragma once
// What a display refresh (new display units or display offset) asks of the real main window:
// the package-height keepout control, its probes panel's step sizes and nudge box, the plates page's cutouts grid and nudge steps, the bead page, the project
// trees' placement and plate nodes, the macro tree, the DFT panel, the current-item page's net grids and
// the shown tool windows.
#include "app/shell/display_refresh.h"

namespace qx {

class MainWindow;

class QtDisplayRefreshTargets final : public DisplayRefreshTargets {
 public:
  explicit QtDisplayRefreshTargets(class MainWindow& window) : window_(window) {}

  void SetKeepoutUnits(int32_t units) override;
  void RefreshCutoutsGrid(const std::string& caption1, const std::string& caption2) override;
  std::string CutoutsColumnCaption(int column) override;
  void RefreshBeadLayersGrid() override;
  void GetNudgeSettings(int panel) override;
  void RefreshCBPlacementTexts(qsb::CircuitBoard& board) override;
  void RefreshPlateNodes() override;
  void SetPlaceProbesSizes() override;
  void SetNudgeText(const std::string& text) override;
  void SetNudgeLabel(const std::string& caption) override;
  std::string NudgeLabel() override;
  void ListMacroTree(bool selectFirst) override;
  void RefreshBeadsDisplay() override;
  void RefreshDFTDisplay() override;
  void RefreshNetGrid(int index) override;
  std::vector<LoadedWindow> LoadedWindows() override;

 private:
  class MainWindow& window_;
};

}  // namespace qx
