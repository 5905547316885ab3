// Pattern definitions of an ACCEL library: pads become pattern pins on the pad stacks of their
// styles, layer contents become artworks with their lines and arcs; a pattern whose pads all lie
// on the bottom is tagged "MIRRORY".
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {

// One pad line of a multi-layer block.
struct PadRecord {
  std::string number, style, x, y, rotation, mirror;
  bool skip = false;
  size_t order = 0;  // place in the block, for pads of equal or non-numeric numbers
};

std::shared_ptr<qsb::Pattern> NewPattern(const Groups& groups) {
  qsb::Patterns* patterns = ImportContext().gPatterns;
  if (!patterns) throw platform::Error(platform::err::kObjectNotSet, "ACCEL", "No pattern library");
  return patterns->PatternDef(groups.At(0).at(1));
}

// Pads of a pattern: every pad line is a record (keys before "padNum" act on the same line's
// record); pins are emitted in pad-number order, numeric numbers first, the rest in file order.
void LoadMultiLayer(qsb::Pattern& pattern, const Groups& opening, int16_t& level) {
  std::vector<PadRecord> pads;
  BlockLoop(opening, level, [&](const std::string&, const Groups& g) {
    if (!g.KeyIs(0, "pad")) return;
    PadRecord r;
    r.order = pads.size();
    for (int32_t i = 1; i < g.Count(); ++i) {
      Try([&] {
        const Group& group = g.At(i);
        if (g.KeyIs(i, "padnum")) {
          r.number = group.at(1);
        } else if (g.KeyIs(i, "padstyleref")) {
          r.style = group.at(1);
          if (qsb::PadStacks* stacks = ImportContext().gPadStacks) {
            if (auto stack = stacks->Item(PadStyleStack(r.style))) {
              if (stack->PadStackCount() == 0) r.skip = true;
              if (platform::EqualsNoCase(stack->Tag(), "Bottom")) r.mirror = "MIRRORY";
            }
          }
        } else if (g.KeyIs(i, "pt")) {
          Group tokens = group;
          pfParsePT(tokens, r.x, r.y);
        } else if (g.KeyIs(i, "rotation")) {
          r.rotation = group.at(1);
        } else if (g.KeyIs(i, "IsFlipped")) {
          if (platform::EqualsNoCase(group.at(1), "True")) r.mirror = "MIRRORY";
        }
      });
    }
    pads.push_back(std::move(r));
  });
  if (pads.empty()) return;
  auto rank = [](const PadRecord& r) {
    return pfIsLong(r.number) ? platform::LeadingNumber(r.number) : std::numeric_limits<double>::infinity();
  };
  std::stable_sort(pads.begin(), pads.end(),
                   [&](const PadRecord& a, const PadRecord& b) { return rank(a) < rank(b); });
  bool allMirrored = true;
  for (const PadRecord& r : pads) {
    // A pad line without a pad number gives no pin.
    if (r.skip || r.number.empty()) continue;
    pattern.PadStackRef(PadStyleStack(r.style), r.number,
                        gfDRBuildPlaceString(r.x, r.y, r.rotation, r.mirror));
    if (r.mirror != "MIRRORY") allMirrored = false;
  }
  if (allMirrored) pattern.SetTag("MIRRORY");
}

void psParsePatternLine(qsb::GCShapeBuilder& builder, const Groups& g) {
  if (g.Count() < 4) return;
  const std::string start = PointOf(g, 1), end = PointOf(g, 2), line = WidthPrimitive(g, 3);
  if (!start.empty() && !end.empty() && !line.empty()) builder.LineShape(start, end, line);
}

void psParsePatternTriplePointArc(qsb::GCShapeBuilder& builder, const Groups& g) {
  if (g.Count() < 5) return;
  const std::string centre = PointOf(g, 1), start = PointOf(g, 2), end = PointOf(g, 3);
  const std::string line = WidthPrimitive(g, 4);
  if (!line.empty()) builder.CircArc(start, end, centre, "CCW", line);
}

void psParsePatternArc(qsb::GCShapeBuilder& builder, const Groups& g) {
  if (g.Count() < 6) return;
  const std::string centre = PointOf(g, 1);
  const float radius = NumberOf(g, 2, "radius"), start = NumberOf(g, 3, "startAngle");
  const float sweep = NumberOf(g, 4, "sweepAngle");
  const std::string line = WidthPrimitive(g, 5);
  if (line.empty()) return;
  std::string from, to;
  ArcEnds(centre, radius, start, sweep, from, to);
  builder.CircArc(from, to, centre, "CCW", line);
}

// Graphics of one layer: a new artwork on "Lyr" and the layer number.
void LoadLayerContents(qsb::Pattern& pattern, const Groups& opening, int16_t& level) {
  const std::string layer = opening.Token(1, 1);
  std::shared_ptr<qsb::GCShapeBuilder> builder = pattern.ArtWork("Lyr" + layer);
  auto textLine = [](const std::string& line) {
    return platform::StartsWithNoCase(line, "(text ") || platform::StartsWithNoCase(line, "(attr ");
  };
  BlockLoop(
      opening, level,
      [&](const std::string&, const Groups& g) {
        if (!builder) return;
        Try([&] {
          if (g.KeyIs(0, "line"))
            psParsePatternLine(*builder, g);
          else if (g.KeyIs(0, "triplePointArc"))
            psParsePatternTriplePointArc(*builder, g);
          else if (g.KeyIs(0, "arc"))
            psParsePatternArc(*builder, g);
        });
      },
      textLine);
}

void LoadGraphics(qsb::Pattern& pattern, const Groups& opening, int16_t& level) {
  BlockLoop(opening, level, [&](const std::string&, const Groups& g) {
    if (g.KeyIs(0, "multiLayer"))
      LoadMultiLayer(pattern, g, level);
    else if (g.KeyIs(0, "layerContents"))
      LoadLayerContents(pattern, g, level);
  });
}

}  // namespace

void psLoadPatternDef(const Groups& groups, int16_t& level) {
  std::shared_ptr<qsb::Pattern> pattern;
  Try([&] { pattern = NewPattern(groups); });
  if (!pattern) {
    BlockLoop(groups, level, [](const std::string&, const Groups&) {});
    return;
  }
  LoadGraphics(*pattern, groups, level);
}

void psLoadPatternDefExtended(const Groups& groups, int16_t& level) {
  std::shared_ptr<qsb::Pattern> pattern;
  Try([&] { pattern = NewPattern(groups); });
  BlockLoop(groups, level, [&](const std::string&, const Groups& g) {
    if (pattern && g.KeyIs(0, "patternGraphicsDef")) LoadGraphics(*pattern, g, level);
  });
}

}  // namespace qdr::accel
