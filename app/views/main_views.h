#pragma once
// The main window's board views without widgets: the current board, net, part and test point,
// the two view ports (each a board view with its header strip: revision, board and version
// boxes and a status bar of keyed panels), split view, focus, lock, redraw and the two arrows.
// Installed as the program's main window services, so that every caller of MainWindow() reaches
// it; the Qt window shows its state and hands it the user's clicks.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/views/main_views_calls.h"
#include "app/views/tool_window_followers.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_port_layout.h"
#include "boardlib/enums/sides_units.h"
#include "platform/core/signal.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/status_bar.h"

namespace qsb {
class CircuitBoard;
class DrawingObject;
class Fixture;
class GCPolyGon;
class Layer;
class Net;
class Part;
class Plate;
class Product;
class Quorvex;
class TextObject;
class ThumbNail;
}  // namespace qsb

namespace platform {
class TreeView;
}

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class clsNetDisplay;
class clsPart;
class colComponents;
class Session;

// Windows colours (red in the low byte).
inline constexpr int32_t kOutlineGrey = 0x8F8F8F;
inline constexpr int32_t kOutlineCurrent = 0x8080FF;
inline constexpr int32_t kFocusBlue = 0xFF0000;
inline constexpr int32_t kFocusComboBlue = 16767406;
inline constexpr int32_t kComboWhite = 0xFFFFFF;
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t kSelectedTPColor = 238;
// Detail grid row heights: one text line, two.
inline constexpr int32_t kOneLineRow = 220, kTwoLineRow = 440;

// What the next mouse action in a board view means (`gCursorMode`).
enum CursorMode : int32_t {
  cmNone = 0,
  cmEditCircuitBoard = 1,
  cmPlateKeepout = 2,
  cmPlaceRod = 4,  // 4 to 6, one mode per rod kind (4 + kind)
  cmSetMarker1 = 10,
  cmSetMarker2 = 11,
  cmAddPlateDrill = 14,
  cmAddGuidePost = 20,
  cmSetPlateDatum = 24,
  cmDragTestPoint = 25,
  cmSelectTPInArea = 27,
  cmPlaceHoldDown = 30,
  cmSetToolingDrill = 31,
  cmDrawProbeableArea = 34,
  cmDrawKeepout = 36,
  cmMovePanel = 37,
  cmPlaceHoldDown2 = 38,
  cmAddTestPoint = 39,
  cmAddTransferBlock = 40,
  cmSelectTransferProbes = 41,
  cmLayerInsideArea = 42,
  cmLayerSelectOnClick = 43,
  cmAddPartTest = 44,
  cmNewCutoutShape = 45,
  cmAddCutoutShape = 47,
  cmEditPolygon = 48,
  cmSelectCutouts = 49,
  cmDrawMagnifier = 52,
  cmSelectPlateItems = 53,
  cmSelectDrills = 54,
  cmSelectRods = 55,
  cmAddTransferProbe = 56,
  cmSelectGuidePins = 57,
  cmSelectDrilledAlternates = 59,
  cmSelectTestJet = 60,
  cmSelectCounterSinks = 61,
  cmAddCounterSink = 62,
  cmDrawCutDown = 63,
  cmDrawBeadKeepout = 64,
  cmDrawBeadKeepoutPolygon = 65,
  cmPolygonPoints = 66,
  cmDrawPolygon = 67,
  cmSelectTPInAreaBothSides = 68,
  cmDrawTemplateKeepout = 69,
  cmEditOutline = 71,
  cmOutlinePoints = 72,
  cmDFTAnalyzeArea = 74,
  cmSetFiducial = 75,
  cmSelectRodsInArea = 77,
  cmLayerOutsideArea = 78,
  cmSelectStandoffs = 79,
};
inline constexpr int32_t kLastPlaceRodMode = cmPlaceRod + 2;

// One view port: its board view and the controls of its header strip.
struct ViewPortControls {
  std::shared_ptr<qsb::Quorvex> view;  // Quorvex1 or Quorvex2
  bool visible = false;                // Quorvex1 always; Quorvex2 while both view ports show
  platform::ComboBox cmbRevision, cmbCurrentCB, cmbCurrentVersion;
  bool revisionVisible = false;
  platform::StatusBar sbViewPort;
  int32_t backColor = kButtonFace;  // picQuorvex(i)
  int32_t boardComboColor = kComboWhite, revisionComboColor = kComboWhite;
};

// The layout of one grid of the detail panel (dbgPins, dbgNet).
struct DetailGridLayout {
  int32_t rowHeight = kOneLineRow;
  bool secondColumn = false;
};

class MainViews : public MainWindowServices {
 public:
  // Headless board views and thumbnails are made for those not given.
  MainViews(Session& session, std::shared_ptr<qsb::Quorvex> quorvex1 = nullptr,
            std::shared_ptr<qsb::Quorvex> quorvex2 = nullptr,
            std::shared_ptr<qsb::ThumbNail> thumb1 = nullptr,
            std::shared_ptr<qsb::ThumbNail> thumb2 = nullptr);
  ~MainViews() override;

  // The neighbours' operations; a default set until one is installed.
  MainViewsCalls& Calls() { return *calls_; }
  void SetCalls(std::shared_ptr<MainViewsCalls> calls);
  // The window's views follow the session: a board made current elsewhere becomes the current
  // board here (its items kept), and a new model is fitted into Quorvex1.
  void FollowSession();
  ToolWindowFollowers& Followers() { return followers_; }

  ViewPortControls& Port(int index) { return ports_[index == 0 ? 0 : 1]; }
  qsb::Quorvex& Quorvex1() { return *ports_[0].view; }
  qsb::Quorvex& Quorvex2() { return *ports_[1].view; }
  qsb::ThumbNail& ThumbNail1() { return *thumbs_[0]; }
  qsb::ThumbNail& ThumbNail2() { return *thumbs_[1]; }
  bool Quorvex2Visible() const { return ports_[1].visible; }

  // ---- Shared state of the main window ----
  std::shared_ptr<qsb::Product> CurrentProduct() const;
  std::shared_ptr<qsb::CircuitBoard> CurrentCB() const;
  std::shared_ptr<clsMyCircuitBoard> gMyCB;
  // The two boards of the board compare the compare code keeps; null while none is set up.
  std::shared_ptr<qsb::CircuitBoard> gCompareCB1() const;
  std::shared_ptr<qsb::CircuitBoard> gCompareCB2() const;
  int32_t gCompareGridBoard = 1;
  std::shared_ptr<clsNetDisplay> gNetDisplay;
  bool mbNoTreeFind = false;
  bool g3070ReportsLoaded = false;
  std::string probeCoverageCaption;  // framCurrent(2)
  std::vector<DetailGridLayout> dbgPins = std::vector<DetailGridLayout>(2);
  std::vector<DetailGridLayout> dbgNet = std::vector<DetailGridLayout>(5);
  // The schematic area (SchematicView) is visible and follows the current part (its lock).
  bool gSchematicLocked = false;
  bool schematicVisible = false;
  int32_t gRevisionOverlay = 0;

  // ---- Current circuit board ----
  void SetCurrentCB(const std::shared_ptr<qsb::Product>& product,
                    const std::shared_ptr<qsb::CircuitBoard>& board, bool keepCurrentItems) override;
  void SetSideView(int32_t side) override;
  // Loaders' progress goes to the window's bar through the installed calls.
  void ShowProgressBar(const std::string& text, bool show) override;
  void ShowStatusText(const std::string& text) override { calls_->ShowStatusText(text); }
  void SetProgressMax(int32_t max) override;
  void SetProgressValue(int32_t value) override;
  void IncrementProgress(int32_t count) override;
  // The window's caption and status follow the session's document.
  void SetProjectTitle(const std::string& path) override;
  void RedrawThumbNail1() override;
  colComponents& Components();

  // ---- Views follow the current board and part ----
  void psShowCurrentCBInViews(qsb::Product* product, const std::shared_ptr<qsb::CircuitBoard>& board);
  void psSetViewBoardsForParts(qsb::Part* part, qsb::Part* secondPart);

  // ---- Current net, part and test point ----
  void SetCurrentNet(std::shared_ptr<qsb::Net> net, bool noRedraw, std::shared_ptr<qsb::Net> secondNet);
  void SetCurrentNet(qsb::Net* net, bool highlight, qsb::Quorvex* view) override;
  void SelectNetsToSet(clsNet* net1, clsNet* net2) override;
  void SetCurrentPart(std::shared_ptr<qsb::Part> part, bool center, bool noRedraw,
                      std::shared_ptr<qsb::Part> secondPart);
  void SetCurrentTP(qsb::Fixture* set, int32_t index, bool center, bool keepNet, int32_t shift);
  void SetCurrentTP(qsb::Fixture* set, int32_t index, bool show) override;
  void SetClickedTestPoint(int32_t index) override { Clicked().gClickedTestPoint = index; }

  // ---- Compared pairs and detail grids ----
  void psSetDetailGridRows(int32_t rowHeight, bool showSecondColumn);
  void psResolveNetPair(std::shared_ptr<qsb::Net>& net1, std::shared_ptr<qsb::Net>& net2,
                        std::shared_ptr<clsNet>& myNet1, std::shared_ptr<clsNet>& myNet2);
  void psResolvePartPair(std::shared_ptr<qsb::Part>& part1, std::shared_ptr<qsb::Part>& part2,
                         std::shared_ptr<clsPart>& myPart1, std::shared_ptr<clsPart>& myPart2);
  void psRefreshPadsOnNetGrid();

  // ---- Redraw, arrows and lock ----
  void RedrawViewPorts() override;
  bool NetsWithoutProbesHighlighted() const override;
  void RedrawAll() override;
  void SetHideViews(bool hide) override;
  void ClearHideViewsState() override { gViewsHidden = false; }
  bool ViewsHidden() const override { return gViewsHidden; }
  bool ViewsLocked() const { return mbViewsLocked; }
  void SetViewsLocked(bool locked);
  // The view port (0 or 1) follows a scale change: nothing when it is hidden; the given side when
  // the two view ports show different products, else its own side.
  void SetLinkedViewScale(int32_t port, float left, float top, float width, float height, qsb::qviSides side);
  // The stored value alone: no status panel, no alignment of the second view.
  void SetViewsLockedValue(bool locked) { mbViewsLocked = locked; }
  // ThumbNail2 fitted to the current product at 80 per cent.
  void FitProductInThumbNail2();
  void gsSetViewArrow(float x, float y, int32_t side, bool visible);
  // The main board view alone turned to the side and centred on the point, with its arrow 1
  // there in the colour and type given (from the left, one pixel wide, on both sides): a pointer of
  // fixed style, not the user's arrow settings.
  void gsPointMainViewAt(float x, float y, int32_t side, int32_t arrowColor, int32_t arrowType);
  void gsSetPinArrow(float x, float y, int32_t side, bool visible);
  void psOnViewModeChanged(int32_t mode);
  void psOnRedrawNeeded() { RedrawViewPorts(); }
  void psOnFixtureChanged();
  void psOnPartSelected(const std::shared_ptr<qsb::Part>& part);
  void psOnPadsChanged();
  bool gViewsHidden = false;
  int32_t gArrowColor = 65280;
  int32_t gArrowType = 5;
  int32_t gArrowWidth = 1;
  int32_t miPadColorView = 0;

  // ---- View port layout ----
  void ResizeQuorvexPB(int32_t index);
  void cmdControlBox_Click();
  // picSchematic's Tag: "Max" while the schematic area fills the view space.
  const std::string& SchematicTag() const { return schematicTag_; }
  // The area hidden: the tag emptied (the box keeps its caption).
  void ClearSchematicTag() { schematicTag_.clear(); }
  const std::string& ControlBoxCaption() const { return controlBoxCaption_; }

  // ---- Split view, focus and view port commands ----
  void SetSplitView(bool noHide);
  void SetRevisionsSingleView(int32_t mode);
  void SetRevisionsSingleView(bool single) override;
  // The schematic area shown or hidden (the board removal's, the project close's, ...).
  void SetSchematicView(bool show, bool noResize) override;
  // The revision manager's view after a project load or a board add.
  void SetInitialViewAfterLoad() override;
  void SetQuorvexFocus(int32_t index);
  void CenterOnPart(qsb::Part* part);
  void CenterViewPorts(float x, float y, int32_t side) override;
  void ClearStatusBars();
  void psShowSideInStatusBar(qsb::Quorvex& view, platform::StatusBar& bar);
  void psCheckBottomFlipMenu(int32_t flip);
  void psStatusBarPanelClick(int32_t barIndex, const std::string& key);
  void sbViewPort_MouseDown(int32_t button) { gStatusBarButton = button; }
  void mnuSplitViewPort_Click(int32_t index);
  void mnuViewPort_Click(int32_t index);
  void mnuCenterViewPort_Click(int32_t index);
  void mnuRotateView_Click(int32_t index);
  qsb::Quorvex* gFocusView = nullptr;
  int32_t gFocusColor = kFocusBlue;
  int32_t miFocusViewPort = 0;
  int32_t miPressedView = 1;
  int32_t gStatusBarButton = 1;

  // ---- Cursor modes, test point drag and board draw modes ----
  int32_t gCursorMode = cmNone;
  qsb::Quorvex* gMouseDownView = nullptr;  // the view of the last press; null after a release
  float gMouseDownX = 0, gMouseDownY = 0;
  std::shared_ptr<qsb::DrawingObject> gDragDrawing;
  int32_t mlDragElement = 0;
  int32_t gDragTP = 0;  // the test point the drag outline carries (mode 25), in the current set
  std::shared_ptr<qsb::CircuitBoard> gDragCB;
  void SetCursor(int32_t mode, int32_t pointer) override;
  void PreviewTransferBlock() override;
  void CancelCursor() override;
  void EndPlateCursor() override;
  void SetCursorMode(int32_t mode) override { gCursorMode = mode; }
  void SetDragOutline(const std::shared_ptr<qsb::DrawingObject>& drawing, int32_t element) override {
    gDragDrawing = drawing;
    mlDragElement = element;
  }
  // The probes and flex probes shown or hidden with their toolbar buttons; the plate list and
  // the plates page's selection (the plates page while it is made).
  void SetShowProbes(bool show) override;
  // No current part and no current net (their panels and status texts emptied).
  void ClearCurrentItems() override;
  void SetShowFlexProbes(bool show) override;
  void SetPlatesView(bool show) override;
  void ClearPlateSelection() override;
  bool SelectPlate(const std::shared_ptr<qsb::Plate>& plate) override;
  // The window's pointer: the hourglass (11) while waiting, the default one after.
  void SetWaitCursor(bool wait) override { calls_->SetMousePointer(wait ? 11 : 0); }
  void RelayoutMainWindow() override { calls_->RelayoutMainWindow(); }
  void RefreshSettingsList() override { calls_->RefreshSettingsList(); }
  void RunPlatesEditMenu() override { calls_->RunPlatesEditMenu(); }
  // The probes editor window (frmProbesEdit), while it is shown.
  bool ProbesEditorVisible() const override;
  // The last probe number used in the main window's caption and, while it is loaded, in the
  // probes editor's.
  void ShowLastNumberUsed(const std::string& caption);
  void ProbesEditorClearSelectOptions() override;
  void ProbesEditorShowProbes(qsb::CircuitBoard* board) override;
  void ProbesEditorSelectProbes(qsb::CircuitBoard* board) override;
  // False with "No Snap Object Found!" when snapping is on and the press snapped to nothing.
  bool VerifySnap(int32_t snappedTo);
  void SetTestPointDrag(float diameter);
  void CancelTestPointDrag();
  int32_t CircuitBoardView() const override { return gCBViewMode_; }
  void SetCircuitBoardView(int32_t value) override;
  void ReapplyCircuitBoardView() override { SetCircuitBoardView(gCBViewMode_); }
  void SetSnapOn(bool on) override {
    gSnapOn = on;
    SetSnap(true);
  }
  int32_t TestPointsView() const { return miTestPointsView_; }
  void SetTestPointsView(int32_t value);

  // ---- Markers and snapping ----
  // The magnifier takes the view pressed with Alt (or in the draw-magnifier mode) as its source;
  // without it the magnifier's follower is asked while its window shows.
  std::function<void(qsb::Quorvex*)> magnifierSource;
  bool gSnapOn = true;
  int32_t gMouseDownSnapSetting = 445, gMouseUpSnapSetting = 565;
  int32_t gMouseDownSnap = 445, gMouseUpSnap = 565;  // the masks in force (0 while snapping is off)
  // Reads "MDSnap" and "MUSnap" (damaged values keep the defaults) and switches snapping on.
  void gsLoadSnapSettings();
  // The board and marker commands read the program's copy (ViewHelpers().snap): every change of
  // the masks or the switch here is handed on to it.
  void PublishSnapState() const;
  void SetSnap(bool refreshSnapWindow);
  void mnuMarkers_Click(int32_t index);
  void fsvSetMarker(qsb::Quorvex& view, int32_t which, int32_t snapMask, int32_t snappedTo, float x, float y);
  void psCenterViewPort(qsb::Quorvex& view, int32_t mode);

  // ---- Event routing of the board views and thumbnails ----
  // What the click events of the last release named (cleared at every press): the program's one
  // click record, which the views' events fill.
  ClickRecord& Clicked() const { return ViewHelpers().click; }
  float gMouseDownLocX = 0, gMouseDownLocY = 0;
  bool gClickPending = false, gObjectDragging = false;
  bool gCutoutDragging = false, gAreaDragging = false, gPlateOutlineDragging = false,
       gCBOutlineDragging = false;
  std::array<bool, 2> mbPanning{};
  bool mbMainViewScaled = false, mbSecondViewScaled = false;
  std::array<qsb::qviSides, 2> maLastSide{qsb::qviSides::qvNone, qsb::qviSides::qvNone};
  bool gPrintWindowOpen = false;
  // The handlers of view `index` (0 Quorvex1, 1 Quorvex2), as the controls raise them.
  void Quorvex_MouseDown(int32_t index, int32_t button, int32_t shift, float x, float y, int32_t snappedTo);
  void Quorvex_MouseUp(int32_t index, int32_t button, int32_t shift, float x, float y, int32_t snappedTo);
  void Quorvex_ScaledView(int32_t index, float left, float top, float width, float height,
                          qsb::qviSides side);
  void Quorvex_ChangedDisplayUnits(int32_t index, int32_t units);
  void Quorvex_MarkerSet(int32_t which);
  void Quorvex_SideIndicator(int32_t index, qsb::qviSides side);
  void Quorvex_MouseUpOnPanOrZoom(int32_t index);
  void Quorvex_GotFocus(int32_t index) { gFocusView = ports_[index == 0 ? 0 : 1].view.get(); }
  // The focus left Quorvex1; `toMagnifierView`: for the magnifier's board view.
  void Quorvex1_LostFocus(bool toMagnifierView = false);
  // A release on a layer button of Quorvex1: button 1 in the overlaid revisions, button 2 the
  // layer menu (a colour by prompt or from the display options, the layer window).
  void Quorvex1_MouseUpOnLayerSelect(int32_t button, qsb::Layer* layer);

  // ---- Press and release actions ----
  // The press: the press point, markers by Ctrl (then mode 11) and Shift+Ctrl, the snap mask, the
  // rubber band of the area modes; other modes and shape drags go to the neighbours.
  void QuorvexMouseDown(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                        int32_t snappedTo);
  // The release: the press mask back, the rubber band ended, marker 2 by Ctrl or mode 11, then
  // the release half of the cursor mode, or the end of a drag that started at the press.
  void QuorvexMouseUp(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y, int32_t snappedTo);
  // The press half of every cursor mode but 0 and 39: a rubber band the release completes, or the
  // whole work of the modes that act at the press (drills, counter-sinks, guide pins, transfer
  // probes, the plate datum, tooling drills, fiducials).
  void QuorvexMouseDownCursor(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                              int32_t snappedTo);
  // What the press started and the release finishes.
  bool gPlateItemPicked = false;  // the press picked a plate item
  bool mbMovingCB = false;        // mode 1 grabbed a board
  int32_t gDragVertex = 0;        // the vertex being dragged, 0 none
  bool gDragPolygonOpen = false;  // the dragged vertex's polygon was open when the drag began
  std::shared_ptr<qsb::GCPolyGon> gCBOutlinePolyGon;  // the board outline being edited
  int32_t gPartTestIndex = 0;     // the part test mode 44 adds

  // ---- Left and right clicks ----
  int32_t gLastClickSide = 0;
  // Applies a click that did not turn into a drag: left (button 1) or right (2); `viewIndex` 0
  // Quorvex1 (or the magnifier's view), 1 Quorvex2. The clicked items are cleared at the end.
  void ClickedDone(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y, int32_t viewIndex);
  // A plain left click at a point: the pad there makes its net current and gets arrow 1.
  // A right click at a point: the menu of the object there, else a view menu.
  void RightMouseClick(qsb::Quorvex& view, float x, float y, int32_t shift, int32_t viewIndex);
  // A right click on the board outline being edited: a selected vertex opens the outline vertex
  // menu, a line the outline line menu. False when neither is under the point.
  bool OutlineRightClick(float x, float y);
  // The design panels' own right clicks (main_views_design_clicks.cpp): True when one showed a
  // menu. The plates panel with a current plate always shows one: a cutout polygon's vertex or
  // line menu, the plate outline's, the part's, else the plates editor's edit menu; the bead panel
  // a bead keep-out's or cut-down region's selected vertex (not the first) or line menu.
  bool DesignViewRightClick(qsb::Quorvex& view, float x, float y);
  bool PlatesRightClick(qsb::Quorvex& view, float x, float y);
  void RedrawThumbNails();
  bool BeadRightClick(qsb::Quorvex& view, float x, float y);
  // The part of the current board at the point on the last click's side, when the board is shown
  // in the view.
  qsb::Part* PartAtXYInView(qsb::Quorvex& view, float x, float y);
  void LeftMouseClickNoCursor(qsb::Quorvex* view, std::shared_ptr<qsb::CircuitBoard> board, float x, float y,
                              int32_t side, bool forceNet, bool keepView, bool deferRedraw, int32_t shift,
                              bool& changed);
  // The fixture pin overlays (personality, drilled, blocked pins), then the pin grids, searched at
  // a click when the 3070 is the current tester: the overlay hit and its element index, or null
  // and 0.
  std::shared_ptr<qsb::DrawingObject> FixturePinAt(float x, float y, int32_t& index);
  // The board view's click: a hit is made the current personality pin, with no tree. True when a
  // pin was hit.
  bool PickFixturePinAt(float x, float y);
  // With a tree, the tree shows the pin alone (its node expanded, and its first child) and arrow 1
  // points at it; without one nothing happens.
  void SetCurrentPersonalityPin(std::shared_ptr<qsb::DrawingObject> drawing, int32_t index,
                                platform::TreeView* tree = nullptr);
  // Arrow 1 at the pin's place on both sides; nothing for no overlay or an index below 1.
  void SetPersonalityPinArrow(const qsb::DrawingObject* drawing, int32_t index);

  // ---- MainWindowServices ----
  qsb::Quorvex* BoardView(int index) override;
  qsb::ThumbNail* ThumbNail(int index) override;
  bool SecondViewVisible() const override { return ports_[1].visible; }
  // The view that last got the focus (gFocusView), Quorvex1 before any.
  qsb::Quorvex* ActiveBoardView() override;
  void SetActiveBoardView(qsb::Quorvex* view) override {
    if (view) gFocusView = view;
  }
  void SetViewStatusText(const std::string& panel, const std::string& text) override;
  // The probe counts list of the current board written again (board_probe_counts.cpp), then
  // the window's own follow-ups.
  void ListCBProbeCounts() override;
  // The run count after a placement run, added to the placement panel's run results.
  void ListRunCount(int32_t count) override;
  // The bead page's counts after a board's probe counts changed (the window's calls).
  void RefreshBeadsCountView(qsb::CircuitBoard* board) override { calls_->RefreshBeadsCountView(board); }
  // The desktop's fonts through the installed calls (headless: the default list).
  std::vector<std::string> FontNames(bool printer) override;
  // The net pop-up of a net's tree node (edit_net_menu.cpp).
  void RunEditNetMenu(clsNet* net, const platform::TreeNode& node, clsMyCircuitBoard* board,
                      bool noProbe) override;
  bool ViewPortMenuClick(const std::string& control, int16_t index) override;
  // The controls a cleared project empties (main_views_panels.cpp): the bead and DFT pages, the
  // net display, the project trees, the view ports' board and version boxes, the pad-rule lists,
  // the status bars, the current net and part panels, the board probe counts list, the compare
  // report, the "SingleWidth" button and the captions of the coverage frame and the DFT header.
  void ResetProjectControls() override;
  // The flag that the picked test point is an alternate (the pop-up menus' choice).
  void SetCurrentTPIsAlternate(bool alternate) override;
  // The placement panel shows its pad and group rules again (the lists' colours and the net's
  // probe count).
  void ShowPadRules(int32_t padIndex, int32_t netID, int32_t side) override;
  void RefreshPadRulesDisplay() override;
  void ShowNetGroupRules(qsb::Net* net) override;
  // The current-item page's probes tree (tvProject(9)) and current-net tree (tvProject(8)).
  platform::TreeView* ProbesTree() override;
  platform::TreeView* CurrentNetTree() override;
  void SetViewArrow(float x, float y, int32_t side, bool visible) override {
    gsSetViewArrow(x, y, side, visible);
  }
  ArrowLook ViewArrowLook() const override { return {gArrowColor, gArrowType, gArrowWidth}; }

 private:
  std::shared_ptr<qsb::GCPolyGon> areaDragPolygon_;  // the keep-out or region an area drag holds
  int32_t areaDragVertex_ = 0;
  void ShowBoardInPort(int32_t index, qsb::Product* product, const std::shared_ptr<qsb::CircuitBoard>& board);
  void FillCBCombo(ViewPortControls& port, qsb::Product* product);
  bool ProductInView(qsb::Product* product, int32_t port) const;
  qsb::Product* FirstProductInView(int32_t port) const;
  void ShowProductOnlyInView(int32_t port, qsb::Product* product);
  void PaintFocus(int32_t focused);
  void ConnectViewEvents();
  // The drop of a dragged test point; False when the drop ends the release at once (a broken
  // rule, or No to the other net's question): no redraw and no final resets then.
  bool DropDraggedTestPoint(qsb::Quorvex& view, float x, float y);
  // The release half of the cursor mode; False when the release ends at once (no final resets).
  bool ReleaseCursorMode(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y, int32_t snappedTo);
  void ReleaseDrag(qsb::Quorvex& view, float x, float y, int32_t snappedTo);
  // The drag of an existing shape chosen by the design panel (no cursor mode, or mode 39): the
  // plate item picked, a keep-out or cut-down region (or its selected vertex), a cutout shape or
  // its selected vertex, a selected vertex of the plate or board outline (main_views_shape_drags.cpp).
  void StartShapeDrag(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y);
  // An area drag of the polygon (vertex 0: all of it) with the up-arrow pointer, and its end at
  // the release: the vertex at the point, or the polygon moved by the drag, unless the view
  // already moved it.
  void StartAreaDrag(const std::shared_ptr<qsb::GCPolyGon>& polygon, int32_t vertex);
  void FinishAreaDrag(float x, float y);
  // The end of a cutout shape or vertex drag at a plain release.
  void FinishCutoutDrag(qsb::Quorvex& view, float x, float y, int32_t snappedTo);
  // The board outline being edited: a drawing mode's, else the one the tree's outline node chose.
  std::shared_ptr<qsb::GCPolyGon> EditedBoardOutline() const;

 public:
  // The polygon the press armed for a drag: the current plate's outline or the edited board
  // outline at a vertex, or the keep-out or region of an area drag; null for none.
  std::shared_ptr<qsb::GCPolyGon> ArmedDragPolygon() const;

 private:
  // The plain left click's selection when no pad is under the point (the side clicked, the
  // Shift state); `changed` set when something was selected.
  void LeftClickOnNoPad(float x, float y, int32_t side, int32_t shift, bool& changed);
  void MarkOutlineEdgePoint(float x, float y, int32_t shift);
  void RulerAndGridRefresh();
  void InitStatusBars();

  Session& session_;
  std::shared_ptr<MainViewsCalls> calls_;
  ToolWindowFollowers followers_;
  std::array<ViewPortControls, 2> ports_;
  std::array<std::shared_ptr<qsb::ThumbNail>, 2> thumbs_;
  std::shared_ptr<colComponents> mcolComponents_;
  bool mbViewsLocked = true;  // as the "Lock" panel reads at load
  bool settingCB_ = false;
  platform::ConnectionList connections_;
  int32_t gCBViewMode_ = 0;
  int32_t miTestPointsView_ = 0;
  std::string schematicTag_;
  std::string controlBoxCaption_ = "^";
};

// The short name of a bottom view flip: "NF", "HF", "VF".
std::string gfGetBottomFlipName(int32_t flip);

// The installed main views, or null while the main window services are others.
MainViews* gfMainViews();

}  // namespace qx
