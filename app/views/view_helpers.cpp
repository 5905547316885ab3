#include "app/views/view_helpers.h"

#include "app/shell/program_state.h"
#include "app/shell/session.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsUnloadOtherForms() { gsUnloadAllForms(); }

void gsAddFileToMRU(const std::string& path, const std::string& kind) {
  Program().recentFiles.gsAddFileToMRU(path, kind);
}

void gsSetViewArrow(float /*x*/, float /*y*/, int /*side*/, bool /*visible*/) {}

void gsReleasePlotDrawings() {}

void gsSaveProbeColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& t = Program().tables;
  for (size_t n = 0; n < t.probeTypes.size(); ++n)
    store->SaveSetting("Quorvex", "Probes", "Color" + std::to_string(n),
                       std::to_string(t.probeTypes[n].Color));
  store->SaveSetting("Quorvex", "Probes", "FlexProbeColor", std::to_string(t.FlexProbeColor));
}

void gsSavePadAccessColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& colors = Program().tables.rules.gPadAccessColors;
  for (size_t n = 0; n < colors.size(); ++n) {
    store->SaveSetting("Quorvex", "PadAccess", "Color" + std::to_string(n), std::to_string(colors[n]));
    // Where the start-up reads them back.
    store->SaveSetting("Quorvex", "Settings", "PadAccessColor" + std::to_string(n),
                       std::to_string(colors[n]));
  }
}

void gsInitLoadedProduct() {
  Session& session = CurrentSession();
  auto product = session.CurrentProduct();
  if (product && product->CircuitBoards().Count() > 0)
    session.SetCurrentBoard(product->CircuitBoards().Item(1));
}

}  // namespace qx
