#pragma once
// Boundary-scan coverage of a board's nets: each boundary-scan pin raises the coverage of its net
// (test access port pins make it a tap-port net), then two nets joined by one series part are
// judged together from the pin types on both sides.
#include <cstdint>

#include "platform/core/keyed_collection.h"

namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class clsConnectedNets;

// Recomputes Coverage, Tag and Scanned of every net of the board (Scanned follows the new
// coverage). A boundary-scan part (one with a boundary-scan test, however many) counts each of
// its pins once. With the collection, its entries' pin types and series marks are set.
void gsComputeBScanNetCoverage(qsb::CircuitBoard* board,
                               platform::KeyedCollection<clsConnectedNets>* connected);
// One pin of the type on the net (a net already complete is left alone).
void gsAddPinToNetCoverage(int32_t pinType, qsb::Net& net);
// The combined coverage of a net's entry A and the entry B of the net across its series part.
void gsSetSeriesPartCoverage(clsConnectedNets& A, clsConnectedNets& B);
// The coverage of a net after one pin (first table); the coverage of a series pair (second
// table: the other net's type picks the row, this net's type the column).
int32_t gfPinCoverage(int32_t pinType, int32_t coverage);
int32_t gfSeriesCoverage(int32_t otherType, int32_t thisType);

}  // namespace qx
