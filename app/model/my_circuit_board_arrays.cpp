// The per-board object: loading a board, the pad and test point arrays, counts and look-ups.
#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>

#include "app/model/compare_part.h"
#include "app/model/my_fixture.h"
#include "app/model/mod_nets.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_counts.h"
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/device_types.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/tester_rules.h"
#include "app/base/tree_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {
namespace {

// Runs a step whose failure is passed over: the next step runs.
template <typename F>
void Try(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

// ---- Loading ----

void gsReadBoardLoadSettings() {
  auto read = [](std::string_view key) {
    bool on = true;
    return platform::TryParseBool(GetTarnwickSetting(key, "True"), on) ? on : true;
  };
  ProjectFlags& f = Program().flags;
  f.setNetClassOnLoad = read("SetNetClassOnLoad");
  f.setNetProbesOnLoad = read("SetNetProbesOnLoad");
  f.setPartTypesOnLoad = read("SetPartTypesOnLoad");
}

void clsMyCircuitBoard::GetAllCBValues(bool ViaAccessSearch) {
  if (!CB) return;
  Name = CB->Name();
  Instance = CB->Instance();
  msvIDKey = "CB" + CB->Key();
  const float width = CB->MaxX() - CB->MinX(), height = CB->MaxY() - CB->MinY();
  for (const auto& part : *CB->Parts()) {
    if (!part->Device() && !gfIsKnownPartType(part->PartType()))
      part->SetPartType(gfGetDeviceTypeFromDesc(part->PartType(), part->PinCount()));
    if (part->Width() > width / 2 && part->Height() > height / 2) part->SetVisible(false);
  }
  LoadArrays(ViaAccessSearch);
  // A project file keeps the classes, flags and types it was saved with: neither its read nor
  // the binding of its products to their fixture objects applies the settings.
  const ProjectFlags& f = Program().flags;
  if (!f.gbProjectLoading && !f.gbLoadingProducts) {
    if (f.setNetClassOnLoad) gfSetAllNetClassesByName(*CB);
    if (f.setNetProbesOnLoad) gsSetAllNetTestFlagsByName(*CB, false);
    if (f.setPartTypesOnLoad) gsApplyPartTypeTable(*CB);
  }
  colNets()->psCountNetTypes(matNetTypeCounts_);
  colNets()->psCountNetProbes(matNetsWithProbes_, matProbeCounts_, matNetsWithoutProbes_);
}

void clsMyCircuitBoard::LoadArrays(bool /*ViaAccessSearch*/) {
  if (!CB) return;
  movTopLayer_ = gfGetSideLayer(CB.get(), 1);
  movBottomLayer_ = gfGetSideLayer(CB.get(), 2);
  movCBTestPoints = gfGetFixture(CB.get(), "MFK|");
  if (!movCBTestPoints) movCBTestPoints = CB->Fixtures()->Add("MFK|", "MFK|");
  movCBTestPoints->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
  CB->Fixtures()->SetCurrent(movCBTestPoints);
  colNets()->BuildNetsCollection(*CB->Nets(), movCBTestPoints.get(), mlvMaxNetID);
  mlvTotalNets = colNets()->CountNets(4, false, 0);
  LoadProbesArrays();
  Try([&] {
    for (const auto& part : *CB->Parts()) {
      const std::string key = platform::FormatInt(part->ID());
      if (Parts().Item(key)) continue;
      auto record = std::make_shared<clsPart>();
      record->SetQXPart(part);
      record->SetMyCB(this);
      Parts().Add(record, key);
    }
  });
  Try([&] { gsMarkNetsOnHiddenPartsOnly(*CB); });
  // The board outline, for a board with parts: from the outline layer, else from the extents.
  if (const auto parts = CB->Parts(); !parts || parts->Count() == 0) return;
  Try([&] { gsLoadBoardOutlinePolyGon(*CB); });
}

void clsMyCircuitBoard::LoadProbesArrays() {
  if (!CB) return;
  Try([&] {
    if (!movCBTestPoints) movCBTestPoints = gfGetFixture(CB.get(), "MFK|");
  });
  std::shared_ptr<qsb::Layer> top, bottom;
  Try([&] {
    top = gfGetSideLayer(CB.get(), 1);
    bottom = gfGetSideLayer(CB.get(), 2);
    if (top) malvPadTPIDTop_.assign(static_cast<size_t>(std::max(top->PadsCount(), 0)) + 1, 0);
    if (bottom) malvPadTPIDBottom_.assign(static_cast<size_t>(std::max(bottom->PadsCount(), 0)) + 1, 0);
  });
  if (!movCBTestPoints) return;
  qsb::Fixture& set = *movCBTestPoints;
  Try([&] {
    set.SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
    malvTPIDPadIndexTop_.clear();
    malvTPIDPadIndexBottom_.clear();
  });
  ProjectFlags& f = Program().flags;
  // No pad moves while the arrays are loaded: the pads under the test points come from cells.
  std::optional<qsb::Layer::PadLookUpBatch> topBatch, bottomBatch;
  if (top) topBatch.emplace(*top);
  if (bottom) bottomBatch.emplace(*bottom);
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    Try([&] {
      const int32_t tpid = set.TPID(i);
      SetTPNumbered(tpid, true);
      const int32_t number = set.TPNumber(i);
      if (number >= 1 && number > f.glLastProbeNumber) f.glLastProbeNumber = number;
      CurrentMyFixture().SetNumberTaken(number, true);
      const int32_t side = static_cast<int32_t>(set.TPSide(i));
      const auto& layer = side == 1 ? top : side == 2 ? bottom : nullptr;
      if (!layer) return;
      const int32_t pad = std::max(layer->FindPad(set.TPX(i), set.TPY(i)), 0);
      SetPadTPID(pad, side, tpid);
      SetPadIndexFromTPID(tpid, side, pad);
    });
  }
}

void clsMyCircuitBoard::LoadPadsOnNets(bool ViaAccessSearch) {
  if (mbvPadsLoaded || busy_ || !CB) return;
  ProjectFlags& f = Program().flags;
  MainWindowServices& window = MainWindow();
  busy_ = true;
  window.SetWaitCursor(true);
  f.gbLoadingPads = true;
  f.gbCancelLoadingPads = false;
  bool done = false;
  try {
    movTopLayer_ = gfGetSideLayer(CB.get(), 1);
    movBottomLayer_ = gfGetSideLayer(CB.get(), 2);
    // Every net loads its pads into a fresh pads collection, also a net loaded on demand before:
    // no pad is missed, none counted twice.
    movPads_.reset();
    for (const auto& net : *colNets()) net->TopPadsLoaded = net->BottomPadsLoaded = false;
    // The saved access of a side with a layer starts again at the layer's pad count.
    if (movTopLayer_) {
      malvSavedPadAccessTop_ = {};
      malvSavedPadAccessTop_.dense.assign(static_cast<size_t>(std::max(movTopLayer_->PadsCount(), 0)) + 1, 0);
    }
    if (movBottomLayer_) {
      malvSavedPadAccessBottom_ = {};
      malvSavedPadAccessBottom_.dense.assign(
          static_cast<size_t>(std::max(movBottomLayer_->PadsCount(), 0)) + 1, 0);
    }
    window.ShowProgressBar("Loading Pads Collection: " + Name + ". (Press 'Esc' to Cancel)", true);
    done = colNets()->LoadPads(movTopLayer_.get(), movBottomLayer_.get(), movCBTestPoints.get(),
                               ViaAccessSearch);
  } catch (...) {
    done = false;
  }
  if (done && !f.gbCancelLoadingPads) mbvPadsLoaded = true;
  f.gbLoadingPads = false;
  window.ShowProgressBar("", false);
  window.SetWaitCursor(false);
  busy_ = false;
}

void clsMyCircuitBoard::CountNetTypes() {
  for (int32_t e = 1; e <= 4; ++e) colNets::psClearNetCounts(e, matNetTypeCounts_);
  colNets()->psCountNetTypes(matNetTypeCounts_);
}

// ---- Counts ----

namespace {

// The per-board count properties answer 0 for a side outside the counts table.
int32_t CountOrZero(const std::array<NetCounts, 5>& table, int32_t side, int32_t connect, bool exclusive) {
  return side < 1 || side > 4 ? 0 : gfGetCountBySide(table, side, connect, exclusive);
}

}  // namespace

int32_t clsMyCircuitBoard::NetsCount(int32_t Side, int32_t Connect, int32_t, bool Exclusive) const {
  return CountOrZero(matNetTypeCounts_, Side, Connect, Exclusive);
}
int32_t clsMyCircuitBoard::ProbesCount(int32_t Side, int32_t Connect, int32_t, bool Exclusive) const {
  return CountOrZero(matProbeCounts_, Side, Connect, Exclusive);
}
int32_t clsMyCircuitBoard::NetsWithProbesCount(int32_t Side, int32_t Connect, int32_t, bool Exclusive) const {
  return CountOrZero(matNetsWithProbes_, Side, Connect, Exclusive);
}
int32_t clsMyCircuitBoard::NetsWithoutProbesCount(int32_t Side, int32_t Connect, int32_t,
                                                  bool Exclusive) const {
  return CountOrZero(matNetsWithoutProbes_, Side, Connect, Exclusive);
}

int32_t clsMyCircuitBoard::CountTestPoints(int32_t Side) const {
  if (!movCBTestPoints) return 0;
  if (Side == 3) return movCBTestPoints->TPCount();
  int32_t n = 0;
  for (int32_t i = 1; i <= movCBTestPoints->TPCount(); ++i)
    if (static_cast<int32_t>(movCBTestPoints->TPSide(i)) == Side) ++n;
  return n;
}

int32_t clsMyCircuitBoard::CountProbes(int16_t ProbeFamily, int32_t Side) const {
  if (!CB) return 0;
  std::vector<int32_t> list;
  return gfGetFixtureTPList(CB->Fixtures()->Current().get(), ProbeFamily, Side, list);
}

// ---- Look-ups ----

std::shared_ptr<clsNet> clsMyCircuitBoard::GetNetFromNetID(int32_t NetID) {
  if (NetID < 1 || NetID > qsb::kLargestNetID) return nullptr;
  try {
    auto nets = colNets();
    auto net = nets->Item(platform::FormatInt(NetID));
    if (net && net->NetID == NetID) return net;
    for (const auto& each : *nets)
      if (each->NetID == NetID) return each;
  } catch (...) {
  }
  return nullptr;
}

std::string clsMyCircuitBoard::GetNetNameFromNetID(int32_t NetID) {
  auto net = GetNetFromNetID(NetID);
  return net ? net->Name : std::string();
}

std::shared_ptr<clsNet> clsMyCircuitBoard::GetNetFromName(const std::string& NetName) {
  for (const auto& net : *colNets())
    if (platform::EqualsNoCase(net->Name, NetName)) return net;
  return nullptr;
}

int32_t clsMyCircuitBoard::GetTPIndex(const qsb::Fixture* Fxr, int32_t TPID) const {
  if (!Fxr) return 0;
  return Fxr->TPIndex(platform::FormatInt(TPID), qsb::qviListTestPoints::qvLTPByID);
}

std::shared_ptr<clsNet> clsMyCircuitBoard::GetMyNetFromTPID(const qsb::Fixture* Fxr, int32_t TPID) {
  const qsb::Fixture* set = Fxr ? Fxr : movCBTestPoints.get();
  if (!set) return nullptr;
  return GetNetFromNetID(set->TPNetID(GetTPIndex(set, TPID)));
}

int32_t clsMyCircuitBoard::GetNetIDFromTPID(const qsb::Fixture* Fxr, int32_t TPID) const {
  const qsb::Fixture* set = Fxr ? Fxr : movCBTestPoints.get();
  if (!set) return 0;
  const int32_t index = GetTPIndex(set, TPID);
  return index > 0 ? set->TPNetID(index) : 0;
}

int32_t clsMyCircuitBoard::GetTPIndexFromNode(const platform::TreeNode& Nod) const {
  auto set = gfGetFixtureFromNode(CB.get(), Nod);
  const qsb::Fixture* fixture = set ? set.get() : movCBTestPoints.get();
  const int32_t tpid = platform::TextToInt32(gfGetKeyPart("PO|", Nod.Key(), false));
  if (tpid < 1) return 0;
  return GetTPIndex(fixture, tpid);
}

std::shared_ptr<clsNet> clsMyCircuitBoard::GetMyNetFromNode(const platform::TreeNode& Nod) {
  const std::string key = gfGetKeyPart("NT|", Nod.Key(), false);
  return key.empty() ? nullptr : colNets()->Item(key);
}

int32_t clsMyCircuitBoard::GetPadIndexFromLocation(float X, float Y, int32_t Side, float& Width,
                                                   float& Height, std::string& PadType, int32_t& PadShape,
                                                   int32_t& Access, int32_t& NetID) const {
  auto layer = gfGetSideLayer(CB.get(), Side);
  if (!layer) return 0;
  const int32_t pad = layer->FindPad(X, Y);
  if (pad > 0) {
    Width = layer->PadWidth(pad);
    Height = layer->PadHeight(pad);
    PadShape = static_cast<int32_t>(layer->PadShape(pad));
    PadType = layer->PadType(pad);
    Access = static_cast<int32_t>(layer->PadAccess(pad));
    NetID = layer->PadNetID(pad);
  }
  return std::max(pad, 0);
}

int32_t clsMyCircuitBoard::PadTPID(int32_t PadIndex, int32_t Side) const {
  const auto& pads = Side == 1 ? malvPadTPIDTop_ : malvPadTPIDBottom_;
  return PadIndex >= 0 && PadIndex < static_cast<int32_t>(pads.size()) ? pads[static_cast<size_t>(PadIndex)]
                                                                       : 0;
}

void clsMyCircuitBoard::SetPadTPID(int32_t PadIndex, int32_t Side, int32_t TPID) {
  auto& pads = Side == 1 ? malvPadTPIDTop_ : malvPadTPIDBottom_;
  if (PadIndex >= 0 && PadIndex < static_cast<int32_t>(pads.size()))
    pads[static_cast<size_t>(PadIndex)] = TPID;
}

int32_t clsMyCircuitBoard::PadIndexFromTPID(int32_t TPID, int32_t Side) const {
  const auto& map = Side == 1 ? malvTPIDPadIndexTop_ : malvTPIDPadIndexBottom_;
  auto it = map.find(TPID);
  return it == map.end() ? 0 : it->second;
}

void clsMyCircuitBoard::SetPadIndexFromTPID(int32_t TPID, int32_t Side, int32_t NewValue) {
  if (TPID < 0) return;
  auto& map = Side == 1 ? malvTPIDPadIndexTop_ : malvTPIDPadIndexBottom_;
  if (NewValue == 0)
    map.erase(TPID);
  else
    map[TPID] = NewValue;
}

int32_t clsMyCircuitBoard::MaxPartID() {
  if (mlvMaxPartID != 0 || !CB) return mlvMaxPartID;
  for (const auto& part : *CB->Parts()) mlvMaxPartID = std::max(mlvMaxPartID, part->ID());
  return mlvMaxPartID;
}

}  // namespace qx
