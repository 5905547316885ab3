#include "app/probes/probe_resize.h"

#include <cmath>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/base/units.h"
#include "app/base/tree_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

float Distance(const qsb::Fixture& set, int32_t index, float x, float y) {
  const float dx = set.TPX(index) - x;
  const float dy = set.TPY(index) - y;
  return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

bool Listed(int32_t index) { return index >= 1; }

// The families a colliding probe may become for a new probe of the family, larger ones first.
const std::vector<int16_t>& ResizeCandidates(int16_t family) {
  static const std::vector<int16_t> kNone, k2{2}, k3{2, 3}, k4{2, 3, 4};
  switch (family) {
    case 2: return k2;
    case 3: return k3;
    case 4: return k4;
    default: return kNone;
  }
}

}  // namespace

void gsFillFamilySpacingList(int32_t family, std::vector<float>& list) {
  const auto& m = ProbeLib().params.FamilySeparations;
  const size_t n = m.empty() ? 0 : m[0].size() - 1;
  list.assign(n + 1, 0.0f);
  if (family >= 0 && ProbeLib().params.UseCenterSpacing) {
    // gfGetSpacingMatrixValue(family, i) for every i, the family's row looked up once (a family
    // outside the matrix reads as family 1, as does a column outside it).
    const size_t row = static_cast<size_t>(gfSeparationFamily(family));
    if (row >= m.size()) return;
    const std::vector<float>& values = m[row];
    for (size_t i = 1; i <= n; ++i) {
      const size_t column = i < m.size() ? i : 1;
      list[i] = column < values.size() ? values[column] : 0.0f;
    }
    return;
  }
  for (size_t i = 1; i <= n; ++i) {
    const auto other = static_cast<int32_t>(i);
    if (family >= 0) {
      list[i] = gfGetFamilyPairSeparation(family, other);
    } else if (family == -1) {
      const float rod = CurrentMyFixture().HoldDownDiameter();
      list[i] = gfGetProbeTypeSize(static_cast<int16_t>(other)) / 2 +
                (rod / 2 + ProbeLib().params.EdgeSeparations[0]);
    }
  }
}

void gfFindNearestTestPoint(const qsb::Fixture* set, float x, float y, const std::vector<int32_t>& indices,
                            float& spacing, float& distance) {
  distance = 100000.0f;
  spacing = 0.0f;
  if (!set) return;
  int32_t nearest = 0;
  for (int32_t index : indices) {
    if (!Listed(index)) continue;
    const float d = Distance(*set, index, x, y);
    if (d < distance) {
      distance = d;
      nearest = index;
    }
  }
  if (nearest == 0) return;
  const std::vector<float>& row = ProbeLib().FamilySpacingRow;
  const int16_t family = set->TPFamily(nearest);
  spacing = family >= 0 && static_cast<size_t>(family) < row.size() ? row[static_cast<size_t>(family)] : 0.0f;
}

float gfGetProbeClearance(int32_t family) {
  const SettingsData* data = ProgramSettingsData();
  if (!data || data->probeClearances.empty()) return 0.0f;
  const auto& table = data->probeClearances;
  const size_t at =
      family >= 0 && static_cast<size_t>(family) < table.size() ? static_cast<size_t>(family) : 1;
  return at < table.size() ? table[at].value : 0.0f;
}

bool gfSpacingOKExcept(const qsb::Fixture* set, int32_t family, const std::vector<int32_t>& indices, float x,
                       float y, int32_t skipped) {
  if (!set) return true;
  for (int32_t index : indices) {
    if (!Listed(index) || index == skipped) continue;
    if (Distance(*set, index, x, y) < gfGetFamilyPairSeparation(family, set->TPFamily(index))) return false;
  }
  return true;
}

std::string gfFormatDistance(float inches) {
  if (inches == 0.0f) return "0";
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3)) + " " +
         gfGetUnitsLabel(Program().tables.gDisplayUnits, false);
}

bool gfProbeSpacingOK(const qsb::Fixture* set, int32_t family, const std::vector<int32_t>& indices, float x,
                      float y) {
  if (!set) return true;
  for (int32_t index : indices) {
    if (!Listed(index)) continue;
    const float reach = Distance(*set, index, x, y) + 0.00001f;
    if (reach < gfGetFamilyPairSeparation(family, set->TPFamily(index))) return false;
  }
  return true;
}

bool gfNextResizeCandidate(int16_t family, int32_t& step, int16_t& candidate) {
  const std::vector<int16_t>& list = ResizeCandidates(family);
  const bool found = step >= 1 && static_cast<size_t>(step) <= list.size();
  if (found) candidate = list[static_cast<size_t>(step - 1)];
  ++step;
  return found;
}

bool gfFindResizeForCollisions(const qsb::Fixture* set, int16_t family,
                               const std::vector<int32_t>& collisions, float x, float y, int32_t /*side*/,
                               std::vector<int16_t>& newFamilies) {
  newFamilies.assign(collisions.size(), 0);
  if (!set) return true;
  for (size_t c = 0; c < collisions.size(); ++c) {
    if (!Listed(collisions[c])) continue;
    const int16_t current = set->TPFamily(collisions[c]);
    const float d = Distance(*set, collisions[c], x, y);
    int32_t step = 1;
    int16_t candidate = 0;
    for (;;) {
      if (!gfNextResizeCandidate(family, step, candidate)) return false;
      if (d + 0.0002f >= gfGetFamilyPairSeparation(family, candidate)) {
        if (gfGetProbeTypeSize(current) >= gfGetProbeTypeSize(candidate)) newFamilies[c] = candidate;
        break;
      }
    }
  }
  return true;
}

bool gfFindResizeFromFamilies(const qsb::Fixture* set, int16_t family, const std::vector<int16_t>& candidates,
                              const std::vector<int32_t>& collisions, float x, float y,
                              std::vector<int16_t>& newFamilies) {
  newFamilies.assign(collisions.size(), 0);
  if (!set) return true;
  const float ownSize = gfGetProbeTypeSize(family);
  for (size_t c = 0; c < collisions.size(); ++c) {
    if (!Listed(collisions[c])) continue;
    const int16_t current = set->TPFamily(collisions[c]);
    const float d = Distance(*set, collisions[c], x, y);
    bool settled = false;
    for (int16_t candidate : candidates) {
      if (ownSize > gfGetProbeTypeSize(candidate)) continue;
      if (d + 0.00001f >= gfGetFamilyPairSeparation(family, candidate)) {
        if (gfGetProbeTypeSize(current) >= gfGetProbeTypeSize(candidate)) newFamilies[c] = candidate;
        settled = true;
        break;
      }
    }
    if (!settled) return false;
  }
  return true;
}

bool gfResizeTestPoint(clsMyCircuitBoard& board, qsb::Fixture* set, qsb::Layer* layer, int32_t index,
                       int16_t newFamily, const std::string& padText) {
  if (!set || newFamily == 0 || newFamily == set->TPFamily(index)) return false;
  const int32_t net = set->TPNetID(index);
  std::string text = padText;
  if (text.empty() && layer) {
    const int32_t pad = layer->FindPad(set->TPX(index), set->TPY(index));
    if (pad > 0) text = layer->PadType(pad);
  }
  bool manual = false;
  board.ResizeTestPoint(set, net, index, newFamily, text, manual);
  return true;
}

int32_t gfResizeTestPoints(clsMyCircuitBoard& board, const std::vector<int32_t>& indices,
                           const std::vector<int16_t>& newFamilies, int32_t side) {
  qsb::Fixture* set = board.movCBTestPoints.get();
  if (!set) return 0;
  const std::shared_ptr<qsb::Layer> layer = gfGetSideLayer(board.CB.get(), side == 2 ? 2 : 1);
  int32_t resized = 0;
  for (size_t i = 0; i < indices.size() && i < newFamilies.size(); ++i) {
    if (!Listed(indices[i])) continue;
    if (gfResizeTestPoint(board, set, layer.get(), indices[i], newFamilies[i], "")) ++resized;
  }
  return resized;
}

const platform::TreeNode* gsAddResizedProbeNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                const qsb::Fixture& set, int32_t index, int16_t oldFamily) {
  return gsAddResizedProbeNode(tree, parent.Key(), parent.Key(), set, index, oldFamily);
}

const platform::TreeNode* gsAddResizedProbeNode(platform::TreeView& tree, const std::string& parentKey,
                                                const std::string& keyBase, const qsb::Fixture& set,
                                                int32_t index, int16_t oldFamily) {
  const int16_t current = set.TPFamily(index);
  if (current == oldFamily) return nullptr;
  std::string text = gfGetTPNumberAndName(set, index) + ", " + gfLookupProbeTypeName(oldFamily) +
                     ", Resized To: " + gfLookupProbeTypeName(current);
  if (qsb::CircuitBoard* board = set.CircuitBoard()) {
    if (auto nets = board->Nets())
      if (auto net = nets->LookUpID(set.TPNetID(index))) text += ", " + net->Name();
  }
  // The key carries the test point's ID, which the tree's readers take back from the "PO|" field.
  const std::string key = keyBase + "PO|" + platform::FormatInt(set.TPID(index)) + "|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node)
    node =
        tree.Add(parentKey, parentKey.empty() ? platform::TreeRelation::Last : platform::TreeRelation::Child,
                 {key, text});
  if (node) tree.SetTag(key, "PO|");
  return node;
}

void gsSetDefaultResizeFamilies() { ProbeLib().ResizeOptimizePairs = {{1, 3, 2, 2}, {2, 4, 3, 3}}; }

}  // namespace qx
