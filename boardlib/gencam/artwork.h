#pragma once
// The product's artwork library: ArtWorks holds one ArtWork per name (features, target
// definitions, fonts, artwork definitions, targets). Filled from the ARTWORKS section of a GenCAM
// file and by the CAD readers; placed on layers and into packages by artwork_place.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_workspace.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class ArtWorks;
class GCPackage;
class GCShapeBuilder;
class Layers;
class Primitives;
class Product;

// One element of an artwork definition. Kind: 0 none, 1 shapes, 2 text, 3 logo reference,
// 4 artwork reference.
struct ArtWorkElement {
  int16_t Kind = 0;
  std::shared_ptr<GCShapeBuilder> Builder;  // kind 1
  // Kind 4: the artwork named, the reference's second parameter, its placement and size.
  std::string Name, Param2;
  int32_t Point = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
  float Size = 0.0f;
  GCTextPlacement Text;  // kind 2
};

class ArtWork {
 public:
  // Kinds of artwork.
  static constexpr int32_t kFeature = 0, kTargetDef = 1, kFont = 2, kKindU = 3, kKindL = 4, kArtWorkDef = 5,
                           kTarget = 6;

  ArtWork();
  ~ArtWork();

  // ---- Public ----
  const std::string& Key() const { return key_; }
  // Appends a shapes element with a new builder; the artwork becomes an artwork definition.
  std::shared_ptr<GCShapeBuilder> ShapeBuilder();
  // Appends a text element: the text and its corners P1, P2 go to a new text-table entry.
  void Text(const std::string& textString, const std::string& p1, const std::string& p2,
            const std::string& fontRef, const std::string& colorRef, const std::string& place);

  // ---- Internal ----
  void SetArtWorkKey(std::string key) { key_ = std::move(key); }
  int32_t pfKind() const { return kind_; }
  void psSetKind(int32_t kind) { kind_ = kind; }
  const std::string& pfParam(int32_t which) const;  // 2, 3 or 4
  int32_t pfElementCount() const { return static_cast<int32_t>(elements_.size()) - 1; }
  // Element 1 .. count; null outside.
  const ArtWorkElement* pfElement(int32_t index) const;
  const std::shared_ptr<GCShapeBuilder>& pfShapeBuilder() const { return builder_; }
  ArtWorkElement& AddArtWorkElement(int16_t kind);
  std::shared_ptr<GCShapeBuilder> StartFeature(const std::vector<std::string>& params);
  bool ReadFeatureDef(const std::vector<std::string>& params, const std::vector<GCStatement>& statements,
                      int32_t& index);
  bool ReadTargetDef(const std::vector<std::string>& params, const std::vector<GCStatement>& statements,
                     int32_t& index);
  bool ReadFont(const std::vector<std::string>& params);
  bool ReadTarget(const std::vector<std::string>& params);
  bool ReadArtWorkDef(const std::vector<GCStatement>& statements, int32_t& index);
  // Widens the extents by the shapes of an artwork definition's shapes elements.
  void GetShapeExtents(const Primitives* primitives, float& minX, float& minY, float& maxX,
                       float& maxY) const;
  // Measured on the first request that finds the value 0, then kept.
  float ArtWorkWidth(const Primitives* primitives);
  float ArtWorkHeight(const Primitives* primitives);
  // True while the GenCAM tables the artwork's shapes and points refer to are the ones it was
  // read with.
  bool pfTablesCurrent() const;
  // Ties the artwork to the current read's tables.
  void MarkTables();

  // ---- Placement (artwork_place.cpp) ----
  void PlaceOnLayers(Layers& layers, const std::string& layersRef, const Primitives* primitives,
                     const ArtWorks& artWorks, float x, float y, float rotation, int32_t mirror,
                     int32_t side);
  // The artwork's shapes into the package (its body outline, body flag 1, or pin `pinNumber`),
  // made with the product's tables and the primitives.
  void AddToPackage(Product* product, GCPackage& package, const Primitives* primitives,
                    const ArtWorks& artWorks, float x, float y, float rotation, int32_t mirror, int32_t bodyFlag,
                    int32_t pinNumber);

 private:
  void Measure(const Primitives* primitives);

  std::string key_;
  float width_ = 0.0f, height_ = 0.0f;
  std::string param2_, param3_, param4_;
  std::vector<ArtWorkElement> elements_ = std::vector<ArtWorkElement>(1);
  int32_t kind_ = kFeature;
  std::shared_ptr<GCShapeBuilder> builder_;
  int64_t tablesMade_ = 0;
};

// Where an artwork reference at point `pointIndex` goes: the point turned and mirrored by the
// reference's own rotation and mirror (unless its X and that rotation are both 0), then by the
// rotation and mirror of what holds the reference (the part, or the enclosing artwork), then
// moved by (x, y).
void gsPlaceArtWorkRefPoint(int32_t pointIndex, float refRotation, int32_t refMirror, float rotation,
                            int32_t mirror, float x, float y, float& outX, float& outY);

class ArtWorks {
 public:
  std::shared_ptr<ArtWork> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<ArtWork> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Removes the artwork by position (from 1) or key; one that is not held fails
  // (kInvalidArgument), as the collection's own Remove does.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // The feature under the name (made when absent) started afresh; its new, empty builder.
  std::shared_ptr<GCShapeBuilder> FeatureDef(const std::string& featureName,
                                             const std::string& lineDescRef = {},
                                             const std::string& paintDescRef = {},
                                             const std::string& colorRef = {});
  // The artwork under the name, made when absent; an existing one unchanged.
  std::shared_ptr<ArtWork> ArtWorkDef(const std::string& artWorkName);

  std::shared_ptr<ArtWork> AddArtWork(const std::string& name, const std::string& key);
  bool ArtWorkExists(std::string_view key) const { return items_.Contains(key); }
  void ClearArtWorks() { items_ = platform::KeyedCollection<ArtWork>(); }
  // Reads the statements of an ARTWORKS section.
  void ReadArtWorksSection(const std::vector<GCStatement>& statements);

 private:
  platform::KeyedCollection<ArtWork> items_;
};

}  // namespace qsb
