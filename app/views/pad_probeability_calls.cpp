// The board views' pad access colour view over the probeability colouring.
#include "app/model/dft_pads.h"
#include "app/model/pad_probeability.h"
#include "app/views/main_views_calls.h"

namespace qx {

bool MainViewsCalls::DFTPadsCleared() { return gDFTPads() && gDFTPads()->Cleared(); }

void MainViewsCalls::gsColorPadsByProbeability(qsb::Product* product, bool clear) {
  qx::gsColorPadsByProbeability(product, clear);
}

void MainViewsCalls::gsEvaluatePadProbeability(qsb::Product* product, bool flag) {
  qx::gsEvaluatePadProbeability(product, flag);
}

}  // namespace qx
