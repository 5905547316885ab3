#pragma once
// The placement engine's process-wide values (`Program().placement`): the active selection (a
// macro's probe series with the current series and group; the current step is
// `Program().currentPlaceStep`), the macro selection kept while the manual step is active, the
// manual macro, the mode, the clipboard of the macro tree, the macro's name, file and node key,
// the macro library, and the main window's panel calls the engine makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsProbeSeries;
class clsGroups;
class clsPlaceProbes;
class colMacros;
class ProbesPanel;
class NumberingPage;
struct MacroFlexGrid;

// A macro's probe series by key, in insertion order.
using colProbeSeries = platform::KeyedCollection<clsProbeSeries>;

// One selection: the series collection and the current series, group and step.
struct MacroSelection {
  std::shared_ptr<colProbeSeries> series;
  std::shared_ptr<clsProbeSeries> currentSeries;
  std::shared_ptr<clsGroups> currentGroup;
  std::shared_ptr<clsPlaceProbes> currentStep;
  bool Empty() const { return !series && !currentSeries && !currentGroup && !currentStep; }
};

// What the engine asks of the main window's placement panel, each slot set by its owner when the
// program's subsystems are made. The engine calls the first four through the members below, which
// note an unset slot as a reached default; the last three fall back on the engine's own call when
// unset. Tests set them to see the calls.
struct PlacementPanelCalls {
  std::function<void()> showRuleSettings;                         // the placement rule settings
  std::function<void(const std::string& panel)> setRulesDisplay;  // "Settings", "Family", ...
  std::function<void(int32_t index)> setPadRulesOption;           // optPadRules: 0 pad, 1 group rules
  std::function<void(bool enabled)> enableMacroEditMenus;         // "Nets Group" and "Pads Step"
  // The DFT access-pad settings' smallest pad size and relief of side 2, pad type 1; false when
  // there are no DFT access-pad settings.
  std::function<bool(float& minSize, float& minRelief)> dftAccessPadSizes;
  // The design-for-test scaffold of a new macro; unset: the macro gets the plain first series.
  std::function<void()> buildDftMacro;
  // A new series' default group and steps; unset: one group with one place-probes step.
  std::function<void(clsProbeSeries& series)> addDefaultGroupSteps;

  // The calls of the first four slots; an unset slot notes "PlacementPanelCalls::<slot>".
  void ShowRuleSettings() const;
  void SetRulesDisplay(const std::string& panel) const;
  void SetPadRulesOption(int32_t index) const;
  void EnableMacroEditMenus(bool enabled) const;
};

// Replacements for the result expanders of a step that the macro tree's expansion calls; an unset
// slot leaves the listing to the step's own member.
struct MacroTreeExpanders {
  using Expander =
      std::function<void(clsPlaceProbes& step, platform::TreeView& tree, const platform::TreeNode& node)>;
  Expander expandResults, expandPassedNets, expandPlacedProbes, expandFailedNets, expandNetResult;
};

struct PlacementState {
  PlacementState();
  ~PlacementState();
  PlacementState(const PlacementState&) = delete;
  PlacementState& operator=(const PlacementState&) = delete;

  // The active selection without its current step (Program().currentPlaceStep holds that).
  MacroSelection active;
  // The macro selection while the manual step is active.
  MacroSelection kept;
  bool hasKept = false;
  // The manual macro, built on the first entry into the manual mode.
  MacroSelection manual;
  bool manualBuilt = false;
  // 0 macro, 1 manual, 2 probes view.
  int32_t mode = 0;
  // The macro tree's clipboard.
  std::shared_ptr<clsProbeSeries> copiedSeries;
  std::shared_ptr<clsGroups> copiedGroup;
  std::shared_ptr<clsPlaceProbes> copiedStep;
  // The macro's name (the tree's root), its file, the current step's node key.
  std::string macroName;
  std::string macroFilePath;
  std::string currentStepNodeKey;
  // The macro library, made with the state.
  std::shared_ptr<colMacros> macros;
  // The library grid (MacroLibraryGrid).
  std::shared_ptr<MacroFlexGrid> grid;
  PlacementPanelCalls panel;
  MacroTreeExpanders expanders;
  // The main window's placement panel (gProbesPanel), made on first use.
  std::shared_ptr<ProbesPanel> probesPanel;
  // Its numbering page (gNumberingPage), made on first use with the hooks it sets itself.
  std::shared_ptr<NumberingPage> numberingPage;
  // The engine's own macro tree (MacroTree) while the main window has none.
  std::shared_ptr<platform::TreeView> ownTree;
};

// The placement engine's values, made on first use.
PlacementState& Placement();

// The macro tree: the main window's tvTemplate when there is one; else a tree of the engine's
// own, made on first use (so that headless callers always have one).
platform::TreeView& MacroTree();

// The macro tree node of the key (none when empty) shows the step's description and its count.
void gsSetStepNodeCount(const std::string& nodeKey, const std::string& description, int64_t count);

}  // namespace qx
