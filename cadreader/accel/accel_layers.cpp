// The board design section of an ACCEL file: layer definitions, the multi-layer block, the
// graphics of each layer (lines, arcs, copper polygons) and, after the import, the layer sets.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {

using qsb::qviLayerTypes;
using qsb::qviSides;

std::shared_ptr<qsb::Layers> BoardLayers() {
  const auto& board = ImportContext().gCircuitBoard;
  return board ? board->Layers() : nullptr;
}

bool IsConductor(qviLayerTypes t) {
  return t == qviLayerTypes::qvLTTrace || t == qviLayerTypes::qvLTPower || t == qviLayerTypes::qvLTGround;
}

// Number and type are gathered from the lines after the opening one, and the layer is fetched once
// the block has closed, so a definition cut off by the end of the input changes no layer. Without
// those lines, number 0 and the trace type apply.
void psLoadLayerDef(const Groups& groups, int16_t& level) {
  const std::string name(platform::TrimBlanks(groups.Token(0, 1)));
  const std::string surface = gfDRGetsurface(name);
  int32_t number = 0;
  int32_t type = static_cast<int32_t>(qviLayerTypes::qvLTTrace);
  bool ended = !groups.Opens();
  if (groups.Opens()) {
    // The opening line is already counted in level, so the block is over once level drops below
    // this value. With entry 3, a line that leaves level at 2 ends the loop.
    const int16_t entry = level;
    std::string line;
    Groups g;
    while (NextLine(line)) {
      // Attribute lines bypass Split and so leave level alone, which holds as long as an attribute
      // closes on its own line.
      if (platform::StartsWithNoCase(line, "(attr")) continue;
      Split(line, g, level);
      Try([&] {
        if (g.KeyIs(0, "layerNum")) {
          const std::string v = g.At(0).at(1);
          if (pfIsLong(v)) number = static_cast<int32_t>(platform::RoundHalfEven(SystemValue(v)));
        } else if (g.KeyIs(0, "layerType")) {
          type = pfGetLayerType(name, g.At(0).at(1));
        }
      });
      if (level < entry) {
        ended = true;
        break;
      }
    }
  }
  if (!ended) return;
  auto layer = pfGetLayer(number);
  if (!layer) return;
  layer->SetName(name);
  const auto t = static_cast<qviLayerTypes>(type);
  layer->SetLayerType(t);
  if (platform::EqualsNoCase(surface, "TOP"))
    layer->SetSurface(qviSides::qvTop);
  else if (platform::EqualsNoCase(surface, "BOTTOM"))
    layer->SetSurface(qviSides::qvBottom);
  else
    layer->SetSurface(t == qviLayerTypes::qvLTGRAPHIC ? qviSides::qvNone : qviSides::qvInternal);
}

// A line or arc with fewer groups than the reader uses abandons the rest of its block.
struct Abandon {};

// A net group without a name fails its element like a missing group does.
int32_t NetOf(const Groups& g, int32_t index) {
  // An element without this group is still drawn, with 0 passed as its net id.
  if (!g.KeyIs(index, "netNameRef")) return 0;
  if (!g.Has(index, 1)) throw Abandon();
  return pfGetNetID(g.Token(index, 1));
}

// Group 0 is the keyword, 1 and 2 are the end points, 3 is the width and 4 an optional net. Too
// few groups throw Abandon, which psLoadLayerContents catches to pass over the rest of the block;
// a group with another key gives an empty string and skips just this line.
void psParseLayerLineDef(qsb::Layer& layer, const Groups& g) {
  if (g.Count() < 4) throw Abandon();
  const std::string start = PointOf(g, 1), end = PointOf(g, 2), primitive = WidthPrimitive(g, 3);
  const int32_t net = NetOf(g, 4);
  if (!primitive.empty() && !start.empty() && !end.empty())
    layer.LinePrimitiveRef(primitive, start, end, net);
}

void psParseTriplePointArc(qsb::Layer& layer, const Groups& g) {
  if (g.Count() < 5) throw Abandon();
  const std::string centre = PointOf(g, 1), start = PointOf(g, 2), end = PointOf(g, 3);
  const std::string primitive = WidthPrimitive(g, 4);
  const int32_t net = NetOf(g, 5);
  if (!primitive.empty()) layer.ArcPrimitiveRef(primitive, start, end, centre, "CCW", net);
}

void psParseArc(qsb::Layer& layer, const Groups& g) {
  if (g.Count() < 6) throw Abandon();
  const std::string centre = PointOf(g, 1);
  const float radius = NumberOf(g, 2, "radius"), start = NumberOf(g, 3, "startAngle");
  const float sweep = NumberOf(g, 4, "sweepAngle");
  const std::string primitive = WidthPrimitive(g, 5);
  // The net is read after this test, so an arc without a width is skipped and the block goes on,
  // even if its net group has no name.
  if (primitive.empty()) return;
  const int32_t net = NetOf(g, 6);
  std::string from, to;
  ArcEnds(centre, radius, start, sweep, from, to);
  layer.ArcPrimitiveRef(primitive, from, to, centre, "CCLKW", net);
}

// Points and net are collected first and the polygon is built after the block has closed, so one
// cut off by the end of the input leaves nothing on the layer. level is the caller's counter:
// lines consumed here must be counted in it, or the caller would miss the end of its own block.
void psLoadLayerpcbPoly(qsb::Layer& layer, const Groups& groups, int16_t& level) {
  std::vector<std::string> points;
  int32_t net = 0;
  bool ended = !groups.Opens();
  if (groups.Opens()) {
    const int16_t entry = level;
    std::string line;
    Groups g;
    while (NextLine(line)) {
      Split(line, g, level);
      Try([&] {
        if (g.KeyIs(0, "pt"))
          points.push_back(pfParsePT(g.At(0)));
        else if (g.KeyIs(0, "netNameRef"))
          net = pfGetNetID(g.At(0).at(1));
      });
      if (level < entry) {
        ended = true;
        break;
      }
    }
  }
  if (!ended) return;
  auto builder = layer.ShapeBuilder();
  auto polygons = builder ? builder->PolyGonBuilder() : nullptr;
  auto polygon = polygons ? polygons->PolyGon("2MilLineWidth", "", "") : nullptr;
  if (!polygon) return;
  // Without points the start fails and is skipped like any failing step; the polygon still ends
  // and gets its net (it places nothing on the layer).
  if (!points.empty()) polygon->StartAt(points[0]);
  for (size_t i = 1; i < points.size(); ++i) polygon->LineTo(points[i]);
  polygon->EndLine();
  polygon->SetNetID(net);
}

void psLoadLayerContents(const Groups& groups, int16_t& level) {
  std::shared_ptr<qsb::Layer> layer;
  // The layer number sits in the second group of the opening line. If it is not a number, layer
  // stays null and the whole block is passed over; a number without a definition still gets a
  // layer, because pfGetLayer adds one.
  const std::string number = groups.Token(1, 1);
  if (pfIsLong(number))
    layer = pfGetLayer(static_cast<int32_t>(platform::RoundHalfEven(SystemValue(number))));
  bool abandoned = !layer;
  BlockLoop(groups, level, [&](const std::string&, const Groups& g) {
    if (abandoned) return;  // the remaining lines are passed over, keeping the level right
    try {
      if (g.KeyIs(0, "line"))
        psParseLayerLineDef(*layer, g);
      else if (g.KeyIs(0, "triplePointArc"))
        psParseTriplePointArc(*layer, g);
      else if (g.KeyIs(0, "arc"))
        psParseArc(*layer, g);
      else if (g.KeyIs(0, "pcbPoly"))
        psLoadLayerpcbPoly(*layer, g, level);
    } catch (const Abandon&) {
      abandoned = true;
    }
  });
}

}  // namespace

// The layer name outranks the type word and the first match wins, so the order of the tests
// matters: "Top Paste Mask" contains both Paste and Mask and becomes a paste mask because Paste is
// tested first. The type word decides for names with none of these words; an empty name gives
// trace at once.
int32_t pfGetLayerType(const std::string& layerName, const std::string& typeWord) {
  using T = qviLayerTypes;
  auto type = [&]() {
    if (layerName.empty()) return T::qvLTTrace;
    if (platform::ContainsNoCase(layerName, "Assy")) return T::qvLTGRAPHIC;
    if (platform::ContainsNoCase(layerName, "Paste")) return T::qvLTPasteMask;
    if (platform::ContainsNoCase(layerName, "Mask")) return T::qvLTSolderMask;
    if (platform::ContainsNoCase(layerName, "Board"))
      return platform::EqualsNoCase(layerName, "Board") ? T::qvLTOutline : T::qvLTGRAPHIC;
    if (platform::ContainsNoCase(layerName, "Silk")) return T::qvLTSilkScreen;
    if (platform::ContainsNoCase(layerName, "drill")) return T::qvLTGRAPHIC;
    if (platform::EqualsNoCase(typeWord, "Signal")) return T::qvLTTrace;
    if (platform::EqualsNoCase(typeWord, "NonSignal")) return T::qvLTGRAPHIC;
    return T::qvLTTrace;
  };
  return static_cast<int32_t>(type());
}

// Finds the layer by its key, "Lyr" plus the number (3 gives "Lyr3"), or adds it. An added layer
// has type other and an empty name until psLoadLayerDef sets them, so contents may precede the
// definition. Without a board the result is null.
std::shared_ptr<qsb::Layer> pfGetLayer(int32_t number) {
  auto layers = BoardLayers();
  if (!layers) return nullptr;
  const std::string key = "Lyr" + platform::FormatInt(number);
  if (auto layer = layers->Item(key)) return layer;
  std::string sKey = key;
  return layers->Add("", qviLayerTypes::qvLTOther, "", &sKey);
}

void LoadPCBDesign() {
  // The section's opening is already counted, so level starts at 1 and reaches 0 on the line that
  // closes the section.
  int16_t level = 1;
  std::string line;
  Groups g;
  while (NextLine(line)) {
    Split(line, g, level);
    Try([&] {
      if (g.KeyIs(0, "layerDef"))
        psLoadLayerDef(g, level);
      else if (g.KeyIs(0, "multiLayer"))
        psLoadMultiLayer(g, level);
      else if (g.KeyIs(0, "layerContents"))
        psLoadLayerContents(g, level);
    });
    // Tested outside Try so that a failing block cannot skip it. The block readers change the same
    // counter, so a section that closes on a block's last line is noticed too.
    if (level <= 0) return;
  }
}

// Needs the finished layer list and the set names gathered by then, such as the hole spans from
// AddHole. Conductors are numbered first because span ends are resolved through those numbers.
void psAddLayerSets() {
  auto layers = BoardLayers();
  if (!layers) return;
  std::vector<std::shared_ptr<qsb::Layer>> all;
  for (int32_t i = 1; i <= layers->Count(); ++i)
    if (auto layer = layers->Item(i)) all.push_back(layer);
  int32_t sequence = 0;
  // Numbers run from 0 in collection order and pass over other layers: trace, silk screen, trace
  // gives 0 and 1 for the two traces.
  for (const auto& layer : all)
    if (IsConductor(layer->LayerType())) layer->SetTag(platform::FormatInt(sequence++));

  auto tagValue = [](const qsb::Layer& layer, int32_t& value) {
    if (gfDRIsLong(layer.Tag())) {
      value = static_cast<int32_t>(platform::LeadingNumber(layer.Tag()));
      return true;
    }
    return false;
  };
  // The value of a span end: its layer's number (any layer whose tag is one), else 1000 for a
  // bottom layer and 0 for a top one.
  auto endValue = [&](const std::string& key, int32_t& value) {
    auto layer = layers->Item(key);
    if (!layer) return false;
    // The number is tried before the surface, so a numbered bottom conductor counts with its own
    // number and not with 1000.
    if (tagValue(*layer, value)) return true;
    if (layer->Surface() == qviSides::qvBottom) {
      value = 1000;
      return true;
    }
    if (layer->Surface() == qviSides::qvTop) {
      value = 0;
      return true;
    }
    return false;
  };
  const ImportState& s = State();
  for (const std::string& name : s.LayerSetNames) {
    if (name.empty()) continue;
    std::string list;
    const bool top = platform::EqualsNoCase(name, s.TopMaskLayerSetName);
    if (top || platform::EqualsNoCase(name, s.BottomMaskLayerSetName)) {
      // A mask set without mask layers stays empty (it never takes the conductor layers).
      for (const auto& layer : all) {
        const auto t = layer->LayerType();
        if (layer->Surface() == (top ? qviSides::qvTop : qviSides::qvBottom) &&
            (t == qviLayerTypes::qvLTSolderMask || t == qviLayerTypes::qvLTPasteMask))
          list = pfFormatPipeDelimitedString(list, layer->Key());
      }
      gfDRAddLayerSet(name, list, layers);
      continue;
    }
    int32_t low = 0, high = 1000;
    if (!platform::EqualsNoCase(name, "ALL")) {
      const size_t bar = name.find('|');
      const std::string first = name.substr(0, bar);
      // The second part ends at the next bar, if there is one. In "Lyr1|Lyr4" the bar is at 4 and
      // no other follows, so the oversized count is cut to the rest of the string, "Lyr4".
      const std::string second =
          bar == std::string::npos ? std::string() : name.substr(bar + 1, name.find('|', bar + 1) - bar - 1);
      int32_t a = 0, b = 0;
      if (!endValue(first, a) || !endValue(second, b)) {
        gsDRLogWarning("Layer Set Not Made: Span End Names No Layer", "Layer Sets", name);
        continue;
      }
      // The ends may come in either order: values 3 and 0 give the range 0 to 3, both included.
      low = std::min(a, b);
      high = std::max(a, b);
    }
    for (const auto& layer : all) {
      int32_t value = 0;
      if (IsConductor(layer->LayerType()) && tagValue(*layer, value) && value >= low && value <= high)
        list = pfFormatPipeDelimitedString(list, layer->Key());
    }
    gfDRAddLayerSet(name, list, layers);
  }
}

}  // namespace qdr::accel
