#pragma once
// The arguments of one drawing pass as the model's draw operations hand them on: the target,
// the view and its window, and the settings that every drawing below passes on unchanged.
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/rendering/render_state.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Settings of the view that the model's drawing passes on unchanged.
struct DrawSettings {
  int32_t options = 0;           // further drawing options of the view
  int32_t viewValue = 0;         // the view's value for layers, drawing objects, keepouts and the
                                 // outline (the main view passes 0)
  int32_t partBodyValue = 0;     // the view's value for the parts' bodies
  int32_t backColor = 16777215;  // the view's background colour
  float widthFactor = 1;         // line width factor of drawing objects
  bool fullPass = true;          // a full (not an incremental) pass
  bool targetVisible = true;     // whether the target window is shown at all
};

struct DrawPass {
  std::string viewKey;
  platform::DrawingSurface* surface = nullptr;
  bool toScreen = true;
  qviSides side = qviSides::qvBoth;
  ViewWindow window;
  DrawSettings settings;
  // The view's reset switch and pass flag for this call of the system's drawing.
  bool reset = true;
  bool passFlag = false;
};

}  // namespace qsb
