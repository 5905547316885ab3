// The GenCAD writer's $TRACKS and $ROUTES: each layer's line array is walked once for its
// widths, and a trace or silkscreen layer's segments and free pads are sorted by net, so a board
// of many nets is written in one pass over its layers.
#include <cmath>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb::gencad {

namespace {

struct Segment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, cx = 0, cy = 0, width = 0;
  bool arc = false;
  int32_t direction = 0;
};

struct LayerRoutes {
  Layer* layer = nullptr;
  bool silk = false;
  std::vector<Segment> segments;
  std::unordered_map<int32_t, std::vector<int32_t>> segmentsByNet;
  std::unordered_map<int32_t, std::vector<int32_t>> padsByNet;  // free pads by their flash's net
};

int32_t NetOf(const LineRecord& r) { return r.NetID & ~pen::kNetFlag; }

bool IsBeadKind(qviPadType type) {
  return type == qviPadType::qvPTBead || type == qviPadType::qvPTBeadVia || type == qviPadType::qvPTBeadPad;
}

}  // namespace

// The walks of the layers, kept between $TRACKS and $ROUTES.
struct RouteWalk {
  std::vector<LayerRoutes> layers;
  std::vector<float> widths;  // in the order first met
  std::unordered_set<std::string> widthNames;
};

namespace {

void AddWidth(RouteWalk& walk, float width) {
  if (walk.widthNames.insert(gfGenCADTrackName(width)).second) walk.widths.push_back(width);
}

// The widths of a layer that writes no route records: each width a move or draw is made with.
template <typename ApertureWidth>
void CollectWidths(const Layer& layer, ApertureWidth& apertureWidth, RouteWalk& walk) {
  float width = 0, lastWidth = 0;
  for (const LineRecord& r : layer.Lines()) {
    if ((r.Pen == pen::kMove || r.Pen == pen::kDraw) && width != lastWidth) {
      lastWidth = width;
      AddWidth(walk, width);
    } else if (r.Pen >= shapecode::kPrimitives1 && r.Pen <= shapecode::kLastShapePen) {
      width = apertureWidth(r.Pen);
    }
  }
}

RouteWalk& Walk(Writer& w, std::unique_ptr<RouteWalk>& walk) {
  if (walk) return *walk;
  walk = std::make_unique<RouteWalk>();
  std::unordered_map<int32_t, float> apertureWidths;
  auto apertureWidth = [&](int32_t code) {
    const auto found = apertureWidths.find(code);
    if (found != apertureWidths.end()) return found->second;
    BoardShapeParams p;
    try {
      w.board.pfGetBoardShapeParams(code, p);
    } catch (const platform::Error&) {
      p = BoardShapeParams{};
    }
    apertureWidths.emplace(code, p.Width);
    return p.Width;
  };
  // Every layer gives its widths to $TRACKS, in the order of the layers; trace and silkscreen
  // layers also give their segments and free pads to $ROUTES.
  for (Layer* layer : w.layers) {
    const bool silk = layer->LayerType() == qviLayerTypes::qvLTSilkScreen;
    if (!silk && layer->LayerType() != qviLayerTypes::qvLTTrace) {
      CollectWidths(*layer, apertureWidth, *walk);
      continue;
    }
    LayerRoutes routes;
    routes.layer = layer;
    routes.silk = silk;
    float x = 0, y = 0, width = 0, lastWidth = 0, savedWidth = 0, offsetX = 0, offsetY = 0;
    bool arc = false;
    int32_t direction = 0;
    for (const LineRecord& r : layer->Lines()) {
      // A width is a track from the first move or draw made with it.
      if ((r.Pen == pen::kMove || r.Pen == pen::kDraw) && width != lastWidth) {
        lastWidth = width;
        AddWidth(*walk, width);
      }
      if (r.Pen == pen::kMove) {
        x = r.X, y = r.Y;
      } else if (r.Pen == pen::kDraw) {
        Segment s{x, y, r.X, r.Y, x + offsetX, y + offsetY, width, arc, direction};
        const int32_t net = silk ? 0 : NetOf(r);
        routes.segmentsByNet[net].push_back(static_cast<int32_t>(routes.segments.size()));
        routes.segments.push_back(s);
        // Every width a route record names is defined, that of a region's edges (TR1) too.
        AddWidth(*walk, width);
        arc = false;
        x = r.X, y = r.Y;
      } else if (pen::IsArc(r.Pen)) {
        arc = true;
        direction = pen::IsCounterClockwiseArc(r.Pen) ? 1 : 0;
        offsetX = r.X, offsetY = r.Y;
      } else if (r.Pen == pen::kRegionStart) {
        savedWidth = width;
        width = 0.001f;
      } else if (r.Pen == pen::kRegionEnd) {
        width = savedWidth;
      } else if (r.Pen >= shapecode::kPrimitives1 && r.Pen <= shapecode::kLastShapePen) {
        width = apertureWidth(r.Pen);
      }
    }
    const PadList& pads = layer->Pads();
    const LineArray& lines = layer->Lines();
    for (int32_t pad = 1; pad <= layer->PadCount(); ++pad) {
      if (!LivePad(*layer, pad) || pads[static_cast<size_t>(pad)].PinIndex != 0) continue;
      const LineRecord& flash = lines[static_cast<size_t>(pads[static_cast<size_t>(pad)].LineIndex)];
      routes.padsByNet[silk ? 0 : NetOf(flash)].push_back(pad);
    }
    walk->layers.push_back(std::move(routes));
  }
  return *walk;
}

}  // namespace

Writer::Writer(CircuitBoard& b, platform::TextWriter& o, bool outlineLayer)
    : board(b), out(o), useOutlineLayer(outlineLayer) {}

Writer::~Writer() = default;

void Writer::WriteTracks() {
  RouteWalk& walk = Walk(*this, routeWalk);
  Line("$TRACKS");
  for (const float width : walk.widths) Line("TRACK " + gfGenCADTrackName(width) + " " + Number(width));
  Line("$ENDTRACKS");
}

void Writer::WriteRoutes() {
  RouteWalk& walk = Walk(*this, routeWalk);
  int32_t padCounter = 0, beadCounter = 0, viaCounter = 0;
  for (Layer* layer : {top, bottom})
    if (layer) layer->psGetPadLabelNumbers(padCounter, beadCounter, viaCounter);

  auto routeRecords = [&](const LayerRoutes& routes, int32_t net) {
    const auto found = routes.segmentsByNet.find(net);
    if (found == routes.segmentsByNet.end()) return;
    Line("LAYER " + layerNames[routes.layer]);
    bool first = true;
    float written = 0;
    for (const int32_t index : found->second) {
      const Segment& s = routes.segments[static_cast<size_t>(index)];
      if (first || s.width != written) {
        Line("TRACK " + gfGenCADTrackName(s.width));
        written = s.width;
        first = false;
      }
      if (s.arc)
        gsWriteGenCADArc(s.x1, s.y1, s.cx, s.cy, s.x2, s.y2, s.direction, out);
      else
        gsWriteGenCADLine(s.x1, s.y1, s.x2, s.y2, out);
    }
  };
  auto viaRecords = [&](const LayerRoutes& routes, int32_t net, int32_t side) {
    const auto found = routes.padsByNet.find(net);
    if (found == routes.padsByNet.end()) return;
    Layer& layer = *routes.layer;
    const std::string sideWord = side == 1 ? "TOP" : "BOTTOM";
    for (const int32_t pad : found->second) {
      const int32_t number = StackOfPad(&layer, pad);
      if (number <= 0 || static_cast<size_t>(number) >= stacks.size()) continue;
      const PadStack& stack = stacks[static_cast<size_t>(number)];
      if (stack.pinShapeCode != 0 || stack.name.empty()) continue;
      const qviPadType type = layer.QVPadType(pad);
      std::string where;
      int32_t* counter = nullptr;
      switch (type) {
        case qviPadType::qvPTPad: where = sideWord + " 0", counter = &padCounter; break;
        case qviPadType::qvPTBead:
        case qviPadType::qvPTBeadPad: where = sideWord + " 0", counter = &beadCounter; break;
        case qviPadType::qvPTVia:
          if (side != 1) continue;
          where = "ALL -2", counter = &viaCounter;
          break;
        case qviPadType::qvPTBlindVia: where = sideWord + " -2", counter = &viaCounter; break;
        case qviPadType::qvPTBeadVia: where = sideWord + " -2", counter = &beadCounter; break;
        default: continue;
      }
      const float x = layer.PadX(pad), y = layer.PadY(pad);
      std::string name = layer.PadName(pad);
      if (name.empty()) {
        name = layer.pfGetGenCADPadName(type, x, y, side, *counter);
        // A bead keeps the label it is first written under, so later saves name it alike; every
        // other pad's label is made afresh at each save and the board is left as it was.
        if (IsBeadKind(type)) layer.SetPadName(pad, name);
      }
      Line("VIA " + pfQuoteGenCADName(stack.name) + " " + XY(x, y) + " " + where + " " +
           pfQuoteGenCADName(name));
    }
  };

  Line("$ROUTES");
  const LayerRoutes* topRoutes = nullptr;
  const LayerRoutes* bottomRoutes = nullptr;
  for (const LayerRoutes& routes : walk.layers) {
    if (routes.layer == top) topRoutes = &routes;
    if (routes.layer == bottom) bottomRoutes = &routes;
  }
  for (const auto& net : *board.Nets()) {
    Line("ROUTE " + pfQuoteGenCADName(net->Name()));
    if (net->ID() == 0) continue;
    for (const LayerRoutes& routes : walk.layers)
      if (!routes.silk) routeRecords(routes, net->ID());
    if (topRoutes) viaRecords(*topRoutes, net->ID(), 1);
    if (bottomRoutes) viaRecords(*bottomRoutes, net->ID(), 2);
  }
  Line("ROUTE $NONE$");
  for (const LayerRoutes& routes : walk.layers) {
    routeRecords(routes, 0);
    viaRecords(routes, 0, static_cast<int32_t>(routes.layer->Surface()));
  }
  Line("$ENDROUTES");
}

}  // namespace qsb::gencad
