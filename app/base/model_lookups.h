#pragma once
// The small searches over the board model that the whole program shares: a board's copper and
// mask layers, drill tables, net and part names by number, the part a pad description names, a
// plate's datum, and the display order of a drawing's elements. Each walks its collection in
// order and gives the first match, or nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qsb {
class Drill;
class Layer;
class Nets;
class Part;
class Parts;
class Plate;
class Quorvex;
}  // namespace qsb

namespace qx {

// The first layer of the type whose stack order contains the text (any stack order for the
// outline type 8). Nothing for no board or no match.
std::shared_ptr<qsb::Layer> gfFindLayer(qsb::CircuitBoard* board, std::string_view stackText,
                                        int32_t layerType);
std::shared_ptr<qsb::Layer> gfGetTopLayer(qsb::CircuitBoard* board);
std::shared_ptr<qsb::Layer> gfGetBottomLayer(qsb::CircuitBoard* board);
// The bottom layer for side 2, the top layer for any other side.
std::shared_ptr<qsb::Layer> gfGetSideLayer(qsb::CircuitBoard* board, int32_t side);
// The first layer of the board, in its order, visible on the side and of kind trace (0), solder
// mask (5) or paste mask (6); none for no board or no such layer.
std::shared_ptr<qsb::Layer> gfGetFirstVisibleLayer(qsb::CircuitBoard* board, int32_t side);
std::shared_ptr<qsb::Layer> gfFindLayerBySurface(qsb::CircuitBoard* board, int32_t surface,
                                                 int32_t layerType);
std::shared_ptr<qsb::Layer> gfGetPasteMaskLayer(qsb::CircuitBoard* board, int32_t surface);

// The first drill table of the hole type joining the layers (an empty layer text matches any).
std::shared_ptr<qsb::Drill> gfFindDrill(qsb::CircuitBoard& board, int32_t holeType,
                                        const std::string& fromLayer, const std::string& toLayer);
// True when the board holds a layer keyed by the drill's FromLayer whose surface is internal, or
// else one keyed by its ToLayer with an internal surface.
bool gfIsDrillOnInternalLayer(qsb::CircuitBoard& board, const qsb::Drill& drill);
// The centre of the drill points' extent; false (X and Y untouched) without points.
bool gfGetDrillCenter(const qsb::Drill& drill, float& x, float& y);

std::string gfGetNetNameByID(qsb::Nets* nets, int32_t netID);
std::shared_ptr<qsb::Part> gfGetPartByID(qsb::Parts* parts, int32_t partID);
// The largest net ID below 8388607; 0 when none.
int32_t gfGetMaxNetID(qsb::CircuitBoard* board);
bool gfIsSelectedPartOnNet(qsb::CircuitBoard& board, int32_t netID, int32_t partID);
// "prefix:part-pin[,more]": head the part (everything before the last dash), tail the pin.
// False, head and tail untouched, without a colon.
bool gfSplitDescAtLastDash(std::string_view text, std::string& head, std::string& tail);
std::shared_ptr<qsb::Part> gfGetPartFromPinText(std::string_view text, qsb::CircuitBoard& board);
std::shared_ptr<qsb::Part> gfGetPartFromRefText(qsb::CircuitBoard& board, std::string_view text);
std::shared_ptr<qsb::Part> gfFindVisiblePartAt(const qsb::Quorvex* view, qsb::CircuitBoard* board, float x,
                                               float y, int32_t side);

namespace detail {
std::shared_ptr<qsb::DrawingObject> DrawingObjectIn(const qsb::DrawingObjects* objects, std::string_view key);
inline const qsb::DrawingObjects* ObjectsOf(const qsb::DrawingObjects& objects) { return &objects; }
inline const qsb::DrawingObjects* ObjectsOf(const std::shared_ptr<qsb::DrawingObjects>& objects) {
  return objects.get();
}
}  // namespace detail

// The drawing object of that key in the owner's drawing objects (system, product, board,
// board collection, layer, plate); nothing when absent.
template <class Owner>
std::shared_ptr<qsb::DrawingObject> gfGetDrawingObject(std::string_view key, Owner* owner) {
  if (!owner) return nullptr;
  return detail::DrawingObjectIn(detail::ObjectsOf(owner->DrawingObjects()), key);
}
// The 1-based index of the first element of the ID whose tag contains the text (any tag for an
// empty text); 0 when none.
int32_t gfFindDrawingElement(const qsb::DrawingObject* drawing, int32_t elementID, std::string_view tagText);
// The start of the first element -7 of the plate's first drawing object.
bool gfFindPlateDatumMarker(qsb::Plate& plate, float& x, float& y);
// The plate's datum; false when it is (0, 0), with "No Datum Set On Plate" when asked.
bool gfGetPlateDatum(qsb::Plate* plate, float& x, float& y, bool showMessage);

// The display order of a drawing's elements, with the drawing it was built for.
struct ElementTagOrder {
  std::vector<int32_t> order;
  std::weak_ptr<const qsb::DrawingObject> drawing;
};
// The display order of a drawing's elements by the number that starts each tag: order(k) is
// the index (0 to the element count) of the k-th smallest. Rebuilt unless it was built for this
// same drawing and element count.
void gsGetElementTagOrder(const qsb::DrawingObject* drawing, ElementTagOrder& order);
// True when the array's upper bound is n.
bool gfArrayUboundIs(const std::vector<int32_t>& values, int32_t n);

}  // namespace qx
