#include "boardlib/shapes/drawing_objects.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/view_helpers.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

// ---------------------------------------------------------------- DrawingObject

bool pfShapeHasEndPoint(qviDrawingShapes shape) {
  const int32_t kind = static_cast<int32_t>(shape);
  return !(kind == 3 || kind == 8 || kind == 9 || (kind >= 12 && kind <= 19) || kind == 40);
}

namespace {

// Kinds whose start and end point are the two ends of a directed figure, not two corners of its
// box: putting their coordinates in order after a mirror would move the figure.
bool IsDirected(qviDrawingShapes shape) {
  return shape == qviDrawingShapes::qvDSLine || shape == qviDrawingShapes::qvDSArc ||
         shape == qviDrawingShapes::qvDSArrow;
}

}  // namespace

int32_t DrawingObject::ElementAdd(qviDrawingShapes DrawWhat, float XStart, float YStart, float XEnd, float YEnd,
                                  float Radius) {
  elements_.push_back({DrawWhat, XStart, YStart, XEnd, YEnd, Radius, side_});
  extentsChanged_ = true;
  return ElementCount();
}

qviDrawingShapes DrawingObject::ElementShape(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].shape : qviDrawingShapes::qvDSDrawNone;
}

float DrawingObject::XStart(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].xStart : 0.0f;
}

float DrawingObject::YStart(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].yStart : 0.0f;
}

float DrawingObject::XEnd(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].xEnd : 0.0f;
}

float DrawingObject::YEnd(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].yEnd : 0.0f;
}

qviSides DrawingObject::ElementSide(int32_t Index) const {
  return Index >= 1 && Index <= ElementCount() ? elements_[Index - 1].side : qviSides::qvNone;
}

void DrawingObject::SetElementSide(int32_t Index, qviSides Side) {
  if (Index >= 1 && Index <= ElementCount()) elements_[Index - 1].side = Side;
}

int32_t DrawingObject::ElementFind(float X, float Y, int32_t StartIndex) const {
  for (int32_t i = std::max(StartIndex, 1); i <= ElementCount(); ++i) {
    const DrawingElement& e = elements_[i - 1];
    if (gfPointInRect(X, Y, e.xStart, e.yStart, e.xEnd, e.yEnd)) return i;
  }
  return 0;
}

void DrawingObject::pfRecalcDrawingObjectExtents() {
  if (elements_.empty()) {
    minX_ = 0, minY_ = 0, maxX_ = 20, maxY_ = 15;
  } else {
    minX_ = minY_ = 1000000;
    maxX_ = maxY_ = -1000000;
    for (const DrawingElement& e : elements_) {
      minX_ = std::min({minX_, e.xStart, e.xEnd});
      maxX_ = std::max({maxX_, e.xStart, e.xEnd});
      minY_ = std::min({minY_, e.yStart, e.yEnd});
      maxY_ = std::max({maxY_, e.yStart, e.yEnd});
    }
  }
  extentsChanged_ = false;
}

void DrawingObject::Move(float DeltaX, float DeltaY) {
  offsetX_ += DeltaX;
  offsetY_ += DeltaY;
  for (DrawingElement& e : elements_) {
    const int32_t kind = static_cast<int32_t>(e.shape);
    if (kind == 0) continue;
    e.xStart += DeltaX;
    e.yStart += DeltaY;
    if (kind != 3 && kind != 8 && kind < 1000) {
      e.xEnd += DeltaX;
      e.yEnd += DeltaY;
    }
  }
  extentsChanged_ = true;
}

void DrawingObject::psMoveDrawingElements(float deltaX, float deltaY) {
  for (DrawingElement& e : elements_) {
    const int32_t kind = static_cast<int32_t>(e.shape);
    if (kind == 0) continue;
    e.xStart += deltaX;
    e.yStart += deltaY;
    if (kind != 3) {
      e.xEnd += deltaX;
      e.yEnd += deltaY;
    }
  }
}

void DrawingObject::psMirrorDrawingObjectTopToBottom(float sum) {
  for (DrawingElement& e : elements_) {
    if (e.shape == qviDrawingShapes::qvDSDrawNone) continue;
    e.yStart = sum - e.yStart;
    if (!pfShapeHasEndPoint(e.shape)) continue;
    e.yEnd = sum - e.yEnd;
    if (!IsDirected(e.shape) && e.yStart > e.yEnd) std::swap(e.yStart, e.yEnd);
  }
}

void DrawingObject::psMirrorDrawingObjectLeftToRight(float sum) {
  for (DrawingElement& e : elements_) {
    if (e.shape == qviDrawingShapes::qvDSDrawNone) continue;
    e.xStart = sum - e.xStart;
    if (!pfShapeHasEndPoint(e.shape)) continue;
    e.xEnd = sum - e.xEnd;
    if (!IsDirected(e.shape) && e.xStart > e.xEnd) std::swap(e.xStart, e.xEnd);
  }
}

void DrawingObject::psSwapDrawingObjectXY(float offsetX, float offsetY) {
  for (DrawingElement& e : elements_) {
    if (e.shape == qviDrawingShapes::qvDSDrawNone) continue;
    const float x = e.xStart;
    e.xStart = e.yStart + offsetX;
    e.yStart = x + offsetY;
    if (!pfShapeHasEndPoint(e.shape)) continue;
    const float xEnd = e.xEnd;
    e.xEnd = e.yEnd + offsetX;
    e.yEnd = xEnd + offsetY;
  }
}

void DrawingObject::psSwapDrawingObjectSides() {
  for (DrawingElement& e : elements_) {
    if (e.side == qviSides::qvTop) e.side = qviSides::qvBottom;
    else if (e.side == qviSides::qvBottom) e.side = qviSides::qvTop;
  }
}

void DrawingObject::psDrawDrawingObject(const DrawPass& pass, int16_t& /*cancel*/) const {
  if (!pass.surface) return;
  const ViewWindow& w = pass.window;
  for (const DrawingElement& e : elements_) {
    if (std::max(e.xStart, e.xEnd) < w.minX || std::min(e.xStart, e.xEnd) > w.maxX ||
        std::max(e.yStart, e.yEnd) < w.minY || std::min(e.yStart, e.yEnd) > w.maxY)
      continue;
    pass.surface->Line(e.xStart, e.yStart, e.xEnd, e.yEnd);
  }
}

// ---------------------------------------------------------------- DrawingObjects

std::shared_ptr<DrawingObject> DrawingObjects::Add(const std::string& sKey) {
  if (auto existing = items_.Item(sKey)) return existing;
  if (sKey.empty()) return nullptr;
  auto object = std::make_shared<DrawingObject>();
  object->psSetDrawingObjectKey(sKey);
  if (!items_.Add(object, sKey)) return nullptr;
  psSetDrawingObjectsExtentsChanged(true);
  return object;
}

void DrawingObjects::Remove(int32_t position) {
  if (auto object = items_.Item(position)) {
    ModelState& model = State().model;
    if (model.currentDrawingObject.lock() == object) model.currentDrawingObject.reset();
    items_.Remove(position);
  }
  psSetDrawingObjectsExtentsChanged(true);
}

void DrawingObjects::Remove(std::string_view key) { Remove(items_.IndexOf(key)); }

void DrawingObjects::Move(float DeltaX, float DeltaY) {
  for (const auto& object : items_) object->Move(DeltaX, DeltaY);
}

void DrawingObjects::psSetDrawingObjectsExtentsChanged(bool flag) {
  extentsChanged_ = flag;
  if (System* system = System::Current()) system->psSetExtentsChanged(true);
}

bool DrawingObjects::pfDrawingObjectsExtentsChanged() const {
  if (extentsChanged_) return true;
  for (const auto& object : items_)
    if (object->pfDrawingObjectExtentsChanged()) return true;
  return false;
}

void DrawingObjects::psRecalcDrawingObjectsExtents() {
  for (const auto& object : items_) object->pfRecalcDrawingObjectExtents();
  psSetDrawingObjectsExtentsChanged(true);
}

void DrawingObjects::psGrowDrawingObjectsExtents(float& minX, float& minY, float& maxX, float& maxY) {
  for (const auto& object : items_) {
    if (object->MaxX() > maxX) maxX = object->MaxX();
    if (object->MinX() < minX) minX = object->MinX();
    if (object->MaxY() > maxY) maxY = object->MaxY();
    if (object->MinY() < minY) minY = object->MinY();
  }
  extentsChanged_ = false;
}

bool DrawingObjects::pfFindElementAt(float& X, float& Y, qviDrawingShapes shape) const {
  for (const auto& object : items_) {
    if (!object->Visible()) continue;
    for (int32_t index = object->ElementFind(X, Y, 1); index > 0; index = object->ElementFind(X, Y, index + 1)) {
      if (shape == qviDrawingShapes::qvDSDrawNone || shape == object->ElementShape(index)) {
        const float x = object->XStart(index), y = object->YStart(index);
        X = x;
        Y = y;
        return true;
      }
    }
  }
  return false;
}

namespace {
bool SidesFit(qviSides objectSide, qviSides viewSide) {
  auto wide = [](qviSides s) { return s == qviSides::qvBoth || s == qviSides::qvAny; };
  return wide(objectSide) || wide(viewSide) || objectSide == viewSide;
}
}  // namespace

void DrawingObjects::psDrawDrawingObjects(const DrawPass& pass, int16_t& cancel) const {
  for (const auto& object : items_) {
    if (object->Visible() && SidesFit(object->Side(), pass.side)) {
      if (pass.toScreen) {
        object->psDrawDrawingObject(pass, cancel);
      } else {
        DrawPass printed = pass;
        if (State().render.printer) printed.surface = State().render.printer;
        printed.window = State().render.currentWindow;
        object->psDrawDrawingObject(printed, cancel);
      }
    }
    platform::DoEvents();
    if (cancel) break;
  }
}

// ---------------------------------------------------------------- file and moves

void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file, std::string_view indent) {
  objects.pfBlock().Write(file, indent);
}

void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file) {
  objects.pfBlock().Clear();
  objects.pfBlock().Read(file, "<DrawingObjects>", "</DrawingObjects>");
}

void psMoveDrawingObjects(DrawingObjects& objects, float deltaX, float deltaY) {
  for (const auto& object : objects) object->psMoveDrawingElements(deltaX, deltaY);
}

void psSwapDrawingObjectsXY(DrawingObjects& objects, float a, float b) {
  for (const auto& object : objects) object->psSwapDrawingObjectXY(a - b, b - a);
}

void psMirrorDrawingObjectsTopToBottom(DrawingObjects& objects, float value) {
  for (const auto& object : objects) object->psMirrorDrawingObjectTopToBottom(value);
}

void psMirrorDrawingObjectsLeftToRight(DrawingObjects& objects, float value) {
  for (const auto& object : objects) object->psMirrorDrawingObjectLeftToRight(value);
}

void psSwapDrawingObjectsSides(DrawingObjects& objects) {
  for (const auto& object : objects) object->psSwapDrawingObjectSides();
}

}  // namespace qsb
