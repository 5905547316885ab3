// The per-board object: pasting and deleting test points, and what a test point carries.
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_rules.h"
#include "app/probes/probe_tips.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

// ---- Paste and its undo ----

int32_t clsMyCircuitBoard::PasteTestPoint(qsb::Fixture& FromFixture, qsb::Fixture& ToFixture,
                                          int32_t FromIndex, float X, float Y, int32_t Side,
                                          int32_t IncrNumber) {
  // Gives the new point's index, counted from 1, or 0 when nothing was pasted. A busy board, a
  // source index out of range and an exception all end in 0.
  try {
    if (busy_ || FromIndex < 1 || FromIndex > FromFixture.TPCount()) return 0;
    // The source is no longer shown selected, also when the paste then fails.
    FromFixture.SetTPColor(FromIndex, 0);
    FromFixture.SetTPSelected(FromIndex, false);
    // Added in 64 bits so that an overflow can be seen: number 2147483647 with an increment of 1
    // gives 2147483648, which the check below turns down.
    const int64_t wanted = static_cast<int64_t>(FromFixture.TPNumber(FromIndex)) + IncrNumber;
    // A number past the 32-bit range fails the paste: nothing is added.
    if (wanted > INT32_MAX || wanted < INT32_MIN) return 0;
    const int32_t number = static_cast<int32_t>(wanted);
    const int32_t index =
        ToFixture.TPAdd(number, FromFixture.TPName(FromIndex), X, Y, static_cast<qsb::qviSides>(Side),
                        FromFixture.TPDiameter(FromIndex));
    if (index < 1) return 0;
    ToFixture.SetTPTipType(index, FromFixture.TPTipType(FromIndex));
    ToFixture.SetTPPartNumber(index, FromFixture.TPPartNumber(FromIndex));
    ToFixture.SetTPFamily(index, FromFixture.TPFamily(FromIndex));
    // Colour 238 and the selected mark are set together, as in SetProbeSelected, so the pasted
    // point becomes the selected one in place of its source.
    ToFixture.SetTPColor(index, 238);
    ToFixture.SetTPSelected(index, true);
    CurrentMyFixture().SetNumberTaken(number, true);
    Program().flags.gbDataChanged = true;
    return index;
  } catch (...) {
    return 0;
  }
}

// Empties both lists. UndoPasteProbes calls this at its end, so a second undo finds nothing to
// take back.
void clsMyCircuitBoard::InitUndoPasteProbes() {
  malvUndoPasteDeselected_.clear();
  malvUndoPasteAdded_.clear();
}

void clsMyCircuitBoard::AddUndoPasteProbe(int32_t ProbeIndex, bool UndoType) {
  // Kept by TPID: later edits shift positions, never IDs.
  if (!movCBTestPoints || ProbeIndex < 1 || ProbeIndex > movCBTestPoints->TPCount()) return;
  (UndoType ? malvUndoPasteAdded_ : malvUndoPasteDeselected_).push_back(movCBTestPoints->TPID(ProbeIndex));
}

// Selects the source points again and deletes the pasted ones. The result counts only the deleted
// points, and is 0 after a failure.
int32_t clsMyCircuitBoard::UndoPasteProbes() {
  int32_t count = 0;
  try {
    if (movCBTestPoints) {
      qsb::Fixture& set = *movCBTestPoints;
      for (int32_t tpid : malvUndoPasteDeselected_) {
        const int32_t i = GetTPIndex(&set, tpid);
        if (i < 1) continue;  // gone since the paste
        set.SetTPColor(i, 238);
        set.SetTPSelected(i, true);
      }
      std::vector<int32_t> gone;
      std::unordered_set<int32_t> seen;
      // Indexes are only gathered here and deleted together afterwards, so a deletion cannot shift
      // the ones still to be looked up. An ID recorded twice resolves to the same index and is
      // counted once.
      for (auto it = malvUndoPasteAdded_.rbegin(); it != malvUndoPasteAdded_.rend(); ++it) {
        const int32_t i = GetTPIndex(&set, *it);
        if (i < 1 || !seen.insert(i).second) continue;
        // Only the test point goes: the number the paste marked taken stays marked.
        gone.push_back(i);
        ++count;
      }
      set.TPDeleteMany(gone);
      if (count) Program().flags.gbDataChanged = true;
    }
  } catch (...) {
    count = 0;
  }
  // Runs after a failure too, so the records of a paste are used at most once.
  InitUndoPasteProbes();
  return count;
}

// ---- Deleting ----

void clsMyCircuitBoard::DeleteProbeOrAlternate(qsb::Fixture* Fxr, int32_t TPIndex, int32_t TPID) {
  // The fixture is recognised by its identity: the board's own test points, its alternates, or
  // neither, in which case nothing happens.
  if (!Fxr) return;
  if (Fxr == movCBTestPoints.get())
    DeleteTestPoint(TPIndex, TPID);
  else if (movAltTestPoints && Fxr == movAltTestPoints.get())
    DeleteAlternate(TPIndex, TPID);
}

void clsMyCircuitBoard::DeleteTestPoint(int32_t TPIndex, int32_t TPID) {
  try {
    if (!movCBTestPoints || busy_) return;
    qsb::Fixture& set = *movCBTestPoints;
    // A TPIndex other than 0 decides alone and TPID is then ignored. With 0 the point is looked up
    // by its ID, and an ID that is not found ends at the range check.
    const int32_t index = TPIndex != 0 ? TPIndex : GetTPIndex(&set, TPID);
    if (index < 1 || index > set.TPCount()) return;
    int32_t side = 0;
    // Must come before TPDelete: number, side and ID are read at this index, which afterwards
    // belongs to another point or to none.
    const int32_t pad = psUnlinkTestPoint(set, index, side);
    set.TPDelete(index);
    // The pad's access is reset only once the point is gone, with the side and pad saved from the
    // unlinking.
    if (pad > 0) ReSetPadAccess(side, pad);
    Program().flags.gbDataChanged = true;
  } catch (...) {
  }
}

// Clears what the board records about a point but leaves the point itself for the caller to
// delete. Hands back the pad linked to it, with 0 or less for none, and the side through `side`.
int32_t clsMyCircuitBoard::psUnlinkTestPoint(qsb::Fixture& set, int32_t index, int32_t& side) {
  psReleaseNumber(set, index);
  psForgetNumberUse(set, set.TPNumber(index));
  // Side 1 stays 1 and any other value becomes 2, the two sides the pad tables are asked for.
  side = static_cast<int32_t>(set.TPSide(index)) == 1 ? 1 : 2;
  const int32_t id = set.TPID(index);
  const int32_t pad = PadIndexFromTPID(id, side);
  // The pad's link is cleared only if it still names this point. If pad 12 now holds ID 40 while
  // point 35 is being unlinked, the pad keeps 40 and only the entry from 35 to its pad is reset.
  if (pad > 0 && PadTPID(pad, side) == id) SetPadTPID(pad, side, 0);
  SetPadIndexFromTPID(id, side, 0);
  SetTPNumbered(id, false);
  maivResized_.erase(id);
  return pad;
}

void clsMyCircuitBoard::DeleteAlternate(int32_t TPIndex, int32_t TPID) {
  if (busy_) return;
  try {
    // Creates the alternates' fixture if the board has none, whereas DeleteAlternates only looks
    // for an existing one. If this throws, the null check in the next block ends the deletion.
    if (!movAltTestPoints) movAltTestPoints = gfGetOrAddFixture(CB.get(), "ALTF|");
  } catch (...) {
  }
  try {
    if (!movAltTestPoints) return;
    const int32_t index = TPIndex != 0 ? TPIndex : GetTPIndex(movAltTestPoints.get(), TPID);
    if (index >= 1 && index <= movAltTestPoints->TPCount()) movAltTestPoints->TPDelete(index);
  } catch (...) {
  }
  Program().flags.gbDataChanged = true;
}

int32_t clsMyCircuitBoard::DeleteAlternates() {
  try {
    if (busy_) return 0;
    // Without an alternates' fixture there is nothing to delete, so none is created and the result
    // is 0.
    if (!movAltTestPoints) movAltTestPoints = gfGetFixture(CB.get(), "ALTF|");
    if (!movAltTestPoints) return 0;
    const int32_t n = movAltTestPoints->TPCount();
    std::vector<int32_t> all;
    // Lists the indexes from the highest down, for example 3, 2, 1 for three points.
    for (int32_t i = n; i >= 1; --i) all.push_back(i);
    movAltTestPoints->TPDeleteMany(all);
    if (n) Program().flags.gbDataChanged = true;
    return n;
  } catch (...) {
    return 0;
  }
}

void clsMyCircuitBoard::DeleteTestPoints(bool NoConnectOnly) {
  try {
    if (busy_) return;
    // The test point fixture is emptied only in a full deletion. With NoConnectOnly, just the nets
    // marked as no-connect have their probes deleted in the loop over the nets.
    if (!NoConnectOnly && movCBTestPoints) {
      qsb::Fixture& set = *movCBTestPoints;
      // Spans the psForgetNumberUse calls of the whole loop, as in DeleteTestPointSize;
      // DeleteTestPoint, which removes a single point, makes that call without it.
      NumberUseScope uses(*this, set);
      std::vector<int32_t> all;
      for (int32_t i = set.TPCount(); i >= 1; --i) {
        // Numbers are released while the points still exist, since they are read from the fixture
        // by index.
        psReleaseNumber(set, i);
        psForgetNumberUse(set, set.TPNumber(i));
        all.push_back(i);
      }
      set.TPDeleteMany(all);
    }
    for (const auto& net : *colNets())
      if (!NoConnectOnly || net->NoConnect()) net->DeleteProbes();
    ClearAllTestPointNumbers();
    // The probes tree's count nodes, and the lists shown under them, follow the deletion.
    UpdateProbeCounts(ProjectTree(trees::kCircuitBoard), true);
  } catch (...) {
  }
}

int32_t clsMyCircuitBoard::DeleteTestPointSize(int16_t Size) {
  if (!movCBTestPoints || busy_) return 0;
  qsb::Fixture& set = *movCBTestPoints;
  NumberUseScope uses(*this, set);
  // The points go in one bulk delete, after each one's number, pad link and resize record.
  std::vector<int32_t> gone;
  // Collected before the deletion, because the links that lead from a point to its pad are cleared
  // by the unlinking.
  std::vector<std::pair<int32_t, int32_t>> pads;  // side, pad
  try {
    for (int32_t i = set.TPCount(); i >= 1; --i) {
      // Compares the stored family only. A point with family 0 is not matched through its part
      // number or diameter, although GetTPProbeSize would report a size for it.
      if (set.TPFamily(i) != Size) continue;
      int32_t side = 0;
      const int32_t pad = psUnlinkTestPoint(set, i, side);
      gone.push_back(i);
      if (pad > 0) pads.emplace_back(side, pad);
    }
  } catch (...) {
  }
  // After an exception in the loop, the points gathered up to then are still deleted, so points
  // already unlinked do not stay behind.
  set.TPDeleteMany(gone);
  for (const auto& [side, pad] : pads) ReSetPadAccess(side, pad);
  if (!gone.empty()) Program().flags.gbDataChanged = true;
  return static_cast<int32_t>(gone.size());
}

// ---- Test point properties ----

void clsMyCircuitBoard::SetTipType(int32_t NewType, int32_t TPIndex) {
  if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return;
  // The callers that change a tip for the user set the unsaved-changes flag themselves.
  movCBTestPoints->SetTPTipType(TPIndex, NewType);
}

std::string clsMyCircuitBoard::GetTPPartNumber(int32_t TPIndex) const {
  if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return {};
  return movCBTestPoints->TPPartNumber(TPIndex);
}

float clsMyCircuitBoard::GetTPProbeSpringForce(int32_t TPIndex) const {
  if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return 0.0f;
  return movCBTestPoints->TPSpring(TPIndex);
}

void clsMyCircuitBoard::SetTPPartNumber(int32_t TPIndex, int32_t TipIndex) {
  if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return;
  const std::vector<ProbePointDef>& tips = ProbeLib().tables.ProbePointDefs;
  // TipIndex counts from 0, as a position in the tip table, while TPIndex counts from 1.
  if (TipIndex < 0 || static_cast<size_t>(TipIndex) >= tips.size()) return;
  const ProbePointDef& tip = tips[static_cast<size_t>(TipIndex)];
  movCBTestPoints->SetTPPartNumber(TPIndex, tip.PartNumber);
  // Part number and tip type come from the same table entry, so the two stay in agreement.
  movCBTestPoints->SetTPTipType(TPIndex, tip.THShape);
  Program().flags.gbDataChanged = true;
}

int16_t clsMyCircuitBoard::GetTPProbeSize(int32_t TPIndex) const {
  try {
    if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return 0;
    const int16_t family = movCBTestPoints->TPFamily(TPIndex);
    // The first source that gives a size wins: the stored family, then the part number, then the
    // diameter. A point with family 0 and a part number that yields 0 is therefore sized by its
    // diameter.
    if (family != 0) return family;
    const int16_t fromPart = gfGetFamilyFromPartNumber(movCBTestPoints->TPPartNumber(TPIndex));
    return fromPart != 0 ? fromPart : gfGetFamilyFromDiameter(movCBTestPoints->TPDiameter(TPIndex));
  } catch (...) {
    return 0;
  }
}

int32_t clsMyCircuitBoard::UpdateTestHeadPartNumbers(bool UpdateAll, bool SelectedOnly) {
  int32_t count = 0;
  try {
    if (!movCBTestPoints || !CB) return 0;
    qsb::Fixture& set = *movCBTestPoints;
    auto topLayer = gfGetSideLayer(CB.get(), 1), bottomLayer = gfGetSideLayer(CB.get(), 2);
    for (int32_t i = 1; i <= set.TPCount(); ++i) {
      // A point without a part number is always taken. One that has a part number is replaced only
      // with UpdateAll, or when it is selected and SelectedOnly is set.
      const bool taken = set.TPPartNumber(i).empty() || UpdateAll || (SelectedOnly && set.TPSelected(i));
      if (!taken) continue;
      qsb::Layer* layer = static_cast<int32_t>(set.TPSide(i)) == 1 ? topLayer.get() : bottomLayer.get();
      if (!layer) continue;
      // The pad is found by the point's own position on the layer of its side. A point with no pad
      // there is left unchanged and not counted.
      const int32_t pad = layer->FindPad(set.TPX(i), set.TPY(i));
      if (pad < 1) continue;
      int16_t family = set.TPFamily(i);
      // This fallback needs the diameter the point had before, so it comes ahead of the drill
      // value being stored as the new diameter below.
      if (family == 0) family = gfGetFamilyFromDiameter(set.TPDiameter(i));
      std::string partNumber;
      int32_t tipType = 0;
      float drill = 0.0f;
      gsGetProbePadAssignment(family, static_cast<int32_t>(layer->QVPadType(pad)), partNumber, tipType,
                              drill);
      float lowForce = 0.0f;
      // The spring force depends on the part number just assigned, so it can only be looked up
      // after the pad assignment. lowForce is filled by the call but not stored in the point.
      const float spring =
          gfGetTipSpringForce(family, partNumber, ProbeLib().tables.ProbePointDefs, lowForce);
      set.SetTPPartNumber(i, partNumber);
      set.SetTPTipType(i, tipType);
      set.SetTPDiameter(i, drill);
      set.SetTPSpring(i, spring);
      ++count;
    }
  } catch (...) {
    return 0;
  }
  // The probes changed: closing must not lose them unasked.
  if (count > 0) Program().flags.gbDataChanged = true;
  return count;
}

bool clsMyCircuitBoard::ProbeSelected(int32_t Index) const {
  // Selected by its mark only: a family colour that happens to be 238 selects nothing.
  if (!movCBTestPoints || Index < 1 || Index > movCBTestPoints->TPCount()) return false;
  return movCBTestPoints->TPSelected(Index);
}

void clsMyCircuitBoard::SetProbeSelected(int32_t Index, bool NewValue) {
  if (!movCBTestPoints || Index < 1 || Index > movCBTestPoints->TPCount()) return;
  // Colour and mark change together, but ProbeSelected reads only the mark. Deselecting sets
  // colour 0 and does not bring back an earlier colour.
  movCBTestPoints->SetTPColor(Index, NewValue ? 238 : 0);
  movCBTestPoints->SetTPSelected(Index, NewValue);
}

}  // namespace qx
