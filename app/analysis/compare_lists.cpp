// The compare report rows.
#include "app/analysis/compare_lists.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/analysis/part_matching.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Pairs of no-connect nets count while it lives; the option it found is put back at its end.
class NoConnectPairsOn {
 public:
  NoConnectPairsOn() : kept_(gIncludeNoConnectPairs()) { gIncludeNoConnectPairs() = true; }
  ~NoConnectPairsOn() { gIncludeNoConnectPairs() = kept_; }
  // A copy would put the option back a second time, possibly after another guard had set it, so
  // copying is ruled out.
  NoConnectPairsOn(const NoConnectPairsOn&) = delete;
  NoConnectPairsOn& operator=(const NoConnectPairsOn&) = delete;

 private:
  bool kept_;
};

// Compares board objects by identity, not by name. The state holds the two boards weakly, so a
// board that has been released gives false, as does a part without a board record.
bool OnCompareBoard(const clsPart& part, bool second) {
  const auto board = second ? gCompareState().CompareCB2.lock() : gCompareState().CompareCB1.lock();
  return board && part.MyCB() && part.MyCB()->CB.get() == board.get();
}

// The listed partner comes first because gfPartPassesMatchCheck has set it for the report being
// built. For a renamed part it is the part at the same location, which the two match links would
// not give.
std::shared_ptr<clsPart> PartnerOf(const clsPart& part) {
  if (auto listed = part.ListPart()) return listed;
  if (auto matched = part.MatchPart()) return matched;
  return part.MatchName();
}

std::string UpperText(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}

// Walks one board's nets and appends those that pass the connect, pair, coverage and pads tests,
// in that order. The marks it sets carry over to the next call: when A1 is listed from board 1,
// its partner A2 is marked too, so the walk over board 2 skips A2 and the pair takes one row. The
// caller has to clear the marks before the first call.
void AddNetsToList(const std::vector<std::shared_ptr<clsNet>>& nets,
                   std::vector<std::shared_ptr<clsNet>>& list, int32_t check, int32_t probeCheck,
                   int32_t mode, int32_t option) {
  const auto board2 = gCompareState().CompareCB2.lock();
  for (const auto& net : nets) {
    if (!net || !net->IncludeNetConnect(mode) || net->AddedToCollection) continue;
    // The pair in board order: a board-2 net with a partner stands second.
    std::shared_ptr<clsNet> first = net, second = net->MatchingNet.lock();
    if (second && board2 && net->pfCB() == board2.get()) std::swap(first, second);
    if (!gfNetPairIncluded(first.get(), second.get(), check)) continue;
    // Coverage is asked of the pair's first net, so for a board-2 net with a partner the answer
    // comes from the board-1 net.
    if (!first->IncludeProbeCoverage(probeCheck, 0)) continue;
    // The pads option asks the pair's board-2 net, which is the net itself when it lies on board 2
    // without a partner (a new net).
    const std::shared_ptr<clsNet> member2 =
        second ? second : (board2 && net->pfCB() == board2.get() ? net : nullptr);
    // No board-2 net stands behind this one, so there is nothing to ask about pads and the pads
    // option does not hold the net back.
    if (!member2) {
      list.push_back(net);
      net->AddedToCollection = true;
    } else if (member2->IncludeNetPadsAvailable(option, first->HasMatchingDrilledAlternates())) {
      // The net being walked goes into the list, not the pair's first net, so a row may hold a
      // board-2 net even though the tests ran in board order.
      list.push_back(net);
      // Both members are marked. For a new net without a partner, first and member2 are the same
      // net.
      first->AddedToCollection = true;
      member2->AddedToCollection = true;
    }
  }
}

}  // namespace

// When set, a package change also counts if just one of the two parts has a package name; see
// check 2 of gfPartPassesChangeCheck.
bool& gIncludeNoPackage() {
  static bool include = false;
  return include;
}

// When set, gsBuildComparePartList keeps parts with fewer than two pins, which are otherwise left
// out before any match test.
bool& gIncludeSinglePinParts() {
  static bool include = false;
  return include;
}

// Kind 0 takes all of board 1 and the unmatched probes of board 2, so a matched pair appears once,
// by its board-1 probe. Kind 1 takes the unmatched and kind 2 the matched probes of board 1, kind
// 3 the unmatched ones of board 2. Any other kind, or a missing collection, leaves the list empty.
// The list is emptied before the sources are read, so it must not be one of them.
void gsBuildCompareProbeList(const platform::KeyedCollection<clsProbe>* probes1,
                             const platform::KeyedCollection<clsProbe>* probes2, int32_t listKind,
                             platform::KeyedCollection<clsProbe>& list) {
  list = platform::KeyedCollection<clsProbe>();
  if (!probes1 || !probes2) return;
  const bool take1All = listKind == 0, take1Unmatched = listKind == 1, take1Matched = listKind == 2;
  const bool take2Unmatched = listKind == 0 || listKind == 3;
  for (const auto& p : *probes1) {
    if (!p) continue;
    const bool matched = p->MatchProbe() != nullptr;
    if (take1All || (take1Unmatched && !matched) || (take1Matched && matched)) {
      p->WhichCB = 1;
      // The leading board digit keeps equal IDs of the two boards apart: ID 12 becomes "112" on
      // board 1 and "212" on board 2.
      list.Add(p, "1" + std::to_string(p->ID));
    }
  }
  for (const auto& p : *probes2) {
    if (!p || !take2Unmatched || p->MatchProbe()) continue;
    p->WhichCB = 2;
    list.Add(p, "2" + std::to_string(p->ID));
  }
}

// Codes 1, 2 and 3 exclude one another: neither alternates nor access pads, alternates, access
// pads without alternates. Code 4 joins 2 and 3. The pads are asked of the matching net, so a net
// with neither a partner nor alternates fails all four. Code 0 gives false here, which is why
// gsFilterCompareProbes tests for 0 before it calls.
bool gfNetAlternateAccessTest(const clsNet* net, int32_t code) {
  if (!net) return false;
  const bool alternates = net->HasMatchingDrilledAlternates();
  const auto matching = net->MatchingNet.lock();
  const bool accessPads = matching && matching->HasICTAccessPads(4, nullptr, 0) != 0;
  switch (code) {
    case 1: return !alternates && matching && !accessPads;
    case 2: return alternates;
    case 3: return !alternates && matching && accessPads;
    case 4: return alternates || (matching && accessPads);
    default: return false;
  }
}

void gsFilterCompareProbes(const platform::KeyedCollection<clsProbe>& probes,
                           platform::KeyedCollection<clsProbe>& list, const ProbeReportKind& kind) {
  list = platform::KeyedCollection<clsProbe>();
  const int32_t listFilter = Program().window.listFilter;
  // The guard needs a name: an unnamed temporary would end with this statement and put the option
  // back before the loop starts.
  NoConnectPairsOn pairs;
  for (const auto& p : probes) {
    if (!p) continue;
    std::string description;
    if (!p->IncludeProbePad(kind.PadTest, gMinPadSize(), description, kind.PadFilter)) continue;
    const bool clearance = gfProbePassesPartSepFilter(*p, kind.ClearanceTest);
    auto net = p->Net(1);
    bool passes = false;
    if (!net) {
      // A probe without a net cannot answer a question about nets, so it passes just where the
      // kind asks for neither a net match nor coverage. The kind's connect and change codes are
      // not looked at here.
      passes = kind.NetMatchTest == 0 && kind.CoverageTest == 0 && clearance && p->IncludeInList(listFilter);
    } else {
      // Two different pairs are tested: the net with its matching net on the other board, and the
      // net with the probe's own second net.
      passes = net->IncludeNetConnect(kind.NetConnect) &&
               gfNetPairIncluded(net.get(), net->MatchingNet.lock().get(), kind.NetMatchTest) &&
               gfNetPairIncluded(net.get(), p->Net(2).get(), kind.NetChangeTest) && clearance &&
               p->IncludeInList(listFilter) &&
               (kind.CoverageTest == 0 || gfNetAlternateAccessTest(net.get(), kind.CoverageTest));
    }
    if (passes) list.Add(p, std::to_string(p->ID));
  }
}

// Follows one pin to its counterpart on the partner part and tests the net of the first pin. The
// pin counts from 1. Without a partner, a matching pin or a net on the first pin the answer is
// false, and so it is for a check other than 6 to 9.
bool gfIsPinAffected(clsPart& part, int32_t pin, int32_t check, int32_t netConnectMode, int32_t netMatchMode,
                     bool noUsedAlternates, bool record) {
  const auto partner = PartnerOf(part);
  if (!partner || !part.QXPart() || !partner->QXPart() || !part.MyCB()) return false;
  qsb::Part& p1 = *part.QXPart();
  qsb::Part& p2 = *partner->QXPart();
  if (pin < 1 || pin > p1.PinCount()) return false;
  auto net1 = part.MyCB()->GetNetFromNetID(p1.PinNetID(pin));
  const std::string name1 = p1.PinName(pin);
  const int32_t pin2 = gfFindMatchingPin(p1, p2, pin);
  if (pin2 < 1) return false;
  auto net2 = partner->MyCB() ? partner->MyCB()->GetNetFromNetID(p2.PinNetID(pin2)) : nullptr;
  const std::string name2 = p2.PinName(pin2);
  if (!net1 || !net1->IncludeNetConnect(netConnectMode)) return false;
  bool affected = false;
  const int32_t probes = net1->CompareProbeCount(0);
  switch (check) {
    // The net expected on the other board is compared with the one found at the matching pin. If
    // both are null they are equal and the pin counts as unchanged; if one is null the pin is
    // affected.
    case 9: affected = net1->MatchingNet.lock() != net2; break;
    case 6:
      // All of the net's probes must be missing, and there must be at least one: with 3 probes and
      // 2 missing the pin is not affected. A net that has no probes belongs to check 8.
      if (net1->IncludeNetMatch(netMatchMode) && probes > 0 && net1->MissingProbesCount(0) == probes) {
        affected = true;
        if (noUsedAlternates) {
          // One alternate in use is enough to clear the pin, since the net is then still probed.
          for (int32_t i = 0; i < net1->CompareProbeCount(1); ++i)
            if (auto alt = net1->CompareProbe(i, 1); alt && alt->UsedAsAlternate) affected = false;
        }
      }
      break;
    case 7:
      if (net1->IncludeNetMatch(netMatchMode) && probes > 0) {
        const int32_t small = net1->ComparePadSizeCount(0, gMinPadSize());
        // As with lost probes, one probe on a pad that is large enough keeps the pin out: 3 probes
        // with 2 on small pads do not count.
        affected = small >= 1 && small == probes;
      }
      break;
    case 8: affected = net1->IncludeNetMatch(netMatchMode).has_value() && probes == 0; break;
    default: break;
  }
  if (affected && record) {
    // Both parts get an entry, each under its own pin name and net, so the pair can be read from
    // either side.
    part.AddPinAffected(name1, net1.get(), check);
    partner->AddPinAffected(name2, net2.get(), check);
  }
  return affected;
}

// Besides answering, this sets the list partner that gfIncludePartInList reads next. Where both
// links exist, MatchPart is preferred to MatchName. Code 0 passes any part, even with no partner
// at all. A code that fails leaves the list partner as it was, so it has to be cleared before the
// run.
bool gfPartPassesMatchCheck(clsPart& part, int32_t check) {
  switch (check) {
    case 0: part.SetListPart(part.MatchPart() ? part.MatchPart() : part.MatchName()); return true;
    case 1:
      if (!part.MatchPart()) return false;
      part.SetListPart(part.MatchPart());
      return true;
    case 2:
      if (!part.MatchName()) return false;
      part.SetListPart(part.MatchName());
      return true;
    case 3:
      if (!part.MatchPart() && !part.MatchName()) return false;
      part.SetListPart(part.MatchPart() ? part.MatchPart() : part.MatchName());
      return true;
    case 4: {
      auto location = part.MatchLocation();
      // A part at the same location counts as renamed when the names differ under the first match
      // filter. If they are equal under it, the part is not a rename.
      if (!location || gfMatchFilterEqual(location->Name(), part.Name(), MatchFilters()[0])) return false;
      part.SetListPart(location);
      return true;
    }
    case 5:
    case 6:
      // Code 5 wants an unmatched part of board 1 (missing on board 2), code 6 an unmatched part
      // of board 2 (new there). The board test tells the two apart when parts of both boards are
      // walked.
      if (!OnCompareBoard(part, check == 6) || part.MatchPart() || part.MatchName()) return false;
      part.SetListPart(nullptr);
      return true;
    default: return false;
  }
}

// Check 10 asks that all pins pass, the other checks that at least one does. Those others also
// record the affected pins on both parts as they go.
bool gfPartPinsPassCheck(clsPart& part, int32_t check, int32_t mode, bool noUsedAlternates) {
  if (!part.QXPart()) return false;
  const int32_t pins = part.QXPart()->PinCount();
  if (check == 10) {
    int32_t probed = 0;
    for (int32_t i = 1; i <= pins; ++i) {
      auto net = part.MyCB() ? part.MyCB()->GetNetFromNetID(part.QXPart()->PinNetID(i)) : nullptr;
      // Pins are counted, not nets: two pins on one probed net add 2. A part without pins passes,
      // as 0 equals 0.
      if (net && net->CompareProbeCount(0) > 0) ++probed;
    }
    return probed == pins;
  }
  bool any = false;
  for (int32_t i = 1; i <= pins; ++i) {
    // Check 9 looks at connected nets (mode 0) whatever mode the caller chose. The 8 has no
    // effect, because that check does not read the match mode.
    const bool hit = check == 9 ? gfIsPinAffected(part, i, 9, 0, 8, noUsedAlternates, true)
                                : gfIsPinAffected(part, i, check, mode, 0, noUsedAlternates, true);
    any = any || hit;  // every pin is examined so that each affected one is recorded
  }
  return any;
}

// Tests one kind of change and, if it is found, stores its code on the part with SetPartMatch.
// Checks 0, 3, 8 and 10 return directly and store no code.
bool gfPartPassesChangeCheck(clsPart& part, clsPart* partner, int32_t check, int32_t mode,
                             bool noUsedAlternates) {
  if (check != 0 && check != 8 && check != 10 && !partner) return false;
  bool passes = false;
  int32_t code = 0;
  switch (check) {
    case 0: return true;
    case 1:
      passes = part.QXPart() && partner->QXPart() && gfPartValueChanged(*part.QXPart(), *partner->QXPart());
      code = 1;
      break;
    case 2: {
      if (!part.QXPart() || !partner->QXPart()) return false;
      const std::string a = UpperText(part.QXPart()->PackageRef()),
                        b = UpperText(partner->QXPart()->PackageRef());
      // Names that differ in case alone are equal. "SO8" against an empty name counts as a change
      // just when gIncludeNoPackage is set; two empty names are equal and do not count.
      passes = a != b && ((!a.empty() && !b.empty()) || gIncludeNoPackage());
      code = 2;
      break;
    }
    case 3: return part.MatchLocation().get() == partner;
    case 4:
      // A shift along one axis beyond the tolerance is enough, and so is a change of board side
      // with no shift at all.
      passes = std::fabs(part.DifX) > kPartShiftTolerance || std::fabs(part.DifY) > kPartShiftTolerance ||
               (part.QXPart() && partner->QXPart() && part.QXPart()->Side() != partner->QXPart()->Side());
      code = 4;
      break;
    case 5:
      passes = !part.FootPrintMatch;
      code = 5;
      break;
    case 6:
      passes = gfPartPinsPassCheck(part, 6, mode, noUsedAlternates);
      code = 6;
      break;
    case 7:
      passes = gfPartPinsPassCheck(part, 7, mode, false);
      code = 7;
      break;
    case 8: return gfPartPinsPassCheck(part, 8, mode, noUsedAlternates);
    case 9:
      passes = gfPartPinsPassCheck(part, 9, mode, noUsedAlternates);
      code = 9;
      break;
    case 10: return gfPartPinsPassCheck(part, 10, mode, noUsedAlternates);
    default: return false;
  }
  if (passes) part.SetPartMatch(0, code);
  return passes;
}

// The order matters: the match check picks the partner, and the change check then compares the
// part with it. A part that passes is marked together with its partner, so that the walk over the
// other board does not list the pair again.
bool gfIncludePartInList(clsPart& part, int32_t matchCheck, int32_t changeCheck, int32_t mode,
                         bool includeSinglePin, bool noUsedAlternates) {
  try {
    if (part.AddedToCollection) return false;
    // The limit also drops parts with no pins, not just those with one.
    if (part.QXPart() && part.QXPart()->PinCount() < 2 && !includeSinglePin) return false;
  } catch (...) {
  }
  try {
    if (!gfPartPassesMatchCheck(part, matchCheck)) return false;
  } catch (...) {
  }
  auto partner = part.ListPart();
  try {
    if (!gfPartPassesChangeCheck(part, partner.get(), changeCheck, mode, noUsedAlternates)) {
      // The match check has already set the partner; it is taken back so that a part left out of
      // the list does not keep one.
      part.SetListPart(nullptr);
      return false;
    }
  } catch (...) {
  }
  part.AddedToCollection = true;
  if (partner) partner->AddedToCollection = true;
  // Checks 6, 7 and 9 are about single pins, so their PinsAffected is not overwritten. For the
  // other checks the whole part is concerned and the text is its pin total, such as "14".
  if (changeCheck != 6 && changeCheck != 7 && changeCheck != 9) {
    if (part.QXPart()) part.PinsAffected = std::to_string(part.QXPart()->PinCount());
    if (partner && partner->QXPart()) partner->PinsAffected = std::to_string(partner->QXPart()->PinCount());
  }
  return true;
}

// Board 1 is walked first, so a pair that passes there is listed by its board-1 part. Scope 0
// walks both boards, 1 and 2 just the one of that number.
void gsBuildComparePartList(const platform::KeyedCollection<clsPart>& parts1,
                            const platform::KeyedCollection<clsPart>& parts2, const PartReportKind& kind,
                            int32_t mode, std::vector<std::shared_ptr<clsPart>>& list) {
  list.clear();
  // The pins grid's pair may not be in the new list: the next row chosen is shown afresh.
  gCompareShown().Part1 = nullptr;
  gCompareShown().Part2 = nullptr;
  // Both boards are reset whatever the scope, because walking one board also marks and fills
  // partners on the other. Marks left from an earlier report would keep parts out of this one.
  for (const auto* parts : {&parts1, &parts2})
    for (const auto& p : *parts) {
      if (!p) continue;
      p->AddedToCollection = false;
      p->PinsAffected.clear();
      p->SetListPart(nullptr);
    }
  if (kind.BoardScope == 0 || kind.BoardScope == 1)
    for (const auto& p : parts1)
      if (p && gfIncludePartInList(*p, kind.MatchClass, kind.PartCompareTest, mode, gIncludeSinglePinParts(),
                                   false))
        list.push_back(p);
  if (kind.BoardScope == 0 || kind.BoardScope == 2)
    for (const auto& p : parts2)
      if (p && gfIncludePartInList(*p, kind.MatchClass, kind.PartCompareTest, mode, gIncludeSinglePinParts(),
                                   false))
        list.push_back(p);
}

void gsBuildCompareNetList(const std::vector<std::shared_ptr<clsNet>>& nets1,
                           const std::vector<std::shared_ptr<clsNet>>& nets2, const NetReportKind& kind,
                           int32_t mode, std::vector<std::shared_ptr<clsNet>>& list) {
  list.clear();
  for (const auto* nets : {&nets1, &nets2})
    for (const auto& n : *nets)
      if (n) n->AddedToCollection = false;
  // Tests 6 and 7 both run as pair check 7; what differs is the board whose nets are walked, board
  // 2 for test 6 and board 1 for test 7.
  if (kind.NetCompareTest == 6) {
    AddNetsToList(nets2, list, 7, kind.ProbeCoverageTest, mode, kind.PadsAvailableTest);
  } else if (kind.NetCompareTest == 7) {
    AddNetsToList(nets1, list, 7, kind.ProbeCoverageTest, mode, kind.PadsAvailableTest);
  } else {
    AddNetsToList(nets1, list, kind.NetCompareTest, kind.ProbeCoverageTest, mode, kind.PadsAvailableTest);
    // With a coverage test set, board-2 nets are not walked, so a net without a board-1 partner
    // does not appear.
    if (kind.ProbeCoverageTest == 0)
      AddNetsToList(nets2, list, kind.NetCompareTest, 0, mode, kind.PadsAvailableTest);
  }
}

// First gives each pin of part 1 its row, with pin j in row j - 1 and its counterpart beside it,
// then places the pins of part 2 not yet listed. At least one row remains, blank if neither part
// has pins.
void gsBuildComparePinRows(clsPart* part1, clsPart* part2, std::vector<ComparePinRow>& rows) {
  rows.assign(1, ComparePinRow{});
  qsb::Part* p1 = part1 ? part1->QXPart().get() : nullptr;
  qsb::Part* p2 = part2 ? part2->QXPart().get() : nullptr;
  auto netOf = [](clsPart* record, qsb::Part& part, int32_t pin) -> std::shared_ptr<clsNet> {
    return record->MyCB() ? record->MyCB()->GetNetFromNetID(part.PinNetID(pin)) : nullptr;
  };
  auto fill2 = [&](ComparePinRow& row, int32_t pin) {
    row.Pin2 = p2->PinName(pin);
    row.Net2 = netOf(part2, *p2, pin);
    row.ScanType2 = static_cast<int32_t>(p2->PinBoundaryScanType(pin));
    row.X2 = p2->PinX(pin), row.Y2 = p2->PinY(pin);
  };
  if (p1) {
    const int32_t pins = p1->PinCount();
    if (pins > 0) rows.resize(static_cast<size_t>(pins));
    for (int32_t j = 1; j <= pins; ++j) {
      ComparePinRow& row = rows[static_cast<size_t>(j - 1)];
      row.Pin1 = p1->PinName(j);
      row.Net1 = netOf(part1, *p1, j);
      row.ScanType1 = static_cast<int32_t>(p1->PinBoundaryScanType(j));
      row.X1 = p1->PinX(j), row.Y1 = p1->PinY(j);
      if (p2)
        if (const int32_t k = gfFindMatchingPin(*p1, *p2, j); k > 0) fill2(row, k);
    }
  }
  if (!p2) return;
  // Where the leftover pins start. With 3 pins on part 1 the first leftover goes to index 3, a new
  // row; without part 1 it goes to index 0 and uses the blank row.
  size_t next = p1 && p1->PinCount() > 0 ? rows.size() : 0;
  for (int32_t j = 1; j <= p2->PinCount(); ++j) {
    const std::string name = p2->PinName(j);
    bool listed = false;
    // Pins of part 2 placed by the first pass are recognised by name, ignoring case.
    for (const ComparePinRow& row : rows) listed = listed || platform::EqualsNoCase(row.Pin2, name);
    if (listed) continue;
    const int32_t k = p1 ? gfFindMatchingPin(*p2, *p1, j) : 0;
    // The match is tried again from part 2's side, and a pin that finds its counterpart this way
    // joins that pin's row instead of starting a new one.
    if (k >= 1 && static_cast<size_t>(k) <= rows.size()) {
      fill2(rows[static_cast<size_t>(k - 1)], j);
      continue;
    }
    if (next >= rows.size()) rows.resize(next + 1);
    // The reference is taken after the resize, which may move the rows in memory.
    ComparePinRow& row = rows[next++];
    fill2(row, j);
    // No pin of part 1 stands in this row, so the board-1 net is reached through the matching net
    // of the board-2 net.
    if (row.Net2) row.Net1 = row.Net2->MatchingNet.lock();
  }
}

// Rows start with the probes of net 1; those of net 2 then join the row of the same probe or are
// added below. If net 1 has probes A and B and net 2 has B and C, the rows are A alone, B on both
// sides and C alone.
void gsLoadNetProbeRows(clsNet* net1, clsNet* net2, std::vector<NetProbeRow>& rows, int32_t set) {
  rows.assign(1, NetProbeRow{});
  size_t used = 0;
  if (net1) {
    // Without a compared board 2 the net's list comes from its board's test points.
    if (!gCompareState().CompareCB2.lock()) net1->LoadProbesArray(static_cast<int16_t>(set));
    const int32_t n = net1->CompareProbeCount(set);
    if (n > 0) rows.assign(static_cast<size_t>(n), NetProbeRow{});
    for (int32_t i = 0; i < n; ++i) {
      rows[static_cast<size_t>(i)].Probe1 = net1->CompareProbe(i, set);
      rows[static_cast<size_t>(i)].Kind = set;
    }
    // Counts the filled rows, not the existing ones: if net 1 has no probes this is 0, and the
    // first probe of net 2 goes into the blank row.
    used = static_cast<size_t>(std::max(n, 0));
  }
  if (!net2) return;
  for (int32_t i = 0; i < net2->CompareProbeCount(set); ++i) {
    auto probe = net2->CompareProbe(i, set);
    bool shared = false;
    // A shared probe is the same object in both nets; equal IDs would not join two probes.
    for (NetProbeRow& row : rows)
      if (row.Probe1 && row.Probe1 == probe) {
        row.Probe2 = probe;
        shared = true;
        break;
      }
    if (shared) continue;
    if (used >= rows.size()) rows.resize(used + 1);
    rows[used].Probe2 = probe;
    rows[used].Kind = set;
    ++used;
  }
}

// Both tables are indexed by the code and must keep the same order and length as the range test.
// Only the long names of codes 5 and 7 end in a limit, shown in display units.
std::string gfPadCheckName(int32_t code, bool shortName) {
  static const char* const kLong[] = {"List All",
                                      "Probing Matching Pads",
                                      "Probing Shifted Or Missing Pads",
                                      "Probes Missing Pads",
                                      "Probing Unreliable Pads",
                                      "Probing Pads Smaller Than ",
                                      "Probing Masked Pads",
                                      "Probing Pads Shifted More Than ",
                                      "List Unprobed Nets"};
  static const char* const kShort[] = {"Any",        "Match",  "Problem", "Missing", "Unreliable",
                                       "Undersized", "Masked", "Shifted", "Unprobed"};
  if (code < 0 || code > 8) return "";
  if (shortName) return kShort[code];
  std::string name = kLong[code];
  if (code == 5 || code == 7) {
    float limit = code == 5 ? gMinPadSize() : gMinPadShift();
    // A shift limit of 0 is shown as 0.003 inches before conversion; the setting itself is not
    // changed.
    if (code == 7 && limit == 0) limit = 0.003f;
    name += platform::FormatSingle(gfConvInchesToDisplayUnits(limit, 3));
  }
  return name;
}

// The codes have gaps: 0, 3 and 6 have names and any other gives an empty string.
std::string gfNetConnectName(int32_t mode) {
  switch (mode) {
    case 6: return "All Nets";
    case 0: return "Connected Nets";
    case 3: return "No Connect Nets";
    default: return "";
  }
}

// Names the codes of gfPartPassesChangeCheck by position. Its checks 9 and 10 have no name here
// and give an empty string.
std::string gfChangeCheckName(int32_t code) {
  static const char* const kNames[] = {
      "List All",         "Value Changed",      "Package Changed", "Same Location And Footprint",
      "Location Changed", "Foot Print Changed", "Lost Probes",     "Probed On Undersized Pads",
      "Unprobed"};
  return code >= 0 && code <= 8 ? kNames[code] : "";
}

// Both tables follow the codes of gfPartPassesMatchCheck: 4 gives "Renamed" or "Renamed Parts". A
// new code needs an entry in each table and a wider range test.
std::string gfMatchCheckName(int32_t code, bool longName) {
  static const char* const kShort[] = {"Any", "Exact", "Name", "Name Or Both", "Renamed", "Missing", "New"};
  static const char* const kLong[] = {"List Parts Both Boards",
                                      "Match Both Part Names And Pins",
                                      "Match Part Names And Not Pins",
                                      "Match Part Names Or Both",
                                      "Renamed Parts",
                                      "Missing Parts On Board 2",
                                      "New Parts On Board 2"};
  if (code < 0 || code > 6) return "";
  return longName ? kLong[code] : kShort[code];
}

}  // namespace qx
