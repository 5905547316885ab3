// The layer stack's layer sets.
#include "boardlib/gencam/layer_set.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layers.h"
#include "platform/core/text_compare.h"

namespace qsb {

// Finds or creates by name. Case is ignored, so asking for "Inner" and then "INNER" returns one
// set that keeps the first spelling. The other two arguments are not used.
std::shared_ptr<qsb::LayerSet> Layers::LayerSet(const std::string& name, const std::string& /*thickness*/,
                                                const std::string& /*profileDescRef*/) {
  if (auto found = pfFindLayerSet(name)) return found;
  auto set = std::make_shared<qsb::LayerSet>();
  set->SetLayerSetName(name);
  layerSets_.push_back(set);
  return set;
}

std::shared_ptr<qsb::LayerSet> Layers::pfFindLayerSet(std::string_view name) const {
  for (const auto& set : layerSets_)
    if (platform::EqualsNoCase(set->LayerSetName(), name)) return set;
  return nullptr;
}

// Tries the drill key the set holds for this net and hole type, then falls back to the set's span
// drill when the key is empty or yields no drill. An unknown set gives null. On the key path and
// for an unknown set, top and bottom are left as the caller passed them, so they need start
// values.
std::shared_ptr<Drill> Layers::pfGetLayerSetDrill(std::string_view setName, DrillCollection& drills,
                                                  int32_t netID, qviGCHoleType holeType, bool& top,
                                                  bool& bottom, const Part* part) {
  auto set = pfFindLayerSet(setName);
  if (!set) return nullptr;
  const std::string& key = set->pfDrillKeyFor(netID, holeType);
  if (!key.empty())
    if (auto drill = drills.Item(std::string_view(key))) return drill;
  return set->GetSpanDrill(*this, drills, netID, holeType, top, bottom, part);
}

}  // namespace qsb
