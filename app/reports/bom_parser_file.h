#pragma once
// The import wizard's parser file (root element "BOMParsers", extension "bpf"): a source's pair
// of parsers (0 fixed columns, 1 delimited), the chosen delimiter kind and the part and series
// delimiters, one element per line ended by CR LF. The reader takes tags in any letter case and
// skips lines it does not know; a field item that does not convert leaves that one member as it
// was, and the field is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "app/reports/bom_records.h"

namespace qx {

struct BomParserSet {
  int32_t selectedDelim = 0;  // cmbDelimiter index: 0 Columns, 1 Tab, 2 Comma, 3 Space, 4 String
  std::string partSep = ",";  // of the source the set belongs to
  std::string seriesSep = "-";
  std::string delimiterText;  // the free delimiter text box
  std::vector<ParserRecord> parsers;
};

// A fresh pair: parser 0 fixed columns with one empty field, parser 1 delimited with one empty
// field per source grid column (highestGridCol + 1) and the delimiter text.
std::vector<ParserRecord> gfNewBomParsers(int32_t highestGridCol, const std::string& delimiter);

// The file's text (CR LF lines). Every ItemSep line carries the delimiter text box's text.
std::string gfBomParserFileText(const BomParserSet& set);

// Reads the trimmed lines of a parser file over `set`, whose parsers are the fresh pair to start
// from. Bad values are skipped one by one; the reading never stops on them.
void gfReadBomParserLines(const std::vector<std::string>& lines, int32_t wizardType, BomParserSet& set);

// The setting that names the default parser file of a wizard type (source 0 or 1 in the BOM
// compare); empty for the pick-and-place type, which has none.
std::string gfBomDefaultParserKey(int32_t wizardType, int32_t source);

// The parsers of the built-in boundary-scan preset for a nets-and-pins coverage detail report:
// no fixed-column fields; nine delimited columns, Net 0, Net Coverage 3, Pin 5, Pin Type 6, Pin
// Info 7, Pin Coverage 8.
std::vector<ParserRecord> gfBoundaryScanPresetParsers();

}  // namespace qx
