// The ACCEL file driver: sets up the import, finds the section openers line by line and hands each
// section to its reader; the header's units and author.
#include "cadreader/accel/accel_reader.h"

#include <string>
#include <string_view>

#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product_header.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace accel {
namespace {

void LoadASCIIHeader() {
  int16_t level = 1;
  std::string line;
  Groups g;
  while (NextLine(line)) {
    Split(line, g, level);
    Try([&] {
      if (g.KeyIs(0, "fileUnits")) {
        qsb::Header* header = ImportContext().gHeader;
        const std::string unit = g.Token(0, 1);
        if (!header) return;
        // A units element without a value leaves mils.
        if (unit.empty() || platform::EqualsNoCase(unit, "mil"))
          header->SetUnit(qsb::qviUnits::qvMilliInches);
        else if (platform::EqualsNoCase(unit, "mm"))
          header->SetUnit(qsb::qviUnits::qvMilliMeters);
        else if (platform::EqualsNoCase(unit, "in"))
          header->SetUnit(qsb::qviUnits::qvInches);
      } else if (g.KeyIs(0, "fileAuthor")) {
        ImportContext().gsvCADAuthor = g.At(0).at(1);
      }
    });
    if (level <= 0) return;
  }
}

// A section whose brackets close on its opening line has no lines of its own: its reader, which
// reads until the level falls to 0, would take in the sections after it.
bool ClosedOnItsLine(const std::string& line, std::string_view opener) {
  int16_t level = 0;
  Groups g;
  Split(std::string_view(line).substr(platform::FindNoCase(line, opener)), g, level);
  return level <= 0;
}

}  // namespace
}  // namespace accel

bool LoadACCELFile(int16_t fileNumber) {
  using namespace accel;
  DRImportContext& c = ImportContext();
  struct Closer {
    ~Closer() {
      if (auto& reader = ImportContext().gFileReader) reader->CloseFile();
    }
  } closer;
  if (!c.gFileReader || fileNumber == 0) return false;
  c.gFileReader->SetTrimLines(true);
  State() = ImportState();
  if (c.gHeader) {
    c.gHeader->SetUnit(qsb::qviUnits::qvMilliInches);
    c.gHeader->SetMirrorOrder(qsb::qviMirrorOrder::qvMOAfterRotation);
  }
  AddUniqueStringToStringArray("ALL", State().LayerSetNames);
  if (c.gPrimitives) c.gPrimitives->LineDesc("2MilLineWidth", "2");
  AddUniqueStringToStringArray("BottomMaskLayerSet", State().LayerSetNames);
  AddUniqueStringToStringArray("TopMaskLayerSet", State().LayerSetNames);

  // A failure here (brackets nested beyond the 16-bit level) ends the import: it goes to the CAD
  // reader's run, which shows it. A file read to its end is a good read, whichever sections it had.
  std::string line;
  while (NextLine(line)) {
    if (platform::ContainsNoCase(line, "(asciiHeader")) {
      if (!ClosedOnItsLine(line, "(asciiHeader")) LoadASCIIHeader();
    } else if (platform::ContainsNoCase(line, "(library ")) {
      if (!ClosedOnItsLine(line, "(library ")) LoadLibrary();
    } else if (platform::ContainsNoCase(line, "(netlist ")) {
      if (!ClosedOnItsLine(line, "(netlist ")) LoadNetList();
    } else if (platform::ContainsNoCase(line, "(pcbDesign")) {
      if (!ClosedOnItsLine(line, "(pcbDesign")) LoadPCBDesign();
    }
  }
  psAddLayerSets();
  return true;
}

}  // namespace qdr
