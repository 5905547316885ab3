#pragma once
// Drawing one package on the package viewer's surface: its pads (through the package's own line
// array and shape tables), its body outline, its drill holes and its pin names, in that order.
// Package coordinates are the surface's user scale; the viewer sets the scale and clears the
// surface before the call.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/rendering/render_state.h"
#include "platform/ui/surface.h"

namespace qsb {

class GCPackage;

struct PackageDrawRequest {
  ViewWindow window;  // the visible area (borders belong to it)
  int32_t padLineColor = 0;
  int32_t padFillColor = 0;
  platform::FillStyle padFillStyle = platform::FillStyle::Solid;
  int32_t outlineColors[3] = {0, 0, 0};
  bool outlineSelected = false;
  std::string labelFont = "Arial";
  int32_t labelColor = 0;
  int32_t drillColor = 0;
  int32_t drillFillColor = 0;
  platform::FillStyle drillFillStyle = platform::FillStyle::Transparent;
};

void psDrawPackage(GCPackage& package, platform::DrawingSurface& surface, const PackageDrawRequest& request);
// Rebuilds the package's line array: for each pin an aperture select when its top shape code
// differs from the pin before's (the first compared with 0), then a flash at the pin.
void psBuildLineArray(GCPackage& package);
// A circle of the drill's diameter at every drilled pin inside the window, in the surface's
// current colours and fill style.
void psDrawDrillHoles(GCPackage& package, platform::DrawingSurface& surface, const ViewWindow& window);
// Pin names (the pin's number when it has none) of the pins inside the window, in size 6: level
// when the label fits the pad's width, else turned by 90 degrees when it fits its height and the
// font is no "MS " font, else not at all. On the printer (onScreen false) through the engine's
// printer. Stops when the cancel flag is set.
void psDrawPinNames(GCPackage& package, const bool& cancel, platform::DrawingSurface& surface, bool onScreen,
                    const std::string& fontName, int32_t labelColor, const ViewWindow& window);
// True when the font name begins with "MS " (without regard to case).
bool pfIsMSFont(std::string_view fontName);

}  // namespace qsb
