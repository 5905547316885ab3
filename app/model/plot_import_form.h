#pragma once
// The "Plot File Import" settings of imported plot files: eight pen colours and the plot text
// font (name and bold), read from the program settings when the window loads and written back
// when it unloads. The window over it is PlotImportWindow.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/font.h"

namespace qx {

class frmPlotImport {
 public:
  static constexpr int kPenCount = 8;

  // Reads "PenColor0".."PenColor7", "PlotFileFontName" and "PlotFileFontBold". A stored colour
  // that is no whole number in the colour range reads as black (0).
  void Load();
  // Writes every pen colour, the font name and the bold flag ("True"/"False").
  void Unload() const;
  // A swatch click: the colour prompt; on OK the swatch takes the colour. True when it changed.
  bool PenColorClick(int index);
  // "Set Font" (or a click on the status bar): the font prompt preset with the current name,
  // size 8, not bold, not italic; on OK the name and bold flag are taken. True on OK.
  bool SetFontClick();
  // The font the prompt opens with.
  platform::FontSpec FontPreset() const;

  std::array<int32_t, kPenCount> penColors{};
  std::string fontName = "Arial Narrow";
  bool fontBold = false;
};

// The pen colour stored under a settings text: its whole number when it is one within
// 0..0xFFFFFF, else 0.
int32_t gfPenColorFromText(const std::string& text);

}  // namespace qx
