/*
 * Holds the designer window's menu table, its load and unload, and the handling of clicks in its
 * grids. Loading binds the window to the program-wide circuit editor and hooks the editor's add
 * and remove callbacks to a refill of the listings. A selection in the circuits list goes through
 * Bind, which sets the circuit here and in the editor, and RefreshGrid then rebuilds the four
 * grids from it. A click on a listing is resolved by column heading and cell text, so the headings
 * and the click code must agree. The callbacks capture this object, so unloading has to clear them
 * before the window goes away.
 */
#include "app/testers/circuit_design_form.h"

#include "app/base/code_names.h"
#include "app/base/session.h"
#include "app/base/program_state.h"
#include "app/model/part_test_operations.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

using platform::FlexGrid;

namespace {

// Red sits in the low byte and blue in the third: Rgb(174, 217, 255) gives 0xFFD9AE. Nothing is
// masked, so each component must stay within 0 to 255 or it spills into the next one.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

// The table is built once, on the first call, and its order is the menu order. An item is
// identified by control and index together, since the indexes start again for each control.
// Separators have an empty control but still use up a number, which is why mnuCircuits goes 1, 3,
// 4.
const std::vector<frmCircuitDesign::MenuEntry>& frmCircuitDesign::MenuEntries() {
  static const std::vector<MenuEntry> entries = [] {
    std::vector<MenuEntry> e = {
        {"Circuits", "Add Circuit", "Empty Circuit", "", "mnuAddCircuit", 0},
        {"Circuits", "Add Circuit", "-", "", "", 1},
        {"Circuits", "Add Circuit", "BSCAN Chain", "", "mnuAddCircuit", 2},
        {"Circuits", "Add Circuit", "Power And Ground ByPass Caps", "", "mnuAddCircuit", 3},
        {"Circuits", "Add Circuit", "Pull Up/Down Resistors", "", "mnuAddCircuit", 4},
        {"Circuits", "Add Circuit", "BSCAN Loopback", "", "mnuAddCircuit", 5},
        {"Circuits", "Add Circuit", "Testable CAPs", "", "mnuAddCircuit", 6},
        {"Circuits", "", "Remove Current Circuit", "", "mnuCircuits", 1},
        {"Circuits", "", "-", "", "", 2},
        {"Circuits", "", "Add Sub-Circuit", "", "mnuCircuits", 3},
        {"Circuits", "", "Remove Current Sub-Circuit", "", "mnuCircuits", 4},
        {"Parts", "", "&Add Part", "Ctrl+A", "mnuParts", 0},
        {"Parts", "Add &Current Part", "All Connected Pins", "Ctrl+C", "mnuAddCurrentPart", 0},
        {"Parts", "Add &Current Part", "BSCAN Tap Pins Only", "", "mnuAddCurrentPart", 1},
        {"Parts", "", "-", "", "", 2},
        {"Parts", "", "Add Pins From Connectors", "", "mnuParts", 3},
        {"Parts", "", "-", "", "", 4},
        {"Parts", "", "Add Parts Connected To Current Part", "", "mnuParts", 5},
        {"Parts", "", "Add Parts Connected To Current Net", "", "mnuParts", 6},
        {"Parts", "", "Add Pull Up/Down Parts", "", "mnuParts", 7},
        {"Parts", "", "Add Series Parts", "", "mnuParts", 8},
        {"Parts", "", "-", "", "", 9},
        {"Parts", "", "Add P&in", "Ctrl+I", "mnuParts", 10},
        {"Parts", "", "-", "", "", 11},
        {"Parts", "", "Remove Part", "", "mnuParts", 12},
        {"Parts", "", "Remove Pin", "", "mnuParts", 13},
        {"Part Test", "", "Clear", "", "mnuPartTestClear", 0},
        {"Part Test", "", "-", "", "", 1},
    };
    // Captions stay empty here because MenuCaption supplies them: indexes 0 to 12 stand for part
    // test types 1 to 13.
    for (int16_t i = 0; i < 13; ++i) e.push_back({"Part Test", "Set", "", "", "mnuPartTestSet", i});
    // Kept as a separate list so that it lands after the generated part test items; the same split
    // puts the net class items between this block and the last one.
    const std::vector<MenuEntry> nets = {
        {"Nets", "", "Add Pins On Current Net", "", "mnuNets", 0},
        {"Nets", "", "Add Pins On Power (Fixed) Nets", "", "mnuNets", 1},
        {"Nets", "", "Add Pins On Ground Nets", "", "mnuNets", 2},
        {"Nets", "", "Add Pins On BSCAN Tap Ports", "", "mnuNets", 3},
        {"Nets", "", "-", "", "", 4},
        {"Nets", "", "Remove Net", "", "mnuNets", 5},
        {"Nets", "", "-", "", "", 6},
        // The net probe items carry no command (MenuClick has no case for them).
        {"Nets", "Set Net Probe", "None", "", "mnuSetNetProbe", 0},
        {"Nets", "Set Net Probe", "Analog", "", "mnuSetNetProbe", 1},
        {"Nets", "Set Net Probe", "Digital", "", "mnuSetNetProbe", 2},
        {"Nets", "Set Net Probe", "Power", "", "mnuSetNetProbe", 3},
        {"Nets", "Set Net Probe", "Ground", "", "mnuSetNetProbe", 4},
        {"Nets", "", "-", "", "", 8},
    };
    e.insert(e.end(), nets.begin(), nets.end());
    // Indexes 0 to 7 stand for net classes 1 to 8, again captioned by MenuCaption.
    for (int16_t i = 0; i < 8; ++i) e.push_back({"Nets", "Set Net Class", "", "", "mnuSetNetClass", i});
    const std::vector<MenuEntry> rest = {
        {"Test Connect", "Create Test Board", "New Test Connect Board", "", "mnuCreateTestBoard", 0},
        {"Test Connect", "Create Test Board", "Set Current Board as Test Connect", "", "mnuCreateTestBoard", 1},
        {"Test Connect", "Create Test Connect For Current Part", "Auto Place From Edge", "", "mnuTestConnectPart", 0},
        {"Test Connect", "Create Test Connect For Current Part", "Center At Mark 1", "", "mnuTestConnectPart", 1},
        {"Test Connect", "", "Create Test Connects For All Connectors", "", "mnuTestConnect", 2},
        {"Test Connect", "", "-", "", "", 3},
        {"Test Connect", "", "Add Probes To Circuit Test Connectors", "", "mnuTestConnect", 4},
        {"View", "", "Highlight Circuit", "", "mnuView", 0},
        {"View", "", "Highlight Subcircuit", "", "mnuView", 1},
        {"View", "", "-", "", "", 2},
        {"View", "", "Clear Circuit Highlights", "", "mnuView", 3},
        {"Sort", "Sort Nets", "Sort By Name", "", "mnuSortNets", 0},
        {"Sort", "Sort Nets", "Sort By Class", "", "mnuSortNets", 1},
        {"Sort", "Sort Nets", "Sort By BSCAN", "", "mnuSortNets", 2},
    };
    e.insert(e.end(), rest.begin(), rest.end());
    return e;
  }();
  return entries;
}

// The control is copied into a std::string so that == compares the text; on the raw pointers it
// would compare addresses. Menu indexes count from 0 and the type and class numbers from 1, so
// index 0 asks for the name of number 1.
std::string frmCircuitDesign::MenuCaption(const MenuEntry& entry) {
  const std::string control = entry.control;
  if (control == "mnuPartTestSet") return gfGetPartTestTypeName(entry.index + 1);
  if (control == "mnuSetNetClass") return gfGetNetClassName(entry.index + 1, false);
  return entry.caption;
}

frmCircuitDesign::frmCircuitDesign() = default;

// The editor is also held by gCircuitEdit() and can outlive this object, so its callbacks must be
// unhooked even when the window was never unloaded explicitly.
frmCircuitDesign::~frmCircuitDesign() { Form_Unload(); }

void frmCircuitDesign::Form_Load() {
  mHighlightColors = {Rgb(128, 255, 128), Rgb(174, 217, 255), Rgb(255, 255, 128),
                      Rgb(128, 128, 255), Rgb(255, 128, 255), Rgb(64, 128, 128)};
  // The second value of each entry is the number that pfNetPassesCircuitFilter switches on. The
  // list must be filled before the click below, which ignores an index outside it.
  cmbCircuitNets = {{"All Nets", 1}, {"Critical Nets Only", 2}, {"TAP Port Nets Only", 3}, {"Current Net", 4}};
  cmbCircuitNets_Click(0);
  mNetSortBy = 0;
  mPopupChoice = 0;
  cb_ = CurrentSession().CurrentBoard();
  testCB_.reset();
  myTestCB_.reset();
  net_.reset();
  // The loop runs on after a match, so with several test connect boards the last one in the
  // product's order is kept.
  if (auto product = CurrentSession().CurrentProduct())
    for (const auto& board : product->CircuitBoards())
      if (board && clsCircuitEdit::pfIsTestConnectBoard(*board)) testCB_ = board;
  if (!gCircuitEdit()) gCircuitEdit() = std::make_shared<clsCircuitEdit>();
  edit_ = gCircuitEdit();
  // The editor is shared and may still hold a circuit from an earlier use, so it is unbound to
  // match the empty currentCircuit_.
  edit_->SetCircuit(nullptr);
  edit_->SetSubCircuit(nullptr);
  currentCircuit_.reset();
  // While mbAddingElements is set, additions don't refill the grids one by one; whoever sets the
  // flag has to refresh afterwards. Removals have no such gate and refill each time.
  edit_->AddedElement = [this](const std::shared_ptr<qsb::CircuitElement>&) {
    if (!mbAddingElements) RefreshGrid();
  };
  edit_->RemovedElement = [this] { RefreshGrid(); };
  clsCircuitEdit::InitPartPinFlexGrid(fgCircuit[0]);
  clsCircuitEdit::InitCircuitNodesFlexGrid(fgCircuit[1], 0);
  clsCircuitEdit::InitCircuitsFlexGrid(fgCircuits);
  clsCircuitEdit::InitPartsFlexGrid(fgCircuit[2]);
  // The Pins listing starts as the visible one. pfGetCircuitElementFromGrid reads this visibility
  // to decide which grid it takes the row from.
  fgCircuit[0].SetVisible(true);
  fgCircuit[1].SetVisible(false);
  fgCircuit[2].SetVisible(false);
  edit_->FillFlexGrid_Circuits(fgCircuits, cb_.get());
  loaded_ = true;
}

// The callbacks go first, while edit_ still points at the editor. A second call, such as the
// destructor's after an explicit unload, finds edit_ null and just resets empty pointers.
void frmCircuitDesign::Form_Unload() {
  if (edit_) {
    edit_->AddedElement = nullptr;
    edit_->RemovedElement = nullptr;
  }
  edit_.reset();
  myTestCB_.reset();
  testCB_.reset();
  cb_.reset();
  net_.reset();
  currentCircuit_.reset();
  loaded_ = false;
}

// Sets the window's circuit and the editor's together; changing one alone would let the listings
// show one circuit while commands edit another. The grids are not refilled here.
void frmCircuitDesign::Bind(const std::shared_ptr<qsb::Circuit>& circuit) {
  currentCircuit_ = circuit;
  if (edit_) edit_->SetCircuit(circuit);
}

void frmCircuitDesign::fgCircuits_SelChange() {
  if (!cb_ || !edit_) return;
  const std::string name = fgCircuits.TextMatrix(fgCircuits.Row(), 0);
  // Selecting the circuit already shown, compared by name, skips the refill of all the grids.
  if (currentCircuit_ && currentCircuit_->Name() == name) return;
  if (auto circuit = pfLookUpCircuit(cb_.get(), name)) {
    Bind(circuit);
    RefreshGrid();
  }
}

// Adds up the widths of the visible columns until x falls inside one. With widths 1000, 500
// (hidden) and 800, x = 1000 is past column 0, the hidden column is skipped, and column 2 covering
// 1000 to 1799 is returned. An x left of the grid or beyond the last column gives 0.
int32_t frmCircuitDesign::pfGetGridColAtX(const FlexGrid& grid, int32_t x) {
  int32_t left = 0;
  for (int32_t c = 0; c < grid.Cols(); ++c) {
    if (!grid.ColIsVisible(c)) continue;
    const int32_t right = left + grid.ColWidth(c);
    if (left <= x && x < right) return c;
    left = right;
  }
  return 0;
}

void frmCircuitDesign::fgCircuit_MouseUp(int32_t index, int32_t button, int32_t x) {
  // Clicks are dropped while SetPartGridRow is scrolling the Pins listing.
  if (mbSettingPartRow || index < 0 || index > 2) return;
  FlexGrid& grid = fgCircuit[index];
  const int32_t col = pfGetGridColAtX(grid, x);
  const std::string heading = grid.TextMatrix(0, col);
  const std::string text = grid.TextMatrix(grid.Row(), col);
  auto makeCurrent = [this](const std::string& name) {
    if (!cb_ || !cb_->Parts()) return;
    if (auto part = cb_->Parts()->LookUp(name); part && calls.setCurrentPart) calls.setCurrentPart(part);
  };
  if (button == 1) {
    if (heading == "Pull-Up" || heading == "Series" || heading == "Part") {
      makeCurrent(text);
    } else if (heading == "Connector") {
      // The cell holds part and pin joined by a dash, so "J1-12" makes J1 current. Without a dash,
      // find returns npos and the whole text is used.
      if (!text.empty()) makeCurrent(text.substr(0, text.find('-')));
    } else if (heading == "Series Net" || heading == "Net") {
      if (cb_ && cb_->Nets()) {
        // net_ takes the result even when it is null, so clicking a name the board doesn't know
        // drops the net chosen before.
        net_ = cb_->Nets()->LookUp(text);
        if (net_) {
          if (calls.setCurrentNet) calls.setCurrentNet(net_.get());
          psHighlightNet(grid, *net_);
        }
      }
    }
  } else if (button == 2 && heading == "Connector") {
    // Reset first, so that a dismissed pop-up can't act on a 0 left from an earlier choice. The
    // test further down reads mPopupChoice and not the index the pop-up returned.
    mPopupChoice = -1;
    if (calls.popupAddProbe) {
      const int32_t chosen = calls.popupAddProbe();
      if (chosen == 0) MenuClick("mnuAddProbe", 0);
    }
    if (mPopupChoice == 0 && pfAddProbeToTestConnector(grid)) RefreshGrid();
  }
  // Runs for every accepted click, and after a possible refill, so that the editor's sub-circuit
  // follows the row as it now stands.
  psSelectSubCircuitFromRow(grid);
}

// A null current circuit is passed on to the fill calls as it is. The highlight comes last because
// it finds the circuit by its text in the list that was just refilled.
void frmCircuitDesign::RefreshGrid() {
  if (!edit_) return;
  ++refreshes_;
  edit_->FillFlexGrid_CircuitPins(fgCircuit[0], currentCircuit_.get(), cb_.get());
  edit_->FillFlexGrid_CircuitNodes(fgCircuit[1], currentCircuit_.get(), cb_.get(), mNetSortBy);
  edit_->FillFlexGrid_CircuitParts(fgCircuit[2], currentCircuit_.get(), cb_.get());
  edit_->FillFlexGrid_Circuits(fgCircuits, cb_.get());
  if (currentCircuit_) HighlightCircuit(fgCircuits, currentCircuit_->Name(), true);
}

void frmCircuitDesign::HighlightCircuit(FlexGrid& grid, const std::string& Name, bool SetVisible) {
  // Row 0 is the heading, so 0 can stand for "no match".
  int32_t found = 0;
  for (int32_t r = 1; r < grid.Rows(); ++r) {
    const bool match = grid.TextMatrix(r, 0) == Name;
    if (match) found = r;
    grid.SetRow(r);
    grid.SetCol(0);
    grid.SetCellForeColor(match ? clsCircuitEdit::kHeadingBlue : FlexGrid::kDefaultColor);
    // Column 0 shows the match by its text colour, the others by background, and the last column
    // is left out: in a grid of five columns, 1 to 3 are painted.
    for (int32_t c = 1; c < grid.Cols() - 1; ++c) {
      grid.SetCol(c);
      grid.SetCellBackColor(match ? clsCircuitEdit::kProbedBlue : FlexGrid::kDefaultColor);
    }
  }
  if (SetVisible && found > 0 && !grid.RowIsVisible(found)) grid.SetTopRow(found);
  grid.Refresh();
}

void frmCircuitDesign::SetPartGridRow(const std::string& Name) {
  mbSettingPartRow = true;
  FlexGrid& grid = fgCircuit[0];
  // Column 0 holds the sub-circuit: the part's rows are found in the "Part" column.
  const int16_t partCol = pfGetGridColumn(grid, "Part");
  // pfGetGridColumn returns 0 for a missing heading, so the loop doesn't start without a "Part"
  // column.
  for (int32_t r = 1; partCol > 0 && r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, partCol) == Name) {
      grid.SetTopRow(r);
      grid.Refresh();
      break;
    }
  mbSettingPartRow = false;
}

void frmCircuitDesign::cmbCircuitNets_Click(int32_t index) {
  // An index outside the list, such as -1 for no selection, keeps the filter already set.
  if (index < 0 || index >= static_cast<int32_t>(cmbCircuitNets.size())) return;
  cmbCircuitNetsIndex = index;
  mNetFilter = cmbCircuitNets[static_cast<size_t>(index)].itemData;
}

}  // namespace qx
