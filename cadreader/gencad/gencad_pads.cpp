// The GenCAD pads and pad stacks: pad shapes become primitives, every pad a drilled pad stack or a
// surface pad definition with its top and bottom pad stacks; the layered pad stacks get their
// holes, pads and a layer set of the same name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/gencad/gencad_frame.h"
#include "cadreader/gencad/gencad_outline.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

qsb::Primitives& Primitives() {
  qsb::Primitives* p = ImportContext().gPrimitives;
  if (!p) Fail("no primitive library");
  return *p;
}

qsb::PadStacks& PadStacks() {
  qsb::PadStacks* p = ImportContext().gPadStacks;
  if (!p) Fail("no pad stack library");
  return *p;
}

// The sum of two texts' values, rounded to single, as text.
std::string SumText(const std::string& a, const std::string& b) {
  return gfDRNumberText(SingleOf(gfDRLeadingValue(a) + gfDRLeadingValue(b)));
}

// A drill text that is a number above 0 makes a drilled pad.
bool Drilled(const std::string& drill) { return gfDRLeadingValue(drill) > 0; }

// The hole of a drill: the circle primitive D & "HD".
std::string HolePrimitive(const std::string& drill) {
  const std::string name = drill + "HD";
  Primitives().CircleDef(name, drill);
  return name;
}

// The outline of a polygon pad, drawn once the pad's segments are all read: segments that close
// only when some are taken end to start are put in that order first.
// `judged`: an unclosed outline is logged against the current line and becomes the default
// square; at the end of the file the outline stays as drawn.
void DrawPadPolygon(Block& block, const std::string& pad, std::vector<OutlineSegment> segments,
                    bool judged = true) {
  static constexpr const char* kName = "Pads";
  if (segments.empty()) return;
  const int32_t at = block.cursor;
  Step(block, kName, [&] {
    if (pad.empty()) Fail("no pad");
    // A pad defined again starts from an empty outline.
    if (Primitives().Item(pad)) Primitives().Remove(pad);
    auto polygon = Primitives().PolyGonDef(pad);
    if (!polygon) Fail("no pad polygon");
    if (gfChainOutline(segments)) {
      // Chained ends meet by value: each segment starts with the very texts the last one ended on.
      for (size_t i = 1; i < segments.size(); ++i) {
        segments[i].x1 = segments[i - 1].x2;
        segments[i].y1 = segments[i - 1].y2;
      }
    }
    std::string lastX, lastY;
    for (const OutlineSegment& s : segments) {
      if (s.arc)
        gsDRAddPDCircArcTo(*polygon, lastX, lastY, s.x1, s.y1, s.xc, s.yc, s.x2, s.y2,
                           s.reversed ? "CLKW" : "");
      else
        gsDRAddPDLineTo(*polygon, lastX, lastY, s.x1, s.y1, s.x2, s.y2);
      lastX = s.x2;
      lastY = s.y2;
    }
    if (polygon->Closed() || !judged) return;
    gsDRLogError("Syntax Error: PolyGon Not Closed Bofore Line " + platform::FormatInt(at) + ", " + block.Line(),
                 kName, block.lines, at);
    psAddDefaultPinPolyDef(*polygon);
  });
}

// Whether a drilled pad stack whose pads lie on these layers needs its hole put through the board
// in place of the span of its layer set: its pads reach no inner conductor and at most one outer
// one (the pins of a single-sided board, a bare hole), a span that would drill nothing. Pads on
// both sides or on "ALL" span the board already; pads on inner conductors give a blind or buried
// hole of their span.
bool ThroughInsteadOfSpan(const qsb::Layers& layers, const std::string& layerList) {
  bool top = false, bottom = false, inner = false;
  size_t start = 0;
  while (start <= layerList.size()) {
    size_t bar = layerList.find('|', start);
    if (bar == std::string::npos) bar = layerList.size();
    const std::string name = layerList.substr(start, bar - start);
    start = bar + 1;
    if (name.empty()) continue;
    if (platform::EqualsNoCase(name, "ALL")) return false;
    std::string side, type;
    if (auto layer = layers.Item(name)) {
      if (layer->LayerType() != qsb::qviLayerTypes::qvLTConductor) continue;
      side = layer->Surface() == qsb::qviSides::qvTop      ? "TOP"
             : layer->Surface() == qsb::qviSides::qvBottom ? "BOTTOM"
                                                           : "INTERNAL";
    } else {
      const PadStackLayerWords words = gfPadStackLayerWords(name);
      if (words.type != "CONDUCTOR") continue;
      side = words.side;
    }
    if (side == "TOP")
      top = true;
    else if (side == "BOTTOM")
      bottom = true;
    else
      inner = true;
  }
  return !inner && !(top && bottom);
}

}  // namespace

void psAddDefaultPinPolyDef(const qsb::GCPolyGon& polygon) {
  const qsb::Header* header = ImportContext().gHeader;
  const float factor = header ? header->ConversionFactor() : 1.0f;
  const std::string side = gfDRNumberText(factor > 0 ? gfDRSingle(0.005 / factor) : 0.005f);
  const std::string key = polygon.Key();
  Primitives().Remove(key);
  Primitives().RectCenterDef(key, side, side);
}

void psGetRectCornerDefCoordinates(const std::string& x, const std::string& y, const std::string& w,
                                   const std::string& h, std::string& corner1, std::string& corner2) {
  corner1 = gfDRBuildXYString(x, y);
  corner2 = gfDRBuildXYString(SumText(x, w), SumText(y, h));
}

void psGetRectCornerCoordinates(const std::string& x, const std::string& y, const std::string& w,
                                const std::string& h, std::string& c1, std::string& c2, std::string& c3,
                                std::string& c4) {
  const std::string right = SumText(x, w), top = SumText(y, h);
  c1 = gfDRBuildXYString(x, y);
  c2 = gfDRBuildXYString(x, top);
  c3 = gfDRBuildXYString(right, top);
  c4 = gfDRBuildXYString(right, y);
}

void LoadPadsSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Pads";
  const std::string defaultDrill = pfDefaultDrillDiam(ImportContext().gHeader);
  std::string pad;
  std::vector<OutlineSegment> segments;  // the LINE and ARC lines of the current pad

  const bool ended = WalkSection(block, endWord, [&](const Words& w) {
    auto step = [&](auto&& f) { Step(block, kName, f); };
    if (w.Is(0, "PAD")) {
      DrawPadPolygon(block, pad, std::exchange(segments, {}));
      pad.clear();
      std::string drill;
      step([&] { pad = w.At(1); });
      step([&] {
        drill = w.At(3);
        if (drill == "-1") drill = defaultDrill;
      });
      step([&] {
        if (pad.empty()) Fail("no pad");
        auto& stacks = PadStacks();
        if (Drilled(drill)) {
          auto stack = stacks.PadStack(pad);
          if (!stack) Fail("pad stack not added");
          stacks.HoleDef(pad + "HD", "ELECTRICAL", HolePrimitive(drill), "", "", "ALL");
          stack->HoleRef(pad + "HD", "");
          stack->Pad("ALL", pad, "", "", "", "", "");
        } else {
          stacks.PadDef(pad, "TOP", pad);
          for (const char* side : {"TOP", "BOTTOM"}) {
            auto stack = stacks.PadStack(pad + "_" + side);
            if (!stack) Fail("pad stack not added");
            stack->Pad(side, pad, "", "", "", "", "(0,0)");
            stack->Pad(std::string("SOLDERMASK_") + side, pad, "", "", "", "", "(0,0)");
          }
        }
      });
      if (w.Is(2, "UNKNOWN"))
        step([&] {
          if (pad.empty()) Fail("no pad");
          Primitives().CircleDef(pad, defaultDrill);
        });
    } else if (w.Is(0, "CIRCLE")) {
      step([&] {
        if (pad.empty()) Fail("no pad");
        const std::string diameter = gfDRNumberText(SingleOf(2 * gfDRLeadingValue(w.At(3))));
        segments.clear();  // the later geometry line defines the pad
        Primitives().CircleDef(pad, diameter);
      });
    } else if (w.Is(0, "RECTANGLE")) {
      step([&] {
        if (pad.empty()) Fail("no pad");
        std::string c1, c2;
        psGetRectCornerDefCoordinates(w.At(1), w.At(2), w.At(3), w.At(4), c1, c2);
        segments.clear();
        Primitives().RectCornerDef(pad, c1, c2);
      });
    } else if (w.Is(0, "LINE") || w.Is(0, "ARC")) {
      step([&] {
        if (pad.empty()) Fail("no pad");
        OutlineSegment s;
        s.arc = w.Is(0, "ARC");
        s.x1 = w.At(1);
        s.y1 = w.At(2);
        s.x2 = w.At(3);
        s.y2 = w.At(4);
        if (s.arc) {
          s.xc = w.At(5);
          s.yc = w.At(6);
        }
        segments.push_back(std::move(s));
      });
    }
  });
  // At the end word the last pad's outline is judged against that line; a file that ends inside
  // the section keeps the outline as it was drawn.
  DrawPadPolygon(block, pad, std::move(segments), ended);
}

void LoadPadStacksSection(Block& block, const std::string& endWord, const std::string& defaultDrill) {
  static constexpr const char* kName = "Pad Stacks";
  std::shared_ptr<qsb::PadStack> stack;
  std::string pendingSet, pendingLayers, pendingHole;
  // The drilled stack's layer set, and its hole on that set (or through the board).
  auto handOn = [&] {
    if (pendingSet.empty()) return;
    Step(block, kName, [&] {
      auto board = ImportContext().gCircuitBoard;
      if (!board) Fail("no current board");
      gfDRAddLayerSet(pendingSet, pendingLayers, board->Layers());
      PadStacks().HoleDef(pendingSet + "HD", "ELECTRICAL", pendingHole, "", "",
                          ThroughInsteadOfSpan(*board->Layers(), pendingLayers) ? "ALL" : pendingSet);
    });
    pendingSet.clear();
    pendingLayers.clear();
    pendingHole.clear();
  };

  WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "PADSTACK")) {
      handOn();
      pendingLayers.clear();
      stack.reset();
      Step(block, kName, [&] {
        const std::string& name = w.At(1);
        auto& stacks = PadStacks();
        stack = stacks.PadStack(name);
        if (!stack) Fail("pad stack not added");
        std::string drill = w.Count() < 3 ? std::string("0") : w.Param(2);
        if (drill == "-1") drill = defaultDrill;
        if (!Drilled(drill)) return;
        pendingHole = HolePrimitive(drill);
        pendingSet = name;
        stack->HoleRef(name + "HD", "");
      });
    } else if (w.Is(0, "PAD") && w.Count() >= 5) {
      Step(block, kName, [&] {
        if (!stack) Fail("no pad stack");
        stack->Pad(w.Param(2), w.Param(1), "", "", "", "", gfDRBuildPositionString("", "", w.Param(3)));
      });
      pendingLayers += "|" + w.Param(2);
      psAddLayerToArray(w.Param(2));
    }
  });
  // The pending layer set is handed on at the end word, and also when the file ends first.
  handOn();
}

}  // namespace qdr::gencad
