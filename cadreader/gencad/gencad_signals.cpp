// The GenCAD signals (nets with their component pins), tracks (line descriptions of the track
// widths) and routes (traces per layer, vias and test pads of a net).
#include <memory>
#include <string>

#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/gencad/gencad_frame.h"
#include "cadreader/gencad/gencad_names.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

qsb::Nets& BoardNets() {
  auto board = ImportContext().gCircuitBoard;
  if (!board || !board->Nets()) Fail("no current board");
  return *board->Nets();
}

// The board's net of that name (or alias), else a new net of the class "SIGNAL".
std::shared_ptr<qsb::Net> NetNamed(const std::string& name) {
  qsb::Nets& nets = BoardNets();
  if (auto net = ReadNames().LookUpNet(nets, name)) return net;
  auto net = nets.Route(name, "SIGNAL");
  if (!net) Fail("net not added");
  ReadNames().AddedNet(nets, net);
  return net;
}

// A "PADDEF" pad stack that names no layers takes the layer of its first use.
void TakeLayer(const std::string& padStack, const std::string& layer) {
  qsb::PadStacks* stacks = ImportContext().gPadStacks;
  if (!stacks) Fail("no pad stack library");
  auto stack = stacks->Item(padStack);
  if (!stack) Fail("no pad stack");
  if (stack->PadStackType() == "PADDEF" && stack->LayersRef().empty()) stack->SetLayersRef(layer);
}

}  // namespace

void LoadSignalsSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Signals";
  DRImportContext& c = ImportContext();
  std::string signal;
  std::shared_ptr<qsb::Net> net;
  auto noConnectSignal = [&] { return c.gbvCreateNoConnect && platform::EqualsNoCase(signal, "$NONE$"); };

  WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "SIGNAL")) {
      net.reset();
      signal.clear();
      Step(block, kName, [&] {
        signal = w.At(1);
        if (!noConnectSignal()) net = NetNamed(signal);
      });
    } else if (w.Is(0, "NODE")) {
      std::string pin;
      Step(block, kName, [&] { pin = pfRemoveNonAsciiChrs(w.At(2)); });
      if (noConnectSignal())
        Step(block, kName, [&] { net = NetNamed(gfDRGetNoConnectNetName(w.At(1) + "_" + pin)); });
      Step(block, kName, [&] {
        if (!net) Fail("no signal");
        net->CompPin(w.At(1), pin, "", "");
      });
    }
  });
}

void LoadTracksSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Tracks";
  WalkSection(block, endWord, [&](const Words& w) {
    if (!w.Is(0, "TRACK")) return;
    Step(block, kName, [&] {
      qsb::Primitives* primitives = ImportContext().gPrimitives;
      if (!primitives) Fail("no primitive library");
      primitives->LineDesc("TR" + w.At(1), w.At(2));
    });
  });
}

void LoadRoutesSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Routes";
  std::shared_ptr<qsb::Net> net;
  std::shared_ptr<qsb::GCPolyLineBuilder> path;
  std::shared_ptr<qsb::GCPolyGon> polyline;
  std::string track, layer, lastX, lastY;

  WalkSection(block, endWord, [&](const Words& w) {
    auto step = [&](auto&& f) { Step(block, kName, f); };
    auto currentNet = [&]() -> qsb::Net& {
      if (!net) Fail("no route");
      return *net;
    };
    // Files write LAYER and TRACK only where they change: a route's first segment without a
    // LAYER line of its own goes on the layer the route before it ended on.
    auto currentPolyline = [&]() -> qsb::GCPolyGon& {
      if (!polyline && net && !layer.empty()) {
        path = net->Path(layer, "", "");
        if (path) polyline = path->RoutePolyLine(track);
      }
      if (!polyline) Fail("no layer");
      return *polyline;
    };
    if (w.Is(0, "ROUTE")) {
      net.reset();
      path.reset();
      polyline.reset();
      lastX.clear();
      lastY.clear();
      step([&] { net = NetNamed(w.At(1)); });
    } else if (w.Is(0, "TRACK")) {
      step([&] {
        track = "TR" + w.At(1);
        if (!path) return;
        polyline = path->RoutePolyLine(track);
        lastX.clear();
        lastY.clear();
      });
    } else if (w.Is(0, "LAYER")) {
      polyline.reset();
      lastX.clear();
      lastY.clear();
      step([&] {
        layer = w.At(1);
        path = currentNet().Path(layer, "", "");
        if (!path) Fail("no path");
        polyline = path->RoutePolyLine(track);
      });
    } else if (w.Is(0, "LINE")) {
      step([&] {
        // The words are read where they stand in the line: a segment copies no text but its end.
        if (w.Count() < 5) Fail("missing word");
        gsDRAddPDLineTo(currentPolyline(), lastX, lastY, w.View(1), w.View(2), w.View(3), w.View(4));
        lastX.assign(w.View(3));
        lastY.assign(w.View(4));
      });
    } else if (w.Is(0, "ARC")) {
      step([&] {
        if (w.Count() < 7) Fail("missing word");
        gsDRAddPDCircArcTo(currentPolyline(), lastX, lastY, w.View(1), w.View(2), w.View(5), w.View(6),
                           w.View(3), w.View(4), "");
        lastX.assign(w.View(3));
        lastY.assign(w.View(4));
      });
    } else if (w.Is(0, "VIA")) {
      step([&] { TakeLayer(w.At(1), w.At(4)); });
      step([&] {
        const std::string name = w.Count() >= 7 ? w.Param(6) : std::string();
        const std::string position = gfDRBuildPlaceString(w.At(2), w.At(3), "", "");
        // Plain numbers are read here once; the position text only tells the net's vias apart.
        float x = 0, y = 0;
        if (gfDRPlainDimension(w.View(2), x) && gfDRPlainDimension(w.View(3), y))
          currentNet().ViaAt(name, w.At(1), position, x, y);
        else
          currentNet().Via(name, w.At(1), "", "", position);
      });
    } else if (w.Is(0, "TESTPAD")) {
      const int32_t side = pfGetLayerSide(layer);
      if (side != 1 && side != 2) return;
      qsb::PadStacks* stacks = ImportContext().gPadStacks;
      const std::string& pad = w.Param(1);
      if (!stacks || pad.empty()) return;
      auto stack = stacks->Item(pad + (side == 1 ? "_TOP" : "_BOTTOM"));
      if (!stack) stack = stacks->Item(pad);
      if (!stack) return;
      step([&] {
        const std::string name = w.Count() >= 7 ? w.Param(6) : std::string();
        currentNet().TestPad(name, stack->Key(), "", "PREFERRED",
                            gfDRBuildPositionString(w.At(2), w.At(3), w.At(4)));
      });
    }
  });
}

}  // namespace qdr::gencad
