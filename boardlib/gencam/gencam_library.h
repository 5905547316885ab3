#pragma once
// The GenCAM library objects of a product that live only while a GenCAM file is compiled: pad
// stacks (pad_stacks.h), patterns (pattern.h) and artworks (artwork.h); the primitives are in
// primitives.h. The package library is boardlib/packages/.
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
