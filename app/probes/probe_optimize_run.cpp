// The probe spacing analyzer's size optimisation: a large probe next to a small one, both given
// the sizes of the resize-family table's row when the pair then keeps every spacing rule; and the
// grid that shows the table.
#include <memory>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/tree_helpers.h"
#include "app/model/cb_nodes.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/probes/grid_rows.h"
#include "app/probes/placement_checks.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_resize_lines.h"
#include "app/probes/probe_resize_window.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Gives two probes trial types for the checks and their own types back when it ends, on every
// path (a check that fails with an error included).
class TrialTypes {
 public:
  TrialTypes(qsb::Fixture& set, int32_t a, int16_t typeA, int32_t b, int16_t typeB)
      : set_(set), a_(a), b_(b), oldA_(set.TPFamily(a)), oldB_(set.TPFamily(b)) {
    set_.SetTPFamily(a_, typeA);
    set_.SetTPFamily(b_, typeB);
  }
  ~TrialTypes() {
    set_.SetTPFamily(b_, oldB_);
    set_.SetTPFamily(a_, oldA_);
  }
  TrialTypes(const TrialTypes&) = delete;
  TrialTypes& operator=(const TrialTypes&) = delete;

 private:
  qsb::Fixture& set_;
  int32_t a_, b_;
  int16_t oldA_, oldB_;
};

bool CollidesWithNoOther(const qsb::Fixture& set, int32_t p, int16_t type) {
  std::vector<int32_t> list;
  const int32_t r = gfCheckTestPointCollision(&set, type, set.TPX(p), set.TPY(p),
                                              static_cast<int32_t>(set.TPSide(p)), list, false);
  return r != 0 && list.size() == 1 && list[0] == p;
}

bool ClearOfParts(qsb::CircuitBoard& board, const qsb::Fixture& set, qsb::Layer* layer, int32_t p, int16_t type) {
  int32_t pad = 0;
  const std::string padText = pfGetPadTypeAt(layer, set.TPX(p), set.TPY(p), pad);
  float distance = 0;
  std::shared_ptr<qsb::Part> part;
  return !gfCheckPartSeparation(&board, set.TPX(p), set.TPY(p), static_cast<int32_t>(set.TPSide(p)), type,
                                distance, padText, part, false);
}

}  // namespace

void ProbeResizeWindow::InitProbeResize() {
  auto& table = ProbeLib().ResizeOptimizePairs;
  if (table.size() < 2) gsSetDefaultResizeFamilies();
  families_ = table;
}

bool ProbeResizeWindow::pfCheckFamilyPairResize(qsb::CircuitBoard& board, qsb::Fixture& set, qsb::Layer* layer,
                                                int32_t a, int32_t b, int16_t& newA, int16_t& newB, int32_t row) {
  if (row < 0 || row >= FamilyRowCount()) return false;
  const auto& r = families_[static_cast<size_t>(row)];
  bool fits = false;
  {
    TrialTypes trial(set, a, r[2], b, r[3]);
    fits = CollidesWithNoOther(set, a, r[2]) && CollidesWithNoOther(set, b, r[3]) &&
           ClearOfParts(board, set, layer, a, r[2]) && ClearOfParts(board, set, layer, b, r[3]);
  }
  if (fits) {
    newA = r[2];
    newB = r[3];
  }
  return fits;
}

void ProbeResizeWindow::RunOptimize(qsb::CircuitBoard& board) {
  const std::shared_ptr<qsb::Layer> top = gfGetSideLayer(&board, 1);
  const std::shared_ptr<qsb::Layer> bottom = gfGetSideLayer(&board, 2);
  const std::shared_ptr<qsb::Fixture> set = gfGetFixture(&board, "MFK|");
  std::shared_ptr<clsMyCircuitBoard> my = gfGetMyCB(&board);
  const platform::TreeNode* boardNode = gfAddCBNode(optimize_, nullptr, &board);
  if (!boardNode) return;
  const std::string boardKey = boardNode->Key();
  optimize_.SetText(boardKey, gfGetCircuitBoardCaption(&board, false) + " Probes Optimized");
  const int32_t count = set ? set->TPCount() : 0;
  if (count == 0 || !my) {
    gsAddPlaceholderNode(optimize_, boardNode, "");
    return;
  }
  ShowProgress(true, count);
  for (int32_t g = 1; g <= count; ++g) {
    const int16_t m = set->TPFamily(g);
    int32_t row = -1;
    for (int32_t o = 0; o < FamilyRowCount(); ++o)
      if (families_[static_cast<size_t>(o)][0] == m || families_[static_cast<size_t>(o)][1] == m) row = o;
    if (row >= 0) {
      const auto& r = families_[static_cast<size_t>(row)];
      const int32_t side = static_cast<int32_t>(set->TPSide(g));
      qsb::Layer* layer = side == 1 ? top.get() : bottom.get();
      std::vector<int32_t> list;
      const int32_t hit = gfCheckTestPointCollision(set.get(), 1, set->TPX(g), set->TPY(g), side, list, false);
      bool other = false;
      for (int32_t n : list) other = other || (n >= 1 && n != g);
      if (hit != 0 && other) {
        psRemoveIndexFromList(list, g);
        for (int32_t n : list) {
          if (n < 1) continue;
          int32_t a = 0, b = 0;
          if (set->TPFamily(n) == r[1] && m == r[0]) {
            a = g;
            b = n;
          } else if (set->TPFamily(n) == r[0] && m == r[1]) {
            a = n;
            b = g;
          } else {
            continue;
          }
          int16_t newA = 0, newB = 0;
          if (!pfCheckFamilyPairResize(board, *set, layer, a, b, newA, newB, row)) continue;
          const int16_t oldA = set->TPFamily(a);
          gfResizeTestPoint(*my, set.get(), layer, a, newA, "");
          gsAddResizedProbeNode(optimize_, *optimize_.Find(boardKey), *set, a, oldA);
          const int16_t oldB = set->TPFamily(b);
          gfResizeTestPoint(*my, set.get(), layer, b, newB, "");
          gsAddResizedProbeNode(optimize_, *optimize_.Find(boardKey), *set, b, oldB);
          break;
        }
      }
    }
    Step(g);
  }
  const platform::TreeNode* node = optimize_.Find(boardKey);
  if (node && node->Children().empty()) gsAddPlaceholderNode(optimize_, node, "");
  optimize_.SetExpanded(boardKey, true);
  my->UpdateProbeCounts(MainWindow().ProbesTree(), true);
  ShowProgress(false, progressMax_);
}

void ProbeResizeWindow::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                        bool readPriorRows) {
  gsServeGridRows(buffer, startBookmark, readPriorRows, FamilyRowCount(),
                  [this](int32_t row, int32_t at, platform::GridRowBuffer& out) {
                    const auto& r = families_[static_cast<size_t>(row)];
                    const auto name = [](int16_t t) { return platform::GridCell::Text(gfGetProbeTypeName(t)); };
                    out.SetValue(at, 0, name(r[0]));
                    out.SetValue(at, 1, name(r[1]));
                    out.SetValue(at, 2, r[2] > 0 ? name(r[2]) : platform::GridCell::Text(""));
                    out.SetValue(at, 3, r[3] != 0 ? name(r[3]) : platform::GridCell::Text(""));
                  });
}

}  // namespace qx
