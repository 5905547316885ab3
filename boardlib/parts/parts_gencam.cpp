// Parts made from GenCAM: the components of a group, a component given by a reader, a part
// pasted from another board; and the extents of all parts and pads.
#include <algorithm>
#include <cmath>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace qsb {

// Builds parts from GenCAM component statements or from a part of another board, and measures the
// boxes around parts and pads. A group is compiled once per name: its statements are walked in
// order, and a component makes a part through Add, which then takes its own lines from the same
// list. Component takes the same route for a single part given by a reader. Paste copies outline,
// pins, nets, pads and drill points, so layers and the drill must exist on this board before the
// pins are added.
void Parts::psCompileComponentGroup(const std::string& groupName, const std::vector<GCStatement>& lines) {
  if (pfAddCompiledGroup(groupName)) return;
  State().gencam.currentGroup = groupName;
  const int32_t upper = static_cast<int32_t>(lines.size()) - 1;
  // The step is about a tenth of the lines: 126 lines give upper 125, and 12.5 rounds half to
  // even, so 12. Reports then come after 13, 26, 39 lines and so on, nine in all if components
  // consume none.
  const int32_t step = upper <= 10 ? 1 : static_cast<int32_t>(platform::RoundHalfEven(upper / 10.0));
  bool inGroup = false;
  int32_t reported = 0;  // lines passed at the last progress report
  for (int32_t i = 0; i <= upper; ++i) {
    const GCStatement& s = lines[static_cast<size_t>(i)];
    if (s.Code == 'G' && platform::EqualsNoCase(s.Keyword, "GROUP")) {
      // The next GROUP statement ends the wanted group, so the rest of the list need not be
      // walked.
      if (inGroup) return;
      inGroup = platform::EqualsNoCase(s.Params, groupName);
    } else if (s.Code == 'C') {
      if (inGroup) {
        const std::vector<std::string> fields = gfSplitGCParams(s.Params);
        auto part = Add(fields.empty() ? std::string() : fields[0]);
        if (part) {
          // A component that cannot be set is reported, but its lines are still read below, so
          // they are not taken for statements of the group.
          if (!part->psSetGCComponent(groupName, fields))
            gsAddParseError("Component", s.Keyword, s.Params, loaderr::kGenCamParsing);
          ++i;
          part->pfReadGCComponentLines(lines, i);
        } else {
          gsAddParseError("Components", s.Keyword, s.Params, loaderr::kGenCamParsing);
        }
      }
    } else if (inGroup) {
      gsAddParseError("Components", s.Keyword, s.Params, loaderr::kInvalidKeyword);
    }
    // Progress goes by the lines passed, the lines a component consumed among them.
    if (i + 1 - reported > step) {
      platform::DoEvents();
      // Pending events run first, so a cancel they raise is seen here before more lines are
      // compiled.
      if (State().cancelRequested) return;
      if (owner_) owner_->psAddLoadProgress(2.0f);
      reported = i + 1;
    }
  }
}

// Widens the box the caller passes in and never resets it, so the four values must hold a start
// box beforehand.
void Parts::psGetPartsExtents(float& minX, float& minY, float& maxX, float& maxY) {
  for (const auto& part : items_) {
    const float x = part->XCenter(), y = part->YCenter();
    // A centre of exactly 0 leaves the body out on that axis; the pins below still count. A centre
    // of 2 with width 1 reaches from 1.5 to 2.5.
    if (x != 0.0f) {
      maxX = std::max(maxX, x + part->Width() / 2);
      minX = std::min(minX, x - part->Width() / 2);
    }
    if (y != 0.0f) {
      maxY = std::max(maxY, y + part->Height() / 2);
      minY = std::min(minY, y - part->Height() / 2);
    }
    for (int32_t k = 1; k <= part->PinCount(); ++k) {
      if (part->PinSide(k) == qviSides::qvNone) continue;
      const float px = part->PinX(k), py = part->PinY(k);
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
}

// Unlike psGetPartsExtents this starts the box itself. Without pins it stays inverted, with the
// minimum above the maximum, which a caller can test for.
void Parts::psGetPadsExtents(float& minX, float& minY, float& maxX, float& maxY) {
  minX = minY = 1000000.0f;
  maxX = maxY = -1000000.0f;
  for (const auto& part : items_) {
    if (part->PinCount() < 1) continue;
    // The part writes only the sides its pads reached; each widens the board's box.
    float lowX = 1000000.0f, lowY = 1000000.0f, highX = -1000000.0f, highY = -1000000.0f;
    part->psGetPinPadExtents(lowX, lowY, highX, highY);
    minX = std::min(minX, lowX);
    minY = std::min(minY, lowY);
    maxX = std::max(maxX, highX);
    maxY = std::max(maxY, highY);
  }
}

std::shared_ptr<Part> Parts::Component(const std::string& RefDesig, const std::string& LayerSingleRef,
                                       const std::string& Place) {
  try {
    // The first field is the component's name in a GenCAM statement. The name goes to Add here, so
    // the slot stays empty just to keep the layer in second place.
    std::vector<std::string> params{std::string(), LayerSingleRef};
    gsAddGCPositionParams(Place, params);
    auto part = Add(RefDesig, qviSides::qvNone, 0, 0, 0, 0, 0);
    if (!part) return nullptr;
    part->psSetGCComponent("", params);
    return part;
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool Parts::Paste(const std::shared_ptr<Part>& PasteFrom, float XCenter, float YCenter, qviSides Side) {
  if (!PasteFrom || !owner_) return false;
  CircuitBoard* source = PasteFrom->CircuitBoard();
  if (!source) return false;  // a part whose board is gone has nothing to copy from
  // A name already on this board counts as success and nothing is copied, so a repeated paste adds
  // no second part.
  if (LookUp(PasteFrom->Name())) return true;
  CircuitBoard& board = *owner_;
  auto part = Add(PasteFrom->Name(), Side, 0, 0, 0, 0, 0);
  if (!part) return false;

  Layers& layers = *board.Layers();
  auto top = layers.pfGetTopTraceLayer();
  if (!top) top = layers.Add("Top", qviLayerTypes::qvLTTrace, "TOP");
  auto bottom = layers.pfGetBottomTraceLayer();
  if (!bottom) bottom = layers.Add("Bottom", qviLayerTypes::qvLTTrace, "BOTTOM");

  std::shared_ptr<Drill> from, to;
  // Holes are carried over unless the technology is "SM". The source drill may still be null, and
  // then the pins are pasted without holes.
  if (!platform::EqualsNoCase(PasteFrom->Technology(), "SM")) {
    from = source->DrillCollection()->MainDrill();
    to = board.DrillCollection()->MainDrill();
    if (!to) {
      to = board.DrillCollection()->Add("Main", "Main");
      if (to) {
        to->SetHoleType(qviGCHoleType::qvHTElectrical);
        to->psSetDrillSpan(1);
      }
    }
  }

  const float cx = PasteFrom->Centroid(qviAxes::qvXAxis), cy = PasteFrom->Centroid(qviAxes::qvYAxis);
  const bool sameSide = Side == PasteFrom->Side();
  if (PasteFrom->pfHasBodyOutline() && PasteFrom->BodyOutline()->VertexCount() > 0) {
    Outline& copy = *part->BodyOutline();
    PasteFrom->BodyOutline()->Copy(copy);
    if (sameSide) {
      copy.Move(XCenter - cx, YCenter - cy);
    } else {
      copy.psMirrorOutlineLeftToRight();
      // Mirroring can shift the outline in x, so its centre is measured again. A left-to-right
      // mirror leaves y as it was, so the source centroid still serves there.
      copy.Move(XCenter - copy.Metric(qviMetric::qvMECenter, qviAxes::qvXAxis), YCenter - cy);
    }
  }

  for (int32_t k = 1; k <= PasteFrom->PinCount(); ++k) {
    // Shape codes and net IDs belong to one board: the shape is copied across for a code valid
    // here, and the net is found again by its name.
    const int32_t shape = source->pfCopyShapeToBoard(board, PasteFrom->pfGetPinShapeCode(k));
    const float dX = PasteFrom->PinX(k) - cx, dY = PasteFrom->PinY(k) - cy;
    // On the other side the x offset is turned round. With the centroid at 2.0 and a pin at 2.5, a
    // paste at 10 puts the pin at 10.5 on the same side and at 9.5 on the other.
    const float x = sameSide ? XCenter + dX : XCenter - dX;
    const float y = YCenter + dY;
    const int32_t index =
        part->pfAddPin(PasteFrom->PinName(k), x, y, static_cast<int32_t>(Side), false, shape, 0, 0, false, 0);
    // The pin just added is the last of the part, so the count is its number within the part;
    // index is what the pads are given.
    const int32_t pin = part->PinCount();
    int32_t netID = 0;
    if (auto net = source->Nets()->LookUpID(PasteFrom->PinNetID(k))) {
      if (auto here = board.Nets()->Add(net->Name())) netID = here->ID();
    }
    part->SetPinNetID(pin, netID);
    bool drilled = false;
    if (from && to) {
      const int32_t d = from->FindDrillPoint(PasteFrom->PinX(k), PasteFrom->PinY(k));
      if (d > 0) {
        to->DrillAdd(x, y, from->DrillDiameter(d), true, 0);
        drilled = true;
      }
    }
    if (shape == 0) continue;
    // A drilled pin gets a pad on both outer layers, any other pin only on the layer of its side.
    if (drilled) {
      top->pfAddPad(x, y, shape, netID, index, 0, 0, "", "", 6, 0);
      bottom->pfAddPad(x, y, shape, netID, index, 0, 0, "", "", 3, 0);
    } else {
      Layer& layer = part->PinSide(pin) == qviSides::qvTop ? *top : *bottom;
      layer.pfAddPad(x, y, shape, netID, index, 0, 0, "", "", 5, 0);
    }
  }
  // The search indexes are built once, after the last pad is in place, not per pin.
  top->psBuildPadSearchIndex();
  bottom->psBuildPadSearchIndex();
  part->SetPartType(PasteFrom->PartType());
  part->SetPackageRef(PasteFrom->PackageRef());
  part->SetXCenter(XCenter);
  part->SetYCenter(YCenter);
  // The board's refresh after part changes: sorted, searchable, its extents anew, ready to draw.
  board.psRefreshAfterPartChanges();
  return true;
}

}  // namespace qsb
