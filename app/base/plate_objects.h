#pragma once
// The drawing objects of a plate that the view helpers and the probe rules look up by key.
#include <memory>

namespace qsb {
class DrawingObject;
class Plate;
}  // namespace qsb

namespace qx {

// The plate's keep-out drawing object (key "KOS|"); none without one.
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepOutObject(qsb::Plate* plate);
// The plate's keep-in drawing object, its probeable area (key "PAS|"); none without one.
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepInObject(qsb::Plate* plate);

}  // namespace qx
