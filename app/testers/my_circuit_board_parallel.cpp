// The per-board object's parallel-part groups: one group per pair of nets joined by a two-terminal
// part or by a circuit element of a multi-pin part, with the group key of each part.
#include <algorithm>
#include <string>

#include "app/model/device_circuit_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/base/main_window_services.h"
#include "app/model/connected_nets.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

// Groups, part keys and the upper bound are dropped together. The bound of 0 is what makes
// LoadParallelParts build again, so clearing the key table without it would leave lookups on an
// empty table.
void clsMyCircuitBoard::ReleaseCircuitAnalysis() {
  movParallelParts_.reset();
  masvPartParallelKey_.clear();
  partKeyUpper_ = 0;
  // The connected nets stay "built": the next request gets a new, empty collection.
  movConnectedNets_.reset();
}

// Leaves one empty entry, not an empty list, the same blank slot 0 that psListParallelGroups puts
// in front of its entries.
void clsMyCircuitBoard::ClearLoImpNetPairs() { masvLoImpNetPairs_.assign(1, std::string()); }

// The lower ID comes first, so the order of the arguments doesn't matter: nets 9 and 4 give "4|9",
// just as 4 and 9 do.
std::string clsMyCircuitBoard::pfParallelPartsKey(int32_t Net1ID, int32_t Net2ID) {
  return std::to_string(std::min(Net1ID, Net2ID)) + "|" + std::to_string(std::max(Net1ID, Net2ID));
}

std::shared_ptr<clsParallelParts> clsMyCircuitBoard::pfGetOrAddParallelParts(int32_t Net1ID, int32_t Net2ID) {
  if (!movParallelParts_) movParallelParts_ = std::make_unique<platform::KeyedCollection<clsParallelParts>>();
  const std::string key = pfParallelPartsKey(Net1ID, Net2ID);
  if (auto group = movParallelParts_->Item(std::string_view(key))) return group;
  auto group = std::make_shared<clsParallelParts>();
  group->SetCB(CB.get());
  // Net 1 of a group is the one with the lower ID, matching the key. The build relies on this when
  // it orders pin names.
  group->psSetNetID(1, std::min(Net1ID, Net2ID));
  group->psSetNetID(2, std::max(Net1ID, Net2ID));
  group->psSetKey(key);
  movParallelParts_->Add(group, key);
  return group;
}

void clsMyCircuitBoard::BuildParallelPartsCollection() {
  MainWindow().SetWaitCursor(true);
  // A rebuild starts from nothing, so no part's pin pairs are added twice.
  movParallelParts_ = std::make_unique<platform::KeyedCollection<clsParallelParts>>();
  masvPartParallelKey_.clear();
  partKeyUpper_ = 0;
  if (!CB) {
    // This early return must turn the wait cursor off itself, as nothing here does it on leaving
    // the scope.
    MainWindow().SetWaitCursor(false);
    return;
  }
  // The key table spans part IDs 0 .. the highest; a board whose highest ID is 0 stays "not
  // built", so the key-based queries build again.
  partKeyUpper_ = std::max<int32_t>(0, MaxPartID());
  for (const auto& part : *CB->Parts()) {
    if (!gfIsParallelPartType(*part) && part->PinCount() != 2) continue;
    if (part->PinCount() < 3) {
      const int32_t n1 = part->PinNetID(1), n2 = part->PinNetID(2);
      // A net ID of 0 or below counts as no net, so a part with an open pin joins no group and
      // gets no key.
      if (n1 <= 0 || n2 <= 0) continue;
      auto group = pfGetOrAddParallelParts(n1, n2);
      // Pin names are stored in the group's net order. A part with pin 1 on net 9 and pin 2 on net
      // 4 falls in group "4|9", so the name of pin 2 is passed first.
      const bool firstOnOne = n1 == group->NetID(1);
      group->AddPart(part->ID(), part->PinName(firstOnOne ? 1 : 2), part->PinName(firstOnOne ? 2 : 1), "");
      masvPartParallelKey_[part->ID()] = group->Key();
      continue;
    }
    auto circuit = part->Device() ? part->Device()->Circuit() : nullptr;
    if (!circuit) continue;
    for (const auto& element : circuit->Elements()) {
      std::string pin1, pin2;
      int32_t f1 = 0, f2 = 0;
      // An element whose two ends can't be traced to outer pins is passed over; the part's other
      // elements still count.
      if (!gfGetElementExtNodes(*circuit, *element, pin1, pin2, f1, f2)) continue;
      const int32_t n1 = part->PinNetID(part->LookUpPin(pin1)), n2 = part->PinNetID(part->LookUpPin(pin2));
      if (n1 <= 0 || n2 <= 0) continue;
      auto group = pfGetOrAddParallelParts(n1, n2);
      const bool firstOnOne = n1 == group->NetID(1);
      group->AddPart(part->ID(), firstOnOne ? pin1 : pin2, firstOnOne ? pin2 : pin1, element->Key());
      // The table holds one key per part, so each element replaces the one before and the last
      // usable element's group remains.
      masvPartParallelKey_[part->ID()] = group->Key();
    }
  }
  MainWindow().SetWaitCursor(false);
}

platform::KeyedCollection<clsParallelParts>& clsMyCircuitBoard::ParallelPartsCollection() {
  if (!movParallelParts_) movParallelParts_ = std::make_unique<platform::KeyedCollection<clsParallelParts>>();
  // Built whenever it holds no group: a board without a candidate pair builds (cheaply) each time.
  if (movParallelParts_->Count() == 0) BuildParallelPartsCollection();
  // The reference holds until the next rebuild or ReleaseCircuitAnalysis, since both destroy the
  // collection object behind it.
  return *movParallelParts_;
}

std::shared_ptr<clsParallelParts> clsMyCircuitBoard::GetParallelParts(int32_t Net1ID, int32_t Net2ID) {
  return ParallelPartsCollection().Item(std::string_view(pfParallelPartsKey(Net1ID, Net2ID)));
}

// A group with a single part counts as none, so null means that the nets are joined by one part at
// most.
std::shared_ptr<clsParallelParts> clsMyCircuitBoard::pfGetMultipleParallelParts(int32_t Net1ID,
                                                                                int32_t Net2ID) {
  auto group = GetParallelParts(Net1ID, Net2ID);
  return group && group->PartsCount() > 1 ? group : nullptr;
}

// Looks at the upper bound of the part keys, while ParallelPartsCollection looks at the number of
// groups. A board with parts but no usable pair thus counts as built here, yet is built again
// there.
void clsMyCircuitBoard::LoadParallelParts(bool /*InterruptOK*/) {
  // The build always runs to its end: nothing polls for a key or a cancel.
  if (partKeyUpper_ == 0) BuildParallelPartsCollection();
}

int32_t clsMyCircuitBoard::ParallelPartsCount() {
  int32_t count = 0;
  for (const auto& group : ParallelPartsCollection())
    if (group->PartsCount() > 1) ++count;
  return count;
}

// Reads the stored text list and never triggers a build; an index outside the list gives an empty
// string.
std::string clsMyCircuitBoard::ParallelParts(int32_t Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= masvParallelParts_.size()) return {};
  return masvParallelParts_[static_cast<size_t>(Index)];
}

// Goes from the part to its group key and from there to the group. A part without a key, or alone
// in its group, isn't parallel.
bool clsMyCircuitBoard::PartIsParallel(int32_t PartID) {
  const std::string key = ParallelPartCollectionKey(PartID);
  if (key.empty()) return false;
  auto group = ParallelPartsCollection().Item(std::string_view(key));
  return group && group->PartsCount() > 1;
}

bool clsMyCircuitBoard::PartInternalElementIsParallel(int32_t PartID, const std::string& ElementKey) {
  const std::string key = ParallelPartCollectionKey(PartID);
  if (key.empty()) return false;
  auto group = ParallelPartsCollection().Item(std::string_view(key));
  return group && group->PartInternalElementIsParallel(PartID, ElementKey);
}

std::string clsMyCircuitBoard::ParallelPartCollectionKey(int32_t PartID) {
  // The build fills both the key table and its upper bound, so it has to run before either is
  // read.
  LoadParallelParts(false);
  if (PartID > partKeyUpper_) return {};
  const auto it = masvPartParallelKey_.find(PartID);
  return it == masvPartParallelKey_.end() ? std::string() : it->second;
}

bool clsMyCircuitBoard::NetsAreLoImpedance(int32_t Net1ID, int32_t Net2ID) {
  try {
    auto group = GetParallelParts(Net1ID, Net2ID);
    return group && group->LoImpedance();
  } catch (...) {
    // False covers a failure and a pair without a group as well as a group that isn't low
    // impedance.
    return false;
  }
}

// Nets 4 and 9 joined by parts 12 and 15 give "4|9|12|15". AddNetPairFromPPNode passes this text
// on as the tag of the new test. Positions start at 1.
std::string clsMyCircuitBoard::pfParallelGroupText(int32_t Position) {
  auto group = ParallelPartsCollection().Item(Position);
  if (!group) return {};
  std::string text = std::to_string(group->NetID(1)) + "|" + std::to_string(group->NetID(2));
  for (int32_t i = 1; i <= group->PartsCount(); ++i) text += "|" + std::to_string(group->PartID(i));
  return text;
}

void clsMyCircuitBoard::psListParallelGroups(std::vector<std::string>& List) {
  List.assign(1, std::string());
  // Holding this reference across the loop works because a collection with groups isn't rebuilt by
  // the nested call in pfParallelGroupText, and an empty one never enters the loop.
  auto& groups = ParallelPartsCollection();
  // Groups of one part are skipped, so list indexes and group positions drift apart: if group 1
  // has one part and group 2 has two, entry 1 describes group 2.
  for (int32_t i = 1; i <= groups.Count(); ++i)
    if (groups.Item(i)->PartsCount() > 1) List.push_back(pfParallelGroupText(i));
}

}  // namespace qx
