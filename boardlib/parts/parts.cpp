#include "boardlib/parts/parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/find_part_cells.h"
#include "platform/core/text_compare.h"
#include "platform/ui/font.h"

namespace qsb {

// ---------------------------------------------------------------- pin keys

void PinKeyIndex::Add(std::string_view group, std::string_view key, int32_t index) {
  Group* target = nullptr;
  for (Group& g : groups_)
    if (g.Name == group) target = &g;
  if (!target) {
    groups_.push_back(Group{std::string(group), {}, {}});
    target = &groups_.back();
  }
  auto [entry, added] = target->Folded.TryAdd(key, index);
  if (added) return;
  if (entry->Key == key) {
    entry->Value = index;
  } else if (auto v = target->Variants.find(key); v != target->Variants.end()) {
    v->second = index;
  } else {
    target->Variants.emplace(std::string(key), index);
  }
}

int32_t PinKeyIndex::Find(std::string_view group, std::string_view key) const {
  if (groups_.empty()) return 0;  // the renamed pins' index is empty on most boards
  for (const Group& g : groups_) {
    if (!group.empty() && !platform::EqualsNoCase(g.Name, group)) continue;
    const auto* entry = g.Folded.Find(key);
    if (!entry) continue;
    if (entry->Key != key && !g.Variants.empty()) {
      auto v = g.Variants.find(key);
      if (v != g.Variants.end()) return v->second;
    }
    return entry->Value;
  }
  return 0;
}

// ---------------------------------------------------------------- collection

uint64_t Parts::FirstPinNamesStamp() {
  static std::atomic<uint64_t> collections{0};
  return (collections.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

Parts::~Parts() {
  gsDropFindPartCells(*this);
  // Parts kept alive by callers must not reach a collection that is gone.
  for (const auto& part : items_) {
    part->psSetOwner(nullptr);
    part->psSetCircuitBoard(nullptr);
  }
}

std::shared_ptr<Part> Parts::Add(const std::string& Name, qviSides Side, float X, float Y, float Width,
                                 float Height, int32_t ID) {
  if (Width == 0.0f) Width = 0.1f;
  if (Height == 0.0f) Height = 0.1f;
  // An ID another part carries would make the two parts' pins one part's pins: take a fresh one.
  auto taken = [this](int32_t id) {
    auto it = byID_.find(id);
    return it != byID_.end() && !it->second.part.expired();
  };
  auto fresh = [&]() -> int32_t {
    if (maxPartID_ < std::numeric_limits<int32_t>::max()) return ++maxPartID_;
    int32_t id = 1;
    while (taken(id) && id < std::numeric_limits<int32_t>::max()) ++id;
    return taken(id) ? 0 : id;
  };
  int32_t id = ID;
  if (id != 0 && taken(id)) {
    // A refused add under a given ID uses no number up; only an add asking for one (ID 0) does.
    if (auto held = items_.Item(Name)) {
      sortOnAdd_ = false;
      return held;
    }
    id = fresh();
  } else if (id == 0)
    id = fresh();
  else if (id > maxPartID_)
    maxPartID_ = id;
  // Every Add, also one refused below, leaves the collection marked out of name order.
  sortOnAdd_ = false;
  // A name already held gives the part stored under it; the ID taken above stays used.
  if (auto held = items_.Item(Name)) return held;
  if (id == 0) return nullptr;

  auto part = std::make_shared<Part>();
  part->psSetPartKey(Name);
  if (!items_.Add(part, Name)) return items_.Item(Name);
  nameIndex_.Invalidate();
  netPinsBuilt_ = false;
  part->psSetOwner(this);
  part->psSetCircuitBoard(owner_);
  part->psSetPartID(id);
  part->psSetPartKey(Name);
  part->SetName(Name);
  part->SetXCenter(X);
  part->SetYCenter(Y);
  part->SetWidth(Width);
  part->SetHeight(Height);
  if (Side != qviSides::qvNone) part->SetSide(Side);
  IdEntry& entry = byID_[id];
  entry.part = part;
  entry.visible = true;
  if (System* sys = System::Current()) sys->psSetExtentsChanged(true);
  return part;
}

void Parts::RemoveAt(int32_t position) {
  PinsMoved();
  searchTableValid_ = false;
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  std::shared_ptr<Part> part = items_.Item(position);
  if (!part) return;
  // Every record of the part's ID goes, listed or not; IDs are not shared between live parts.
  pfClearPartPins(part->ID());
  items_.Remove(position);
  nameIndex_.Invalidate();
  auto it = byID_.find(part->ID());
  if (it != byID_.end() && it->second.part.lock() == part) it->second.part.reset();
  if (current_ == part) current_.reset();
  part->psSetOwner(nullptr);
  part->psSetCircuitBoard(nullptr);
}

void Parts::Remove(int32_t position) { RemoveAt(position); }
void Parts::Remove(std::string_view key) { RemoveAt(items_.IndexOf(key)); }

void Parts::SetCurrent(const std::shared_ptr<Part>& part) {
  if (!part) {
    current_.reset();
    return;
  }
  if (items_.Item(part->Key()) != part) return;
  // The views redraw the current part's highlight.
  gsAnnounceModelChange(ModelChange::Highlight, owner_);
  current_ = part;
}

std::shared_ptr<Part> Parts::LookUpID(int32_t PartID) const {
  auto it = byID_.find(PartID);
  return it == byID_.end() ? nullptr : it->second.part.lock();
}

void Parts::SetFont(std::shared_ptr<platform::FontSpec> font) {
  if (!font) return;
  if (font->size > 30.0f) font->size = 30.0f;
  font_ = std::move(font);
}

bool Parts::pfPartVisibleByID(int32_t partID) const {
  auto it = byID_.find(partID);
  return it != byID_.end() && it->second.visible;
}

void Parts::psSetPartVisibleByID(int32_t partID, bool visible) { byID_[partID].visible = visible; }

bool Parts::pfPinNamesHiddenByID(int32_t partID) const {
  auto it = byID_.find(partID);
  return it != byID_.end() && it->second.pinNamesHidden;
}

void Parts::psSetPinNamesHiddenByID(int32_t partID, bool hidden) { byID_[partID].pinNamesHidden = hidden; }

// ---------------------------------------------------------------- pin table

int32_t Parts::pfAddPinToTable(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                               int32_t shapeCode, int32_t partID, const std::string& groupName,
                               const std::string& key, int32_t padIndex, int32_t pinConnect, int32_t access,
                               int32_t netID, bool replaceLast, int32_t padStackID) {
  PinsMoved();
  try {
    if (pinTableCount_ > 0 && InTable(pinTableCount_)) {
      const PinRecord& last = pinTable_[static_cast<size_t>(pinTableCount_)];
      if (last.PartID == partID && last.Side == side && std::fabs(last.X - x) < 0.00001f &&
          std::fabs(last.Y - y) < 0.00001f)
        replaceLast = true;
    }
    // Record 0 is never a pin, so an empty table always appends.
    const bool appends = !replaceLast || pinTableCount_ == 0;
    if (appends) {
      if (pinTableCount_ == std::numeric_limits<int32_t>::max()) return 0;
      ++pinTableCount_;
    }
    if (static_cast<size_t>(pinTableCount_) >= pinTable_.size()) {
      // The table shows steps of 500 records; the storage below grows geometrically so that a
      // board of many pins is not copied at every step.
      const size_t wanted = static_cast<size_t>(pinTableCount_) + 501;
      if (wanted > pinTable_.capacity()) pinTable_.reserve(std::max(wanted, pinTable_.capacity() * 2));
      pinTable_.resize(wanted);
    }
    PinRecord& r = pinTable_[static_cast<size_t>(pinTableCount_)];
    if (!appends) {
      if (r.PinName != pinName) ++pinNamesStamp_;
      NetPinListsChanged();  // the replaced pin may be listed under its old name or net
    }
    r.PinName = pinName;
    r.X = x;
    r.Y = y;
    r.Side = side;
    r.ShapeCode = shapeCode;
    r.PartID = partID;
    r.PadIndex = padIndex;
    r.PinConnect = pinConnect;
    r.PadStackID = padStackID;
    if (access > 7) access = 0;
    (side == 1 ? r.TopAccess : r.BottomAccess) = access;
    if (netID > 0 || netID == -1) r.NetID = netID;
    if (polarity || platform::EqualsNoCase(pinName, "1") || platform::EqualsNoCase(pinName, "Pin_1") ||
        platform::EqualsNoCase(pinName, "A1") || platform::EqualsNoCase(pinName, "A") ||
        platform::EqualsNoCase(pinName, "A0"))
      r.IsPolarityPin = -1;
    if (!key.empty()) keyIndex1_.Add(groupName, key, pinTableCount_);
    return pinTableCount_;
  } catch (const std::exception&) {
    return 0;
  }
}

int32_t Parts::pfClearPartPins(int32_t partID) {
  PinsMoved();
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  ++pinNamesStamp_;
  int32_t cleared = 0;
  for (size_t i = 1; i < pinTable_.size(); ++i) {
    if (pinTable_[i].PartID != partID) continue;
    pinTable_[i] = PinRecord{};
    ++cleared;
  }
  return cleared;
}

int32_t Parts::pfLookUpPinKey(std::string_view group, std::string_view key) const {
  const int32_t renamed = keyIndex2_.Find(group, key);
  return renamed ? renamed : keyIndex1_.Find(group, key);
}

void Parts::psTrimPinTable() {
  PinsMoved();
  ++pinNamesStamp_;
  pinTable_.resize(static_cast<size_t>(pinTableCount_) + 1);
  pinTable_.shrink_to_fit();
  keyIndex1_.Clear();
  keyIndex2_.Clear();
}

void psSortParts(Parts& parts) { parts.psSortParts(); }
void psMarkFirstPins(Parts& parts) { parts.psMarkPolarityPins(); }

}  // namespace qsb
