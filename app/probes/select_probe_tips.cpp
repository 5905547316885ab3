#include "app/probes/select_probe_tips.h"

#include <optional>

#include "app/model/my_circuit_board.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/test_point_lookups.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

std::string gsShowTipPicture(const std::string& partNumber) {
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  const int32_t k = gfFindProbePointDef(partNumber, tips);
  if (k < 0 || k >= static_cast<int32_t>(tips.size())) return {};
  const std::string& picture = tips[static_cast<size_t>(k)].Picture;
  if (picture.empty()) return {};
  const std::string file = gfFindTipPicture(picture);
  return gfFileExistsNotEmpty(file) ? file : std::string();
}

namespace {

// The current test-point set of the board's circuit board, the set the window reads and edits.
std::shared_ptr<qsb::Fixture> CurrentSetOf(const std::shared_ptr<clsMyCircuitBoard>& board) {
  if (!board || !board->CB) return nullptr;
  const auto fixtures = board->CB->Fixtures();
  return fixtures ? fixtures->Current() : nullptr;
}

}  // namespace

// Each step stands on its own: one that cannot be done (no board, an index the set does not have)
// is passed over and the later ones still run.
void frmSelectProbeTips::ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) {
  const int16_t family = board ? board->GetTPProbeSize(index) : int16_t{0};
  const std::string partNumber = board ? board->GetTPPartNumber(index) : std::string();
  if (lstTips.ListCount() == 0 || listedFamily_ != family) {
    gsFillTipList(lstTips, ProbeLib().tables.ProbePointDefs, family, -1, false, true);
    listedFamily_ = family;
  }
  const auto set = CurrentSetOf(board);
  const bool listed = set && index >= 1 && index <= set->TPCount();
  if (listed)
    lblProbe = std::to_string(set->TPNumber(index)) + ", " + set->TPName(index) + ", " +
               gfLookupProbeTypeName(family);
  if (!partNumber.empty()) {
    const int16_t entry = gfFindTipListIndex(partNumber, lstTips);
    lstTips.SetListIndex(entry);
    if (entry >= 0) lstTips_Click();
    SetTipEnabled = false;
  } else {
    lstTips.SetListIndex(-1);
  }
  testPointID_ = listed ? set->TPID(index) : 0;
  board_ = board;
}

void frmSelectProbeTips::lstTips_Click() {
  if (lstTips.ListIndex() < 0) return;
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  const int32_t k = lstTips.ItemData(lstTips.ListIndex());
  if (k >= 0 && k < static_cast<int32_t>(tips.size()))
    imgProbeTip = gsShowTipPicture(tips[static_cast<size_t>(k)].PartNumber);
  SetTipEnabled = true;
}

void frmSelectProbeTips::cmdSet_Click(int32_t index) {
  if (index == 1) {
    Form_Unload();
    Visible = false;
    return;
  }
  if (index != 0) return;
  const auto set = CurrentSetOf(board_.lock());
  const int32_t i =
      set && testPointID_ > 0 ? set->TPIndex(std::to_string(testPointID_), qsb::qviListTestPoints::qvLTPByID) : 0;
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  // The text the test point's tip nodes show: the chosen tip, or without a choice the tip the
  // test point has.
  std::optional<std::string> tipText;
  if (lstTips.ListIndex() >= 0) {
    const int32_t k = lstTips.ItemData(lstTips.ListIndex());
    if (k >= 0 && k < static_cast<int32_t>(tips.size())) {
      const ProbePointDef& tip = tips[static_cast<size_t>(k)];
      tipText = tip.PartNumber;
      if (i > 0) {
        set->SetTPPartNumber(i, tip.PartNumber);
        set->SetTPTipType(i, tip.THShape);
      }
    }
  } else if (i > 0) {
    tipText = set->TPPartNumber(i);
  }
  MainWindow().RedrawViewPorts();
  Program().flags.gbDataChanged = true;
  // The tip nodes of the main window's circuit-board tree and board tree follow.
  if (tipText && testPointID_ > 0)
    for (int tree : {trees::kCircuitBoard, trees::kProbes})
      if (platform::TreeView* view = ProjectTree(tree)) gsSetTipNodeText(*view, testPointID_, *tipText);
  SetTipEnabled = false;
}

void frmSelectProbeTips::Form_Unload() { board_.reset(); }

}  // namespace qx
