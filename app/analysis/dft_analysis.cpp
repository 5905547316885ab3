#include "app/analysis/dft_analysis.h"

namespace qx {

namespace {
clsDFTPads* gInstalledPads = nullptr;  // nothing loads the definitions yet
}  // namespace

clsDFTPads* gDFTPads() { return gInstalledPads; }
void gsSetDFTPads(clsDFTPads* pads) { gInstalledPads = pads; }

}  // namespace qx
