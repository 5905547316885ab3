#pragma once
// The debugger panel's controls in twips: their places as designed, and the panel's resize,
// which stretches the two status bars, stacks the three buttons under them and gives the line
// buffer the room beside the buttons.
#include <cstdint>

#include "asciitemplates/control/rowlex.h"

namespace rowlex {

struct DebugPanelLayout {
  ControlRect sbMatchLine{0, 0, 7332, 252, true}, sbTemplateLine{0, 280, 7332, 252, true},
      chkSingleStep{120, 600, 1932, 192, true}, chkHaltOnMatch{120, 840, 1692, 192, true},
      chkHaltOnLine{120, 1080, 1812, 192, true}, txtLineNumber{2040, 1040, 492, 288, true},
      cmdNext{2880, 600, 1332, 252, true}, cmdContinue{2880, 860, 1332, 252, true},
      cmdCancel{2880, 1130, 1332, 252, true}, lstLineBuffer{4320, 600, 2772, 816, true};
};

// The panel's Resize for an inner width and height in twips. A step whose width or height would
// come out below 0 is skipped, so the control keeps its last place.
void ResizeDebugPanel(DebugPanelLayout& layout, int32_t width, int32_t height);

}  // namespace rowlex
