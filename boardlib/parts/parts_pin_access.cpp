// The board pin table by index: field accessors, pin hit tests, per-net services and the pin
// moves that touch the pads of the outer conductor layers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/wildcard_match.h"
#include "platform/core/text_compare.h"

namespace qsb {

// Reads and writes the board's pin table by index, finds pins by point, name or net, and carries
// pin changes on to the pads of the outer layers. Where Record finds no entry, the field getters
// give an empty or zero value and the setters leave the table alone. Look-ups by place and by net
// answer from kept indexes and lists, so code that moves a pin calls PinsMoved and code that
// changes its net or name calls NetPinListsChanged. TraceLayer gives the conductor layer of a
// side, or null, and pad updates depend on it.
std::shared_ptr<Layer> Parts::TraceLayer(int32_t side) const {
  if (!owner_) return nullptr;
  auto layers = owner_->Layers();
  for (int32_t i = 1; i <= layers->Count(); ++i) {
    auto layer = layers->Item(i);
    if (layer && layer->LayerType() == qviLayerTypes::qvLTTrace &&
        static_cast<int32_t>(layer->Surface()) == side)
      return layer;
  }
  return nullptr;
}

// ---------------------------------------------------------------- field accessors

std::string Parts::pfGetTablePinName(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->PinName : std::string();
}
int32_t Parts::pfGetTablePinNetID(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->NetID : 0;
}
float Parts::pfGetTablePinX(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->X : 0.0f;
}
void Parts::psSetTablePinX(int32_t index, float x) {
  // Called before the index is checked, so even a write that finds no record counts as a move;
  // that costs at most a rebuild of the location index.
  PinsMoved();
  if (PinRecord* r = Record(index)) r->X = x;
}
float Parts::pfGetTablePinY(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->Y : 0.0f;
}
void Parts::psSetTablePinY(int32_t index, float y) {
  PinsMoved();
  if (PinRecord* r = Record(index)) r->Y = y;
}
bool Parts::pfGetTablePinPolarity(int32_t index) const {
  const PinRecord* r = Record(index);
  return r && r->IsPolarityPin != 0;
}
void Parts::psSetTablePinPolarity(int32_t index, bool polarity) {
  // True is stored as -1, the value the other code marking polarity pins writes, but readers test
  // for nonzero and must not compare with 1.
  if (PinRecord* r = Record(index)) r->IsPolarityPin = polarity ? -1 : 0;
}
int32_t Parts::pfGetTablePinShapeCode(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->ShapeCode : 0;
}
int32_t Parts::pfGetTablePinAccess(int32_t index) const {
  const PinRecord* r = Record(index);
  if (!r) return 0;
  // Only a pin on the top side answers with its top access; other side values get the bottom one.
  return r->Side == static_cast<int32_t>(qviSides::qvTop) ? r->TopAccess : r->BottomAccess;
}

void Parts::psSetTablePinAccess(int32_t index, int32_t access) {
  PinRecord* r = Record(index);
  if (!r) return;
  // Values above 7 are stored as 0: 7 stays 7, 8 becomes 0. The limited value is also what the pad
  // receives below.
  if (access > 7) access = 0;
  const bool top = r->Side == static_cast<int32_t>(qviSides::qvTop);
  r->TopAccess = access;
  if (!top) r->BottomAccess = access;
  auto layer = TraceLayer(top ? 1 : 2);
  if (!layer) return;
  // The pad is looked up by the pin's position, not by PadIndex. Without a layer or a pad there,
  // only the record changes.
  const int32_t pad = layer->FindPad(r->X, r->Y);
  if (pad > 0) layer->SetPadAccess(pad, static_cast<qviAccessType>(access));
}

int32_t Parts::pfGetTablePinBoundaryScanType(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->BoundaryScanType : 0;
}
void Parts::psSetTablePinBoundaryScanType(int32_t index, int32_t type) {
  if (PinRecord* r = Record(index)) r->BoundaryScanType = type;
}
std::string Parts::pfGetTablePinBoundaryScanCell(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->BoundaryScanCell : std::string();
}
void Parts::psSetTablePinBoundaryScanCell(int32_t index, std::string cell) {
  if (PinRecord* r = Record(index)) r->BoundaryScanCell = std::move(cell);
}
std::string Parts::pfGetTablePinAlias(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->PinAlias : std::string();
}
void Parts::psSetTablePinAlias(int32_t index, std::string alias) {
  if (PinRecord* r = Record(index)) r->PinAlias = std::move(alias);
}
int32_t Parts::pfGetTablePinColor(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->PinColor : 0;
}
void Parts::psSetTablePinColor(int32_t index, int32_t color) {
  if (PinRecord* r = Record(index)) r->PinColor = color;
}
int32_t Parts::pfGetTablePinPadStackID(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->PadStackID : 0;
}
int32_t Parts::pfGetTablePinPadIndex(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? r->PadIndex : 0;
}
void Parts::psSetTablePinPadIndex(int32_t index, int32_t padIndex) {
  if (PinRecord* r = Record(index)) r->PadIndex = padIndex;
}

// Fills a copy, so later changes to the record do not show in it; SetPinSide relies on this to
// compare with the old side. On false the data is left as it was.
bool Parts::pfGetPinData(int32_t index, PinData& data) const {
  const PinRecord* r = Record(index);
  if (!r) return false;
  data.Name = r->PinName;
  data.Side = r->Side;
  data.X = r->X;
  data.Y = r->Y;
  data.NetID = r->NetID;
  data.OriginalNetID = r->OriginalNetID;
  data.PinID = r->PinID;
  data.ShapeCode = r->ShapeCode;
  data.Polarity = r->IsPolarityPin != 0;
  data.BoundaryScanType = r->BoundaryScanType;
  data.PadStackID = r->PadStackID;
  data.PadOffsetX = r->PadOffsetX;
  data.PadOffsetY = r->PadOffsetY;
  data.BoundaryScanCell = r->BoundaryScanCell;
  return true;
}

// A partial update: an empty name, a side other than 1 or 2, or a net ID of 0 or less leaves that
// field as it is. A net can therefore be set here but not cleared.
void Parts::psSetTablePinData(int32_t index, const std::string& name, int32_t side, float x, float y,
                              int32_t netID) {
  PinRecord* r = Record(index);
  if (!r) return;
  if (!name.empty() || netID > 0) {
    NetPinListsChanged();  // the kept pin lists are built again on their next use
  }
  // The stamp counts real changes of name only, so passing the present name again does not disturb
  // whatever compares stamps.
  if (!name.empty() && r->PinName != name) {
    r->PinName = name;
    ++pinNamesStamp_;
  }
  // A position is taken only along with side 1 or 2, and 0, 0 means keep the place: (0, 5) moves
  // the pin, (0, 0) changes just the side.
  if (side == 1 || side == 2) {
    PinsMoved();
    r->Side = side;
    if (x != 0.0f || y != 0.0f) {
      r->X = x;
      r->Y = y;
    }
  }
  if (netID > 0) r->NetID = netID;
}

int32_t Parts::pfGetTablePinPadShape(int32_t index) const {
  const PinRecord* r = Record(index);
  if (!r || !owner_) return 0;
  BoardShapeParams params;
  // The record holds only a code; the shape type belongs to the board's shape list and is resolved
  // through the owner.
  owner_->pfGetBoardShapeParams(r->ShapeCode, params);
  return static_cast<int32_t>(params.Shape);
}

std::shared_ptr<Part> Parts::pfGetTablePinPart(int32_t index) const {
  const PinRecord* r = Record(index);
  return r ? LookUpID(r->PartID) : nullptr;
}

// The reference is compared with OriginalNetID, not with PinID. The first match in table order
// wins, and 0 means none.
int32_t Parts::pfGetPinNetIDByID(int32_t pinReference) const {
  for (const PinRecord& r : pinTable_)
    if (r.OriginalNetID == pinReference) return r.NetID;
  return 0;
}

// Gives the middle of the box around the pins, not their mean: x values 0, 1 and 5 give 2.5, not
// 2.
void Parts::pfGetPinsCentre(const std::vector<int32_t>& indexes, float& x, float& y) const {
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  for (int32_t index : indexes) {
    const PinRecord* r = Record(index);
    if (!r) continue;
    if (!(r->X >= minX)) minX = r->X;
    if (r->X > maxX) maxX = r->X;
    if (!(r->Y >= minY)) minY = r->Y;
    if (r->Y > maxY) maxY = r->Y;
  }
  // With no readable pin the start values cancel out: 1000000 + (-2000000) / 2 is 0, so the centre
  // becomes 0, 0.
  x = minX + (maxX - minX) / 2;
  y = minY + (maxY - minY) / 2;
}

// Moves the pin by its pad offset. Pins with a shape code of 50000 or more stay where they are.
void Parts::psApplyPinPadOffset(int32_t index) {
  PinRecord* r = Record(index);
  if (!r || r->ShapeCode >= 50000) return;
  PinsMoved();
  r->X += r->PadOffsetX;
  // The offset is cleared once used, so a second call moves nothing: X 1.0 with offset 0.02
  // becomes 1.02 and stays there.
  r->PadOffsetX = 0.0f;
  r->Y += r->PadOffsetY;
  r->PadOffsetY = 0.0f;
}

bool Parts::pfSetNetByPinKey(const std::string& group, const std::string& key, int32_t netID,
                             int32_t topAccess, int32_t bottomAccess) {
  try {
    const int32_t index = pfLookUpPinKey(group, key);
    // An index of 0 or less means the key was not found, and the caller gets false with the table
    // unchanged.
    PinRecord* r = index > 0 ? Record(index) : nullptr;
    if (!r) return false;
    NetPinListsChanged();  // the kept pin lists are built again on their next use
    r->NetID = netID;
    // Both IDs are set alike, so psAddMergedNets does not take the pin for one merged from another
    // net.
    r->OriginalNetID = netID;
    // An access already set is kept; the given values only fill fields that are still 0.
    if (r->TopAccess == 0) r->TopAccess = topAccess;
    if (r->BottomAccess == 0) r->BottomAccess = bottomAccess > 7 ? 0 : bottomAccess;
    // A through-hole pin has pads on more than its own side, so its net goes to the trace layers
    // as a whole.
    if (r->PinConnect == static_cast<int32_t>(qviPinConnect::qviPMThruHole) && owner_)
      owner_->Layers()->psSetPadNetOnTraceLayers(r->PadIndex, netID, index);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Parts::psPassPinNetsToLayers() {
  // Each outer layer gets the whole table, top first; a side without a conductor layer is passed
  // over.
  for (int32_t side : {1, 2})
    if (auto layer = TraceLayer(side)) layer->psApplyPinNets(pinTable_);
}

void Parts::psBuildPartBodiesFromPins() {
  // A part whose body the GenCAM compile placed is resized to its pins as the placement gives it.
  for (const auto& part : items_) psBuildPartBodyFromPins(*part, part->pfTakeDeferredResize());
  // Pins are addressed from index 1, so a table of one entry or less holds none; the parts without
  // pins are then shown, or the board would look empty.
  if (pinTable_.size() <= 1) showZeroPinParts_ = true;
}

void Parts::psBuildPartBodyFromPins(Part& part, bool resize) { part.psSizePartFromPads(resize); }

// Tests and records in one call: true means the name was there already, ignoring case, and
// psCompileComponentGroup then stops. A new name is stored before the group is read.
bool Parts::pfAddCompiledGroup(const std::string& name) {
  for (const std::string& g : compiledGroups_)
    if (platform::EqualsNoCase(g, name)) return true;
  // An empty last entry is filled before the list grows. back() needs at least one entry, so the
  // list must never be emptied completely.
  if (compiledGroups_.back().empty())
    compiledGroups_.back() = name;
  else
    compiledGroups_.push_back(name);
  return false;
}

// Only sets marks and never clears one, so a part with pins "A" and "A1" ends up with two marked.
// The names match in either case.
void Parts::psMarkPolarityPins() {
  for (PinRecord& r : pinTable_) {
    if (platform::EqualsNoCase(r.PinName, "1") || platform::EqualsNoCase(r.PinName, "A1") ||
        platform::EqualsNoCase(r.PinName, "A") || platform::EqualsNoCase(r.PinName, "A0"))
      r.IsPolarityPin = -1;
  }
}

// ---------------------------------------------------------------- pin hit tests

bool Parts::PadHolds(const PinRecord& pin, float qx, float qy, bool queryFirst) {
  // The owner is used unchecked here, so callers test owner_ first.
  BoardShapeParams p;
  owner_->pfGetBoardShapeParams(pin.ShapeCode, p);
  // The order decides which point the pad is laid around: PinOverlapsPoint passes the query point
  // first, psFindPinInList the pin.
  return queryFirst ? owner_->pfPointInPadShape(qx, qy, pin.X, pin.Y, p.Shape, p.Width, p.Height, p.Rotation,
                                                0.0f, pin.ShapeCode, 0.0f)
                    : owner_->pfPointInPadShape(pin.X, pin.Y, qx, qy, p.Shape, p.Width, p.Height, p.Rotation,
                                                0.0f, pin.ShapeCode, 0.0f);
}

std::string Parts::pfGetPinAtPointInList(const std::vector<int32_t>& indexes, int32_t count, int32_t side,
                                         float x, float y, int32_t shapeType, float size1, float size2,
                                         float size3, int32_t& pinID, int32_t& netID, int32_t& originalNetID,
                                         int32_t& position, int32_t shapeCode) {
  // The outputs are written only on a hit, so callers must set them beforehand.
  if (!owner_) return {};
  // The count is held within the list: -1 becomes 0, and 12 for a list of 10 becomes 10.
  const size_t n = std::min(indexes.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < n; ++i) {
    const PinRecord* r = Record(indexes[i]);
    if (!r || r->Side != side) continue;
    // The shape tested is the one the caller passes, not the pin's own pad as in PadHolds.
    if (!owner_->pfPointInPadShape(r->X, r->Y, x, y, static_cast<qviShapesTypes>(shapeType), size1, size2,
                                   size3, 0.0f, shapeCode, 0.0f))
      continue;
    // A pin without a net leaves the caller's netID standing, while the other outputs are
    // overwritten.
    if (r->NetID != 0) netID = r->NetID;
    pinID = r->PinID;
    originalNetID = r->OriginalNetID;
    position = static_cast<int32_t>(i) + 1;
    return r->PinName;
  }
  return {};
}

void Parts::psFindPinInList(const std::vector<int32_t>& indexes, int32_t count, int32_t side, float x,
                            float y, int32_t& position) {
  // Positions count from 1, so 0 is free to mean that no pin was hit. Unlike
  // pfGetPinAtPointInList, this search also accepts qvAny as the side.
  position = 0;
  if (!owner_) return;
  const size_t n = std::min(indexes.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < n; ++i) {
    const PinRecord* r = Record(indexes[i]);
    if (!r || (side != r->Side && side != static_cast<int32_t>(qviSides::qvAny))) continue;
    if (PadHolds(*r, x, y, false)) {
      position = static_cast<int32_t>(i) + 1;
      return;
    }
  }
}

std::string Parts::PinOverlapsPoint(float X, float Y, qviSides Side, std::shared_ptr<Part>& FoundPart) {
  if (!owner_) return {};
  const int32_t side = static_cast<int32_t>(Side);
  for (const PinRecord& r : pinTable_) {
    if (r.Side != side && r.Side != static_cast<int32_t>(qviSides::qvBoth)) continue;
    // A cheap distance check spares most pins the shape look-up. It also bounds the search: a pin
    // at X 1.0 is passed over for a query at 1.15, however large its pad.
    if (!(std::fabs(X - r.X) < 0.1f && std::fabs(Y - r.Y) < 0.1f)) continue;
    if (!PadHolds(r, X, Y, true)) continue;
    FoundPart = LookUpID(r.PartID);
    return r.PinName;
  }
  return {};
}

// ---------------------------------------------------------------- services by name and position

int32_t Parts::pfFindPinInPart(const std::vector<int32_t>& indexes, int32_t count,
                               std::string_view pattern) const {
  const size_t n = std::min(indexes.size(), static_cast<size_t>(std::max(count, 0)));
  // A plain pin name (the usual case, asked for every pin a part places) is compared as it is;
  // the pattern walk is left to names with wildcards.
  const bool plain = gfIsPlainPattern(pattern);
  for (size_t i = 0; i < n; ++i) {
    const PinRecord* r = Record(indexes[i]);
    // An entry without a record ends the search with 0 instead of being skipped.
    if (!r) return 0;
    const bool match =
        plain ? platform::EqualsNoCase(r->PinName, pattern) : gfMatchesPattern(r->PinName, pattern);
    if (match) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void Parts::psResetPinColors(const std::vector<int32_t>& indexes, int32_t count) {
  const size_t n = std::min(indexes.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < n; ++i)
    if (PinRecord* r = Record(indexes[i])) r->PinColor = 0;
}

int32_t Parts::FirstPinAt(float x, float y, int32_t side, float tolerance) const {
  // A few look-ups between moves scan the table; a run of them builds the index once.
  constexpr int32_t kScansBeforeIndex = 16;
  // The counter is raised before the comparison, so look-ups 1 to 16 scan and the 17th builds the
  // index. Once it is valid, the counter is no longer touched.
  if (!pinLocationsValid_ && ++pinLookUpsSinceMove_ > kScansBeforeIndex) {
    pinLocations_.Build(pinTable_);
    pinLocationsValid_ = true;
  }
  if (pinLocationsValid_) return pinLocations_.FirstAt(pinTable_, x, y, side, tolerance);
  for (size_t i = 0; i < pinTable_.size(); ++i)
    if (PinLocationIndex::Matches(pinTable_[i], x, y, side, tolerance)) return static_cast<int32_t>(i);
  // The result is a table index counted from 0, so a miss must be negative; callers test for below
  // 0.
  return -1;
}

std::shared_ptr<Part> Parts::pfGetPartByPinLocation(float x, float y, int32_t side, std::string& pinName,
                                                    int32_t& pinIndex) const {
  // The narrow tolerance asks for a pin at this very place, allowing only for rounding. On a miss
  // pinName and pinIndex stay unchanged.
  const int32_t i = FirstPinAt(x, y, side, 0.0001f);
  if (i < 0) return nullptr;
  const PinRecord& r = pinTable_[static_cast<size_t>(i)];
  pinName = r.PinName;
  pinIndex = i;
  return LookUpID(r.PartID);
}

void Parts::psFillNetPinCountTable() const {
  // The table lives in the library state, not in this object, so filling it for one board replaces
  // the counts of another.
  NetPinCountTable& table = State().netPinCounts;
  table.Reset(1000);
  // Pin references of unconnected pins (8388607 up) and pins without a net are not counted.
  for (const PinRecord& r : pinTable_)
    if (r.NetID > 0 && r.NetID < kPinNetReferenceBase - 1) table.AddPin(r.NetID);
}

// Gives the net's pins as text such as "U1.3,R5.1", in the order of the parts. The lists for all
// nets are built together on the first request.
std::string Parts::pfGetNetPinList(int32_t netID) {
  if (!netPinListsBuilt_ && owner_) {
    // The walk appends to netPinLists_ without emptying it, so whoever drops this flag must clear
    // the lists too, or pins would appear twice.
    netPinListsBuilt_ = true;
    for (const auto& part : items_) {
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const int32_t n = part->PinNetID(i);
        if (n <= 0) continue;
        std::string& entry = netPinLists_[n];
        if (!entry.empty()) entry += ',';
        entry += part->Name() + "." + part->PinName(i);
      }
    }
  }
  auto it = netPinLists_.find(netID);
  return it == netPinLists_.end() ? std::string() : it->second;
}

// The reference points into the kept table and holds only until the next rebuild, so copy the list
// before changing pins or nets. Pins without a net are found under 0, unlike in pfGetNetPinList.
const std::vector<Parts::NetPin>& Parts::pfNetPins(int32_t netID) {
  if (!netPinsBuilt_) {
    netPins_.clear();
    for (const auto& part : items_) {
      const int32_t pins = part->PinCount();
      for (int32_t i = 1; i <= pins; ++i) {
        const int32_t net = part->PinNetID(i);  // puts the part's pins in order first
        // Read only after PinNetID, which may reorder the pins; taken earlier, the indexes could
        // belong to other pins than the nets.
        const auto& tables = part->pfPinIndexes();
        if (static_cast<size_t>(i) <= tables.size())
          netPins_[net].push_back({part, tables[static_cast<size_t>(i - 1)]});
      }
    }
    netPinsBuilt_ = true;  // after the walk: a part's pins put in order drop the flag
  }
  // A net without pins still needs something to refer to, so one shared empty list outlives the
  // call.
  static const std::vector<NetPin> kNoPins;
  const auto it = netPins_.find(netID);
  return it == netPins_.end() ? kNoPins : it->second;
}

void Parts::psRenamePin(int32_t index, const std::string& newName, const std::string& partName,
                        const std::string& groupName) {
  PinRecord* r = Record(index);
  if (!r) return;
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  // The comparison must come before the assignment, since afterwards the two names would always be
  // equal.
  if (r->PinName != newName) ++pinNamesStamp_;
  r->PinName = newName;
  // The key joins part and pin, such as "U1.7", within its group, so the pin is entered under its
  // new name.
  keyIndex2_.Add(groupName, partName + "." + newName, index);
}

// ---------------------------------------------------------------- pin order

// ---------------------------------------------------------------- a pin to the other side

void Part::SetPinSide(int32_t Index, qviSides side) {
  // Index is the pin's number within the part, t its place in the board's table; the table calls
  // take t, while SetPinNetID below takes Index.
  const int32_t t = TableIndex(Index);
  PinData pin;
  if (!owner_ || !board_ || !owner_->pfGetPinData(t, pin)) return;
  const int32_t newSide = static_cast<int32_t>(side);
  // The empty name and the zeros leave everything but the side unchanged. The copy in pin keeps
  // the old side, which the tests below need.
  if (newSide != pin.Side) owner_->psSetTablePinData(t, "", newSide, 0.0f, 0.0f, 0);
  auto layer = owner_->TraceLayerFor(newSide);
  if (!layer) return;
  const int32_t pad = layer->FindPad(pin.X, pin.Y);
  if (pad < 1) {
    // A pin that stays on its side and has no pad there needs nothing; only a real change of side
    // creates a pad.
    if (newSide == pin.Side) return;
    if (pin.ShapeCode > 0) layer->psAddPinPad(pin.ShapeCode, pin.X, pin.Y, pin.NetID, 0);
    // The pad left behind on the other side is hidden.
    auto other = owner_->TraceLayerFor(newSide == 1 ? 2 : 1);
    if (!other) return;
    std::vector<int32_t> near;
    const int32_t count = other->FindClosestPads(pin.X, pin.Y, 0.001f, near);
    // The entries of near are read from 1 up to count. Only the first pad on the pin's own net is
    // hidden, so a pad of another net at the same place stays visible.
    for (int32_t k = 1; k <= count && static_cast<size_t>(k) < near.size(); ++k)
      if (other->PadNetID(near[static_cast<size_t>(k)]) == pin.NetID) {
        other->psHidePad(near[static_cast<size_t>(k)]);
        return;
      }
    return;
  }
  // The pad now under a pin of this side derives its type again.
  layer->ClearPadType(pad);
  // A pad already present may carry another net; setting the pin's net again brings the two
  // together, and is left out when they agree.
  if (layer->PadNetID(pad) != pin.NetID) SetPinNetID(Index, pin.NetID);
}

}  // namespace qsb
