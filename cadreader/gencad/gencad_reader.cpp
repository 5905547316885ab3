// The GenCAD file frame: the section table and dispatch, the header section with its units, the
// layer completion after the file and the warnings for missing sections.
#include "cadreader/gencad/gencad_reader.h"

#include <array>
#include <exception>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/gencad/gencad_frame.h"
#include "cadreader/gencad/gencad_names.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace gencad {

namespace {

enum class Section {
  Header,
  Board,
  Pads,
  PadStacks,
  ArtWorks,
  Shapes,
  Components,
  Devices,
  Signals,
  Layers,
  Routes,
  Tracks,
  TestPins,
  Mech
};

struct SectionRow {
  const char* begin;
  const char* end;
  Section section;
};

// The sections the reader knows, in the order of their numbers.
constexpr SectionRow kSections[] = {
    {"$HEADER", "$ENDHEADER", Section::Header},
    {"$BOARD", "$ENDBOARD", Section::Board},
    {"$PADS", "$ENDPADS", Section::Pads},
    {"$PADSTACKS", "$ENDPADSTACKS", Section::PadStacks},
    {"$ARTWORKS", "$ENDARTWORKS", Section::ArtWorks},
    {"$SHAPES", "$ENDSHAPES", Section::Shapes},
    {"$COMPONENTS", "$ENDCOMPONENTS", Section::Components},
    {"$DEVICES", "$ENDDEVICES", Section::Devices},
    {"$SIGNALS", "$ENDSIGNALS", Section::Signals},
    {"$LAYERS", "$ENDLAYERS", Section::Layers},
    {"$ROUTES", "$ENDROUTES", Section::Routes},
    {"$TRACKS", "$ENDTRACKS", Section::Tracks},
    {"$TESTPINS", "$ENDTESTPINS", Section::TestPins},
    {"$MECH", "$ENDMECH", Section::Mech},
};

// Sections whose absence is reported, in the order of the report.
struct Reported {
  Section section;
  const char* message;
  const char* name;
};
constexpr Reported kReported[] = {
    {Section::Components, "WARNING: No Components Section Found", "Components"},
    {Section::Pads, "WARNING: No Pads Section Found", "Pads"},
    {Section::PadStacks, "WARNING: No PadStacks Section Found", "PadStacks"},
    {Section::Routes, "WARNING: No Routes Section Found", "Routes"},
    {Section::Shapes, "WARNING: No Shapes Section Found", "Shapes"},
    {Section::Signals, "WARNING: No Signals Section Found", "Signals"},
    {Section::Devices, "WARNING: No Devices Section Found", "Devices"},
};

void RunSection(Section section, Block& block, const std::string& endWord) {
  DRImportContext& c = ImportContext();
  switch (section) {
    case Section::Header: LoadHeaderSection(block, endWord, c.gHeader); break;
    case Section::Board: LoadBoardSection(block, endWord); break;
    case Section::Layers: LoadLayersSection(block, endWord); break;
    case Section::TestPins: LoadTestPinsSection(block, endWord); break;
    case Section::Mech: LoadMechSection(block, endWord, c.gCircuitBoard.get()); break;
    case Section::Devices: LoadDevicesSection(block, endWord, c.gDevices); break;
    case Section::Pads: LoadPadsSection(block, endWord); break;
    case Section::PadStacks: LoadPadStacksSection(block, endWord, pfDefaultDrillDiam(c.gHeader)); break;
    case Section::Shapes: LoadShapesSection(block, endWord); break;
    case Section::Components: LoadComponentsSection(block, endWord); break;
    case Section::Signals: LoadSignalsSection(block, endWord); break;
    case Section::Routes: LoadRoutesSection(block, endWord); break;
    case Section::Tracks: LoadTracksSection(block, endWord); break;
    case Section::ArtWorks: break;
  }
}

void CompleteLayers() {
  auto board = ImportContext().gCircuitBoard;
  if (!board) throw platform::Error(platform::err::kObjectNotSet, "GenCAD", "No circuit board to read into");
  auto layers = board->Layers();
  psAddLayers(*layers);
  psCheckForTopBottomLayers(*layers);
  gsDRAddLayerSwaps(*layers);
  psAddAllTraceLayerSet(layers, "ALL");
}

void ReadSections() {
  DRImportContext& c = ImportContext();
  std::array<bool, std::size(kSections)> seen{};
  Block block;
  Words words;
  auto reader = c.gFileReader;
  while (reader && reader->GetLines(block.lines)) {
    for (block.cursor = 0; static_cast<size_t>(block.cursor) < block.lines.size(); ++block.cursor) {
      words.Split(block.Line());
      if (words.Count() == 0) continue;
      for (size_t i = 0; i < std::size(kSections); ++i) {
        if (!words.Is(0, kSections[i].begin)) continue;
        // The artwork section's lines are read by this loop: none of them starts a section.
        if (kSections[i].section != Section::ArtWorks) {
          ++block.cursor;
          RunSection(kSections[i].section, block, kSections[i].end);
          // The file ended inside the section: in a file that writes its end lines it was cut
          // short. What was read is kept, and the log says where the file stopped.
          if (block.lines.empty() && !block.endLinesLeftOut)
            gsDRLogErrorText("WARNING: The file ends inside its " + std::string(kSections[i].begin + 1) +
                                 " section (no " + kSections[i].end + " line): the board holds what was read up to there",
                             std::string(kSections[i].begin + 1), "");
        }
        seen[i] = true;
        break;
      }
    }
  }
  CompleteLayers();
  for (const Reported& r : kReported)
    if (!seen[static_cast<size_t>(r.section)]) gsDRLogErrorText(r.message, r.name, "");
}

}  // namespace

bool IsSectionStart(const Words& words) {
  if (words.View(0).empty() || words.View(0)[0] != '$') return false;
  for (const SectionRow& row : kSections)
    if (words.Is(0, row.begin)) return true;
  return false;
}

void LoadHeaderSection(Block& block, const std::string& endWord, qsb::Header* header) {
  static constexpr const char* kName = "Header";
  DRImportContext& c = ImportContext();
  WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "UNITS")) {
      Step(block, kName, [&] {
        if (!header) Fail("no product header");
        const std::string& word = w.At(1);
        std::string grid = w.Count() >= 3 ? w.Param(2) : std::string();
        if (platform::EqualsNoCase(word, "MM100")) grid = "100";  // hundredths of a millimetre
        header->Units(GetUnits(word), grid);
      });
    } else if (w.Is(0, "USER")) {
      Step(block, kName, [&] {
        for (int32_t i = 1; i < w.Count(); ++i) c.gsvCADAuthor += " " + w.Param(i);
        c.gsvCADAuthor = std::string(platform::TrimBlanks(gfDRTrimQuotes(c.gsvCADAuthor)));
      });
    }
  });
}

}  // namespace gencad

bool LoadGenCADFile(int16_t /*fileNumber*/, const std::string& /*fileTitle*/) {
  DRImportContext& c = ImportContext();
  try {
    gencad::ReadNames().Reset();
    gencad::psSetLocale();
    c.gsvLayerNames.assign(1, std::string());
    gencad::ReadSections();
  } catch (...) {
    gencad::ReadNames().Reset();
    if (c.gFileReader) c.gFileReader->CloseFile();
    throw;
  }
  gencad::ReadNames().Reset();
  if (c.gFileReader) c.gFileReader->CloseFile();
  return true;
}

}  // namespace qdr
