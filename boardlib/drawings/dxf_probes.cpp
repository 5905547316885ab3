/*
 * Writes a complete DXF text in one pass: the header and layer table, the board outline as a
 * closed polyline, then a circle for each probe that passes the side and selection filters. The
 * fixtures are walked twice, because the layer table precedes the entities and so the families in
 * use must be known first. Outline and probes go through the same mirror, which keeps them
 * aligned.
 */
#include "boardlib/drawings/dxf_probes.h"

#include <set>
#include <string>
#include <vector>

#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

struct FamilyEntry {
  const char* name;
  float diameter;
};
// Indexed directly by family number, so the order matters and kLastFamily must stay the index of
// the last row. Families 10 to 12 have an empty name and diameter 0.
constexpr FamilyEntry kFamilies[] = {
    {"None", 0.068f},         {"100 Mil", 0.068f},  {"75 Mil", 0.054f},     {"50 Mil", 0.0385f}, {"39 Mil", 0.031f},
    {"25 Mil", 0.025f},       {"Flying Probe", 0.0f}, {"Transfer", 0.068f}, {"Dual Stage", 0.068f},
    {"TestJet", 0.068f},      {"", 0.0f},           {"", 0.0f},             {"", 0.0f},
};
constexpr int32_t kLastFamily = 12;

// Both, Any and All accept a probe of whatever side. Another wanted side needs an exact match, and
// qvNone matches nothing, not even a probe whose own side is qvNone.
bool SideExports(qviSides wanted, qviSides probe) {
  if (wanted == qviSides::qvBoth || wanted == qviSides::qvAny || wanted == qviSides::qvAll) return true;
  return wanted != qviSides::qvNone && wanted == probe;
}

bool SelectionExports(qviIncludeSelections selections, bool selected) {
  switch (selections) {
    case qviIncludeSelections::qvISAll: return true;
    case qviIncludeSelections::qvISSelected: return selected;
    case qviIncludeSelections::qvISNotSelected: return !selected;
    default: return false;
  }
}

// Reflects one coordinate in place: with fulcrumX 3, an x of 1 becomes 5. Mirror values other than
// these two leave the point as it is.
void Mirrored(qviMirror mirror, float fulcrumX, float fulcrumY, float& x, float& y) {
  if (mirror == qviMirror::qvMLeftToRight) x = 2.0f * fulcrumX - x;
  else if (mirror == qviMirror::qvMTopToBottom) y = 2.0f * fulcrumY - y;
}

// Used for both the layer table and the circles, so the two spellings cannot drift apart.
std::string LayerName(const Fixture& fixture, int32_t family) {
  return fixture.Key() + "-" + gfProbeFamilyDXFName(family);
}

}  // namespace

const char* gfProbeFamilyDXFName(int32_t family) {
  return family >= 0 && family <= kLastFamily ? kFamilies[family].name : "";
}
float gfProbeFamilyDXFDiameter(int32_t family) {
  return family >= 0 && family <= kLastFamily ? kFamilies[family].diameter : 0.0f;
}

void gsWriteDXFProbes(platform::TextWriter& file, const Fixtures& fixtures, qviSides side,
                      qviIncludeSelections selections, qviMirror mirror, float fulcrumX, float fulcrumY) {
  // This drawing writes plain codes and numbers in the model files' form.
  const DXFPairWriter pairs(file, true, true);
  // One layer per set and family present among its points, from family 1 upward.
  std::vector<std::string> layers{"Outline"};
  for (const auto& fixture : fixtures) {
    // The set drops duplicates and yields the families in ascending order. Side and selection are
    // not looked at here, so a layer can be listed without receiving a circle.
    std::set<int32_t> families;
    for (int32_t slot = 1; slot <= fixture->TPCount(); ++slot) {
      const int32_t family = fixture->pfRecordAtSlot(slot)->Family;
      if (family >= 1 && family <= kLastFamily) families.insert(family);
    }
    for (int32_t family : families) layers.push_back(LayerName(*fixture, family));
  }
  pairs.HeaderAndLayerTable(layers);

  pairs.Pair(0, "SECTION");
  pairs.Pair(2, "ENTITIES");
  CircuitBoard* board = fixtures.pfBoard();
  // With no board or no outline the polyline is left out and the probes are still written.
  if (auto outline = board ? board->pfOutlinePolygon() : nullptr) {
    pairs.Pair(0, "POLYLINE");
    pairs.Pair(8, "Outline");
    pairs.Pair(66, "1");
    // Flag 1 marks the polyline as closed, so the first vertex is not repeated at the end.
    pairs.Pair(70, "1");
    for (int32_t v = 1; v <= outline->VertexCount(); ++v) {
      float x = outline->VertexLoc(qviAxes::qvXAxis, v);
      float y = outline->VertexLoc(qviAxes::qvYAxis, v);
      Mirrored(mirror, fulcrumX, fulcrumY, x, y);
      pairs.Pair(0, "VERTEX");
      pairs.Pair(8, "Outline");
      pairs.Number(10, x);
      pairs.Number(20, y);
    }
    pairs.Pair(0, "SEQEND");
  }
  for (const auto& fixture : fixtures) {
    for (int32_t p = 1; p <= fixture->TPCount(); ++p) {
      // p is a position, which TPX and TPY take directly, while the record has to be fetched by
      // its slot.
      const TestPointRecord* point = fixture->pfRecordAtSlot(fixture->pfSlotOfPosition(p));
      if (point->Family < 0 || point->Family > kLastFamily) continue;
      if (!SideExports(side, point->Side) || !SelectionExports(selections, point->Selected)) continue;
      float x = fixture->TPX(p);
      float y = fixture->TPY(p);
      Mirrored(mirror, fulcrumX, fulcrumY, x, y);
      pairs.Pair(0, "CIRCLE");
      pairs.Pair(8, LayerName(*fixture, point->Family));
      pairs.Number(10, x);
      pairs.Number(20, y);
      // Group 40 of a circle is its radius, hence the halving: a 0.068 drill gives 0.034.
      pairs.Number(40, gfProbeFamilyDXFDiameter(point->Family) / 2.0f);
    }
  }
  pairs.Pair(0, "ENDSEC");
  pairs.Pair(0, "EOF");
}

}  // namespace qsb
