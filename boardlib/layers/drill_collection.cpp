#include "boardlib/layers/drill_collection.h"

#include <algorithm>

#include "platform/core/conversions.h"

namespace qsb {

std::shared_ptr<Drill> DrillCollection::Add(std::string_view /*key*/, std::string_view sKey) {
  if (!sKey.empty())
    if (auto existing = drills_.Item(sKey)) return existing;
  auto drill = std::make_shared<Drill>();
  drill->psSetDrillID(pfGetMaxDrillID() + 1);
  std::string key = sKey.empty() ? platform::FormatInt(drill->ID()) : std::string(sKey);
  drill->psSetDrillKey(key);
  drills_.Add(drill, key);
  drill->psSetDrillBoard(owner_);
  return drill;
}

std::shared_ptr<Drill> DrillCollection::MainDrill() const {
  for (const auto& d : drills_)
    if (d->pfGetDrillSpan() == 1 && d->HoleType() == qviGCHoleType::qvHTElectrical) return d;
  return nullptr;
}

int32_t DrillCollection::pfGetMaxDrillID() const {
  int32_t most = 0;
  for (const auto& d : drills_) most = std::max(most, d->ID());
  return most;
}

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file, std::string_view indent) {
  drills.pfBlock().Write(file, indent);
}

void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file) {
  drills.pfBlock().Clear();
  drills.pfBlock().Read(file, "<DrillFiles>", "</DrillFiles>");
}

void psSetDrillsView(DrillCollection& drills, qviDrillView view) { drills.psSetView(view); }

}  // namespace qsb
