// The board data editor's save: the pending deletions after their prompts, then every marked
// row written to the board, each row's pending state ended once written.
#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/board_editor_state.h"
#include "app/library/package_library.h"
#include "app/model/board_drills.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// The callers treat the answers differently: Yes deletes, No goes on with the save and keeps the
// deletions pending, and Cancel ends the save.
MsgBoxResult BoardEdAsk(const std::string& text) { return platform::MsgBox(text, MsgBoxStyle::YesNoCancel); }

// Writes one marked row to its part, setting most values only where they differ. If the part is
// not found the row stays marked, and a later save tries it again.
void BoardEdWritePart(qsb::CircuitBoard& board, CBEditPart& row) {
  // By ID: a name may be taken by another part of this save (two parts swapping names).
  auto part = row.ID != 0 ? board.Parts()->LookUpID(row.ID) : board.Parts()->LookUp(row.OrigName);
  if (!part) return;
  part->SetName(row.Name);
  // The pad types are cleared only when the side really changes, so an edit of another column
  // leaves them in place.
  if (static_cast<int32_t>(part->Side()) != row.Side) {
    part->SetSide(static_cast<qsb::qviSides>(row.Side));
    gfClearPartPadTypes(*part);
  }
  part->SetPackageHeight(row.PackageHeight);
  if (!row.PartType.empty()) {
    // The type goes to the part when it has no device. A device of type OTHER takes the type
    // itself, which then holds for whatever else uses that device. With a device of another type
    // the type in the row is ignored.
    const auto& device = part->Device();
    if (!device) {
      part->SetPartType(row.PartType);
    } else if (platform::EqualsNoCase(device->DeviceType(), "OTHER")) {
      device->SetDeviceType(row.PartType);
      part->SetPartType(device->DeviceType());
    }
  }
  // Differences up to 0.0001 count as rounding and leave the centre alone. Beyond that in one
  // direction, both coordinates are written.
  if (std::fabs(row.XCenter - part->XCenter()) > 0.0001f || std::fabs(row.YCenter - part->YCenter()) > 0.0001f) {
    part->SetXCenter(row.XCenter);
    part->SetYCenter(row.YCenter);
  }
  if (part->Rotation() != row.Rotation) part->SetRotation(row.Rotation);
  // An empty package in the row does not take the package off the part, and a change of case alone
  // is not written.
  if (!row.PackageRef.empty() && !platform::EqualsNoCase(row.PackageRef, part->PackageRef()))
    BoardEditorState::SetPartPackage(row.PackageRef, *part);
  qsb::Product* product = board.Container();
  // Null both for an empty name and for one the product does not know. The branches below tell the
  // two apart: an empty name removes the device, an unknown one leaves the old device in place.
  auto named = product && !row.DeviceName.empty() ? product->Devices().LookUp(row.DeviceName) : nullptr;
  const auto& device = part->Device();
  if (!device) {
    if (named) part->SetDevice(named);
  } else if (!platform::EqualsNoCase(row.DeviceName, device->PartName())) {
    if (row.DeviceName.empty())
      part->SetDevice(nullptr);
    else if (named)
      part->SetDevice(named);
  }
  if (row.SwitchPinSides)
    for (int32_t k = 1; k <= part->PinCount(); ++k)
      part->SetPinSide(k, part->PinSide(k) == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop);
  // Written once: the next save finds the part by the name it has now.
  row.OrigName = part->Name();
  row.Name = part->Name();
  // The flag asks for a flip, not for a certain side, so leaving it set would turn the pins back
  // at the next save.
  row.SwitchPinSides = false;
  row.Changed = false;
}

}  // namespace

// The deletions must come before the rows are written, because they find parts and nets by their
// original names. If R1 is deleted and R2 renamed to R1 in one save, looking up R1 still finds the
// old part. Cancel at a later prompt does not bring back what an earlier Yes deleted, and no
// edited row has been written by then.
BoardEditorState::SaveResult BoardEditorState::SaveChanges() {
  // Without a board there is nothing to write, and this counts as saved so that the caller can go
  // on.
  if (!cb_) return SaveResult::Saved;
  qsb::CircuitBoard& board = *cb_;
  // 1 to 3: the deletions, each after its prompt.
  if (!DeletedParts.empty()) {
    bool withPads = false;
    for (const auto& p : DeletedParts) withPads = withPads || p.DeletePads;
    const std::string n = std::to_string(DeletedParts.size());
    switch (BoardEdAsk("About to delete " + n + (withPads ? " parts and pin pads and vias! Continue?" : " parts! Continue?"))) {
      case MsgBoxResult::Cancel: return SaveResult::Cancelled;
      case MsgBoxResult::Yes: {
        DeleteParts(DeletedParts);
        // Emptied so that the next save, or one repeated after a Cancel further down, does not ask
        // about these parts again.
        DeletedParts.clear();
        break;
      }
      default: break;
    }
  }
  if (!DeletedNets.empty()) {
    switch (BoardEdAsk("About to delete " + std::to_string(DeletedNets.size()) + " nets! Continue?")) {
      case MsgBoxResult::Cancel: return SaveResult::Cancelled;
      case MsgBoxResult::Yes:
        for (const auto& n : DeletedNets) DeleteNetFromBoard(&board, n.OrigName);
        // Runs once after the whole list and not for each net.
        if (calls.updateNetNodes) calls.updateNetNodes(board);
        DeletedNets.clear();
        break;
      default: break;
    }
  }
  if (!DeletedProbes.empty()) {
    switch (BoardEdAsk("About to delete " + std::to_string(DeletedProbes.size()) + " probes! Continue?")) {
      case MsgBoxResult::Cancel: return SaveResult::Cancelled;
      case MsgBoxResult::Yes:
        if (myCB_)
          for (const auto& p : DeletedProbes) myCB_->DeleteTestPoint(0, p.TPID);
        DeletedProbes.clear();
        break;
      default: break;
    }
  }
  // 4: nets.
  auto nets = board.Nets();
  for (CBEditNet& row : NetsArray) {
    if (!row.Changed) continue;
    // A row with an ID is found by it even if names were exchanged; OrigName serves rows without
    // one. A net that is not found leaves its row marked.
    auto net = !nets ? nullptr : row.ID != 0 ? nets->LookUpID(row.ID) : nets->LookUp(row.OrigName);
    if (!net) continue;
    net->SetClass(static_cast<qsb::qviGCNetClass>(row.Class));
    net->SetNoConnect(row.NoConnect);
    // Only a real change of name is written, and the old name stays known as an alias. A change of
    // case alone is passed over.
    if (!platform::EqualsNoCase(row.Name, net->Name(0))) {
      net->SetName(row.Name, 0);
      net->NetAliasAdd(row.OrigName);
      if (calls.updateNetNodeText) calls.updateNetNodeText(row.Name, net->ID(), board);
    }
    // An existing test takes the count whatever it is, 0 included. A new test is added only for a
    // count of 1 or more, so nets without a requirement do not collect empty tests.
    if (auto test = gfGetNetTest(net.get(), Program().tables.currentTesterKey))
      test->SetMinProbeCount(row.MinProbeCount);
    else if (row.MinProbeCount >= 1)
      if (auto added = gfGetOrAddNetTest(net.get())) added->SetMinProbeCount(row.MinProbeCount);
    row.OrigName = net->Name(0);
    row.Changed = false;
  }
  // 5: parts.
  if (board.Parts())
    for (CBEditPart& row : PartsArray)
      if (row.Changed) BoardEdWritePart(board, row);
  // 6: probes.
  if (auto set = gfGetFixture(&board, kMainFixtureKey)) {
    for (CBEditProbe& row : ProbesArray) {
      if (row.New) {
        // A new row edited before saving is added with its edits.
        int32_t index = set->FindTestPoint(row.X, row.Y, static_cast<qsb::qviSides>(row.Side));
        if (index == 0) {
          index = set->TPAdd(row.Number, "", row.X, row.Y, static_cast<qsb::qviSides>(row.Side), 0.068f);
          if (index > 0 && row.Changed) set->SetTPName(index, row.Name);
        }
        // The ID ties the row to its test point; later saves find it by this and not by its
        // position.
        if (index > 0) row.TPID = set->TPID(index);
        row.New = false;
        row.Changed = false;
      } else if (row.Changed) {
        const int32_t index = set->TPIndex(std::to_string(row.TPID), qsb::qviListTestPoints::qvLTPByID);
        if (index > 0) {
          set->SetTPName(index, row.Name);
          set->SetTPNumber(index, row.Number);
          set->SetTPX(index, row.X);
          set->SetTPY(index, row.Y);
        }
        row.Changed = false;
      }
    }
  }
  // 7: drill tools.
  if (auto drills = board.DrillCollection())
    for (CBEditDrill& row : DrillArray) {
      if (!row.Changed) continue;
      // A row without a key has no drill to write to, but its mark is cleared below all the same.
      if (auto drill = row.Key.empty() ? nullptr : drills->Item(std::string_view(row.Key)))
        for (const CBEditTool& tool : row.Tools)
          if (tool.ToolID > 0) {
            drill->SetToolDiam(tool.ToolID, tool.Diameter);
            drill->SetToolPlated(tool.ToolID, tool.Plated);
          }
      row.Changed = false;
    }
  // 8 to 12.
  if (calls.updatePartNodes) calls.updatePartNodes(board);
  // Part or net deletions answered with No are still pending, so the save stays enabled for them.
  saveEnabled_ = !DeletedNets.empty() || !DeletedParts.empty();
  CurrentSession().SetProjectChanged(true);
  if (myCB_) {
    myCB_->CountNetTypes();
    if (calls.updateProbeCounts) calls.updateProbeCounts(*myCB_);
  }
  DataChanged = false;
  return SaveResult::Saved;
}

// Clears what refers to the net before taking it off the board: both current net places and the
// matching entry of myCB_. An unknown name changes nothing.
void BoardEditorState::DeleteNetFromBoard(qsb::CircuitBoard* board, const std::string& netName) {
  if (!board || !board->Nets()) return;
  auto nets = board->Nets();
  auto net = nets->LookUp(netName);
  if (!net) return;
  if (nets->Current(qsb::qviWhichNet::qvNet1) == net) {
    nets->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
    if (calls.clearCurrentNet) calls.clearCurrentNet();
  }
  if (nets->Current(qsb::qviWhichNet::qvNet2) == net) nets->SetCurrent(qsb::qviWhichNet::qvNet2, nullptr);
  // The entries of myCB_ are touched only if it stands for this same board. They are keyed by the
  // net's ID as text.
  if (myCB_ && myCB_->CB.get() == board)
    if (auto col = myCB_->colNets(); col)
      if (auto mine = col->Item(std::to_string(net->ID()))) {
        mine->mhrNet.reset();
        col->Remove(std::to_string(net->ID()));
      }
  nets->Remove(std::string_view(net->Key()));
}

// Three cases. A package of that name in the library is assigned. If there is none but the part
// holds a package, that package is renamed. If it holds none, just the name is stored.
void BoardEditorState::SetPartPackage(const std::string& packageName, qsb::Part& part) {
  if (platform::EqualsNoCase(packageName, part.PackageRef())) return;
  qsb::CircuitBoard* board = part.CircuitBoard();
  qsb::Product* product = board ? board->Container() : nullptr;
  auto found = product ? product->Packages().Item(std::string_view(packageName)) : nullptr;
  // A part holds the package it handed out once; the name is what the next look-up follows.
  auto held = !found && product && !part.PackageRef().empty() ? part.Package() : nullptr;
  if (found) {
    part.SetPackage(found);
    return;
  }
  if (!held) {
    part.SetPackageRef(packageName);
    return;
  }
  // The part's own package takes the name: every part sharing it shows the new name.
  qsb::GCPackages& library = product->Packages();
  // The package is taken out under its old key before the key changes, since afterwards the
  // library could no longer find it by that key.
  if (library.pfPackageKeyExists(held->Key())) library.Remove(std::string_view(held->Key()));
  // Read before the package is renamed, because the loop below needs the old name. If U1 and U2
  // both use SO8 and U1 is given the unknown name SO8W, both end up with SO8W.
  const std::string oldName = part.PackageRef();
  held->SetKey(packageName);
  held->SetName(packageName);
  library.AddExisting(held);
  part.SetPackage(held);
  for (int32_t k = 1; k <= board->Parts()->Count(); ++k)
    if (auto other = board->Parts()->Item(k); platform::EqualsNoCase(other->PackageRef(), oldName))
      other->SetPackageRef(packageName);
}

// Takes the parts off the board, with their pads and drill points where the row asks for it. A row
// whose original name is not on the board is skipped.
void BoardEditorState::DeleteParts(const std::vector<CBEditPart>& rows) {
  if (!cb_ || !cb_->Parts()) return;
  auto parts = cb_->Parts();
  qsb::CircuitBoard* board = cb_.get();
  // The trace, solder mask and paste mask layers of each side (index 1 top, 2 bottom).
  std::vector<std::shared_ptr<qsb::Layer>> sideLayers[3];
  for (int32_t side : {1, 2}) {
    const char* word = side == 1 ? "TOP" : "BOTTOM";
    sideLayers[side] = {gfGetSideLayer(board, side), gfFindLayer(board, word, 5), gfFindLayer(board, word, 6)};
  }
  auto drill = gfGetMainElectricalDrill(board);
  // Each part in turn, pin by pin: the pad under the pin on each layer of the part's side, then
  // the drill point there and, only when one was found, the pads under it on the other side.
  auto deleteAt = [&](int32_t side, float x, float y) {
    for (const auto& layer : sideLayers[side])
      if (layer)
        if (const int32_t pad = layer->FindPad(x, y); pad > 0) layer->DeletePad(pad);
  };
  for (const CBEditPart& row : rows) {
    auto part = parts->LookUp(row.OrigName);
    if (!part) continue;
    if (myCB_) {
      // The entry in myCB_ goes first. The loop stops after removing it, as the positions behind
      // it have moved.
      auto& mine = myCB_->Parts();
      for (int32_t k = 1; k <= mine.Count(); ++k)
        if (auto entry = mine.Item(k); entry && entry->QXPart() == part) {
          mine.Remove(k);
          break;
        }
    }
    if (parts->Current() == part) parts->SetCurrent(nullptr);
    // This has to happen while the part is still there, because its pins give the places to
    // search.
    if (row.DeletePads) {
      const int32_t own = part->Side() == qsb::qviSides::qvTop ? 1 : 2;
      for (int32_t k = 1; k <= part->PinCount(); ++k) {
        const float x = part->PinX(k), y = part->PinY(k);
        deleteAt(own, x, y);
        if (!row.DeleteVias || !drill) continue;
        if (const int32_t point = drill->FindDrillPoint(x, y); point > 0) {
          drill->DrillDelete(point);
          // 3 - own is the opposite side: 1 becomes 2 and 2 becomes 1.
          deleteAt(3 - own, x, y);
        }
      }
    }
    parts->Remove(std::string_view(part->Key()));
  }
}

}  // namespace qx
