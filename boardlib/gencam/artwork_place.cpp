// Placing artworks on a board's layers and into packages.
#include <algorithm>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/shape_placement.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// The artworks on the way down from the outermost placement; a reference to one of them would
// never end.
using ArtWorkPath = std::vector<const ArtWork*>;

// The referenced artwork, or null after reporting it missing or circular.
std::shared_ptr<ArtWork> Referenced(const ArtWorks& artWorks, const ArtWorkElement& ref,
                                    const ArtWorkPath& path) {
  auto target = artWorks.Item(std::string_view(ref.Name));
  if (!target) {
    gsAddCompileError("ArtWork", ref.Name, "", loaderr::kReferenceNotFound);
    return nullptr;
  }
  // The path already holds the artwork whose element this is, so a reference to itself is caught
  // as well as a longer loop: if A names B and B names A, the path is A, B when A is asked for
  // again. Without the check the walk would recurse without end.
  if (std::find(path.begin(), path.end(), target.get()) != path.end()) {
    gsAddCompileError("ArtWork", ref.Name, "Circular Reference", loaderr::kReferenceNotFound);
    return nullptr;
  }
  return target;
}

}  // namespace

// The reference's own turn comes first because the outer one acts on its result; the shift comes
// last so that x and y are not turned. With the point at (0, 3), no rotations, outer mirror 0 and
// a shift of (10, 20), both transforms are skipped and the result is (10, 23).
void gsPlaceArtWorkRefPoint(int32_t pointIndex, float refRotation, int32_t refMirror, float rotation,
                            int32_t mirror, float x, float y, float& outX, float& outY) {
  const GCPoint p = State().gencam.Point(pointIndex);
  outX = p.X;
  outY = p.Y;
  if (outX != 0.0f || refRotation != 0.0f) gsTransformGCPoint(refRotation, refMirror, outX, outY);
  if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, outX, outY);
  outX += x;
  outY += y;
}

namespace {

// Walks an artwork and the artworks it refers to. Apart from path, the fields stay the same for
// the whole walk; position and rotation differ per level and are therefore arguments. The
// reference members borrow the caller's objects, so a Placer must not outlive them.
struct Placer {
  Layers& layers;
  const std::string& layersRef;
  const Primitives* primitives;
  const ArtWorks& artWorks;
  int32_t mirror, side;
  ArtWorkPath path;

  void Place(const ArtWork& art, float x, float y, float rotation) {
    // An artwork whose tables are no longer current is passed over without an error, since its
    // indices would be looked up in other tables.
    if (!art.pfTablesCurrent()) return;
    path.push_back(&art);
    if (art.pfKind() == ArtWork::kArtWorkDef) {
      for (int32_t i = 1; i <= art.pfElementCount(); ++i) {
        const ArtWorkElement& el = *art.pfElement(i);
        // The try sits inside the loop, so after a failing element the later ones still get their
        // turn.
        try {  // a step that fails is passed over
          if (el.Kind == 1 && el.Builder) {
            psPlaceShapeOnLayers(layers, primitives, el.Builder.get(), layersRef, "", x, y, rotation, mirror,
                                 side);
          } else if (el.Kind == 4) {
            auto target = Referenced(artWorks, el, path);
            if (!target) continue;
            float px = 0, py = 0;
            gsPlaceArtWorkRefPoint(el.Point, el.Rotation, el.Mirror, rotation, mirror, x, y, px, py);
            // Rotations add up on the way down: 90 outside and 45 on the reference give 135 for
            // the target. The reference's own mirror acts on its point alone, while the mirror
            // field holds for the whole walk.
            Place(*target, px, py, rotation + el.Rotation);
          }
        } catch (const platform::Error&) {
        }
      }
    } else if (art.pfKind() == ArtWork::kFeature && art.pfShapeBuilder()) {
      psPlaceShapeOnLayers(layers, primitives, art.pfShapeBuilder().get(), layersRef, "", x, y, rotation,
                           mirror, side);
    }
    path.pop_back();
  }
};

// The same walk as Placer's, with a package as the goal. bodyFlag and pinNumber are fixed for the
// walk, so shapes of nested artworks go to the same body or pin as the outermost one's.
struct PackageAdder {
  Product* product;
  GCPackage& package;
  const Primitives* primitives;
  const ArtWorks& artWorks;
  int32_t mirror, bodyFlag, pinNumber;
  ArtWorkPath path;

  void Add(const ArtWork& art, float x, float y, float rotation) {
    if (!art.pfTablesCurrent()) return;
    path.push_back(&art);
    if (art.pfKind() == ArtWork::kArtWorkDef) {
      for (int32_t i = 1; i <= art.pfElementCount(); ++i) {
        const ArtWorkElement& el = *art.pfElement(i);
        try {  // a step that fails is passed over
          if (el.Kind == 1 && el.Builder) {
            psAddBuiltShapesToPackage(*el.Builder, product, package, primitives, x, y, rotation, mirror,
                                      bodyFlag, pinNumber);
          } else if (el.Kind == 4) {
            auto target = Referenced(artWorks, el, path);
            if (!target) continue;
            float px = 0, py = 0;
            gsPlaceArtWorkRefPoint(el.Point, el.Rotation, el.Mirror, rotation, mirror, x, y, px, py);
            Add(*target, px, py, rotation + el.Rotation);
          }
        } catch (const platform::Error&) {
        }
      }
    } else if (art.pfKind() == ArtWork::kFeature && art.pfShapeBuilder()) {
      psAddBuiltShapesToPackage(*art.pfShapeBuilder(), product, package, primitives, x, y, rotation, mirror,
                                bodyFlag, pinNumber);
    }
    path.pop_back();
  }
};

}  // namespace

void ArtWork::PlaceOnLayers(Layers& layers, const std::string& layersRef, const Primitives* primitives,
                            const ArtWorks& artWorks, float x, float y, float rotation, int32_t mirror,
                            int32_t side) {
  Placer placer{layers, layersRef, primitives, artWorks, mirror, side, {}};
  placer.Place(*this, x, y, rotation);
}

void ArtWork::AddToPackage(Product* product, GCPackage& package, const Primitives* primitives,
                           const ArtWorks& artWorks, float x, float y, float rotation, int32_t mirror,
                           int32_t bodyFlag, int32_t pinNumber) {
  // No package shape widens the current part's extents; the outermost call restores the switch.
  bool& frozen = State().gencam.extentsFrozen;
  // The former value is put back rather than false, so a caller that had already frozen the
  // extents finds them still frozen.
  const bool wasFrozen = frozen;
  frozen = true;
  PackageAdder adder{product, package, primitives, artWorks, mirror, bodyFlag, pinNumber, {}};
  adder.Add(*this, x, y, rotation);
  frozen = wasFrozen;
}

}  // namespace qsb
