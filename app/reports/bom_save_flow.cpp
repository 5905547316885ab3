// The import wizard's "&Save To CB" by wizard type, "&Cancel", the closing questions and the
// unload that empties the wizard's lists.
#include <string>

#include "app/base/fixture_lookups.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kBsfMergeNow = "The BOM file has not been merged to the parts file.  Merge Now?";

}  // namespace

void BomWizard::SaveCommand() {
  const int32_t s = miSource;
  switch (mlWizardType) {
    case kBomWizardBom:
    case kBomWizardCompare:
      if (!mbMerged[Src(s)]) {
        const auto answer = platform::MsgBox(kBsfMergeNow, platform::MsgBoxStyle::YesNoCancel);
        if (answer == platform::MsgBoxResult::Cancel) return;
        if (answer == platform::MsgBoxResult::Yes) MatchBOMToParts(s, true);
      }
      SaveBOMToBoard(s);
      break;
    case kBomWizardProbes: {
      SaveProbes();
      auto fixture = gfGetFixture(mCB[0].get(), "MFK|");
      if (fixture && !fixture->AlignTestPoints())
        platform::MsgBox("Could not align probes to the circuit board! Use 'Edit/Probes/Move' to align.",
                         platform::MsgBoxStyle::OK);
      gsBomTellBoardChanged(kBomProbeCounts);
      break;
    }
    case kBomWizardBoundaryScan: SaveBoundaryScan(); break;
    case kBomWizardPickAndPlace: SavePickAndPlace(); break;
    default: break;
  }
}

int32_t BomWizard::QuerySaveOnClose() {
  int32_t result = 0;
  // Every source with a board and unsaved results is asked about (the second of a compare too).
  for (int32_t s = 0; s < 2; ++s) {
    if (mbSaved[Src(s)] || !mCB[Src(s)]) continue;
    if (s == 1 && mlWizardType != kBomWizardCompare) continue;
    const char* question = nullptr;
    switch (mlWizardType) {
      case kBomWizardBom:
      case kBomWizardCompare: question = "Parts data has not been saved!  Save Now?"; break;
      case kBomWizardProbes: question = "Probes data has not been saved!  Save Now?"; break;
      case kBomWizardBoundaryScan: question = "Boundary Scan data has not been saved!  Save Now?"; break;
      case kBomWizardPickAndPlace: question = "Pick and Place data has not been saved!  Save Now?"; break;
      default: break;
    }
    if (!question) continue;
    const auto answer = platform::MsgBox(question, platform::MsgBoxStyle::YesNoCancel, "Save Parts");
    if (answer == platform::MsgBoxResult::Cancel) return 2;
    result = static_cast<int32_t>(answer);
    if (answer != platform::MsgBoxResult::Yes) continue;
    switch (mlWizardType) {
      case kBomWizardBom:
      case kBomWizardCompare:
        if (!mbMerged[Src(s)]) {
          const auto merge = platform::MsgBox(kBsfMergeNow, platform::MsgBoxStyle::YesNoCancel);
          if (merge == platform::MsgBoxResult::Cancel) return 2;
          if (merge == platform::MsgBoxResult::Yes) MatchBOMToParts(s, true);
        }
        SaveBOMToBoard(s);
        // A store stopped at one of its questions keeps the window open.
        if (!mbSaved[Src(s)]) return 2;
        break;
      case kBomWizardProbes: SaveProbes(); break;
      case kBomWizardBoundaryScan: SaveBoundaryScan(); break;
      case kBomWizardPickAndPlace: SavePickAndPlace(); break;
      default: break;
    }
  }
  if (mbParserChanged) {
    result = QueryToSaveParser();
    if (result == 2) return 2;
  }
  if (mbScanFileChanged) {
    const int32_t scan = SaveScanFile(true);
    result = scan == 0 ? static_cast<int32_t>(platform::MsgBoxResult::Yes) : scan;
  }
  return result;
}

bool BomWizard::CancelCommand() {
  if (QuerySaveOnClose() == 2) return false;
  mbSaved = {true, true};
  mbParserChanged = false;
  mbScanFileChanged = false;
  return true;
}

void BomWizard::Unload() {
  mDisplay.clear();
  for (size_t s = 0; s < 2; ++s)
    for (PartsList* list : {&mBOMItems[s], &mSearchItems[s], &mCombined[s], &mCBParts[s], &mCBPartsOriginal[s],
                            &mCBNotInBOM[s], &mBOMMatches[s], &mDuplicateBOM[s], &mBOMNotInCB[s],
                            &mCBValueChanges[s]})
      psResetPartsList(*list);
  mProbes.clear();
  mBSPins.clear();
  mPickPlace.clear();
  ResetScanFunctions();
  mCB = {};
  mbSaved = {true, true};
  miParseMode = 0;
  mlWizardType = 0;
}

}  // namespace qx
