// The row ticks of the design-for-test analysis's result lists: a ticked row puts the members of
// its category into the grid list beside the list, and colours its nets or parts on the board.
#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/base/fixture_lookups.h"
#include "app/probes/spring_force.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

bool IsTicked(const platform::ListItem* item) { return item && item->checked; }

// The test point indexes of a list from entry 0, without the one 0 of an empty list.
void TakeTestPointList(const std::vector<int32_t>& from, int32_t count, std::vector<int32_t>& to) {
  // With a count of zero or less the target stays as it was; a count larger than the source is cut
  // to the source's size.
  if (count <= 0) return;
  to.assign(from.begin(), from.begin() + std::min<size_t>(static_cast<size_t>(count), from.size()));
}

// The pointer leads into the table itself, so it holds only while the table is unchanged. Null
// means that no key matches.
const NetCategory* FindTickedNetCategory(const std::vector<NetCategory>& table, const std::string& key) {
  for (const NetCategory& c : table)
    if (platform::EqualsNoCase(c.Key, key)) return &c;
  return nullptr;
}

}  // namespace

// Side 1 fills the top list only, side 2 the bottom list only, and any other value fills both. A
// list left out is reset to its single 0 entry.
void clsDFTAnalysis::SetGridTestPads(int32_t Side, const TestPadCategory& Top, const TestPadCategory& Bottom) {
  const auto copy = [](const TestPadCategory& c, std::vector<int32_t>& to) {
    // Pads start at index 1, so Count + 1 entries are copied: a Count of 3 with {0, 5, 8, 9} takes
    // all four. The minimum guards against a Count larger than the list.
    to.assign(c.PadIndexes.begin(),
              c.PadIndexes.begin() + std::min<size_t>(static_cast<size_t>(c.Count) + 1, c.PadIndexes.size()));
    if (to.empty()) to.assign(1, 0);
  };
  GridTopPads.assign(1, 0);
  GridBottomPads.assign(1, 0);
  if (Side != 2) copy(Top, GridTopPads);
  if (Side != 1) copy(Bottom, GridBottomPads);
}

// Resets the probe grid, turns the ticked row's key into a list of test point indexes and
// refreshes the highlighting at the end, also for an unticked row. Without a main fixture nothing
// changes.
void clsDFTAnalysis::ProbesItemCheck(const platform::ListItem* lItem) {
  if (!MainFixture_) return;
  GridProbes.assign(1, 0);
  if (IsTicked(lItem)) {
    const std::string& key = lItem->key;
    const auto is = [&key](std::string_view name) { return platform::EqualsNoCase(key, name); };  // keys: any case
    const qsb::Fixture* set = MainFixture_.get();
    std::vector<int32_t> list;
    int32_t count = 0;
    // Joins the lists of several pad types and sorts them, since each type's list is appended
    // after the previous one. If types 4, 5 and 6 give {7}, {2, 9} and nothing, the result is {2,
    // 7, 9} with a count of 3.
    const auto byType = [&](std::initializer_list<int32_t> types) {
      std::vector<int32_t> part;
      for (int32_t type : types) {
        const int32_t n = gfListTestPointsByPadType(set, type, AnalysisSide_, part);
        // The part vector is shared by all the types, so only the first n entries are taken.
        list.insert(list.end(), part.begin(), part.begin() + std::min<size_t>(static_cast<size_t>(n), part.size()));
      }
      std::sort(list.begin(), list.end());
      count = static_cast<int32_t>(list.size());
    };
    if (is("TotalProbes")) {
      count = gfGetFixtureTPList(set, 0, AnalysisSide_, list);
    } else if (is("ProbeSep")) {
      TakeTestPointList(ProbeSepList, ProbeSepCount, list);
      count = ProbeSepCount;
    } else if (is("PartSep")) {
      TakeTestPointList(PartSepList, PartSepCount, list);
      count = PartSepCount;
    } else if (is("ProbePadSize")) {
      TakeTestPointList(PadRuleList, PadRuleCount, list);
      count = PadRuleCount;
    } else if (is("100M") || is("75M") || is("50M") || is("39M")) {
      // Families run from 1 for 100M to 4 for 39M; the TotalProbes row passes 0 in this place.
      const int16_t family = is("100M") ? 1 : is("75M") ? 2 : is("50M") ? 3 : 4;
      count = gfGetFixtureTPList(set, family, AnalysisSide_, list);
    } else if (is("Pads")) {
      byType({1});
    } else if (is("Vias")) {
      byType({2});
    } else if (is("Legs")) {
      byType({3});
    } else if (is("Beads")) {
      byType({8});
    } else if (is("BeadVias")) {
      byType({9});
    } else if (is("BeadPads")) {
      byType({10});
    } else if (is("Other")) {
      byType({4, 5, 6});
    }
    // A filled grid list starts with a real test point at entry 0, unlike the pad lists. When
    // nothing was found, the single 0 set above remains.
    if (count > 0) {
      list.resize(static_cast<size_t>(count));
      GridProbes = std::move(list);
    }
  }
  HighlightGridNets(0, true);
}

// PadSepType_ selects the source of the records: 2 for bead mask spacing, 0 for pad to pad,
// anything else for pad to part. Both grid lists start with one blank record, which is all that an
// unticked row leaves.
void clsDFTAnalysis::PadSpacingItemCheck(const platform::ListItem* lItem, clsBeadEdit* BeadsEdit) {
  GridTopSeparations.assign(1, PadSepRecord{});
  GridBottomSeparations.assign(1, PadSepRecord{});
  if (!IsTicked(lItem)) return;
  try {
    if (PadSepType_ == 2) {
      std::string caption;
      // The index is kept in a member, so it still names the last ticked bead mask rule after this
      // call.
      BeadMaskSpacingIndex = pfBeadMaskRule(lItem->key, caption);
      pfGetBeadMaskSeps(AnalysisSide_, BeadMaskSpacingIndex, BeadsEdit, GridTopSeparations, GridBottomSeparations);
    } else {
      std::string caption;
      int32_t type = 0;
      GetPadTypeRow(PadKeyAnyCase(lItem->key), caption, type);
      if (PadSepType_ == 0)
        pfFilterPadSeps(AnalysisSide_, type, GridTopSeparations, GridBottomSeparations);
      else
        pfFilterPadPartSeps(AnalysisSide_, type, GridTopSeparations, GridBottomSeparations);
    }
  } catch (...) {
    // A failure halfway may have left some records behind, so both lists go back to the blank
    // record.
    GridTopSeparations.assign(1, PadSepRecord{});
    GridBottomSeparations.assign(1, PadSepRecord{});
  }
}

void clsDFTAnalysis::TestPadsItemCheck(const platform::ListItem* lItem) {
  GridTopPads.assign(1, 0);
  GridBottomPads.assign(1, 0);
  if (!IsTicked(lItem)) return;
  try {
    // A negative index turns into a huge unsigned number, so the range test below rejects it too:
    // -1 becomes the largest size_t.
    const size_t category = static_cast<size_t>(GetTestPadCategoryIndex(PadKeyAnyCase(lItem->key)));
    if (category >= TopTestPads.size() || category >= BottomTestPads.size()) return;
    SetGridTestPads(AnalysisSide_, TopTestPads[category], BottomTestPads[category]);
  } catch (...) {
    GridTopPads.assign(1, 0);
    GridBottomPads.assign(1, 0);
  }
}

// Pads chooses between the coverage by test pads and the coverage by probes. GridNets is filled
// before HighlightGridNets, which receives a colour but no names.
void clsDFTAnalysis::TestCoverageItemCheck(const platform::ListItem* lItem, bool Pads) {
  GridNets.assign(1, std::string());
  const auto& table = Pads ? TestPadCoverageNets : ProbeCoverageNets;
  if (!IsTicked(lItem)) {
    HighlightGridNets(0, false);
    return;
  }
  const NetCategory* c = FindTickedNetCategory(table, lItem->key);
  if (c) GridNets = c->Names;
  // A ticked key that the table lacks leaves one empty name in the grid and uses the first
  // category's colour, or 0 when the table is empty.
  HighlightGridNets(c ? c->Color : table.empty() ? 0 : table[0].Color, false);
}

// Follows the same steps as TestCoverageItemCheck, on the critical net tables.
void clsDFTAnalysis::CriticalNetsItemCheck(const platform::ListItem* lItem, bool Pads) {
  GridNets.assign(1, std::string());
  const auto& table = Pads ? PadAccessCriticalNets : ProbeCriticalNets;
  if (!IsTicked(lItem)) {
    HighlightGridNets(0, false);
    return;
  }
  const NetCategory* c = FindTickedNetCategory(table, lItem->key);
  if (c) GridNets = c->Names;
  HighlightGridNets(c ? c->Color : table.empty() ? 0 : table[0].Color, false);
}

void clsDFTAnalysis::ProbeCoverageItemCheck(const platform::ListItem* lItem) {
  if (!MainFixture_) return;
  GridProbes.assign(1, 0);
  if (!IsTicked(lItem)) {
    HighlightGridNets(0, false);
    return;
  }
  const NetCategory* c = FindTickedNetCategory(ProbeCoverageNets, lItem->key);
  // An unknown key leaves the nets and their colouring alone; there is no fallback to the first
  // category's colour here.
  if (!c) return;
  GridNets = c->Names;
  HighlightGridNets(c->Color, false);
}

void clsDFTAnalysis::PartsCoverageItemCheck(const platform::ListItem* lItem) {
  GridParts.assign(1, std::string());
  if (!IsTicked(lItem)) return;
  std::string caption;
  int32_t count = 0, color = 0;
  psGetPartList(PartKeyAnyCase(lItem->key), GridParts, caption, count, color);
  // Earlier colours are cleared before the colour test below, so a category with colour 0 fills
  // the grid but leaves no part coloured by it.
  psResetPartColors();
  if (color == 0 || !CB_ || !CB_->Parts()) return;
  for (int32_t i = 0; i < PartsGridRowCount(); ++i) {
    const std::string& row = GridParts[static_cast<size_t>(i)];
    // The name to look up is taken out of the grid row by NetRowName; a row whose name matches no
    // part is skipped.
    if (auto part = CB_->Parts()->LookUp(NetRowName(row)))
      part->SetFillColor(qsb::qviSetColor::qvSCScreen, color);
  }
}

}  // namespace qx
