// The operations of the System that act on the whole model at once: extents, rotation, moving
// and re-linking plate cutouts.
#include "boardlib/core/library_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qsb {

void System::psSetExtentsChanged(bool flag) {
  extentsChanged_ = flag;
  State().model.redraw = true;
}

void System::psSetExtents(float minX, float maxX, float minY, float maxY) {
  minX_ = minX;
  maxX_ = maxX;
  minY_ = minY;
  maxY_ = maxY;
}

void System::pfUpdateExtents() {
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  if (products_) products_->psAccumulateExtents(minX, minY, maxX, maxY);
  if (minX != 1000000 || maxX != -1000000) psSetExtents(minX, maxX, minY, maxY);
  extentsChanged_ = false;
}

int32_t System::Rotation(int32_t Axis) const {
  switch (Axis == 0 ? 3 : Axis) {
    case 1: return rotX_;
    case 2: return rotY_;
    case 3: return rotZ_;
    default: return 0;
  }
}

void System::SetRotation(int32_t value, int32_t Axis) {
  switch (Axis == 0 ? 3 : Axis) {
    case 1:
      if ((value == 0 || value == 180) && value != rotX_) rotX_ = value;
      break;
    case 2:
      if ((value == 0 || value == 180) && value != rotY_) rotY_ = value;
      break;
    case 3:
      psRotateProducts(rotZ_, value);
      break;
    default:
      break;
  }
  pfUpdateExtents();
}

namespace {
int32_t QuarterIndex(int32_t degrees) {
  switch (degrees) {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return -1;
  }
}
}  // namespace

void System::psRotateProducts(int32_t currentRotation, int32_t newRotation) {
  int32_t from = QuarterIndex(currentRotation), to = QuarterIndex(newRotation);
  int32_t turns = (from < 0 || to < 0) ? 0 : ((to - from) % 4 + 4) % 4;
  if (products_)
    for (const auto& product : *products_)
      for (int32_t t = 0; t < turns; ++t) {
        product->psSwapProductXY();
        product->psMirrorProductLeftToRight();
      }
  rotZ_ = newRotation;
}

void System::Move(float DeltaX, float DeltaY) {
  if (products_) products_->Move(DeltaX, DeltaY);
  if (drawingObjects_) psMoveDrawingObjects(*drawingObjects_, DeltaX, DeltaY);
  pfUpdateExtents();
}

void System::fsUpdateContainers() {
  // Plates and their cutouts are not held by products yet: nothing to re-link.
}

}  // namespace qsb
