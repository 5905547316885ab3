#include "app/probes/probe_helpers.h"

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

float gfGetDrillSizeFromDesc(const std::string& padText) {
  size_t start = std::string::npos;
  if (const size_t via = platform::FindNoCase(padText, "Via"); via != std::string::npos) {
    start = via + 5;
  } else if (const size_t drill = platform::FindNoCase(padText, "Drill"); drill != std::string::npos) {
    start = drill + 7;
  }
  if (start == std::string::npos || start >= padText.size()) return 0.0f;
  const size_t end = padText.find(')', start);
  if (end == std::string::npos || end <= start) return 0.0f;
  return platform::LeadingSingle(padText.substr(start, end - start));
}

int16_t gfAddProbeAtLocation(int16_t side, float x, float y, int16_t snapped) {
  auto board = CurrentSession().CurrentBoard();
  const int32_t onSide = side == 2 ? 2 : 1;
  auto layer = board ? (onSide == 2 ? gfGetBottomLayer(board.get()) : gfGetTopLayer(board.get())) : nullptr;
  auto step = Program().currentPlaceStep;
  if (!step) {
    platform::MsgBox("No Probe Step Selected!");
    return 0;
  }
  auto myCB = gfGetMyCB(board.get());
  if (!layer) {
    if (MainView().MouseClickSnap() != 0 && snapped == 0) return 0;
    if (!myCB) return 0;
    return myCB->AddTestPointNoNet(*step, 0, x, y, 0.0f, 0.0f, "", 1, 0, onSide, true, 0, 0.0f) ? 1 : 0;
  }
  if (!myCB) return 0;
  const int32_t pad = layer->FindPad(x, y);
  const int32_t net = pad > 0 && layer->PadNetID(pad) >= 1 ? layer->PadNetID(pad) : 0;
  return myCB->AddTestPointNoNet(*step, pad, x, y, layer->PadWidth(pad), layer->PadHeight(pad),
                                 layer->PadType(pad), static_cast<int32_t>(layer->PadShape(pad)),
                                 static_cast<int32_t>(layer->PadAccess(pad)), onSide, true, net, 0.0f)
             ? 1
             : 0;
}

std::string gfGetProbeFamilyName(int16_t family) {
  const auto& families = ProbeTypeTable();
  if (family < 0 || family >= static_cast<int16_t>(families.size())) return {};
  return families[static_cast<size_t>(family)].Name;
}

}  // namespace qx
