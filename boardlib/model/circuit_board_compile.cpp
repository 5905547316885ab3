// Compiling a board after its parts, pins and nets were loaded or edited, and the part checks of
// the GenCAM compile: package fit and drills, ball-grid pin access, via access under parts and
// the pin at a point.
#include <cmath>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/board_packages.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// Pins nearer than this to a point in X and Y are tested against their pads.
constexpr float kPinNearness = 0.1f;
// Surface-mount parts with more pins than this are treated as ball grids.
constexpr int32_t kBallGridPinCount = 49;
}  // namespace

int16_t CircuitBoard::Compile() {
  auto layers = Layers();
  auto nets = Nets();
  auto parts = Parts();
  layers->psSortLayersByStack();
  nets->psSortNets();
  netsUnsorted_ = false;
  nets->psBuildNetColorTable();
  parts->psTrimPinTable();
  parts->MergePinsToLayer();
  parts->psBuildPartBodiesFromPins();
  parts->psSortParts();
  partsUnsorted_ = false;
  parts->psFillNetPinCountTable();
  nets->psSetNetPinCounts(State().netPinCounts);
  layers->ResetViews();
  psUpdateBoardExtents();
  ready_ = true;
  return 0;
}

void CircuitBoard::psRefreshAfterPartChanges() {
  ready_ = true;
  auto parts = Parts();
  parts->psSortParts();
  partsUnsorted_ = false;
  parts->psBuildPartsSearchTable();
  psUpdateBoardExtents();
}

bool CircuitBoard::pfFitPackageDrills() {
  // The product's package library decides; a board without a product has none, so every part of
  // more than one pin lacks its package. The check is the one the package build from parts runs.
  if (container_) return pfBoardNeedsPackages(*this, container_->Packages());
  GCPackages none;
  return pfBoardNeedsPackages(*this, none);
}

void CircuitBoard::psSetBallGridPinAccess() {
  for (const auto& part : *Parts()) {
    const bool ballGrid =
        platform::ContainsNoCase(part->PackageRef(), "BGA") || part->PinCount() > kBallGridPinCount;
    if (!ballGrid || part->Technology() != "SM") continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      BoardShapeParams params;
      pfGetBoardShapeParams(part->pfGetPinShapeCode(i), params);
      if (params.Shape == qviShapesTypes::qvSTCircle) part->SetPinAccess(i, qviAccessType::qvATNoAccess);
    }
  }
}

void CircuitBoard::psSetViaAccessUnderParts(Layer& layer, qviSides side) {
  auto parts = Parts();
  // Only pad access changes below: one finder answers every via.
  Parts::PointFinder finder(*parts, side);
  const int32_t count = layer.PadsCount();
  for (int32_t i = 1; i <= count; ++i) {
    const qviPadType type = layer.QVPadType(i);
    if (type != qviPadType::qvPTVia && type != qviPadType::qvPTBlindVia) continue;
    if (layer.PadAccess(i) != qviAccessType::qvATAccessible) continue;
    auto part = finder.Find(layer.PadX(i), layer.PadY(i));
    if (part && part->PinCount() > 1) layer.SetPadAccess(i, qviAccessType::qvATNoAccess);
  }
}

std::string CircuitBoard::pfGetPinAtPoint(float x, float y, int32_t side, std::shared_ptr<Part>& part) {
  auto parts = Parts();
  const PinTable& pins = parts->pfPinTable();
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinRecord& pin = pins[i];
    if (pin.Side != side && pin.Side != 3) continue;
    if (!(std::fabs(x - pin.X) < kPinNearness && std::fabs(y - pin.Y) < kPinNearness)) continue;
    BoardShapeParams params;
    pfGetBoardShapeParams(pin.ShapeCode, params);
    if (pfPointInPadShape(x, y, pin.X, pin.Y, params.Shape, params.Width, params.Height, params.Rotation,
                          0.0f, pin.ShapeCode, 0.0f)) {
      part = parts->LookUpID(pin.PartID);
      return pin.PinName;
    }
  }
  return {};
}

}  // namespace qsb
