#pragma once
// The board element ("<CircuitBoard>" ... "</CircuitBoard>") in the system's, product's and board
// files.
#include <string>
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Product;

// Writes the board element. Whole board false writes the descriptive elements and the path of the
// board file instead of the contents; `writeLibrary` adds the product's device and package blocks.
void psWriteCircuitBoardXML(CircuitBoard& board, platform::TextWriter& file, std::string_view indent,
                            const std::string& filePath, bool wholeBoard, bool embedTraces,
                            bool writeLibrary);
// Reads the board element after its start line, up to "</CircuitBoard>"; a board named by an
// "<XMLPath>" line is loaded from its file. Failures are raised with the line being read.
void psReadCircuitBoardXML(CircuitBoard& board, platform::TextReader& file, Product* container, float offsetX,
                           float offsetY, bool fromReference);

}  // namespace qsb
