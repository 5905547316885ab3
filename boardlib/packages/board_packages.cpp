#include "boardlib/packages/board_packages.h"

#include <cmath>
#include <map>
#include <string>

#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

constexpr float kNoDrill = 0.0119f;

bool SamePadStack(const BoardPadStackRecord& a, const BoardPadStackRecord& b) {
  if (a.Drill != b.Drill || a.TopShapeCode != b.TopShapeCode || a.Pads.size() != b.Pads.size()) return false;
  for (size_t i = 0; i < a.Pads.size(); ++i)
    if (a.Pads[i].Layer != b.Pads[i].Layer || a.Pads[i].ShapeCode != b.Pads[i].ShapeCode ||
        a.Pads[i].Rotation != b.Pads[i].Rotation)
      return false;
  return true;
}

// The pad under the point on the layer as a pad of the record, named `layerName`.
void TakePad(Layer* layer, float x, float y, const std::string& layerName, BoardPadStackRecord& stack) {
  if (!layer) return;
  const int32_t pad = layer->FindPad(x, y);
  if (pad < 1) return;
  BoardPadStackRecord::Pad p;
  p.Layer = layerName;
  p.ShapeCode = layer->PadShapeIndex(pad);
  p.Rotation = static_cast<float>(
      platform::RoundHalfEven(layer->PadRotation(pad) * 180.0 / kPiExact * 1000.0) / 1000.0);
  stack.Pads.push_back(p);
}

void Raise(CircuitBoard& board, float value) {
  if (board.Events().MakePackagesProgress) board.Events().MakePackagesProgress(value);
}

std::string Rounded(float v) {
  return platform::FormatDouble(platform::RoundHalfEven(v * 10000.0) / 10000.0);
}

}  // namespace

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
    if (package->Technology() == qviPackageTechnology::qvPKGTThruHole && main) {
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
    package->psClassifyFromDrills();
  }
  return needs;
}

void psPrepareBoardShapes(CircuitBoard& board, BoardPackageWork& work) {
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  const std::string topName = top ? top->Name() : std::string();
  const std::string bottomName = bottom ? bottom->Name() : std::string();
  std::shared_ptr<Drill> main = board.DrillCollection()->MainDrill();
  const bool buildStacks = work.padStacks.empty();
  if (!work.records.empty()) return;
  Raise(board, 5);
  std::map<std::string, size_t> bySignature;  // footprint -> record index
  std::map<std::string, std::string> nameSignature;
  for (const auto& part : *board.Parts()) {
    if (part->Name().empty() || part->PinCount() < 1) continue;
    float cx = 0, cy = 0;
    part->pfGetPinsCenter(cx, cy);
    const bool below = part->Side() == qviSides::qvBottom;
    const double turn = -static_cast<double>(part->Rotation()) * kPiExact / 180.0;
    BoardPackageRecord record;
    record.Rotation = part->Rotation();
    record.Technology = part->Technology();
    std::string signature = std::to_string(part->PinCount());
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const float x = part->PinX(i), y = part->PinY(i);
      BoardPadStackRecord stack;
      if (main) {
        const int32_t point = main->FindDrillPoint(x, y);
        if (point > 0) stack.Drill = main->DrillDiameter(point);
      }
      // The pad of the part's own side is the package's top pad.
      TakePad((below ? bottom : top).get(), x, y, topName, stack);
      TakePad((below ? top : bottom).get(), x, y, bottomName, stack);
      size_t number = 0;
      for (size_t k = 0; k < work.padStacks.size() && number == 0; ++k)
        if (SamePadStack(work.padStacks[k], stack)) number = k + 1;
      if (number == 0 && buildStacks) {
        work.padStacks.push_back(stack);
        number = work.padStacks.size();
      }
      double dx = x - cx, dy = y - cy;
      if (below) dx = -dx;
      BoardPackageRecord::Pin pin;
      pin.Name = part->PinName(i);
      pin.PadStack = static_cast<int32_t>(number);
      pin.X = static_cast<float>(dx * std::cos(turn) - dy * std::sin(turn));
      pin.Y = static_cast<float>(dx * std::sin(turn) + dy * std::cos(turn));
      record.Pins.push_back(pin);
      signature +=
          "|" + pin.Name + "|" + Rounded(pin.X) + "|" + Rounded(pin.Y) + "|" + std::to_string(number);
    }
    auto found = bySignature.find(signature);
    if (found != bySignature.end()) {
      part->SetPackageRef(work.records[found->second].Name);
      continue;
    }
    std::string name = part->PackageRef();
    if (name.empty() || nameSignature.count(name)) name = (name.empty() ? "FP" : name) + "_" + part->Name();
    nameSignature[name] = signature;
    record.Name = name;
    // The body outline in package coordinates: moved to the pins' centre, unmirrored, turned back.
    record.BodyOutline = std::make_shared<Outline>();
    if (part->pfHasBodyOutline()) {
      part->BodyOutline()->psCopyOutlineTo(*record.BodyOutline);
      record.BodyOutline->psMoveOutline(-cx, -cy);
      if (below) record.BodyOutline->psMirrorOutlineLeftToRight();
      if (turn != 0.0) record.BodyOutline->psRotateOutline(turn, 0, 0);
    }
    bySignature[signature] = work.records.size();
    work.records.push_back(std::move(record));
    part->SetPackageRef(name);
  }
  Raise(board, 50);
}

void psMakeBoardPackages(CircuitBoard& board, GCPackages& packages, const BoardPackageWork& work) {
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  const std::string topName = top ? top->Name() : std::string();
  const std::string bottomName = bottom ? bottom->Name() : std::string();
  const size_t count = work.records.size();
  for (size_t k = 0; k < count; ++k) {
    const BoardPackageRecord& record = work.records[k];
    Raise(board, 50.0f + 50.0f * static_cast<float>(k + 1) / static_cast<float>(count));
    if (record.Name.empty() || record.Pins.empty()) continue;
    auto package = packages.LookUp(record.Name);
    if (!package) package = packages.Add(record.Name, record.Name);
    if (!package) continue;
    if (package->PinCount() == 0 || !package->BodyOutline()->pfIsOutlineClosed()) {
      package->psBuildFromBoardRecord(record, work.padStacks, topName, bottomName, board.pfShapeTables());
      package->SetTag("FromPart");
    }
  }
}

bool psBuildPackageFromBoardRecord(CircuitBoard& board, GCPackage& package, const BoardPackageWork& work) {
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  for (const BoardPackageRecord& record : work.records) {
    if (record.Name != package.Key()) continue;
    package.psBuildFromBoardRecord(record, work.padStacks, top ? top->Name() : std::string(),
                                   bottom ? bottom->Name() : std::string(), board.pfShapeTables());
    package.SetTag("FromPart");
    return true;
  }
  return false;
}

}  // namespace qsb
