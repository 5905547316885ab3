// The import wizard's stores of extracted rows into board 0: probes as test points of the main
// set, boundary-scan rows as pin directions, scan part tests and net coverage, and placement rows
// as packages, rotations and devices of parts, new parts and tooling holes.
#include <memory>
#include <string>

#include "app/base/busy_pointer.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "app/model/board_drills.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/devices/devices.h"
#include "boardlib/layers/drill.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

// Only a fragment has to occur in the text, whatever its case: "Partial" gives 1 and "Complete"
// gives 2. A text with none of the fragments counts the same as "None".
int32_t pfGetCoverageFromText(const std::string& text) {
  if (platform::ContainsNoCase(text, "None")) return 0;
  if (platform::ContainsNoCase(text, "Par")) return 1;
  if (platform::ContainsNoCase(text, "Com")) return 2;
  return 0;
}

// Tries the least intrusive change first: nothing when the name already matches, then pointing
// this part at an existing package, and only then a rename that reaches other parts.
// SavePickAndPlace calls it for each row whose pattern differs from the part's package name.
void psSetPartPackage(const std::string& pattern, qsb::Part& part) {
  if (platform::EqualsNoCase(pattern, part.PackageRef())) return;
  qsb::Product* product = CurrentSession().CurrentProduct() ? CurrentSession().CurrentProduct().get()
                                                             : (part.CircuitBoard() ? part.CircuitBoard()->Container()
                                                                                    : nullptr);
  if (product) {
    if (auto package = product->Packages().Item(std::string_view(pattern))) {
      part.SetPackage(package);
      return;
    }
  }
  // A rename needs both a product to search and a package the part really refers to. When either
  // is missing, only the reference text can change.
  auto held = product && !part.PackageRef().empty() ? part.Package() : nullptr;
  if (!held) {
    part.SetPackageRef(pattern);
    return;
  }
  // The part's package takes the new name; every part that shares it follows.
  psRenamePackage(product, held->Key().empty() ? held->Name() : held->Key(), pattern);
  // The key is read again after the rename. If it now matches the pattern, the part is tied to the
  // package object itself, otherwise it keeps the new name as text.
  if (platform::EqualsNoCase(held->Key(), pattern))
    part.SetPackage(held);
  else
    part.SetPackageRef(pattern);
}

// Turns the extracted probe rows into test points of board 0. Nothing happens without a board or
// with an empty table, so an empty extraction cannot reach the delete question below.
void BomWizard::SaveProbes() {
  const auto& board = mCB[0];
  if (!board || gfBomTableRows(mProbes) == 0) return;
  auto my = gfGetMyCB(board.get());
  if (!my) return;
  // Yes deletes the existing probes first, No keeps them and adds the new ones beside them, and
  // Cancel leaves before anything has changed. The question comes before the busy pointer is set.
  if (mbOverwrite) {
    const auto answer = platform::MsgBox("Overwrite is checked. This will delete all probes on " + my->Name + "! Continue?",
                                         platform::MsgBoxStyle::YesNoCancel);
    if (answer == platform::MsgBoxResult::Cancel) return;
    if (answer == platform::MsgBoxResult::Yes) my->DeleteTestPoints(false);
  }
  const BusyPointerScope busy;
  auto nets = board->Nets();
  for (const ProbeRecord& p : mProbes) {
    // Net 0 stands for no net: a probe whose net name is empty or unknown on the board is still
    // added, with this ID.
    int32_t netID = 0;
    if (!p.Net.empty() && nets)
      if (auto net = nets->LookUp(p.Net)) netID = net->ID();
    my->AddTestPoint(p.Name, p.Number, 0, p.X, p.Y, p.Side, p.Series, "", netID, 0, false, 0);
  }
  // The arrays are loaded once, after the last probe was added and before the counts are taken.
  my->LoadProbesArrays();
  // The per-net probe counts and the probe tree's counts follow the new probes.
  my->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  CurrentSession().MarkChanged();
  SetSaveEnabled(false);
  gsBomTellBoardChanged(kBomProbeCounts);
}

void BomWizard::SaveBoundaryScan() {
  const auto& board = mCB[0];
  if (!board || gfBomTableRows(mBSPins) == 0) return;  // an empty table changes no net
  const BusyPointerScope busy;
  auto nets = board->Nets();
  auto parts = board->Parts();
  if (!nets) return;
  // All nets are reset before the rows are read, so a net that the table does not mention ends
  // without coverage. The coverage test further down also relies on this reset.
  for (const auto& net : *nets) {
    if (!net) continue;
    net->SetCoverage(qsb::qviCoverage::qvCNone);
    net->SetScanned(false);
  }
  auto my = gfGetMyCB(board.get());
  for (const BSPinRecord& r : mBSPins) {
    if (r.Net.empty()) continue;
    auto net = nets->LookUp(r.Net);
    if (!net) continue;
    // This comes before the test for an empty part name, so a row that names only a net still
    // makes its pin list count as not loaded.
    if (my)
      if (auto probeNet = my->GetNetFromNetID(net->ID())) probeNet->SetPinListLoaded(false);
    if (r.Part.empty()) continue;
    if (auto part = parts ? parts->LookUp(r.Part) : nullptr) {
      // Pins count from 1, so a result of 0 or less means the part has no such pin, and the row
      // then changes neither tests nor directions.
      const int32_t pin = part->LookUpPin(r.Pin);
      if (pin > 0) {
        if (platform::EqualsNoCase(r.PinType, "BS")) gfGetOrAddPartTest(part.get(), 4);
        // Any other text, including an empty one, leaves the direction the pin already had.
        if (platform::EqualsNoCase(r.PinInfo, "IN"))
          part->SetPinBoundaryScanType(pin, qsb::qviBoundaryScanType::qvBSTIn);
        else if (platform::EqualsNoCase(r.PinInfo, "OUT"))
          part->SetPinBoundaryScanType(pin, qsb::qviBoundaryScanType::qvBSTOut);
        else if (platform::EqualsNoCase(r.PinInfo, "IN+OUT") || platform::EqualsNoCase(r.PinInfo, "IN_or_OUT"))
          part->SetPinBoundaryScanType(pin, qsb::qviBoundaryScanType::qvBSTInOut);
      }
    }
    // The first row that gives a net some coverage decides it. With "Partial" in one row and
    // "Complete" in a later one, the net stays at partial.
    if (!r.NetCoverage.empty() && net->Coverage() == qsb::qviCoverage::qvCNone)
      net->SetCoverage(static_cast<qsb::qviCoverage>(pfGetCoverageFromText(r.NetCoverage)));
  }
  if (my) my->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  CurrentSession().MarkChanged();
  SetSaveEnabled(false);
  gsBomTellBoardChanged(kBomProbeCounts | kBomScanNets);
}

void BomWizard::SavePickAndPlace() {
  const auto& board = mCB[0];
  if (!board || !board->Parts()) return;
  // A single row without a side is the empty table.
  if (gfBomTableRows(mPickPlace) == 0 || (mPickPlace.size() == 1 && mPickPlace[0].Side == 0 && !mPickPlace[0].HasSide)) return;
  const BusyPointerScope busy;
  auto parts = board->Parts();
  // The current device library is preferred and the one of the board's product is the fallback.
  // With neither, part numbers in the rows are ignored, while packages and rotations are still
  // stored.
  qsb::Devices* devices = CurrentDevices();
  if (!devices && board->Container()) devices = &board->Container()->Devices();
  for (const PickPlaceRecord& r : mPickPlace) {
    if (r.Part.empty()) continue;
    // A row of this name is a hole and not a part. It becomes a drill point unless one is already
    // found at that position, so storing the same rows twice does not double the holes.
    if (platform::EqualsNoCase(r.Part, "Tooling")) {
      if (auto drill = gfGetOrAddToolingDrill(board.get()))
        if (drill->FindDrillPoint(r.X, r.Y) < 1) drill->DrillAdd(r.X, r.Y, 0.01f, false, 0);
      continue;
    }
    // The test is for a fragment, so any name containing it is skipped, not just a row named
    // exactly that.
    if (platform::ContainsNoCase(r.Part, "UNITS")) continue;
    auto part = parts->LookUp(r.Part);
    // An unknown part is created only when the row gives both a side and a position. Otherwise the
    // row is passed over by the next test.
    if (!part && (r.HasSide || r.Side != 0) && r.HasXY)
      part = parts->Add(r.Part, static_cast<qsb::qviSides>(r.Side), r.X, r.Y, 0.02f, 0.02f, 0);
    if (!part) continue;
    if (!r.Pattern.empty() && !platform::EqualsNoCase(r.Pattern, part->PackageRef())) psSetPartPackage(r.Pattern, *part);
    if (r.HasRotation) part->SetRotation(r.Rotation);
    // The part number is looked up first and a device is created only when none is found, so later
    // rows with the same number can share it.
    if (!r.PartNumber.empty() && devices) {
      auto device = devices->Item(std::string_view(r.PartNumber));
      if (!device) device = devices->Device(r.PartNumber, "", "", "");
      part->SetDevice(device);
    }
  }
  // The board's arrays are reloaded once, after the whole table, so that they include the parts
  // added above.
  if (auto my = gfGetMyCB(board.get())) my->LoadArrays(false);
  CurrentSession().MarkChanged();
  board->ResetOutline();
  SetSaveEnabled(false);
  gsBomTellBoardChanged(kBomBoardViews);
  if (boardEditorRefresh) boardEditorRefresh(board.get());
}

// Returns true only when the record was changed. The change stays in mPickPlace and reaches the
// board when SavePickAndPlace runs.
bool BomWizard::EditPartNamePopup(int32_t row) {
  std::vector<platform::Command> rows(2);
  rows[0].key = "mnuEditPartName(0)";
  rows[0].caption = "Rename";
  rows[1].key = "mnuEditPartName(1)";
  rows[1].caption = "Set As Tooling";
  for (auto& r : rows) r.parent = "EditPartName";
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = "EditPartName";
  // Reset before the menu opens, so a dismissed menu cannot be taken for the previous choice.
  miPartNameAction = -1;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (!answer.dismissed) {
    if (answer.key == rows[0].key) miPartNameAction = 0;
    if (answer.key == rows[1].key) miPartNameAction = 1;
  }
  if (miPartNameAction < 0 || row < 0 || row >= static_cast<int32_t>(mPickPlace.size())) return false;
  PickPlaceRecord& record = mPickPlace[static_cast<size_t>(row)];
  if (miPartNameAction == 1) {
    // This is the name SavePickAndPlace looks for, so the row will be stored as a drill point.
    record.Part = "Tooling";
    return true;
  }
  const std::string name = platform::InputBox("Enter the part name", "Edit Part", record.Part);
  if (name.empty()) return false;
  record.Part = name;
  return true;
}

}  // namespace qx
