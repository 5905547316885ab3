#include "app/base/plate_objects.h"

#include <string_view>

#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qx {

namespace {

std::shared_ptr<qsb::DrawingObject> PlateObject(qsb::Plate* plate, std::string_view key) {
  if (!plate || !plate->pfHasDrawingObjects()) return nullptr;
  return plate->DrawingObjects().Item(key);
}

}  // namespace

std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepOutObject(qsb::Plate* plate) {
  return PlateObject(plate, "KOS|");
}
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepInObject(qsb::Plate* plate) {
  return PlateObject(plate, "PAS|");
}

}  // namespace qx
