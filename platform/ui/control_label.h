#pragma once
// Labels and command buttons of a control, as state: place and size in the control's twips,
// caption, tool tip, tag, visibility, enabled state, colours and font. The host draws them.
#include <cstdint>
#include <string>

namespace platform {

struct ControlLabel {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  std::string ToolTipText;
  std::string Tag;
  bool Visible = true;
  bool Enabled = true;
  bool FontBold = false;
  std::string FontName;  // empty: the host's own face
  float FontSize = 8;
  int32_t BackColor = 0xFFFFFF;
  int32_t ForeColor = 0;
};

}  // namespace platform
