// The debugger panel's resize.
#include "asciitemplates/control/debug_panel_layout.h"

namespace rowlex {
namespace {

// Places one control; a negative width or height fails the step, which is then skipped.
void Place(ControlRect& r, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width < 0 || height < 0) return;
  r.Left = left;
  r.Top = top;
  r.Width = width;
  r.Height = height;
}

}  // namespace

void ResizeDebugPanel(DebugPanelLayout& l, int32_t w, int32_t h) {
  Place(l.sbMatchLine, 10, 10, w - 20, l.sbMatchLine.Height);
  Place(l.sbTemplateLine, 10, l.sbMatchLine.Bottom() + 10, w - 20, l.sbTemplateLine.Height);
  Place(l.cmdNext, l.cmdNext.Left, l.sbTemplateLine.Bottom() + 40, l.cmdNext.Width, l.cmdNext.Height);
  Place(l.cmdContinue, l.cmdNext.Left, l.cmdNext.Bottom() + 40, l.cmdContinue.Width, l.cmdContinue.Height);
  Place(l.cmdCancel, l.cmdNext.Left, l.cmdContinue.Bottom() + 40, l.cmdCancel.Width, l.cmdCancel.Height);
  const int32_t left = l.cmdNext.Left + l.cmdNext.Width + 20;
  Place(l.lstLineBuffer, left, l.cmdNext.Top, (w - left) / 2, h - l.sbTemplateLine.Bottom() - 20);
}

}  // namespace rowlex
