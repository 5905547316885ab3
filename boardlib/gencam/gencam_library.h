#pragma once
// The GenCAM library objects of a product that live only while a GenCAM file is compiled: pad
// stacks (pad_stacks.h), patterns and artworks (the primitives are in primitives.h). Patterns
// and artworks hold nothing yet. The package library is boardlib/packages/.
#include <cstdint>

#include "boardlib/gencam/pad_stacks.h"

namespace qsb {

class Patterns {
 public:
  int32_t Count() const { return 0; }
};

class ArtWorks {
 public:
  int32_t Count() const { return 0; }
};

}  // namespace qsb
