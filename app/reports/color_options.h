#pragma once
// The probe and pad colour options without widgets (form "frmLumeroftOptions"): working copies of
// the probe colours, the pad access colours, the grid and alignment plot colours and the two pen
// widths. OK copies them back, saves the probe and pad access colours, recolours the current
// product's test points and redraws the views; Cancel drops the copies.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/base/probe_type_info.h"

namespace qx {

class frmLumeroftOptions {
 public:
  // The swatch of row 0 of the pad access colours always opens in this light grey.
  static constexpr int32_t kAccessibleSwatch = 0xDFDFDF;
  static constexpr const char* kPenWidthMessage = "Invalid value.  Enter a value between .001 and .1)";
  // The probe types of the six probe swatches: "Long", "100 Mil" .. "39 Mil", "Transfers".
  static constexpr int32_t kProbeSwatchTypes[6] = {8, 1, 2, 3, 4, 7};

  // Takes the working copies from the program-wide values.
  void Load();
  // The colour shown by a swatch: "probe" 0-5, "access" 0-7, "grid", "align".
  int32_t SwatchColor(const std::string& kind, int32_t index = 0) const;
  // A colour chosen for a swatch (a cancelled dialog calls nothing).
  void ChooseColor(const std::string& kind, int32_t index, int32_t color);
  // A pen width box (0 general, 1 grid) left with this text: false (message) when refused.
  bool SetPenWidth(int32_t index, const std::string& text);
  // The text a pen width box shows.
  std::string PenWidthText(int32_t index) const;
  // OK: the values go back, the colours are saved, the test points recoloured, the views redrawn.
  void OK();

  // Saves the probe and pad access colours in the user's settings (set by the program).
  std::function<void()> saveColors;

  float penWidth = 0, gridPenWidth = 0;
  int32_t gridColor = 0, alignColor = 0;
  std::array<int32_t, 8> padAccessColors{};
  std::vector<ProbeTypeInfo> probeTypes;
};

}  // namespace qx
