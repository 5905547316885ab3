// The import wizard's comparison lists and the views that show them.
#include "app/reports/bom_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "app/base/array_sorts.h"
#include "app/base/eng_values.h"
#include "app/model/compare_records.h"
#include "app/reports/bom_merge.h"
#include "app/reports/bom_wizard.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kBcmCrLf = "\r\n";

std::vector<NameRule> BcmPartNumberRules() {
  std::vector<NameRule> rules;
  const auto& filters = MatchFilters();
  if (filters.size() < 3) return rules;
  for (const MatchDef& d : filters[2].defs) rules.push_back(NameRule{d.prefix, d.suffix, d.find, d.replacement});
  return rules;
}

bool BcmPartNumberFilterOn() {
  const auto& filters = MatchFilters();
  return filters.size() >= 3 && filters[2].enabled;
}

std::shared_ptr<clsPartsGroup> BcmPartner(const BomPartsGroups& other, const clsPartsGroup& g) {
  if (auto found = other.Find(g.Key())) return found;
  if (BcmPartNumberFilterOn()) return pfFindPartsGroup(other, g.Key());
  return nullptr;
}

BomWizard::GroupRow BcmSingleRow(const clsPartsGroup& g) {
  return {g.Key(), std::to_string(g.PartsCount()), g.PartsGroupString()};
}

BomWizard::GroupRow BcmPairRow(const clsPartsGroup& g1, const clsPartsGroup& g2) {
  BomWizard::GroupRow row;
  row.Keys = platform::EqualsNoCase(g1.Key(), g2.Key()) ? g1.Key() : g1.Key() + kBcmCrLf + g2.Key();
  row.Counts = g1.PartsCount() == g2.PartsCount()
                   ? std::to_string(g1.PartsCount())
                   : std::to_string(g1.PartsCount()) + kBcmCrLf + std::to_string(g2.PartsCount());
  row.Parts = g1.PartsGroupString() + kBcmCrLf + g2.PartsGroupString();
  return row;
}

}  // namespace

void psMergePartsLists(PartsList& combined, PartsList& unmatched, const std::vector<PartRecord>& a,
                       const std::vector<PartRecord>& b, bool includeUnmatched,
                       const std::function<void(int32_t index, int32_t count)>& progress) {
  psResetPartsList(combined);
  psResetPartsList(unmatched);
  const BomNameIndex index(b, gfBomPartNameRules());
  const int32_t count = static_cast<int32_t>(std::min<size_t>(a.size(), INT32_MAX));
  if (progress) progress(0, count);
  for (size_t i = 0; i < a.size(); ++i) {
    const PartRecord& item = a[i];
    if (progress) progress(static_cast<int32_t>(std::min<size_t>(i, INT32_MAX)), count);
    if (item.Part.empty()) continue;
    const int32_t found = index.Find(item.Part);
    if (found < 0) {
      if (includeUnmatched) combined.Items.push_back(item);
      unmatched.Items.push_back(item);
      continue;
    }
    PartRecord row;
    row.Part = item.Part;
    psCombineRecords(item, b[static_cast<size_t>(found)], row);
    combined.Items.push_back(std::move(row));
  }
  combined.Built = unmatched.Built = true;
}

int32_t psListMissingParts(std::vector<PartRecord>& out, const std::vector<PartRecord>& b,
                           const std::vector<PartRecord>& a) {
  out.clear();
  const BomNameIndex index(a, gfBomPartNameRules());
  for (const PartRecord& item : b)
    if (index.Find(item.Part) < 0) out.push_back(item);
  return static_cast<int32_t>(out.size());
}

void psBuildValueChanges(const std::vector<PartRecord>& a, const std::vector<PartRecord>& b, PartsList& out) {
  psResetPartsList(out);
  const BomNameIndex index(b, gfBomPartNameRules());
  for (const PartRecord& item : a) {
    if (item.Value.empty()) continue;
    const int32_t found = index.Find(item.Part);
    if (found < 0) continue;
    const PartRecord& partner = b[static_cast<size_t>(found)];
    if (!pfValueChanged(item.Value, partner.Value)) continue;
    PartRecord row;
    row.Part = item.Part;
    psCombineRecords(item, partner, row);
    out.Items.push_back(std::move(row));
  }
  out.Built = true;
}

bool psFindDuplicateParts(const std::vector<PartRecord>& items, PartsList& out) {
  psResetPartsList(out);
  out.Built = true;
  // A count per name instead of comparing every later item: the same rows in the same order.
  std::unordered_map<std::string, int32_t> total, seen;
  for (const PartRecord& r : items)
    if (!r.Part.empty()) ++total[platform::AsciiUpper(r.Part)];
  for (const PartRecord& r : items) {
    if (r.Part.empty()) continue;
    const std::string key = platform::AsciiUpper(r.Part);
    const int32_t later = total[key] - ++seen[key];
    for (int32_t i = 0; i < later; ++i) {
      if (out.Items.size() >= kBomDuplicateRowsLimit) return false;
      out.Items.push_back(r);
    }
  }
  return true;
}

void psBuildPartsGroups(BomPartsGroups& groups, const std::vector<PartRecord>& items) {
  BomPartsGroups made;
  for (const PartRecord& r : items) {
    if (r.Device.empty()) continue;
    auto group = made.Find(r.Device);
    if (!group) {
      group = std::make_shared<clsPartsGroup>();
      group->SetKey(r.Device);
      made.Add(group);
    }
    group->SetPart(0, r.Part);
  }
  std::vector<std::string> keys;
  for (const auto& g : made.Items()) keys.push_back(g->Key());
  std::vector<int32_t> order;
  gsSortTextKeys(keys, order);
  groups.Clear();
  for (int32_t i : order) groups.Add(made.Items()[static_cast<size_t>(i)]);
}

std::shared_ptr<clsPartsGroup> pfFindPartsGroup(const BomPartsGroups& groups, const std::string& key) {
  const std::vector<NameRule> rules = BcmPartNumberRules();
  for (const auto& g : groups.Items())
    if (gfMatchesNameRules(rules, key, g->Key()) || gfMatchesNameRules(rules, g->Key(), key)) return g;
  return nullptr;
}

bool pfGroupPartsFound(const clsPartsGroup& g1, const clsPartsGroup& g2) {
  for (int32_t p = 1; p <= g1.PartsCount(); ++p)
    if (g2.LookUpPart(g1.Part(p)) == 0) return false;
  return true;
}

void psMergeSearchResults(PartsList& combined, const std::vector<PartRecord>& results0,
                          const std::vector<PartRecord>& results1, const std::string& searchText) {
  psResetPartsList(combined);
  std::vector<std::string> terms;
  size_t start = 0;
  while (true) {
    const size_t bar = searchText.find('|', start);
    terms.push_back(searchText.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const PartRecord none;
  for (const std::string& term : terms) {
    size_t p = 0;
    for (const PartRecord& r1 : results0) {
      if (!platform::EqualsNoCase(r1.SearchTerm, term)) continue;
      while (p < results1.size() && !platform::EqualsNoCase(results1[p].SearchTerm, term)) ++p;
      PartRecord row;
      row.Part = r1.Part;
      if (p < results1.size()) {
        psCombineRecords(r1, results1[p], row);
        ++p;
      } else {
        psCombineRecords(r1, none, row);
      }
      combined.Items.push_back(std::move(row));
    }
    for (; p < results1.size(); ++p) {
      if (!platform::EqualsNoCase(results1[p].SearchTerm, term)) continue;
      PartRecord row;
      psCombineRecords(none, results1[p], row);
      combined.Items.push_back(std::move(row));
    }
  }
  combined.Built = true;
}

// ---- The wizard's views ----

namespace {

class BcmGroupRowSource final : public platform::DataGridSource {
 public:
  explicit BcmGroupRowSource(const std::vector<BomWizard::GroupRow>& rows) : rows_(rows) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    const int32_t count = static_cast<int32_t>(rows_.size());
    int32_t row = start.empty() ? (backwards ? count - 1 : 0) : std::atoi(start.c_str()) + (backwards ? -1 : 1);
    int32_t filled = 0;
    while (filled < buffer.RowsWanted() && row >= 0 && row < count) {
      const BomWizard::GroupRow& g = rows_[static_cast<size_t>(row)];
      const std::string* cells[] = {&g.Keys, &g.Counts, &g.Parts};
      for (int32_t c = 0; c < 3 && c < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(*cells[c]));
      buffer.SetBookmark(filled, std::to_string(row));
      ++filled;
      row += backwards ? -1 : 1;
    }
    buffer.SetRowsFilled(filled);
  }
  bool AllowRowResize() override { return false; }

 private:
  const std::vector<BomWizard::GroupRow>& rows_;
};

}  // namespace

platform::DataGridSource& BomWizard::GroupRowsSource() {
  if (!groupRows_) groupRows_ = std::make_unique<BcmGroupRowSource>(mGroupRows);
  return *groupRows_;
}

void BomWizard::EnsurePartsGroups() {
  for (size_t s = 0; s < 2; ++s) {
    if (mbGroupsBuilt[s]) continue;
    psBuildPartsGroups(mPartsGroups[s], mBOMItems[s].Items);
    mbGroupsBuilt[s] = true;
  }
}

int32_t BomWizard::ComparePartsGroups(int32_t kind) {
  mGroupRows.clear();
  const BomPartsGroups& groups1 = mPartsGroups[0];
  const BomPartsGroups& groups2 = mPartsGroups[1];
  for (const auto& g1 : groups1.Items()) {
    const auto g2 = BcmPartner(groups2, *g1);
    if (kind == 0 && g2) mGroupRows.push_back(BcmPairRow(*g1, *g2));
    if (kind == 1 && g2 && (g1->PartsCount() != g2->PartsCount() || !pfGroupPartsFound(*g1, *g2)))
      mGroupRows.push_back(BcmPairRow(*g1, *g2));
    if (kind == 2 && !g2) mGroupRows.push_back(BcmSingleRow(*g1));
  }
  if (kind == 3)
    for (const auto& g2 : groups2.Items())
      if (!BcmPartner(groups1, *g2)) mGroupRows.push_back(BcmSingleRow(*g2));
  return static_cast<int32_t>(mGroupRows.size());
}

void BomWizard::BuildBOMValueChanges(int32_t source) {
  const size_t s = Src(source);
  PartsList& out = mCBValueChanges[s];
  psResetPartsList(out);
  for (const PartRecord& r : mCBParts[s].Items) {
    if (r.Value.empty()) continue;
    const float a = gfConvEngFormatToSng(r.OriginalValue), b = gfConvEngFormatToSng(r.Value);
    if (!(std::fabs(a - b) > 1e-14f)) continue;
    PartRecord row = r;
    row.Value = r.OriginalValue + kBcmCrLf + r.Value;
    out.Items.push_back(std::move(row));
  }
  out.Built = true;
}

void BomWizard::EnsureParsed() { RunUnfinished(false); }

void BomWizard::EnsureSearched() { RunUnfinished(true); }

void BomWizard::RunUnfinished(bool search) {
  // A run or search reads the current source's parsers, text and grid: each source is made
  // current for it (without showing a view), then the shown one is made current again.
  const int32_t shown = miSource;
  auto makeCurrent = [this](int32_t source) {
    if (source == miSource) return;
    SlotOf(miSource) = mParsers;
    miSource = source;
    mParsers = SlotOf(source);
    if (mParsers.size() < 2) mParsers = gfNewBomParsers(mlSourceGridCols, pfGetDelimiter());
    SetSourceView(miParseMode, miSource);
  };
  const int32_t sources = mlWizardType == kBomWizardCompare ? 2 : 1;  // the BOM wizard has one
  for (int32_t s = 0; s < sources; ++s) {
    if ((search ? mbSearched : mbParsed)[Src(s)]) continue;
    makeCurrent(s);
    if (search)
      RunSearch(s);
    else
      RunParse(s, true);
  }
  makeCurrent(shown);
}

const PartsList* BomWizard::ViewList(int32_t view) const {
  const size_t s = Src(miSource);
  switch (view) {
    case 3: return &mBOMNotInCB[s];
    case 5: return &mDuplicateBOM[s];
    case 7: return &mCombinedBOMs;
    case 8: return &mCombinedCBs;
    case 9: return &mBOMNotInOtherBOM[0];
    case 10: return &mBOMNotInOtherBOM[1];
    case 11: return &mCBNotInOtherCB[0];
    case 12: return &mCBNotInOtherCB[1];
    case 13: return &mBOMValueChanges;
    case 19: return &mCombined[s];
    default: return nullptr;
  }
}

void BomWizard::BuildViewList(int32_t view) {
  const size_t s = Src(miSource);
  if (view >= 21 && view <= 24) {
    EnsurePartsGroups();
    ComparePartsGroups(view - 21);
    return;
  }
  if (view == 41 && mlWizardType == kBomWizardCompare) {
    // A new search of either source leaves the combined list to be made again.
    EnsureSearched();
    if (mCombinedSearch.Built) return;
    psMergeSearchResults(mCombinedSearch, mSearchItems[0].Items, mSearchItems[1].Items, searchText_);
    return;
  }
  // The BOM-against-BOM views read both sources as they read now: a source whose extraction is out
  // of date (a parser or option change) is run again first, which also empties these lists.
  if (view == 7 || view == 9 || view == 10 || view == 13) EnsureParsed();
  const PartsList* list = ViewList(view);
  if (!list || list->Built) return;
  PartsList scratch;
  // Each merge shows its progress, as the runs do.
  auto merge = [this](PartsList& combined, PartsList& unmatched, const std::vector<PartRecord>& a,
                      const std::vector<PartRecord>& b, bool includeUnmatched) {
    ShowProgress(true, "Merging BOMs");
    // The bar runs from 0 to the highest index of a and follows the index.
    psMergePartsLists(combined, unmatched, a, b, includeUnmatched, [this](int32_t at, int32_t count) {
      if (runProgress) runProgress(at, count);
    });
    ShowProgress(false);
  };
  switch (view) {
    case 3:
      psListMissingParts(mBOMNotInCB[s].Items, mBOMItems[s].Items, mCBParts[s].Items);
      mBOMNotInCB[s].Built = true;
      break;
    case 5:
      if (!psFindDuplicateParts(mBOMItems[s].Items, mDuplicateBOM[s]))
        platform::MsgBox("Duplicate BOM Parts: the list stops at " + std::to_string(kBomDuplicateRowsLimit) + " rows.",
                         platform::MsgBoxStyle::OK);
      break;
    case 7:
    case 9:
      merge(mCombinedBOMs, mBOMNotInOtherBOM[0], mBOMItems[0].Items, mBOMItems[1].Items, false);
      break;
    case 10:
      merge(mCombinedBOMs, mBOMNotInOtherBOM[1], mBOMItems[1].Items, mBOMItems[0].Items, false);
      break;
    case 8:
    case 11: merge(mCombinedCBs, mCBNotInOtherCB[0], mCBParts[0].Items, mCBParts[1].Items, false); break;
    case 12: merge(mCombinedCBs, mCBNotInOtherCB[1], mCBParts[1].Items, mCBParts[0].Items, false); break;
    case 13:
      psBuildValueChanges(mBOMItems[0].Items, mBOMItems[1].Items, mBOMValueChanges);
      break;
    case 19: merge(mCombined[s], scratch, mCBParts[s].Items, mBOMItems[s].Items, true); break;
    default: break;
  }
}

}  // namespace qx
