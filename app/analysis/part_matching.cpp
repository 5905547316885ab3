// Part matching of the revision compare.
#include "app/analysis/part_matching.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/base/tree_helpers.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The subtraction is done in double, and the small slack admits distances that float storage
// pushes just over the limit. 1.001f - 1.0f is about 0.00100005, slightly more than 0.001f, and
// still counts as equal.
bool WithinPinTolerance(float a, float b) {
  return std::fabs(static_cast<double>(a) - b) <= static_cast<double>(kPinPositionTolerance) + 1e-7;
}

// Rounds half to even at 4 decimals.
float RoundShift4(double value) { return static_cast<float>(std::nearbyint(value * 10000.0) / 10000.0); }

// A part's pin places, read once: the pin-by-pin searches below compare every pin of one part
// with every pin of the other, and each read of a place goes through the pin table.
struct PinPlaces {
  std::vector<float> x, y;  // pin i at i - 1
  explicit PinPlaces(qsb::Part& part) {
    // A negative pin count is taken as zero, since it would otherwise turn into a huge size in the
    // resize calls.
    const int32_t n = std::max(part.PinCount(), 0);
    x.resize(static_cast<size_t>(n));
    y.resize(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
      x[static_cast<size_t>(i - 1)] = part.PinX(i);
      y[static_cast<size_t>(i - 1)] = part.PinY(i);
    }
  }
  float X(int32_t pin) const { return x[static_cast<size_t>(pin - 1)]; }
  float Y(int32_t pin) const { return y[static_cast<size_t>(pin - 1)]; }
};

// The record collection is keyed by the part's ID written as text, so the lookup must format the
// ID the same way.
std::shared_ptr<clsPart> PartRecordOf(clsMyCircuitBoard& record, const qsb::Part& part) {
  return record.Parts().Item(platform::FormatInt(part.ID()));
}

std::shared_ptr<qsb::Part> LookUpPartName(qsb::CircuitBoard& board, const std::string& name) {
  if (name.empty()) return nullptr;
  return board.Parts()->LookUp(name);
}

}  // namespace

std::shared_ptr<qsb::Part> gfFindPartByName(qsb::CircuitBoard& board, const std::string& name,
                                            const MatchFilter& filter) {
  if (auto found = LookUpPartName(board, name)) return found;
  if (!filter.enabled) return nullptr;
  const std::string rewritten = gfApplyMatchSubstitutions(name, filter.defs);
  if (!platform::EqualsNoCase(rewritten, name))
    if (auto found = LookUpPartName(board, rewritten)) return found;
  // Each rule's prefix and suffix are both tried before the next rule, so an earlier rule wins.
  // The additions go on the original name, not on the rewritten one.
  for (const MatchDef& rule : filter.defs) {
    if (!rule.prefix.empty())
      if (auto found = LookUpPartName(board, rule.prefix + name)) return found;
    if (!rule.suffix.empty())
      if (auto found = LookUpPartName(board, name + rule.suffix)) return found;
  }
  return nullptr;
}

bool gfPinMatches(qsb::Part& part1, qsb::Part& part2, int32_t pin, int32_t& pin2) {
  pin2 = 0;
  if (pin < 1 || pin > part1.PinCount()) return false;
  const std::string alias = part1.PinAlias(pin);
  // An alias decides alone: if part 2 has no pin of that name, the pin fails, and the same-index
  // test below is not tried.
  if (!alias.empty()) {
    pin2 = part2.LookUpPin(alias);
    return pin2 > 0;
  }
  if (pin > part2.PinCount()) return false;
  if (!platform::EqualsNoCase(part1.PinName(pin), part2.PinName(pin))) return false;
  pin2 = pin;
  return true;
}

// One failing pin rejects the pair, while a part 1 without pins passes against any part 2. The
// test runs from part 1 only, so swapping the records can change the answer.
bool gfPartPinsMatch(const clsPart& record1, const clsPart& record2) {
  const auto& p1 = record1.QXPart();
  const auto& p2 = record2.QXPart();
  if (!p1 || !p2) return false;
  for (int32_t i = 1; i <= p1->PinCount(); ++i) {
    int32_t j = 0;
    if (!gfPinMatches(*p1, *p2, i, j)) return false;
  }
  return true;
}

// The pin's own name goes first and the alias second, the reverse of gfPinMatches, where an
// existing alias replaces the name.
int32_t gfFindMatchingPin(qsb::Part& part1, qsb::Part& part2, int32_t pin) {
  if (pin < 1 || pin > part1.PinCount()) return 0;
  int32_t found = part2.LookUpPin(part1.PinName(pin));
  if (found > 0) return found;
  const std::string alias = part1.PinAlias(pin);
  return alias.empty() ? 0 : std::max(part2.LookUpPin(alias), 0);
}

bool gfSetPinAliases(clsPart& record1, clsPart& record2, float offsetX, float offsetY) {
  const auto& p1 = record1.QXPart();
  const auto& p2 = record2.QXPart();
  // Missing parts or different pin counts return here, before any alias is touched.
  if (!p1 || !p2 || p1->PinCount() != p2->PinCount()) return false;
  const PinPlaces places1(*p1), places2(*p2);
  for (int32_t i = 1; i <= p1->PinCount(); ++i) {
    const float x = places1.X(i), y = places1.Y(i);
    int32_t partner = 0;
    // Takes the first pin within tolerance in index order, not the nearest one.
    for (int32_t j = 1; j <= p2->PinCount() && partner == 0; ++j)
      if (WithinPinTolerance(places2.X(j) + offsetX, x) && WithinPinTolerance(places2.Y(j) + offsetY, y))
        partner = j;
    // Aliases set for earlier pins are dropped again, so a pairing that fails halfway leaves none
    // behind on either part.
    if (partner == 0) {
      record1.ClearPinAliases();
      record2.ClearPinAliases();
      return false;
    }
    const std::string name1 = p1->PinName(i), name2 = p2->PinName(partner);
    // Each side stores the other's name: if pin "1" lies on pin "A", pin "1" gets the alias "A"
    // and pin "A" gets the alias "1". gfPinMatches then finds the partner by alias. Pins with
    // equal names need none.
    if (!platform::EqualsNoCase(name1, name2)) {
      p1->SetPinAlias(i, name2);
      p2->SetPinAlias(partner, name1);
    }
  }
  return true;
}

// Pin numbers play no part: pin 1 may lie on pin 4 of the other part. gfPartsSameLocation is the
// stricter test that compares equal indexes.
bool gfPinsCoincide(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY) {
  if (part1.PinCount() != part2.PinCount()) return false;
  const PinPlaces places1(part1), places2(part2);
  for (int32_t i = 1; i <= part1.PinCount(); ++i) {
    const float x = places1.X(i), y = places1.Y(i);
    bool found = false;
    for (int32_t j = 1; j <= part2.PinCount() && !found; ++j)
      found = WithinPinTolerance(places2.X(j) + offsetX, x) && WithinPinTolerance(places2.Y(j) + offsetY, y);
    if (!found) return false;
  }
  return true;
}

bool gfPartMoved(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY, float& dX, float& dY,
                 std::string& text) {
  // dX and dY are filled in even when the result is false, while text is written only for a moved
  // part. Rounding comes before the tolerance test, so a shift of 0.00204 becomes 0.002 and does
  // not count as a move.
  dX = RoundShift4(static_cast<double>(part2.XCenter()) - part1.XCenter() + offsetX);
  dY = RoundShift4(static_cast<double>(part2.YCenter()) - part1.YCenter() + offsetY);
  if (std::fabs(dX) <= kPartShiftTolerance && std::fabs(dY) <= kPartShiftTolerance) return false;
  // A shifted centre alone is not a move while every pin still lies on a pin of the other part.
  if (gfPinsCoincide(part1, part2, offsetX, offsetY)) return false;
  text = gfFormatXY(dX, dY);
  return true;
}

bool gfFootPrintMatch(qsb::Part& part1, qsb::Part& part2, bool noExchange, bool& exchanged) {
  exchanged = false;
  const int32_t n = part1.PinCount();
  if (n != part2.PinCount()) return false;
  // Parts without pins match only when an exchange is allowed.
  if (n == 0) return !noExchange;
  const PinPlaces places1(part1), places2(part2);
  const float x1 = places1.X(1), y1 = places1.Y(1), x2 = places2.X(1), y2 = places2.Y(1);
  auto pass = [&](bool turned) {
    for (int32_t i = 1; i <= n; ++i) {
      // Absolute distances drop the direction, so mirrored and half-turned patterns already match
      // in the plain pass: pins at (0,0), (1,0) agree with (0,0), (-1,0).
      const float dxi = std::fabs(places1.X(i) - x1), dyi = std::fabs(places1.Y(i) - y1);
      bool found = false;
      for (int32_t j = 1; j <= n && !found; ++j) {
        const float dxj = std::fabs(places2.X(j) - x2), dyj = std::fabs(places2.Y(j) - y2);
        // The turned pass swaps the axes, so (0,0), (1,0) agrees with (0,0), (0,1).
        found = turned ? WithinPinTolerance(dxj, dyi) && WithinPinTolerance(dyj, dxi)
                       : WithinPinTolerance(dxj, dxi) && WithinPinTolerance(dyj, dyi);
      }
      if (!found) return false;
      // Pin 1 pairs with pin 1 at distance zero, so this is set even if a later pin fails; read
      // exchanged together with the result.
      if (turned) exchanged = true;
    }
    return true;
  };
  if (pass(false)) return true;
  return !noExchange && pass(true);
}

bool gfPartsSameLocation(qsb::Part& part1, qsb::Part& part2, float offsetX, float offsetY) {
  if (part1.PinCount() != part2.PinCount()) return false;
  for (int32_t i = 1; i <= part1.PinCount(); ++i)
    if (!WithinPinTolerance(part1.PinX(i), part2.PinX(i) + offsetX) ||
        !WithinPinTolerance(part1.PinY(i), part2.PinY(i) + offsetY))
      return false;
  return true;
}

std::shared_ptr<qsb::Part> gfFindPartAtLocation(qsb::CircuitBoard& board, qsb::Part& part1, float offsetX,
                                                float offsetY) {
  // Offsets are added to part 2's places elsewhere, so they are subtracted here to express part
  // 1's centre in board 2's coordinates.
  auto found = board.Parts()->Find(part1.XCenter() - offsetX, part1.YCenter() - offsetY, part1.Side(), 0);
  if (!found) return nullptr;
  // A part of the same name is left to the name matching; this search is for parts that were
  // renamed in place.
  if (gfMatchFilterEqual(found->Name(), part1.Name(), MatchFilters()[0])) return nullptr;
  return gfPartsSameLocation(part1, *found, offsetX, offsetY) ? found : nullptr;
}

// Each part is tried by name first and then, on aligned boards, by place. The three links mean
// different things: MatchPart says that name and pins agree, MatchName the name alone,
// MatchLocation the same pin places. A record that has only the last two is tried again on another
// run.
void gsMatchCompareParts(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, bool aligned,
                         const CompareCancelCheck& cancelled) {
  if (!record2.CB) return;
  qsb::CircuitBoard& board2 = *record2.CB;
  const MatchFilter& partNames = MatchFilters()[0];
  for (const auto& r1 : record1.Parts()) {
    // The cancel check follows every record, also one that is not matched again.
    if (!r1 || r1->MatchPart() || !r1->QXPart()) {
      if (cancelled && cancelled()) break;
      continue;
    }
    try {
      qsb::Part& p1 = *r1->QXPart();
      if (auto p2 = gfFindPartByName(board2, p1.Name(), partNames)) {
        if (auto r2 = PartRecordOf(record2, *p2)) {
          // Must come before gfPartPinsMatch, which reads the aliases; without them, parts whose
          // pins were only renamed would fail the pin test.
          if (aligned) gfSetPinAliases(*r1, *r2, 0, 0);
          if (gfPartPinsMatch(*r1, *r2)) {
            r1->SetMatchPart(r2);
            r2->SetMatchPart(r1);
          }
          // Set whether or not the pins matched, so that later steps, such as the net index, still
          // have a partner for a part whose pins changed.
          r1->SetMatchName(r2);
          r2->SetMatchName(r1);
          if (aligned) {
            float dX = 0, dY = 0;
            std::string text;
            // The comma makes both assignments one statement under the if, so the shift is stored
            // only for a part that really moved.
            if (gfPartMoved(p1, *p2, 0, 0, dX, dY, text)) r1->DifX = dX, r1->DifY = dY;
            bool exchanged = false;
            r1->FootPrintMatch = r2->FootPrintMatch = gfFootPrintMatch(p1, *p2, false, exchanged);
            if (!r1->MatchLocation() && gfPartsSameLocation(p1, *p2, 0, 0)) {
              r1->SetMatchLocation(r2);
              r2->SetMatchLocation(r1);
            }
          }
        }
      }
      // Reached also when no part of that name was found. A name partner lying at the same place
      // has already set the link, and the search is then skipped.
      if (aligned && !r1->MatchLocation()) {
        if (auto p3 = gfFindPartAtLocation(board2, p1, 0, 0)) {
          if (auto r3 = PartRecordOf(record2, *p3)) {
            r1->SetMatchLocation(r3);
            r3->SetMatchLocation(r1);
          }
        }
      }
    } catch (...) {
      // a failing test of one part does not stop the walk
    }
    if (cancelled && cancelled()) break;
  }
}

}  // namespace qx
