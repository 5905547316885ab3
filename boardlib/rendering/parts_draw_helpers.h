#pragma once
// What the part, pin and name drawing read of the views' drawing state: entries of the view
// colour table, whether the drawing goes to paper or shows as it will print, and a view colour
// under the printer palette.
#include <cstddef>
#include <cstdint>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"

namespace qsb {

// Entries of the view colour table.
inline constexpr size_t kViewNet1 = 1;
inline constexpr size_t kViewNet2 = 2;
inline constexpr size_t kViewPartsOutline = 3;
inline constexpr size_t kViewPads = 4;
inline constexpr size_t kViewTestPoints = 5;
inline constexpr size_t kViewPolarityPin = 18;
inline constexpr size_t kViewCurrentPartFill = 22;
inline constexpr size_t kViewOtherSideTop = 23;
inline constexpr size_t kViewOtherSideBottom = 24;
inline constexpr size_t kViewHiddenShadow = 27;

// The entry, or the colours the views give it at start while the table is not filled.
inline HighlightColor gfViewColor(size_t entry) {
  const auto& table = RenderingState().highlightColors;
  if (entry < table.size()) return table[entry];
  HighlightColor c;
  switch (entry) {
    case kViewPartsOutline: c.Screen = c.Printer = c.GreyScale = 9408399; break;
    case kViewCurrentPartFill: c.Screen = c.Printer = c.GreyScale = 65280; break;
    case kViewOtherSideTop:
    case kViewOtherSideBottom: c.Screen = c.Printer = c.GreyScale = 15724527; break;
    case kViewHiddenShadow: c.Screen = c.Printer = c.GreyScale = 14671839; break;
    default: break;
  }
  return c;
}

// Output goes to paper: the printer, or a view printing or previewing its page.
inline bool gfPrintingParts(bool toScreen) { return !toScreen || PrintingState().printPageOn; }
// The screen shows the drawing as it will print (print preview on).
inline bool gfPrintPaletteParts(bool toScreen) { return toScreen && PrintingState().printPreviewOn; }
// The entry's colour under the printer palette: grey scale its grey, black and white 0, colour
// its colour-print colour.
inline int32_t gfPaletteViewColor(size_t entry) {
  const HighlightColor c = gfViewColor(entry);
  switch (static_cast<qviPrinterPalette>(PrintingState().printerPalette)) {
    case qviPrinterPalette::qvBlackAndWhite: return 0;
    case qviPrinterPalette::qvColor: return c.Printer;
    default: return c.GreyScale;
  }
}

}  // namespace qsb
