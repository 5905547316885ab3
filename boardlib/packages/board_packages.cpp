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

void psPrepareBoardShapes(CircuitBoard& board, BoardPackageWork& work) {
  if (!work.records.empty()) return;
  auto layers = board.Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  const std::string topName = top ? top->Key() : std::string();
  const std::string bottomName = bottom ? bottom->Key() : std::string();
  std::shared_ptr<Drill> main = board.DrillCollection()->MainDrill();
  std::vector<Part*> parts;
  for (const auto& part : *board.Parts())
    if (!part->Name().empty() && part->PinCount() >= 1) parts.push_back(part.get());

  // The pad stacks: each pin's drill, then its pads, then the stacks numbered (equal stacks
  // share a number). Stacks already listed are only looked up.
  const bool buildStacks = work.padStacks.empty();
  std::vector<std::vector<BoardPadStackRecord>> pinStacks(parts.size());
  std::vector<std::vector<int32_t>> pinNumbers(parts.size());
  if (buildStacks) Raise(board, 5);
  for (size_t p = 0; p < parts.size(); ++p) {
    Part& part = *parts[p];
    pinStacks[p].resize(static_cast<size_t>(part.PinCount()));
    for (int32_t i = 1; i <= part.PinCount(); ++i) {
      BoardPadStackRecord& stack = pinStacks[p][static_cast<size_t>(i - 1)];
      if (!main) continue;
      const int32_t point = main->FindDrillPoint(part.PinX(i), part.PinY(i));
      if (point > 0) stack.Drill = main->DrillDiameter(point);
    }
  }
  if (buildStacks) Raise(board, 15);
  for (size_t p = 0; p < parts.size(); ++p) {
    Part& part = *parts[p];
    const bool below = part.Side() == qviSides::qvBottom;
    for (int32_t i = 1; i <= part.PinCount(); ++i) {
      BoardPadStackRecord& stack = pinStacks[p][static_cast<size_t>(i - 1)];
      // The pad of the part's own side is the package's top pad.
      TakePad((below ? bottom : top).get(), part.PinX(i), part.PinY(i), topName, stack);
      TakePad((below ? top : bottom).get(), part.PinX(i), part.PinY(i), bottomName, stack);
    }
  }
  if (buildStacks) Raise(board, 25);
  for (size_t p = 0; p < parts.size(); ++p) {
    for (const BoardPadStackRecord& stack : pinStacks[p]) {
      size_t number = 0;
      for (size_t k = 0; k < work.padStacks.size() && number == 0; ++k)
        if (SamePadStack(work.padStacks[k], stack)) number = k + 1;
      if (number == 0 && buildStacks) {
        work.padStacks.push_back(stack);
        number = work.padStacks.size();
      }
      pinNumbers[p].push_back(static_cast<int32_t>(number));
    }
  }
  if (buildStacks) Raise(board, 30);
  board.psSetSaveProgress(5);
  Raise(board, 35);

  // The footprint records.
  std::map<std::string, size_t> bySignature;  // footprint -> record index
  std::map<std::string, std::string> nameSignature;
  for (size_t p = 0; p < parts.size(); ++p) {
    Part& part = *parts[p];
    float cx = 0, cy = 0;
    part.pfGetPinsCenter(cx, cy);
    const bool below = part.Side() == qviSides::qvBottom;
    const double turn = -static_cast<double>(part.Rotation()) * kPiExact / 180.0;
    BoardPackageRecord record;
    record.Rotation = part.Rotation();
    record.Technology = part.Technology();
    std::string signature = std::to_string(part.PinCount());
    for (int32_t i = 1; i <= part.PinCount(); ++i) {
      const int32_t number = pinNumbers[p][static_cast<size_t>(i - 1)];
      double dx = part.PinX(i) - cx, dy = part.PinY(i) - cy;
      if (below) dx = -dx;
      BoardPackageRecord::Pin pin;
      pin.Name = part.PinName(i);
      pin.PadStack = number;
      pin.X = static_cast<float>(dx * std::cos(turn) - dy * std::sin(turn));
      pin.Y = static_cast<float>(dx * std::sin(turn) + dy * std::cos(turn));
      record.Pins.push_back(pin);
      signature +=
          "|" + pin.Name + "|" + Rounded(pin.X) + "|" + Rounded(pin.Y) + "|" + std::to_string(number);
    }
    auto found = bySignature.find(signature);
    if (found != bySignature.end()) {
      part.SetPackageRef(work.records[found->second].Name);
      continue;
    }
    std::string name = part.PackageRef();
    if (name.empty() || nameSignature.count(name)) name = (name.empty() ? "FP" : name) + "_" + part.Name();
    nameSignature[name] = signature;
    record.Name = name;
    // The body outline in package coordinates: moved to the pins' centre, unmirrored, turned back.
    record.BodyOutline = std::make_shared<Outline>();
    if (part.pfHasBodyOutline()) {
      part.BodyOutline()->psCopyOutlineTo(*record.BodyOutline);
      record.BodyOutline->psMoveOutline(-cx, -cy);
      if (below) record.BodyOutline->psMirrorOutlineLeftToRight();
      if (turn != 0.0) record.BodyOutline->psRotateOutline(turn, 0, 0);
    }
    bySignature[signature] = work.records.size();
    work.records.push_back(std::move(record));
    part.SetPackageRef(name);
  }
  board.psSetSaveProgress(10);
  Raise(board, 50);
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
    if (done > 50.0f) Raise(board, done);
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
