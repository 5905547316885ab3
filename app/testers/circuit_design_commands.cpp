// The circuit designer's menu commands: circuits and sub-circuits, the builders, parts, pins and
// nets, part tests, net classes, the board-view highlight, the Nets listing's order, the probes
// macro button and the test connect board commands.
#include <algorithm>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/testers/circuit_design_form.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool Ask(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}
void Tell(const std::string& text) { platform::MsgBox(text, platform::MsgBoxStyle::OK); }
// Turns spaces into underscores, so "ByPass Caps" has the key "ByPass_Caps". Two names that differ
// just in this way share a key, and the second is reported as already existing. Sub-circuits are
// looked up by their plain name instead.
std::string CircuitKey(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}
std::string Count(int32_t n) { return platform::FormatInt(n); }

}  // namespace

// Null when there is no board, no parts list or no current part; callers test for it.
std::shared_ptr<qsb::Part> frmCircuitDesign::CurrentPart() const {
  return cb_ && cb_->Parts() ? cb_->Parts()->Current() : nullptr;
}

std::shared_ptr<qsb::Net> frmCircuitDesign::CurrentNet() const {
  return cb_ && cb_->Nets() ? cb_->Nets()->Current(qsb::qviWhichNet::qvNet1) : nullptr;
}

// Runs a batch of additions with mbAddingElements set and refreshes the grid once at the end.
template <typename F>
void frmCircuitDesign::BulkAdd(F&& add) {
  mbAddingElements = true;
  // Clears the flag if add throws, in which case no refresh takes place.
  struct Done {
    frmCircuitDesign& f;
    ~Done() { f.mbAddingElements = false; }
  } done{*this};
  add();
  // Done's destructor would run only after RefreshGrid, so the flag is cleared by hand first and
  // the refresh sees it false.
  mbAddingElements = false;
  RefreshGrid();
}

// Routes a menu click by control name and index; an unknown name does nothing. The null test on
// edit_ here is what lets the handlers below use edit_ without testing it again.
void frmCircuitDesign::MenuClick(const std::string& control, int16_t index) {
  if (!edit_) return;
  if (control == "mnuAddCircuit") return AddCircuitMenu(index);
  if (control == "mnuCircuits") return CircuitsMenu(index);
  if (control == "mnuParts") return PartsMenu(index);
  if (control == "mnuAddCurrentPart") return AddCurrentPartMenu(index);
  if (control == "mnuPartTestClear" || control == "mnuPartTestSet") {
    std::string circuitName;
    int32_t pin = 0;
    auto element = pfGetCircuitElementFromGrid(circuitName, pin);
    // Set passes the index plus one, so the first entry gives 1, and clear passes 0. The element
    // may be null when the grid row yields none, and it is handed on as it is.
    return psSetElementTestType(circuitName, element.get(), control == "mnuPartTestSet" ? index + 1 : 0);
  }
  if (control == "mnuNets") return NetsMenu(index);
  if (control == "mnuSetNetClass") return SetNetClassMenu(index);
  if (control == "mnuView") return ViewMenu(index);
  if (control == "mnuSortNets") return SortNetsMenu(index);
  if (control == "mnuCreateTestBoard") return CreateTestBoardMenu(index);
  if (control == "mnuTestConnectPart") return TestConnectPartMenu(index);
  if (control == "mnuTestConnect") return TestConnectMenu(index);
  if (control == "mnuAddProbe" && index == 0) mPopupChoice = 0;
}

// ---- Circuits ----

bool frmCircuitDesign::pfCircuitExists(const std::string& name) const {
  try {
    return cb_ && cb_->Circuits() && cb_->Circuits()->Item(std::string_view(CircuitKey(name))) != nullptr;
  } catch (...) {
    return false;
  }
}

// True means that a new circuit was created and is now the current one, which AddCircuitMenu
// relies on when it fills currentCircuit_. An empty name, a missing board or a taken name gives
// false and changes nothing.
bool frmCircuitDesign::pfAddCircuit(const std::string& defaultName) {
  const std::string name = platform::InputBox("Enter the Circuit name.", "Add Circuit", defaultName);
  if (name.empty() || !cb_) return false;
  if (pfCircuitExists(name)) {
    Tell(name + " already exists.");
    return false;
  }
  // Bound before the list is filled and highlighted, because the highlight below takes its name
  // from currentCircuit_.
  Bind(cb_->Circuits()->Add(name, CircuitKey(name)));
  edit_->FillFlexGrid_Circuits(fgCircuits, cb_.get());
  HighlightCircuit(fgCircuits, currentCircuit_->Name(), true);
  CurrentSession().MarkChanged();
  return true;
}

// Works in two steps with the name prompt between them: the first switch picks a default name, the
// second fills the new circuit. The builder follows the menu index, not the name, so the user may
// type another name freely. Indexes outside the first switch return before the prompt.
void frmCircuitDesign::AddCircuitMenu(int16_t index) {
  std::string defaultName;
  std::shared_ptr<qsb::Part> part;
  switch (index) {
    case 0: break;
    case 2:
      // Fetched before the prompt, so without a selected part no empty circuit is created, and the
      // chain is built from the part that gave the default name.
      part = CurrentPart();
      if (!part) return Tell("No part selected!");
      defaultName = "BSCAN_" + part->Name();
      break;
    case 3: defaultName = "ByPass Caps"; break;
    case 4: defaultName = "Pull Up/Down Resistors"; break;
    case 5: defaultName = "BSCAN Loopback"; break;
    case 6: defaultName = "Testable CAPs"; break;
    default: return;
  }
  if (!pfAddCircuit(defaultName)) return;
  // Runs for index 0 as well, where no builder is called but the grid still has to show the new,
  // empty circuit.
  BulkAdd([&] {
    switch (index) {
      case 2: edit_->BuildBSCANChain(*cb_, part); break;
      case 3: edit_->BuildByPassCaps(*cb_); break;
      case 4: edit_->BuildPullUpPins(*cb_); break;
      // Sets the test type and adds no parts.
      case 5: currentCircuit_->SetTestType(qsb::qviPartTestType::qvPTTBSCANLoopback); break;
      case 6:
        currentCircuit_->SetTestType(qsb::qviPartTestType::qvPTTInCircuit);
        edit_->BuildTestableComponentsList(*cb_, "CAP");
        break;
      default: break;
    }
  });
}

// Returns null for an empty name, no current circuit or a duplicate name, and the caller then
// skips its refresh.
std::shared_ptr<qsb::Circuit> frmCircuitDesign::pfAddSubCircuit(const std::string& defaultName) {
  const std::string name = platform::InputBox("Enter the Sub-Circuit name.", "Add Sub-Circuit", defaultName);
  if (name.empty() || !currentCircuit_) return nullptr;
  if (currentCircuit_->Circuits().Contains(name)) {
    Tell(name + " already exists.");
    return nullptr;
  }
  auto sub = edit_->AddSubCircuit(name);
  CurrentSession().MarkChanged();
  return sub;
}

void frmCircuitDesign::CircuitsMenu(int16_t index) {
  if (index == 1) {
    if (!currentCircuit_ || !cb_) return;
    if (!Ask("Remove the circuit " + currentCircuit_->Name() + "?")) return;
    cb_->Circuits()->Remove(std::string_view(currentCircuit_->Key()));
    // Must follow the removal, so that Count and Item(1) describe what is left. The first
    // remaining circuit becomes current, or none when the list is empty; without this the form
    // would keep working on the removed circuit.
    Bind(cb_->Circuits()->Count() == 0 ? nullptr : cb_->Circuits()->Item(1));
    CurrentSession().MarkChanged();
    RefreshGrid();
  } else if (index == 3) {
    if (!pfAddSubCircuit("")) return;
    RefreshGrid();
    // Needs the refresh above, since the last row is worked out from the refreshed row count. Both
    // circuit grids are moved.
    for (int32_t i = 0; i < 2; ++i) fgCircuit[static_cast<size_t>(i)].SetRow(fgCircuit[static_cast<size_t>(i)].Rows() - 1);
  } else if (index == 4) {
    auto sub = edit_->SubCircuit();
    if (!sub) return Tell("No Sub-Circuit Selected.");
    if (!Ask("Remove the Sub-Circuit " + sub->Name() + "?")) return;
    if (currentCircuit_) currentCircuit_->Circuits().Remove(std::string_view(sub->Name()));
    // The editor's selection is dropped before the refresh, so later commands do not act on a
    // sub-circuit that has left the circuit.
    edit_->SetSubCircuit(nullptr);
    CurrentSession().MarkChanged();
    RefreshGrid();
  }
}

// ---- Parts ----

void frmCircuitDesign::PartsMenu(int16_t index) {
  if (!cb_ || !currentCircuit_) return;
  auto part = CurrentPart();
  // Shared by the current net and named pin commands. The number in the question counts the parts
  // on the net, while the call that follows adds pins.
  auto askAddNet = [&](const std::shared_ptr<qsb::Net>& net) {
    std::vector<std::string> names;
    const int32_t count = clsCircuitEdit::pfGetNetPartNames(*net, names);
    if (Ask("This will add " + Count(count) + " parts to the circuit. Continue?"))
      BulkAdd([&] { edit_->AddPinsOnNet(net); });
  };
  switch (index) {
    case 0: {
      const std::string name = platform::InputBox("Enter the part name.", "Add Part", "");
      if (name.empty()) return;
      auto found = cb_->Parts()->LookUp(name);
      if (!found) return Tell("Part " + name + " does not exist!");
      edit_->AddPart(found, true);
      // The callback is optional; when set, it makes the part just added the current one, and
      // later commands that use CurrentPart can then follow on from it.
      if (calls.setCurrentPart) calls.setCurrentPart(found);
      return;
    }
    case 3: {
      std::vector<std::string> names;
      // The same list of names supplies the count in the question and the parts added after it, so
      // the user confirms exactly what is passed on.
      const int32_t count = edit_->CountConnectorsOnCircuit(names);
      if (count < 1) return Tell("No Connecters are connected to the circuit.");
      if (Ask("This will add " + Count(count) + " parts to the circuit. Continue?"))
        BulkAdd([&] { edit_->AddPartsToCircuit(names); });
      return;
    }
    case 5: {
      if (!part) return;
      std::vector<std::string> names;
      const int32_t count = edit_->ConnectedParts(*part, names);
      if (Ask("This will add " + Count(count) + " parts to the circuit. Continue?"))
        BulkAdd([&] { edit_->AddPartsToCircuit(names); });
      return;
    }
    case 6:
      if (auto net = CurrentNet()) askAddNet(net);
      return;
    case 7:
    case 8: {
      const bool pull = index == 7;
      if (!Ask(pull ? "This will add pull up or down resistors to the circuit. Continue?"
                    : "This will add series resistors or capacitors to the circuit. Continue?"))
        return;
      // Filled inside the lambda and read after BulkAdd returns, so the message appears once the
      // grid is up to date. It counts new elements; parts already in the circuit do not add to it.
      int32_t added = 0;
      BulkAdd([&] { added = pull ? edit_->AddPullUpDownParts() : edit_->AddSeriesParts(); });
      return Tell("Added " + Count(added) + " parts to the circuit.");
    }
    case 10: {
      if (!part) return;
      const std::string pinName = platform::InputBox("Enter the pin name.", "Add Pin To " + part->Name(), "");
      if (pinName.empty()) return;
      const int32_t pin = part->LookUpPin(pinName);
      // Pin numbers start at 1, so a smaller result means the name was not found.
      if (pin < 1) return Tell("Pin Not Found!");
      if (auto net = cb_->Nets()->LookUpID(part->PinNetID(pin))) askAddNet(net);
      return;
    }
    case 12:
      if (part && Ask("Remove part " + part->Name() + " from the circuit?")) edit_->RemovePart(part);
      return;
    case 13: {
      // The selected row's pin leaves its element.
      std::string circuitName;
      int32_t pin = 0;
      auto element = pfGetCircuitElementFromGrid(circuitName, pin);
      // A pin that is not included is left alone, so the session is not marked changed for
      // nothing.
      if (!element || pin < 1 || !element->IncludePartPin(pin)) return;
      // Just the pin is switched off; the element and its other pins stay in the circuit.
      element->SetIncludePartPin(pin, false);
      CurrentSession().MarkChanged();
      RefreshGrid();
      return;
    }
    default: return;
  }
}

// Other indexes return before the refresh. A board and a current part are needed, but the current
// circuit is not tested here.
void frmCircuitDesign::AddCurrentPartMenu(int16_t index) {
  auto part = CurrentPart();
  if (!cb_ || !part) return;
  if (index == 0)
    edit_->AddPart(part, true);
  else if (index == 1)
    edit_->AddPartTapPortPins(cb_.get(), part);
  else
    return;
  RefreshGrid();
}

// ---- Nets ----

void frmCircuitDesign::NetsMenu(int16_t index) {
  if (!cb_ || !currentCircuit_) return;
  using NC = qsb::qviGCNetClass;
  if (index == 0) {
    auto net = CurrentNet();
    if (!net) return;
    const int32_t added = edit_->AddPinsOnNet(net);
    Tell("Added " + Count(added) + " pins to the circuit.");
    RefreshGrid();
  } else if (index >= 1 && index <= 3) {
    // Index 1 stands for fixed, 2 for ground and 3 for tap port nets.
    const NC cls = index == 1 ? NC::qvNCFixed : index == 2 ? NC::qvNCGround : NC::qvNCTapPort;
    // The matching nets are gathered before anything is added, so the additions do not run inside
    // the walk over the board's nets.
    std::vector<std::shared_ptr<qsb::Net>> nets;
    for (const auto& net : *cb_->Nets())
      if (net && net->Class() == cls) nets.push_back(net);
    // Sums the AddPinsOnNet results of every gathered net; with no match it stays 0 and the
    // message says so.
    int32_t total = 0;
    BulkAdd([&] {
      for (const auto& net : nets) total += edit_->AddPinsOnNet(net);
    });
    Tell("Added " + Count(total) + " pins to the circuit.");
  } else if (index == 5) {
    auto net = CurrentNet();
    if (!net || !Ask("Remove the net " + net->Name() + " from the circuit?")) return;
    edit_->RemoveNet(net);
    RefreshGrid();
  }
}

// Acts on the form's own net_, not on the board's current net.
void frmCircuitDesign::SetNetClassMenu(int16_t index) {
  if (!net_ || index < 0 || index > 7) return;
  // Indexes 0 to 7 become class values 1 to 8, so value 0 cannot be chosen from this menu.
  net_->SetClass(static_cast<qsb::qviGCNetClass>(index + 1));
  CurrentSession().MarkChanged();
  // Just this net's class cells are updated in the two grids, which spares a full refresh.
  psRefreshNetClassCells(fgCircuit[0], *net_);
  psRefreshNetClassCells(fgCircuit[1], *net_);
}

// ---- View, sort, the macro button ----

void frmCircuitDesign::ViewMenu(int16_t index) {
  if (index == 0 || index == 1) {
    // The old highlight goes first. If the chosen circuit or sub-circuit is null, HighlightCircuit
    // returns at once and the view simply stays cleared.
    edit_->ClearHighlightCircuit();
    edit_->HighlightCircuit(index == 0 ? currentCircuit_.get() : edit_->SubCircuit().get());
  } else if (index == 3) {
    edit_->ClearHighlightCircuit();
  } else {
    return;
  }
  if (calls.redrawViewPorts) calls.redrawViewPorts();
}

// The order is kept in mNetSortBy and applied at once to the second circuit grid, which is set up
// for that order before it is filled.
void frmCircuitDesign::SortNetsMenu(int16_t index) {
  if (index < 0 || index > 2) return;
  mNetSortBy = index;
  clsCircuitEdit::InitCircuitNodesFlexGrid(fgCircuit[1], index);
  edit_->FillFlexGrid_CircuitNodes(fgCircuit[1], currentCircuit_.get(), cb_.get(), index);
}

void frmCircuitDesign::cmdRunMacro_Click() {
  // A click while a macro is running is dropped, so this button cannot start a second run on top
  // of the first.
  if (running_) return;
  if (!currentCircuit_) return Tell("No Macro Selected!");
  const int32_t count = RunMacroOnCircuit();
  RefreshGrid();
  Tell("Added " + Count(count) + " probes to the circuit " + currentCircuit_->Name() + ".");
}

// ---- Test connect ----

void frmCircuitDesign::BindMyTestCB() {
  if (!myTestCB_ && testCB_) myTestCB_ = CurrentMyFixture().MyCircuitBoards().Item(std::string_view(testCB_->Key()));
}

// Without a bound board the arrays are skipped, but the project tree is still rebuilt.
void frmCircuitDesign::ReloadTestCB() {
  if (myTestCB_) myTestCB_->LoadArrays(false);
  if (calls.rebuildProjectTree) calls.rebuildProjectTree();
}

// Index 0 creates a test board and builds its contents; index 1 takes the board now in view as the
// test board.
void frmCircuitDesign::CreateTestBoardMenu(int16_t index) {
  if (index == 0) {
    const std::string name = platform::InputBox("Enter the Test Board name.", "Create Test Board", "");
    if (name.empty()) return;
    testCB_ = edit_->CreateTestBoard(name);
    if (!testCB_) return;
    // Comes before the reload further down, so that the arrays are loaded from the finished board.
    edit_->BuildTestConnectBoard(*testCB_);
    myTestCB_ = CurrentMyFixture().MyCircuitBoards().Item(std::string_view(testCB_->Key()));
    if (!myTestCB_) myTestCB_ = CurrentMyFixture().AddNewMyCBs();
    CurrentSession().MarkChanged();
    ReloadTestCB();
  } else if (index == 1) {
    qsb::CircuitBoard* shown = calls.viewBoard ? calls.viewBoard() : nullptr;
    if (!shown) return;
    shown->SetParameters(0, "TestConnect");
    // The view gives a raw pointer, so the product's boards are searched for the same address to
    // get a shared pointer the form can hold. A board that the current product does not contain
    // leaves testCB_ as it was.
    std::shared_ptr<qsb::CircuitBoard> held;
    if (auto product = CurrentSession().CurrentProduct())
      for (const auto& b : product->CircuitBoards())
        if (b.get() == shown) held = b;
    if (!held) return;
    testCB_ = held;
    myTestCB_ = CurrentMyFixture().MyCircuitBoards().Item(std::string_view(testCB_->Key()));
    CurrentSession().MarkChanged();
  }
}

void frmCircuitDesign::TestConnectPartMenu(int16_t index) {
  if (index != 0 && index != 1) return;
  // Has to pass before testCB_ is dereferenced below.
  if (!pfTestBoardDefined()) return;
  auto part = CurrentPart();
  if (!part) return Tell("No part selected!");
  // Index 0 places the connector with x and y at 0. Index 1 takes them from marker 1, and when the
  // callback is missing or returns false nothing is added.
  float x = 0, y = 0;
  if (index == 1 && !(calls.marker1 && calls.marker1("Add Test Connector at Mark 1", x, y))) return;
  edit_->AddTestConnector(*part, *testCB_, x, y);
  CurrentSession().MarkChanged();
  // Binding comes before the reload, which loads the arrays through myTestCB_.
  BindMyTestCB();
  ReloadTestCB();
  if (calls.redrawAll) calls.redrawAll();
}

// Index 2 builds the connectors between the two boards and needs both of them, with a message for
// whichever is missing. Index 4 adds probes to the current circuit.
void frmCircuitDesign::TestConnectMenu(int16_t index) {
  if (index == 2) {
    if (!testCB_) return Tell("No Test Connect Board defined!");
    if (!cb_) return Tell("No Circuit Board selected!");
    edit_->BuildTestConnectors(*cb_, *testCB_);
    CurrentSession().MarkChanged();
    BindMyTestCB();
    ReloadTestCB();
    if (calls.redrawViewPorts) calls.redrawViewPorts();
  } else if (index == 4) {
    if (!currentCircuit_) return;
    // The test board is optional here and is passed as null when none is defined.
    const int32_t added = edit_->AddProbesToCircuitConnectors(*currentCircuit_, testCB_.get());
    RefreshGrid();
    CurrentSession().MarkChanged();
    Tell("Added " + Count(added) + " probes to the circuit.");
  }
}

}  // namespace qx
