// The operations of the System that act on the whole model at once: extents, rotation, moving,
// re-linking plate cutouts, drawing and the snap to a drawing element.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// The pass that draws a window widened by a tenth of its size on each side (each edge moves by a
// tenth of the size measured after the edges before it have moved).
DrawPass WidenedDrawPass(const std::string& key, platform::DrawingSurface& target, bool toScreen,
                         qviSides side, float left, float top, float right, float bottom,
                         const DrawSettings& settings) {
  left -= 0.1f * std::fabs(right - left);
  top -= 0.1f * std::fabs(bottom - top);
  right += 0.1f * std::fabs(right - left);
  bottom += 0.1f * std::fabs(bottom - top);
  DrawPass pass;
  pass.viewKey = key;
  pass.surface = &target;
  pass.toScreen = toScreen;
  pass.side = side;
  pass.window = {left, top, right, bottom};
  pass.settings = settings;
  return pass;
}

}  // namespace

void System::psSetExtentsChanged(bool flag) {
  extentsChanged_ = flag;
  gsAnnounceModelChange(ModelChange::Drawing);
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
  if (drawingObjects_) {
    drawingObjects_->psRecalcDrawingObjectsExtents();
    drawingObjects_->psGrowDrawingObjectsExtents(minX, minY, maxX, maxY);
  }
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
    case 3: psRotateProducts(rotZ_, value); break;
    default: break;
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
  if (!products_) return;
  for (const auto& product : *products_) product->psUpdatePlateContainers();
}

void System::psDrawSystem(bool reset, int16_t& abortFlag, const std::string& key,
                          platform::DrawingSurface& target, bool toScreen, qviSides side, float left,
                          float top, float right, float bottom, const DrawSettings& settings) {
  if (abortFlag) return;
  if (toScreen && !settings.targetVisible) return;
  RenderState& rs = RenderingState();
  rs.viewSide = side;
  if (!toScreen) gsGetPrinterScaleArea(rs.printer ? *rs.printer : target, left, top, right, bottom);
  if (reset) {
    rs.passFlagA = false;
    rs.passFlagB = false;
  }
  DrawPass pass = WidenedDrawPass(key, target, toScreen, side, left, top, right, bottom, settings);
  pass.reset = reset;
  // The window this pass draws, set before anything is drawn: printed drawing objects (a plate's
  // drills) are clipped to it.
  rs.currentWindow = pass.window;

  bool skipObjects = false;
  if (products_)
    for (const auto& product : *products_) {
      product->psDrawProduct(pass, abortFlag);
      if (abortFlag) {
        if (abortFlag != 3) return;
        skipObjects = true;
        break;
      }
    }
  if (!skipObjects && drawingObjects_ && drawingObjects_->Count() > 0) {
    DrawPass objectsPass = pass;
    objectsPass.side = qviSides::qvAny;
    drawingObjects_->psDrawDrawingObjects(objectsPass, abortFlag);
  }
  if (abortFlag && abortFlag != 3) return;
  if (rs.rubberBandInUse) gsSetRubberBandPen(target, settings.backColor);
  rs.passFlagC = false;
  NetsState().visibilityChanged = false;  // every board has rebuilt its nets' visibility
}

void System::psDrawCircuitBoards(bool /*reset*/, int16_t& abortFlag, const std::string& key,
                                 platform::DrawingSurface& target, bool toScreen, qviSides side, float left,
                                 float top, float right, float bottom, const DrawSettings& settings) {
  if (toScreen && !settings.targetVisible) return;
  if (!products_ || products_->Count() == 0) return;
  const DrawPass pass = WidenedDrawPass(key, target, toScreen, side, left, top, right, bottom, settings);
  for (const auto& product : *products_)
    for (const auto& board : product->CircuitBoards()) board->psDrawBoardLayers(pass, abortFlag);
}

bool System::pfSnapToDrawingElement(float& X, float& Y, qviDrawingShapes shape) {
  if (drawingObjects_ && drawingObjects_->pfFindElementAt(X, Y, shape)) return true;
  return products_ && products_->pfFindDrawingElementAt(X, Y, shape);
}

}  // namespace qsb
