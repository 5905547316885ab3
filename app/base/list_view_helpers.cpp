#include "app/base/list_view_helpers.h"

#include <cmath>
#include <initializer_list>

#include "app/base/model_lookups.h"
#include "app/base/tree_helpers.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

void SizeColumns(platform::ListView& list, std::initializer_list<float> percents) {
  const auto width = static_cast<float>(list.Width());
  std::size_t column = 0;
  for (const float percent : percents) {
    // Each column on its own: SetColumnWidth passes over a missing one.
    list.SetColumnWidth(column++, static_cast<int32_t>(std::lround(width * percent * 0.01f)));
  }
}

std::string DefaultPlateName(qsb::qviPlateType type) {
  switch (type) {
    case qsb::qviPlateType::qvPLProbe: return "Probe Plate";
    case qsb::qviPlateType::qvPLPress: return "Press Plate";
    case qsb::qviPlateType::qvPLIntermediate: return "Intermediate Plate";
    case qsb::qviPlateType::qvPLStripper: return "Stripper Plate";
    case qsb::qviPlateType::qvPLOther: return "Custom Plate";
    default: return {};
  }
}

std::string PlateSizeText(const qsb::Plate& plate) {
  const float width = plate.MaxX() - plate.MinX(), height = plate.MaxY() - plate.MinY();
  switch (plate.PlateType()) {
    case qsb::qviPlateType::qvPLPress:
    case qsb::qviPlateType::qvPLIntermediate:
      return " (" + gfFormatExtents(plate.MinX(), plate.MinY(), width, height) + ")";
    case qsb::qviPlateType::qvPLProbe:
    case qsb::qviPlateType::qvPLStripper:
    case qsb::qviPlateType::qvPLOther:
      return " (" + platform::FormatHashDecimals(width, 2) + " X " + platform::FormatHashDecimals(height, 2) +
             ")";
    default: return {};
  }
}

}  // namespace

void gsSizeListViewColumns2(platform::ListView& list) { SizeColumns(list, {70, 20}); }
void gsSizeListViewColumns3(platform::ListView& list) { SizeColumns(list, {50, 20, 20}); }
void gsSizeListViewColumns4(platform::ListView& list) { SizeColumns(list, {45, 15, 15, 15}); }

void gsSetListViewColumnPercents4(platform::ListView& list, float p1, float p2, float p3, float p4) {
  SizeColumns(list, {p1, p2, p3, p4});
}

void gsSetListViewColumnPercents5(platform::ListView& list, float p1, float p2, float p3, float p4,
                                  float p5) {
  SizeColumns(list, {p1, p2, p3, p4, p5});
}

void gsFitListViewColumns(platform::ListView& list, int32_t width, const std::vector<int32_t>& percents) {
  list.SetWidth(width);
  const auto share = [&list](int32_t percent) {
    return static_cast<int32_t>(std::lround(static_cast<float>(list.Width()) * static_cast<float>(percent) * 0.01f));
  };
  for (std::size_t c = 0; c < percents.size() && c < list.Columns().size(); ++c)
    if (list.Columns()[c].width != share(percents[c])) list.SetColumnWidth(c, share(percents[c]));
}

const platform::ListItem* gfGetCheckedListItem(const platform::ListView* list) {
  if (!list) return nullptr;
  for (const auto& item : list->Items())
    if (item.checked) return &item;
  return nullptr;
}

void gsClearListViewSubItems(platform::ListView* list) {
  if (!list) return;
  const std::size_t columns = list->Columns().size();
  for (std::size_t row = 0; row < list->Count(); ++row) {
    const std::string key = list->At(row).key;
    for (std::size_t column = 1; column < columns; ++column) list->SetText(key, column, {});
  }
}

void gsSelectOnlyListItem(platform::ListView& list, const std::string& key) {
  for (std::size_t row = 0; row < list.Count(); ++row) {
    const std::string other = list.At(row).key;
    if (other == key) continue;
    list.SetChecked(other, false);
    list.SetSelected(other, false);
  }
  list.SetSelected(key, true);
}

void gsUncheckAllListItems(platform::ListView& list) {
  for (std::size_t row = 0; row < list.Count(); ++row) list.SetChecked(list.At(row).key, false);
}

std::string gfGetPlateCaption(const qsb::Plate* plate, bool& nameOnly) {
  const bool withSize = !nameOnly;
  nameOnly = true;
  if (!plate) return "None";
  std::string caption = plate->Name();
  if (caption.empty()) {
    const std::string byType = DefaultPlateName(plate->PlateType());
    if (!byType.empty()) caption = byType;
  }
  if (withSize) caption += PlateSizeText(*plate);
  return caption;
}

int32_t gfFindPadByName(qsb::CircuitBoard* board, const std::string& name, int32_t side,
                        std::shared_ptr<qsb::Layer>& layer, float& x, float& y) {
  if (!layer) {
    const int32_t trace = static_cast<int32_t>(qsb::qviLayerTypes::qvLTTrace);
    if (side == 1) layer = gfFindLayer(board, "TOP", trace);
    if (side == 2) layer = gfFindLayer(board, "BOTTOM", trace);
  }
  if (!layer) return 0;
  const int32_t count = layer->PadsCount();
  for (int32_t index = 1; index <= count; ++index) {
    if (!platform::EqualsNoCase(layer->PadName(index), name)) continue;
    x = layer->PadX(index);
    y = layer->PadY(index);
    return index;
  }
  return 0;
}

}  // namespace qx
