#include "app/base/plate_objects.h"

#include <string_view>

#include "app/base/model_lookups.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

namespace {

constexpr char kPlateOutlineKey[] = "POLK|";

void SetProductPinsVisible(qsb::System& system, std::string_view key, bool visible) {
  for (const auto& product : system.Products())
    if (product)
      if (auto object = gfGetDrawingObject(key, product.get())) object->SetVisible(visible);
}

}  // namespace

std::shared_ptr<qsb::DrawingObject> gfGetPlateObject(qsb::Plate* plate, std::string_view key) {
  if (!plate || !plate->pfHasDrawingObjects()) return nullptr;
  return plate->DrawingObjects().Item(key);
}

std::shared_ptr<qsb::DrawingObject> gfGetPlateOutlineObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, kPlateOutlineKey);
}
std::shared_ptr<qsb::DrawingObject> gfGetPlateTestJetObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, "TJP|");
}
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepOutObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, "KOS|");
}
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepInObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, "PAS|");
}
std::shared_ptr<qsb::DrawingObject> gfGetPlateStandoffsObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, "PSOK|");
}

void gsSetPlateObjectsVisible(qsb::Plate* plate, bool visible) {
  if (!plate) return;
  if (plate->pfHasDrawingObjects())
    for (const auto& object : plate->DrawingObjects())
      if (object && object->Key() != kPlateOutlineKey) object->SetVisible(visible);
  if (plate->pfHasCutouts())
    for (const auto& cutout : plate->Cutouts())
      if (cutout) cutout->SetVisible(visible);
  if (plate->pfHasKeepOuts())
    for (const auto& keepOut : plate->KeepOuts())
      if (keepOut) keepOut->SetVisible(visible);
}

void gsSetProductPlateObjectsVisible(qsb::Product& product, bool visible) {
  for (const auto& plate : product.Plates()) gsSetPlateObjectsVisible(plate.get(), visible);
}

void gsSetPlateOutlinesVisible(qsb::System& system, bool visible) {
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& plate : product->Plates())
      if (plate && plate->pfHasOutline()) plate->Outline().SetVisible(visible);
  }
}

void gsShowOtherPlates(qsb::System& system, bool show, const qsb::Plate* plate) {
  for (const auto& product : system.Products()) {
    if (!product) continue;
    for (const auto& p : product->Plates())
      if (p && p.get() != plate) p->SetShowSurface(show ? qsb::qviSides::qvBoth : qsb::qviSides::qvNone);
  }
}

void gsSetPlateTPColor(qsb::Plate& plate, int32_t color) {
  if (!plate.pfHasFixtures()) return;
  for (const auto& fixture : plate.Fixtures()) {
    if (!fixture) continue;
    for (int32_t i = 1; i <= fixture->TPCount(); ++i) fixture->SetTPColor(i, color);
  }
}

void gsSetPlatesTPColor(qsb::Product* product, int32_t color) {
  if (!product) return;
  for (const auto& plate : product->Plates())
    if (plate) gsSetPlateTPColor(*plate, color);
}

void gsSetPersonalityPinsVisible(qsb::System& system, bool visible) {
  SetProductPinsVisible(system, "PPNS|", visible);
}
void gsSetDrilledPinsVisible(qsb::System& system, bool visible) {
  SetProductPinsVisible(system, "DNS|", visible);
}
void gsSetBlockedPinsVisible(qsb::System& system, bool visible) {
  SetProductPinsVisible(system, "BPS|", visible);
}

void gsGetShapeSize(qsb::GCClosedShape& shape, float& width, float& height) {
  if (shape.ShapeType() == 1) {
    width = height = 2 * shape.SizeParameters(qsb::qviSizeParameters::qvSPRadius);
    return;
  }
  // Every other kind by its width and height, so an oval is measured too.
  width = shape.SizeParameters(qsb::qviSizeParameters::qvSPWidth);
  height = shape.SizeParameters(qsb::qviSizeParameters::qvSPHeight);
}

bool gfIsSmallerShape(qsb::GCClosedShape& a, qsb::GCClosedShape& b) {
  float wa = 0, ha = 0, wb = 0, hb = 0;
  gsGetShapeSize(a, wa, ha);
  gsGetShapeSize(b, wb, hb);
  return static_cast<float>(wb * hb) < static_cast<float>(wa * ha);
}

std::shared_ptr<qsb::Cutout> gfFindCutoutAtXY(float x, float y, qsb::Plate* plate,
                                              std::shared_ptr<qsb::GCClosedShape>* shapeOut) {
  if (shapeOut) shapeOut->reset();
  if (!plate || !plate->pfHasCutouts()) return nullptr;
  std::shared_ptr<qsb::Cutout> best;
  std::shared_ptr<qsb::GCClosedShape> bestShape;
  for (const auto& cutout : plate->Cutouts()) {
    if (!cutout) continue;
    auto shape = cutout->FindShape(x, y);
    if (!shape) continue;
    if (!bestShape || gfIsSmallerShape(*bestShape, *shape)) {
      best = cutout;
      bestShape = shape;
    }
  }
  if (shapeOut) *shapeOut = bestShape;
  return best;
}

}  // namespace qx
