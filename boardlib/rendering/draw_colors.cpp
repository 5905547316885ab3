#include "boardlib/rendering/draw_colors.h"

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

constexpr int16_t kHighlightBase = 1300;
constexpr int16_t kHighlightGreyBase = 1500;
constexpr int16_t kLayerBase = 1400;
constexpr int16_t kLayerGreyBase = 1600;
constexpr int32_t kHighlightCount = 31;
constexpr int32_t kNamedHighlights = 18;
constexpr int32_t kLayerTypeCount = 28;
constexpr int32_t kLayerGreyCount = 10;
constexpr int32_t kGrey8F = 0x8F8F8F;

// The text before the colon of a "name:colour" entry.
std::string NamePart(const std::string& text) { return text.substr(0, text.find(':')); }

// The decimal number after the colon; 0 when there is none.
int32_t ColorPart(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return 0;
  return platform::ToInt32(platform::LeadingNumber(text.substr(colon + 1)));
}

}  // namespace

void gsInitDefaultColors() {
  auto& colors = RenderingState().highlightColors;
  colors.assign(kHighlightCount, HighlightColor{});
  for (int32_t i = 0; i < kNamedHighlights; ++i) {
    const std::string text = LibraryStrings().Get(kHighlightBase + i);
    HighlightColor& c = colors[static_cast<size_t>(i)];
    c.Name = NamePart(text);
    c.Screen = ColorPart(text);
    c.GreyScale = ColorPart(LibraryStrings().Get(kHighlightGreyBase + i));
    c.Printer = c.Screen;
  }
  auto all = [&colors](size_t i, int32_t value) {
    colors[i].Screen = colors[i].Printer = colors[i].GreyScale = value;
  };
  colors[2].Screen = 0x00AC00;
  colors[4].Screen = 0xAFAFAF;
  colors[0].Screen = 0x0000FF;
  all(6, 0xDFDFDF);
  all(3, kGrey8F);
  colors[18].Screen = kGrey8F;
  colors[18].Printer = colors[4].Printer;
  colors[18].GreyScale = kGrey8F;
  colors[19].Screen = colors[19].Printer = 0xFF8000;
  colors[19].GreyScale = 0xDFDFDF;
  colors[20].Screen = colors[20].Printer = 0xFF0000;
  colors[21].Screen = colors[21].Printer = 0x00FF00;
  const int32_t screens22to26[] = {0x00FF00, 0xEFEFEF, 0xEFEFEF, 0xAFAFAF, 0x0000FF};
  for (size_t i = 0; i < 5; ++i) colors[22 + i].Screen = screens22to26[i];
  all(27, 0xDFDFDF);
  colors[30].Screen = 0x0000FF;
  colors[28].Screen = 0x4080FF;
  colors[29].Screen = 0xFF00FF;

  auto& layers = LayersState().layerTypeColors;
  layers.assign(kLayerTypeCount, LayerTypeColor{});
  for (int32_t i = 0; i < kLayerTypeCount; ++i) {
    LayerTypeColor& c = layers[static_cast<size_t>(i)];
    c.Screen = ColorPart(LibraryStrings().Get(kLayerBase + i));
    c.Printer = c.Screen;
    if (i < kLayerGreyCount) c.GreyScale = ColorPart(LibraryStrings().Get(kLayerGreyBase + i));
  }
  layers[4].Screen = kGrey8F;
  layers[8].Screen = kGrey8F;
}

void gsResetPalette() { PrintingState().printerPalette = 0; }

}  // namespace qsb
