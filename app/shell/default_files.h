#pragma once
// The main window's start-up load of the default files and the fixed choice lists of the probe
// placement rules: the user's settings file, probes file, default tip assignment file and drill
// definitions file, each loaded when it names an existing non-empty file and otherwise
// forgotten.
#include <functional>
#include <string>


namespace qx {

// The step of the main window's load: makes the program's own drill definitions (the list a
// "DrillDefs" section of the settings file and the "DefaultDrillDef" file then replace), hides the
// placement panel's page boxes, fills the panel's
// rule lists (ProbesPanel::FillRuleLists, the one set of them), reads the probe colours, then
// loads each subsystem's settings (among them the settings file of "DefaultSettingsFile", the
// probes file of "DefaultProbesFile" and the default tip assignments of "DefaultTipAssignments",
// each read once) and the drill definitions of "DefaultDrillDef"; a file
// that is missing, empty (or, for drill definitions, holds no "DrillDefs") is forgotten without a
// word; the panel's probe size list is filled again (nothing selected) and the current placement
// step's rules are shown in the panel; then the start-up defaults of plate design. Each step runs
// on its own: one that fails does not skip the steps after it.
void LoadAllSettings(const std::function<void()>& hidePanelBoxes = {});


}  // namespace qx
