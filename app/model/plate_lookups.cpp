#include "app/model/plate_lookups.h"

#include "app/base/geometry_text.h"
#include "app/base/plate_objects.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qx {

std::shared_ptr<qsb::Plate> gfGetProbePlate(qsb::Product* product) {
  if (!product || !product->Plates().Contains("ProbePlate")) return nullptr;
  return product->Plates().Item(std::string_view("ProbePlate"));
}

std::shared_ptr<qsb::Plate> gfGetPressurePlate(qsb::Product* product) {
  if (!product || !product->Plates().Contains("PEPK|")) return nullptr;
  return product->Plates().Item(std::string_view("PEPK|"));
}

std::shared_ptr<qsb::DrawingObject> gfGetPlateGuidePinsObject(qsb::Plate* plate) {
  return gfGetPlateObject(plate, "PGPK|");
}

int32_t gfFindDrawingElementByID(const qsb::DrawingObject* object, float x, float y, int32_t elementID,
                                 int32_t& startIndex, bool visibleOnly) {
  if (startIndex == 0) startIndex = 1;
  if (!object || (visibleOnly && !object->Visible())) return 0;
  for (;;) {
    const int32_t found = object->ElementFind(x, y, startIndex);
    if (found < 1) return 0;
    if (object->ElementID(found) == elementID) return found;
    startIndex = found + 1;
  }
}

std::shared_ptr<qsb::Plate> gfGetPlateAtXY(qsb::Product* product, float x, float y, int32_t side) {
  if (!product) return nullptr;
  auto& plates = product->Plates();
  // Of overlapping plates the one latest in the collection wins; the extents' edges count.
  for (int32_t i = plates.Count(); i >= 1; --i) {
    auto plate = plates.Item(i);
    if (!plate || (side != 4 && side != gfGetPlateSide(plate.get()))) continue;
    if (gfPointInBox(x, y, plate->MinX(), plate->MinY(), plate->MaxX(), plate->MaxY())) return plate;
  }
  return nullptr;
}

int32_t gfGetPlateSide(const qsb::Plate* plate) {
  if (!plate) return 0;
  float boardsZ = 0;
  if (auto product = CurrentSession().CurrentProduct()) boardsZ = product->CircuitBoards().Offset(3);
  return plate->Offset(qsb::qviAxes::qvZAxis) >= boardsZ ? 1 : 2;
}

}  // namespace qx
