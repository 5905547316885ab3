#pragma once
// The Cadif reader: prepares the product for Cadif data (the 20-mil pad stack, mils) and walks the
// file's block structure; a Cadif file gives no board data.
#include <cstdint>

namespace qdr {

// Walks the open file to its end and closes it; true when it was read to its end.
bool LoadCadifFile(int16_t fileNumber);

}  // namespace qdr
