// The per-board object: moving, nudging and centring test points, and a probe moving itself to a
// better pad of its net.
#include <algorithm>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/probe_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Test point positions run from 1 to TPCount(), so 0 is refused along with a null set.
bool ValidIndex(const qsb::Fixture* set, int32_t index) {
  return set && index >= 1 && index <= set->TPCount();
}

// "ManualModeNudge" (inches, 0.015 when missing or not a number) and "ManualModeNudgeFromEdge".
float NudgeStep() {
  const std::string text = GetTarnwickSetting("ManualModeNudge", "0.015");
  double value = 0.0;
  // Text that does not parse falls back to the same 0.015 that stands in for a missing setting, so
  // the step is usable either way.
  return platform::TryParseDouble(text, value) ? static_cast<float>(value) : 0.015f;
}

bool NudgeFromEdge() {
  bool value = true;
  // A value that does not parse as a boolean counts as True, like a missing one.
  return platform::TryParseBool(GetTarnwickSetting("ManualModeNudgeFromEdge", "True"), value) ? value : true;
}

}  // namespace

// Moves by an offset, not to a position. Only Side 1 or 2 changes the test point's side; another
// value, such as the 0 that NudgeTestPoint passes, leaves it as it is. While the board is busy the
// call does nothing.
void clsMyCircuitBoard::MoveTestPoint(qsb::Fixture* Fxr, int32_t TPIndex, float DX, float DY,
                                      int32_t /*PadIndex*/, int32_t /*PadAccess*/, int32_t Side) {
  if (busy_ || !ValidIndex(Fxr, TPIndex)) return;
  Fxr->SetTPX(TPIndex, Fxr->TPX(TPIndex) + DX);
  Fxr->SetTPY(TPIndex, Fxr->TPY(TPIndex) + DY);
  if (Side == 1 || Side == 2) Fxr->SetTPSide(TPIndex, static_cast<qsb::qviSides>(Side));
  Program().flags.gbDataChanged = true;
}

void clsMyCircuitBoard::SetTestPointXY(qsb::Fixture* Fxr, int32_t TPIndex, float X, float Y) {
  if (busy_ || !ValidIndex(Fxr, TPIndex)) return;
  Fxr->SetTPX(TPIndex, X);
  Fxr->SetTPY(TPIndex, Y);
  // The unsaved-changes flag is the caller's to set.
}

// Turns a direction into an offset and leaves the write, the busy check and the unsaved-changes
// flag to MoveTestPoint. Directions 0 and 1 are plus and minus Y, 2 is minus X, and anything else
// is plus X.
void clsMyCircuitBoard::NudgeTestPoint(qsb::Fixture* Fxr, float Nudge, bool FromEdge, int32_t TPIndex,
                                       float PadX, float PadY, float PadWidth, float PadHeight,
                                       int32_t Direction, int32_t PadIndex, const std::string& PadType) {
  if (!ValidIndex(Fxr, TPIndex)) return;
  float s = Nudge;
  // On a via the distance from the edge comes from the ring around the hole: half of the ring's
  // width, so the point lands midway between hole and pad edge. A 0.040 pad with a drill size of
  // 20 gives (0.040 - 0.020) / 4 = 0.005, while the ring itself is 0.010 wide.
  if (FromEdge && platform::ContainsNoCase(PadType, "Via"))
    s = (PadWidth - gfGetDrillSizeFromDesc(PadType) * 0.001f) / 4.0f;
  // The edge needs a pad: a pad coordinate of 0 on the moving axis means none.
  const bool vertical = Direction == 0 || Direction == 1;
  const bool edge = FromEdge && (vertical ? PadY : PadX) != 0.0f;
  const float x = Fxr->TPX(TPIndex), y = Fxr->TPY(TPIndex);
  float dx = 0.0f, dy = 0.0f;
  switch (Direction) {
    // In edge mode the current position cancels out, so the point lands s inside the edge wherever
    // it started. With PadY 1.0, PadHeight 0.06 and s 0.015 it ends at 1.015, and a repeat in the
    // same direction moves it no further. Without the edge each call adds another s.
    case 0: dy = edge ? (PadY - y) + PadHeight / 2 - s : s; break;
    case 1: dy = edge ? (PadY - y) - (PadHeight / 2 - s) : -s; break;
    case 2: dx = edge ? (PadX - x) - PadWidth / 2 + s : -s; break;
    default: dx = edge ? (PadX - x) + PadWidth / 2 - s : s; break;
  }
  MoveTestPoint(Fxr, TPIndex, dx, dy, PadIndex, -1, 0);
}

// Works on the selected test points of all the board's sets and returns how many were handled.
// Depending on the settings and on SetToCenter, a point without a pad under it may be left where
// it is and not counted.
int32_t clsMyCircuitBoard::NudgeSelectedTestPointsOnCB(int32_t Direction, bool SetToCenter) {
  int32_t count = 0;
  try {
    if (!CB || busy_) return 0;
    const float step = NudgeStep();
    const bool fromEdge = NudgeFromEdge();
    for (const auto& set : *CB->Fixtures()) {
      if (!set) continue;
      std::shared_ptr<qsb::Layer> layer;
      // The layer is kept from one test point to the next and looked up again when the side
      // changes. The -1 start forces a lookup for the first selected point of each set.
      int32_t layerSide = -1;
      for (int32_t i = 1; i <= set->TPCount(); ++i) {
        if (!set->TPSelected(i)) continue;
        const int32_t side = static_cast<int32_t>(set->TPSide(i));
        if (side != layerSide) {
          layer = gfGetSideLayer(CB.get(), side);
          layerSide = side;
        }
        // Without a layer the pad is 0, so the pad >= 1 tests below also guard the uses of layer.
        const int32_t pad = layer ? layer->FindPad(set->TPX(i), set->TPY(i)) : 0;
        if (SetToCenter) {
          // Centring needs the pad under the test point.
          if (pad < 1) continue;
          set->SetTPX(i, layer->PadX(pad));
          set->SetTPY(i, layer->PadY(pad));
        } else if (pad >= 1) {
          NudgeTestPoint(set.get(), step, fromEdge, i, layer->PadX(pad), layer->PadY(pad),
                         layer->PadWidth(pad), layer->PadHeight(pad), Direction, pad, layer->PadType(pad));
        } else if (!fromEdge) {
          // Off a pad a plain step still works. The zero pad values are not used, because FromEdge
          // is passed as false.
          NudgeTestPoint(set.get(), step, false, i, 0, 0, 0, 0, Direction, 0, "");
        } else {
          // Edge mode has no edge to measure from here, so the point stays put and the count is
          // not raised.
          continue;
        }
        ++count;
      }
    }
    Program().flags.gbDataChanged = true;
  } catch (...) {
    return 0;
  }
  return count;
}

// Shifts the whole given set regardless of selection, then reloads the probe arrays and refreshes
// the counts in the window. With a null set only the unsaved-changes flag is set.
void clsMyCircuitBoard::MoveAllTestPointsOnCB(qsb::Fixture* Fxr, float DifX, float DifY) {
  if (busy_) return;
  if (Fxr) {
    for (int32_t i = 1; i <= Fxr->TPCount(); ++i) {
      Fxr->SetTPX(i, Fxr->TPX(i) + DifX);
      Fxr->SetTPY(i, Fxr->TPY(i) + DifY);
    }
    LoadProbesArrays();
    MainWindowServices& window = MainWindow();
    UpdateProbeCounts(window.ProbesTree(), false);
    window.ListCBProbeCounts();
  }
  Program().flags.gbDataChanged = true;
}

void clsMyCircuitBoard::MoveSelectedTestPointsOnCB(float DifX, float DifY) {
  if (!CB || busy_) return;
  for (const auto& set : *CB->Fixtures())
    for (int32_t i = 1; set && i <= set->TPCount(); ++i)
      if (set->TPSelected(i)) {
        set->SetTPX(i, set->TPX(i) + DifX);
        set->SetTPY(i, set->TPY(i) + DifY);
      }
  Program().flags.gbDataChanged = true;
}

// Gives the middle of the bounding box, not the average: points at X 1, 2 and 9 give 5. When no
// test point qualifies, CenterX and CenterY keep the caller's values, so the caller should set
// them beforehand.
void clsMyCircuitBoard::GetTestPointsCenter(float& CenterX, float& CenterY, bool Selected) const {
  if (!CB) return;
  // The limits start out inverted, so the first point sets both ends. A limit still at its start
  // value afterwards means that no point was taken.
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  for (const auto& set : *CB->Fixtures())
    for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
      if (Selected && !set->TPSelected(i)) continue;
      minX = std::min(minX, set->TPX(i));
      maxX = std::max(maxX, set->TPX(i));
      minY = std::min(minY, set->TPY(i));
      maxY = std::max(maxY, set->TPY(i));
    }
  if (minX != 1000000.0f && maxX != -1000000.0f) CenterX = minX + (maxX - minX) / 2;
  if (minY != 1000000.0f && maxY != -1000000.0f) CenterY = minY + (maxY - minY) / 2;
}

void clsMyCircuitBoard::GetOuterTraceLayersCenter(float& CenterX, float& CenterY) const {
  if (!CB) return;
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  auto take = [](float v, float& lo, float& hi) {
    // A layer bound at or beyond plus or minus 1000000 counts as not set; taking it in would
    // stretch the box and throw the centre far off.
    if (v >= 1000000.0f || v <= -1000000.0f) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  for (int32_t side : {1, 2})
    if (auto layer = gfGetSideLayer(CB.get(), side)) {
      take(layer->MinX(), minX, maxX);
      take(layer->MaxX(), minX, maxX);
      take(layer->MinY(), minY, maxY);
      take(layer->MaxY(), minY, maxY);
    }
  if (minX != 1000000.0f && maxX != -1000000.0f) CenterX = minX + (maxX - minX) / 2;
  if (minY != 1000000.0f && maxY != -1000000.0f) CenterY = minY + (maxY - minY) / 2;
}

// The move itself is the net's work; this method checks the index, the busy state and the net
// first. With Prompt unset the lock test is skipped and a failed move shows only in the return
// value, but a missing net is reported in both cases.
bool clsMyCircuitBoard::AutoMoveTestPoint(int32_t TPIndex, clsPlaceProbes* /*PlaceProbes*/, bool Prompt,
                                          bool UseExistingPadRules) {
  if (TPIndex <= 0 || !ValidIndex(movCBTestPoints.get(), TPIndex) || busy_) return false;
  qsb::Fixture& set = *movCBTestPoints;
  const int32_t tpid = set.TPID(TPIndex);
  if (Prompt && ProbeLocked(tpid)) {
    platform::MsgBox("Probe is locked!", platform::MsgBoxStyle::OK);
    return false;
  }
  auto net = GetNetFromNetID(set.TPNetID(TPIndex));
  if (!net) {
    platform::MsgBox("No net associated with probe! Auto move not available.", platform::MsgBoxStyle::OK);
    return false;
  }
  if (net->MoveTestPointOnNet(*this, set, tpid, static_cast<int32_t>(set.TPSide(TPIndex)), set.TPX(TPIndex),
                              set.TPY(TPIndex), UseExistingPadRules)) {
    Program().flags.gbDataChanged = true;
    return true;
  }
  if (Prompt) platform::MsgBox("Could not move Probe!", platform::MsgBoxStyle::OK, "Auto Move Probe");
  return false;
}

// The ID is matched to a position because ElementMove works by position. The first match is moved
// and ends the search; an unknown ID changes nothing.
void clsMyCircuitBoard::MoveDrawingElementID(qsb::DrawingObject& lDO, int32_t EID, float DX, float DY) {
  for (int32_t i = 1; i <= lDO.ElementCount(); ++i)
    if (lDO.ElementID(i) == EID) {
      lDO.ElementMove(i, DX, DY);
      return;
    }
}

}  // namespace qx
