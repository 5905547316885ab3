#include "boardlib/model/board_package_tables.h"

#include <string_view>
#include <utility>

#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// The builders only fill tables; nothing of theirs is written.
class NoText final : public platform::TextWriter {
 public:
  void Write(std::string_view) override {}
};

// A pad stack as the package build reads it. The pads of the outer trace layers go by the side the
// stack names them (a bottom part's stack is flipped): a package's top pad is the one on its
// part's own side, its bottom pad the one on the far side.
BoardPadStackRecord StackRecord(const gencad::PadStack& stack, const gencad::Writer& tables) {
  BoardPadStackRecord record;
  record.Drill = stack.drill;
  if (stack.pinShapeCode > 0) {
    record.TopShapeCode = stack.pinShapeCode;
    record.TopRotation = stack.pinPadRotation;
  }
  for (const gencad::LayerPad& pad : stack.pads) {
    if (!pad.layer) continue;  // a pin's own pad with no pad on any layer
    const Layer* layer = pad.layer;
    if (layer == tables.top || layer == tables.bottom) {
      if (pad.layerName == "TOP" && tables.top) layer = tables.top;
      if (pad.layerName == "BOTTOM" && tables.bottom) layer = tables.bottom;
    }
    record.Pads.push_back(BoardPadStackRecord::Pad{layer->Key(), pad.shapeCode, pad.rotation});
  }
  return record;
}

BoardPackageRecord FootprintRecord(const gencad::Shape& shape) {
  BoardPackageRecord record;
  record.Name = shape.name;
  record.Rotation = shape.rotation;
  record.BodyOutline = std::make_shared<Outline>();
  if (shape.outline.size() > 1) record.BodyOutline->psReplaceOutlineVertices(shape.outline);
  record.BodyOutline->SetDesignSource(shape.outlineDesignSource);
  for (const gencad::ShapePin& pin : shape.pins)
    record.Pins.push_back(BoardPackageRecord::Pin{pin.name, pin.padStack, pin.x, pin.y});
  return record;
}

}  // namespace

void psPrepareBoardShapes(CircuitBoard& board, BoardPackageWork& work) {
  work = BoardPackageWork{};
  NoText nowhere;
  gencad::Writer tables(board, nowhere, false);
  tables.takesEveryPart = false;
  tables.netsUnnettedPads = true;
  tables.Prepare();
  psRaiseMakePackagesProgress(board, 5);
  tables.NameLayers();
  for (Layer* layer : tables.layers) layer->SetTag(tables.layerNames[layer]);
  tables.BuildPinPadStacks();
  psRaiseMakePackagesProgress(board, 15);
  tables.BuildPadPadStacks();
  psRaiseMakePackagesProgress(board, 25);
  // The export names the board's pad shapes here; the package build names none.
  psRaiseMakePackagesProgress(board, 30);
  board.psSetSaveProgress(5);
  psRaiseMakePackagesProgress(board, 35);
  tables.BuildShapes();

  for (size_t k = 1; k < tables.stacks.size(); ++k)
    work.padStacks.push_back(StackRecord(tables.stacks[k], tables));
  for (size_t k = 1; k < tables.shapes.size(); ++k) work.records.push_back(FootprintRecord(tables.shapes[k]));
  for (const auto& part : *board.Parts()) {
    const auto found = tables.partShapes.find(part.get());
    if (found == tables.partShapes.end()) continue;
    const gencad::PartShape& placed = found->second;
    const std::string& name = tables.shapes[static_cast<size_t>(placed.shape)].name;
    // A footprint takes the technology of the part its shape was made from.
    if (!placed.matched) work.records[static_cast<size_t>(placed.shape) - 1].Technology = part->Technology();
    if (placed.matched && part->Rotation() != placed.rotation) part->SetRotation(placed.rotation);
    if (part->pfHeldPackage() && part->pfHeldPackage()->Name() != name) part->SetPackage(nullptr);
    part->SetPackageRef(name);
    part->psSetGenCADShapeName(name);
    part->psSetGenCADRotation(placed.rotationText);
  }
  board.psSetSaveProgress(10);
  psRaiseMakePackagesProgress(board, 50);
}

}  // namespace qsb
