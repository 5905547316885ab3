#pragma once
// Pad outlines as GenCAD files give them: LINE and ARC segments that often close only when some
// are taken end to start. The chain puts them in an order that closes, for the pads loader.
#include <cstdint>
#include <string>
#include <vector>

namespace qdr::gencad {

// One LINE or ARC of an outline, as the file's texts. An ARC runs counter-clockwise from
// (x1, y1) to (x2, y2) about (xc, yc).
struct OutlineSegment {
  bool arc = false;
  std::string x1, y1, x2, y2, xc, yc;
  // Set by the chain: the segment is taken from (x2, y2) to (x1, y1), an arc then clockwise
  // about the same centre.
  bool reversed = false;
};

// Orders the segments into one closed outline, each starting where the one before ended, taking
// segments end to start where needed. False (segments left as they were) when they close in no
// order: a gap, a branch or more than one loop.
bool gfChainOutline(std::vector<OutlineSegment>& segments);

}  // namespace qdr::gencad
