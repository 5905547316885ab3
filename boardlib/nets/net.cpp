#include "boardlib/nets/net.h"

#include "boardlib/core/library_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"

namespace qsb {

Net::Net() = default;
Net::~Net() = default;

// ---------------------------------------------------------------- names and aliases

std::string Net::Name(int32_t NetGroup) const {
  if (NetGroup <= 0) return name_;
  for (int32_t i = 0; i < aliasCount_; ++i)
    if (aliases_[static_cast<size_t>(i)].NetGroup == NetGroup)
      return aliases_[static_cast<size_t>(i)].AliasName;
  return name_;
}

void Net::SetName(const std::string& value, int32_t NetGroup) {
  if (value.empty()) return;
  if (NetGroup == 0) {
    name_ = value;
    NoteNameChange();
    NoteNameOrIDChange();
    if (board_) board_->psSetNetsUnsorted(true);
    return;
  }
  for (int32_t i = 0; i < aliasCount_; ++i) {
    if (aliases_[static_cast<size_t>(i)].NetGroup != NetGroup) continue;
    aliases_[static_cast<size_t>(i)].AliasName = value;
    NoteNameChange();
    return;
  }
  NetAliasAdd(value, NetGroup);
}

void Net::psSetID(int32_t id) {
  id_ = id;
  NoteNameOrIDChange();
}

void Net::NoteNameOrIDChange() {
  if (holder_) holder_->psNoteNetChanged();
}

std::string Net::NetAlias(int32_t Index) const {
  if (Index < 1 || Index > aliasCount_) return {};
  return aliases_[static_cast<size_t>(Index - 1)].AliasName;
}

void Net::SetNetAlias(int32_t Index, const std::string& value) {
  if (Index < 1 || Index > aliasCount_) return;
  aliases_[static_cast<size_t>(Index - 1)].AliasName = value;
  NoteNameChange();
}

int32_t Net::NetGroup(int32_t Index) const {
  if (Index < 1 || Index > aliasCount_) return 0;
  return aliases_[static_cast<size_t>(Index - 1)].NetGroup;
}

void Net::SetNetGroup(int32_t Index, int32_t value) {
  if (Index < 1 || Index > aliasCount_) return;
  aliases_[static_cast<size_t>(Index - 1)].NetGroup = value;
}

int32_t Net::NetAliasAdd(const std::string& Name, int32_t NetGroup) {
  // The empty element of a net without aliases takes part in the test, so an empty name of
  // group 0 is never added to such a net.
  for (const NetAliasEntry& e : aliases_)
    if (e.AliasName == Name && e.NetGroup == NetGroup) return 0;
  if (aliasCount_ > 0) aliases_.emplace_back();
  aliases_[static_cast<size_t>(aliasCount_)] = NetAliasEntry{Name, NetGroup};
  NoteNameChange();
  return ++aliasCount_;
}

void Net::NetAliasDelete(int32_t Index) {
  if (Index < 1 || Index > aliasCount_) return;
  if (aliasCount_ == 1) {
    aliases_.assign(1, NetAliasEntry{});
  } else {
    aliases_.erase(aliases_.begin() + (Index - 1));
  }
  --aliasCount_;
  NoteNameChange();
}

std::string Net::pfGetGroupedName() const { return routeGroup_.empty() ? name_ : routeGroup_ + "." + name_; }

// ---------------------------------------------------------------- class and no-connect

void Net::SetClass(qviGCNetClass value) {
  if (class_ == qviGCNetClass::qvNCInternalNoConnect && value != qviGCNetClass::qvNCInternalNoConnect)
    noConnectSetting_ = 0;
  class_ = value;
  if (value == qviGCNetClass::qvNCInternalNoConnect) noConnectSetting_ = -1;
}

bool Net::NoConnect() const {
  if (noConnectSetting_ == -1) return true;
  if (noConnectSetting_ == 1) return false;
  return pinCount_ < 2;
}

void Net::SetNoConnect(bool value) {
  if (value) {
    noConnectSetting_ = -1;
    return;
  }
  noConnectSetting_ = 1;
  if (class_ == qviGCNetClass::qvNCInternalNoConnect) class_ = qviGCNetClass::qvNCNone;
}

// ---------------------------------------------------------------- display

void Net::SetColor(int32_t value) {
  color_ = value;
  // The colour table to mark is the board's: a net outside a board fails after storing it.
  if (!board_) platform::Raise(platform::err::kObjectNotSet, "Net");
  board_->Nets()->psSetNetColorsStale(true);
  gsAnnounceModelChange(ModelChange::Drawing, board_);
}

void Net::SetVisible(bool value) {
  visible_ = value;
  NetsState().visibilityChanged = true;
}

// ---------------------------------------------------------------- sides, parts, pins

qviSides Net::Side() {
  if (side_ == qviSides::qvNone) {
    // Sides are computed by the board's nets, all together.
    if (!board_) platform::Raise(platform::err::kObjectNotSet, "Net");
    auto nets = board_->Nets();
    if (!nets->pfNetSidesValid()) nets->psComputeNetSides();
  }
  return side_;
}

bool Net::OnSide(qviSides Side, bool Exclusive) {
  if (!board_) platform::Raise(platform::err::kObjectNotSet, "Net");
  auto nets = board_->Nets();
  if (!nets->pfNetSidesValid()) nets->psComputeNetSides();
  if (Exclusive) return side_ == Side;
  if (Side == qviSides::qvAny) return side_ != qviSides::qvNone;
  return side_ == Side || side_ == qviSides::qvBoth;
}

bool Net::HasParts(const std::vector<int32_t>& PartIDs, int32_t MatchCount) {
  if (!board_) return false;
  auto parts = board_->Parts();
  int32_t count = 0;
  for (size_t i = 0; i < PartIDs.size(); ++i) {
    if (PartIDs[i] < 1) {
      ++count;
      continue;
    }
    auto part = parts->LookUpID(PartIDs[i]);
    if (!part || !part->OnNets({id_}, 1)) continue;
    ++count;
    if (MatchCount > 0 && count == MatchCount) return true;
    if (MatchCount == 0 && i + 1 == PartIDs.size()) return true;
  }
  return false;
}

std::string Net::PinsList() {
  if (!board_) platform::Raise(platform::err::kObjectNotSet, "Net");
  return board_->Parts()->pfGetNetPinList(id_);
}

// ---------------------------------------------------------------- status

bool Net::Status(qviNetStatusType StatusType) const {
  const int32_t t = static_cast<int32_t>(StatusType);
  return t >= 1 && t <= 3 && statusFlags_[static_cast<size_t>(t)];
}

void Net::SetStatus(qviNetStatusType StatusType, bool value) {
  const int32_t t = static_cast<int32_t>(StatusType);
  if (t >= 1 && t <= 3) statusFlags_[static_cast<size_t>(t)] = value;
}

// ---------------------------------------------------------------- tester attributes

platform::KeyedCollection<NetTest>& Net::Tests() {
  if (!tests_) tests_ = std::make_shared<platform::KeyedCollection<NetTest>>();
  return *tests_;
}

std::shared_ptr<Power> Net::PowerSupplyDef(const std::string& Name, const std::string& Voltage,
                                           const std::string& CurrentLimit, const std::string& NetReference) {
  if (!power_) power_ = std::make_shared<qsb::Power>();
  power_->SetVoltage(gfConvGCStrToSng(Voltage));
  power_->SetCurrentLimit(gfConvGCStrToSng(CurrentLimit));
  power_->SetNetReference(NetReference);
  power_->SetName(Name);
  class_ = qviGCNetClass::qvNCFixed;
  return power_;
}

std::shared_ptr<TestConnect> Net::Connect() {
  if (!connect_) connect_ = std::make_shared<TestConnect>();
  return connect_;
}

int32_t Net::pfNetIsProbedOnBoard(qviSides side) const {
  if (!board_) return -1;
  auto current = board_->Fixtures()->Current();
  if (!current) return -1;
  return current->NetIsProbed(id_, side);
}

int32_t Net::IsProbed(qviSides OnSide) {
  const int32_t own = pfNetIsProbedOnBoard(OnSide);
  int32_t other = 0;
  if (connect_ && board_) {
    if (auto target = connect_->ToNet(board_->Container())) other = target->pfNetIsProbedOnBoard(OnSide);
  }
  if (own == -1) return other;
  if (other == -1) return own;
  return own + other;
}

}  // namespace qsb
