#pragma once
// Model-building helpers that the import run and the 3070 driver use: outer trace layers,
// test-point sets and plates, pad-access requests, and the board clean-ups of the run.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Layers;
class Plate;
class Product;
}  // namespace qsb

namespace qdr {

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
void gsAddSetPadAccessToArray(const std::string& xText, const std::string& yText, int32_t side, int32_t access);
// Applies the listed requests to the pads of the board's outer trace layers, scaled to inches.
void gsSetPadAccessFromArrays(float scale, qsb::CircuitBoard& board);

// Board clean-ups of the import run.
void gsDRCheckForEdgeConnector(qsb::CircuitBoard& board);
void gsDRSetPinsWithoutNets(qsb::CircuitBoard& board);
void FixNotConnectedVias(qsb::CircuitBoard& board);

}  // namespace qdr
