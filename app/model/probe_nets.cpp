/*
 * Keeps the nets of one board under the text of their IDs and counts them by side, test points,
 * drills and type for the reports. The board pointers must be set before the nets are built,
 * because each net receives them when it is added. Pads reach the nets in bulk from a walk of each
 * layer, either as index lists or as texts joined by "|". The count queries then ask the nets
 * themselves, while the tally classes gather many answers in one pass and so show the state at the
 * time of that pass.
 */
#include "app/model/probe_nets.h"

#include <algorithm>

#include "app/model/mod_nets.h"
#include "app/model/probe_net.h"
#include "app/model/probe_size_tally.h"
#include "boardlib/core/id_table.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"

namespace qx {

// Filter 0 takes everything, -1 only a count of zero, and a positive number is a minimum: filter 2
// takes counts of 2 and 3 but not 1.
bool gfPassesProbeFilter(int32_t probeCount, int32_t filter) {
  if (filter == 0) return true;
  if (filter == -1) return probeCount == 0;
  return probeCount >= filter;
}

colNets::colNets() = default;
colNets::~colNets() {
  // The nets are shared and may be held elsewhere after the collection is gone, so each is told to
  // clear its references now.
  for (const auto& net : mCol)
    if (net) net->ClearReferences();
}

// A key already present returns the net stored there, with its old Key. An empty sKey skips that
// search and adds a new net each time.
std::shared_ptr<clsNet> colNets::Add(const std::string& Key, const std::string& sKey) {
  if (!sKey.empty())
    if (auto existing = mCol.Item(sKey)) return existing;
  auto net = std::make_shared<clsNet>();
  net->Key = Key;
  mCol.Add(net, sKey);
  net->SetCBRef(movCB_, movMyCB_);
  return net;
}

// Affects nets added from now on; those already in the collection keep the pointers they were
// given.
void colNets::SetCBRef(qsb::CircuitBoard* lCB, clsMyCircuitBoard* lMyCB) {
  movCB_ = lCB;
  movMyCB_ = lMyCB;
}

void colNets::Remove(std::string_view key) {
  if (!mCol.Remove(key)) platform::Raise(platform::err::kSubscriptOutOfRange, "colNets.Remove");
}
void colNets::Remove(int32_t position) {
  if (!mCol.Remove(position)) platform::Raise(platform::err::kSubscriptOutOfRange, "colNets.Remove");
}

// The ID as text is the key by which NetHasProbe and NetName find a net later. Two model nets with
// one ID share an entry, and the later one's name and model stay. MaxNetID is only raised, so its
// starting value counts as well.
void colNets::BuildNetsCollection(qsb::Nets& lovNets, qsb::Fixture* /*lovF*/, int32_t& MaxNetID) {
  for (const auto& model : lovNets) {
    if (!model) continue;
    const std::string id = platform::FormatInt(model->ID());
    auto net = Add(id, id);
    net->Name = model->Name(0);
    net->NetID = model->ID();
    if (net->NetID > MaxNetID) MaxNetID = net->NetID;
    net->mhrNet = model;
  }
}

namespace {
bool NetPadsLoaded(const clsNet& net, int32_t side) { return side == 1 ? net.TopPadsLoaded : net.BottomPadsLoaded; }
}  // namespace

bool colNets::HasUnloadedPads(int32_t Side) const {
  for (const auto& net : mCol)
    if (net && !NetPadsLoaded(*net, Side)) return true;
  return false;
}

// Fills only the nets whose pads on this side aren't loaded yet. True means that none is left
// without them; false means a side other than 1 or 2, or no layer. The check up front spares the
// walk of the layer when there is nothing to do.
bool colNets::LoadUnloadedPads(int32_t Side) {
  if (Side != 1 && Side != 2) return false;
  if (!HasUnloadedPads(Side)) return true;
  auto layer = gfGetSideLayer(movCB_, Side);
  if (!layer) return false;
  const auto byNet = layer->PadsByNet();
  for (const auto& net : mCol) {
    if (!net || NetPadsLoaded(*net, Side)) continue;
    std::vector<PadOnNet>& pads = net->pfPadsForUpdate(Side);
    // Entry 0 is the filler that the readers skip, so pads 7 and 9 go to entries 1 and 2. A net
    // without pads gets just the filler and is still marked as loaded, or each later call would
    // try it again.
    pads.assign(1, PadOnNet{});
    if (auto it = byNet.find(net->NetID); it != byNet.end()) {
      pads.resize(it->second.size() + 1);
      for (size_t k = 0; k < it->second.size(); ++k) pads[k + 1].PadIndex = it->second[k];
    }
    (Side == 1 ? net->TopPadsLoaded : net->BottomPadsLoaded) = true;
  }
  return true;
}

// Collects pad numbers as text for each net: pads 3 and 8 on net 5 give "3|8" under 5. The text is
// appended to what Pads already holds, so the caller must clear it first. IDs above the largest
// are left out.
void colNets::LoadPadsOnNetArray(qsb::Layer* Lyr, PadsOnNetTexts& Pads) {
  if (!Lyr) return;
  const int32_t count = Lyr->PadsCount();
  for (int32_t i = 1; i <= count; ++i) {
    int32_t id = Lyr->PadNetID(i);
    if (id > qsb::kLargestNetID) continue;
    if (id < 0) id = 0;  // a pad on no net
    std::string& text = Pads[id];
    if (!text.empty()) text += '|';
    text += platform::FormatInt(i);
  }
}

bool colNets::LoadPads(qsb::Layer* TopLayer, qsb::Layer* BottomLayer, qsb::Fixture* /*lovF*/,
                       bool ViaAccessSearch) {
  masvPadsOnNetTop_.clear();
  masvPadsOnNetBottom_.clear();
  LoadPadsOnNetArray(TopLayer, masvPadsOnNetTop_);
  LoadPadsOnNetArray(BottomLayer, masvPadsOnNetBottom_);
  const int32_t total = Count();
  int32_t i = 0;
  static const std::string kNone;
  for (const auto& net : mCol) {
    if (net->NetID >= 0 && net->NetID <= qsb::kLargestNetID) {
      auto top = masvPadsOnNetTop_.find(net->NetID);
      // A net without pads on the layer is still called, with an empty text, and not passed over.
      net->LoadPadsOnNetStringArray(TopLayer, 1, top == masvPadsOnNetTop_.end() ? kNone : top->second,
                                    ViaAccessSearch);
      auto bottom = masvPadsOnNetBottom_.find(net->NetID);
      net->LoadPadsOnNetStringArray(
          BottomLayer, 2, bottom == masvPadsOnNetBottom_.end() ? kNone : bottom->second, ViaAccessSearch);
    }
    // Handling events here is what lets a cancel request come in during the loop. After a cancel
    // the nets already done keep their pads and the rest aren't loaded, which the caller learns
    // from the false.
    platform::DoEvents();
    if (Program().flags.gbCancelLoadingPads) return false;
    // Multiplied in 64 bits so that a large number of nets can't overflow. At the 50th of 200 nets
    // i is 49 and the bar shows 24; it stops just short of 100.
    MainWindow().SetProgressValue(static_cast<int32_t>(static_cast<int64_t>(i) * 100 / total));
    ++i;
  }
  return true;
}

std::string colNets::pfPadsOnNetText(int32_t side, int32_t netID) const {
  const PadsOnNetTexts& texts = side == 1 ? masvPadsOnNetTop_ : masvPadsOnNetBottom_;
  auto it = texts.find(netID);
  return it == texts.end() ? std::string() : it->second;
}

// ProbeCount is a filter as in gfPassesProbeFilter and not a number to be equal to. With 0 the net
// isn't asked for its test points at all.
int32_t colNets::CountNets(int32_t Side, bool Exclusive, int32_t ProbeCount) const {
  // Any side not alone matches every net's side: the net's side is not read then.
  const bool anySide = Side == 4 && !Exclusive;
  int32_t n = 0;
  for (const auto& net : mCol)
    if (net->IncludeNetInProbeCounts() && (anySide || gfSideMatches(net->Side(), Side, Exclusive)) &&
        (ProbeCount == 0 || gfPassesProbeFilter(net->ProbeCount(Side), ProbeCount)))
      ++n;
  return n;
}

int32_t colNets::CountNetsWithoutDrill(int32_t Side) const {
  const bool includeNoConnect = Program().flags.probeOptions[0];
  int32_t n = 0;
  for (const auto& net : mCol) {
    const int32_t side = net->Side();
    // Side 3 matches whichever way round: a net on side 3 fits each side asked for, and asking for
    // 3 takes each net.
    if (!(side == Side || Side == 3 || side == 3)) continue;
    if (net->NoConnect() && !includeNoConnect) continue;
    if (net->DrillCount(Side) == 0) ++n;
  }
  return n;
}

int32_t ProbeSizeTally::Count(const clsNet& net) {
  // As clsNet::CountProbeSize: no count without a test point of the net on that side.
  qsb::CircuitBoard* board = net.pfCB();
  if (!board || net.ProbeCount(side_) == 0) return 0;
  const qsb::Fixture* set = board->Fixtures()->Current().get();
  if (!set) return 0;
  // The set is walked once and the counts per net ID are kept for the following nets. They are
  // made anew only for a different set object, so test points changed in the same set after the
  // walk don't show up in this tally.
  if (set != set_) {
    set_ = set;
    byNet_.clear();
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      if (set->TPFamily(i) == ps_ && (side_ == 4 || static_cast<int32_t>(set->TPSide(i)) == side_))
        ++byNet_[set->TPNetID(i)];
  }
  const auto found = byNet_.find(net.NetID);
  return found == byNet_.end() ? 0 : found->second;
}

// The four slots hold sides 1 to 4, so side 4 is in slot 3. Another side is asked of the net
// itself, which must still exist then.
int32_t NetProbeFacts::ProbeCount(int32_t Side) const {
  return Side >= 1 && Side <= 4 ? probes[Side - 1] : net->ProbeCount(Side);
}

std::vector<NetProbeFacts> colNets::ProbeFacts() const {
  std::vector<NetProbeFacts> facts;
  facts.reserve(static_cast<size_t>(std::max(Count(), 0)));
  for (const auto& net : mCol) {
    NetProbeFacts& f = facts.emplace_back();
    // A plain pointer: the facts don't keep the net alive, so they mustn't outlive the collection
    // they came from.
    f.net = net.get();
    f.side = net->Side();
    f.noConnect = net->NoConnect();
    for (int32_t side = 1; side <= 4; ++side) f.probes[side - 1] = net->ProbeCount(side);
  }
  return facts;
}

ProbeSizeCounts::ProbeSizeCounts(const colNets& nets, size_t families)
    : ProbeSizeCounts(nets.ProbeFacts(), families) {}

ProbeSizeCounts::ProbeSizeCounts(const std::vector<NetProbeFacts>& nets, size_t families)
    : top_(families, 0), bottom_(families, 0), any_(families, 0) {
  // The nets of each ID that count a side (as clsNet::CountProbeSize: a side counts only where
  // the net has a test point on it), then one walk of the set's points adds each point to the
  // counts of its net's sides. A net of another set than the first net's asks its own points.
  struct Sides {
    int32_t top = 0, bottom = 0, any = 0;
  };
  qsb::IdTable<Sides> byNet;
  const size_t reach = 4 * nets.size() + 64;
  const qsb::Fixture* common = nullptr;
  std::vector<int32_t> points;
  auto add = [&](int16_t family, int32_t side, const Sides& n) {
    // The tables have one slot for each number below families, so a point of a higher family, or
    // of one below 1, isn't counted.
    if (family < 1 || static_cast<size_t>(family) >= families) return;
    const auto f = static_cast<size_t>(family);
    any_[f] += n.any;
    if (side == 1) top_[f] += n.top;
    if (side == 2) bottom_[f] += n.bottom;
  };
  // The current set of the last board asked: the nets of a report share one board.
  qsb::CircuitBoard* lastBoard = nullptr;
  const qsb::Fixture* set = nullptr;
  for (const NetProbeFacts& facts : nets) {
    const clsNet* net = facts.net;
    qsb::CircuitBoard* board = net->pfCB();
    if (!board) continue;
    const Sides n{facts.probes[0] != 0 ? 1 : 0, facts.probes[1] != 0 ? 1 : 0, facts.probes[3] != 0 ? 1 : 0};
    if (n.top == 0 && n.bottom == 0 && n.any == 0) continue;
    // The current set is looked up again only when the board changes from one net to the next.
    if (board != lastBoard) {
      lastBoard = board;
      set = board->Fixtures()->Current().get();
    }
    if (!set) continue;
    if (!common) common = set;
    if (set == common) {
      // Counts nets, not points. If two nets share ID 7 and both have a top point, each top point
      // of net 7 later adds 2, which is the sum CountProbeSize would reach net by net.
      Sides& counted = byNet.At(net->NetID, reach);
      counted.top += n.top;
      counted.bottom += n.bottom;
      counted.any += n.any;
      continue;
    }
    if (set->NetProbes(net->NetID, qsb::qviSides::qvAny, points) == 0) continue;
    for (int32_t p : points) add(set->TPFamily(p), static_cast<int32_t>(set->TPSide(p)), n);
  }
  if (!common) return;
  // Walks the shared set just once for all nets gathered above. Slots may be empty, and points of
  // nets that weren't gathered are passed over.
  for (int32_t slot = 1; slot <= common->TPCount(); ++slot) {
    const qsb::TestPointRecord* point = common->pfRecordAtSlot(slot);
    if (!point) continue;
    if (const Sides* n = byNet.Find(point->NetID)) add(point->Family, static_cast<int32_t>(point->Side), *n);
  }
}

// Only sides 1, 2 and 4 are counted. Another side, or a family outside the tables, gives 0.
int32_t ProbeSizeCounts::Count(int16_t family, int32_t side) const {
  const std::vector<int32_t>* counts = side == 1 ? &top_ : side == 2 ? &bottom_ : side == 4 ? &any_ : nullptr;
  if (!counts || family < 1 || static_cast<size_t>(family) >= counts->size()) return 0;
  return (*counts)[static_cast<size_t>(family)];
}

int32_t colNets::CountProbeSize(int16_t PS, int32_t Side) const {
  // One tally serves the whole loop, so the set's points are walked once and not once for each
  // net.
  ProbeSizeTally tally(PS, Side);
  int32_t n = 0;
  for (const auto& net : mCol) n += tally.Count(*net);
  return n;
}

int32_t colNets::CountNoConnect(int32_t Side, int32_t ProbeCount, bool InternalNoConnect) const {
  int32_t n = 0;
  for (const auto& net : mCol) {
    if (!gfSideMatches(net->Side(), Side, false) || !net->NoConnect()) continue;
    // InternalNoConnect narrows the count to nets whose model has that class, so a net without a
    // model is left out.
    if (InternalNoConnect &&
        (!net->mhrNet || net->mhrNet->Class() != qsb::qviGCNetClass::qvNCInternalNoConnect))
      continue;
    if (ProbeCount == 0 || gfPassesProbeFilter(net->ProbeCount(Side), ProbeCount)) ++n;
  }
  return n;
}

bool colNets::NetHasProbe(int32_t NetID) const {
  auto net = mCol.Item(platform::FormatInt(NetID));
  return net && net->ProbeCount(4) > 0;
}

std::string colNets::NetName(int32_t NetID) const {
  auto net = mCol.Item(platform::FormatInt(NetID));
  return net ? net->Name : std::string();
}

// Compares objects, not IDs or names: a net of another board isn't found even if its ID is the
// same.
std::shared_ptr<clsNet> colNets::GetMyNetFromNet(const qsb::Net* lNet) const {
  if (!lNet) return nullptr;
  for (const auto& net : mCol)
    if (net->mhrNet.get() == lNet) return net;
  return nullptr;
}

void colNets::psCountNetTypes(NetCountTable& counts) const {
  const bool includeScan = Program().flags.probeOptions[3];
  for (const auto& net : mCol)
    if (includeScan || !net->mhrNet || net->mhrNet->Coverage() == qsb::qviCoverage::qvCNone)
      net->psAddToNetTypeCounts(counts);
}

void colNets::psCountNetProbes(NetCountTable& withProbes, NetCountTable& probes, NetCountTable& withoutProbes,
                               NetCountsBySide* bySide) const {
  // The tables start from zero on each call, in entries 1 to 4. bySide isn't cleared, so counts
  // add up if one object is passed twice.
  for (int32_t e = 1; e <= 4; ++e) {
    psClearNetCounts(e, withProbes);
    psClearNetCounts(e, probes);
    psClearNetCounts(e, withoutProbes);
  }
  for (const auto& net : mCol) {
    if (!net->IncludeNetInProbeCounts()) continue;
    net->psAddToProbeCounts(withProbes, probes, withoutProbes);
    if (bySide) bySide->Add(*net);
  }
}

void NetCountsBySide::Add(const clsNet& net) {
  const int32_t side = net.Side();
  for (int32_t wanted = 1; wanted <= 4; ++wanted) {
    const int32_t probes = net.ProbeCount(wanted);
    for (bool exclusive : {false, true}) {
      // As CountNets: any side not alone takes every net.
      if (!(wanted == 4 && !exclusive) && !gfSideMatches(side, wanted, exclusive)) continue;
      // A side has two rows, the exclusive one second, and in a row the filters -1 to 2 take slots
      // 0 to 3. Side 2 exclusive is row 3; a net with one test point there raises filters 0 and 1,
      // in slots 1 and 2. Count must use the same formula.
      const size_t row = static_cast<size_t>(((wanted - 1) * 2 + (exclusive ? 1 : 0)) * kFilters);
      for (int32_t filter = -1; filter <= 2; ++filter)
        if (gfPassesProbeFilter(probes, filter)) ++counts_[row + static_cast<size_t>(filter + 1)];
    }
  }
}

int32_t NetCountsBySide::Count(int32_t Side, bool Exclusive, int32_t ProbeCount) const {
  // A count can't be negative, so -1 tells the caller that this combination isn't tallied here.
  if (Side < 1 || Side > 4 || ProbeCount < -1 || ProbeCount > 2) return -1;
  return counts_[static_cast<size_t>(((Side - 1) * 2 + (Exclusive ? 1 : 0)) * kFilters + ProbeCount + 1)];
}

void colNets::psClearNetCounts(int32_t entry, NetCountTable& counts) {
  if (entry < 1 || entry > 4) platform::Raise(platform::err::kSubscriptOutOfRange, "psClearNetCounts");
  counts[static_cast<size_t>(entry)] = NetCounts{};
}

}  // namespace qx
