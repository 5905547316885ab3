// The entry of the five-file set: the reader of each file slot.
#include <string>

#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/format_entries.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/reader_strings.h"

namespace qdr {

namespace {
const char* const kSlotNames[] = {"", "Board", "Pad", "Routes", "Symbol", "Schematic Ref"};
}  // namespace

bool LoadAllegroExtractFile(FormatCall& call) {
  if (call.slot < 1 || call.slot > 5) return false;
  if (call.fileNumber == 0) {
    // A named file that cannot be opened is no empty table.
    gsDRLogErrorText(ReaderString(kStrErrorLoadingFile) + call.filePath,
                     std::string("Allegro ") + kSlotNames[call.slot] + " File", call.filePath);
    return false;
  }
  switch (call.slot) {
    case 1: LoadAllegroBoardFile(call.fileNumber, call.filePath); break;
    case 2: LoadAllegroPadsFile(call.fileNumber, call.filePath); break;
    case 3: LoadAllegroRoutesFile(call.fileNumber, call.filePath); break;
    case 4: LoadAllegroShapesFile(call.fileNumber, call.filePath); break;
    default: LoadAllegroSchematicRefFile(call.fileNumber, call.filePath); break;
  }
  return true;
}

}  // namespace qdr
