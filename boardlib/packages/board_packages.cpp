#include "boardlib/packages/board_packages.h"

#include <string>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"

namespace qsb {

namespace {

constexpr float kNoDrill = 0.0119f;

}  // namespace

void psRaiseMakePackagesProgress(CircuitBoard& board, float percent) {
  if (board.Events().MakePackagesProgress) board.Events().MakePackagesProgress(percent);
}

bool pfBoardNeedsPackages(CircuitBoard& board, GCPackages& packages) {
  bool needs = false;
  std::shared_ptr<Drill> main = board.DrillCollection()->MainDrill();
  for (const auto& part : *board.Parts()) {
    if (part->PinCount() <= 1) continue;
    auto package = packages.LookUp(part->PackageRef());
    if (!package || package->PinCount() != part->PinCount() || !package->BodyOutline()->pfIsOutlineClosed()) {
      needs = true;
      continue;
    }
    if (package->Technology() != qviPackageTechnology::qvPKGTThruHole) continue;
    if (main) {
      bool anyDrill = false;
      for (int32_t i = 1; i <= package->PinCount(); ++i)
        if (package->pfPins()[static_cast<size_t>(i)].Drill > 0) anyDrill = true;
      if (!anyDrill) {
        for (int32_t i = 1; i <= part->PinCount(); ++i) {
          const int32_t point = main->FindDrillPoint(part->PinX(i), part->PinY(i));
          const float diameter = point > 0 ? main->DrillDiameter(point) : 0.0f;
          if (diameter <= kNoDrill) continue;
          const std::string name = part->PinName(i);
          int32_t pin = (i <= package->PinCount() && package->PinName(i) == name) ? i : 0;
          for (int32_t k = 1; pin == 0 && k <= package->PinCount(); ++k)
            if (package->PinName(k) == name) pin = k;
          if (pin > 0) package->SetFootPrint(pin, qviPadMetric::qvPMDrill, qviSides::qvTop, diameter);
        }
      }
    }
    // Only a through-hole package recomputes what follows from its drills: a surface-mount
    // package keeps its technology and solder process as given.
    package->psClassifyFromDrills();
  }
  return needs;
}

void psMakeBoardPackages(CircuitBoard& board, GCPackages& packages, const BoardPackageWork& work) {
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  const std::string topName = top ? top->Key() : std::string();
  const std::string bottomName = bottom ? bottom->Key() : std::string();
  const size_t count = work.records.size();
  for (size_t k = 0; k < count; ++k) {
    const BoardPackageRecord& record = work.records[k];
    if (!record.Name.empty() && !record.Pins.empty()) {
      auto package = packages.LookUp(record.Name);
      if (!package) package = packages.Add(record.Name, record.Name);
      if (package && (package->PinCount() == 0 || !package->BodyOutline()->pfIsOutlineClosed())) {
        package->psBuildFromBoardRecord(record, work.padStacks, topName, bottomName, board.pfShapeTables());
        package->SetTag("FromPart");
      }
    }
    // The share of the records done, once it is past the half the preparation reported.
    const float done = 100.0f * static_cast<float>(k + 1) / static_cast<float>(count);
    if (done > 50.0f) psRaiseMakePackagesProgress(board, done);
  }
}

bool psBuildPackageFromBoardRecord(CircuitBoard& board, GCPackage& package, const BoardPackageWork& work) {
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  for (const BoardPackageRecord& record : work.records) {
    if (record.Name != package.Key()) continue;
    package.psBuildFromBoardRecord(record, work.padStacks, top ? top->Key() : std::string(),
                                   bottom ? bottom->Key() : std::string(), board.pfShapeTables());
    package.SetTag("FromPart");
    return true;
  }
  return false;
}

}  // namespace qsb
