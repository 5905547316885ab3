#include "boardlib/layers/drill_collection.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

std::shared_ptr<Drill> DrillCollection::Add(std::string_view /*key*/, std::string_view sKey) {
  if (!sKey.empty())
    if (auto existing = drills_.Item(sKey)) return existing;
  auto drill = std::make_shared<Drill>();
  drill->psSetDrillID(pfGetMaxDrillID() + 1);
  std::string key = sKey.empty() ? platform::FormatInt(drill->ID()) : std::string(sKey);
  drill->psSetDrillKey(key);
  drill->psSetDrillBoard(owner_);
  drills_.Add(drill, key);  // a key already taken: the drill is still the answer, but not held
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

std::shared_ptr<Drill> DrillCollection::pfFindDrill(qviGCHoleType holeType, std::string_view fromLayer,
                                                    std::string_view toLayer) const {
  for (const auto& d : drills_)
    if (d->HoleType() == holeType && d->FromLayer() == fromLayer && d->ToLayer() == toLayer) return d;
  return nullptr;
}

bool DrillCollection::pfFindDrillPoint(float x, float y, int32_t side, int32_t& index,
                                       std::shared_ptr<Drill>& drill) const {
  for (const auto& d : drills_) {
    if (!d->pfDrillOnSide(side)) continue;
    if (const int32_t n = d->FindDrillPoint(x, y); n > 0) {
      index = n;
      drill = d;
      return true;
    }
  }
  return false;
}

std::shared_ptr<Drill> DrillCollection::pfFindDrillAtPoint(int32_t /*side*/, float x, float y) const {
  for (const auto& d : drills_)
    if (d->DrillCount() > 0 && x >= d->pfGetDrillMinX() && x <= d->pfGetDrillMaxX() &&
        y >= d->pfGetDrillMinY() && y <= d->pfGetDrillMaxY())
      return d;
  return nullptr;
}

void DrillCollection::psShiftDrills(float dx, float dy) {
  for (const auto& d : drills_)
    if (d->pfDrillHasPoints()) d->psShiftDrillPoints(dx, dy);
}

void DrillCollection::psMirrorDrillsX(float a) {
  for (const auto& d : drills_) d->psMirrorDrillX(a);
}

void DrillCollection::psMirrorDrillsY(float a) {
  for (const auto& d : drills_) d->psMirrorDrillY(a);
}

void DrillCollection::psSwapDrillsXY(float a, float b) {
  for (const auto& d : drills_) d->psSwapDrillXY(a, b);
}

void DrillCollection::psGetDrillsExtents(float& maxX, float& maxY, float& minX, float& minY) {
  for (const auto& d : drills_)
    if (d->pfDrillHasPoints()) d->psGetDrillExtents(maxX, minX, maxY, minY);
}

void DrillCollection::psClearDrills() {
  while (drills_.Count() > 0) drills_.Remove(1);
}

void DrillCollection::psSetDrillsBoard(CircuitBoard* board) {
  owner_ = board;
  for (const auto& d : drills_) d->psSetDrillBoard(board);
}

void DrillCollection::psSetView(qviDrillView view) {
  view_ = view;
  for (const auto& d : drills_) d->SetView(view);
}

void psWriteDrillCollectionXML(const DrillCollection& drills, platform::TextWriter& file,
                               std::string_view indent) {
  if (drills.Count() == 0) return;
  gsWriteXMLTag(file, "DrillFiles", true, indent);
  for (const auto& d : drills) d->psWriteDrillXML(file, indent);
  gsWriteXMLTag(file, "DrillFiles", false, indent);
}

void psReadDrillCollectionXML(DrillCollection& drills, platform::TextReader& file) {
  std::string line;
  auto fail = [&]() {
    throw platform::Error(
        loaderr::kErrorParsingXml, "DrillCollection",
        LibraryStrings().Get(loaderr::kErrorParsingXml) + ", DrillCollection, Line: " + line);
  };
  for (;;) {
    std::string raw;
    if (!file.ReadLine(raw)) fail();
    line = std::string(platform::TrimBlanks(raw));
    if (platform::ContainsNoCase(line, "</DrillFILES>")) return;
    if (platform::ContainsNoCase(line, "<Drill>")) {
      auto drill = std::make_shared<Drill>();
      drill->psSetDrillBoard(drills.pfOwner());
      try {
        drill->psReadDrillXML(file);
      } catch (const platform::Error&) {
        fail();
      }
      if (drill->ID() == 0) drill->psSetDrillID(drills.pfGetMaxDrillID() + 1);
      if (drill->Key().empty()) drill->psSetDrillKey(platform::FormatInt(drill->ID()));
      if (drills.Item(drill->Key())) fail();
      drills.pfAddRead(drill);
    }
    platform::DoEvents();
    if (State().cancelRequested) return;
  }
}

void psSetDrillsView(DrillCollection& drills, qviDrillView view) { drills.psSetView(view); }

}  // namespace qsb
