#include "boardlib/shapes/drawing_objects.h"

namespace qsb {

void psWriteDrawingObjectsXML(const DrawingObjects& objects, platform::TextWriter& file, std::string_view indent) {
  objects.pfBlock().Write(file, indent);
}

void psReadDrawingObjectsXML(DrawingObjects& objects, platform::TextReader& file) {
  objects.pfBlock().Clear();
  objects.pfBlock().Read(file, "<DrawingObjects>", "</DrawingObjects>");
}

void psMoveDrawingObjects(DrawingObjects& /*objects*/, float /*deltaX*/, float /*deltaY*/) {}

}  // namespace qsb
