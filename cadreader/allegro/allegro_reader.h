#pragma once
// The Cadence Allegro extract readers: the five-file set ("ca": board, pad, routes, symbol and
// schematic reference tables) and the single file ("fab") that holds the same tables as sections.
// Records are lines of "!"-separated fields; header lines name the columns. Sizes and positions
// go to the model as text in the file's units.
#include <cstdint>
#include <string>

namespace qdr {

struct FormatCall;

// The entry of the five-file set: the reader of the call's file slot (1 board, 2 pad, 3 routes,
// 4 symbol, 5 schematic reference). A named file that could not be opened gives the error entry
// "Error Loading File: " with its path and false; no reader runs on file number 0.
bool LoadAllegroExtractFile(FormatCall& call);

// The readers of the set. Each reads the open file to its end and closes it; false (and a
// warning entry naming the path) when no header line of its table was found.
bool LoadAllegroBoardFile(int16_t fileNumber, const std::string& filePath = {});
bool LoadAllegroPadsFile(int16_t fileNumber, const std::string& filePath = {});
bool LoadAllegroRoutesFile(int16_t fileNumber, const std::string& filePath = {});
bool LoadAllegroShapesFile(int16_t fileNumber, const std::string& filePath = {});
bool LoadAllegroSchematicRefFile(int16_t fileNumber, const std::string& filePath = {});

// The single-file extract: the eight fixed layers, every section the file holds, the layer swaps.
// True when the file was read to its end.
bool LoadFabmasterFile(int16_t fileNumber);

}  // namespace qdr
