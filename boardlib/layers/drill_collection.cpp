#include "boardlib/layers/drill_collection.h"

namespace qsb {

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file, std::string_view indent) {
  drills.pfBlock().Write(file, indent);
}

void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file) {
  drills.pfBlock().Clear();
  drills.pfBlock().Read(file, "<DrillFiles>", "</DrillFiles>");
}

void psSetDrillsView(DrillCollection& drills, qviDrillView view) { drills.psSetView(view); }

}  // namespace qsb
