// The drawing objects collection: keyed objects, search by box and by element, drawing, extents,
// the owners' transformations and the collection's element of the project files.
#include "boardlib/shapes/drawing_objects.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

// ---------------------------------------------------------------- DrawingObjects

// A new collection may change what the model's extents hold: they are counted again. The views
// read a collection only where its owner has one (pfHasDrawingObjects), so a paint creates none.
DrawingObjects::DrawingObjects() { psSetDrawingObjectsExtentsChanged(true); }

std::shared_ptr<DrawingObject> DrawingObjects::Add(const std::string& sKey) {
  if (auto existing = items_.Item(sKey)) return existing;
  if (sKey.empty()) return nullptr;
  auto object = std::make_shared<DrawingObject>();
  object->psSetDrawingObjectKey(sKey);
  if (!items_.Add(object, sKey)) return nullptr;
  object->psSetDrawingObjectOwner(owner_);
  psSetDrawingObjectsExtentsChanged(true);
  return object;
}

void DrawingObjects::Remove(int32_t position) {
  if (auto object = items_.Item(position)) {
    ModelState& model = ModelRootState();
    if (model.currentDrawingObject == object) model.currentDrawingObject.reset();
    items_.Remove(position);
  }
  psSetDrawingObjectsExtentsChanged(true);
}

void DrawingObjects::Remove(std::string_view key) { Remove(items_.IndexOf(key)); }

std::shared_ptr<DrawingObject> DrawingObjects::Find(float X, float Y, float /*Z*/) const {
  float best = 100000;
  std::shared_ptr<DrawingObject> found;
  for (const auto& object : items_) {
    const float minX = object->MinX(), minY = object->MinY(), maxX = object->MaxX(), maxY = object->MaxY();
    if (!gfPointInRect(X, Y, minX, minY, maxX, maxY)) continue;
    const float area = std::fabs((maxY - minY) * (maxX - minX));
    if (area < best) {
      best = area;
      found = object;
    }
  }
  return found;
}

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
    for (int32_t index = object->ElementFind(X, Y, 1); index > 0;
         index = object->ElementFind(X, Y, index + 1)) {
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
        if (RenderingState().printer) printed.surface = RenderingState().printer;
        printed.window = RenderingState().currentWindow;
        object->psDrawDrawingObject(printed, cancel);
      }
    }
    platform::DoEvents();
    if (cancel) break;
  }
}

// ---------------------------------------------------------------- file and moves

void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file,
                              std::string_view indent) {
  if (objects.Count() == 0) return;
  gsWriteXMLTag(file, "DrawingObjects", true, indent);
  for (const auto& object : objects) object->psWriteDrawingObjectXML(file, indent);
  gsWriteXMLTag(file, "DrawingObjects", false, indent);
}

void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file) {
  std::string line = "<DrawingObjects>";
  try {
    while (!platform::ContainsNoCase(line, "</DrawingObjects>")) {
      line = std::string(platform::TrimBlanks(file.LineInput()));
      if (!platform::ContainsNoCase(line, "<DrawingObject>")) continue;
      auto object = std::make_shared<DrawingObject>();
      object->psSetDrawingObjectOwner(objects.owner_);
      object->psReadDrawingObjectXML(file);
      const std::string key = object->Key();
      if (key.empty()) continue;
      if (!objects.items_.Add(object, key)) platform::Raise(platform::err::kDuplicateKey, "DrawingObjects");
    }
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;
    throw platform::Error(
        loaderr::kErrorParsingXml, "DrawingObjects",
        LibraryStrings().Get(loaderr::kErrorParsingXml) + ", DrawingObjects, Line: " + line);
  }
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
