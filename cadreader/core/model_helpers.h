#pragma once
// Model-building helpers that the format readers share: layers, layer swaps and layer sets,
// polygon elements from coordinate texts, standard pad primitives under generated keys, plates
// and test-point sets, parts, no-connect net names, pad-access requests, the board clean-ups of
// the import run and the default probe tip diameters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qsb {
class CircuitBoard;
class Fixture;
class GCPolyGon;
class Layer;
class Layers;
class Net;
class Nets;
class NetTest;
class Part;
class Parts;
class Plate;
class Product;
}  // namespace qsb

namespace qdr {

// ---- Layers ----
// The name of the first layer of that surface and layer type, "" when none.
std::string gfDRGetLayerNameFromSurfaceAndType(const qsb::Layers& layers, int32_t surface, int32_t layerType);
// The board's first layer of that type and side (type before side), or none.
std::shared_ptr<qsb::Layer> gfGetLayer(qsb::CircuitBoard& board, int32_t layerType, int32_t side);
// The layer of that name (key), or none.
std::shared_ptr<qsb::Layer> gfDRLayerExists(const qsb::Layers& layers, const std::string& name);
// Pairs every top and bottom layer without a swap name with the first layer of the same type on
// the other side.
void gsDRAddLayerSwaps(qsb::Layers& layers);
// Fills a new layer set from a "|"-separated list; an existing set keeps its members. Returns "".
std::string gfDRAddLayerSet(const std::string& setName, const std::string& layerList,
                            const std::shared_ptr<qsb::Layers>& layers);

// The dimension a word of the common number form ([-]digits[.digits]) gives, as a GenCAM
// position text holding it would give it (the workspace's unit factor applied); false for any
// other word, which is read through the text.
bool gfDRPlainDimension(std::string_view word, float& value);

// ---- Polygon elements from coordinate texts; the caller keeps the last end point ----
void gsDRAddPDLineTo(qsb::GCPolyGon& polygon, std::string_view lastX, std::string_view lastY,
                     std::string_view startX, std::string_view startY, std::string_view endX,
                     std::string_view endY);
void gsDRAddPDRectangle(qsb::GCPolyGon& polygon, const std::string& x1, const std::string& y1,
                        const std::string& x2, const std::string& y2);
// Counter-clockwise when the direction is empty.
void gsDRAddPDCircArcTo(qsb::GCPolyGon& polygon, std::string_view lastX, std::string_view lastY,
                        std::string_view startX, std::string_view startY, std::string_view centerX,
                        std::string_view centerY, std::string_view endX, std::string_view endY,
                        std::string_view direction);
// Closed, four vertices, every corner a right angle.
bool gfDRPolyGonIsRectangle(const qsb::GCPolyGon& polygon);

// ---- Standard pad primitives of the current product, defined once per key ----
// "CIRCLE", "RECTANGLE", "SQUARE", "LINEDESC", "...OBLONG...", "OCTAGON", "HEXAGON"; the key,
// "" when the shape word is unknown or a needed size is zero.
std::string gfDRAddPrimitive(const std::string& shapeWord, const std::string& size1,
                             const std::string& size2);
std::string gfDRAddOffsetRect(const std::string& width, const std::string& height, const std::string& offsetX,
                              const std::string& offsetY);
std::string gfDRAddDiamond(const std::string& width, const std::string& height, const std::string& offsetX,
                           const std::string& offsetY);

// ---- Plates ----
// The probe plate / hold-down plate, added when missing, given its size and offset.
std::shared_ptr<qsb::Plate> gfDRAddProbePlate(qsb::Product& product, float width, float height, float offsetX,
                                              float offsetY);
std::shared_ptr<qsb::Plate> gfDRAddHoldDownPlate(qsb::Product& product, float width, float height,
                                                 float offsetX, float offsetY);
void gsDRAddPlateOutline(qsb::Plate& plate, float x1, float y1, float x2, float y2, int32_t color);

// ---- Nets and their tester attributes ----
// The net of that name (key, then name or alias without regard to case), added with the class
// "SIGNAL" when missing.
std::shared_ptr<qsb::Net> gfDRGetOrAddNet(const std::string& netName, qsb::Nets& nets);
// The net's tester attributes under that tester key, or none.
std::shared_ptr<qsb::NetTest> gfDRGetNetTest(qsb::Net* net, const std::string& testerKey);
// Those of the current tester key, added when missing; none for no net.
std::shared_ptr<qsb::NetTest> gfDRGetOrAddNetTest(qsb::Net* net);
// Sets probe flag `kind` (1 no probe, 2 no access, 3 no manual, 4 critical, 5 dual stage) to the
// negation of `plain` and returns the word of the state; "" for no net or another kind.
std::string gfDRSetNetTestProbe(qsb::Net* net, int32_t kind, bool plain);

// ---- Parts and no-connect names ----
// The part of that name (key, then name without regard to case), added without a side when
// missing.
std::shared_ptr<qsb::Part> gfDRGetOrAddPart(const std::string& partName, qsb::Parts& parts);
// The no-connect net name for a name ("" while no-connect nets are off).
std::string gfDRGetNoConnectNetName(const std::string& name);

// ---- Tables ----
// Default probe tip diameter in inches by tip size index; 0 for unknown indexes.
float gfDRGetDefaultTipDiam(int32_t tipSizeIndex);

// The first layer of that surface and layer type, or none.
std::shared_ptr<qsb::Layer> gfDRGetLayerFromSurfaceAndType(const qsb::Layers& layers, int32_t surface,
                                                           int32_t layerType);

// The board's test-point set of that key, or none. "MFK|" falls back to the board's first set
// and, on a board without sets, adds one keyed "MFK|".
std::shared_ptr<qsb::Fixture> gfDRGetFixture(qsb::CircuitBoard& board, const std::string& key);
// The product's probe plate ("ProbePlate"), added when missing.
std::shared_ptr<qsb::Plate> gfDRGetOrAddProbePlate(qsb::Product& product);
// The plate's transfer set ("TRPK|") / drilled transfer set ("DTF|"), added when missing; none
// for no plate.
std::shared_ptr<qsb::Fixture> gfDRGetOrAddTransferFixture(qsb::Plate* plate);
std::shared_ptr<qsb::Fixture> gfDRGetOrAddDrilledTransferFixture(qsb::Plate* plate);
// Appends the source set's test points to the target set.
void gsDRCopyFixture(const qsb::Fixture& source, qsb::Fixture& target);

// Appends a pad-access request (point as read, file units).
void gsAddSetPadAccessToArray(const std::string& xText, const std::string& yText, int32_t side,
                              int32_t access);
// Applies the listed requests to the pads of the board's outer trace layers, scaled to inches.
void gsSetPadAccessFromArrays(float scale, qsb::CircuitBoard& board);

// Board clean-ups of the import run.
void gsDRCheckForEdgeConnector(qsb::CircuitBoard& board);
void gsDRSetPinsWithoutNets(qsb::CircuitBoard& board);
void FixNotConnectedVias(qsb::CircuitBoard& board);

}  // namespace qdr
