#pragma once
// The "<Net>" element of a net inside the board's "<Nets>" element.
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Net;

void psWriteNetXML(const Net& net, platform::TextWriter& file, std::string_view indent);
// Reads the lines after "<Net>" up to "</Net>". Raises error 1008 (source "Net") on the first
// line that fails or when the file ends first; what was read stays in the net.
void psReadNetXML(Net& net, platform::TextReader& file);

}  // namespace qsb
