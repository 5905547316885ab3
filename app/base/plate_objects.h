#pragma once
// The drawing objects of the plates and products, found by key, and the switches that show or
// hide groups of plate and product graphics. Nothing here draws; callers redraw the views.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qsb {
class Cutout;
class DrawingObject;
class GCClosedShape;
class Plate;
class Product;
class System;
}  // namespace qsb

namespace qx {

// The plate's drawing object of that key; none for a missing plate, collection or key (never
// added).
std::shared_ptr<qsb::DrawingObject> gfGetPlateObject(qsb::Plate* plate, std::string_view key);
// The plate's outline drawing object (key "POLK|"); none without one.
std::shared_ptr<qsb::DrawingObject> gfGetPlateOutlineObject(qsb::Plate* plate);
// The plate's TestJet ("TJP|"), keep-out ("KOS|"), keep-in (probeable area, "PAS|") and
// stand-off ("PSOK|") drawing objects; none without one.
std::shared_ptr<qsb::DrawingObject> gfGetPlateTestJetObject(qsb::Plate* plate);
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepOutObject(qsb::Plate* plate);
std::shared_ptr<qsb::DrawingObject> gfGetPlateKeepInObject(qsb::Plate* plate);
std::shared_ptr<qsb::DrawingObject> gfGetPlateStandoffsObject(qsb::Plate* plate);

// Every drawing object of the plate but its outline object, every cutout and every keepout.
void gsSetPlateObjectsVisible(qsb::Plate* plate, bool visible);
void gsSetProductPlateObjectsVisible(qsb::Product& product, bool visible);
// The outline polygon of every plate that has one.
void gsSetPlateOutlinesVisible(qsb::System& system, bool visible);
// Every plate of every product except `plate` shows both surfaces (show) or none.
void gsShowOtherPlates(qsb::System& system, bool show, const qsb::Plate* plate);
// Every test point of every test-point set of the plate takes the colour.
void gsSetPlateTPColor(qsb::Plate& plate, int32_t color);
void gsSetPlatesTPColor(qsb::Product* product, int32_t color);
// The products' personality ("PPNS|"), drilled ("DNS|") and blocked ("BPS|") pin objects.
void gsSetPersonalityPinsVisible(qsb::System& system, bool visible);
void gsSetDrilledPinsVisible(qsb::System& system, bool visible);
void gsSetBlockedPinsVisible(qsb::System& system, bool visible);

// The cutout with the smallest shape at the point (the first of equal ones) and that shape.
std::shared_ptr<qsb::Cutout> gfFindCutoutAtXY(float x, float y, qsb::Plate* plate,
                                              std::shared_ptr<qsb::GCClosedShape>* shape);
// True when B is smaller (width x height) than A.
bool gfIsSmallerShape(qsb::GCClosedShape& a, qsb::GCClosedShape& b);
// Width and height of any cutout shape (a circle its diameter both ways).
void gsGetShapeSize(qsb::GCClosedShape& shape, float& width, float& height);

}  // namespace qx
