/*
 * Finds, creates and fills the board's set of flex probes. The set is reached by its fixed key, so
 * a board has one that later calls find again; gfAddFlexProbe then adds probes to it and
 * gsSetFlexProbeColors recolours them.
 */
#include "app/probes/flex_probes.h"

#include "app/base/fixture_lookups.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

namespace {
constexpr char kFlexProbeSetKey[] = "FPFK|";
constexpr float kFlexProbeDiameter = 0.05f;
constexpr int32_t kFlexProbeColor = 0x00FF00;
constexpr int16_t kFlexProbeDrawWidth = 3;
}  // namespace

std::shared_ptr<qsb::Fixture> gfGetFlexProbeFixture(qsb::CircuitBoard* board) {
  return board ? gfGetFixture(board, kFlexProbeSetKey) : nullptr;
}

std::shared_ptr<qsb::Fixture> gfGetOrAddFlexProbeFixture(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  // A set that exists is returned untouched: name, draw width and view are given only when it is
  // made, so later changes to them survive.
  if (auto set = gfGetFixture(board, kFlexProbeSetKey)) return set;
  auto set = gfGetOrAddFixture(board, kFlexProbeSetKey);
  if (!set) return nullptr;
  set->SetName("Flex Measurement Probes");
  set->SetDrawWidth(kFlexProbeDrawWidth);
  set->SetView(qsb::qviTestPointsView::qvTPDrawAllBothSidesColor);
  return set;
}

int32_t gfAddFlexProbe(qsb::Fixture& set, float x, float y, int32_t side, int32_t number, const std::string& name,
                       int16_t family) {
  const int32_t index = set.TPAdd(number, name, x, y, static_cast<qsb::qviSides>(side), kFlexProbeDiameter);
  // Positions in the set start at 1, so a lower result means that no probe was added, and the
  // caller gets 0.
  if (index < 1) return 0;
  set.SetTPFamily(index, family);
  set.SetTPTipType(index, static_cast<int32_t>(qsb::qviTipType::qvTTFlex));
  set.SetTPColor(index, kFlexProbeColor);
  return index;
}

void gsSetFlexProbeColors(qsb::Fixture* set, int32_t color) {
  if (!set) return;
  set->SetDrawWidth(kFlexProbeDrawWidth);
  for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPColor(i, color);
}

}  // namespace qx
