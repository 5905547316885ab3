// A net's compare records (its test points judged against a compared board), the compare's net
// filters and the side-by-side pin rows of two nets.
#include <stdexcept>

#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/base/fixture_lookups.h"
#include "app/base/geometry_text.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
std::string UpperComparedName(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}
// "part.pin" split at the last "."; without a "." the whole text is the part.
void SplitComparedPartPin(const std::string& item, std::string& part, std::string& pin) {
  const size_t dot = item.rfind('.');
  if (dot == std::string::npos) {
    part = item, pin.clear();
  } else {
    part = item.substr(0, dot), pin = item.substr(dot + 1);
  }
}
}  // namespace

// The pieces of a text between the separators (an empty text gives one empty piece).
std::vector<std::string> gfSplitPinText(const std::string& text, char separator) {
  // Each round cuts the text up to the next separator and moves from just past it; the tail is
  // pushed after the loop. The result has one piece more than the text has separators: "a,,b"
  // gives "a", "" and "b", and "a," gives "a" and "".
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

// ---- Compare lists ----

CompareList& clsNet::CompareAt(int32_t WhichFixture) {
  // The cast below would turn a negative number into a huge index, so both ends are refused first.
  // The methods that take WhichFixture get their range check from this throw: 0 and 1 are the only
  // lists.
  if (WhichFixture < 0 || WhichFixture > 1) throw std::out_of_range("compare list");
  return matCompare_[static_cast<size_t>(WhichFixture)];
}
const CompareList& clsNet::pfCompareList(int32_t WhichFixture) const {
  // The cast only lets the const readers share the range check of CompareAt, which changes nothing
  // itself; the reference goes out as const again.
  return const_cast<clsNet*>(this)->CompareAt(WhichFixture);
}

// Builds one list anew from the board: 0 takes the "MFK|" set and any other accepted number the
// "ALTF|" set. The old records go even when the board has no such set, so the list doesn't keep
// test points of a set that is gone. Only the first half of each record (net and pad 1) is filled
// here.
void clsNet::LoadProbesArray(int16_t WhichFixture) {
  CompareAt(WhichFixture);  // refuses another set before anything is emptied
  auto set = gfGetFixture(movCB_, WhichFixture == 0 ? "MFK|" : "ALTF|");
  matCompare_[static_cast<size_t>(WhichFixture)] = CompareList{};
  if (!set) return;
  // The board's one walk of the set, when it loads every net's list; else this net's walk.
  std::vector<int32_t> own;
  // A null result means the board object holds no positions for this set. The positions are then
  // gathered here, and own has to live as long as the loop below because positions points at it.
  const std::vector<int32_t>* positions = movMyCB_ ? movMyCB_->pfNetProbePositions(*set, NetID) : nullptr;
  if (!positions) {
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      if (set->TPNetID(i) == NetID) own.push_back(i);
    positions = &own;
  }
  if (positions->empty()) return;
  std::shared_ptr<clsNet> self;
  // The records take a shared pointer to their net, and this method has only a plain this, so the
  // pointer is fetched from the board object by ID. Without a board object the records get a null
  // first net.
  if (movMyCB_) self = movMyCB_->GetNetFromNetID(NetID);
  std::shared_ptr<qsb::Layer> layers[2] = {gfGetSideLayer(movCB_, 1), gfGetSideLayer(movCB_, 2)};
  for (const int32_t i : *positions) {
    auto record = std::make_shared<clsProbe>();
    record->Fixture = set;
    record->Side = static_cast<int32_t>(set->TPSide(i));
    record->ID = set->TPID(i);
    record->Family = set->TPFamily(i);
    record->Index = i;
    record->Name = set->TPName(i);
    record->Number = set->TPNumber(i);
    record->SetNet(1, self);
    // A test point on a side other than 1 or 2 has no layer to search. Its record is still added,
    // just without pad data, as is one with no pad at its position.
    qsb::Layer* layer = record->Side == 1 ? layers[0].get() : record->Side == 2 ? layers[1].get() : nullptr;
    if (layer) {
      const int32_t pad = layer->FindPad(set->TPX(i), set->TPY(i));
      if (pad > 0) {
        record->SetPadX(1, layer->PadX(pad));
        record->SetPadY(1, layer->PadY(pad));
        record->SetPadSize(1, gfMinNonZero(layer->PadWidth(pad), layer->PadHeight(pad)));
        record->SetPadDesc(1, layer->PadType(pad));
        // A pad with status 0 is put through PadIsProbeable first. The answer and the out
        // parameters aren't used here: the record takes its status from the layer after the call,
        // so the two steps keep this order.
        if (layer->PadStatus(pad) == 0)
          if (clsDFTPads* dft = gDFTPads()) {
            bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
            int32_t padStatus = 0, partID = 0;
            dft->PadIsProbeable(*layer, pad, undersized, masked, maskedPreferred, padStatus, false, false,
                                partID, singlePinPart);
          }
        record->SetPadStatus(1, layer->PadStatus(pad));
      }
    }
    AddCompareProbe(WhichFixture, std::move(record));
  }
}

// Keeps the rule the readers depend on: records fill slots 0 to Count - 1. An empty list may
// already have one null slot, and because the new size comes from Count and not from the vector,
// the first record lands in that slot instead of behind it. Missing and Unreliable are judged
// once, at this moment; a record changed later isn't counted again.
void clsNet::AddCompareProbe(int32_t WhichFixture, std::shared_ptr<clsProbe> Probe) {
  CompareList& list = CompareAt(WhichFixture);
  if (!Probe) return;
  list.Probes.resize(static_cast<size_t>(list.Count) + 1);
  list.Probes[static_cast<size_t>(list.Count)] = Probe;
  if (Probe->PadShifted() || Probe->Masked(2)) ++list.Unreliable;
  if (!Probe->Net(2)) ++list.Missing;
  ++list.Count;
}

int32_t clsNet::CompareProbeCount(int32_t WhichFixture) const { return pfCompareList(WhichFixture).Count; }
int32_t clsNet::MissingProbesCount(int32_t WhichFixture) const { return pfCompareList(WhichFixture).Missing; }
int32_t clsNet::UnreliableProbesCount(int32_t WhichFixture) const {
  return pfCompareList(WhichFixture).Unreliable;
}

std::shared_ptr<clsProbe> clsNet::CompareProbe(int32_t Index, int32_t WhichFixture) const {
  const CompareList& list = pfCompareList(WhichFixture);
  // Count is the limit, not the size of the vector, which can be 1 for an empty list. Positions
  // start at 0, and one outside the list gives null, which the callers below turn into 0 or false.
  if (Index < 0 || Index >= list.Count) return nullptr;
  return list.Probes[static_cast<size_t>(Index)];
}

int32_t clsNet::CompareProbeSide(int32_t Index, int32_t WhichFixture) const {
  auto record = CompareProbe(Index, WhichFixture);
  return record ? record->Side : 0;
}

// Applies the test that AddCompareProbe uses for its Unreliable counter, but on the record as it
// is now, so the two can differ once a record has been changed.
bool clsNet::CompareIsUnreliable(int32_t Index, int32_t WhichFixture) const {
  auto record = CompareProbe(Index, WhichFixture);
  return record && (record->Masked(2) || record->PadShifted());
}

int32_t clsNet::ComparePadSizeCount(int32_t WhichFixture, float MinPadSize) const {
  const CompareList& list = pfCompareList(WhichFixture);
  int32_t count = 0;
  for (int32_t i = 0; i < list.Count; ++i)
    if (list.Probes[static_cast<size_t>(i)]->PadTooSmall(MinPadSize)) ++count;
  return count;
}

// The answer is a position for CompareProbe, not a test point number. The first record wins when
// an ID occurs twice, and -1 means not found, since 0 is a valid position.
int32_t clsNet::LookUpCompareProbeIndex(int32_t ProbeID, int32_t WhichFixture) const {
  const CompareList& list = pfCompareList(WhichFixture);
  for (int32_t i = 0; i < list.Count; ++i)
    if (list.Probes[static_cast<size_t>(i)]->ID == ProbeID) return i;
  return -1;
}

// Puts each record into exactly one tally, in the order of the tests: a record with no second pad
// isn't looked at for mask or shift. One missing and two matching records read "1 Missing, 2
// Match". Missing here means pad size 0 on the second side, whereas the list's Missing counter
// looks for a second net.
std::string clsNet::CompareProbeDesc(int32_t WhichFixture) const {
  const CompareList& list = pfCompareList(WhichFixture);
  if (list.Count == 0) return "Unprobed";
  int32_t missing = 0, masked = 0, shifted = 0, match = 0, changed = 0;
  for (int32_t i = 0; i < list.Count; ++i) {
    const clsProbe& record = *list.Probes[static_cast<size_t>(i)];
    if (record.PadSize(2) == 0) {
      ++missing;
    } else if (record.Masked(2)) {
      ++masked;
    } else if (record.PadShifted()) {
      ++shifted;
    } else {
      const auto own = record.Net(1);
      // The record may be seen from either of its nets. If the first is this net, the other one is
      // the second; otherwise the first is the other. It is a match only when that net's
      // MatchingNet points back here, so a net paired elsewhere counts as changed.
      const auto other = own.get() == this ? record.Net(2) : own;
      if (other && other->MatchingNet.lock().get() == this)
        ++match;
      else
        ++changed;
    }
  }
  std::string text;
  const std::pair<int32_t, const char*> tallies[] = {{missing, " Missing, "},
                                                     {masked, " Masked, "},
                                                     {shifted, " Shifted, "},
                                                     {match, " Match, "},
                                                     {changed, " Nets Changed"}};
  for (const auto& [count, word] : tallies)
    if (count != 0) text += platform::FormatInt(count) + word;
  // Each word but the last in the table brings its own ", ", so the tail is cut only when no nets
  // have changed.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
  return text;
}

void clsNet::ClearCompareProbes(int32_t WhichFixture) {
  // Every compare run clears every net's lists, most of them empty already: those are left as
  // they are rather than made anew.
  CompareList& list = CompareAt(WhichFixture);
  if (list.Count != 0 || list.Missing != 0 || list.Unreliable != 0 || list.Probes.size() != 1 || list.Probes[0])
    list = CompareList{};
  // The pairing goes with either list: clearing one also drops MatchingNet, which CompareProbeDesc
  // and the filters below use for the other list too.
  mbvSubSet_ = false;
  MatchingNet.reset();
}

// Type 0 adds a branch to the tree and type 1 appends lines to the report. An empty list gives
// neither branch nor lines, but with type 0 the net's own node is still coloured, with entry 0 for
// an empty list and entry 2 otherwise.
void clsNet::ExpandCompareProbes(platform::TreeView* Tree, const platform::TreeNode* Nod,
                                 const qsb::Fixture* lFxr, int32_t WhichFixture, int32_t ReportType,
                                 std::string& sReport) {
  const CompareList& list = CompareAt(WhichFixture);
  const std::string tag = WhichFixture == 0 ? "TPXS|" : "XSA|";
  const std::string label =
      std::string(WhichFixture == 0 ? "Probes" : "Alternates") + " (" + platform::FormatInt(list.Count) + ")";
  if (list.Count > 0) {
    if (ReportType == 0 && Tree && Nod && lFxr) {
      // The key of the net's node plus the tag keeps the two lists of one net, and the lists of
      // different nets, apart in the tree. The test points are then hung under this key.
      const std::string key = Nod->Key() + tag;
      Tree->Add(Nod->Key(), platform::TreeRelation::Child, {.key = key, .text = label, .tag = tag});
      for (int32_t i = 0; i < list.Count; ++i) {
        const clsProbe& record = *list.Probes[static_cast<size_t>(i)];
        const auto* node = gfAddTPNode(*Tree, key, *lFxr, record.Index, record.Side, "");
        // Takes away the first child that gfAddTPNode may have put under the new node. The check
        // for an empty list of children must come first, as front() needs at least one element.
        if (node && !node->Children().empty()) gsRemovePlaceholderNode(*Tree, node->Children().front());
      }
    } else if (ReportType == 1) {
      gfAppendLine(sReport, "    " + label);
      for (int32_t i = 0; i < list.Count; ++i) {
        const clsProbe& record = *list.Probes[static_cast<size_t>(i)];
        // The report can do without lFxr because each record knows its own set; the tree branch
        // above needs lFxr. With neither set the line is only the indent.
        const qsb::Fixture* set = lFxr ? lFxr : record.Fixture.get();
        // The line shows the test point as its tree node does.
        gfAppendLine(sReport,
                     "     " + (set ? gfGetTPNodeText(*set, record.Index, record.Side, "") : std::string()));
      }
    }
  }
  if (ReportType == 0 && Tree && Nod)
    Tree->SetColor(Nod->Key(), Program().flags.completionColors[list.Count == 0 ? 0 : 2]);
}

// ---- Filters of the compare's net lists ----

std::optional<bool> clsNet::IncludeNetMatch(int32_t NetMatch) const {
  // The lock keeps the partner alive for the whole test, and a partner already gone counts as no
  // partner. PinsMatch uses 1 for equal pin lists and 2 for a longer list on the other side; both
  // values of PinListMatch pass here.
  const auto partner = MatchingNet.lock();
  const bool pinsMatch = partner && (PinListMatch == 1 || PinListMatch == 2);
  // Names are compared only by the codes that ask for it. In code 3 pinsMatch is tested first and
  // includes the partner, so a failed comparison there means different names and not a missing
  // partner.
  const auto namesEqual = [&] {
    return partner && gfMatchFilterEqual(Name, partner->Name, MatchFilters()[1]);
  };
  bool taken = false;
  switch (NetMatch) {
    case 0: taken = true; break;
    case 1: taken = pinsMatch; break;
    case 2: taken = pinsMatch && namesEqual(); break;
    case 3: taken = pinsMatch && !namesEqual(); break;
    case 4: taken = partner && namesEqual(); break;
    case 5: taken = partner && namesEqual() && partner->PinListMatch == 0; break;
    case 7:
    case 8: taken = !partner; break;
    case 9: taken = partner != nullptr; break;
    default: taken = false; break;
  }
  // The answer is true or no value, not false. A caller has to ask whether there is a value.
  if (taken) return true;
  return std::nullopt;
}

bool clsNet::IncludeNetConnect(int32_t NetConnectMatch) const {
  // The codes form three groups: 0 to 2 for connected nets, 3 to 5 for no-connect nets and 6 to 8
  // for both. Inside a group the order is all, probed, unprobed. Code 7 thus takes a probed net of
  // either kind, while code 0 leaves out the no-connect nets.
  const bool probed = ProbeCount(4) >= 1;
  if (!NoConnect()) {
    switch (NetConnectMatch) {
      case 0:
      case 6: return true;
      case 1:
      case 7: return probed;
      case 2:
      case 8: return !probed;
      default: return false;
    }
  }
  switch (NetConnectMatch) {
    case 3:
    case 6: return true;
    case 4:
    case 7: return probed;
    case 5:
    case 8: return !probed;
    default: return false;
  }
}

bool clsNet::IncludeProbeCoverage(int32_t ProbeCoverage, int32_t WhichFixture) const {
  const CompareList& list = pfCompareList(WhichFixture);
  if (ProbeCoverage == 0) return true;
  if (ProbeCoverage == 5) return list.Count == 0;
  // An empty list has n = kept = 0: every record (none) is kept, so it passes code 3 only.
  const int32_t n = list.Count;
  int32_t kept = 0;
  const auto partner = MatchingNet.lock();
  for (int32_t i = 0; i < n; ++i) {
    try {
      const clsProbe& record = *list.Probes[static_cast<size_t>(i)];
      const auto net1 = record.Net(1), net2 = record.Net(2);
      // A record is kept when its nets carry the names of this net and of its partner; names are
      // compared, not objects. Without a partner nothing is kept. Of three records with two kept,
      // the net passes codes 2 and 4; with all three kept it passes code 3.
      if (net1 && net2 && partner && net1->Name == Name && net2->Name == partner->Name) ++kept;
    } catch (...) {
    }
  }
  if (kept == n) return ProbeCoverage == 3;
  if (n > 1) {
    if (kept > 0) return ProbeCoverage == 2 || ProbeCoverage == 4;
    return ProbeCoverage == 1;
  }
  return kept == 0 && (ProbeCoverage == 1 || ProbeCoverage == 4);
}

bool clsNet::IncludeNetPadsAvailable(int32_t PadsAvailable, bool HasDrilledAlternates) {
  // The pad search is wrapped so that it runs only for codes whose answer needs it. Code 4 tests
  // the flag first and so skips the search for nets with drilled alternates.
  const auto access = [&] { return HasICTAccessPads(3, nullptr, 0) > 0; };
  switch (PadsAvailable) {
    case 0: return true;
    case 1: return access();
    case 2: return !access();
    case 3: return HasDrilledAlternates;
    case 4: return !HasDrilledAlternates && access();
    default: return false;
  }
}

bool clsNet::HasMatchingDrilledAlternates() const {
  const CompareList& list = pfCompareList(1);
  for (int32_t i = 0; i < list.Count; ++i)
    if (list.Probes[static_cast<size_t>(i)]->PadMatchType() == 1) return true;
  return false;
}

int32_t clsNet::ValidAlternates() const {
  const CompareList& list = pfCompareList(1);
  return list.Count - list.Missing - list.Unreliable;
}

// ---- Pin rows ----

void clsNet::psBuildPinCompareRows(std::vector<PinCompareRow>& Rows, int32_t Column, int32_t OtherColumn,
                                   const std::string& OtherPinList, clsMyCircuitBoard* OtherMyCB) {
  // Rows is replaced: first one row for each entry of this net's pin list, at the same index, then
  // one row for each item of OtherPinList that found no partner. The columns are checked before
  // Rows is touched.
  if (Column < 0 || Column > 1 || OtherColumn < 0 || OtherColumn > 1)
    throw std::out_of_range("pin compare column");
  struct OtherEntry {
    std::string text, part, pin;
    bool taken = false;
  };
  // An empty OtherPinList still gives one entry, with empty text; both loops below skip it by that
  // text.
  std::vector<OtherEntry> others;
  for (const std::string& item : gfSplitPinText(OtherPinList, ',')) {
    OtherEntry entry;
    entry.text = item;
    SplitComparedPartPin(item, entry.part, entry.pin);
    others.push_back(std::move(entry));
  }
  if (!PinListLoaded()) LoadPinListArray();
  // All rows of this net exist before the loop, which holds references into them. New rows are
  // pushed only after it, because growing the vector would leave those references dangling.
  Rows.assign(matPinList_.size(), PinCompareRow{});
  for (size_t i = 0; i < matPinList_.size(); ++i) {
    const PinListEntry& pin = matPinList_[i];
    // An entry whose part wasn't found keeps its blank row, so that row i goes on standing for pin
    // i.
    if (!pin.Part) continue;
    PinCompareColumn& own = Rows[i].Column[static_cast<size_t>(Column)];
    own.Part = pin.Part;
    own.PartName = pin.Part->Name();
    own.PinName = UpperComparedName(pin.PinName);
    own.ScanType = pin.ScanType;
    // The part matched directly comes before the one matched by name, the same order as in
    // PinsMatch. Without a partner the row shows this net's pin alone.
    auto partner = pin.Part->MatchPart();
    if (!partner) partner = pin.Part->MatchName();
    if (!partner || !partner->QXPart()) continue;
    const std::string partnerName = partner->QXPart()->Name();
    const std::string wanted = UpperComparedName(pin.PinName);
    std::string alias;
    // A PinIndex above 0 means the pin was found on the part; only then can it be asked for an
    // alias. The other pin may match the name or the alias, ignoring case, while part names must
    // be equal as written.
    if (const auto& part = pin.Part->QXPart(); part && pin.PinIndex > 0)
      alias = UpperComparedName(part->PinAlias(pin.PinIndex));
    for (OtherEntry& other : others) {
      if (other.taken || other.text.empty() || other.part != partnerName) continue;
      const std::string otherPin = UpperComparedName(other.pin);
      if (otherPin != wanted && (alias.empty() || otherPin != alias)) continue;
      // An item is used once, so repeated pins pair off one by one. With R1 and U1 matched to
      // parts of the same names, "U1.1,R1.2" against "U1.1,C3.1" gives three rows: U1 in both
      // columns, R1 alone, then C3 alone.
      other.taken = true;
      PinCompareColumn& match = Rows[i].Column[static_cast<size_t>(OtherColumn)];
      match.Part = partner;
      match.PartName = partner->Name();
      match.PinName = other.pin;
      const int32_t index = partner->QXPart()->LookUpPin(other.pin);
      match.ScanType = index > 0 ? static_cast<int32_t>(partner->QXPart()->PinBoundaryScanType(index)) : 0;
      break;
    }
  }
  for (const OtherEntry& other : others) {
    if (other.taken || other.text.empty()) continue;
    PinCompareRow row;
    PinCompareColumn& column = row.Column[static_cast<size_t>(OtherColumn)];
    // Without the other board object the part stays unknown rather than another row's part.
    if (OtherMyCB) column.Part = OtherMyCB->GetMyPartFromPartName(other.part);
    column.PartName = other.part;
    column.PinName = other.pin;
    Rows.push_back(std::move(row));
  }
}

}  // namespace qx
