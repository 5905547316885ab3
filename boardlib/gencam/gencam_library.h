#pragma once
// The GenCAM library objects of a product that live only while a GenCAM file is compiled: pad
// stacks, patterns and artworks (the primitives are in primitives.h). Pad stacks, patterns and
// artworks hold nothing yet. The package library is boardlib/packages/.
#include <cstdint>

namespace qsb {

class PadStacks {
 public:
  int32_t Count() const { return 0; }
};

class Patterns {
 public:
  int32_t Count() const { return 0; }
};

class ArtWorks {
 public:
  int32_t Count() const { return 0; }
};

}  // namespace qsb
