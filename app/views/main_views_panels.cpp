// What the main views hand to the window's panels: the probe display switches and the plates
// page.
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/plates_page.h"

namespace qx {

void MainViews::SetShowProbes(bool show) { qx::SetShowProbes(*this, show); }

void MainViews::SetShowFlexProbes(bool show) { qx::SetShowFlexProbes(*this, show); }

void MainViews::SetPlatesView(bool show) {
  if (PlatesPage* page = ActivePlatesPage()) page->SetPlatesView(show);
}

void MainViews::ClearPlateSelection() {
  if (PlatesPage* page = ActivePlatesPage()) page->ClearPlateSelection();
}

}  // namespace qx
