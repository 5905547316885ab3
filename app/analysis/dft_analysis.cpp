/*
 * Binds one board to the design-for-test analysis and prepares what the counts need. SetCB empties
 * the old binding, looks up the layers, the per-board object and the main test-point set, renews
 * the boundary-scan nets, and then counts probes and test pads, in that order because each step
 * reads what earlier ones stored. The nets and parts keep access results of their own, so a
 * changed option has to mark those as out of date. IsNetIncluded decides which nets take part,
 * using switches shared by the whole program.
 */
#include "app/analysis/dft_analysis.h"

#include <algorithm>
#include <optional>

#include "app/model/compare_part.h"
#include "app/analysis/dft_count_run.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/file_helpers.h"
#include "app/base/fixture_lookups.h"
#include "app/base/install_folder.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/settings_file.h"
#include "app/probes/placement_state.h"
#include "app/testers/bs_nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

DftSwitches gDftSwitchValues;

constexpr char kDftMacroSetting[] = "DFTAnalysisFile";

// A set the analysis never takes for the main one: the drilled alternates and flying-probe sets.
bool IsSideSetKey(const std::string& key) {
  // Matches anywhere in the key and in any case, so "altf|2" is a side set too.
  return platform::ContainsNoCase(key, "ALTF|") || platform::ContainsNoCase(key, "FPFK|");
}

}  // namespace

// The board's analysis is made on first use; it lives with the analysis, not with the model.
std::shared_ptr<clsDFTAnalysis> clsMyCircuitBoard::DFTAnalysis() {
  if (!movDFTAnalysis_) movDFTAnalysis_ = std::make_shared<clsDFTAnalysis>();
  return movDFTAnalysis_;
}

DftSwitches& DftProgramSwitches() { return gDftSwitchValues; }
void ResetDftProgramSwitches() { gDftSwitchValues = DftSwitches{}; }

// ---- Construction and binding ----

clsDFTAnalysis::clsDFTAnalysis() {
  // The switch is program-wide: making an analysis for one board turns scanned nets on again for
  // the others as well.
  DftProgramSwitches().gbIncludeScannedNets = true;
  InitHighlightKeys();
  InitPadAccessCategories();
  InitProbeCoverageCategories();
  InitCriticalNetCategories();
  psInitPartLists();
  HighlightNets_ = true;
  PadNameCounters.assign(11, 0);
  ProbeCountsByFamily.assign(5, 0);
  ProbeCountsByPadType.assign(11, 0);
  movBSNets = std::make_shared<clsBSNets>();
  ClearResults();
  // Set directly, because SetAnalysisSide does nothing while no board is bound.
  AnalysisSide_ = 4;
  MinViaSize_ = 0.022f;
  IncludeVias_ = true;
}

clsDFTAnalysis::~clsDFTAnalysis() {
  // Each step has its own try, since an exception leaving a destructor ends the program and one
  // failure must not skip the next step. The rectangle goes before ClearAnalysis, which releases
  // the board it has to be removed from.
  try {
    RemoveBoundAreaObject();
  } catch (...) {
  }
  try {
    RemoveAreaObject();
  } catch (...) {
  }
  try {
    ClearAnalysis();
  } catch (...) {
  }
}

void clsDFTAnalysis::ClearAnalysis() {
  CB_.reset();
  MyCB_.reset();
  TopLayer_.reset();
  BottomLayer_.reset();
  MainFixture_.reset();
  MainFixtureTPCount_ = 0;
  // The ticked bead definition belongs to the board's bead design; its beads grid goes with it.
  movBead_.reset();
  // A failure here is swallowed so that the tables and counters below are still emptied.
  try {
    if (movBSNets) movBSNets->Clear();
  } catch (...) {
  }
  try {
    ClearResults();
  } catch (...) {
  }
  // The previous board's net lists go with it.
  EmptyCategories(TestPadCoverageNets);
  EmptyCategories(ProbeCoverageNets);
  EmptyCategories(PadAccessCriticalNets);
  EmptyCategories(ProbeCriticalNets);
  IncludedNetsCount = 0;
  HasPadsAnySideNetCount = HasPadsTopNetCount = HasPadsBottomNetCount = 0;
  TopProbeCount_ = BottomProbeCount_ = 0;
  TopTestPadCount = BottomTestPadCount = 0;
}

void clsDFTAnalysis::EmptyCategories(std::vector<NetCategory>& Categories) {
  // Key, Description and Color stay, because binding a board does not build the tables again. A
  // category of three nets ends with one empty name and Count 0.
  for (NetCategory& c : Categories) {
    c.Names.assign(1, std::string());
    c.Count = 0;
  }
}

void clsDFTAnalysis::SetCB(const std::shared_ptr<qsb::CircuitBoard>& CB,
                           platform::ProgressBar* /*ProgressBar1*/) {
  // The rectangle belongs to the board it was drawn on; another board never keeps it.
  if (CB && AnalyzeAreaObject_ && AreaBoard_.lock() != CB) RemoveAreaObject();
  // Runs before the null test, so passing null is how a board is unbound. Binding the same board
  // again also starts from empty results but keeps its rectangle.
  ClearAnalysis();
  if (!CB) return;
  CB_ = CB;
  TopLayer_ = gfGetSideLayer(CB.get(), 1);
  BottomLayer_ = gfGetSideLayer(CB.get(), 2);
  TopMaskLayer_ = GetMaskLayer(CB.get(), 1, 5);
  BottomMaskLayer_ = GetMaskLayer(CB.get(), 2, 5);
  // Must be set before FindMainFixture and RefreshBSNets, which both read it.
  MyCB_ = gfGetMyCB(CB.get());
  MainFixture_ = FindMainFixture();
  MainFixtureTPCount_ = MainFixture_ ? MainFixture_->TPCount() : 0;
  CB->Fixtures()->SetCurrent(MainFixture_);
  RefreshBSNets();
  ListAnalysis_ = false;
  CountCurrentProbes();
  CountTestPads();
}

std::shared_ptr<qsb::Fixture> gfFindMainTestPointSet(qsb::CircuitBoard* board, const clsMyCircuitBoard* record) {
  if (!board || !board->Fixtures()) return nullptr;
  auto fixtures = board->Fixtures();
  if (auto set = fixtures->Item(std::string_view(kMainFixtureKey))) return set;
  // The lookup below must return this very object: a set taken off the board, or replaced by
  // another under the same key, is passed over.
  if (record && record->movCBTestPoints && !IsSideSetKey(record->movCBTestPoints->Key())) {
    // Only a set that still belongs to this board.
    if (fixtures->Item(std::string_view(record->movCBTestPoints->Key())) == record->movCBTestPoints)
      return record->movCBTestPoints;
  }
  return nullptr;
}

std::shared_ptr<qsb::Fixture> clsDFTAnalysis::FindMainFixture() const {
  if (auto set = gfFindMainTestPointSet(CB_.get(), MyCB_.lock().get())) return set;
  // Binding a board that has no main set therefore adds an empty one to it. CB_ must already be
  // set.
  return CB_->Fixtures()->Add(kMainFixtureKey, kMainFixtureKey);
}

std::shared_ptr<qsb::Layer> clsDFTAnalysis::GetMaskLayer(qsb::CircuitBoard* CB, int32_t Side,
                                                         int32_t LayerType) {
  auto layer = gfFindLayerBySurface(CB, Side, LayerType);
  // A layer with 10 pads counts as no mask layer, one with 11 is taken.
  return layer && layer->PadsCount() > 10 ? layer : nullptr;
}

void clsDFTAnalysis::SetIncludeMaskedICTAccessPads(bool value) {
  IncludeMaskedICTAccessPads_ = value;
  auto my = MyCB_.lock();
  if (!my) return;
  // Parts with one pin or none keep their flag; for the nets, -1 marks the count as not taken.
  for (const auto& part : my->Parts())
    if (part->QXPart() && part->QXPart()->PinCount() > 1) part->HasCountedICTPadAccess = false;
  if (my->pfHasNets())
    for (const auto& net : *my->colNets()) net->SetICTAccessPadsCount(4, -1);
}

bool clsDFTAnalysis::LoadAnalysisMacro(const std::string& MacroFile) {
  std::string path = MacroFile;
  if (path.empty()) {
    // Only a path passed in is tested for being a template; the saved one is taken without that
    // test.
    path = GetTarnwickSetting(kDftMacroSetting, gfGetInstallFolder() + "/Templates/StandardDFTAnalysis.twt");
  } else if (!gfIsTarnwickFile(path)) {
    platform::MsgBox(path + " is not a Ruvavudez Macro File!", platform::MsgBoxStyle::OK,
                     "Load Quorvex Ruvavudez Macro File");
    // A refused file leaves the saved setting and AnalysisMacroFile as they were.
    return false;
  }
  // A missing template: the file of the placement template in use stands in.
  if (!platform::EqualsNoCase(path, AnalysisMacroFile) && !gfFileExistsNotEmpty(path))
    path = Placement().macroFilePath;
  SaveTarnwickSetting(kDftMacroSetting, path);
  AnalysisMacroFile = path;
  return true;
}

// ---- Probe and pad counts ----

void clsDFTAnalysis::CountCurrentProbes() {
  if (!CB_) return;
  CB_->Fixtures()->SetCurrent(MainFixture_);
  psCountProbes(MainFixture_.get(), ProbeCountsByFamily, ProbeCountsByPadType);
  // The set's test points on each side, whatever the family and the analysed side.
  TopProbeCount_ = BottomProbeCount_ = 0;
  // Test points are numbered from 1. Sides 1, 1 and 2 give 2 top and 1 bottom; any other side
  // value counts in neither.
  if (const qsb::Fixture* set = MainFixture_.get())
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      const auto side = static_cast<int32_t>(set->TPSide(i));
      if (side == 1) ++TopProbeCount_;
      if (side == 2) ++BottomProbeCount_;
    }
}

void clsDFTAnalysis::RefreshBSNets() {
  auto my = MyCB_.lock();
  if (my && my->pfHasNets())
    for (const auto& net : *my->colNets()) net->SetPinListLoaded(false);
  if (!movBSNets) movBSNets = std::make_shared<clsBSNets>();
  // Cleared even without a board, so unbound nets end up empty rather than stale.
  movBSNets->Clear();
  if (CB_) {
    movBSNets->SetCB(CB_);
    movBSNets->SetIncludeNoConnectNets(DftProgramSwitches().gbIncludeNoConnectNets);
    movBSNets->FillNetPinsArray(CB_);
    movBSNets->FillNetScanArrays(CB_);
  }
  if (my) my->UpdateProbeCounts(nullptr, false);
}

// ---- Nets taking part ----

bool clsDFTAnalysis::IsNetIncluded(clsNet* Net, int32_t& NCCount, int32_t& InternalNCCount) const {
  // The two counters are added to, never reset, so the caller must zero them. A no-connect net
  // raises exactly one of them even when it is then left out: with gbIncludeNoConnectNets off, an
  // ordinary one adds 1 to NCCount, returns false and skips the area and keep-out tests.
  if (!Net) return false;
  const DftSwitches& s = DftProgramSwitches();
  bool included = true;
  if (Net->mhrNet && Net->mhrNet->NoConnect()) {
    if (Net->mhrNet->Class() == qsb::qviGCNetClass::qvNCInternalNoConnect) {
      ++InternalNCCount;
      included = s.gbIncludeInternalNCNets;
    } else {
      ++NCCount;
      included = s.gbIncludeNoConnectNets;
    }
  }
  if (included && AnalyzeArea_)
    included = Net->HasPadsInAnalyzeArea(AreaMinX_, AreaMinY_, AreaMaxX_, AreaMaxY_);
  if (included) included = Net->HasPadsOutsideKeepoutAreas(4);
  return included;
}

}  // namespace qx
