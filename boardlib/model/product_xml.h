#pragma once
// The product element ("<Product>" ... "</Product>") in the system's and product's files.
#include <string>
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Product;

// Writes the product element: its fields, library blocks, shape tables, outline, drawing objects,
// boards, plates and the products placed in it. Boards are placed at the base plus the product's
// offset.
void psWriteProductXML(Product& product, platform::TextWriter& file, std::string_view indent,
                       const std::string& fileName, bool wholeBoards, bool embedTraces, float baseX,
                       float baseY, float baseZ);
// Reads one product element from `firstLine` (empty when the file is read from its start) up to
// "</Product>"; failures are raised with the line being read. False when the file ended before
// "</Product>" (a board file read as a product has none; a product inside a project must).
bool psReadProductXML(Product& product, platform::TextReader& file, const std::string& firstLine, float baseX,
                      float baseY, float baseZ);

}  // namespace qsb
