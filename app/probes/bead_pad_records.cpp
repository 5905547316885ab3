// The bead records of bead pads (type, size, orientation, thicknesses under cut-down areas,
// openings, key) and the mask layers the design works with, with their grids.
#include <algorithm>
#include <cmath>

#include "app/base/grid_helpers.h"
#include "app/base/layer_regions.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/data_grid.h"

namespace qx {
namespace {

// Turns the width across a pad of shape 8 into the side of its square: a width of 0.0283 gives a
// side of about 0.02.
constexpr float kPadRecordSqrt2 = 1.414213562373f;

// The diameter of the hole drilled at a pad of the layer's board (electrical or mechanical
// drills; tooling holes are no vias), 0 when none is there.
float ViaDrillAt(const qsb::Layer& layer, float x, float y) {
  qsb::CircuitBoard* board = layer.GetCircuitBoard();
  if (!board || !board->DrillCollection()) return 0;
  for (const auto& drill : *board->DrillCollection()) {
    if (!drill || drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) continue;
    // Drill points count from 1, so 0 or less means no hole here. The first drill with a point at
    // the spot decides, even if a later one has a point there too.
    if (const int32_t point = drill->FindDrillPoint(x, y); point > 0) return drill->DrillDiameter(point);
  }
  return 0;
}

bool RecordTextHas(std::string_view text, std::string_view part) {
  return platform::FindNoCase(text, part) != std::string_view::npos;
}

// A value in 0.0001 in, the nearest whole number (halves to even).
std::string KeyNumber(float inches) {
  // 0.0125 becomes "125". Sizes that round to the same whole number give the same text, so beads
  // that differ by less than that can share one key and one record.
  return platform::FormatInt(static_cast<int64_t>(platform::RoundHalfEven(static_cast<double>(inches) * 10000.0)));
}

std::string GridLengthText(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4)); }

// Rows from the bookmark on, through cellText(row, column).
template <typename CellText>
void ServeRecordRows(platform::GridRowBuffer& buffer, const std::string& start, bool prior, int32_t rows,
                     const CellText& cellText) {
  // The bookmark names the row last seen and is itself left out. With 6 rows, "2" starts at row 3
  // going forward and at row 1 going back; an empty bookmark starts at row 0 or row 5.
  int32_t row = prior ? rows - 1 : 0;
  if (!start.empty()) {
    int32_t mark = 0;
    // Leaves before the filled count is set, so callers set it to 0 beforehand.
    if (!platform::TryParseInt32(start, mark)) return;
    row = prior ? mark - 1 : mark + 1;
  }
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && row >= 0 && row < rows; ++filled, row += prior ? -1 : 1) {
    for (int32_t c = 0; c < buffer.ColumnCount(); ++c) buffer.SetValue(filled, c, platform::GridCell::Text(cellText(row, c)));
    // The bookmark is the row number as text, the form parsed above and used by
    // SetMaskLayerGridSelections.
    buffer.SetBookmark(filled, std::to_string(row));
  }
  buffer.SetRowsFilled(filled);
}

}  // namespace

// The index is also the row number in the mask layer grid, so the order here fixes the grid's
// order and the meaning of its bookmarks. Rows 0 to 3 are the mask layers, 4 and 5 the trace
// layers.
std::shared_ptr<qsb::Layer> clsBeadEdit::GetSelectedMaskLayer(int32_t index) const {
  switch (index) {
    case 0: return TopSolderMaskLayer;
    case 1: return TopPasteLayer;
    case 2: return BottomSolderMaskLayer;
    case 3: return BottomPasteLayer;
    case 4: return TopTraceLayer;
    case 5: return BottomTraceLayer;
    default: return nullptr;
  }
}

// The index is kept even when it yields no layer; readers must test SelectedMaskLayer before using
// it.
void clsBeadEdit::SelectMaskLayer(int32_t index) {
  SelectedMaskLayer = GetSelectedMaskLayer(index);
  SelectedMaskLayerIndex = index;
}

// Finds the row by comparing the layer with rows 0 to 3. With a null layer, or one that is not
// among those rows, the index stays as it was.
void clsBeadEdit::SetSelectedMaskLayer(std::shared_ptr<qsb::Layer> maskLayer) {
  SelectedMaskLayer = std::move(maskLayer);
  for (int32_t row = 0; row <= 3; ++row)
    if (SelectedMaskLayer && GetSelectedMaskLayer(row) == SelectedMaskLayer) SelectedMaskLayerIndex = row;
}

void clsBeadEdit::SetMaskLayerGridSelections(platform::DataGrid& dbGrid1) const {
  gsClearGridSelection(&dbGrid1);
  if (SelectedMaskLayer) dbGrid1.AddSelBookmark(std::to_string(SelectedMaskLayerIndex));
}

// The first region in collection order with a line at the point wins. The line number and the
// result go together: 0 with null, above 0 with a region.
std::shared_ptr<qsb::GCPolyGon> clsBeadEdit::FindRegionLine(const platform::KeyedCollection<qsb::GCPolyGon>& regions,
                                                           float x, float y, int32_t& lineNumber) {
  lineNumber = 0;
  for (const auto& region : regions) {
    if (!region) continue;
    float lx = 0, ly = 0;
    if (const int32_t line = region->FindLine(x, y, lx, ly); line > 0) {
      lineNumber = line;
      return region;
    }
  }
  return nullptr;
}

// The kind follows the layer's type, the side its surface. A missing layer gives "Undefined",
// which lets the grid show a row for it.
std::string clsBeadEdit::MaskLayerCaption(const qsb::Layer* layer) {
  if (!layer) return "Undefined";
  const int32_t type = static_cast<int32_t>(layer->LayerType());
  const char* kind = type == kPasteMaskLayer ? " Paste Stencil" : type == kSolderMaskLayer ? " Solder Mask"
                     : type == kTraceLayer                     ? " Trace"
                                                               : " Other";
  return qsb::gfGetSideText(layer->Surface()) + kind;
}

void clsBeadEdit::MaskLayers_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                             bool readPriorRows) {
  // Set to 0 first, so that a missing board or an unreadable bookmark leaves an empty buffer, not
  // a stale count.
  rowBuf.SetRowsFilled(0);
  if (!cb_) return;
  // All six rows are served even when a layer is absent; such a row reads "Undefined" with
  // thickness "0".
  ServeRecordRows(rowBuf, startLocation, readPriorRows, 6, [this](int32_t row, int32_t column) -> std::string {
    const auto layer = GetSelectedMaskLayer(row);
    if (column == 0) return MaskLayerCaption(layer.get());
    if (column == 1) return layer ? GridLengthText(layer->Thickness()) : "0";
    return {};
  });
}

void clsBeadEdit::CutDownAreas_UnboundReadData(int32_t side, platform::GridRowBuffer& rowBuf,
                                               const std::string& startLocation, bool readPriorRows) {
  rowBuf.SetRowsFilled(0);
  if (!cb_) return;
  qsb::Layer* layer = side == 1 ? TopPasteLayer.get() : BottomPasteLayer.get();
  // The count and the lookup below use the same "Cutdown" name and must stay in step, or rows
  // would point at the wrong areas.
  const int32_t rows = gfCountLayerRegions(layer, "Cutdown");
  ServeRecordRows(rowBuf, startLocation, readPriorRows, rows, [&](int32_t row, int32_t column) -> std::string {
    // Grid rows count from 0 and regions from 1, so row 0 asks for region 1.
    const auto area = gfGetLayerRegion(layer, "Cutdown", row + 1);
    if (column == 0) return area ? area->Key() : std::string();
    if (column == 1) {
      if (!area) return "0";
      return GridLengthText(gfRegionThickness(*area));
    }
    if (column == 2) return area ? gfPartNamesInPolygon(cb_.get(), area.get(), side) : std::string();
    return {};
  });
}

// A BeadWidth of exactly 0 in the table marks a metal bead; any other width marks a mask bead.
std::string clsBeadEdit::BeadDefKindText(int32_t row) const {
  return TraceBeadDefs.at(static_cast<size_t>(row)).BeadWidth == 0 ? "Metal" : "Mask";
}

// Walks the addresses of the two layer pointers, hence the double dereference. A side without a
// layer is skipped, and one polyline on either side is enough.
bool clsBeadEdit::LayersHaveTraces() const {
  for (const auto* layer : {&TopTraceLayer, &BottomTraceLayer}) {
    if (!*layer) continue;
    const auto lines = (*layer)->PolyLines(0);
    if (lines && lines->Count() > 0) return true;
  }
  return false;
}

// Makes the shorter side the bead's width. A pad 0.02 wide and 0.05 high at rotation 0 gives width
// 0.02, length 0.05 and rotation 90; one 0.05 by 0.02 gives the same sizes and keeps 0. A height
// of 0 means the pad is as long as it is wide.
void clsBeadEdit::OrientPadSize(float padWidth, float padHeight, float padRotation, float& beadWidth,
                                float& beadLength, float& rotation) {
  rotation = padRotation;
  if (padHeight == 0 || padWidth <= padHeight) {
    beadWidth = padWidth;
    beadLength = padHeight == 0 ? padWidth : padHeight;
    if (rotation == 0) rotation = 90;
  } else {
    beadWidth = padHeight;
    beadLength = padWidth;
  }
}

// Gives 1 for metal, 2 for mask, 3 for a via bead, 4 for a pad bead and 0 for no bead. The width
// is written for results 1 and 2 alone; in the other cases the caller's value stays.
int32_t clsBeadEdit::GetPadBeadType(qsb::Layer& traceLayer, int32_t padIndex, float& width, float defaultWidth) const {
  switch (static_cast<int32_t>(traceLayer.QVPadType(padIndex))) {
    case 1:
    case 10: return 4;
    case 7:
    case 9: return 3;
    case 8: break;
    default: return 0;
  }
  const std::string text = traceLayer.PadType(padIndex);
  // The bead keys are written in capitals: "metb" or "mskb" in a pad type is no bead key.
  if (text.find("METB") != std::string::npos) {
    width = defaultWidth;
    return 1;
  }
  if (const size_t at = text.find("MSKB"); at != std::string::npos) {
    // The number after the four letters is in 0.0001 in, as MakeBeadKey writes it: "MSKB40X200"
    // gives 0.004.
    width = static_cast<float>(platform::LeadingNumber(std::string_view(text).substr(at + 4)) / 10000.0);
    return 2;
  }
  float xi = 0, yi = 0, traceWidth = 0;
  int32_t net = 0;
  // Without a key in the pad type, the trace under the pad's centre decides. Against a default of
  // 0.004, a trace of 0.006 makes a mask bead, and one of 0.0045 is within the 0.001 tolerance and
  // makes a metal one.
  if (traceLayer.FindTraceIntersept(traceLayer.PadX(padIndex), traceLayer.PadY(padIndex), xi, yi, traceWidth, net)) {
    width = traceWidth;
    return traceWidth > defaultWidth + 0.001f ? 2 : 1;
  }
  // No trace here: the bead counts as metal with width 0, and GetPadBead may put the pad's own
  // width in its place.
  width = 0;
  return 1;
}

// Built once per layer and then reused, an empty list included. Regions added or changed later are
// not seen while the entry exists, and the boxes hold plain pointers, so the layer's areas must
// outlive it.
const std::vector<clsBeadEdit::CutDownBox>& clsBeadEdit::CutDownBoxes(qsb::Layer& maskLayer) {
  auto [it, made] = cutDownBoxes_.try_emplace(&maskLayer);
  if (!made) return it->second;
  if (const auto regions = maskLayer.Regions()) {
    for (const auto& area : *regions) {
      if (!area || !RecordTextHas(area->Key(), "CutDown")) continue;
      CutDownBox box;
      box.area = area.get();
      // The box is a quick way to rule a point out. An arc can bulge past its end points, so an
      // area with any element other than straight lines stays unboxed and gets the full inside
      // test each time.
      box.boxed = !area->Vertices().empty();
      for (const auto& v : area->Vertices()) {
        using VT = qsb::qviPolyGonElementType;
        if (static_cast<int32_t>(v.VertexType) == 0) continue;  // the list's placeholder slot
        if (v.VertexType != VT::qvPGDStartAt && v.VertexType != VT::qvPGDLINETO && v.VertexType != VT::qvPGDENDLINE) {
          box.boxed = false;
          break;
        }
      }
      if (box.boxed) {
        // Lines only: the extents of the vertex ends hold the area; a little wider, so that a
        // point on its edge is still tested.
        constexpr float kMargin = 1e-4f;
        box.x0 = area->Min(qsb::qviAxes::qvXAxis) - kMargin, box.x1 = area->Max(qsb::qviAxes::qvXAxis) + kMargin;
        box.y0 = area->Min(qsb::qviAxes::qvYAxis) - kMargin, box.y1 = area->Max(qsb::qviAxes::qvYAxis) + kMargin;
      }
      it->second.push_back(box);
    }
  }
  return it->second;
}

// With boxes on or off the search follows the same order and rules: the first cut-down area that
// holds the point decides, and the layer's own thickness is used when no area gives one above 0.
// Change both branches together.
float clsBeadEdit::MaskThicknessAt(qsb::Layer* maskLayer, int32_t layerType, float x, float y) {
  if (!maskLayer) return MaskThickness(layerType, 1);
  if (cutDownBoxesOn_) {
    for (const CutDownBox& box : CutDownBoxes(*maskLayer)) {
      if (box.boxed && (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1)) continue;
      if (!box.area->PointInside(x, y, 0)) continue;
      if (const float tag = gfRegionThickness(*box.area); tag > 0) return tag;
      break;  // an area tagged 0 or less ends the search
    }
  } else if (const auto regions = maskLayer->Regions()) {
    for (const auto& area : *regions) {
      if (!area || !RecordTextHas(area->Key(), "CutDown") || !area->PointInside(x, y, 0)) continue;
      if (const float tag = gfRegionThickness(*area); tag > 0) return tag;
      break;  // an area tagged 0 or less ends the search
    }
  }
  // A layer without a thickness is given the default for its type, and this is stored on the
  // layer, so later readers see it too.
  if (maskLayer->Thickness() == 0)
    maskLayer->SetThickness(MaskThickness(static_cast<int32_t>(maskLayer->LayerType()), 1));
  return maskLayer->Thickness();
}

// The key is the bead's identity in BeadDefs. A metal bead 0.004 by 0.02 on a 0.004 trace, with
// paste 0.005, mask 0.001, paste side 0.02 and mask width 0.01, gives
// "METB40X200TW40PM50SM10PMS200SMW100". GetPadBeadType reads the prefixes back, so both must agree
// on them.
std::string clsBeadEdit::MakeBeadKey(int32_t beadType, float width, float length, float pmThickness,
                                     float smThickness, float pmSide, float smWidth, float traceWidth) {
  static const char* const kPrefixes[] = {"", "METB", "MSKB", "BDVK|", "BDPK|"};
  std::string key = beadType >= 1 && beadType <= 4 ? kPrefixes[beadType] : "";
  key += KeyNumber(width) + "X" + KeyNumber(length);
  if ((beadType == 1 || beadType == 2) && traceWidth > 0) key += "TW" + KeyNumber(traceWidth);
  key += "PM" + KeyNumber(pmThickness) + "SM" + KeyNumber(smThickness);
  key += "PMS" + KeyNumber(pmSide) + "SMW" + KeyNumber(smWidth);
  return key;
}

// Collects the pad's sizes, forms the key from them and gives back the record already known under
// that key, or adds one. The rotation is set on every call, so it belongs to this pad even when
// the record came from another.
std::shared_ptr<clsBead> clsBeadEdit::GetPadBead(qsb::Layer& traceLayer, int32_t padIndex, qsb::Layer* solderMaskLayer,
                                                 qsb::Layer* pasteLayer, float& rotation, float beadHeight) {
  int32_t beadShape = 0, pmShape = 0, smShape = 0;
  float width = 0, length = 0, padSize = 0, traceWidth = 0, pmSide = 0, smWidth = 0;
  const float x = traceLayer.PadX(padIndex), y = traceLayer.PadY(padIndex);
  beadShape = static_cast<int32_t>(traceLayer.PadShape(padIndex));
  // Kept apart because the width of a via or pad bead is replaced by the mask opening further
  // down, while the key's size stays that of the pad.
  padSize = traceLayer.PadWidth(padIndex);
  // Must come before GetPadBeadType, which takes the shorter side found here as its default width.
  OrientPadSize(traceLayer.PadWidth(padIndex), traceLayer.PadHeight(padIndex), traceLayer.PadRotation(padIndex), width,
                length, rotation);
  const float smThickness = MaskThicknessAt(solderMaskLayer, kSolderMaskLayer, x, y);
  const float pmThickness = MaskThicknessAt(pasteLayer, kPasteMaskLayer, x, y);
  const int32_t type = GetPadBeadType(traceLayer, padIndex, traceWidth, width);
  if (type == 1 || type == 2) {
    // A height of 0 asks for the one in the trace bead table; any other height is the caller's and
    // is kept. If no row fits, it stays 0.
    if (beadHeight == 0) {
      if (type == 1 && traceWidth < 0.001f) traceWidth = width;
      if (const int32_t row = FindTraceBeadDef(traceWidth); row >= 0)
        beadHeight = TraceBeadDefs[static_cast<size_t>(row)].FixedHeight;
    }
    if (pasteLayer) {
      if (const int32_t pad = pasteLayer->FindPad(x, y); pad > 0) {
        pmShape = static_cast<int32_t>(pasteLayer->PadShape(pad));
        if (pmShape == 2) pmSide = pasteLayer->PadWidth(pad);
        if (pmShape == 8) pmSide = pasteLayer->PadWidth(pad) / kPadRecordSqrt2;
      }
    }
    if (solderMaskLayer) {
      if (const int32_t pad = solderMaskLayer->FindPad(x, y); pad > 0) {
        smShape = static_cast<int32_t>(solderMaskLayer->PadShape(pad));
        const float w = solderMaskLayer->PadWidth(pad), h = solderMaskLayer->PadHeight(pad);
        smWidth = std::min(w, h);  // the record keeps the width; the length is the bead's
      }
    }
  } else if (type == 3 || type == 4) {
    const BeadDefTable& table = type == 3 ? ViaBeadDefs : PadBeadDefs;
    const int32_t row = type == 3 ? FindViaBeadDef(width) : FindPadBeadDef(width);
    if (row >= 0) {
      pmSide = table[static_cast<size_t>(row)].PMSize;
      smWidth = table[static_cast<size_t>(row)].SMSize;
    }
    // A via or pad bead is as large as its mask opening. If the table has no row for the width,
    // smWidth is still 0 and so are both sizes.
    width = length = smWidth;
    traceWidth = padSize;
    beadShape = pmShape = smShape = 1;
  }
  const std::string key = MakeBeadKey(type, width, length, pmThickness, smThickness, pmSide, smWidth, traceWidth);
  // Pads with the same key share one record, so its shapes, rotation and drill diameter are those
  // of the pad that first created it.
  if (auto known = BeadDefs.Item(key)) return known;
  auto bead = AddNewBead(key, type, width, length, pmThickness, smThickness, traceWidth, rotation, pmSide, smWidth,
                         beadHeight);
  // A shape of 0 means that no pad was found for it, and the value set when the bead was made is
  // kept.
  if (smShape != 0) bead->SMShape = smShape;
  if (pmShape != 0) bead->PMShape = pmShape;
  if (beadShape != 0) bead->BeadShape = beadShape;
  if (type == 3) bead->DrillDiam = ViaDrillAt(traceLayer, x, y);
  return bead;
}

std::shared_ptr<clsBead> clsBeadEdit::AddNewBead(const std::string& key, int32_t beadType, float width, float length,
                                                 float pmThickness, float smThickness, float sizeKey, float rotation,
                                                 float pmSide, float smWidth, float beadHeight) {
  auto bead = MakeBead(beadType, width, length, pmThickness, smThickness, sizeKey, rotation, pmSide, smWidth, beadHeight);
  bead->Key = key.empty() ? MakeBeadKey(beadType, width, length, pmThickness, smThickness, bead->PMSide(1),
                                        bead->SMWidth(1), sizeKey)
                          : key;
  // A key already in the collection is not replaced. The caller then gets a bead that is not the
  // stored one, and changes to it do not reach BeadDefs.
  if (!BeadDefs.Contains(bead->Key)) BeadDefs.Add(bead, bead->Key);
  return bead;
}

}  // namespace qx
