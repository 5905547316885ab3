#pragma once
// What the main window's board-view logic asks of its neighbours: the design, bead, DFT and
// revision panels, the revision compare, the project trees, the current-item panels, the pop-up
// menus, the shell's layout and menus. Each member is named after the operation it stands for.
// The defaults are the program's own calls, made without the window's widgets; the rest do
// nothing but note their name in the list of reached defaults. The main window installs a
// subclass that binds only its widgets (its panels, bars, menus and tool windows), and tests
// record the calls.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/part_test_form_calls.h"
#include "platform/core/reached_defaults.h"

namespace qsb {
class CircuitBoard;
class Device;
class DrawingObject;
class Fixture;
class GCPolyGon;
class Layer;
class Net;
class Part;
class Plate;
class Product;
class Quorvex;
}  // namespace qsb
namespace platform {
class ComboBox;
}

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class clsPart;
struct ViewPortPlacement;
struct ViewPortMetrics;

class MainViewsCalls {
 public:
  virtual ~MainViewsCalls() = default;

  // ---- Progress of long operations ----
  // The window's progress bar (its message over the status bar); nothing headless.
  virtual void ShowProgressBar(const std::string& /*text*/, bool /*show*/) { platform::NoteReachedDefault("MainViewsCalls::ShowProgressBar"); }
  virtual void ShowStatusText(const std::string& /*text*/) { platform::NoteReachedDefault("MainViewsCalls::ShowStatusText"); }
  virtual void SetProgressMax(int32_t /*max*/) { platform::NoteReachedDefault("MainViewsCalls::SetProgressMax"); }
  virtual void SetProgressValue(int32_t /*value*/) { platform::NoteReachedDefault("MainViewsCalls::SetProgressValue"); }
  virtual void IncrementProgress(int32_t /*count*/) { platform::NoteReachedDefault("MainViewsCalls::IncrementProgress"); }

  // ---- Design, bead, DFT and revision panels ----
  virtual void ClearBeadsEdit() { platform::NoteReachedDefault("MainViewsCalls::ClearBeadsEdit"); }
  virtual void ClearDFTAnalysis() { platform::NoteReachedDefault("MainViewsCalls::ClearDFTAnalysis"); }
  virtual void psInitBeadsEdit(qsb::CircuitBoard* /*board*/) { platform::NoteReachedDefault("MainViewsCalls::psInitBeadsEdit"); }
  // The bead page's counts list loaded again when the board is its design's board.
  virtual void RefreshBeadsCountView(qsb::CircuitBoard* /*board*/) { platform::NoteReachedDefault("MainViewsCalls::RefreshBeadsCountView"); }
  // The font families the desktop offers for the screen or the printer; none: the default list.
  virtual std::vector<std::string> FontNames(bool /*printer*/) { return {}; }
  virtual void psInitDFTAnalysis(qsb::CircuitBoard* /*board*/, bool /*flag*/) { platform::NoteReachedDefault("MainViewsCalls::psInitDFTAnalysis"); }
  virtual void SetVersionCombos() { platform::NoteReachedDefault("MainViewsCalls::SetVersionCombos"); }
  // The product chosen for a view port (0 or 1); none while no revision view chose one.
  // These go to the main window's revision manager while one exists (nothing, none or false
  // without one).
  virtual std::shared_ptr<qsb::Product> GetProductInView(int32_t index);
  virtual void InitRevisionsView(qsb::Product* product, int32_t index);
  virtual bool pfListBothCBs();
  // The split-view state of the revisions toolbar.
  virtual void SetRevisionsSplitButtons(bool split);

  // ---- Revision compare ----
  virtual void gsClearCompareColors(qsb::Product* product);
  virtual void gsResetProductViews(qsb::Product* product);
  // The compared pair's row in the compare grid the revisions panel handed over.
  virtual void gsShowNetCompareRow(qsb::Net* net1, qsb::Net* net2);
  // The net and part pairs shown in the current-item page's grids.
  virtual void gsShowNetCompare(qsb::Net* net1, qsb::Net* net2);
  virtual void gsShowPartCompare(qsb::Part* part1, qsb::Part* part2);
  virtual void gsShowPartCompareRow(qsb::Part* part1, qsb::Part* part2);
  // Puts a pair in board order (the first compared board first).
  virtual void gsOrderComparePartPair(std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2);
  virtual void gsOrderCompareNetPair(std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2);

  // ---- View helpers ----
  virtual void gsSetPrintPartAndPinNames(bool print);

  // ---- Project trees ----
  virtual void gsClearTree(int32_t treeIndex);
  // The test point tree (tvProject 9): the board with its "All", "Top" and "Bottom" nodes.
  virtual void gsFillTPSideTree(qsb::CircuitBoard* board);
  virtual void gsEnsureCBNodeVisible(qsb::CircuitBoard* board, int32_t treeIndex);
  // The first node of the tree whose Tag holds the text expanded when it is collapsed.
  virtual void gsExpandNodeByTag(int32_t treeIndex, const std::string& tagPart);
  virtual void FindTreeViewNet(const qsb::Net* /*net*/) { platform::NoteReachedDefault("MainViewsCalls::FindTreeViewNet"); }
  virtual void FindTreeViewPart(const qsb::Part* /*part*/) { platform::NoteReachedDefault("MainViewsCalls::FindTreeViewPart"); }
  virtual void FindTreeViewProbe(const qsb::Fixture* /*set*/, int32_t /*index*/) { platform::NoteReachedDefault("MainViewsCalls::FindTreeViewProbe"); }

  // ---- Current-item panels ----
  // What follows the board probe counts list: the current net's probe grids (and in the window
  // the DFT panel's probe counts).
  virtual void ListCBProbeCounts();
  // The main window's caption (the last probe number used after numbering).
  virtual void SetMainCaption(const std::string& /*caption*/) {
    platform::NoteReachedDefault("MainViewsCalls::SetMainCaption");
  }
  // The caption of the current-item page's "Probe Coverage" frame (framCurrent(2)).
  virtual void ShowProbeCoverageCaption(const std::string& /*caption*/) {
    platform::NoteReachedDefault("MainViewsCalls::ShowProbeCoverageCaption");
  }
  // The main schematic follows the current board.
  virtual void SetCurrentSchematic(qsb::CircuitBoard* board);
  // The current-item page forgets the current net: its rows, the pads rows, the net tree, the
  // net group rules list, the Net frame's caption and the "Net" panels.
  virtual void ClearCurrentNetDisplay();
  // The same for the current part: its rows, the part tree, the Part frame's caption and the
  // "Part" panels.
  virtual void ClearCurrentPartDisplay();
  // The "Net" and "Part" panels of the view ports' status bars.
  virtual void psSetNetPanels();
  // The current nets and parts trees show the current pair.
  virtual void psSetNetTreeView(qsb::Net* net1, qsb::Net* net2);
  virtual void psSetPartPanels();
  virtual void psSetPartTreeView(qsb::Part* part1, qsb::Part* part2);
  // The current-item page's net grids (pins, probes, alternates, pads) read their rows again.
  virtual void RefreshNetGrid();
  // The placement panel's group rules of a net (none: cleared).
  virtual void gsShowNetGroupRules(qsb::Net* net);
  // The pads-on-net grid of the current-net panel steps to the next pad of the current net,
  // wrapping to the first, and both views show it (the net display's TabToPads). The panel's tabs
  // and the keyboard focus stay where they are.
  virtual void TabToPads();
  // The main schematic's text search.
  virtual void FindSchematicText(const std::string& text, int32_t start);
  // The views' highlights and the bead, outline, keep-out and area selections cleared.
  virtual void ClearAllHighlights();
  // The view commands of the view port menu other than "Clear Markers And Highlights".
  virtual void psViewPortCommand(qsb::Quorvex* view, int32_t index);

  // ---- Plates, keep-outs, cutouts and the drag outline ----
  virtual void gsCancelPlateCursor();
  // The end of a polygon keep-out drawing (mode 66): the polygon is forgotten and every selected
  // bead keep-out of the board is deleted without asking.
  virtual void DeleteSelectedBeadKeepOuts(qsb::CircuitBoard* board);
  // The current plate's drag cutout is forgotten.
  virtual void ClearPlateDragCutout();
  // The design centre's cutouts toolbar after a cursor mode ended: its shape buttons released.
  virtual void psRefreshCutoutToolbar();
  // The system's drawing object "GeneralDraw", added when missing, otherwise emptied.
  virtual std::shared_ptr<qsb::DrawingObject> gfGetEmptyGeneralDraw();
  // "GeneralDraw" emptied and removed.
  virtual void gsRemoveGeneralDraw();
  // ---- Board draw modes ----
  virtual void gsSetPartsVisible(bool visible);
  virtual void gsShowCBInstanceLabels(bool show);
  // A toolbar button's image, value and tool tip ("" image or tool tip: kept).
  virtual void SetToolbarButton(int32_t /*toolbar*/, const std::string& /*key*/, const std::string& /*image*/,
                                int32_t /*value*/, const std::string& /*toolTip*/) { platform::NoteReachedDefault("MainViewsCalls::SetToolbarButton"); }
  // The Value of a main window toolbar button (1 pressed); 0 for a button that is not there.
  virtual int32_t ToolbarButtonValue(int32_t /*toolbar*/, const std::string& /*key*/) const {
    platform::NoteReachedDefault("MainViewsCalls::ToolbarButtonValue");
    return 0;
  }
  // The typed offset (cancelled: False) and the typed location.
  virtual bool gfInputXYOffset(float& dx, float& dy, const std::string& title, int32_t flip, int32_t side);
  virtual bool gfInputXYLocation(float& x, float& y);

  // ---- The press and release actions of a view and the click that follows ----
  // A tooling hole on the board drill at the point (its place and diameter; the drill stays); the
  // boards' "Tooling" lists and colours and the system's colours follow (cursor mode 31).
  virtual void gsSetToolingDrillAtXY(qsb::CircuitBoard* board, float x, float y);
  // The plates window's datum after the plate datum moved.
  virtual void UpdatePlateDatum() { platform::NoteReachedDefault("MainViewsCalls::UpdatePlateDatum"); }
  // Project tree nodes: the boards' placement, a plate's new keep-out and probeable area (their
  // element index), the board outline.
  virtual void gsRefreshCBPlacementNodes(qsb::CircuitBoard* board);
  virtual void gsAddKeepOutNode(qsb::Plate* plate, int32_t element);
  virtual void gsAddProbeableAreaNode(qsb::Plate* plate, int32_t element);
  // The board's outline nodes in the project trees updated after an outline edit.
  virtual void gsRefreshCBOutlineNodes(qsb::CircuitBoard* board);
  // The layer window's selections: inside or outside the box (cursor modes 42, 78), at a point (43).
  virtual void SetInsideSelectedArea(float x1, float y1, float x2, float y2, int32_t shift);
  virtual void SetOutsideSelectedArea(float x1, float y1, float x2, float y2);
  virtual void SetSelectOnMouseClick(float x, float y);
  // The part tests window adds its test to the part (cursor mode 44).
  virtual void ShowPartTestForm(int32_t testIndex, qsb::Part* part) { gsShowPartTestForm(testIndex, part); }
  // Bead design: a "CutDown" region of the box on the paste-mask layer (63); a bead keep-out of
  // the box, shape 2 a rectangle, 7 a polygon to go on with (its outline; none when none was
  // made); the keep-out rows refreshed.
  virtual void DrawCutDownRegion(qsb::CircuitBoard* board, int32_t side, float x1, float y1, float x2, float y2);
  virtual std::shared_ptr<qsb::GCPolyGon> AddBeadKeepout(qsb::CircuitBoard* board, int32_t side, float x1, float y1,
                                                         float x2, float y2, const std::string& key, int32_t shape);
  virtual void psRefreshBeadKeepoutRows() { platform::NoteReachedDefault("MainViewsCalls::psRefreshBeadKeepoutRows"); }
  // A cut-down area drawn in the main view (63 rectangle, 67 polygon): the bead page's grids.
  virtual void psRefreshBeadCutDownRows() { platform::NoteReachedDefault("MainViewsCalls::psRefreshBeadCutDownRows"); }
  // The bead panel's beads-on-side grid selects the row of the bead at the point.
  virtual void SelectBeadRowAt(int32_t /*side*/, float /*x*/, float /*y*/) { platform::NoteReachedDefault("MainViewsCalls::SelectBeadRowAt"); }
  // The DFT toolbar's "AnalyzeArea" button shown pressed.
  virtual void PressDFTAnalyzeAreaButton() { platform::NoteReachedDefault("MainViewsCalls::PressDFTAnalyzeAreaButton"); }
  // The pad rules lists of the placement panel for a pad, and blanked.
  virtual void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* myCB, int32_t side);
  virtual void gsClearPadRulesLists();
  // The right click's menus.
  virtual void RunDrillMenu() { platform::NoteReachedDefault("MainViewsCalls::RunDrillMenu"); }
  // The plates editor's item menus for what the last right-click pick found.
  virtual void RunEditItemsMenu() { platform::NoteReachedDefault("MainViewsCalls::RunEditItemsMenu"); }
  // The pad and test point pop-up of the board's pad or test point, on the clicked side's layer.
  virtual void RunPlaceOnPadMenu(qsb::CircuitBoard* board, int32_t pad, int32_t testPoint);
  // The plates editor's "&Edit" menu at the mouse (the plates editor's window).
  virtual void RunPlatesEditMenu();
  // The plate menus the fixture tree pops: a plates editor menu by name ("PlateDatumMenu",
  // "EditKeepOuts", ...), its guide pin menu, its plate move (0 the origin, 4 the top surface,
  // 5 the bottom surface); and the optical inspection window's "Fiducials" menu.
  virtual void PopupPlatesMenu(const std::string& menu);
  virtual void RunPlateGuidePinMenu();
  virtual void RunMovePlateMenu(int32_t index);
  virtual void PopupFiducialsMenu();
  virtual void RunEditProbesMenu() { platform::NoteReachedDefault("MainViewsCalls::RunEditProbesMenu"); }
  // The main window's view port menu, its centring item captioned first.
  virtual void RunViewPortMenu(const std::string& /*centerCaption*/) { platform::NoteReachedDefault("MainViewsCalls::RunViewPortMenu"); }
  virtual void ResetTestPointMenuChoices();
  // The layer button menu of the main view: the item chosen, -1 none.
  virtual int32_t RunLayerMenu();
  // The revision compare's layer view follows a layer of the overlaid revisions.
  virtual void gsSyncCompareLayerView(qsb::CircuitBoard* board, qsb::Layer* layer);
  virtual int32_t RevisionViewMode();
  // The layer window for a layer of the board.
  virtual void ShowLayerWindow(qsb::Layer* layer, qsb::CircuitBoard* board);
  // The rename submenu of a board clicked in a board view; the view is redrawn after a rename.
  virtual void RunRenameCBMenu(qsb::CircuitBoard* board, qsb::Quorvex* view);
  // The first product the view shows becomes current (through SetCurrentRevision) when it is not.
  virtual void gfSetCurrentRevisionFromView(qsb::Quorvex* view);
  virtual void gsUnselectPlateObjects();
  virtual void gsNudgeMarkerByKey(int32_t keyCode, qsb::Quorvex* view, int32_t marker);
  // The plate's undo record of the cutout or cutout shape whose drag the view starts.
  virtual void gsRecordDragForUndo();
  virtual void ShowForm(const std::string& /*form*/) { platform::NoteReachedDefault("MainViewsCalls::ShowForm"); }
  virtual void RefreshDisplay() { platform::NoteReachedDefault("MainViewsCalls::RefreshDisplay"); }
  // The product becomes the current revision in the view port; keepItems keeps the current part
  // and nets of its boards.
  virtual void SetCurrentRevision(qsb::Product* product, qsb::CircuitBoard* board, int32_t view,
                                  bool keepItems = false);
  virtual void gsStartRodCursor(int32_t mode);
  // The outline of the transfer block to place, following the pointer.
  virtual void gsDrawTransferBlockOutline();

  // ---- Pop-up menus ----
  // The place-on-part pop-up while the probes placement panel shows, else the part definition.
  virtual void RunPartMenu(qsb::Part* part);
  // The net definition pop-up of the net of the pad pressed on the side's layer.
  void RunDefineNetMenu(clsNet* net, clsMyCircuitBoard* myCB, qsb::CircuitBoard* board, int32_t side);
  // The same pop-up for what the caller found under the point: the layer and its pad, the test
  // point and the test-point set it belongs to (a drilled alternate's set for an alternate).
  virtual void RunDefineNetMenu(clsNet* net, clsMyCircuitBoard* myCB, qsb::CircuitBoard* board, qsb::Layer* layer,
                                int32_t pad, int32_t testPoint, qsb::Fixture* set, int32_t side);
  virtual void ShowBottomViewFlipMenu() { platform::NoteReachedDefault("MainViewsCalls::ShowBottomViewFlipMenu"); }

  // ---- Pads ----
  // True when the DFT access pad definitions exist and were cleared.
  virtual bool DFTPadsCleared();
  virtual void gsColorPadsByProbeability(qsb::Product* product, bool clear);
  virtual void gsEvaluatePadProbeability(qsb::Product* product, bool flag);

  // ---- The shell: layout, menus, pointer ----
  // Lays the window out again after the split-view flag changed (SizeControls).
  virtual void SizeControls() { platform::NoteReachedDefault("MainViewsCalls::SizeControls"); }
  // Lays the view port areas out again (SizeViewPorts); `schematicMax` gives the schematic area
  // the whole view space.
  virtual void SizeViewPorts(bool /*schematicMax*/) { platform::NoteReachedDefault("MainViewsCalls::SizeViewPorts"); }
  // Menu check marks by control and index ("mnuAutoCenter" 0 starts checked).
  virtual bool MenuChecked(const std::string& control, int32_t index) const;
  virtual void SetMenuChecked(const std::string& control, int32_t index, bool checked);
  // The text of a panel of the main window's own status bar ("Snap").
  virtual void SetStatusPanel(const std::string& /*key*/, const std::string& /*text*/) {
    platform::NoteReachedDefault("MainViewsCalls::SetStatusPanel");
  }
  virtual void SetMousePointer(int32_t /*pointer*/) { platform::NoteReachedDefault("MainViewsCalls::SetMousePointer"); }
  // The window's panes laid out again, as after a resize.
  virtual void RelayoutMainWindow() { platform::NoteReachedDefault("MainViewsCalls::RelayoutMainWindow"); }
  // The explorer's settings list (lsvSettings) shows the files and choices in force again.
  virtual void RefreshSettingsList() { platform::NoteReachedDefault("MainViewsCalls::RefreshSettingsList"); }
  // The platform controls' sizes of a view port and the placement of its controls.
  virtual bool ReadViewPortMetrics(int32_t /*index*/, ViewPortMetrics& /*metrics*/) {
    platform::NoteReachedDefault("MainViewsCalls::ReadViewPortMetrics");
    return false;
  }
  virtual void PlaceViewPort(int32_t /*index*/, const ViewPortPlacement& /*placement*/) { platform::NoteReachedDefault("MainViewsCalls::PlaceViewPort"); }
  // The view ports' controls (colours, panels, combo boxes) changed: the window shows them.
  virtual void ViewPortsChanged() { platform::NoteReachedDefault("MainViewsCalls::ViewPortsChanged"); }
  // The detail grids' row height or second column changed (MainViews::dbgPins, dbgNet): the
  // current-item page shows them.
  virtual void DetailGridsChanged() { platform::NoteReachedDefault("MainViewsCalls::DetailGridsChanged"); }

 private:
  std::map<std::pair<std::string, int32_t>, bool> checks_{{{"mnuAutoCenter", 0}, true}};
};

}  // namespace qx
