#pragma once
// What the Allegro table and section readers share inside the reader library: the layer words of
// the board file and of graphics layers, the section readers of the single file, the pad-stack
// table reader both forms use and the pieces of the routes table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cadreader/allegro/allegro_records.h"

namespace qsb {
class CircuitBoard;
class Layer;
class Layers;
class Net;
class Part;
}  // namespace qsb

namespace qdr::allegro {

// ---- Layers ----
// Surface word of a board-file layer record ("TOP", "BOTTOM", "INNER" or "").
std::string pfLayerSurface(std::string_view subclass, std::string_view use);
// Type word of a board-file layer record ("CONDUCTOR", "LEGEND", "SOLDERMASK", "PASTEMASK",
// "GRAPHIC").
std::string pfLayerType(std::string_view conductor, std::string_view subclass, std::string_view use);
// Type and surface words of a graphics layer the readers add themselves.
std::string pfShapesLayerType(std::string_view layerName);
std::string pfShapesLayerSide(std::string_view layerName);
// The board model's layer of that name, made or updated with those words ("INNER" is an internal
// layer); a second name for an outer trace, legend, mask or outline layer becomes its alias.
std::shared_ptr<qsb::Layer> pfLayerSingle(qsb::Layers& layers, const std::string& name,
                                          const std::string& surface, const std::string& type);
// Adds the layer unless the stack already has a layer of that surface and type.
void psFindOrAddLayer(qsb::Layers& layers, const std::string& name, const std::string& surface,
                      const std::string& type);
// The import's board, or none.
std::shared_ptr<qsb::CircuitBoard> CurrentBoard();

// The import board's parts and nets by name (without regard to case, nets also by alias) for one
// reading, added when missing: the collections' own look-up of a missing name runs over every
// item, which a file of many parts and nets cannot afford.
class BoardNames {
 public:
  BoardNames();
  ~BoardNames();
  std::shared_ptr<qsb::Part> Part(const std::string& name);
  // Added as a "SIGNAL" net when missing.
  std::shared_ptr<qsb::Net> Net(const std::string& name);

 private:
  struct Index;
  std::shared_ptr<qsb::CircuitBoard> board_;
  std::unique_ptr<Index> index_;
};

// ---- Sections of the single file; each starts at its header line ----
void psLoadAllegroParts(LineCursor& cursor, std::string_view header);
void psLoadAllegroPins(LineCursor& cursor, std::string_view header);
void psLoadAllegroPads(LineCursor& cursor, std::string_view header);
void psLoadAllegroPartShapes(LineCursor& cursor, std::string_view header);
void psLoadAllegroPinLocs(LineCursor& cursor, std::string_view header);
void psLoadAllegroVias(LineCursor& cursor, std::string_view header);
void psLoadAllegroNetTraces(LineCursor& cursor, std::string_view header);
void psLoadAllegroPadShapes(LineCursor& cursor, std::string_view header);

// ---- Pieces the routes table and the pin sections share ----
// The access word of a TEST_POINT field: "PREFERRED,TOP", "PREFERRED,BOTTOM" or "ACCESSIBLE".
std::string pfTestPointAccess(std::string_view testPoint);
// REF*, O* or MH* (whole texts, any case).
bool IsSpecialDesignator(std::string_view refDes, bool withMountingHoles);
// The board's first test-point set; an "ICT" set is added to a board without one.
void psEnsureTestPointSet(qsb::CircuitBoard& board);
// The page of a schematic path: the leading digits of the last word between its first "(" and
// the first ")" after it; "" when there is none.
std::string pfSchematicPage(std::string_view path);
// Adds a page to a part's page list ("12,3"), once, without regard to case; an empty page adds
// nothing.
std::string pfAddPage(const std::string& pages, const std::string& page);

}  // namespace qdr::allegro
