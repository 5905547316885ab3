#pragma once
// Reading an ASCII DXF file into the three work tables a drawing builds itself from: the blocks,
// the entities and the symbol tables (LAYER entries and their colours). The file is read as
// group-code / value pairs: a section starts only at "0 SECTION", a record only at a group 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {

struct DXFCode {
  int16_t Code = 0;
  std::string Value;
};

// One entity record. LINE, CIRCLE, ARC, ELLIPSE and DIMENSION hold their values at fixed
// positions (gsNormalizeDXFCodes); the others keep their pairs in file order.
struct DXFEntity {
  std::string EntityType;  // the kind word, upper case
  int32_t Flags = 0;       // group 70
  int32_t Color = 0;       // group 62
  std::string Layer;       // group 8, upper case (the layer's key)
  std::vector<DXFCode> Codes;
};

struct DXFBlock {
  std::string Name;             // group 2, upper case
  double BaseX = 0, BaseY = 0;  // groups 10, 20 of the block
  std::vector<DXFEntity> Entities;
};

struct DXFTableEntry {
  std::string Name;  // upper case
  int32_t Color = 0;
};

struct DXFTable {
  std::string Name;
  std::vector<DXFTableEntry> Entries;
};

struct DXFWorkTables {
  std::vector<DXFBlock> DXFBlocks;
  std::vector<DXFEntity> DXFEntities;
  std::vector<DXFTable> DXFTables;
  int32_t InsUnits = 0;         // the header's $INSUNITS (0 when absent)
  int32_t SkippedEntities = 0;  // records of kinds the drawing does not read (MTEXT, HATCH ...)
  // Inches per drawing unit for $INSUNITS 1 (inch), 4 (mm) and 5 (cm); 0 for other units, which
  // keep the drawings' 1000-unit rule.
  double InchesPerUnit() const;
};

// The fourteen kinds a drawing reads: LINE, VERTEX, POLYLINE, LWPOLYLINE, CIRCLE, ARC, ELLIPSE,
// TEXT, INSERT, DIMENSION, ATTRIB, ATTDEF, SOLID, TRACE.
bool pfIsDXFEntityType(std::string_view text);
// The program's colour of a DXF colour number (not the standard palette); 0 (black) for others.
int32_t gfDXFColorToRGB(int16_t color);
int32_t gfDXFColorTextToRGB(std::string_view text);
// A colour number held in 32 bits as the table takes it: beyond 16 bits it is 0, not its low
// 16 bits (65537 is no colour 1).
int16_t gfDXFColorNumber(int32_t number);
// Rewrites the pairs of LINE, CIRCLE, ARC, ELLIPSE and DIMENSION into their fixed positions.
void gsNormalizeDXFCodes(DXFEntity& entity);

// Reads the DXF text into the tables (replaced). A pair whose code is no number is skipped and
// the reading goes on at the next line; records of other kinds are skipped and counted. Problems
// go to the load error list (section "DXF"): one entry per bad code (at most 100) and one
// counting the skipped records.
void gsReadDXFText(std::string_view text, DXFWorkTables& tables);
// The same from a file; a missing file raises the file-not-found error.
void gsReadDXF(const std::string& path, DXFWorkTables& tables);

}  // namespace qsb
