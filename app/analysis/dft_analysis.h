#pragma once
// The design-for-test analysis of one board and the program-wide access pad definitions, as far as
// the probe model needs them today.
#include "app/analysis/dft_pads.h"

namespace qx {

class clsDFTAnalysis {};

// The program-wide access pad definitions; none while none are loaded.
clsDFTPads* gDFTPads();
// Installs the definitions gDFTPads answers (null: none); the caller keeps them alive.
void gsSetDFTPads(clsDFTPads* pads);

}  // namespace qx
