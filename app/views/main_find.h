#pragma once
// The main window's find requests: the text search of the find window over the grid the design
// centre shows (compare report rows, DFT analysis grids), and the LookUp menu's commands (the
// search window, the pads of the current net, a pad by its name).
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/grid_find.h"

namespace platform {
class DataGrid;
}

namespace qx {

class clsDFTAnalysis;

class MainFind final : public FindTarget {
 public:
  // The 1-based position of the last hit; 0 with none (the next search starts at the top).
  int32_t mlFindPos = 0;
  // The grids a hit is selected in (null: none): dbgCompare(0) and (5), dbgDFTAnalysis(2) and (4).
  platform::DataGrid* compareProbesGrid = nullptr;
  platform::DataGrid* compareRecordsGrid = nullptr;
  platform::DataGrid* dftPadsGrid = nullptr;
  platform::DataGrid* dftNetsGrid = nullptr;
  // What the DFT panel shows: the selected tab's key, whether grid n is visible, its analysis.
  std::function<std::string()> dftTabKey;
  std::function<bool(int32_t)> dftGridVisible;
  std::function<clsDFTAnalysis*()> dftAnalysis;
  // LookUp 0 to 2: the search window for nets, probes or parts.
  std::function<void(int32_t)> openSearch;
  // LookUp 5: the Net frame shows its "Pads" tab (the page sets it).
  std::function<void()> showPadsTab;

  // The find window's "Find Next": true on a hit; a miss says "String not found!" and starts over.
  bool Find(const std::string& text, bool columnFlag, bool wholeWord) override;
  // The LookUp menu's entry `index`; nothing without a current board.
  void psRunLookUp(int32_t index);
};

MainFind& gMainFind();

}  // namespace qx
