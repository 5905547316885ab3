#include "boardlib/nets/nets.h"

#include <algorithm>
#include <limits>

#include "boardlib/core/id_table.h"
#include "boardlib/core/library_state.h"
#include "boardlib/core/net_pin_counts.h"
#include "boardlib/devices/device.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

Nets::~Nets() {
  ClearOwner();
  // Nets kept alive by callers must not tell a gone collection of their changes.
  for (const auto& net : items_)
    if (net->pfHolder() == this) net->psSetHolder(nullptr);
}

void Nets::ClearOwner() {
  owner_ = nullptr;
  // Nets kept alive by callers must not reach a board that is gone.
  for (const auto& net : items_) net->psSetCircuitBoard(nullptr);
}

// ---------------------------------------------------------------- collection

std::shared_ptr<Net> Nets::Add(const std::string& Name, int32_t ID) {
  int32_t id = ID;
  if (id == 0) {
    if (maxNetID_ == std::numeric_limits<int32_t>::max()) return items_.Item(Name);
    id = ++maxNetID_;
  } else if (id > maxNetID_) {
    maxNetID_ = id;
  }
  // A name already held gives the net stored under it; the ID taken above stays used.
  if (auto held = items_.Item(Name)) return held;
  auto net = std::make_shared<Net>();
  net->psSetKey(Name);
  if (!items_.Add(net, Name)) return items_.Item(Name);
  nameIndex_.Invalidate();
  ++changes_;
  net->psSetHolder(this);
  net->psSetID(id);
  net->psSetCircuitBoard(owner_);
  net->SetName(Name);
  // Sized by the IDs of the nets held, not by MaxNetID: one stray large ID costs no table.
  if (id >= 0 && id <= kLargestNetID && static_cast<int64_t>(visibleTable_.size()) - 1 < id)
    GrowTables(id > kLargestNetID - 100 ? kLargestNetID : id + 100);
  if (id >= 0 && static_cast<size_t>(id) < visibleTable_.size())
    visibleTable_[static_cast<size_t>(id)] = true;
  return net;
}

void Nets::GrowTables(int32_t upper) {
  const size_t size = static_cast<size_t>(std::clamp(upper, 0, kLargestNetID)) + 1;
  if (colorTable_.size() < size) colorTable_.resize(size, 0);
  if (visibleTable_.size() < size) visibleTable_.resize(size, false);
}

void Nets::Remove(int32_t position) {
  auto net = items_.Item(position);
  if (!net) platform::Raise(platform::err::kSubscriptOutOfRange, "Nets");
  items_.Remove(position);
  nameIndex_.Invalidate();
  ++changes_;
  net->psSetCircuitBoard(nullptr);
  if (net->pfHolder() == this) net->psSetHolder(nullptr);
}

void Nets::Remove(std::string_view key) {
  auto net = items_.Item(key);
  if (!net) platform::Raise(platform::err::kInvalidArgument, "Nets");
  items_.Remove(key);
  nameIndex_.Invalidate();
  ++changes_;
  net->psSetCircuitBoard(nullptr);
  if (net->pfHolder() == this) net->psSetHolder(nullptr);
}

bool Nets::pfAddReadNet(const std::shared_ptr<Net>& net) {
  if (net->ID() != 0) {
    if (net->ID() > maxNetID_) maxNetID_ = net->ID();
  } else {
    if (maxNetID_ == std::numeric_limits<int32_t>::max()) return false;
    net->psSetID(++maxNetID_);
  }
  if (net->Key().empty()) net->psSetKey(platform::FormatInt(net->ID()));
  net->psSetCircuitBoard(owner_);
  if (items_.Add(net, net->Key())) {
    nameIndex_.Invalidate();
    ++changes_;
    net->psSetHolder(this);
    return true;
  }
  net->psSetCircuitBoard(nullptr);
  return false;
}

// ---------------------------------------------------------------- look-ups

std::shared_ptr<Net> Nets::LookUp(const std::string& NetName) const {
  // With the name index current, a name it lacks is held by no net, not even by the net keyed by
  // it: a miss costs one look-up. Otherwise the key comes first, so that adding nets and looking
  // them up by key in turn builds no index.
  if (nameIndex_.Current() && !nameIndex_.Find(NetName, [](NameIndex<Net>&) {})) return nullptr;
  if (auto keyed = items_.Item(NetName); keyed && platform::EqualsNoCase(keyed->Name(), NetName))
    return keyed;
  // The first net in collection order with the name or an alias, as a walk would find it.
  return nameIndex_.Find(NetName, [this](NameIndex<Net>& index) {
    for (const auto& net : items_) {
      index.Add(net->Name(), net);
      for (int32_t i = 1; i <= net->NetAliasesCount(); ++i) index.Add(net->NetAlias(i), net);
    }
  });
}

std::shared_ptr<Net> Nets::LookUpID(int32_t NetID) {
  if (idCacheStamp_ != changes_) {
    nameByID_.clear();
    for (const auto& net : items_) nameByID_[net->ID()] = net->Name();
    idCacheStamp_ = changes_;
  }
  // The cached name itself, not a copy: nothing below changes the cache.
  static const std::string kNoName;
  const std::string* cached = &kNoName;
  if (NetID >= 0) {
    auto it = nameByID_.find(NetID);
    if (it != nameByID_.end()) cached = &it->second;
  }
  // An ID no net carries gives none (a nameless net must not answer every unknown ID).
  if (cached == &kNoName) return nullptr;
  const std::string& name = *cached;
  if (name.empty()) {
    // A net that carries the ID but has no name: the one keyed by the ID's number, else the net
    // with that ID, not the first nameless net a look-up by the empty name would give.
    if (auto byNumber = items_.Item(platform::FormatInt(NetID)); byNumber && byNumber->ID() == NetID)
      return byNumber;
    for (const auto& net : items_)
      if (net->ID() == NetID) return net;
    return nullptr;
  }
  if (auto keyed = items_.Item(name)) return keyed;
  if (auto byNumber = items_.Item(platform::FormatInt(NetID));
      byNumber && platform::EqualsNoCase(byNumber->Name(), name))
    return byNumber;
  return LookUp(name);
}

int32_t Nets::pfGetNetIDByName(std::string_view name) const {
  if (name.empty()) return 0;
  auto net = LookUp(std::string(name));
  return net ? net->ID() : 0;
}

std::shared_ptr<Net> Nets::pfFindNetByGroupedName(std::string_view name) const {
  for (const auto& net : items_)
    if (platform::EqualsNoCase(net->pfGetGroupedName(), name)) return net;
  return nullptr;
}

bool Nets::pfIsMemberNet(const Net& net) const { return items_.Item(net.Key()).get() == &net; }

// ---------------------------------------------------------------- counts

int32_t Nets::PinsCount() const {
  if (!owner_) return 0;
  int32_t count = 0;
  for (const auto& part : *owner_->Parts()) count += part->PinCount();
  return count;
}

int32_t Nets::CountGroup(qviSides Side, bool ExclusiveSide, bool ExcludeNoConnect) {
  int32_t count = 0;
  for (const auto& net : items_) {
    const qviSides s = net->Side();
    bool match = false;
    switch (Side) {
      case qviSides::qvNone: match = s == qviSides::qvNone; break;
      case qviSides::qvTop:
      case qviSides::qvBottom: match = s == Side || (!ExclusiveSide && s == qviSides::qvBoth); break;
      case qviSides::qvBoth:
        match = s == qviSides::qvBoth || (!ExclusiveSide && s != qviSides::qvNone);
        break;
      case qviSides::qvAny: match = s != qviSides::qvNone; break;
      default: break;
    }
    if (match && !(ExcludeNoConnect && net->NoConnect())) ++count;
  }
  return count;
}

void Nets::psComputeNetSides() {
  std::unordered_map<int32_t, int32_t> sides;
  if (owner_) {
    auto layers = owner_->Layers();
    if (auto top = layers->pfGetTopTraceLayer())
      for (int32_t i = 1; i <= top->PadsCount(); ++i) sides[top->PadNetID(i)] = 1;
    if (auto bottom = layers->pfGetBottomTraceLayer())
      for (int32_t i = 1; i <= bottom->PadsCount(); ++i) {
        int32_t& s = sides[bottom->PadNetID(i)];
        s = (s == 1 || s == 3) ? 3 : 2;
      }
  }
  for (const auto& net : items_) {
    if (net->ID() < 1) continue;
    auto it = sides.find(net->ID());
    if (it != sides.end() && it->second != 0) net->psSetSide(static_cast<qviSides>(it->second));
  }
  sidesValid_ = true;
}

void Nets::psCountNetPins() {
  // By net ID in a table for IDs close to the nets' count (as boards number them), in a map for
  // IDs far beyond it: a few nets of huge IDs size nothing.
  IdTable<int32_t> counts;
  const size_t reach = 4 * static_cast<size_t>(items_.Count()) + 4096;
  if (owner_) {
    for (const auto& part : *owner_->Parts()) {
      if (!part->Visible()) continue;
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const int32_t n = part->PinNetID(i);
        if (n >= 0 && n <= maxNetID_) ++counts.At(n, reach);
      }
    }
  }
  for (const auto& net : items_) {
    if (net->ID() < 0 || net->ID() > maxNetID_) continue;
    const int32_t* count = counts.Find(net->ID());
    net->psSetPinCount(count ? *count : 0);
  }
}

void Nets::psSetNetPinCounts(NetPinCountTable& counts) {
  if (counts.UpperBound == 0) return;
  for (const auto& net : items_)
    if (net->ID() >= 0 && net->ID() <= counts.UpperBound) net->psSetPinCount(counts.Count(net->ID()));
  counts.Reset(0);
}

// ---------------------------------------------------------------- tables

int32_t Nets::TableUpper() const {
  int32_t upper = 0;
  for (const auto& net : items_)
    if (net->ID() > upper && net->ID() <= kLargestNetID) upper = net->ID();
  return upper;
}

void Nets::psBuildNetColorTable() {
  const int32_t upper = TableUpper();
  if (static_cast<int64_t>(colorTable_.size()) - 1 != upper)
    colorTable_.assign(static_cast<size_t>(upper) + 1, 0);
  for (const auto& net : items_) {
    const int32_t id = net->ID();
    if (id < 0 || id > kLargestNetID) continue;
    if (static_cast<size_t>(id) >= colorTable_.size()) colorTable_.resize(static_cast<size_t>(id) + 1, 0);
    colorTable_[static_cast<size_t>(id)] = net->Color();
  }
  netColorsStale_ = false;
}

void Nets::psBuildNetVisibleTable() {
  const int32_t upper = TableUpper();
  if (static_cast<int64_t>(visibleTable_.size()) - 1 != upper)
    visibleTable_.assign(static_cast<size_t>(upper) + 1, false);
  visibleTable_[0] = true;
  for (const auto& net : items_) {
    const int32_t id = net->ID();
    if (id < 0 || id > kLargestNetID) continue;
    if (static_cast<size_t>(id) >= visibleTable_.size())
      visibleTable_.resize(static_cast<size_t>(id) + 1, false);
    visibleTable_[static_cast<size_t>(id)] = net->Visible();
  }
}

void Nets::ResetNetColors() {
  for (const auto& net : items_) net->SetColor(0);
  std::fill(colorTable_.begin(), colorTable_.end(), 0);
  netColorsStale_ = true;
}

// ---------------------------------------------------------------- labels and lists

std::string Nets::pfGetNetClassName(qviGCNetClass netClass) {
  static const char* const kNames[] = {"None",   "Signal",    "Clock",    "Fixed", "Ground",
                                       "Unused", "BSCAN Tap", "Critical", "Int NC"};
  const int32_t i = static_cast<int32_t>(netClass);
  return i >= 0 && i <= 8 ? kNames[i] : "";
}

std::string Nets::pfGetNetLabel(int32_t netID, bool withClass) {
  auto net = LookUpID(netID);
  if (!net)
    for (const auto& n : items_)
      if (n->ID() == netID) {
        net = n;
        break;
      }
  if (!net) return {};
  std::string label = net->Name();
  if (label.empty() && net->NetAliasesCount() > 0) label = net->NetAlias(1);
  if (label.empty()) return {};
  if (withClass) label += " (" + pfGetNetClassName(net->Class()) + ")";
  return label;
}

void Nets::GetNetList(std::vector<std::string>& NetList) {
  NetList.assign(1001, std::string());
  size_t counter = 0;
  if (owner_) {
    auto parts = owner_->Parts();
    for (const auto& net : items_) {
      for (const auto& part : *parts) {
        if (!part->OnNets({net->ID()}, 0)) continue;
        for (int32_t i = 1; i <= part->PinCount(); ++i) {
          if (part->PinNetID(i) != net->ID()) continue;
          if (counter >= NetList.size()) NetList.resize(counter + 1001);
          int32_t function = 0;
          std::string circuit;
          const auto& device = part->Device();
          if (device && device->PinCount() > 0) {
            int32_t d = 0;
            if (platform::EqualsNoCase(device->PinName(i), part->PinName(i)))
              d = i;
            else
              d = device->LookUpPin(part->PinName(i));
            if (d > 0) {
              function = static_cast<int32_t>(device->PinFunction(d));
              circuit = device->PinCircuit(d);
            }
          }
          const qviSides side = part->PinSide(i);
          NetList[counter++] = net->Name() + "|" + part->Name() + "|" + part->PinName(i) + "|" +
                               platform::FormatSingle(part->PinX(i)) + "|" +
                               platform::FormatSingle(part->PinY(i)) + "|" + platform::FormatInt(net->ID()) +
                               "|" + platform::FormatInt(part->ID()) + "|" +
                               (side == qviSides::qvTop      ? "Top"
                                : side == qviSides::qvBottom ? "Bottom"
                                                             : "None") +
                               "|" + platform::FormatInt(function) + "|" + circuit;
        }
      }
    }
  }
  NetList.resize(counter == 0 ? 1 : counter);
}

void Nets::GetSorted(std::vector<std::string>& SortedNames) {
  if (!sortedNamesFilled_) {
    sortedNames_.clear();
    for (const auto& net : items_) sortedNames_.push_back(net->Name());
    if (sortedNames_.empty()) sortedNames_.emplace_back();
    if (!sortOnAdd_ && sortedNames_.size() > 1)
      gsSortStringsAlphaNum(sortedNames_, 0, static_cast<int32_t>(sortedNames_.size()) - 1);
    sortedNamesFilled_ = true;
  }
  SortedNames = sortedNames_;
}

void Nets::psSortNets() {
  if (items_.Count() == 0) return;
  std::vector<std::string> names;
  std::vector<std::shared_ptr<Net>> nets;
  for (const auto& net : items_) {
    names.push_back(net->Name());
    nets.push_back(net);
  }
  // Each net moves with its own name, so two nets of one name both stay (a search by name would
  // find the first one twice and lose the other).
  gsSortNamesAlphaNum(names, nets);
  platform::KeyedCollection<Net> sorted;
  for (const auto& net : nets)
    if (!sorted.Add(net, net->Key())) platform::Raise(platform::err::kDuplicateKey, "Nets");
  items_ = std::move(sorted);
  nameIndex_.Invalidate();
  // Of two nets of one ID the later one names it: the order matters.
  ++changes_;
  if (owner_) owner_->psSetNetsUnsorted(false);
}

// ---------------------------------------------------------------- free procedures

void psSortNets(Nets& nets) { nets.psSortNets(); }
void psCountNetPins(Nets& nets) { nets.psCountNetPins(); }
void psResetNetNumberTable(int32_t size) { State().netPinCounts.Reset(size > 0 ? size - 1 : 0); }

}  // namespace qsb
