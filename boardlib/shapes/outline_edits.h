#pragma once
// A count of the edits to outlines, over the whole process: a holder of data worked out from
// outlines (the parts' point index of FindPart) keeps it while the count stays. Every change of an
// outline's corners, closing, tolerances or grown copy counts, and so does a holder handing its
// outline or its package's outline over for another; the caches an outline fills when read
// (extents, the tolerance and grown copies built on demand) do not.
#include <cstdint>

namespace qsb {

uint64_t gfOutlineEditCount();
void gsNoteOutlineEdit();

}  // namespace qsb
