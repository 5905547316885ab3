// The compare record of one board side at pad level.
#include "app/model/compare_layer.h"

#include <cmath>

#include "app/base/report_lines.h"
#include "app/base/string_helpers.h"
#include "app/base/units.h"
#include "app/model/compare_records.h"
#include "app/model/dft_pads.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Pairs the pads of two layers by place, then answers report questions from the result.
// RunFindPads fills from_, to_ and beads_; a filter call next picks entries from them into
// report_, and the text, location and net methods take a 0-based index into that list. The pad
// filter and the bead filter share the one list but write different entries, "a|b" against a bead
// record's number, so entries must be read with the methods of the filter run last. RunFindPads
// leaves the list as it was, so a filter has to follow it. MergeBeads works from beads_ directly
// and needs no filter.
constexpr float kBeadMergeReach = 0.001f;

std::string LengthText(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3)); }

std::string SizeTextOf(qsb::Layer& layer, int32_t pad) {
  const float w = layer.PadWidth(pad), h = layer.PadHeight(pad);
  return LengthText(w > 0 && h > 0 ? std::min(w, h) : w);
}

// A net ID of 0 or less stands for no net and reads "", as do a layer without a board and an ID
// the board does not know.
std::string NetNameOn(qsb::Layer* layer, int32_t netID) {
  if (!layer || netID <= 0 || !layer->GetCircuitBoard()) return "";
  auto net = layer->GetCircuitBoard()->Nets()->LookUpID(netID);
  return net ? net->Name() : "";
}

// A pad counts for the pad reports when the access pad rules take it (every pad without rules).
bool IsAccessPad(qsb::Layer& layer, int32_t pad) {
  clsDFTPads* rules = gDFTPads();
  if (!rules) return true;
  // These only fill the call's parameters; the yes or no it returns is all that is used here.
  bool undersized = false, maskedICT = false, maskedPreferred = false, singlePin = false;
  int32_t status = 0, partID = 0;
  return rules->PadIsProbeable(layer, pad, undersized, maskedICT, maskedPreferred, status, false, false,
                               partID, singlePin);
}

}  // namespace

// Board 2's place plus (dX, dY) is board 1's place, so the shift is subtracted when looking on
// board 2 and added when looking on board 1. With dX = 2, a board-1 pad at x = 5 is sought at x =
// 3 on board 2.
void clsLayer::RunFindPads(float dX, float dY) {
  if (!CompareFrom || !CompareTo) return;
  qsb::Layer& from = *CompareFrom;
  qsb::Layer& to = *CompareTo;
  const int32_t n1 = from.PadsCount(), n2 = to.PadsCount();
  // Pads are numbered from 1, so slot 0 is spare and an entry of 0 means no partner. The max keeps
  // the size valid should a count be negative.
  from_.assign(static_cast<size_t>(std::max(n1, 0)) + 1, 0);
  to_.assign(static_cast<size_t>(std::max(n2, 0)) + 1, 0);
  beads_.clear();
  // No pad moves while the pads are paired: the look-ups of each loop answer from cells.
  {
    // The inner block ends this batch before the one on board 1's layer is opened for the second
    // loop.
    const qsb::Layer::PadLookUpBatch toBatch(to);
    for (int32_t i = 1; i <= n1; ++i) {
      const float x = from.PadX(i), y = from.PadY(i);
      const int32_t j = to.FindPad(x - dX, y - dY);
      // When two board-1 pads find the same board-2 pad, both keep it in from_ but to_ holds only
      // the later one, so the two lists need not mirror each other.
      if (j > 0 && j <= n2) {
        from_[static_cast<size_t>(i)] = j;
        to_[static_cast<size_t>(j)] = i;
      }
      // The word may stand anywhere in the type and in any case, so "BEAD20" counts as a bead.
      if (platform::ContainsNoCase(from.PadType(i), "Bead")) {
        CompareBeadRecord bead;
        bead.FromPad = i;
        bead.ToPad = j > 0 ? j : 0;
        float xi = 0, yi = 0, width = 0, xs = 0, ys = 0, xe = 0, ye = 0;
        int32_t net = 0;
        // Without a trace the record keeps its zeros. Later steps rely on that: a TraceWidth of 0
        // is what bead codes 4 and 6 test, and an intercept of 0, 0 keeps the bead out of the
        // merge.
        if (to.FindTraceIntersept(x, y, xi, yi, width, net, &xs, &ys, &xe, &ye)) {
          bead.XIntercept = xi, bead.YIntercept = yi, bead.TraceWidth = width, bead.NetID = net;
          bead.XS = xs, bead.YS = ys, bead.XE = xe, bead.YE = ye;
        }
        beads_.push_back(bead);
      }
    }
  }
  const qsb::Layer::PadLookUpBatch fromBatch(from);
  for (int32_t j = 1; j <= n2; ++j) {
    // Only board-2 pads still without a partner are looked up the other way. This finds pairs
    // where a board-2 centre hits a board-1 pad although the board-1 centre hit nothing, and it
    // replaces a partner the board-1 pad already had.
    if (to_[static_cast<size_t>(j)] != 0) continue;
    const int32_t i = from.FindPad(to.PadX(j) + dX, to.PadY(j) + dY);
    if (i > 0 && i <= n1) {
      to_[static_cast<size_t>(j)] = i;
      from_[static_cast<size_t>(i)] = j;
    }
  }
}

bool clsLayer::PadPassesFilter(int32_t a, int32_t b, int32_t layerTest, float dX, float dY) const {
  if (a <= 0) return false;
  // A board-1 pad without a partner passes code 3 alone. Even code 0 lists only paired pads, and
  // the cases below can rely on both indexes being valid.
  if (b <= 0) return layerTest == 3;
  qsb::Layer& from = *CompareFrom;
  qsb::Layer& to = *CompareTo;
  switch (layerTest) {
    case 0: return true;
    case 7:
      // Code 7 wants the same pad type at a shifted place; the shift is added to board 2's pad so
      // that both points are in board 1's coordinates. A pair of different types falls under code
      // 9 instead.
      return from.QVPadType(a) == to.QVPadType(b) &&
             gfPadShifted(from.PadX(a), from.PadY(a), to.PadX(b) + dX, to.PadY(b) + dY);
    case 9: return from.QVPadType(a) != to.QVPadType(b);
    default: return false;
  }
}

// Codes 2 and 3 look at the partner pad (none, or one out of place), codes 4 and 5 at the trace
// (none, or one out of place), and code 6 takes what either 4 or 5 takes.
bool clsLayer::BeadPassesFilter(const CompareBeadRecord& r, int32_t layerTest) const {
  if (r.FromPad == 0 || !CompareFrom) return false;
  const float x = CompareFrom->PadX(r.FromPad), y = CompareFrom->PadY(r.FromPad);
  const bool traceShifted = gfPadShifted(x, y, r.XIntercept, r.YIntercept);
  switch (layerTest) {
    case 0: return true;
    case 2: return r.ToPad == 0;
    case 3:
      return r.ToPad > 0 && CompareTo &&
             gfPadShifted(x, y, CompareTo->PadX(r.ToPad), CompareTo->PadY(r.ToPad));
    case 4: return r.TraceWidth == 0;
    case 5: return traceShifted;
    case 6: return r.TraceWidth == 0 || traceShifted;
    default: return false;
  }
}

void clsLayer::psFilterLayerRecords(int32_t layerTest) {
  report_.clear();
  for (size_t r = 0; r < beads_.size(); ++r)
    if (BeadPassesFilter(beads_[r], layerTest)) report_.push_back(std::to_string(r));
  ReportCount = static_cast<int32_t>(report_.size());
}

// Works on the pairs RunFindPads stored, so it must run with the same two layers; before any
// pairing from_ and to_ are empty and the list stays empty. A pad 3 paired with pad 5 becomes
// "3|5", and a pad 3 without a partner becomes "3|0" under code 3.
void clsLayer::psFilterLayerPads(int32_t layerTest, float dX, float dY) {
  report_.clear();
  ReportCount = 0;
  if (!CompareFrom || !CompareTo) return;
  for (size_t a = 1; a < from_.size(); ++a) {
    const auto pad = static_cast<int32_t>(a);
    if (IsAccessPad(*CompareFrom, pad) && PadPassesFilter(pad, from_[a], layerTest, dX, dY))
      report_.push_back(std::to_string(pad) + "|" + std::to_string(from_[a]));
  }
  for (size_t b = 1; b < to_.size(); ++b) {
    const auto pad = static_cast<int32_t>(b);
    if (to_[b] == 0 && IsAccessPad(*CompareTo, pad) && PadPassesFilter(0, pad, layerTest, dX, dY))
      report_.push_back("0|" + std::to_string(pad));
  }
  ReportCount = static_cast<int32_t>(report_.size());
}

// Splits "3|5" into {3, 5}. An index outside the list or an entry that does not parse gives {0,
// 0}, which callers treat as no pad on either board because pad numbers start at 1.
std::pair<int32_t, int32_t> clsLayer::PadEntry(int32_t reportIndex) const {
  if (reportIndex < 0 || static_cast<size_t>(reportIndex) >= report_.size()) return {0, 0};
  const std::string& entry = report_[static_cast<size_t>(reportIndex)];
  const size_t bar = entry.find('|');
  int32_t a = 0, b = 0;
  if (bar == std::string::npos || !platform::TryParseInt32(entry.substr(0, bar), a) ||
      !platform::TryParseInt32(entry.substr(bar + 1), b))
    return {0, 0};
  return {a, b};
}

clsLayer::EntryTexts clsLayer::PadEntryTexts(int32_t reportIndex, float dX, float dY) const {
  EntryTexts t;
  const auto [a, b] = PadEntry(reportIndex);
  t[0] = {"1", "2"};
  // One routine fills either board's half of the columns; the member pointer picks first or
  // second. A missing pad gets "Missing" as its type and leaves size, place and net blank.
  auto side = [&](qsb::Layer* layer, int32_t pad, float ox, float oy,
                  std::string EntryTexts::value_type::*field) {
    if (!layer || pad < 1) {
      t[1].*field = "Missing";
      return;
    }
    t[1].*field = layer->PadType(pad);
    t[2].*field = SizeTextOf(*layer, pad);
    t[3].*field = LengthText(layer->PadX(pad) + ox);
    t[4].*field = LengthText(layer->PadY(pad) + oy);
    t[5].*field = NetNameOn(layer, layer->PadNetID(pad));
  };
  side(CompareFrom.get(), a, 0, 0, &EntryTexts::value_type::first);
  // Board 2's places are shown with the shift added, so a matching pair reads alike: x = 3 on
  // board 2 with dX = 2 reads as 5.
  side(CompareTo.get(), b, dX, dY, &EntryTexts::value_type::second);
  return t;
}

clsLayer::EntryTexts clsLayer::BeadEntryTexts(int32_t reportIndex) const {
  EntryTexts t;
  int32_t index = -1;
  // The entry is a position in beads_, checked against the present size because the records may
  // have been rebuilt since the list was made. A bad entry returns with every column blank, the
  // board numbers too.
  if (reportIndex < 0 || static_cast<size_t>(reportIndex) >= report_.size() ||
      !platform::TryParseInt32(report_[static_cast<size_t>(reportIndex)], index) || index < 0 ||
      static_cast<size_t>(index) >= beads_.size())
    return t;
  const CompareBeadRecord& r = beads_[static_cast<size_t>(index)];
  t[0] = {"1", "2"};
  if (CompareFrom && r.FromPad > 0) {
    qsb::Layer& from = *CompareFrom;
    t[1].first = from.PadType(r.FromPad);
    t[2].first = SizeTextOf(from, r.FromPad);
    t[3].first = LengthText(from.PadX(r.FromPad));
    t[4].first = LengthText(from.PadY(r.FromPad));
    t[5].first = NetNameOn(&from, from.PadNetID(r.FromPad));
  } else {
    t[1].first = "Missing";
  }
  if (CompareTo && r.ToPad > 0) {
    qsb::Layer& to = *CompareTo;
    t[1].second = to.PadType(r.ToPad);
    t[2].second = SizeTextOf(to, r.ToPad);
    t[3].second = LengthText(to.PadX(r.ToPad));
    t[4].second = LengthText(to.PadY(r.ToPad));
    t[5].second = NetNameOn(&to, to.PadNetID(r.ToPad));
  } else {
    // Without a partner pad the trace under the bead stands in: its width goes into the type and
    // size columns and its net into the last, while X and Y stay blank. With no trace either, the
    // type reads "Missing".
    t[1].second = r.TraceWidth > 0 ? "Trace: " + LengthText(r.TraceWidth) : "Missing";
    if (r.TraceWidth > 0) t[2].second = LengthText(r.TraceWidth);
    t[5].second = NetNameOn(CompareTo.get(), r.NetID);
  }
  return t;
}

void clsLayer::gsEntryLines(const EntryTexts& texts, const std::vector<bool>& shown,
                            const std::vector<int16_t>& widths, const std::string& delimiter,
                            std::string& line1, std::string& line2) {
  line1.clear();
  line2.clear();
  int16_t position = 1;
  // Column numbers start at 1: texts is read at c - 1, but shown and widths at c, so their element
  // 0 is never used. A column past the end of shown counts as hidden.
  for (size_t c = 1; c <= 6; ++c) {
    // The net column has no flag of its own: it is always written.
    if (c <= 5 && (c >= shown.size() || !shown[c])) continue;
    const auto& [t1, t2] = texts[c - 1];
    if (delimiter == "|") {
      line1 = gfAddTextAtColumnKept(line1, t1, position);
      line2 = gfAddTextAtColumnKept(line2, t2, position);
      // Hidden columns were skipped above and take no room. With widths 6 and 10 for columns 1 and
      // 2, the texts start at 1, 7 and 17; if column 1 is hidden, column 2 starts at 1.
      if (c <= 5 && c < widths.size()) position = static_cast<int16_t>(position + widths[c]);
    } else {
      line1 = line1.empty() ? t1 : line1 + delimiter + t1;
      line2 = line2.empty() ? t2 : line2 + delimiter + t2;
    }
  }
}

// Uses the same column rule as gsEntryLines, so a search looks only at columns the lines would
// print, the net column included. Change both together.
bool clsLayer::gfEntryHasText(const EntryTexts& texts, const std::vector<bool>& shown,
                              const std::string& find, bool wholeText) {
  for (size_t c = 1; c <= 6; ++c) {
    if (c <= 5 && (c >= shown.size() || !shown[c])) continue;
    if (gfTextContains(find, texts[c - 1].first, wholeText) ||
        gfTextContains(find, texts[c - 1].second, wholeText))
      return true;
  }
  return false;
}

// Board 1's pad is preferred and board 2's is used only when there is none. On false, x and y keep
// the caller's values.
bool clsLayer::GetPadLocation(int32_t reportIndex, float& x, float& y) const {
  const auto [a, b] = PadEntry(reportIndex);
  if (a > 0 && CompareFrom) {
    x = CompareFrom->PadX(a), y = CompareFrom->PadY(a);
    return true;
  }
  if (b > 0 && CompareTo) {
    x = CompareTo->PadX(b), y = CompareTo->PadY(b);
    return true;
  }
  return false;
}

bool clsLayer::GetBeadLocation(int32_t reportIndex, float& x, float& y) const {
  int32_t index = -1;
  if (reportIndex < 0 || static_cast<size_t>(reportIndex) >= report_.size() ||
      !platform::TryParseInt32(report_[static_cast<size_t>(reportIndex)], index) || index < 0 ||
      static_cast<size_t>(index) >= beads_.size() || !CompareFrom)
    return false;
  x = CompareFrom->PadX(beads_[static_cast<size_t>(index)].FromPad);
  y = CompareFrom->PadY(beads_[static_cast<size_t>(index)].FromPad);
  return true;
}

// Each output is set only when a net is found and otherwise keeps what the caller passed in, so
// callers that reuse the pointers must clear them first.
void clsLayer::GetPadNets(int32_t reportIndex, std::shared_ptr<qsb::Net>& net1,
                          std::shared_ptr<qsb::Net>& net2) const {
  const auto [a, b] = PadEntry(reportIndex);
  auto netOf = [](qsb::Layer* layer, int32_t pad) -> std::shared_ptr<qsb::Net> {
    if (!layer || pad < 1 || !layer->GetCircuitBoard()) return nullptr;
    return layer->GetCircuitBoard()->Nets()->LookUpID(layer->PadNetID(pad));
  };
  if (auto n = netOf(CompareFrom.get(), a)) net1 = n;
  if (auto n = netOf(CompareTo.get(), b)) net2 = n;
}

void clsLayer::GetBeadNets(int32_t reportIndex, std::shared_ptr<qsb::Net>& net1,
                           std::shared_ptr<qsb::Net>& net2) const {
  int32_t index = -1;
  if (reportIndex < 0 || static_cast<size_t>(reportIndex) >= report_.size() ||
      !platform::TryParseInt32(report_[static_cast<size_t>(reportIndex)], index) || index < 0 ||
      static_cast<size_t>(index) >= beads_.size())
    return;
  const CompareBeadRecord& r = beads_[static_cast<size_t>(index)];
  if (CompareFrom && CompareFrom->GetCircuitBoard() && r.FromPad > 0)
    if (auto n = CompareFrom->GetCircuitBoard()->Nets()->LookUpID(CompareFrom->PadNetID(r.FromPad))) net1 = n;
  // Board 2's net is that of the trace found under the bead, not of the partner pad.
  if (CompareTo && CompareTo->GetCircuitBoard() && r.NetID > 0)
    if (auto n = CompareTo->GetCircuitBoard()->Nets()->LookUpID(r.NetID)) net2 = n;
}

int32_t clsLayer::Side() const { return CompareFrom ? static_cast<int32_t>(CompareFrom->Surface()) : 0; }

// The records are not changed by a merge, so a second call offers the same beads again until
// RunFindPads rebuilds them.
int32_t clsLayer::MergeBeads(BeadMergeCalls& beads) {
  int32_t added = 0;
  if (!CompareFrom || !CompareTo) return 0;
  try {
    for (const CompareBeadRecord& r : beads_) {
      // Skips beads that already have a pad on board 2 and those whose intercept is still 0, 0,
      // the mark of no trace found.
      if (r.ToPad != 0 || (r.XIntercept == 0 && r.YIntercept == 0)) continue;
      const float x = CompareFrom->PadX(r.FromPad), y = CompareFrom->PadY(r.FromPad);
      // Each axis is tested by itself: 0.0004 off in x and in y passes, 0.002 off in either does
      // not. Written as a negated "less than", the test also skips a distance that is not a
      // number.
      if (!(std::fabs(x - r.XIntercept) < kBeadMergeReach) ||
          !(std::fabs(y - r.YIntercept) < kBeadMergeReach))
        continue;
      // The rules may move the segment's ends, so they work on copies and the stored record keeps
      // the trace as found. The add must come after the rules, since it takes the adjusted ends.
      float xs = r.XS, ys = r.YS, xe = r.XE, ye = r.YE;
      if (!beads.SetBeadRules(r.XIntercept, r.YIntercept, Side(), r.TraceWidth, xs, ys, xe, ye)) continue;
      if (beads.AddBeadToTrace(*CompareTo, r.XIntercept, r.YIntercept, r.TraceWidth, r.NetID, xs, ys, xe, ye))
        ++added;
    }
  } catch (...) {
    // The beads added before the failure stay on board 2 and are counted.
  }
  return added;
}

}  // namespace qx
