#pragma once
// The display options window's state without a window: tabs and their frames, the swatches and
// what a pick changes, the side, back colour and list choices, Apply, OK, Cancel, the colour
// options files, the layer colour reset and the view-port zoom factor. The Qt window
// (qt/options_window.h) shows it and hands the user's actions to it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/color_options.h"

namespace qx {

// The swatch arrays of the window.
enum class SwatchKind : int32_t {
  Layer,
  Highlight,
  Pointer,
  Rod,
  Plate,
  GuidePin,
  Access,
  ICTAccess,
  Probe,
  FlexProbe
};

struct OptionsTab {
  const char* caption;
  const char* key;
};
struct OptionsFrame {
  const char* caption;
  const char* tag;  // the key of the tab it belongs to
};

class OptionsDialog {
 public:
  static const std::array<OptionsTab, 8>& Tabs();
  static const std::array<OptionsFrame, 15>& Frames();

  explicit OptionsDialog(frmOptions& options) : options_(options) {}
  // The window's load: working copies of the shared tables, the values of the main view, the
  // options initialised and the copies taken at open.
  void Load();

  // Selects the tab with that key and shows its frames; a key no tab has is passed over.
  void SetTab(const std::string& key);
  const std::string& SelectedTab() const { return selectedTab_; }
  bool FrameVisible(int frame) const { return frameVisible_[static_cast<size_t>(frame)]; }

  // The colour a swatch shows.
  int32_t SwatchColor(SwatchKind kind, int index) const;
  // A swatch clicked: the colour dialog (a plate swatch preselects the colour last picked in it,
  // the others preselect nothing); a pick sets the value the swatch stands for. False when the
  // dialog was cancelled.
  bool PickSwatch(SwatchKind kind, int index);
  // The value behind a swatch takes the colour (as a pick does).
  void SetSwatchColor(SwatchKind kind, int index, int32_t color);

  // 1 top, 2 bottom.
  void SetSide(int32_t side);
  int32_t Side() const { return side_; }
  void SetBackColorOption(int32_t color) { backWhite_ = color == frmOptions::kWhite; }
  bool BackWhite() const { return backWhite_; }
  void ChooseBackColor(bool white);
  void ChoosePartHighlight(int32_t index);
  void ChooseMarkerStyle(int k, int32_t index);
  // The item data of the pointer lists: types 1, 5, 4, 6; widths 1 to 5.
  void ChooseArrowType(int k, int32_t listIndex);
  void ChooseArrowWidth(int k, int32_t listIndex);
  static const std::array<std::pair<const char*, int32_t>, 4>& ArrowTypeItems();
  // The list index showing a type (-1 none) or width (0 for an unknown width).
  static int32_t ArrowTypeIndex(int32_t type);
  static int32_t ArrowWidthIndex(int32_t width);

  void Apply();
  void OK();
  void Cancel();
  bool Applied() const { return applied_; }

  // File menu: "Open" and "Save" of a colour options file; Edit, "Reset Layer Colors".
  void OpenColorFile();
  void SaveColorFile();
  void ResetLayerColors();
  // Settings menu: the caption shows the zoom factor; the item asks for a new one.
  std::string ZoomMenuCaption() const;
  // Returns the factor passed to the main view; 0 when none was (cancelled or refused).
  float AskZoomFactor();

 private:
  void ShowTabFrames(const std::string& key);
  frmOptions& options_;
  std::string selectedTab_ = "Layers";
  std::array<bool, 15> frameVisible_{};
  int32_t side_ = 1;
  bool backWhite_ = true;
  bool applied_ = false;
  int32_t lastPicked_ = 0;  // the colour dialog's colour, last picked in this opening
};

}  // namespace qx
