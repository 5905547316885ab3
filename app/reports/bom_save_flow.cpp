// The import wizard's "&Save To CB" by wizard type, "&Cancel", the closing questions and the
// unload that empties the wizard's lists.
#include <string>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/reports/bom_store.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kBsfMergeNow = "The BOM file has not been merged to the parts file.  Merge Now?";

// The closing question about unsaved results of the wizard type; null for a type without one.
const char* BsfDataQuestion(int32_t type) {
  switch (type) {
    case kBomWizardBom:
    case kBomWizardCompare: return "Parts data has not been saved!  Save Now?";
    case kBomWizardProbes: return "Probes data has not been saved!  Save Now?";
    case kBomWizardBoundaryScan: return "Boundary Scan data has not been saved!  Save Now?";
    case kBomWizardPickAndPlace: return "Pick and Place data has not been saved!  Save Now?";
    default: return nullptr;
  }
}

// The per-net probe counts of the board's probe model and the project tree's counts, then the
// main window's probe count list.
void BsfUpdateProbeCounts(qsb::CircuitBoard* board) {
  if (auto my = gfGetMyCB(board)) my->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  MainWindow().ListCBProbeCounts();
}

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
      // The alignment may move probes onto other nets: the counts are taken after it.
      BsfUpdateProbeCounts(mCB[Src(s)].get());
      break;
    }
    case kBomWizardBoundaryScan:
      SaveBoundaryScan();
      BsfUpdateProbeCounts(mCB[Src(s)].get());
      gsBomTellBoardChanged(kBomScanNets);
      break;
    case kBomWizardPickAndPlace:
      SavePickAndPlace();
      MainWindow().RedrawAll();  // the thumbnails show the placed parts too
      break;
    default: break;
  }
}

int32_t BomWizard::QuerySaveOnClose() {
  int32_t result = 0;
  // The data question concerns source 0 only: a compare's second source is not asked about.
  const char* question = BsfDataQuestion(mlWizardType);
  if (question && !mbSaved[0] && mCB[0]) {
    const auto answer = platform::MsgBox(question, platform::MsgBoxStyle::YesNoCancel, "Save Parts");
    if (answer == platform::MsgBoxResult::Cancel) return 2;
    result = static_cast<int32_t>(answer);
    if (answer == platform::MsgBoxResult::Yes) {
      switch (mlWizardType) {
        case kBomWizardBom:
        case kBomWizardCompare:
          if (!mbMerged[0]) {
            const auto merge = platform::MsgBox(kBsfMergeNow, platform::MsgBoxStyle::YesNoCancel);
            if (merge == platform::MsgBoxResult::Cancel) return 2;
            if (merge == platform::MsgBoxResult::Yes) MatchBOMToParts(0, true);
          }
          SaveBOMToBoard(0);
          // A store stopped at one of its questions keeps the window open.
          if (!mbSaved[0]) return 2;
          break;
        case kBomWizardProbes: SaveProbes(); break;
        case kBomWizardBoundaryScan: SaveBoundaryScan(); break;
        case kBomWizardPickAndPlace: SavePickAndPlace(); break;
        default: break;
      }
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
