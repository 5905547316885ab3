#pragma once
// Captions of boards, nets and parts as trees, lists and reports show them; the product tests
// by key; the fixture size and kit a product keeps among its parameters.
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
class Net;
class Part;
class Product;
}  // namespace qsb

namespace qx {

// "Name(instance)" (the instance name, else its number), with ", Rev: <product>" inside a
// revision product unless noRevision.
std::string gfGetCircuitBoardCaption(const qsb::CircuitBoard* board, bool noRevision);
bool gfIsRevisionProduct(const qsb::Product* product);
bool gfIsRevisionOrFixtureProduct(const qsb::Product& product);
bool gfIsFixtureProduct(const qsb::Product& product);

std::string gfGetNetFamilyCaption(const qsb::Net& net);
std::string gfGetNetPowerCaption(const qsb::Net& net);
std::string gfGetPartValueCaption(qsb::Part* part);

// The named parameters "FixtureSize|<size>" and "FixtureKit|<kit>": a parameter is the named
// one when its text before the first "|" is the name (any case).
void gsSetProductFixtureSize(qsb::Product& product, const std::string& size);
void gsSetProductFixtureKit(qsb::Product& product, const std::string& kit);
std::string gfGetProductFixtureSize(const qsb::Product* product);
std::string gfGetProductFixtureKit(const qsb::Product* product);
// The index of the first parameter that is exactly the text; 0 when none.
int32_t gfGetProductParameterIndex(const qsb::Product* product, const std::string& text);

}  // namespace qx
