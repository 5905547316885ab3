#pragma once
// Finding the coordinate format of Gerber layer files and drill files by trial: a list of
// candidate formats reads the file's coordinates at once; a candidate whose text limit a
// coordinate breaks dies, and at the end the extent of what each read must fit a board.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ventrix {

class clsFormat;

struct FormatCandidate {
  int32_t PackingStyle = 2;
  int32_t MaxLength = 0;
  int32_t Units = 0;
  bool Live = true;
  std::string FormatString;
  float MaxX = -1000000.0f, MinX = 1000000.0f, MaxY = -1000000.0f, MinY = 1000000.0f;
};

// The seven Gerber candidates, all suppressing leading zeros.
std::vector<FormatCandidate> psBuildGerberCandidates();
// The drill candidates for the units (0 inches, 3 millimetres, other: all four), each with the
// packing given.
std::vector<FormatCandidate> psBuildDrillCandidates(int32_t units, int32_t packing);
// Tries one coordinate pair (either text may be empty) on every live candidate.
void psUpdateFormatCandidates(std::vector<FormatCandidate>& candidates, const std::string& xText,
                              const std::string& yText, clsFormat& work);
// 3 when the text holds "LZ", else 2 when it holds "TZ", else the default (any case).
int32_t pfZeroSuppression(const std::string& text, int32_t defaultPacking);

// True when a candidate was chosen and written to the detected format. Bounds are extents in
// inches.
bool gfDetectGerberFormat(const std::string& path, float minWidth, float minHeight, float maxWidth,
                          float maxHeight);
// True when the Excellon header named the units; `format` then (or when the header only gave
// the zeros) holds a new number format made from it.
bool gfReadExcellonHeader(const std::string& path, std::shared_ptr<clsFormat>& format);
// True when a candidate was chosen and written to the detected format. `format` is the header
// format or null; the bounds are coordinates in inches.
bool gfDetectDrillFormat(const std::string& path, const std::shared_ptr<clsFormat>& format, float minX,
                         float minY, float maxX, float maxY);

}  // namespace ventrix
