// The pins of a part: adding them, the side that follows them, the members by pin Index and the
// pin queries other classes use. The records live in the owning collection's pin table.
#include <algorithm>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/pin_name_index.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/util/wildcard_match.h"

namespace qsb {

// Keeps a part's ordered list of pins and passes pin queries and edits on to the owner's pin
// table. Callers count pins from 1; TableIndex turns that Index into a table index, or -1 when it
// is out of range, and the owner then works on the record. Adding goes through the owner first and
// ListPin second, so the list takes only indexes the table has handed out. Sorting can change
// which pin an Index means, so the reading methods mostly call EnsurePinsSorted before they
// translate it.
int32_t Part::TableIndex(int32_t Index) const {
  if (Index < 1 || static_cast<size_t>(Index) > pinIndexes_.size()) return -1;
  return pinIndexes_[static_cast<size_t>(Index - 1)];
}

// Until the part is compiled the pins stay in the order they were added. After that the first
// query sorts them once, and PinAdd or PinAdd1 clears the flag so that the next query sorts again.
void Part::EnsurePinsSorted() {
  if (!compiled_ || pinsSorted_) return;
  if (owner_) owner_->psSortPartPins(*this);
  pinsSorted_ = true;
}

// The count is taken before the placeholder goes in: an empty list gives pinCount_ 0 but one entry
// of 0, so pinIndexes_ is not left empty.
void Part::psSetPinIndexes(std::vector<int32_t> indexes) {
  pinCount_ = static_cast<int32_t>(indexes.size());
  if (indexes.empty()) indexes.push_back(0);
  pinIndexes_ = std::move(indexes);
}

// A negative count changes nothing. Growing fills the new slots with 0, shrinking drops the tail,
// and a count of 0 still keeps one slot.
void Part::psSetPinCount(int32_t count) {
  if (count < 0) return;
  pinIndexes_.resize(std::max<size_t>(static_cast<size_t>(count), 1), 0);
  pinCount_ = count;
}

// Compares with the last listed pin only, so the same table index given twice in a row is listed
// once; an earlier duplicate is not looked for.
bool Part::ListPin(int32_t tableIndex) {
  if (pinCount_ > 0 && pinIndexes_[static_cast<size_t>(pinCount_ - 1)] == tableIndex) return false;
  // Slots past pinCount_ are filled before the list grows: from {0} with count 0, adding 12
  // overwrites the placeholder, and adding 15 then grows the list to {12, 15}.
  if (pinIndexes_.size() <= static_cast<size_t>(pinCount_))
    pinIndexes_.resize(static_cast<size_t>(pinCount_) + 1);
  pinIndexes_[static_cast<size_t>(pinCount_)] = tableIndex;
  ++pinCount_;
  return true;
}

void Part::PinAdd(const std::string& Pin, float X, float Y, qviSides Side) {
  if (!owner_) return;
  // A name the part already has is ignored, which leaves the existing pin with its place and side.
  if (owner_->pfFindPinInPart(pinIndexes_, pinCount_, Pin) > 0) return;
  const int32_t index = owner_->pfAddPinToTable(Pin, X, Y, static_cast<int32_t>(Side), false, 0, id_,
                                                genCAMGroup_, name_ + "." + Pin, 0, 0, 0, 0, false, 0);
  if (index < 1) return;
  ListPin(index);
  if (Side == qviSides::qvTop && side_ == qviSides::qvBottom)
    side_ = qviSides::qvBoth;
  else if (Side == qviSides::qvBottom && side_ == qviSides::qvTop)
    side_ = qviSides::qvBoth;
  pinsSorted_ = false;
}

// Unlike PinAdd it does not look for an existing pin of that name. The result is the pin count
// after the call, also when nothing was added, so a caller sees a failure only as an unchanged
// count.
int32_t Part::PinAdd1(const std::string& Pin, float X, float Y, qviSides Side, int32_t NetID,
                      qviAccessType PinAccess, qviPinConnect PinConnect) {
  if (!owner_) return pinCount_;
  const int32_t index = owner_->pfAddPinToTable(
      Pin, X, Y, static_cast<int32_t>(Side), false, 0, id_, genCAMGroup_, name_ + "." + Pin, 0,
      static_cast<int32_t>(PinConnect), static_cast<int32_t>(PinAccess), NetID, false, 0);
  if (index < 1) return pinCount_;
  ListPin(index);
  if (Side == qviSides::qvTop) {
    // A part with no side yet takes the side of this pin; a pin on the opposite side turns top or
    // bottom into both.
    if (side_ == qviSides::qvNone)
      side_ = qviSides::qvTop;
    else if (side_ == qviSides::qvBottom)
      side_ = qviSides::qvBoth;
  } else if (Side == qviSides::qvBottom) {
    if (side_ == qviSides::qvNone)
      side_ = qviSides::qvBottom;
    else if (side_ == qviSides::qvTop)
      side_ = qviSides::qvBoth;
  }
  pinsSorted_ = false;
  return pinCount_;
}

// Returns the index in the owner's table, not the pin's Index within the part, and 0 when no pin
// was added. side_ and pinsSorted_ stay as they are.
int32_t Part::pfAddPin(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                       int32_t shapeCode, int32_t padIndex, int32_t pinConnect, bool replaceLast,
                       int32_t padStackNumber) {
  if (!owner_) return 0;
  const int32_t index =
      owner_->pfAddPinToTable(pinName, x, y, side, polarity, shapeCode, id_, genCAMGroup_,
                              name_ + "." + pinName, padIndex, pinConnect, 0, 0, replaceLast, padStackNumber);
  if (index < 1) return 0;
  ListPin(index);
  return index;
}

namespace {
// Parts of fewer pins are walked: the walk is short, and no index is held for them.
constexpr int32_t kIndexedPinCount = 8;
}  // namespace

// Gives the pin's Index in the part, or 0 for an empty name or a part without an owner. Sorting
// comes first because the result is a position in the list.
int32_t Part::LookUpPin(const std::string& PinName) {
  EnsurePinsSorted();
  if (PinName.empty() || !owner_) return 0;
  // A compile asks for every pin it places: the names are indexed while the part compiles.
  if (!compiled_ && pinCount_ >= kIndexedPinCount && gfIsPlainPattern(PinName)) {
    if (!pinNames_) pinNames_ = std::make_unique<PinNameIndex>();
    const int32_t found = pinNames_->Find(*owner_, pinIndexes_, pinCount_, PinName);
    // Zero or more is the index's final answer; a negative result means it has none, and the walk
    // below decides.
    if (found >= 0) return found;
  }
  return owner_->pfFindPinInPart(pinIndexes_, pinCount_, PinName);
}

int32_t Part::PinID(int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  return owner_ && owner_->pfGetPinData(TableIndex(Index), d) ? d.PinID : 0;
}

std::string Part::PinName(int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  return owner_ && owner_->pfGetPinData(TableIndex(Index), d) ? d.Name : std::string();
}

void Part::SetPinName(int32_t Index, const std::string& name) {
  // The range check depends only on the length of the list, so it can come before the sort; the
  // table index itself is looked up again afterwards, since sorting may move another pin to this
  // Index.
  if (TableIndex(Index) < 0 || name.empty() || !owner_) return;
  EnsurePinsSorted();
  owner_->psSetTablePinData(TableIndex(Index), name, 0, 0.0f, 0.0f, 0);
}

// Without an owner the pin counts as accessible.
qviAccessType Part::PinAccess(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? static_cast<qviAccessType>(owner_->pfGetTablePinAccess(TableIndex(Index)))
                : qviAccessType::qvATAccessible;
}

void Part::SetPinAccess(int32_t Index, qviAccessType access) {
  if (TableIndex(Index) < 0 || !owner_) return;
  EnsurePinsSorted();
  owner_->psSetTablePinAccess(TableIndex(Index), static_cast<int32_t>(access));
}

qviBoundaryScanType Part::PinBoundaryScanType(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? static_cast<qviBoundaryScanType>(owner_->pfGetTablePinBoundaryScanType(TableIndex(Index)))
                : qviBoundaryScanType::qvBSTNone;
}

void Part::SetPinBoundaryScanType(int32_t Index, qviBoundaryScanType type) {
  if (owner_) owner_->psSetTablePinBoundaryScanType(TableIndex(Index), static_cast<int32_t>(type));
}

std::string Part::PinBoundaryScanCell(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinBoundaryScanCell(TableIndex(Index)) : std::string();
}

void Part::SetPinBoundaryScanCell(int32_t Index, const std::string& cell) {
  if (owner_) owner_->psSetTablePinBoundaryScanCell(TableIndex(Index), cell);
}

int32_t Part::PinNetID(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinNetID(TableIndex(Index)) : 0;
}

void Part::SetPinNetID(int32_t Index, int32_t netID) {
  const int32_t t = TableIndex(Index);
  if (t < 0 || !owner_) return;
  owner_->psSetTablePinData(t, "", 0, 0.0f, 0.0f, netID);
  // The propagation is given only the table index, so the record must already hold the new net
  // when it runs.
  owner_->psPropagatePinNet(t);
}

float Part::PinX(int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  return owner_ && owner_->pfGetPinData(TableIndex(Index), d) ? d.X : 0.0f;
}

void Part::SetPinX(int32_t Index, float x) {
  if (owner_) owner_->psSetTablePinX(TableIndex(Index), x);
}

float Part::PinY(int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  return owner_ && owner_->pfGetPinData(TableIndex(Index), d) ? d.Y : 0.0f;
}

void Part::SetPinY(int32_t Index, float y) {
  if (owner_) owner_->psSetTablePinY(TableIndex(Index), y);
}

qviSides Part::PinSide(int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  return owner_ && owner_->pfGetPinData(TableIndex(Index), d) ? static_cast<qviSides>(d.Side)
                                                              : qviSides::qvNone;
}

int32_t Part::PinColor(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinColor(TableIndex(Index)) : 0;
}

void Part::SetPinColor(int32_t Index, int32_t color) {
  if (TableIndex(Index) < 0 || !owner_) return;
  EnsurePinsSorted();
  owner_->psSetTablePinColor(TableIndex(Index), color);
}

// Returns the Index of the first pin flagged in the table, or 0 when none is: a flag on the entry
// at i = 2 gives 3.
int32_t Part::PolarityPin() {
  EnsurePinsSorted();
  if (!owner_) return 0;
  for (int32_t i = 0; i < pinCount_; ++i)
    if (owner_->pfGetTablePinPolarity(pinIndexes_[static_cast<size_t>(i)])) return i + 1;
  return 0;
}

// Leaves one polarity pin in the part by clearing the flag on all listed pins before setting the
// new one; in the other order the clearing would wipe it out. An Index out of range returns early
// and keeps the present polarity pin.
void Part::SetPolarityPin(int32_t Index) {
  if (TableIndex(Index) < 0 || !owner_) return;
  EnsurePinsSorted();
  for (int32_t i = 0; i < pinCount_; ++i)
    owner_->psSetTablePinPolarity(pinIndexes_[static_cast<size_t>(i)], false);
  owner_->psSetTablePinPolarity(TableIndex(Index), true);
}

bool Part::OnNets(const std::vector<int32_t>& NetIDs, int32_t MatchCount) {
  return owner_ && owner_->pfPartOnNets(NetIDs, MatchCount, pinIndexes_, pinCount_);
}

// The owner searches only this part's listed pins. Without an owner the name comes back empty and
// the reference arguments keep the values the caller gave them.
std::string Part::pfGetPinAtPoint(float x, float y, int32_t side, int32_t shapeType, float size1, float size2,
                                  float size3, int32_t& pinID, int32_t& netID, int32_t& originalNetID,
                                  int32_t& nextPosition, int32_t shapeCode) {
  if (!owner_) return {};
  return owner_->pfGetPinAtPointInList(pinIndexes_, pinCount_, side, x, y, shapeType, size1, size2, size3,
                                       pinID, netID, originalNetID, nextPosition, shapeCode);
}

int32_t Part::pfGetPinPadStackID(int32_t Index) {
  return owner_ ? owner_->pfGetTablePinPadStackID(TableIndex(Index)) : 0;
}

int32_t Part::pfGetPinShapeCode(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinShapeCode(TableIndex(Index)) : 0;
}

int32_t Part::pfGetPinPadShape(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinPadShape(TableIndex(Index)) : 0;
}

// The angle belongs to the pad's shape, not to the pin record: the pin's shape code leads to the
// board's shape parameters, whose radians are turned into degrees, so about 1.5708 gives 90. A bad
// Index or a missing owner gives 0.
float Part::pfGetPinPadRotation(int32_t Index) {
  EnsurePinsSorted();
  const int32_t t = TableIndex(Index);
  if (t < 0 || !owner_ || !owner_->pfOwner()) return 0.0f;
  BoardShapeParams params;
  owner_->pfOwner()->pfGetBoardShapeParams(owner_->pfGetTablePinShapeCode(t), params);
  return gfRadToDeg(params.Rotation);
}

float Part::pfGetPinOffset(int32_t axis, int32_t Index) {
  EnsurePinsSorted();
  PinData d;
  if (!owner_ || !owner_->pfGetPinData(TableIndex(Index), d)) return 0.0f;
  // Axis 1 is X; any other number gives Y.
  return axis == 1 ? d.PadOffsetX : d.PadOffsetY;
}

}  // namespace qsb
