// The Integra "layout": tracks chained into paths, vias and copper areas of the nets.
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/integra/integra_frame.h"
#include "platform/core/conversions.h"

namespace qdr::integra {

namespace {

// Layers are found under the kind and the id joined without a separator, so "track" and "3" look
// up "track3". A missing board and a look-up that throws both end as null, which leaves callers
// one case to test.
std::shared_ptr<qsb::Layer> pfGetLayer(const std::string& kind, const std::string& id) {
  try {
    auto board = ImportContext().gCircuitBoard;
    if (!board) return nullptr;
    return board->Layers()->Item(kind + id);
  } catch (...) {
    return nullptr;
  }
}

// The line is defined on the first call and its name kept in State(), so later borders reuse it.
// The width is 0.005 divided by the header's conversion factor: a factor of 0.001 gives 5. A zero
// factor counts as 1 to avoid the division by zero.
std::string pfGetBorderLineRef() {
  IntegraState& st = State();
  if (st.borderLineName.empty()) {
    st.borderLineName = "BLR";
    DRImportContext& c = ImportContext();
    const float factor = c.gHeader ? c.gHeader->ConversionFactor() : 1.0f;
    if (c.gPrimitives)
      c.gPrimitives->LineDesc("BLR", platform::FormatSingle(0.005f / (factor != 0 ? factor : 1.0f)));
  }
  return st.borderLineName;
}

// What ChainTrack remembers between the tracks of one net. pathLayerId and pathLineDesc tell what
// the open path was made for, and endX and endY hold the last point drawn. lastLineDesc is
// separate because it also follows tracks that add no geometry.
struct NetBlock {
  std::shared_ptr<qsb::Net> net;
  std::string pathLayerId, pathLineDesc, lastLineDesc, endX, endY;
  std::shared_ptr<qsb::GCPolyLineBuilder> path;
  std::shared_ptr<qsb::GCPolyGon> polyline;
};

struct Track {
  std::string startX, startY, endX, endY, width;
};

// Kind and id are cleared, but the coordinates and width are not: the caller passes the same Track
// again, so a track without a width keeps that of the track before it.
void ParseTrack(Cursor& c, Track& t, std::string& kind, std::string& id) {
  kind.clear();
  id.clear();
  Section s(c);
  while (!s.Done()) {
    if (s.first == "start")
      psGetCoor(s.words, t.startX, t.startY);
    else if (s.first == "end")
      psGetCoor(s.words, t.endX, t.endY);
    else if (s.first == "width")
      t.width = pfGetBracketedValue(s.words);
    else if (s.first == "layer")
      psParseLayerTypeID(c, id, kind);
  }
}

// Tracks that follow each other on one layer with one width become one polyline. (0,0)-(10,0) and
// (10,0)-(10,5) give three points; a next track from (20,0) starts a second polyline in the same
// path.
void ChainTrack(NetBlock& b, const Track& t, const std::string& kind, const std::string& id) {
  const std::string lineDesc = "TR" + t.width;
  if (lineDesc != b.lastLineDesc) {
    if (auto* primitives = ImportContext().gPrimitives) primitives->LineDesc(lineDesc, t.width);
    b.lastLineDesc = lineDesc;
  }
  if (!b.net || kind != "track" || id.empty()) return;
  bool started = false;
  // The test of b.path matters after a failed layer look-up: pathLayerId still names the earlier
  // layer, and a track returning to that layer must open a path again.
  if (id != b.pathLayerId || lineDesc != b.pathLineDesc || !b.path) {
    auto layer = pfGetLayer(kind, id);
    if (!layer) {
      // A track on a layer the layer parameters did not define adds no geometry.
      b.path = nullptr;
      b.polyline = nullptr;
      return;
    }
    b.path = b.net->Path(layer->Key(), lineDesc, "");
    b.polyline = b.path ? b.path->PolyLine(lineDesc, "") : nullptr;
    b.pathLayerId = id;
    b.pathLineDesc = lineDesc;
    started = true;
  }
  if (!b.polyline) return;
  // The ends are compared as text, so "10" and "10.0" break the chain. A track that touches the
  // chain with its end instead of its start also begins a new polyline.
  if (started || t.startX != b.endX || t.startY != b.endY) {
    if (!started) b.polyline = b.path->PolyLine(lineDesc, "");
    if (!b.polyline) return;
    b.polyline->StartAt(gfDRBuildXYString(t.startX, t.startY));
  }
  b.polyline->LineTo(gfDRBuildXYString(t.endX, t.endY));
  b.endX = t.endX;
  b.endY = t.endY;
}

// The via is added after its section is read, so name and coordinates may come in either order.
// The name is resolved against the pad stacks already in the library.
void ParseVia(Cursor& c, NetBlock& b) {
  Section s(c);
  std::string x, y, name;
  while (!s.Done()) {
    if (s.first == "coor")
      psGetCoor(s.words, x, y);
    else if (s.first == "name")
      name = pfGetName(s.words);
  }
  if (b.net) b.net->Via("", pfGetPadStackKey(name), "", "", gfDRBuildPositionString(x, y, "0"));
}

void ParseCopperBorder(Cursor& c, NetBlock& b, const std::string& kind, const std::string& id) {
  auto layer = pfGetLayer(kind, id);
  const std::string key = layer ? layer->Key() : std::string();
  std::shared_ptr<qsb::GCPolyGon> polygon;
  if (b.net) {
    const std::string border = pfGetBorderLineRef();
    if (auto plane = b.net->Plane(key, "")) polygon = plane->PolyGon(border, "", "");
  }
  Section s(c);
  bool first = true;
  while (!s.Done()) {
    // Without a polygon the loop still runs, so that the cursor passes the whole border section.
    if (s.first != "coor" || !polygon) continue;
    std::string x, y;
    psGetCoor(s.words, x, y);
    const std::string point = gfDRBuildXYString(x, y);
    if (first)
      polygon->StartAt(point);
    else
      polygon->LineTo(point);
    first = false;
  }
  if (polygon) polygon->EndLine();
}

// A border uses the kind and id read so far, so the layer entry has to come before it. Later
// borders in the area keep that layer until another layer entry comes.
void ParseCopperArea(Cursor& c, NetBlock& b) {
  std::string kind, id;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "layer")
      psParseLayerTypeID(c, id, kind);
    else if (s.first == "border")
      ParseCopperBorder(c, b, kind, id);
  }
}

// The name entry has to come first, since tracks, vias and areas are added to b.net. The block
// lives for one net, so a chain can continue past a via but not into the next net.
void ParseLayoutNet(Cursor& c) {
  NetBlock b;
  Track track;
  Section s(c);
  while (!s.Done()) {
    const std::string& k = s.first;
    if (k == "name") {
      b.net = GetOrAddNet(pfGetName(s.words));
    } else if (k == "track") {
      std::string kind, id;
      ParseTrack(c, track, kind, id);
      ChainTrack(b, track, kind, id);
    } else if (k == "via") {
      ParseVia(c, b);
    } else if (k == "copper_area") {
      ParseCopperArea(c, b);
    } else if (k == "arc" || k == "power_area") {
      // An arc leaves endX and endY alone, so the track after it starts a new polyline unless it
      // begins where the last track ended.
      psParseSection(c);
    }
  }
}

void ParseLayoutNetList(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "net") ParseLayoutNet(c);
}

void ParsePowerAreas(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "power_area") psParseSection(c);
}

}  // namespace

void psParseLayout(Cursor& c) {
  Section s(c);
  while (!s.Done()) {
    const std::string& k = s.first;
    if (k == "net_list")
      ParseLayoutNetList(c);
    else if (k == "power_areas_list")
      ParsePowerAreas(c);
    else if (k == "text_list" || k == "graphic_elements")
      psParseSection(c);
  }
}

}  // namespace qdr::integra
