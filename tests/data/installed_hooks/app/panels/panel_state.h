#pragma once

namespace qx {

// The panel's selection: the panel reads the column; the row it only writes.
struct PanelState {
  int row = 0;
  int column = 0;
};

PanelState& PanelSelection();

}  // namespace qx
