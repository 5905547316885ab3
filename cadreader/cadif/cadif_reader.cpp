// The Cadif block walk: the design block and, inside it, the signal list are found and passed over;
// nothing of the board is built, which the import's warnings say.
#include "cadreader/cadif/cadif_reader.h"

#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pcad/pcad_reader.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

bool Next(std::string& line) {
  const auto& reader = ImportContext().gFileReader;
  while (reader && reader->GetLine(line))
    if (!line.empty()) return true;
  return false;
}

void Level(const std::string& line, int16_t& depth) { pcad::psSetBracketLevel(line, depth, '(', ')'); }

// From the "(signalList" line to the line that closes it.
void psParseSignalList(std::string& line) {
  int16_t depth = 0;
  do {
    std::vector<std::string> words;
    gfDRGetSpaceDelimitedParams(line, words, false);
    Level(line, depth);
    if (depth == 0) return;
  } while (Next(line));
}

// From the "(design" line to the line that closes it; the signal list inside is walked on its own.
void psParsedesign(std::string& line) {
  int16_t depth = 0;
  do {
    if (platform::ContainsNoCase(line, "(signalList")) psParseSignalList(line);
    Level(line, depth);
    if (depth == 0) return;
  } while (Next(line));
}

}  // namespace

bool LoadCadifFile(int16_t fileNumber) {
  DRImportContext& c = ImportContext();
  struct Closer {
    ~Closer() {
      if (auto& reader = ImportContext().gFileReader) reader->CloseFile();
    }
  } closer;
  if (!c.gFileReader || fileNumber == 0) return false;
  c.gFileReader->SetTrimLines(true);
  pcad::psAddDefaultPadStack();
  if (c.gHeader) c.gHeader->SetUnit(qsb::qviUnits::qvMilliInches);
  int16_t depth = 0;
  std::string line;
  while (Next(line)) {
    Level(line, depth);
    if (platform::ContainsNoCase(line, "(format")) continue;
    if (platform::ContainsNoCase(line, "(design")) psParsedesign(line);
  }
  gsDRLogWarning("WARNING: Cadif Files Give No Board Data", "Cadif", "");
  return true;
}

}  // namespace qdr
