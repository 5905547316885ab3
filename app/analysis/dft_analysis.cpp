#include "app/analysis/dft_analysis.h"

#include <memory>

#include "app/model/my_circuit_board.h"

namespace qx {

// The board's analysis is made on first use; it lives with the analysis, not with the model.
std::shared_ptr<clsDFTAnalysis> clsMyCircuitBoard::DFTAnalysis() {
  if (!movDFTAnalysis_) movDFTAnalysis_ = std::make_shared<clsDFTAnalysis>();
  return movDFTAnalysis_;
}

}  // namespace qx
