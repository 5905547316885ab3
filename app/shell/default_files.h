#pragma once
// The main window's start-up load of the default files and the fixed choice lists of the probe
// placement rules: the user's settings file, probes file, default tip assignment file and drill
// definitions file, each loaded when it names an existing non-empty file and otherwise
// forgotten.
#include <functional>
#include <string>

#include "platform/ui/combo_box.h"

namespace qx {

// The rule lists of the placement panel; each entry's item data is its code where the list has
// codes.
struct PlacementRuleLists {
  platform::ComboBox cmbPlaceOnParts, cmbPadShape, cmbPadAccess, cmbPlaceOnWhat, cmbRelief, cmbDrill,
      cmbAnnulus, cmbByLocation, cmbNetClass, cmbProbeSize;
};

// Fills every list with its entries and codes and selects each list's first entry, except the
// place-on-parts and probe size lists, which keep nothing selected.
void gsFillPlacementRuleLists(PlacementRuleLists& lists);

// The step of the main window's load: hides the panel boxes, fills the rule lists, reads the
// probe colours, then loads each subsystem's settings (among them the settings file of
// "DefaultSettingsFile" and the probes file of "DefaultProbesFile"), the default tip
// assignments of "DefaultTipAssignments" and the drill definitions of "DefaultDrillDef"; a file
// that is missing, empty (or, for drill definitions, holds no "DrillDefs") is forgotten without a
// word; then the start-up defaults of plate design. Each step runs on its own: one that fails does not skip the steps after it.
void LoadAllSettings(PlacementRuleLists& lists, const std::function<void()>& hidePanelBoxes = {});

// The default tip assignment file of the install folder.


}  // namespace qx
