#pragma once
// What the program's logic asks of the main window without knowing its widgets: the progress bar
// with its text, the mouse pointer, the board views and thumbnails, the project title and the
// panels a project open, save or clear resets. The window installs its own form in
// Program().mainWindow; headless (and in tests that install nothing) every call does nothing,
// noting that it was reached (platform::NoteReachedDefault), and the main view is the session's
// own view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class DrawingObject;
class Fixture;
class Net;
class Plate;
class Product;
class Quorvex;
class ThumbNail;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;

// Applies the user's colour settings to a board: set by the display options (app/shell) when the
// library loads; the default services call it.
std::function<void(qsb::CircuitBoard&)>& BoardColorsHook();
// The user's colour of a layer type on a side (the display options'); set with BoardColorsHook.
std::function<int32_t(int32_t layerType, int32_t side)>& DefaultLayerColorHook();

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;
  // Shows the progress bar with the text, or hides it when `show` is False; showing it clears
  // the run cancel flag.
  virtual void ShowProgressBar(const std::string& text, bool show);
  // The main window's status bar shows the text as its one simple text ("Running Step: ...").
  virtual void ShowStatusText(const std::string& text);
  virtual void SetProgressMax(int32_t max);
  virtual void SetProgressValue(int32_t value);
  // Moves the progress bar on by `count` steps of its maximum.
  virtual void IncrementProgress(int32_t count);
  // The hourglass pointer while `wait` is True, the default pointer otherwise.
  virtual void SetWaitCursor(bool wait);
  // Applies the user's colour settings to the board's layers and objects.
  virtual void ApplyColorsToCB(qsb::CircuitBoard& board);

  // The board views: 1 the main view (Quorvex1), 2 the second view (Quorvex2), 3 the schematic
  // view; null when the window has none. Headless the main view is the session's view.
  virtual qsb::Quorvex* BoardView(int index);
  // The thumbnails 1 and 2; null when the window has none.
  virtual qsb::ThumbNail* ThumbNail(int index);
  virtual bool SecondViewVisible() const;
  // The board view last used; null when none was.
  virtual qsb::Quorvex* ActiveBoardView();
  // Makes the view the one last used, as its getting the focus does (a view port toolbar's menu).
  virtual void SetActiveBoardView(qsb::Quorvex* view);
  // The font names the screen (or the current printer) offers, the first the usual one.
  virtual std::vector<std::string> FontNames(bool printer);

  // The project's file in the caption (empty: no project).
  virtual void SetProjectTitle(const std::string& path);
  // Ends any mouse mode of the views (both search objects under clicks again).
  virtual void CancelCursor();
  // Ends a plate-editing cursor mode of the window when one is active; any other mode stays.
  virtual void EndPlateCursor();
  // The panels and lists of the closed project are emptied: bead editor, DFT analysis, net
  // display, project trees, board and version lists, pad-rule lists, status bars, device list,
  // cutouts grid, current net and part panels, board list, compare report, the single-width
  // button and the captions of the current panels.
  virtual void ResetProjectControls();
  // No current part, net, view or node.
  virtual void ClearCurrentItems();
  // Shows the number of notes of the System; the notes box shows a note's text.
  // Headless (and by default) both go to the notes pane (ProjectNotes()).
  virtual void UpdateNoteCount();
  virtual void ShowNoteText(const std::string& text);
  virtual void SetHideViews(bool hide);
  // True while the window keeps its views hidden (between SetHideViews with True and with False).
  virtual bool ViewsHidden() const;
  // The window's remembered hide-views state is forgotten.
  virtual void ClearHideViewsState();
  virtual void SetRevisionsSingleView(bool single);
  // Rebuilds the project trees after products were added or removed: the project tree's rebuild
  // (Program().window.rebuildProjectTree) when it is installed.
  virtual void RebuildProjectTree();
  virtual void SetShowProbes(bool show);
  virtual void SetShowFlexProbes(bool show);
  virtual void SetSchematicView(bool show, bool second);
  virtual void SetInitialViewAfterLoad();
  virtual void RedrawThumbNail1();
  virtual void ClearPlateSelection();
  // Makes the plate current as the plates page shows it: its datum marker, the "Plate" status
  // panel, the cutouts grid cleared, the plate list and the views. False when the window has no
  // plates page (the caller then makes the plate current itself).
  virtual bool SelectPlate(const std::shared_ptr<qsb::Plate>& plate);
  virtual void RefreshSettingsList();
  // The main window's layout pass at once, at the splitters' places (the Progress Track Options'
  // OK, so that the tester's toolbar buttons follow).
  virtual void RelayoutMainWindow();
  virtual void SetPlatesView(bool show);
  // The main window's cursor mode (37 the panel move).
  virtual void SetCursorMode(int32_t mode);
  // The outline that follows the mouse in a cursor mode: its drawing object becomes the views'
  // current drawing object and the element the dragged outline element.
  virtual void SetDragOutline(const std::shared_ptr<qsb::DrawingObject>& drawing, int32_t element);
  // Puts the main window into a cursor mode with the views' pointer, the search on click off.
  // Headless: the main view's pointer and search, the mode kept.
  virtual void SetCursor(int32_t mode, int32_t pointer);
  // The transfer block's preview: cursor mode 40 with the cross pointer, and the block's probe
  // holes drawn to follow the pointer (the block goes where the left button is released).
  // Headless: the mode and pointer alone.
  virtual void PreviewTransferBlock();
  // The plates editor's "&Edit" menu at the mouse (the main window's Edit > "Plates").
  virtual void RunPlatesEditMenu();
  // Redraws the main view, the second view when shown and the magnifier and vision windows.
  virtual void RedrawViewPorts();
  // Redraws everything: the main view, both thumbnails, the second view when shown and the
  // magnifier.
  virtual void RedrawAll();
  // The main window's switch that keeps the nets without probes highlighted.
  virtual bool NetsWithoutProbesHighlighted() const { return false; }
  // The design panel shown (1 the probe placement panel; 0 none): the design centre's open
  // section.
  virtual int32_t DesignPanel() const;
  // Makes the board of the product the current board (the current parts and nets of its other
  // boards cleared unless kept); without views, the session's current board.
  virtual void SetCurrentCB(const std::shared_ptr<qsb::Product>& product,
                            const std::shared_ptr<qsb::CircuitBoard>& board, bool keepCurrentItems);
  // Makes the net the current net of the views (second net none); without views, of its board.
  virtual void SetCurrentNet(qsb::Net* net, bool highlight, qsb::Quorvex* view);
  // The net pair chosen in the compare (a bead row, a part pin row) made current: on both compare
  // boards when both are listed side by side, else the first net in the main view.
  virtual void SelectNetsToSet(clsNet* net1, clsNet* net2);
  // Shows the side (1 top, 2 bottom) in the views.
  virtual void SetSideView(int32_t side);
  // Centres both view ports on the point of the side.
  virtual void CenterViewPorts(float x, float y, int32_t side);
  // A click on an entry of the view port menus ("mnuSplitViewPort", "mnuViewPort",
  // "mnuCenterViewPort", "mnuRotateView"); False when the window has no such command.
  virtual bool ViewPortMenuClick(const std::string& control, int16_t index);
  // The "Snap" buttons of the view port toolbars switched snapping on or off.
  virtual void SetSnapOn(bool on);
  // The board draw mode (0 all, 1 pads, 2 parts, 3 outlines) of every board.
  virtual void SetCircuitBoardView(int32_t mode);
  // The board draw mode last set (0 all when the window has none).
  virtual int32_t CircuitBoardView() const;
  // The board draw mode is set again to its present value, so every board is drawn by it anew.
  virtual void ReapplyCircuitBoardView();
  // Shows arrow 1 of the board views at the point of the side, or hides it.
  virtual void SetViewArrow(float x, float y, int32_t side, bool visible);
  // The look the board views give arrow 1 (the user's pointer settings): colour, type, width.
  // Headless the built-in look.
  struct ArrowLook {
    int32_t color = 65280, type = 5, width = 1;
  };
  virtual ArrowLook ViewArrowLook() const;
  // Refreshes the bead count view of the board; with no board, the bead editor's counts whatever
  // board it edits.
  virtual void RefreshBeadsCountView(qsb::CircuitBoard* board);

  // ---- Current items and panels the project tree's clicks reach ----
  // Makes the set's test point (by position) the current test point.
  virtual void SetCurrentTP(qsb::Fixture* set, int32_t index, bool show);
  // The test point index a tree's test point node gave, kept as the clicked test point (0 none).
  virtual void SetClickedTestPoint(int32_t index);
  // The flag that the current test point is an alternate.
  virtual void SetCurrentTPIsAlternate(bool alternate);
  // Refreshes the probe counts of the current board.
  virtual void ListCBProbeCounts();
  // The run count of the macro toolbar: the probes the last run placed.
  virtual void ListRunCount(int32_t count);
  // Writes the text into a panel of the view-port status bar ("Net", ...).
  virtual void SetViewStatusText(const std::string& panel, const std::string& text);
  // The placement panel: the rules of a pad (index 0 none), its group rules refreshed, the group
  // rules of a net.
  virtual void ShowPadRules(int32_t padIndex, int32_t netID, int32_t side);
  virtual void RefreshPadRulesDisplay();
  virtual void ShowNetGroupRules(qsb::Net* net);
  // The project tree views that hold the boards' probes trees and the current net; null when the
  // window has none.
  virtual platform::TreeView* ProbesTree();
  virtual platform::TreeView* CurrentNetTree();
  // The probes editor window: visible, its selection options cleared, a board's probes shown and
  // selected in it.
  virtual bool ProbesEditorVisible() const;
  virtual void ProbesEditorClearSelectOptions();
  virtual void ProbesEditorShowProbes(qsb::CircuitBoard* board);
  virtual void ProbesEditorSelectProbes(qsb::CircuitBoard* board);
  // The menu window's net menu at a node (net none when the node names none).
  virtual void RunEditNetMenu(clsNet* net, const platform::TreeNode& node,
                              clsMyCircuitBoard* board, bool noProbe);
};

// The installed main window services, or the headless ones.
MainWindowServices& MainWindow();

// The main view (Quorvex1) of the main window, else the session's own view; never null.
qsb::Quorvex& MainView();

// The main window's Esc key: while the pads of a board load, asks "Cancel Loading Pads
// Collection?" (Yes/No) and sets the pads-loading cancel flag on Yes. True when it asked.
bool gfMainWindowEscape();

}  // namespace qx
