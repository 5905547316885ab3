// What the main views hand to the window's panels: the current items cleared, the probe display
// switches and the plates page.
#include <memory>

#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/plates_page.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"

namespace qx {

void MainViews::SetShowProbes(bool show) { qx::SetShowProbes(*this, show); }

void MainViews::ClearCurrentItems() {
  SetCurrentPart(nullptr, false, true, nullptr);
  SetCurrentNet(std::shared_ptr<qsb::Net>(), true, std::shared_ptr<qsb::Net>());
}

void MainViews::SetShowFlexProbes(bool show) { qx::SetShowFlexProbes(*this, show); }

void MainViews::SetPlatesView(bool show) {
  if (PlatesPage* page = ActivePlatesPage()) page->SetPlatesView(show);
}

void MainViews::ClearPlateSelection() {
  if (PlatesPage* page = ActivePlatesPage()) page->ClearPlateSelection();
}

}  // namespace qx
