// The PADS file driver: the header line with its units and standard primitives, the section
// dispatch, the layer completion after the file and the entries for missing sections.
#include "cadreader/pads/pads_reader.h"

#include <memory>
#include <string>

#include "boardlib/enums/model.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace pads {

namespace {

enum Seen { kPCB, kVia, kPart, kPartDecal, kLines, kSignal, kPartType, kSeenCount };

struct Missing {
  Seen seen;
  const char* name;
  const char* section;
};
constexpr Missing kMissing[] = {
    {kPCB, "WARNING: No PCB Section Found", "PCB"},
    {kVia, "WARNING: No VIAS Section Found", "Vias"},
    {kPart, "WARNING: No PARTS Section Found", "Parts"},
    {kPartDecal, "WARNING: No PARTDECAL Section Found", "PartDecal"},
    {kLines, "WARNING: No LINES Section Found", "Lines"},
    {kSignal, "WARNING: No SIGNAL Section Found", "Signals"},
    {kPartType, "WARNING: No PARTTYPE Section Found", "PartType"},
};

// The units of the header line and the standard primitives at their exact size.
void HeaderLine(const std::string& firstWord) {
  DRImportContext& c = ImportContext();
  if (c.gHeader) {
    struct UnitWord {
      const char* word;
      const char* units;
      const char* grid;
    };
    static constexpr UnitWord kUnits[] = {{"MILS", "THOU", "1"},
                                          {"BASIC", "USERTHOU", "38100"},
                                          {"INCHES", "INCH", "1"},
                                          {"METRIC", "MM", "1"}};
    for (const UnitWord& u : kUnits)
      if (platform::ContainsNoCase(firstWord, u.word)) {
        c.gHeader->Units(u.units, u.grid);
        break;
      }
    State().ConvFactor = c.gHeader->ConversionFactor();
  }
  const double factor = State().ConvFactor;
  if (!c.gPrimitives || factor <= 0) return;
  c.gPrimitives->CircleDef("CD20", SingleText(gfDRSingle(0.02 / factor)));
  c.gPrimitives->CircleDef("CD30", SingleText(gfDRSingle(0.03 / factor)));
  c.gPrimitives->LineDesc("LD10", SingleText(gfDRSingle(0.01 / factor)));
}

void SignalSection(Block& block, const Words& header) {
  std::shared_ptr<qsb::Net> net;
  bool noConnect = false;
  const std::string& name = header.Param(1);
  if (name.empty()) {
    // A net without a name: its lines are passed over by the driver.
    LogLineError(block, "Signals", "net name missing");
    return;
  }
  if (name == "NOT_CONNECTED" && ImportContext().gbvCreateNoConnect)
    noConnect = true;
  else
    net = pfGetOrAddNet(name);
  ++block.cursor;
  psParseSignal(block, net, noConnect);
}

void ReadSections(const std::string& formatWord) {
  DRImportContext& c = ImportContext();
  bool seen[kSeenCount] = {};
  Block block;
  auto reader = c.gFileReader;
  while (reader && block.Next(*reader)) {
    for (block.cursor = 0; static_cast<size_t>(block.cursor) < block.lines.size(); ++block.cursor) {
      const std::string& text = block.Line();
      if (text.empty()) continue;
      const Words words(text);
      const std::string& first = words.Param(0);
      if (platform::ContainsNoCase(first, formatWord)) {
        HeaderLine(first);
        continue;
      }
      auto run = [&](Seen s, void (*section)(Block&)) {
        if (s != kSeenCount) seen[s] = true;
        ++block.cursor;
        section(block);
      };
      if (first == "*PCB*")
        run(kPCB, psParsePCB);
      else if (first == "*LINES*")
        run(kLines, psParseLines);
      else if (first == "*VIA*")
        run(kVia, psParseVias);
      else if (first == "*PART*")
        run(kPart, psParseParts);
      else if (first == "*PARTDECAL*")
        run(kPartDecal, psParsePartDecals);
      else if (first == "*PARTTYPE*")
        run(kPartType, psParsePartTypes);
      else if (first == "*MISC*")
        run(kSeenCount, psParseMisc);
      else if (first == "*TESTPOINT*")
        run(kSeenCount, psParseTestPoints);
      else if (first == "*SIGNAL*") {
        seen[kSignal] = true;
        SignalSection(block, words);
      }
    }
  }
  psFillInnerLayerSet();
  psSetLayerSwaps();
  const std::string lineText = block.lines.empty() ? std::string() : block.lines.front();
  for (const Missing& m : kMissing)
    if (!seen[m.seen]) gsDRLogErrorText(m.name, m.section, lineText);
}

}  // namespace

}  // namespace pads

int16_t LoadPadsFile(int16_t /*fileNumber*/, const std::string& formatWord) {
  DRImportContext& c = ImportContext();
  pads::ResetState();
  try {
    if (!c.gCircuitBoard)
      throw platform::Error(platform::err::kObjectNotSet, "PADS", "No circuit board to read into");
    pads::State().board = c.gCircuitBoard;
    if (c.gHeader) {
      c.gHeader->Units("USERTHOU", "38100");
      pads::State().ConvFactor = c.gHeader->ConversionFactor();
      c.gHeader->SetMirrorOrder(qsb::qviMirrorOrder::qvMOAfterRotation);
    }
    pads::ReadSections(formatWord);
  } catch (...) {
    pads::ResetState();
    if (c.gFileReader) c.gFileReader->CloseFile();
    throw;
  }
  pads::ResetState();
  if (c.gFileReader) c.gFileReader->CloseFile();
  return 0;
}

}  // namespace qdr
