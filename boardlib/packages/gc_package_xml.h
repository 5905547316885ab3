#pragma once
// The "Package" element (alone in a package file, or inside the "Packages" element of a product
// or board file) and the "Packages" element.
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class GCPackage;
class GCPackages;

// Writes the package element, every line prefixed by the indent.
void psWritePackageXML(GCPackage& package, platform::TextWriter& file, std::string_view indent);
// Reads the lines after a "<Package>" line up to the exact line "</Package>" (or the file's end).
void psReadPackageXML(GCPackage& package, platform::TextReader& file);
// Writes "<Packages>", the element of every package (only those some part fetched when
// `usedOnly`), "</Packages>"; nothing for an empty collection.
void psWritePackagesXML(const GCPackages& packages, platform::TextWriter& file, std::string_view indent,
                        bool usedOnly);
// Reads after a "<Packages>" line up to the line holding "</Packages>"; each package is stored
// under its Key (its Name when the Key is empty). A package whose key is held already is dropped,
// so a second block adds to a collection without replacing anything.
void psReadPackagesXML(GCPackages& packages, platform::TextReader& file);

}  // namespace qsb
