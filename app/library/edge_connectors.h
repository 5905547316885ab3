#pragma once
// Edge connector parts: a part set on both sides, its package typed "Edge Connector", and each
// pin put on the top or the bottom by the two texts the user gives (a start of the pin names, or
// "Odd" / "Even" for numbered pins); and the match of a package reference to a package by name
// or alias.
#include <string>

namespace qsb {
class CircuitBoard;
class GCPackage;
class Part;
}  // namespace qsb

namespace qx {

// The name equals the package's name or one of its aliases (case counts).
bool pfPackageNameMatches(const std::string& name, const qsb::GCPackage& package);
// Asks for the two texts (and, for a through-hole part, whether to go on); an empty answer
// changes nothing. False when the part was left as it was.
bool gsSetPartAsEdgeConnector(qsb::CircuitBoard* board, qsb::Part& part);
// Every part of the board whose package reference matches the package.
void psSetPackagePartsAsEdgeConnectors(qsb::CircuitBoard* board, const qsb::GCPackage& package);

}  // namespace qx
