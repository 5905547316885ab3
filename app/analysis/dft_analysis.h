#pragma once
// The design-for-test analysis of one board, as far as the probe model needs it today.
#include "app/model/dft_pads.h"

namespace qx {

class clsDFTAnalysis {};

}  // namespace qx
