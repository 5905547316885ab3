// Net matching of the revision compare.
#include "app/analysis/net_matching.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Each character goes through AsciiToUpper, and the copy is changed in place, so the caller's text
// stays as it was.
std::string UpperNetText(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}

struct PinItem {
  std::string part, pin;
};

// The split is at the last dot, so a part name may hold dots itself: "A.1.3" gives part "A.1" and
// pin "3". An item without a dot becomes a part with an empty pin.
PinItem SplitPinItem(const std::string& item) {
  const size_t dot = item.rfind('.');
  if (dot == std::string::npos) return {item, std::string()};
  return {item.substr(0, dot), item.substr(dot + 1)};
}

// Keys of a pin: "R" by its own names (case ignored), "M" by the board-1 part it is matched to.
std::string OwnPinKey(const PinItem& p) { return "R" + UpperNetText(p.part) + '\x01' + UpperNetText(p.pin); }
// The leading letter keeps the two key kinds apart in one map, and '\x01' keeps part "A1" pin "2"
// from colliding with part "A" pin "12". Only the pin is upper-cased here, so the part must be
// spelled as the board-1 part's Name() gives it.
std::string MatchedPinKey(const std::string& part, const std::string& pin) {
  return "M" + part + '\x01' + UpperNetText(pin);
}

std::unordered_set<std::string> UpperPinSet(const std::string& list) {
  std::unordered_set<std::string> items;
  for (const std::string& item : gfSplitPinText(list, ',')) items.insert(UpperNetText(item));
  return items;
}

// Order, case and repeated items do not count: "U1.1,U1.2" equals "u1.2,U1.1,U1.1". With equal set
// sizes, finding every item of one set in the other is enough to prove them equal.
bool SamePinSets(const std::string& l1, const std::string& l2) {
  const auto a = UpperPinSet(l1), b = UpperPinSet(l2);
  if (a.size() != b.size()) return false;
  for (const std::string& item : b)
    if (!a.count(item)) return false;
  return true;
}

// Entry 1 of MatchFilters() is the net-name filter; the part matching uses entry 0.
bool NamesEqualUnderNetFilter(const clsNet& n1, const clsNet& n2) {
  return gfMatchFilterEqual(n1.Name, n2.Name, MatchFilters()[1]);
}

// The links are weak (readers call lock()), so the two records do not keep each other alive. Only
// these two records change; a former partner of either one still points where it did.
void PairNets(const std::shared_ptr<clsNet>& a, const std::shared_ptr<clsNet>& b) {
  a->MatchingNet = b;
  b->MatchingNet = a;
}

}  // namespace

// Board 2's nets by the keys of their pins, each list in collection order.
class NetPinIndex {
 public:
  // Part pairs are read while the index is built, so the parts must be matched before this runs.
  // Pairing nets afterwards does not outdate the index, because its keys come from pins and parts
  // alone.
  explicit NetPinIndex(clsMyCircuitBoard& record2) {
    auto nets = record2.colNets();
    int32_t position = 0;
    for (const auto& net : *nets) {
      nets_.push_back(net);
      // An entry without a net adds no keys but still takes a position, which keeps positions
      // equal to the indexes of nets_.
      if (net && net->mhrNet) {
        for (const std::string& item : gfSplitPinText(net->mhrNet->PinsList(), ',')) {
          const PinItem pin = SplitPinItem(item);
          Add(OwnPinKey(pin), position);
          if (!record2.CB) continue;
          auto part = record2.CB->Parts()->LookUp(pin.part);
          if (!part) continue;
          auto record = record2.Parts().Item(std::to_string(part->ID()));
          if (!record) continue;
          // A partner with matching pins is preferred. A part paired by name only still serves, so
          // its nets can be found although some of its pins differ.
          auto matched = record->MatchPart();
          if (!matched) matched = record->MatchName();
          if (!matched || !matched->QXPart()) continue;
          const std::string name1 = matched->QXPart()->Name();
          Add(MatchedPinKey(name1, pin.pin), position);
          // gfSetPinAliases stores board 1's pin name as the alias on board 2's pin. If pin "A"
          // here has the alias "1", board 1's list item for pin "1" finds this net through the
          // alias key.
          const int32_t index = part->LookUpPin(pin.pin);
          if (index > 0) {
            const std::string alias = part->PinAlias(index);
            if (!alias.empty()) Add(MatchedPinKey(name1, alias), position);
          }
        }
      }
      ++position;
    }
  }

  // Board 2's nets that share a key with the pin list, in collection order.
  std::vector<std::shared_ptr<clsNet>> Candidates(const std::string& pinList) const {
    std::vector<int32_t> positions;
    for (const std::string& item : gfSplitPinText(pinList, ',')) {
      const PinItem pin = SplitPinItem(item);
      for (const std::string& key : {OwnPinKey(pin), MatchedPinKey(pin.part, pin.pin)}) {
        auto it = index_.find(key);
        if (it != index_.end()) positions.insert(positions.end(), it->second.begin(), it->second.end());
      }
    }
    // Hits arrive key by key, so they are sorted back into collection order and each net is kept
    // once: {4, 1} and {1, 7} become {1, 4, 7}. unique() drops adjacent repeats only and therefore
    // needs the sort first.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<std::shared_ptr<clsNet>> out;
    out.reserve(positions.size());
    for (int32_t p : positions) out.push_back(nets_[static_cast<size_t>(p)]);
    return out;
  }

 private:
  void Add(const std::string& key, int32_t position) {
    auto& list = index_[key];
    // Nets are added in rising position, so a repeat within one net can only be the last entry,
    // and looking at back() is enough to keep the list unique.
    if (list.empty() || list.back() != position) list.push_back(position);
  }
  std::vector<std::shared_ptr<clsNet>> nets_;
  std::unordered_map<std::string, std::vector<int32_t>> index_;
};

// Returns a reference to the one stored setting, so the same call both reads it and assigns it.
bool& gIncludeNoConnectPairs() {
  static bool include = false;
  return include;
}

std::shared_ptr<qsb::Net> gfFindNetByName(qsb::CircuitBoard& board, const qsb::Net& net,
                                          const MatchFilter& filter) {
  auto nets = board.Nets();
  const std::string name = net.Name();
  auto lookUp = [&](const std::string& text) -> std::shared_ptr<qsb::Net> {
    return text.empty() ? nullptr : nets->LookUp(text);
  };
  if (auto found = lookUp(name)) return found;
  if (!filter.enabled) return nullptr;
  const std::string rewritten = gfApplyMatchSubstitutions(name, filter.defs);
  // A rewrite that differs from the name only in case counts as unchanged and gets no lookup of
  // its own.
  if (!platform::EqualsNoCase(rewritten, name))
    if (auto found = lookUp(rewritten)) return found;
  // Both additions of one rule are tried before the next rule, so the order of the rules decides
  // which net is found when several would fit.
  for (const MatchDef& rule : filter.defs) {
    if (!rule.prefix.empty())
      if (auto found = lookUp(rule.prefix + name)) return found;
    if (!rule.suffix.empty())
      if (auto found = lookUp(name + rule.suffix)) return found;
  }
  return nullptr;
}

bool gfListHasItem(const std::string& text, const std::string& list) {
  if (text.empty() || list.empty()) return false;
  for (const std::string& item : gfSplitPinText(list, ','))
    if (platform::EqualsNoCase(item, text)) return true;
  return false;
}

// Missing nets and any exception also give 0, so a caller cannot tell a failed comparison from a
// mismatch.
int32_t gfCompareNetPins(clsNet* net1, clsNet* net2, clsMyCircuitBoard* record1) {
  try {
    if (!net1 || !net2 || !net1->mhrNet || !net2->mhrNet) return 0;
    const std::string l1 = net1->mhrNet->PinsList();
    if (l1.empty()) return 0;
    const std::string l2 = net2->mhrNet->PinsList();
    // For two no-connect nets the shorter list is searched as one whole item in the longer one:
    // "U1.5" against "U1.4,U1.5" gives 1. This pair never gets code 2.
    if (net1->mhrNet->NoConnect() && net2->mhrNet->NoConnect()) {
      const bool firstShorter = l1.size() <= l2.size();
      return gfListHasItem(firstShorter ? l1 : l2, firstShorter ? l2 : l1) ? 1 : 0;
    }
    // Equal pin names settle the result without the part pairs; only a difference goes on to
    // PinsMatch, which gets board 1's record.
    if (SamePinSets(l1, l2)) return 1;
    return net2->PinsMatch(record1, l1);
  } catch (...) {
    return 0;
  }
}

std::shared_ptr<clsNet> gfFindNetByPins(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, clsNet& net1,
                                        int32_t& code, NetPinIndex* index) {
  code = 0;
  if (!net1.mhrNet) return nullptr;
  const std::string l1 = net1.mhrNet->PinsList();
  if (l1.empty()) return nullptr;
  // Holds an index made here until the function returns. Building one walks all nets of board 2,
  // so a caller with many nets should pass its own, built from the same record2.
  std::unique_ptr<NetPinIndex> own;
  if (!index) {
    own = std::make_unique<NetPinIndex>(record2);
    index = own.get();
  }
  for (const auto& candidate : index->Candidates(l1)) {
    const int32_t found = gfCompareNetPins(&net1, candidate.get(), &record1);
    // The first acceptable candidate ends the search, so a code 2 early in the collection wins
    // over a code 1 further on.
    if (found == 1 || found == 2) {
      code = found;
      return candidate;
    }
  }
  return nullptr;
}

void gsMatchCompareNets(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2,
                        const CompareCancelCheck& cancelled) {
  if (!record2.CB) return;
  qsb::CircuitBoard& board2 = *record2.CB;
  const MatchFilter& netNames = MatchFilters()[1];
  std::unique_ptr<NetPinIndex> index;
  // The index is built at the first net that needs a pin search and then reused for the rest of
  // the run; if every net agrees by name and pins, it is never built.
  auto pinIndex = [&]() -> NetPinIndex* {
    if (!index) index = std::make_unique<NetPinIndex>(record2);
    return index.get();
  };
  auto nets = record1.colNets();
  for (const auto& n1 : *nets) {
    // The progress and cancel check follow every record, also one matched before.
    if (!n1 || !n1->mhrNet || n1->MatchingNet.lock()) {
      if (cancelled && cancelled()) break;
      continue;
    }
    try {
      auto byName = gfFindNetByName(board2, *n1->mhrNet, netNames);
      int32_t code = 0;
      if (!byName) {
        auto m = gfFindNetByPins(record1, record2, *n1, code, pinIndex());
        if (m && (code == 1 || code == 2)) {
          PairNets(n1, m);
          // Code 2 is noted on board 2's net alone, while code 1 goes to both. Readers therefore
          // have to look at both records to see a partial pin match.
          m->PinListMatch = code;
          if (code == 1) n1->PinListMatch = 1;
        }
      } else if (auto m = record2.GetNetFromNetID(byName->ID())) {
        // The name pair is set before the pins are compared, so it stands even when the pins
        // differ and no better net turns up.
        PairNets(n1, m);
        code = gfCompareNetPins(n1.get(), m.get(), &record1);
        if (code == 1 || code == 2) {
          m->PinListMatch = code;
          if (code == 1) n1->PinListMatch = 1;
        } else {
          // The names agree but the pins do not, so a net with exactly the same pins may take
          // over; code 2 is not enough for that. If "CLK" first pairs with board 2's "CLK" and
          // "CLK_A" has the same pins, net 1 ends up pointing at "CLK_A", while both board-2 nets
          // point at net 1.
          int32_t code2 = 0;
          auto m2 = gfFindNetByPins(record1, record2, *n1, code2, pinIndex());
          if (m2 && code2 == 1) {
            PairNets(n1, m2);
            m2->PinListMatch = 1;
            n1->PinListMatch = 1;
            m->MatchingNet = n1;  // the same-named net keeps its partner
          }
        }
      }
    } catch (...) {
      // a net that cannot be compared stays unmatched
    }
    if (cancelled && cancelled()) break;
  }
}

bool gfNetPairIncluded(const clsNet* net1, const clsNet* net2, int32_t check) {
  if (!net1) return false;
  // The pair is judged by net 1's link, because a board-2 net can still point at net 1 after net 1
  // has moved to another partner.
  const bool matched = net2 && net1->MatchingNet.lock().get() == net2;
  const bool namesEqual = net2 && NamesEqualUnderNetFilter(*net1, *net2);
  const int32_t m1 = net1->PinListMatch, m2 = net2 ? net2->PinListMatch : 0;
  bool passes = false;
  switch (check) {
    case 0: passes = true; break;
    case 1: passes = matched && (m1 == 1 || m1 == 2 || m2 == 2); break;
    case 2: passes = matched && (m1 == 1 || m1 == 2 || m2 == 2) && namesEqual; break;
    case 3: passes = matched && !namesEqual; break;
    case 4: passes = net2 && namesEqual; break;
    case 5: passes = net2 && namesEqual && m1 == 0; break;
    // Looks only at whether net 2 has a partner, whatever net 1 is paired with.
    case 6: passes = net2 && !net2->MatchingNet.lock(); break;
    case 7:
    // Also passes without a net 2; apart from check 0, these two are the only checks that do.
    case 8: passes = !net2 || (!matched && !namesEqual); break;
    case 9: passes = matched && (m1 == 1 || m1 == 2 || m2 == 2 || namesEqual); break;
    case 10: passes = matched && m1 == 2; break;
    case 11: passes = matched && m2 == 2; break;
    case 12: passes = matched && (m1 == 2 || m2 == 2); break;
    default: return false;
  }
  // Applied after the check itself, so it removes no-connect pairs even from check 0, which
  // otherwise passes everything.
  if (passes && net2 && !gIncludeNoConnectPairs() && net1->mhrNet && net2->mhrNet &&
      net1->mhrNet->NoConnect() && net2->mhrNet->NoConnect())
    return false;
  return passes;
}

// The pin lists are not consulted: 2 says that the nets are paired and their names agree, not that
// their pins do. The results are codes that gfNetListTypeName has names for.
int32_t gfClassifyNetPair(const clsNet* net1, const clsNet* net2) {
  if (!net1 || !net2) return 7;
  const bool namesEqual = NamesEqualUnderNetFilter(*net1, *net2);
  if (net1->MatchingNet.lock().get() == net2) return namesEqual ? 2 : 3;
  return namesEqual ? 5 : 7;
}

std::string gfNetListTypeName(int32_t code, bool shortForm) {
  static const char* const kLong[] = {"List All Nets",     "Match Net Part Lists", "Exact Nets Match",
                                      "List Renamed Nets", "Match Net Names",      "Match Net Names Only",
                                      "List New Nets",     "List Missing Nets",    "List Non-Matching Nets"};
  static const char* const kShort[] = {"Any",  "Parts List", "Exact", "Renamed",     "Name",
                                       "Name", "New",        "None",  "Non-Matching"};
  // The bound follows the nine entries of both tables and must change with them. Checks 9 to 12 of
  // gfNetPairIncluded have no name here and give "".
  if (code < 0 || code > 8) return "";
  return shortForm ? kShort[code] : kLong[code];
}

}  // namespace qx
