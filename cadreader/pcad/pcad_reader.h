#pragma once
// The PCAD interchange (PDIF) reader: component definitions become patterns with pins on one
// 20-mil pad stack, component instances become placed parts with their pins on nets.
#include <cstdint>
#include <string>

namespace qdr {

// Reads the open file to its end and closes it; true when it was read to its end.
bool LoadPCADFile(int16_t fileNumber);

namespace pcad {
// Moves a brace depth by the first and the last character of a line (a one-character line
// counts once); shared with the Cadif reader, which counts round brackets.
void psSetBracketLevel(const std::string& line, int16_t& depth, char open = '{', char close = '}');
// Rotation in degrees and mirror text of a rotation code ("0" .. "3" mirror on the bottom).
float pfPartRot(const std::string& code);
std::string pfPartMirror(const std::string& code);
// Library objects of the PDIF and Cadif readers: the circle "20MilC" and the pad stack "20MilCAll".
void psAddDefaultPadStack();
}  // namespace pcad

}  // namespace qdr
