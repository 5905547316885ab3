// The *TESTPOINT* section (test points of the board's main test-point set) and the *MISC* section
// (layer names and types, part values, tolerances, packages and descriptions).
#include <memory>
#include <string>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/checked_single.h"
#include "platform/core/text_compare.h"

namespace qdr::pads {

void psParseTestPoints(Block& block) {
  constexpr const char* kSection = "TestPoint";
  auto board = State().board;
  std::shared_ptr<qsb::Fixture> set;
  if (board) set = board->Fixtures()->Add("MFK|", "MFK|");
  const float tip = gfDRGetDefaultTipDiam(1);
  int32_t count = 0;
  std::string pinName;  // of the last PIN point that named one; VIA points leave it
  WalkSection(block, kSection, [&](const SectionLine& line) {
    if (line.remark) return;
    const Words& w = line.words;
    const std::string& kind = w.Param(0);
    if (kind != "VIA" && kind != "PIN") return;
    // A point that does not read, or lies beyond the single range, is not placed (on the point
    // before it or anywhere).
    const float factor = State().ConvFactor;
    double fileX = 0, fileY = 0;
    float x = 0, y = 0;
    if (!ReadNumber(w.Param(1), fileX) || !ReadNumber(w.Param(2), fileY) ||
        !platform::TryNarrowToSingle(fileX * factor, x) || !platform::TryNarrowToSingle(fileY * factor, y)) {
      LogLineWarning(block, kSection, "Test Point Without Position");
      return;
    }
    const auto side = !w.Has(3) || w.Param(3) == "0" ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
    ++count;
    if (kind == "PIN" && w.Has(5)) pinName = w.Param(5);
    if (!set) return;
    const int32_t index = set->TPAdd(count, kind == "PIN" ? pinName : std::string(), x, y, side, tip);
    set->SetTPFamily(index, 1);
  });
}

void psParseMisc(Block& block) {
  std::shared_ptr<qsb::Layer> layer;
  std::shared_ptr<qsb::Part> part;
  int32_t level = 0;
  bool inBraces = false;
  auto board = State().board;
  WalkSection(
      block, "Misc",
      [&](const SectionLine& line) {
        if (line.remark) return;
        const Words& w = line.words;
        const std::string& key = w.Param(0);
        if (w.Count() == 1) {
          if (key == "{")
            inBraces = true;
          else if (key == "}")
            inBraces = false;
          return;
        }
        if (w.Count() < 2) return;
        const bool partData = inBraces && part;
        if (key == "LAYER") {
          if (gfDRIsLong(w.Param(1))) level = WholeNumber(w.Param(1));
          layer = pfGetLayer(level);
        } else if (key == "LAYER_NAME") {
          if (!layer) return;
          std::string text = w.Param(1);
          for (int32_t i = 2; i < w.Count(); ++i) text += " " + w.Param(i);
          layer->SetName(text);
        } else if (key == "LAYER_TYPE") {
          if (!layer) return;
          const bool outerTrace =
              layer->LayerType() == qsb::qviLayerTypes::qvLTTrace &&
              (layer->Surface() == qsb::qviSides::qvTop || layer->Surface() == qsb::qviSides::qvBottom);
          if (outerTrace) return;
          const auto type = static_cast<qsb::qviLayerTypes>(pfGetLayerType(w.Param(1)));
          layer->SetLayerType(type);
          if (type == qsb::qviLayerTypes::qvLTSilkScreen || type == qsb::qviLayerTypes::qvLTSolderMask ||
              type == qsb::qviLayerTypes::qvLTPasteMask || type == qsb::qviLayerTypes::qvLTGRAPHIC) {
            if (platform::ContainsNoCase(layer->Name(), "Top"))
              layer->SetSurface(qsb::qviSides::qvTop);
            else if (platform::ContainsNoCase(layer->Name(), "Bottom"))
              layer->SetSurface(qsb::qviSides::qvBottom);
          }
        } else if (key == "PART") {
          part = board ? board->Parts()->LookUp(w.Param(1)) : nullptr;
        } else if (key == "VALUE") {
          if (!partData) return;
          const float value = ConvEngFormatToSng(w.Param(1));
          auto device = part->Device();
          if (!device) {
            part->SetValue(SingleText(value));
          } else if (value != 0) {
            auto first = device->MeasuredValue(1);
            if (first && first->Value() == 0)
              gsMergePartDataToDevice(*part, device.get(), w.Param(1), part->Tolerance());
          }
        } else if (key == "PACKAGE") {
          if (partData) part->SetPackageRef(w.Param(1));
        } else if (key == "DESCRIPTION") {
          if (!partData) return;
          std::string text;
          for (int32_t i = 1; i < w.Count(); ++i) {
            text += " " + w.Param(i);
            if (w.Param(i) == "RES" || w.Param(i) == "CAP") part->SetPartType(w.Param(i));
          }
          part->SetDescription(std::string(platform::TrimBlanks(text)));
        } else if (key == "TOLERANCE") {
          if (partData) part->SetTolerance(w.Param(1));
        } else if (platform::ContainsNoCase(w.Param(1), "DESC") && platform::ContainsNoCase(key, "PART")) {
          if (partData && w.Count() >= 3) part->SetDescription(w.Param(2));
        }
      },
      nullptr, true);
}

}  // namespace qdr::pads
