#include "app/model/probe_net.h"

#include <algorithm>
#include <utility>

#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_nets.h"
#include "app/base/display_units.h"
#include "app/base/net_serial.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"

namespace qx {

// Every net object takes the next serial as it is made; the number itself is kept nowhere.
clsNet::clsNet() { gfNextNetSerial(); }
clsNet::~clsNet() = default;

void clsNet::SetCBRef(qsb::CircuitBoard* lCB, clsMyCircuitBoard* lMyCB) {
  movCB_ = lCB;
  movMyCB_ = lMyCB;
}

void clsNet::AddAlias(const std::string& Alias) { masvAliases_.push_back(Alias); }

bool clsNet::NoConnect() const { return mhrNet && mhrNet->NoConnect(); }

int32_t clsNet::Side() const { return mhrNet ? static_cast<int32_t>(mhrNet->Side()) : 0; }

std::string clsNet::ShapeDescription(int32_t Shape) {
  switch (Shape) {
    case 2: return "Rect";
    case 3: return "Square";
    case 5: return "Oblong";
    case 6: return "Thermal";
    default: return "Circle";
  }
}

void clsNet::ClearReferences() {
  movResults_.reset();
  movCB_ = nullptr;
  movMyCB_ = nullptr;
  mhrNet.reset();
  MatchingNet.reset();
  // The compare records and pin entries hold the board's records.
  matCompare_ = {};
  matPinList_.assign(1, PinListEntry{});
  mtvPinListCache_ = {};
}

std::shared_ptr<qsb::Layer> clsNet::SideLayer(int32_t side) const { return gfGetSideLayer(movCB_, side); }

// ---- Pad lists ----

void clsNet::LoadPadsArray(int32_t Side) {
  if (Side != 1 && Side != 2) return;
  if ((Side == 1 && TopPadsLoaded) || (Side == 2 && BottomPadsLoaded)) return;
  // A net of its board's collection loads with every other net not loaded yet, from one pass
  // over the layer: the nets asked one after the other would each walk all its pads.
  if (movMyCB_ && movMyCB_->pfHasNets()) {
    const auto nets = movMyCB_->colNets();
    if (nets->pfCB() == movCB_ && nets->Item(Key).get() == this && nets->LoadUnloadedPads(Side)) return;
  }
  auto layer = SideLayer(Side);
  if (!layer) return;
  std::vector<int32_t> indexes;
  const int32_t n = layer->PadsOnNet(NetID, indexes);
  std::vector<PadOnNet>& pads = pfPadsForUpdate(Side);
  pads.assign(static_cast<size_t>(std::max(n, 0)) + 1, PadOnNet{});
  for (int32_t i = 1; i <= n; ++i)
    pads[static_cast<size_t>(i)].PadIndex = indexes[static_cast<size_t>(i - 1)];
  (Side == 1 ? TopPadsLoaded : BottomPadsLoaded) = true;
}

void clsNet::psEnsurePadsLoaded(int32_t Side) {
  const int32_t side = Side == 1 ? 1 : 2;
  if (!(side == 1 ? TopPadsLoaded : BottomPadsLoaded)) LoadPadsArray(side);
}

void clsNet::psCopyPadsArray(int32_t Side, std::vector<PadOnNet>& Pads) {
  psEnsurePadsLoaded(Side);
  Pads = pfPads(Side == 1 ? 1 : 2);
}

int32_t clsNet::PadCount(int32_t Side) {
  try {
    psEnsurePadsLoaded(Side);
    return static_cast<int32_t>(pfPads(Side == 1 ? 1 : 2).size()) - 1;
  } catch (...) {
    return 0;
  }
}

int32_t clsNet::PadIndex(int32_t Side, int32_t Index) const {
  const auto& pads = pfPads(Side == 1 ? 1 : 2);
  return Index >= 0 && Index < static_cast<int32_t>(pads.size()) ? pads[static_cast<size_t>(Index)].PadIndex
                                                                 : 0;
}

int32_t clsNet::GetPadPointerFromPadIndex(int32_t Side, int32_t Index) const {
  const auto& pads = pfPads(Side == 1 ? 1 : 2);
  for (size_t i = 1; i < pads.size(); ++i)
    if (pads[i].PadIndex == Index) return static_cast<int32_t>(i);
  return 0;
}

bool clsNet::MultiplePadsOnNet() { return PadCount(1) > 1 || PadCount(2) > 1; }

void clsNet::LoadPadsOnNetStringArray(qsb::Layer* lLayer, int32_t Side, const std::string& sPadsOnNet,
                                      bool ViaAccessSearch) {
  if (!lLayer || (Side != 1 && Side != 2)) return;
  if ((Side == 1 && TopPadsLoaded) || (Side == 2 && BottomPadsLoaded)) return;
  std::vector<PadOnNet> pads(1);
  if (!sPadsOnNet.empty()) {
    size_t at = 0;
    for (;;) {
      const size_t bar = sPadsOnNet.find('|', at);
      PadOnNet entry;
      entry.PadIndex = platform::TextToInt32(
          std::string_view(sPadsOnNet).substr(at, bar == std::string::npos ? std::string::npos : bar - at));
      pads.push_back(entry);
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
  }
  for (size_t k = 1; k < pads.size(); ++k) {
    const int32_t pad = pads[k].PadIndex;
    const std::string type = lLayer->PadType(pad);
    const float width = lLayer->PadWidth(pad), height = lLayer->PadHeight(pad);
    if (Side == 2 && ViaAccessSearch) {
      const qsb::qviPadType kind = lLayer->QVPadType(pad);
      if ((kind == qsb::qviPadType::qvPTVia || kind == qsb::qviPadType::qvPTBlindVia) &&
          lLayer->PadAccess(pad) == qsb::qviAccessType::qvATAccessible && movCB_) {
        auto part =
            movCB_->Parts()->Find(lLayer->PadX(pad), lLayer->PadY(pad), qsb::qviSides::qvBottom, 0.0f);
        if (part && part->PinCount() > 1) lLayer->SetPadAccess(pad, qsb::qviAccessType::qvATNoAccess);
      }
    }
    const int32_t shape = static_cast<int32_t>(lLayer->PadShape(pad));
    const int32_t access = static_cast<int32_t>(lLayer->PadAccess(pad));
    if (movMyCB_) movMyCB_->AddPadToCollection(width, height, shape, type, pad, Side, NetID, false, access);
  }
  pfPadsForUpdate(Side) = std::move(pads);
  (Side == 1 ? TopPadsLoaded : BottomPadsLoaded) = true;
}

// ---- Counts ----

int32_t clsNet::ProbeCount(int32_t Side) const {
  if (!mhrNet) return 0;
  return std::max(mhrNet->IsProbed(static_cast<qsb::qviSides>(Side)), 0);
}

void clsNet::GetTPXY(int32_t TPID, float& X, float& Y) const {
  if (!movCB_ || !movCB_->Fixtures()) return;
  const auto set = movCB_->Fixtures()->Current();
  if (!set) return;
  const int32_t index = set->TPIndex(std::to_string(TPID), qsb::qviListTestPoints::qvLTPByID);
  if (index < 1) return;
  X = set->TPX(index);
  Y = set->TPY(index);
}

// The net keeps no count of drilled probe positions, so every side gives 0; the board's
// "Nets Without Drill" list and count take every net of the side.
int32_t clsNet::DrillCount(int32_t /*Side*/) { return 0; }

int32_t clsNet::CountProbeSize(int16_t PS, int32_t Side) const {
  if (!movCB_ || ProbeCount(Side) == 0) return 0;
  auto set = movCB_->Fixtures()->Current();
  if (!set) return 0;
  int32_t n = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (set->TPNetID(i) == NetID && set->TPFamily(i) == PS &&
        (Side == 4 || static_cast<int32_t>(set->TPSide(i)) == Side))
      ++n;
  return n;
}

int32_t clsNet::PadTypeCount(int32_t PadType, int32_t Side, clsDFTPads* DFTPads, int32_t ExcludePadType,
                             int32_t& MaskedPadCount, int32_t& UndersizedPreferredCount,
                             int32_t& MaskedPreferredPadCount, bool AnalyzeArea, float MinX, float MinY,
                             float MaxX, float MaxY) {
  MaskedPadCount = UndersizedPreferredCount = MaskedPreferredPadCount = 0;
  int32_t count = 0;
  for (int32_t side : {1, 2}) {
    const bool wanted =
        side == 1 ? (Side == 1 || Side == 3 || Side == 4) : (Side == 2 || Side == 3 || Side == 4);
    if (!wanted) continue;
    psEnsurePadsLoaded(side);
    auto layer = SideLayer(side);
    if (!layer) continue;
    for (const PadOnNet& p : pfPads(side)) {
      if (p.PadIndex <= 0) continue;
      if (!pfPadInAnalyzeArea(p.PadIndex, *layer, AnalyzeArea, MinX, MinY, MaxX, MaxY)) continue;
      if (static_cast<int32_t>(layer->QVPadType(p.PadIndex)) != PadType || PadType == ExcludePadType)
        continue;
      if (!DFTPads) {
        ++count;
        continue;
      }
      bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
      int32_t padStatus = 0, partID = 0;
      if (DFTPads->PadIsProbeable(*layer, p.PadIndex, undersized, masked, maskedPreferred, padStatus, false,
                                  false, partID, singlePinPart))
        ++count;
      else if (masked)
        ++MaskedPadCount;
      if (undersized) ++UndersizedPreferredCount;
      if (maskedPreferred) ++MaskedPreferredPadCount;
    }
  }
  return count;
}

int32_t clsNet::HasICTAccessPads(int32_t Side, clsDFTPads* DFTPads, int32_t ExcludePadType) {
  int32_t total = 0, a = 0, b = 0, c = 0;
  for (int32_t type = 1; type <= 10; ++type)
    total += PadTypeCount(type, Side, DFTPads, ExcludePadType, a, b, c);
  return total;
}

int32_t clsNet::ICTAccessPadsCount(int32_t Side) {
  if (!mbvICTAccessCounted_) {
    mlvICTAccessPadsTop_ = HasICTAccessPads(1, gDFTPads(), 0);
    mlvICTAccessPadsBottom_ = HasICTAccessPads(2, gDFTPads(), 0);
    mlvICTAccessPadsBoth_ = mlvICTAccessPadsTop_ + mlvICTAccessPadsBottom_;
    mbvICTAccessCounted_ = true;
  }
  return Side == 1 ? mlvICTAccessPadsTop_ : Side == 2 ? mlvICTAccessPadsBottom_ : mlvICTAccessPadsBoth_;
}

void clsNet::SetICTAccessPadsCount(int32_t /*Side*/, int32_t NewValue) {
  if (NewValue != -1) return;
  mlvICTAccessPadsTop_ = mlvICTAccessPadsBottom_ = mlvICTAccessPadsBoth_ = 0;
  mbvICTAccessCounted_ = false;
}

bool clsNet::IncludeNetInProbeCounts() const {
  const auto& options = Program().flags.probeOptions;
  if (!options[0] && NoConnect()) return false;
  if (options[4]) return true;
  return !(mhrNet && mhrNet->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly));
}

// ---- Count tables ----

void clsNet::psAddNetToCounts(NetCountTable& counts, int32_t entry, int32_t amount) const {
  NetCounts& e = counts.at(static_cast<size_t>(entry));
  const bool nc = NoConnect();
  (nc ? e.NoConnect : e.Connected) += amount;
  const int32_t side = Side();
  if ((side == 1 || side == 2) && side == entry) (nc ? e.NoConnectOneSide : e.ConnectedOneSide) += amount;
}

void clsNet::psAddToNetTypeCounts(NetCountTable& counts) const {
  const bool nc = NoConnect();
  const int32_t side = Side();
  auto count = [&](int32_t entry) -> int32_t& {
    return nc ? counts[entry].NoConnect : counts[entry].Connected;
  };
  if (side == 1 || side == 2) {
    ++count(side);
    ++(nc ? counts[side].NoConnectOneSide : counts[side].ConnectedOneSide);
    ++count(4);
  } else if (side == 3) {
    for (int32_t e = 1; e <= 4; ++e) ++count(e);
  } else if (nc) {
    ++counts[4].NoConnect;
  }
}

void clsNet::psAddToProbeCounts(NetCountTable& withProbes, NetCountTable& probes,
                                NetCountTable& withoutProbes) const {
  // Each side asked once: the count on any side is the two sides' counts added.
  const int32_t top = ProbeCount(1), bottom = ProbeCount(2);
  const int32_t n = top + bottom;
  const int32_t side = Side();
  const bool nc = NoConnect();
  if (n < 1) {
    if (side == 1 && Program().flags.probeOptions[2]) psAddNetToCounts(withoutProbes, 1, 1);
    if (side == 2) psAddNetToCounts(withoutProbes, 2, 1);
    if (side == 3)
      for (int32_t e = 1; e <= 3; ++e) psAddNetToCounts(withoutProbes, e, 1);
    ++(nc ? withoutProbes[4].NoConnect : withoutProbes[4].Connected);
    return;
  }
  if (side == 1 || side == 3) psAddSideProbeCounts(1, top, withProbes, probes, withoutProbes);
  if (side == 2 || side == 3) psAddSideProbeCounts(2, bottom, withProbes, probes, withoutProbes);
  ++(nc ? withProbes[4].NoConnect : withProbes[4].Connected);
  (nc ? probes[4].NoConnect : probes[4].Connected) += n;
}

void clsNet::psAddSideProbeCounts(int32_t side, int32_t m, NetCountTable& withProbes, NetCountTable& probes,
                                  NetCountTable& withoutProbes) const {
  if (m >= 1) {
    psAddNetToCounts(withProbes, side, 1);
    psAddNetToCounts(probes, side, m);
  } else if (Side() != 3) {
    psAddNetToCounts(withoutProbes, side, 1);
  }
}

// ---- Pad area tests ----

bool clsNet::pfPointInProbeKeepout(float x, float y, int32_t side, qsb::CircuitBoard* board) {
  if (!board || !board->pfHasKeepOuts()) return false;
  for (const auto& k : board->KeepOuts()) {
    const int32_t ks = static_cast<int32_t>(k->Side());
    if ((ks == 4 || ks == side || ks == 3) && k->KeepOutType() == qsb::qviKeepoutType::qvKOProbes &&
        k->pfHasOutline() && k->Outline().PointInside(x, y, 0))
      return true;
  }
  return false;
}

bool clsNet::HasPadsOutsideKeepoutAreas(int32_t Side) {
  if (!movCB_ || !movCB_->pfHasKeepOuts() || movCB_->KeepOuts().Count() == 0) return true;
  for (int32_t side : {1, 2}) {
    const bool wanted =
        side == 1 ? (Side == 1 || Side == 3 || Side == 4) : (Side == 2 || Side == 3 || Side == 4);
    if (!wanted) continue;
    LoadPadsArray(side);
    auto layer = SideLayer(side);
    if (!layer) continue;
    for (const PadOnNet& p : pfPads(side))
      if (p.PadIndex > 0 && !pfPointInProbeKeepout(layer->PadX(p.PadIndex), layer->PadY(p.PadIndex),
                                                   static_cast<int32_t>(layer->Surface()), movCB_))
        return true;
  }
  return false;
}

bool clsNet::HasPadsInAnalyzeArea(float MinX, float MinY, float MaxX, float MaxY) {
  const int32_t own = Side();
  for (int32_t side : {1, 2}) {
    const bool wanted = side == 1 ? (own == 1 || own == 3 || own == 4) : (own == 2 || own == 3 || own == 4);
    if (!wanted) continue;
    LoadPadsArray(side);
    auto layer = SideLayer(side);
    if (!layer) continue;
    for (const PadOnNet& p : pfPads(side))
      if (p.PadIndex > 0 && pfPadInAnalyzeArea(p.PadIndex, *layer, true, MinX, MinY, MaxX, MaxY)) return true;
  }
  return false;
}

bool clsNet::pfPadInAnalyzeArea(int32_t padIndex, qsb::Layer& layer, bool AnalyzeArea, float MinX, float MinY,
                                float MaxX, float MaxY) {
  if (!AnalyzeArea) return true;
  const float x = layer.PadX(padIndex), y = layer.PadY(padIndex);
  return x >= MinX && x <= MaxX && y >= MinY && y <= MaxY;
}

std::string clsNet::pfFormatPadLine(const std::string& line, const std::string& delimiter,
                                    const std::vector<int16_t>& columns) {
  if (delimiter != "|") return line;
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
    pieces.push_back(line.substr(at, bar - at));
  pieces.push_back(line.substr(at));
  return gfBuildColumnLine(pieces, columns);
}

}  // namespace qx
