#pragma once
// The product's pattern library: Patterns holds one Pattern (land pattern or schematic symbol)
// per definition. A pattern is an ordered list of elements (pad stack references, holes,
// artworks, references to the artwork library, texts, symbol pins and shapes) whose data sits in
// the pattern tables of the GenCAM read that made them (pattern_tables.h). Filled from the
// PATTERNS section and by the CAD readers; placed on boards by pattern_place.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/pattern_tables.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class ArtWorks;
class CircuitBoard;
class DrillCollection;
class GCShapeBuilder;
class Layers;
class PadStacks;
class Part;
class Primitives;

// An element: its kind (1 pad stack reference, 2 target reference, 3 feature reference,
// 4 artwork reference, 5 artwork, 6 text, 7 hole reference, 8 symbol pin, 9 symbol shapes), the
// index of its entry in that kind's table, and the tables that hold the entry.
struct GCPatternElement {
  int32_t Kind = 0;
  int32_t TableIndex = 0;
  int64_t TablesMade = 0;
};

class Pattern {
 public:
  Pattern();
  ~Pattern();

  // ---- Public ----
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Adds a pad stack reference at Place "(X, Y, rotation, mirror)" (the origin when empty).
  void PadStackRef(const std::string& padStackReference, const std::string& patternPinName,
                   const std::string& place);
  int16_t HoleRef(const std::string& holeReference, const std::string& position);
  // Adds an artwork element with the two references; the caller adds the shapes to the builder.
  std::shared_ptr<GCShapeBuilder> ArtWork(const std::string& layersRef = {}, const std::string& colorRef = {},
                                          const std::string& position = {});
  // Element Index's pin name: empty unless it is a pad stack reference whose entry still exists.
  std::string PatternPinName(int32_t index) const;
  void SetPatternPinName(int32_t index, const std::string& name);
  int32_t PatternPinCount() const { return elementCount_; }
  // The lowest element number whose pad stack reference has exactly that pin name; 0 when none.
  int32_t LookUpPatternPinName(const std::string& patternPinName) const;

  // ---- Internal ----
  const std::string& PatternName() const { return name_; }
  void SetPatternName(std::string name) { name_ = std::move(name); }
  const std::string& PatternColorRef() const { return colorRef_; }
  void SetPatternColorRef(std::string ref) { colorRef_ = std::move(ref); }
  int32_t DefKind() const { return defKind_; }
  void SetDefKind(int32_t kind) { defKind_ = kind; }
  // Element 1 .. count; null outside.
  const GCPatternElement* pfElement(int32_t index) const;
  // The table entry of element `index`; null when the element is of another kind or its tables
  // are gone (released, or replaced by a later read's).
  const GCPadStackRefEntry* pfPadStackRef(int32_t index) const;
  const GCFeatureRefEntry* pfFeatureRef(int32_t index) const;  // kinds 2 and 3
  const GCArtWorkRefEntry* pfArtWorkRef(int32_t index) const;
  const GCPatternArtWorkEntry* pfArtWork(int32_t index) const;
  const GCTextPlacement* pfText(int32_t index) const;
  const GCHoleRefEntry* pfHoleRef(int32_t index) const;
  const std::shared_ptr<GCShapeBuilder>* pfSymbolShapes(int32_t index) const;

  bool ReadPatternDef(const std::vector<GCStatement>& statements, int32_t& index);
  bool ReadSymbolDef(const std::vector<GCStatement>& statements, int32_t& index);
  bool ReadPatternArtWork(const std::vector<GCStatement>& statements, int32_t& index, bool symbol);
  bool ReadPadStackRef(const std::vector<std::string>& params);
  bool ReadArtWorkRef(const std::vector<std::string>& params, bool symbol);
  bool ReadHoleRef(const std::vector<std::string>& params);
  bool ReadTargetRef(const std::vector<std::string>& params, int32_t kind);
  int32_t NewPadStackRefElement();
  int32_t NewArtWorkElement();
  float PatternWidth() const { return maxX_ != -1000000.0f ? maxX_ - minX_ : 0.0f; }
  float PatternHeight() const { return maxY_ != -1000000.0f ? maxY_ - minY_ : 0.0f; }
  // One statement of a CAD reader: A, C, L, R an artwork element, P a pad stack reference.
  bool AddStatement(const GCStatement& statement);

  // ---- Placement (pattern_place.cpp) ----
  void PlaceOnBoard(int32_t pass, CircuitBoard& board, PadStacks* padStacks, Primitives* primitives,
                    const ArtWorks& artWorks, Layers& layers, DrillCollection& drills, Part& part, float x,
                    float y, float rotation, int32_t mirror, int32_t side);

 private:
  // Appends an element of the kind; its entry is the next slot of the kind's table.
  int32_t NewElement(int32_t kind);
  GCPatternTables* Tables(const GCPatternElement& element) const;

  std::vector<GCPatternElement> elements_ = std::vector<GCPatternElement>(1);
  int32_t elementCount_ = 0;
  float minX_ = 1000000.0f, minY_ = 1000000.0f, maxX_ = -1000000.0f, maxY_ = -1000000.0f;
  std::string name_;
  std::string colorRef_;
  int32_t defKind_ = 1;
  std::string tag_;
};

class Patterns {
 public:
  Patterns();
  // Removes every pattern.
  void Clear() { items_ = platform::KeyedCollection<Pattern>(); }
  std::shared_ptr<Pattern> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Pattern> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // By position (from 1) or key; one that is not held is passed over.
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // A new, empty land pattern under the name, replacing one of that name.
  std::shared_ptr<Pattern> PatternDef(const std::string& patternName, const std::string& colorRef = {});

  std::shared_ptr<Pattern> AddPattern(const std::string& name, int32_t defKind, const std::string& key);
  bool PatternExists(std::string_view key) const { return items_.Contains(key); }
  void ReadPatternsSection(const std::vector<GCStatement>& statements);

 private:
  platform::KeyedCollection<Pattern> items_;
  std::string patternDefWord_, symbolDefWord_;
};

// A pattern's hole reference on the board: the hole of the pad stack `name` (with its own hole
// type and layer span) at (x, y) and the rotation; a missing pad stack is reported for
// "CircuitBoard" (1014).
void pfPlaceHoleRef(CircuitBoard& board, std::string_view name, PadStacks* padStacks, Primitives* primitives,
                    Layers& layers, DrillCollection& drills, float x, float y, float rotation);

}  // namespace qsb
