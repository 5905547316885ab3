#include "boardlib/drawings/dxf_writer.h"

#include <string>
#include <vector>

#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_output.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

struct FamilyEntry {
  const char* name;
  float diameter;
};
constexpr FamilyEntry kFamilies[] = {
    {"None", 0.068f},
    {"100 Mil", 0.068f},
    {"75 Mil", 0.054f},
    {"50 Mil", 0.0385f},
    {"39 Mil", 0.031f},
    {"25 Mil", 0.025f},
    {"Flying Probe", 0.0f},
    {"Transfer", 0.068f},
    {"Dual Stage", 0.068f},
    {"TestJet", 0.068f},
    // The X probes of the program's probe types: a fixture builder needs their holes too.
    {"X75", 0.0545f},
    {"X50", 0.0385f},
    {"X39", 0.031f},
};
constexpr int32_t kLastFamily = 12;

bool SideIncluded(qviSides wanted, qviSides point) {
  return wanted == point || wanted == qviSides::qvBoth || wanted == qviSides::qvAny ||
         wanted == qviSides::qvAll;
}

}  // namespace

const char* gfProbeFamilyDXFName(int32_t family) {
  return family >= 0 && family <= kLastFamily ? kFamilies[family].name : "";
}
float gfProbeFamilyDXFDiameter(int32_t family) {
  return family >= 0 && family <= kLastFamily ? kFamilies[family].diameter : 0.0f;
}

bool gfSelectionIncludes(bool selected, qviIncludeSelections selections) {
  switch (selections) {
    case qviIncludeSelections::qvISNone: return false;
    case qviIncludeSelections::qvISAll: return true;
    case qviIncludeSelections::qvISNotSelected: return !selected;
    default: return selected;
  }
}

std::string gfDXFLayerName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '|') c = '_';
  return out;
}

std::string gfProbeLayerName(int32_t family, const std::string& setKey) {
  return gfDXFLayerName(std::string(gfProbeFamilyDXFName(family)) + "-" + setKey);
}

void gsWriteFixturesDXF(platform::TextWriter& file, CircuitBoard& board, qviSides side,
                        qviIncludeSelections selections, qviMirror mirror, float fulcrumX, float fulcrumY) {
  const DXFPairWriter pairs(file);
  auto fixtures = board.Fixtures();
  // Layers: "Outline", then per set the families its points use (whatever their side or
  // selection), from family 1 upward; family 0 and families without a name get none.
  std::vector<std::string> layers{"Outline"};
  for (const auto& fixture : *fixtures) {
    bool used[kLastFamily + 1] = {};
    for (int32_t p = 1; p <= fixture->TPCount(); ++p) {
      const int32_t family = fixture->TPFamily(p);
      if (family >= 0 && family <= kLastFamily) used[family] = true;
    }
    for (int32_t family = 1; family <= kLastFamily; ++family)
      if (used[family] && *gfProbeFamilyDXFName(family))
        layers.push_back(gfProbeLayerName(family, fixture->Key()));
  }
  pairs.HeaderAndLayerTable(layers);

  pairs.Pair(0, "SECTION");
  pairs.Pair(2, "ENTITIES");
  pairs.Code(0);
  auto polygon = board.Outline()->PolyGon("", "", "");
  psWritePolyGonDXF(*polygon, file, "Outline", 0, 0, mirror, fulcrumX, fulcrumY);
  if (side != qviSides::qvNone) {
    for (const auto& fixture : *fixtures) {
      for (int32_t p = 1; p <= fixture->TPCount(); ++p) {
        const int32_t family = fixture->TPFamily(p);
        if (family < 0 || family > kLastFamily) continue;
        if (!SideIncluded(side, fixture->TPSide(p)) ||
            !gfSelectionIncludes(fixture->TPSelected(p), selections))
          continue;
        float x = 0, y = 0;
        gsMirrorPoint(fixture->TPX(p), fixture->TPY(p), fulcrumX, fulcrumY, mirror, x, y);
        gsWriteDXFCircle(file, gfProbeLayerName(family, fixture->Key()), x, y,
                         gfProbeFamilyDXFDiameter(family) / 2);
      }
    }
  }
  pairs.Value("ENDSEC");
  pairs.Pair(0, "EOF");
}

}  // namespace qsb
