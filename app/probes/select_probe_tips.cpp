#include "app/probes/select_probe_tips.h"

#include "app/model/my_circuit_board.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_tips.h"
#include "app/probes/probes_file.h"
#include "app/probes/test_point_lookups.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"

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

void frmSelectProbeTips::ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) {
  if (!board || !board->movCBTestPoints || index < 1 || index > board->movCBTestPoints->TPCount()) return;
  const qsb::Fixture& set = *board->movCBTestPoints;
  const int16_t family = board->GetTPProbeSize(index);
  const std::string partNumber = board->GetTPPartNumber(index);
  if (lstTips.ListCount() == 0 || listedFamily_ != family) {
    gsFillTipList(lstTips, ProbeLib().tables.ProbePointDefs, family, -1, false, true);
    listedFamily_ = family;
  }
  lblProbe =
      std::to_string(set.TPNumber(index)) + ", " + set.TPName(index) + ", " + gfLookupProbeTypeName(family);
  testPointID_ = set.TPID(index);
  board_ = board;
  if (!partNumber.empty()) {
    const int16_t entry = gfFindTipListIndex(partNumber, lstTips);
    lstTips.SetListIndex(entry);
    if (entry >= 0) lstTips_Click();
    SetTipEnabled = false;
  } else {
    lstTips.SetListIndex(-1);
  }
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
  auto board = board_.lock();
  const auto& tips = ProbeLib().tables.ProbePointDefs;
  std::string partNumber;
  if (board && board->movCBTestPoints && lstTips.ListIndex() >= 0) {
    qsb::Fixture& set = *board->movCBTestPoints;
    const int32_t i = set.TPIndex(std::to_string(testPointID_), qsb::qviListTestPoints::qvLTPByID);
    const int32_t k = lstTips.ItemData(lstTips.ListIndex());
    if (i > 0 && k >= 0 && k < static_cast<int32_t>(tips.size())) {
      partNumber = tips[static_cast<size_t>(k)].PartNumber;
      set.SetTPPartNumber(i, partNumber);
      set.SetTPTipType(i, tips[static_cast<size_t>(k)].THShape);
    }
  }
  MainWindow().RedrawViewPorts();
  Program().flags.gbDataChanged = true;
  if (!partNumber.empty()) {
    if (tvProject) gsSetTipNodeText(*tvProject, testPointID_, partNumber);
    if (tvBoard) gsSetTipNodeText(*tvBoard, testPointID_, partNumber);
  }
  SetTipEnabled = false;
}

void frmSelectProbeTips::Form_Unload() { board_.reset(); }

}  // namespace qx
