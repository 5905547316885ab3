// The import wizard's merge: the pass over a source's board records and BOM items, the "Merge"
// button and the match-filter naming between the two sources of a compare.
#include "app/base/busy_pointer.h"
#include "app/reports/bom_merge.h"
#include "app/reports/bom_wizard.h"

namespace qx {

void BomWizard::SetSaveEnabled(bool flag) {
  const size_t s = Src(miSource);
  if (!mCB[s]) return;
  saveEnabled_ = flag;
  mbSaved[s] = !flag;
}

void BomWizard::MatchBOMToParts(int32_t source, bool merge) {
  const size_t s = Src(source);
  PartsList& notInBOM = mCBNotInBOM[s];
  PartsList& matches = mBOMMatches[s];
  PartsList& changes = mCBValueChanges[s];
  const BusyPointerScope busy;
  for (PartsList* list : {&notInBOM, &matches, &changes}) psResetPartsList(*list);
  std::vector<PartRecord>& bom = mBOMItems[s].Items;
  std::vector<PartRecord>& board = mCBParts[s].Items;
  const BomNameIndex index(bom, gfBomPartNameRules());
  for (PartRecord& c : board) {
    c.InBOM = false;
    int32_t idx = index.Find(c.Part);
    if (idx < 0 && mbBOMHasDevices) idx = pfFindRecordByDevice(bom, c.Device, 0);
    if (idx < 0) {
      notInBOM.Items.push_back(c);
      continue;
    }
    PartRecord& b = bom[static_cast<size_t>(idx)];
    matches.Items.push_back(b);
    // The row keeps the board part's ID: a row of two names still finds its part.
    matches.Items.back().PartID = c.PartID;
    psCombineRecords(c, b, matches.Items.back());
    if (!merge) {
      if (pfValueChanged(b.Value, c.Value)) {
        PartRecord row;
        row.Part = c.Part;
        psCombineRecords(c, b, row);
        changes.Items.push_back(std::move(row));
      }
    } else {
      psMergeBOMItem(b, c, mbOverwrite);
      c.InBOM = true;
    }
  }
  if (merge) {
    mbMerged[s] = true;
    mbSaved[s] = false;
  }
  for (PartsList* list : {&notInBOM, &matches, &changes}) list->Built = true;
  ShowStatusCounts();
  if (s == Src(miSource)) {
    mergeEnabled_ = !mbMerged[s] && mCB[s] != nullptr;
    SetSaveEnabled(true);
  }
}

void BomWizard::MergeCommand() {
  const size_t s = Src(miSource);
  if (!mCB[s]) return;
  mCBParts[s].Items = mCBPartsOriginal[s].Items;
  MatchBOMToParts(miSource, true);
  mergeEnabled_ = false;
  ShowView(0);
}

void BomWizard::MatchFilterNamesMenu(int32_t index) {
  const size_t from = index == 0 ? 0 : 1, to = 1 - from;
  psMatchFilterPartNames(mCBParts[from].Items, mCBParts[to].Items);
  mbSaved[to] = false;
  SetSaveEnabled(true);
}

}  // namespace qx
