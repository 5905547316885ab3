// The pad-stack grid of the bead design: the placed beads of one bead definition.
#include "app/base/code_names.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

// A size with four decimals in the display units; ".012" rather than "0.012".
std::string PadStackSizeText(float inches) {
  std::string text = platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

}  // namespace

void clsBeadEdit::BeadPadStackItemCheck(const platform::ListItem& lItem) {
  if (!lItem.checked) {
    PadStackBead.reset();
    return;
  }
  if (auto bead = BeadDefs.Item(lItem.key)) PadStackBead = bead;
}

void clsBeadEdit::PadStackBeads_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                                bool readPriorRows) {
  rowBuf.SetRowsFilled(0);
  if (!PadStackBead) return;
  try {
    const clsBead& bead = *PadStackBead;
    const bool both = ListedSide == 3 || ListedSide == 4;
    const int32_t bottomCount = bead.BeadCount(2);
    const int32_t rows = bead.BeadCount(both ? 3 : ListedSide == 1 ? 1 : 2);
    const int32_t step = readPriorRows ? -1 : 1;
    int32_t r = readPriorRows ? rowBuf.RowsWanted() - 1 : 0;
    if (!startLocation.empty()) {
      int32_t mark = 0;
      if (!platform::TryParseInt32(startLocation, mark)) return;
      r = mark + step;
    }
    int32_t filled = 0;
    for (; filled < rowBuf.RowsWanted() && r >= 0 && r < rows; ++filled, r += step) {
      int32_t side = ListedSide == 1 ? 1 : 2;
      int32_t index = r;
      if (both && r >= bottomCount) {
        side = 1;
        index = r - bottomCount;
      }
      const std::shared_ptr<qsb::Layer>& layer = side == 1 ? TopTraceLayer : BottomTraceLayer;
      std::string cells[7];
      const int32_t pad = bead.BeadPointer(index + 1, side);
      if (layer && pad > 0) {
        const float width = layer->PadWidth(pad), height = layer->PadHeight(pad);
        const bool round = layer->PadShape(pad) == qsb::qviShapesTypes::qvSTCircle;
        cells[0] = layer->PadName(pad);
        cells[1] = PadStackSizeText(round || width < height ? width : height);
        cells[2] = gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad)));
        cells[3] = platform::FormatSingle(gfConvInchesToDisplayUnits(layer->PadX(pad), 0));
        cells[4] = platform::FormatSingle(gfConvInchesToDisplayUnits(layer->PadY(pad), 0));
        cells[5] = qsb::gfGetSideText(layer->Surface());
        qsb::CircuitBoard* board = cb_ ? cb_.get() : layer->GetCircuitBoard();
        if (board && board->Nets())
          if (const auto net = board->Nets()->LookUpID(layer->PadNetID(pad))) cells[6] = net->Name();
      }
      for (int32_t c = 0; c < rowBuf.ColumnCount() && c < 7; ++c)
        rowBuf.SetValue(filled, c, platform::GridCell::Text(cells[c]));
      rowBuf.SetBookmark(filled, std::to_string(r));
    }
    rowBuf.SetRowsFilled(filled);
  } catch (...) {
    // A request that fails ends with what it served.
  }
}

}  // namespace qx
