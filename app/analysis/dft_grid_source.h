#pragma once
// One result grid of the design-for-test analysis as a data grid's row source: the grid's
// requests go to the analysis's supplier of that grid.
#include <cstdint>
#include <string>

#include "app/analysis/dft_analysis.h"
#include "platform/ui/data_grid.h"

namespace qx {

class DftGridSource final : public platform::DataGridSource {
 public:
  // Grids: 0 probes, 1 pad spacing, 2 test pads, 3 beads of the ticked pad stack, 4 nets, 5 parts,
  // 6 scanned nets; any other gives no rows.
  DftGridSource(const clsDFTAnalysis& analysis, int32_t grid) : analysis_(analysis), grid_(grid) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    switch (grid_) {
      case 0: analysis_.ProbeCoverage_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 1: analysis_.PadSeparation_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 2: analysis_.TestPads_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 3: analysis_.PadStackBeads_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 4: analysis_.NetsList_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 5: analysis_.PartsList_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      case 6: analysis_.ScannedNets_UnboundReadData(buffer, startBookmark, readPriorRows); break;
      default: buffer.SetRowsFilled(0); break;
    }
  }

 private:
  const clsDFTAnalysis& analysis_;
  int32_t grid_;
};

}  // namespace qx
