// The per-board object: the record of automatically resized probes and their undo.
#include <algorithm>

#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_rules.h"
#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

// Keeps, per test point ID, the size code a probe had before its first automatic resize, and uses
// that record to count, list and undo the resizes. ResizeTestPoint changes the probe in the
// fixture and keeps the map in step; the counting and listing methods read the map through
// pfResizedFrom, where 0 means no record. UndoResize works through the same map and drops each
// entry as it goes, while InitResizeArray forgets them all without touching a probe. The last two
// methods build tree nodes for probe series and sides, whose keys can be registered for later
// count updates.
int32_t clsMyCircuitBoard::ResizeTestPoint(qsb::Fixture* Fxr, int32_t /*NetID*/, int32_t TPIndex,
                                           int16_t ProbeSize, const std::string& PadType, bool& Manual) {
  try {
    if (!Fxr || ProbeSize == 0 || TPIndex < 1 || TPIndex > Fxr->TPCount()) return 0;
    std::string partNumber;
    int32_t tipType = 0;
    float drill = 0.0f;
    gsGetProbePadAssignment(ProbeSize, gfGetPadTypeFromName(PadType), partNumber, tipType, drill);
    if (!platform::ContainsNoCase(Fxr->Key(), "ALTF|")) {
      const int32_t tpid = Fxr->TPID(TPIndex);
      if (!Manual) {
        // The first size is the one kept: a probe going from code 3 to 2 is stored as 3, a further
        // change to 1 leaves the 3 in place, and a change back to 3 removes the entry.
        auto it = maivResized_.find(tpid);
        if (it == maivResized_.end() || it->second == 0)
          maivResized_[tpid] = Fxr->TPFamily(TPIndex);
        else if (it->second == ProbeSize)
          maivResized_.erase(it);
      } else {
        // A size chosen by hand becomes the probe's own, so a later undo must not take it back to
        // an earlier one.
        maivResized_.erase(tpid);
      }
    }
    Fxr->SetTPDiameter(TPIndex, drill);
    Fxr->SetTPTipType(TPIndex, tipType);
    Fxr->SetTPPartNumber(TPIndex, partNumber);
    // The size code changes only after the map is updated, because the recording above reads the
    // old code from this same field.
    Fxr->SetTPFamily(TPIndex, ProbeSize);
    Program().flags.gbDataChanged = true;
  } catch (...) {
  }
  return 0;
}

void clsMyCircuitBoard::InitResizeArray() { maivResized_.clear(); }

// Uses find and not the index operator, which would insert an empty entry for each probe that is
// merely asked about.
int16_t clsMyCircuitBoard::pfResizedFrom(int32_t TPID) const {
  auto it = maivResized_.find(TPID);
  return it == maivResized_.end() ? 0 : it->second;
}

// Takes a 1-based index, not an ID. A probe without a record answers with its present size, and an
// index out of range with 0.
int16_t clsMyCircuitBoard::OriginalProbeSize(int32_t TPIndex) const {
  try {
    if (!movCBTestPoints || TPIndex < 1 || TPIndex > movCBTestPoints->TPCount()) return 0;
    const int16_t before = pfResizedFrom(movCBTestPoints->TPID(TPIndex));
    return before != 0 ? before : movCBTestPoints->TPFamily(TPIndex);
  } catch (...) {
    return 0;
  }
}

namespace {

// Direction compares the sizes looked up for the two codes, not the codes themselves. Equal sizes
// pass for direction 0 but fail for both 1 (now smaller) and 2 (now larger); a target size of 0
// accepts every present size.
bool PassesResizeFilter(int16_t now, int16_t before, int32_t ResizedToSize, int32_t ResizedDir) {
  if (ResizedToSize != 0 && now != ResizedToSize) return false;
  const float nowSize = gfGetProbeTypeSize(now), beforeSize = gfGetProbeTypeSize(before);
  switch (ResizedDir) {
    case 0: return true;
    case 1: return nowSize < beforeSize;
    case 2: return nowSize > beforeSize;
    default: return false;
  }
}

}  // namespace

int32_t clsMyCircuitBoard::ResizedCount(int32_t ResizedToSize, int32_t ResizedDir) const {
  if (!movCBTestPoints) return 0;
  int32_t count = 0;
  // Walks the fixture and not the map, so a record whose test point is gone is not counted.
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i) {
    const int16_t before = pfResizedFrom(movCBTestPoints->TPID(i));
    if (before != 0 && PassesResizeFilter(movCBTestPoints->TPFamily(i), before, ResizedToSize, ResizedDir))
      ++count;
  }
  return count;
}

void clsMyCircuitBoard::ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode* Nod,
                                            qsb::Fixture* Fxr, int32_t ResizedToSize, int32_t ResizedDir,
                                            std::string& Report, const std::string& Delim) {
  try {
    if (!Fxr) return;
    const std::string nodeKey = Nod ? Nod->Key() : std::string();
    std::string key = nodeKey;
    // Builds the key prefix for the new nodes: node key "X|", board key "7" and fixture key "F|"
    // give "X|CB|7|F|". A part already present in the key is not added again.
    if (CB && key.find(CB->Key()) == std::string::npos) key += "CB|" + CB->Key() + "|";
    if (key.find(Fxr->Key()) == std::string::npos) {
      key += Fxr->Key();
      if (key.empty() || key.back() != '|') key += "|";
    }
    for (int32_t i = 1; i <= Fxr->TPCount(); ++i) {
      const int16_t before = pfResizedFrom(Fxr->TPID(i));
      if (before == 0 || !PassesResizeFilter(Fxr->TPFamily(i), before, ResizedToSize, ResizedDir)) continue;
      const platform::TreeNode* node = gsAddResizedProbeNode(Tree, nodeKey, key, *Fxr, i, before);
      if (!node) continue;
      std::string text = node->Text();
      // Works on a copy of the node's text, so the tabs reach the report but not the tree.
      if (Delim == "|") std::replace(text.begin(), text.end(), ',', '\t');
      Report += "\r\n" + text;
    }
  } catch (...) {
  }
}

int32_t clsMyCircuitBoard::UndoResize(const ProgressTarget& PB) {
  int32_t count = 0;
  try {
    if (!movCBTestPoints) return 0;
    // Highest ID first is not needed: each entry is looked up by its ID.
    std::vector<std::pair<int32_t, int16_t>> entries(maivResized_.begin(), maivResized_.end());
    // Ascending order puts the largest ID last, where the progress maximum is read: IDs 4, 9 and
    // 30 give a maximum of 30 and steps of 4, 9 and 30.
    std::sort(entries.begin(), entries.end());
    if (!entries.empty() && entries.back().first > 0 && PB.SetMax) PB.SetMax(entries.back().first);
    for (const auto& [tpid, family] : entries) {
      // Erased before the lookup, so an entry whose test point no longer exists goes too, though
      // it is not counted.
      maivResized_.erase(tpid);
      const int32_t index = GetTPIndex(movCBTestPoints.get(), tpid);
      if (index >= 1) {
        auto layer =
            gfGetSideLayer(CB.get(), static_cast<int32_t>(movCBTestPoints->TPSide(index)) == 1 ? 1 : 2);
        if (gfResizeTestPoint(*this, movCBTestPoints.get(), layer.get(), index, family, "")) ++count;
        // The undo puts the probe back; no record of its own remains.
        maivResized_.erase(tpid);
      }
      if (PB.SetValue) PB.SetValue(tpid);
    }
  } catch (...) {
    return 0;
  }
  return count;
}

void clsMyCircuitBoard::AddProbeSizes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                      bool AddResults) {
  try {
    const std::string seriesKey = Nod.Key() + "PS|";
    const auto* series = Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                                  {.key = seriesKey, .text = "Probe Series", .image = "PS|"});
    for (int32_t i = 1; i <= 5; ++i) {
      const std::string kind = "P" + std::to_string(i) + "|";
      const std::string key = seriesKey + kind;
      const auto* node = Tree.Add(series->Key(), platform::TreeRelation::Child,
                                  {.key = key,
                                   .text = gfGetProbeTypeName(static_cast<int16_t>(i)) + " Probes",
                                   .image = kind,
                                   .tag = kind});
      // Registered keys are the nodes whose text UpdateProbeCounts rewrites after probes change.
      if (AddResults) AddResultsKey(key);
      gsAddPlaceholderNode(Tree, node, "");
    }
  } catch (...) {
  }
}

void clsMyCircuitBoard::AddProbeSides(platform::TreeView& Tree, const platform::TreeNode& lovPN,
                                      bool AddResults) {
  try {
    // These three tags are among those UpdateProbeCounts closes and reopens when it is asked to
    // re-expand.
    static const std::pair<const char*, const char*> kSides[] = {
        {"All", "TPA|"}, {"Top", "TPT|"}, {"Bottom", "TPB|"}};
    for (const auto& [text, kind] : kSides) {
      const std::string key = lovPN.Key() + kind;
      const auto* node = Tree.Add(lovPN.Key(), platform::TreeRelation::Child,
                                  {.key = key, .text = text, .image = kind, .tag = kind});
      gsAddPlaceholderNode(Tree, node, "");
      if (AddResults) AddResultsKey(key);
    }
  } catch (...) {
  }
}

}  // namespace qx
