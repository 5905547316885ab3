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

int32_t DrawingObject::ElementAdd(qviDrawingShapes DrawWhat, float XStart, float YStart, float XEnd, float YEnd,
                                  float Radius) {
  elements_.push_back({DrawWhat, XStart, YStart, XEnd, YEnd, Radius});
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

void DrawingObject::psMoveDrawingElements(float deltaX, float deltaY) {
  for (DrawingElement& e : elements_) {
    e.xStart += deltaX;
    e.xEnd += deltaX;
    e.yStart += deltaY;
    e.yEnd += deltaY;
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

}  // namespace qsb
