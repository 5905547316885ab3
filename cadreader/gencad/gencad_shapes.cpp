// The GenCAD shapes: each shape a pattern of pad stack references with its artwork, an artwork
// holding the shape's outline polygon, and a package with the shape's height.
#include <memory>
#include <string>

#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_frame.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

// The outline polygon of a shape: its first chain of connected LINE segments once that chain
// closes with more than three vertices, or a lone RECTANGLE; a disconnected segment clears the
// chain, a second closed figure after the first clears it for good.
class ShapeOutline {
 public:
  void Reset(std::shared_ptr<qsb::GCPolyGon> polygon) {
    polygon_ = std::move(polygon);
    started_ = done_ = false;
  }
  void Line(const std::string& previousEnd, const std::string& start, const std::string& end) {
    if (done_ || !polygon_) return;
    if (polygon_->Closed()) {
      if (polygon_->VertexCount() <= 3) Clear();
      done_ = true;
    } else if (!started_) {
      polygon_->StartAt(start);
      polygon_->LineTo(end);
      started_ = true;
    } else if (!platform::EqualsNoCase(previousEnd, start)) {
      Clear();
    } else {
      polygon_->LineTo(end);
    }
  }
  void Rectangle(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4) {
    if (done_ || !polygon_) return;
    if (polygon_->Closed() || started_) {
      Clear();
      done_ = true;
      return;
    }
    polygon_->StartAt(c1);
    polygon_->LineTo(c2);
    polygon_->LineTo(c3);
    polygon_->LineTo(c4);
    polygon_->LineTo(c1);
  }

 private:
  // Every vertex goes; the polygon draws on in a definition of its own, so the cleared elements
  // are not read back.
  void Clear() {
    polygon_->VertexDelete(-1);
    qsb::gsNewPolyDef(0, "");
    polygon_->psSetPolyDefIndex(qsb::gfCurrentPolyDef());
  }

  std::shared_ptr<qsb::GCPolyGon> polygon_;
  bool started_ = false, done_ = false;
};

}  // namespace

void LoadShapesSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Shapes";
  DRImportContext& c = ImportContext();
  std::string shape;
  std::shared_ptr<qsb::Pattern> pattern;
  std::shared_ptr<qsb::GCShapeBuilder> builder;
  ShapeOutline outline;
  std::string previousEnd, currentEnd;

  WalkSection(block, endWord, [&](const Words& w) {
    auto step = [&](auto&& f) { Step(block, kName, f); };
    auto needBuilder = [&]() -> qsb::GCShapeBuilder& {
      if (!builder) Fail("no shape");
      return *builder;
    };
    if (w.Is(0, "SHAPE")) {
      shape.clear();
      pattern.reset();
      builder.reset();
      outline.Reset(nullptr);
      previousEnd.clear();
      currentEnd.clear();
      step([&] {
        shape = w.At(1);
        if (!c.gPatterns || !c.gArtWorks) Fail("no pattern or artwork library");
        // A shape defined again replaces the earlier one (pins and artwork are not added twice).
        if (c.gPatterns->Item(shape)) c.gPatterns->Remove(shape);
        if (c.gArtWorks->Item(shape)) c.gArtWorks->Remove(shape);
        pattern = c.gPatterns->PatternDef(shape);
        if (!pattern) Fail("pattern not added");
        builder = pattern->ArtWork();
        auto artwork = c.gArtWorks->ArtWorkDef(shape);
        if (!artwork) Fail("artwork not added");
        auto artworkBuilder = artwork->ShapeBuilder();
        if (!artworkBuilder) Fail("no artwork shape builder");
        outline.Reset(artworkBuilder->ClosedShape()->PolyGon("", "", ""));
      });
    } else if (w.Is(0, "PIN")) {
      std::string place;
      const int32_t n = w.Count();
      if (n >= 8)
        place = gfDRBuildPlaceString(w.Param(3), w.Param(4), w.Param(6), w.Param(7));
      else if (n == 7)
        place = gfDRBuildPlaceString(w.Param(3), w.Param(4), w.Param(6), "");
      else if (n == 6)
        place = gfDRBuildXYString(w.Param(3), w.Param(4));
      if (n < 6) {
        LogSyntaxError(block, kName);
        return;
      }
      if (!w.Param(5).empty())
        step([&] {
          if (!c.gPadStacks) Fail("no pad stack library");
          auto stack = c.gPadStacks->Item(w.Param(2));
          if (!stack) Fail("no pad stack");
          if (stack->PadStackType() == "PADDEF" && stack->LayersRef().empty())
            stack->SetLayersRef(w.Param(5));
        });
      step([&] {
        if (!pattern) Fail("no shape");
        pattern->PadStackRef(w.Param(2), pfRemoveNonAsciiChrs(w.Param(1)), place);
      });
    } else if (w.Is(0, "LINE")) {
      step([&] {
        const std::string start = gfDRBuildXYString(w.At(1), w.At(2));
        const std::string end = gfDRBuildXYString(w.At(3), w.At(4));
        previousEnd = currentEnd;
        currentEnd = end;
        needBuilder().LineShape(start, end);
        outline.Line(previousEnd, start, end);
      });
    } else if (w.Is(0, "ARC")) {
      step([&] {
        const std::string start = gfDRBuildXYString(w.At(1), w.At(2));
        const std::string end = gfDRBuildXYString(w.At(3), w.At(4));
        const std::string centre = gfDRBuildXYString(w.At(5), w.At(6));
        currentEnd = end;
        needBuilder().CircArc(start, end, centre);
      });
    } else if (w.Is(0, "CIRCLE")) {
      step([&] {
        const std::string diameter = gfDRNumberText(SingleOf(2 * gfDRLeadingValue(w.At(3))));
        // The circle stands at its centre in the shape.
        needBuilder().ClosedShape()->Circle1(diameter, "", "", "", gfDRBuildXYString(w.At(1), w.At(2)));
      });
    } else if (w.Is(0, "RECTANGLE")) {
      step([&] {
        std::string c1, c2, c3, c4;
        psGetRectCornerDefCoordinates(w.At(1), w.At(2), w.At(3), w.At(4), c1, c2);
        needBuilder().RectCorner(c1, c2, "", "", "", "");
        psGetRectCornerCoordinates(w.At(1), w.At(2), w.At(3), w.At(4), c1, c2, c3, c4);
        outline.Rectangle(c1, c2, c3, c4);
      });
    } else if (w.Is(0, "HEIGHT")) {
      step([&] {
        if (shape.empty()) Fail("no shape");
        if (!c.gPackages) Fail("no package library");
        c.gPackages->PackageDef(shape, "", w.At(1), "", "");
      });
    }
  });
}

}  // namespace qdr::gencad
