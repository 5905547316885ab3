// Layer words of the board file and of graphics layers, the mask layers a board is given, and the
// board file reader.
#include <memory>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::ContainsNoCase;
using platform::EqualsNoCase;

// Turns layer records of the board file into layers of the import's board. The row handler derives
// a surface and a type word from each record with a subclass and passes both to the layer stack
// under the subclass name. Once the table is read, mask and paste layers are filled in for the
// sides that lack them, and layer swaps are added last, on the completed stack. The word functions
// only compare text, so their results depend on the order of their tests.
std::shared_ptr<qsb::CircuitBoard> CurrentBoard() { return ImportContext().gCircuitBoard; }

// The exact TOP and BOTTOM tests come first; after them an L anywhere means an inner layer, before
// the mask names are tried. "L2" gives INNER, "~TSM" has no L and gives TOP.
std::string pfLayerSurface(std::string_view subclass, std::string_view use) {
  if (EqualsNoCase(subclass, "TOP")) return "TOP";
  if (EqualsNoCase(subclass, "BOTTOM")) return "BOTTOM";
  if (ContainsNoCase(subclass, "L")) return "INNER";
  if (ContainsNoCase(subclass, "TSM")) return "TOP";
  if (ContainsNoCase(subclass, "BSM")) return "BOTTOM";
  if (ContainsNoCase(subclass, "TPM")) return "TOP";
  if (ContainsNoCase(subclass, "BPM")) return "BOTTOM";
  if (ContainsNoCase(use, "EMBEDDED")) return "INNER";
  return {};
}

// The conductor word outranks the name: "~TSM" with "NO" falls through to SOLDERMASK, but with
// "YES" it is a CONDUCTOR.
std::string pfLayerType(std::string_view conductor, std::string_view subclass, std::string_view use) {
  if (EqualsNoCase(conductor, "COPPER")) return "CONDUCTOR";
  if (EqualsNoCase(conductor, "AIR")) return "LEGEND";
  if (EqualsNoCase(conductor, "YES")) return "CONDUCTOR";
  if (ContainsNoCase(subclass, "SM")) return "SOLDERMASK";
  if (ContainsNoCase(subclass, "PM")) return "PASTEMASK";
  if (EqualsNoCase(use, "EMBEDDED_PLANE")) return "CONDUCTOR";
  return "GRAPHIC";
}

std::string pfShapesLayerType(std::string_view layerName) {
  if (ContainsNoCase(layerName, "OUTLINE")) return "BOARDOUTLINE";
  if (ContainsNoCase(layerName, "SILKSCREEN")) return "LEGEND";
  return "GRAPHIC";
}

// A side word wins over OUTLINE, so "OUTLINE" alone gives ALL; a name with none of these words
// falls to TOP.
std::string pfShapesLayerSide(std::string_view layerName) {
  if (ContainsNoCase(layerName, "TOP")) return "TOP";
  if (ContainsNoCase(layerName, "BOTTOM")) return "BOTTOM";
  if (ContainsNoCase(layerName, "OUTLINE")) return "ALL";
  return "TOP";
}

std::shared_ptr<qsb::Layer> pfLayerSingle(qsb::Layers& layers, const std::string& name,
                                          const std::string& surface, const std::string& type) {
  return layers.LayerSingle(name, surface, type);
}

// Compares surface and type codes, never names, so an existing layer under another name prevents
// the addition.
void psFindOrAddLayer(qsb::Layers& layers, const std::string& name, const std::string& surface,
                      const std::string& type) {
  const int32_t typeCode = gfDRGetLayerType(type);
  const int32_t side = gfDRGetSide(surface);
  for (const auto& layer : layers)
    if (static_cast<int32_t>(layer->Surface()) == side &&
        static_cast<int32_t>(layer->LayerType()) == typeCode)
      return;
  pfLayerSingle(layers, name, surface, type);
}

namespace {

// The order must match kBoardNames, because these values index that table; kBoardColumns is its
// length.
enum BoardColumn { kLayerSort, kLayerSubclass, kLayerConductor, kLayerUse, kBoardColumns };
const char* const kBoardNames[] = {"LAYER_SORT", "LAYER_SUBCLASS", "LAYER_CONDUCTOR", "LAYER_USE"};

}  // namespace

}  // namespace qdr::allegro

namespace qdr {

bool LoadAllegroBoardFile(int16_t /*fileNumber*/, const std::string& filePath) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  auto board = CurrentBoard();
  if (!reader) return false;
  ColumnTable columns(kBoardNames, kBoardColumns);
  auto row = [&](const Fields& f) {
    const std::string subclass(columns.Field(f, kLayerSubclass));
    // Without a board the rows are passed over, yet the result still tells whether the table was
    // found.
    if (subclass.empty() || !board) return;
    const std::string_view use = columns.Field(f, kLayerUse);
    pfLayerSingle(*board->Layers(), subclass, pfLayerSurface(subclass, use),
                  pfLayerType(columns.Field(f, kLayerConductor), subclass, use));
  };
  auto job = [](const Fields& f) {
    std::string line;
    // Rejoins the fields with "!" between them: A, B, C become "A!B!C".
    for (size_t i = 0; i < f.size(); ++i) (line += i ? "!" : "") += f[i];
    psCheckForUnits(f, line);
  };
  const bool found = ReadTableFile(*reader, columns, {kLayerSubclass}, row, job);
  if (board) {
    // Runs after the rows, so the file's own mask layers take precedence, and even when no table
    // was found.
    auto layers = board->Layers();
    psFindOrAddLayer(*layers, "~TSM", "TOP", "SOLDERMASK");
    psFindOrAddLayer(*layers, "~BSM", "BOTTOM", "SOLDERMASK");
    psFindOrAddLayer(*layers, "~TPM", "TOP", "PASTEMASK");
    psFindOrAddLayer(*layers, "~BPM", "BOTTOM", "PASTEMASK");
    gsDRAddLayerSwaps(*layers);
  }
  if (!found) psWarnNoTable("Board", filePath);
  return found;
}

}  // namespace qdr
