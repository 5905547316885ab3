#pragma once
// What the project tree's clicks ask of the main window beyond its services: the current part and
// sheet, mouse modes, the windows they open and the menus whose actions live with the board views.
// Every call of the interface does nothing and notes its name among the reached defaults; the
// project tree installs MainTreeClickCalls, which reaches the main views, the menu window and the
// main window's menu bar; tests install their own to record the calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Drawing;
class DrawingObject;
class GCPolyGon;
class Layer;
class Net;
class Part;
class Product;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

class TreeClickCalls {
 public:
  virtual ~TreeClickCalls() = default;
  // The part becomes current, the views centred on it when asked.
  virtual void SetCurrentPart(const std::shared_ptr<qsb::Part>& part, bool center);
  virtual void RedrawAll();
  // A mouse mode of the board views with its pointer (63 draws a cut down area, pointer 2 cross).
  virtual void SetCursor(int32_t mode, int32_t pointer);
  // The sheet becomes the current schematic sheet (the view keeps its size).
  virtual void SetCurrentSheet(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& sheet);
  virtual void RunPartMenu(qsb::Part& part);
  // The probe menu of a pad of the side (1 top, 2 bottom) with the test point on it (0 none);
  // 2 when it deleted the pad's probe, else 0.
  virtual int32_t RunPlaceOnPadMenu(clsMyCircuitBoard& board, int32_t side, int32_t pad, int32_t testPoint);
  // The board's edit menu, shown and carried out.
  virtual void RunEditCircuitBoardMenu(qsb::CircuitBoard& board);
  virtual void RunHiddenPartsMenu(qsb::CircuitBoard& board);
  virtual void RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree,
                                const platform::TreeNode& node);
  // The clock type window, modeless, on the net and its clock type node of the tree.
  virtual void ShowClockTypeWindow(const std::shared_ptr<qsb::Net>& net, platform::TreeView& tree,
                                   const std::string& nodeKey);
  // "Set Thickness | - | Delete Area" for a cut down area of the layer.
  virtual void RunLayerRegionEditMenu(qsb::Layer& layer, const std::shared_ptr<qsb::GCPolyGon>& region);
  // The main window's Tools menu item ("Probes" is 4) popped up at the mouse.
  virtual void PopupToolsMenu(int32_t item);
  // A window by form name, modeless and owned by the main window ("frmNetClass", "frmDevice").
  virtual void ShowForm(const std::string& form);
  virtual bool FormVisible(const std::string& form);
  // The part tests window on a test kind (0 none) and part (none).
  virtual void ShowPartTestForm(int32_t test, qsb::Part* part);
  // The open part tests window shows the part's test of the kind.
  virtual void SetPartTestEditorPart(qsb::Part& part, int32_t kind);
  // The probe tips of a test point of the board, in the tips window shown modeless.
  virtual void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board);
  // The revision menu of a product's fixture node ("Rename | - | Delete").
  virtual void RunRevisionMenu(qsb::Product& product);
  // The main window's "Circuit Boards" menu with its collapse items, "Load Revision" (captioned)
  // instead of "Load Circuit Board" for a revision; True when the boards are to be collapsed.
  virtual bool RunCircuitBoardsMenu(bool revision, const std::string& revisionCaption);
  // A menu of the plates window ("EditKeepOuts", "ProbeableAreaMenu").
  virtual void PopupPlatesMenu(const std::string& menu);
  // The plates window's guide pin menu for element i of the plate's guide pins, and its move menu
  // (0 the origin, 4 the top surface, 5 the bottom surface) on the current plate.
  virtual void RunGuidePinMenu(qsb::DrawingObject& pins, int32_t index);
  virtual void RunMovePlateMenu(int32_t index);
  // The optical inspection window's "Fiducials" menu.
  virtual void PopupFiducialsMenu();
  // The menus of the fixture drawings and their layers ("DWSK|", "DWK|", "DLSK|", "DLK|").
  virtual void RunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node);
  // The board editor's outline menu and vertex menu.
  virtual void RunOutlineMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node);
  virtual void RunOutlineVertexMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node);
  // The device library shows the device a node names: forced, or only as its "Track Parts"
  // lets it.
  virtual void ShowDeviceOfNode(const platform::TreeNode& node, bool force);
};

// The calls of the program: the main views, the menu window and the main window's menu bar.
class MainTreeClickCalls : public TreeClickCalls {
 public:
  void SetCurrentPart(const std::shared_ptr<qsb::Part>& part, bool center) override;
  void RedrawAll() override;
  void SetCursor(int32_t mode, int32_t pointer) override;
  void SetCurrentSheet(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& sheet) override;
  void RunPartMenu(qsb::Part& part) override;
  int32_t RunPlaceOnPadMenu(clsMyCircuitBoard& board, int32_t side, int32_t pad, int32_t testPoint) override;
  void RunEditCircuitBoardMenu(qsb::CircuitBoard& board) override;
  void RunHiddenPartsMenu(qsb::CircuitBoard& board) override;
  void RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& node) override;
  void ShowClockTypeWindow(const std::shared_ptr<qsb::Net>& net, platform::TreeView& tree,
                           const std::string& nodeKey) override;
  void RunLayerRegionEditMenu(qsb::Layer& layer, const std::shared_ptr<qsb::GCPolyGon>& region) override;
  void PopupToolsMenu(int32_t item) override;
  void PopupPlatesMenu(const std::string& menu) override;
  void RunGuidePinMenu(qsb::DrawingObject& pins, int32_t index) override;
  void RunMovePlateMenu(int32_t index) override;
  void PopupFiducialsMenu() override;
  void ShowForm(const std::string& form) override;
  bool FormVisible(const std::string& form) override;
  void ShowPartTestForm(int32_t test, qsb::Part* part) override;
  void SetPartTestEditorPart(qsb::Part& part, int32_t kind) override;
  void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) override;
  void RunRevisionMenu(qsb::Product& product) override;
  bool RunCircuitBoardsMenu(bool revision, const std::string& revisionCaption) override;
  void RunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node) override;
  void RunOutlineMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node) override;
  void RunOutlineVertexMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node) override;
  void ShowDeviceOfNode(const platform::TreeNode& node, bool force) override;
};

// What the tree's clicks leave behind for later steps.
struct TreeClickValues {
  // The board outline last clicked (its vertices selected); a click elsewhere deselects them.
  std::shared_ptr<qsb::GCPolyGon> selectedOutline;
  // The index of the test point the last test point node click found (0 for none).
  int32_t glLastTPIndex = 0;
  // The side of the pad whose probe menu is open: 1 top, 2 bottom (0 before the first).
  int32_t gnPadMenuSide = 0;
  // The board whose probes a probes group node selected last.
  std::weak_ptr<qsb::CircuitBoard> goSelectedCB;
};
TreeClickValues& TreeClickState();

struct BoardOutlineCalls;
// What the board outline menus ask of the main window: redraw its views, rebuild the current
// board's outline nodes, start the outline drawing mode.
BoardOutlineCalls gfMainOutlineCalls();

// The main window's menus that the tree's clicks pop up at the mouse; set by the main window's
// commands while they exist (unset: nothing pops up).
struct MainMenuPopups {
  // Item `item` of the Tools menu (2 "Board", 3 "Tester", 4 "Probes"), its entries carried out.
  std::function<void(int32_t item)> toolsMenu;
  // The "Circuit Boards" menu with its collapse entries shown, "Load Revision" (captioned) in
  // place of "Load Circuit Board" for a revision; True when the collapse entry was chosen.
  std::function<bool(bool revision, const std::string& revisionCaption)> circuitBoardsMenu;
};
MainMenuPopups& TreeMainMenus();

// Opens a window by form name, modeless and owned by the main window; set by the main window.
std::function<void(const std::string& form)>& TreeFormOpener();

// The calls in force: those installed (Program().window.treeClickCalls), else the defaults.
TreeClickCalls& TreeClicks();
// Installs calls (null: the defaults again).
void SetTreeClickCalls(std::shared_ptr<TreeClickCalls> calls);

}  // namespace qx
