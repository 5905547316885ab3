#pragma once
// The GenCAM library objects of a product that live only while a GenCAM file is compiled: pad
// stacks, patterns and artworks (the primitives are in primitives.h). Pad stacks hold nothing
// yet; patterns and artworks are pattern.h and artwork.h. The package library is boardlib/packages/.
#include <cstdint>

#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/pattern.h"

namespace qsb {

class PadStacks {
 public:
  int32_t Count() const { return 0; }
};

}  // namespace qsb
