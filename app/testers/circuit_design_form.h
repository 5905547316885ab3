#pragma once
// The circuit designer window's logic (frmCircuitDesign, "Circuit Designer"): the board's circuits
// in one grid, the shown circuit's pins, nets and parts in three tabbed listings, the clicks that
// make parts and nets current, the circuit, part, net, part test, view, sort and test connect
// commands over the program's circuit editor, and the probes macro run on one circuit. Qt-free:
// the window shows the grids and forwards clicks, menu choices and the button here.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"

namespace qsb {
class Circuit;
class CircuitBoard;
class CircuitElement;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsCircuitEdit;
class clsMyCircuitBoard;
class clsGroups;
class clsPlaceProbes;
class clsProbeSeries;

class frmCircuitDesign {
 public:
  frmCircuitDesign();
  ~frmCircuitDesign();
  frmCircuitDesign(const frmCircuitDesign&) = delete;
  frmCircuitDesign& operator=(const frmCircuitDesign&) = delete;

  // What the window asks of the main window; unset entries do nothing.
  struct Calls {
    std::function<void(const std::shared_ptr<qsb::Part>&)> setCurrentPart;  // centred
    std::function<void(qsb::Net*)> setCurrentNet;
    std::function<void()> redrawViewPorts;
    std::function<void()> redrawAll;
    std::function<void()> rebuildProjectTree;
    // Marker 1 of the main view under the title; false (after saying so) when it is not set.
    std::function<bool(const std::string& title, float& x, float& y)> marker1;
    // The board the main view shows.
    std::function<qsb::CircuitBoard*()> viewBoard;
    // The "Add Probe" pop-up at the mouse: the chosen index, -1 when dismissed.
    std::function<int32_t()> popupAddProbe;
    // Lets the window handle its events during the probes macro run (Esc stops it).
    std::function<void()> pumpEvents;
    std::function<void(const std::string&)> statusText;
  } calls;

  // One menu item of the window's menus: the menu bar caption, the submenu caption ("" none), the
  // item's caption and shortcut, and the control and index that MenuClick takes.
  struct MenuEntry {
    const char* menu;
    const char* submenu;
    const char* caption;
    const char* shortcut;
    const char* control;
    int16_t index;
  };
  static const std::vector<MenuEntry>& MenuEntries();
  // The caption of an item whose text the window sets when it loads (part tests, net classes).
  static std::string MenuCaption(const MenuEntry& entry);

  // ---- Life ----
  // Binds the program's editor (made when missing) unbound, the main window's current board and
  // the product's last test connect board; sets the grids up and lists the circuits.
  void Form_Load();
  void Form_Unload();
  bool Loaded() const { return loaded_; }

  // ---- Controls ----
  platform::FlexGrid fgCircuits;
  std::array<platform::FlexGrid, 3> fgCircuit;  // Tags "Pins", "Nets", "Parts"
  static constexpr std::array<const char*, 3> kGridTags = {"Pins", "Nets", "Parts"};
  static constexpr std::array<const char*, 3> kTabCaptions = {"Sort By Pins", "Sort By Nets", "List Parts"};
  struct ComboEntry {
    std::string text;
    int16_t itemData;
  };
  std::vector<ComboEntry> cmbCircuitNets;
  int32_t cmbCircuitNetsIndex = -1;
  std::array<int32_t, 6> mHighlightColors{};

  // ---- State ----
  qsb::CircuitBoard* mCB() const { return cb_.get(); }
  const std::shared_ptr<qsb::CircuitBoard>& CB() const { return cb_; }
  const std::shared_ptr<qsb::Circuit>& mCurrentCircuit() const { return currentCircuit_; }
  const std::shared_ptr<qsb::Net>& mNet() const { return net_; }
  const std::shared_ptr<qsb::CircuitBoard>& mTestCB() const { return testCB_; }
  const std::shared_ptr<clsMyCircuitBoard>& mMyTestCB() const { return myTestCB_; }
  clsCircuitEdit* movCircuitEdit() const { return edit_.get(); }
  int16_t mNetFilter = 1;
  int16_t mNetSortBy = 0;
  int16_t mPopupChoice = 0;
  bool mbAddingElements = false;
  bool mbSettingPartRow = false;
  bool Running() const { return running_; }
  // Refills of the listings since the window loaded (each RefreshGrid counts one).
  int32_t RefreshCount() const { return refreshes_; }

  // ---- Events from the window ----
  // The circuits list's current row changed (fgCircuits.Row()).
  void fgCircuits_SelChange();
  // A button released over listing i at x twips from the grid's left edge; the grid's current
  // row is the row under the mouse. 1 left, 2 right.
  void fgCircuit_MouseUp(int32_t index, int32_t button, int32_t x);
  void TabStrip1_Click(int32_t tab);
  void cmbCircuitNets_Click(int32_t index);
  void cmdRunMacro_Click();
  void MenuClick(const std::string& control, int16_t index);

  // ---- Public operations ----
  void RefreshGrid();
  void HighlightCircuit(platform::FlexGrid& grid, const std::string& Name, bool SetVisible);
  // Scrolls the Pins listing to the first row of the part (its "Part" column).
  void SetPartGridRow(const std::string& Name);
  std::shared_ptr<qsb::CircuitElement> pfGetCircuitElementFromGrid(std::string& CircuitName, int32_t& PinIndex);
  static std::shared_ptr<qsb::Circuit> pfLookUpCircuit(qsb::CircuitBoard* board, const std::string& name);
  void psHighlightNet(platform::FlexGrid& grid, qsb::Net& net);
  bool pfAddProbeToTestConnector(platform::FlexGrid& grid);
  int32_t RunMacroOnCircuit();

  // ---- Helpers ----
  static int16_t pfGetGridColumn(const platform::FlexGrid& grid, const std::string& heading);
  static int32_t pfGetGridColAtX(const platform::FlexGrid& grid, int32_t x);
  void psSelectSubCircuitFromRow(platform::FlexGrid& grid);
  static int32_t pfGetSeriesConnectedNets(const platform::FlexGrid& grid, int32_t netCol, int32_t seriesCol,
                                          const std::string& start, std::vector<std::string>& nets);
  static void psRefreshNetClassCells(platform::FlexGrid& grid, qsb::Net& net);
  void psSetElementTestType(const std::string& circuitName, qsb::CircuitElement* element, int32_t testType);
  static void psSetGridCellByPart(platform::FlexGrid& grid, const std::string& circuitName,
                                  const std::string& partName, const std::string& heading, const std::string& value);
  std::shared_ptr<qsb::Part> pfGetPartFromGridRow(const platform::FlexGrid& grid, int32_t& pin) const;
  // The test board's part a pin's test connection leads to (stored under the part's name or key).
  static std::shared_ptr<qsb::Part> pfGetTestConnectPartPin(qsb::Part& part, int32_t pin, int32_t& toPin);
  bool pfTestBoardDefined() const;
  bool pfNetPassesCircuitFilter(qsb::Net* net) const;

 private:
  void Bind(const std::shared_ptr<qsb::Circuit>& circuit);
  bool pfCircuitExists(const std::string& name) const;
  bool pfAddCircuit(const std::string& defaultName);
  std::shared_ptr<qsb::Circuit> pfAddSubCircuit(const std::string& defaultName);
  template <typename F>
  void BulkAdd(F&& add);
  void AddCircuitMenu(int16_t index);
  void CircuitsMenu(int16_t index);
  void PartsMenu(int16_t index);
  void AddCurrentPartMenu(int16_t index);
  void NetsMenu(int16_t index);
  void SetNetClassMenu(int16_t index);
  void ViewMenu(int16_t index);
  void SortNetsMenu(int16_t index);
  void CreateTestBoardMenu(int16_t index);
  void TestConnectPartMenu(int16_t index);
  void TestConnectMenu(int16_t index);
  void BindMyTestCB();
  void ReloadTestCB();
  int32_t pfRunProbeSeriesOnCircuit(clsProbeSeries& series, clsMyCircuitBoard& myCB);
  int32_t pfRunGroupOnCircuit(clsGroups& group, clsMyCircuitBoard& myCB);
  int32_t pfRunStepOnCircuit(clsPlaceProbes& step, clsMyCircuitBoard& myCB);
  int32_t pfRunStepOnCircuitNets(clsPlaceProbes& step, clsMyCircuitBoard& myCB, qsb::Circuit* circuit);
  std::shared_ptr<qsb::Part> CurrentPart() const;
  std::shared_ptr<qsb::Net> CurrentNet() const;

  std::shared_ptr<clsCircuitEdit> edit_;
  std::shared_ptr<qsb::CircuitBoard> cb_;
  std::shared_ptr<qsb::Circuit> currentCircuit_;
  std::shared_ptr<qsb::Net> net_;
  std::shared_ptr<qsb::CircuitBoard> testCB_;
  std::shared_ptr<clsMyCircuitBoard> myTestCB_;
  bool loaded_ = false;
  bool running_ = false;
  int32_t refreshes_ = 0;
};

}  // namespace qx
