#pragma once
// The "<Nets>" element of a board: the collection's tag and one "<Net>" element per net.
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Nets;

// Writes nothing for a collection without nets.
void psWriteNetsXML(const Nets& nets, platform::TextWriter& file, std::string_view indent);
// Reads the element after its "<Nets>" line, up to "</Nets>", then rebuilds the colour and
// visibility tables. Raises error 1008 (source "Nets") on failure; the nets read before stay.
void psReadNetsXML(Nets& nets, platform::TextReader& file);

}  // namespace qsb
