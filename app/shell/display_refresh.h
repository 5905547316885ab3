#pragma once
// Keeping the main window's displays in step with the model: RefreshDisplay redraws every
// unit-dependent text after the display units or the display offset changed (each step on its
// own: a window that cannot refresh keeps its old texts and stops nothing after it). What it
// asks of panels and windows goes through DisplayRefreshTargets. The board upkeep after a removal
// or a rename is the views' (app/views/board_view_upkeep.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// A loaded window other than the main window: its name, whether it is shown and its
// "RefreshDisplay" member (unset when the window has none).
struct LoadedWindow {
  std::string name;
  bool visible = false;
  std::function<void()> refreshDisplay;
};

class DisplayRefreshTargets {
 public:
  virtual ~DisplayRefreshTargets() = default;
  // The probe keepout control takes the display units.
  virtual void SetKeepoutUnits(int32_t units);
  // The cutouts grid's column captions (columns 1 and 2), refreshed keeping its position.
  virtual void RefreshCutoutsGrid(const std::string& caption1, const std::string& caption2);
  virtual std::string CutoutsColumnCaption(int column);
  virtual void RefreshBeadLayersGrid();
  // Reloads the nudge step of the plates (0) or bead (1) panel into Program().window.nudgeStep.
  virtual void GetNudgeSettings(int panel);
  // The placement node texts of the board in the fixture and circuit-board trees; the plate nodes.
  virtual void RefreshCBPlacementTexts(qsb::CircuitBoard& board);
  virtual void RefreshPlateNodes();
  virtual void SetPlaceProbesSizes();
  // txtNudge's text and lblNudge's caption.
  virtual void SetNudgeText(const std::string& text);
  virtual void SetNudgeLabel(const std::string& caption);
  virtual std::string NudgeLabel();
  virtual void ListMacroTree(bool selectFirst);
  virtual void RefreshBeadsDisplay();
  virtual void RefreshDFTDisplay();
  virtual void RefreshNetGrid(int index);
  // The loaded windows other than the main window.
  virtual std::vector<LoadedWindow> LoadedWindows();
};

void RefreshDisplay(DisplayRefreshTargets& targets);

}  // namespace qx
