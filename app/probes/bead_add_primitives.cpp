// Beads added one at a time: a blind via made a bead via, a new bead pad on a trace segment; each
// with its paste and solder mask pads, selected on its layers, its net coloured as a bead net.
#include <cmath>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/probes/bead_run_indexes.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr float kAddedBeadSelectRadius = 0.001f;
constexpr int32_t kAddedBeadEditColor = 0x5054ED;
constexpr int32_t kBeadViaPadType = 9;

void SelectAddedBeadPads(qsb::Layer* layer, float x, float y) {
  gsBeadSelectPadsNear(layer, x, y, kAddedBeadSelectRadius);
}

}  // namespace

bool clsBeadEdit::AddBeadToVia(qsb::Layer& layer, int32_t padIndex, int32_t netID, bool prompt, bool update) {
  if (padIndex <= 0 || padIndex > layer.PadCount()) return false;
  if (FindViaBeadDef(layer.PadWidth(padIndex)) < 0) {
    if (prompt) platform::MsgBox("Via width does not have a defined bead!", platform::MsgBoxStyle::OK);
    return false;
  }
  const float x = layer.PadX(padIndex), y = layer.PadY(padIndex);
  if (!pfViaBeadSiteOK(layer, x, y)) return false;
  const int32_t side = layer.Surface() == qsb::qviSides::qvTop ? 1 : 2;
  qsb::Layer* paste = (side == 1 ? TopPasteLayer : BottomPasteLayer).get();
  qsb::Layer* mask = (side == 1 ? TopSolderMaskLayer : BottomSolderMaskLayer).get();
  float rotation = 0;
  if (const auto bead = GetPadBead(layer, padIndex, mask, paste, rotation, 0)) {
    bead->AddPasteMaskPad(paste, x, y, 0, 1);
    bead->AddSolderMaskPad(mask, x, y, 0, 1);
  }
  layer.ClearPadType(padIndex);
  layer.SetQVPadType(padIndex, static_cast<qsb::qviPadType>(kBeadViaPadType));
  SelectAddedBeadPads(mask, x, y);
  SelectAddedBeadPads(paste, x, y);
  if (update) {
    psScanSideBeads(&layer, side, false);
    UpdateBeadCounts();
  }
  if (cb_ && cb_->Nets())
    if (const auto net = cb_->Nets()->LookUpID(netID)) net->SetColor(kBeadNetColor);
  layer.Edit()->SetColor(kAddedBeadEditColor);
  SelectAddedBeadPads(&layer, x, y);
  // A bead added is an edit of the fixture the layer's own flag does not record.
  CurrentSession().SetProjectChanged(true);
  return true;
}

bool clsBeadEdit::AddBeadToTrace(qsb::Layer& layer, float x, float y, float traceWidth, int32_t netID, float xs,
                                 float ys, float xe, float ye, bool prompt, bool update) {
  const int32_t row = FindTraceBeadDef(traceWidth);
  if (row < 0) {
    if (prompt) platform::MsgBox("Trace width does not have a defined bead!", platform::MsgBoxStyle::OK);
    return false;
  }
  // The placement's checks ran at this angle: a run of 0.0001 or less across the segment is square.
  const float angle = qsb::gfGetVectorAngle(static_cast<double>(xe) - xs, static_cast<double>(ye) - ys);
  const int32_t pad = AddTraceBeadPad(row, layer, x, y, traceWidth, angle, netID);
  if (pad <= 0) return false;
  const int32_t side = layer.Surface() == qsb::qviSides::qvTop ? 1 : 2;
  qsb::Layer* paste = (side == 1 ? TopPasteLayer : BottomPasteLayer).get();
  qsb::Layer* mask = (side == 1 ? TopSolderMaskLayer : BottomSolderMaskLayer).get();
  float rotation = 0;
  if (const auto bead =
          GetPadBead(layer, pad, mask, paste, rotation, TraceBeadDefs[static_cast<size_t>(row)].FixedHeight)) {
    bead->AddPasteMaskPad(paste, x, y, rotation, 1);
    bead->AddSolderMaskPad(mask, x, y, rotation, 1);
  }
  SelectAddedBeadPads(mask, x, y);
  SelectAddedBeadPads(paste, x, y);
  if (update) {
    psScanSideBeads(&layer, side, false);
    UpdateBeadCounts();
  }
  if (cb_ && cb_->Nets())
    if (const auto net = cb_->Nets()->LookUpID(netID)) net->SetColor(kBeadNetColor);
  layer.Edit()->SetColor(kAddedBeadEditColor);
  SelectAddedBeadPads(&layer, x, y);
  // A bead added is an edit of the fixture the layer's own flag does not record.
  CurrentSession().SetProjectChanged(true);
  return true;
}

}  // namespace qx
