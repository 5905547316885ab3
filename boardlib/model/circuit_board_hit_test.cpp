// What lies under a released mouse button on a board: the part, its pin, the net, the test
// point, the fault and the text, each raised as the board's click event.
#include <algorithm>
#include <exception>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/board_text_hit.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kFirstPinID = 8388608;  // IDs from here on are pins of the pin table

// A pin pad's label "<kind>: <part>-<pin>[, ...]": the part before the last "-", the pin after it.
bool SplitPinLabel(const std::string& label, std::string& part, std::string& pin) {
  const size_t colon = label.find(':');
  if (colon == std::string::npos) return false;
  std::string body = label.substr(colon + 1);
  const size_t comma = body.find(',');
  if (comma != std::string::npos) body.resize(comma);
  while (!body.empty() && body.front() == ' ') body.erase(body.begin());
  while (!body.empty() && body.back() == ' ') body.pop_back();
  const size_t dash = body.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= body.size()) return false;
  part = body.substr(0, dash);
  pin = body.substr(dash + 1);
  return true;
}

// The pin of the part at the found item; its index and, when it has one, its net. `shapeCode` is
// the found pad's (a polygon or complex pad is tested by its table entry), 0 for none.
void PinAtFoundItem(Part& part, qviSides side, int32_t shapeCode, int32_t& pinIndex, int32_t& pinNet) {
  const HitRecord& hit = LayersState().hit;
  int32_t pinID = 0, netID = 0, originalNetID = 0, next = 0;
  const std::string name =
      part.pfGetPinAtPoint(hit.HitX, hit.HitY, static_cast<int32_t>(side), hit.HitShape, hit.PadWidth,
                           hit.PadHeight, 0, pinID, netID, originalNetID, next, shapeCode);
  if (name.empty()) return;
  pinIndex = part.LookUpPin(name);
  if (netID > 0) pinNet = netID;
}

}  // namespace

bool CircuitBoard::pfHitTestBoard(const platform::DrawingSurface* surface, float x, float y, qviSides side,
                                  BoardHit& out) {
  bool result = false;
  int32_t hitNet = 0;
  auto layers = Layers();
  auto parts = Parts();
  HitRecord& record = LayersState().hit;

  std::shared_ptr<Layer> outer;
  try {
    outer = side == qviSides::qvTop ? layers->pfGetTopTraceLayer() : layers->pfGetBottomTraceLayer();
    if (outer && !outer->Visible(side)) outer = nullptr;
  } catch (const std::exception&) {
    outer = nullptr;
  }

  if (!outer) {
    // No visible outer conductor: the first visible copper layer answers, parts with an allowance.
    try {
      // The first positive copper layer visible on the side, from the top for sides 1 and 3.
      if (auto layer = layers->pfFirstVisibleLayerInView(side, true, true, false, false)) {
        try {
          if (layer->FindPad(x, y) > 0) {
            hitNet = record.HitNet;
            result = true;
          } else if (layer->pfLayerSnapAtPoint(false, x, y, false, true, false)) {
            hitNet = record.HitNet;
            result = true;
          }
        } catch (const std::exception&) {
          hitNet = record.HitNet;
          result = true;
        }
      }
      out.part = parts->Find(x, y, side, 0.002f);
      if (out.part) {
        out.partID = out.part->ID();
        if (hitNet != 0) PinAtFoundItem(*out.part, side, 0, out.pinIndex, out.pinNet);
      }
    } catch (const std::exception&) {
    }
  } else {
    int32_t padIndex = 0;
    try {
      if (view_ == qviCircuitBoardView::qvDrawAll || view_ == qviCircuitBoardView::qvDrawPads ||
          view_ == qviCircuitBoardView::qvDrawParts) {
        padIndex = outer->FindPad(x, y);
        if (padIndex > 0) {
          result = true;
          hitNet = record.HitNet;
        } else {
          hitNet = outer->pfLayerSnapAtPoint(false, x, y, false, true, false) ? record.HitNet : 0;
        }
      }
    } catch (const std::exception&) {
    }
    try {
      if (parts->Visible()) {
        out.part = parts->Find(x, y, side, 0.0f);
        if (!out.part && padIndex > 0) {
          const qviPadType type = outer->QVPadType(padIndex);
          std::string partName, pinName;
          if ((type == qviPadType::qvPTLeg || type == qviPadType::qvPTFinger ||
               type == qviPadType::qvPTSMPin) &&
              SplitPinLabel(outer->PadType(padIndex), partName, pinName)) {
            out.part = parts->LookUp(partName);
            if (out.part) out.pinIndex = out.part->LookUpPin(pinName);
          }
        } else if (out.part && out.part->Visible()) {
          out.partID = out.part->ID();
          // The pin is tested with the pad remembered from the pad search, by its shape.
          if (hitNet != 0)
            PinAtFoundItem(*out.part, side, padIndex > 0 ? outer->PadShapeIndex(padIndex) : 0, out.pinIndex,
                           out.pinNet);
          // Inside the part's box but on no pin: the part counts only inside its body.
          if (out.pinIndex == 0 &&
              !(out.part->pfHasBodyOutline() && out.part->BodyOutline()->PointInside(x, y, 0.0f)))
            out.part = nullptr;
        }
      }
    } catch (const std::exception&) {
    }
    try {
      if (hitNet != 0) {
        result = true;
      } else if (view_ == qviCircuitBoardView::qvDrawAll &&
                 outer->pfLayerSnapAtPoint(false, x, y, false, true, false)) {
        hitNet = record.HitNet;
        result = true;
      }
    } catch (const std::exception&) {
    }
  }

  if (hitNet != 0) out.net = pfGetNetByIDOrPin(hitNet, side);

  try {
    int32_t index = 0;
    std::shared_ptr<Drill> drill;
    out.drillFound = DrillCollection()->pfFindDrillPoint(x, y, static_cast<int32_t>(side), index, drill);
  } catch (const std::exception&) {
  }

  if (fixtures_) {
    for (const auto& set : *fixtures_) {
      if (set->View() == qviTestPointsView::qvTPDrawAllBothSides) continue;
      out.testPointIndex = set->FindTestPoint(x, y, side);
      if (out.testPointIndex >= 1) {
        out.testPointSet = set;
        break;
      }
    }
    if (out.testPointIndex < 1) out.testPointIndex = 0;
  }
  if (surface && textObjects_) gfHitTestBoardTexts(*this, *surface, x, y, out);
  if (faults_) {
    try {
      out.fault = faults_->Find(x, y, side);
    } catch (const std::exception&) {
    }
  }

  if (out.part) {
    result = true;
    if (events_.ClickedOnPart) events_.ClickedOnPart(out.part.get());
  }
  if (out.pinIndex > 0) {
    result = true;
    if (events_.ClickedOnPin) events_.ClickedOnPin(out.pinIndex);
  }
  if (out.net) {
    result = true;
    if (events_.ClickedOnNet) events_.ClickedOnNet(out.net.get());
  }
  if (out.testPointSet) {
    result = true;
    if (events_.ClickedOnFixture) events_.ClickedOnFixture(out.testPointSet.get());
    if (events_.ClickedOnTestPoint) events_.ClickedOnTestPoint(out.testPointIndex);
  }
  if (out.fault) {
    result = true;
    if (events_.ClickedOnFault) events_.ClickedOnFault(out.fault.get());
  }
  if (out.textObject) {
    result = true;
    if (events_.ClickedOnTextObject) events_.ClickedOnTextObject(out.textObject.get(), out.textIndex);
  }
  return result;
}

bool gfHitTestBoardTexts(CircuitBoard& board, const platform::DrawingSurface& surface, float x, float y,
                         BoardHit& out) {
  try {
    const float left = surface.ScaleLeft(), right = left + surface.ScaleWidth();
    const float top = surface.ScaleTop(), bottom = top + surface.ScaleHeight();
    const float minX = std::min(left, right), maxX = std::max(left, right);
    const float minY = std::min(top, bottom), maxY = std::max(top, bottom);
    for (const auto& text : *board.TextObjects()) {
      if (!text || !text->Visible()) continue;
      const int32_t index = text->pfFindTextIndexAt(surface, x, y, minX, minY, maxX, maxY);
      if (index < 1) continue;
      out.textObject = text;
      out.textIndex = index;
      return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

std::shared_ptr<Net> CircuitBoard::pfGetNetByIDOrPin(int32_t id, qviSides /*side*/) {
  try {
    if (id == 0) return nullptr;
    int32_t netID = id;
    if (id >= kFirstPinID) {
      netID = Parts()->pfGetPinNetIDByID(id);
      if (netID == 0) return nullptr;
    }
    return Nets()->LookUpID(netID);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string CircuitBoard::pfGetNetNameByIDOrPin(int32_t id, qviSides /*side*/, int32_t& netID,
                                                bool withClass) {
  try {
    if (id == 0) return {};
    netID = id;
    if (id >= kFirstPinID) {
      netID = Parts()->pfGetPinNetIDByID(id);
      if (netID == 0) return {};
    }
    return Nets()->pfGetNetLabel(netID, withClass);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qsb
