#include "app/shell/window_placement.h"

#include <algorithm>
#include <cmath>

#include "app/shell/main_layout.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

double Finite(double v) { return std::isfinite(v) ? v : 0; }

// The rectangle moved (and if need be shrunk) into the screen.
WindowRect IntoScreen(WindowRect r, const WindowRect& screen) {
  r.width = std::clamp(Finite(r.width), 0.0, std::max(screen.width, 0.0));
  r.height = std::clamp(Finite(r.height), 0.0, std::max(screen.height, 0.0));
  r.left = std::clamp(Finite(r.left), screen.left, screen.left + std::max(screen.width - r.width, 0.0));
  r.top = std::clamp(Finite(r.top), screen.top, screen.top + std::max(screen.height - r.height, 0.0));
  return r;
}

}  // namespace

double gfTileSplitterTop(double innerHeight, double splitterTop, double windowHeight, bool sizeToWindow) {
  innerHeight = std::max(Finite(innerHeight), 0.0);
  double top = Finite(splitterTop);
  if (sizeToWindow) top = innerHeight - Finite(windowHeight);
  if (innerHeight - top < kTileMinLowerPane) top = innerHeight - kTileMinLowerPane;
  return std::clamp(top, 0.0, innerHeight);
}

WindowRect gfTileFormRect(const TileFormInputs& in, const WindowRect& screen) {
  // A ratio of outer to inner units; 1 while the inner area has no size (a minimised window).
  auto ratio = [](double outer, double inner) {
    return inner > 0 && std::isfinite(outer / inner) ? outer / inner : 1.0;
  };
  const double rx = ratio(in.outer.width, in.innerWidth);
  const double ry = ratio(in.outer.height, in.innerHeight);
  WindowRect r;
  r.left = in.viewPort.left * rx + in.outer.left;
  r.top = (in.viewPort.top + in.viewPort.height) * ry + in.outer.top + 300;
  r.width = std::max(in.viewPort.width * rx, 0.0);
  r.height = std::max((in.innerHeight - in.splitterTop - in.toolbarHeight - 40) * ry, 0.0);
  return IntoScreen(r, screen);
}

WindowRect gfShowFormRect(const WindowRect& mainWindow, double width, double height,
                          const WindowRect& screen) {
  return IntoScreen({mainWindow.left + kShowFormOffset, mainWindow.top + kShowFormOffset, width, height},
                    screen);
}

WindowRect gfTileToScreenRect(const WindowRect& availableArea) {
  WindowRect r = availableArea;
  r.width = std::max(Finite(r.width), 0.0);
  r.height = std::max(Finite(r.height), 0.0);
  return r;
}

void TileForm(TileFormMain& main, TileFormWindow& window, bool& sizeToWindow, std::string& lastTiled) {
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  step([&] {
    main.SetHSplitterTop(
        gfTileSplitterTop(main.InnerHeight(), main.HSplitterTop(), window.Height(), sizeToWindow));
  });
  WindowRect rect;
  bool placed = false;
  step([&] {
    TileFormInputs in;
    in.outer = main.Outer();
    in.innerWidth = main.InnerWidth();
    in.innerHeight = main.InnerHeight();
    in.viewPort = main.ViewPort();
    in.splitterTop = main.HSplitterTop();
    in.toolbarHeight = main.ToolbarHeight();
    rect = gfTileFormRect(in, main.Screen());
    placed = true;
  });
  step([&] {
    if (placed) window.MoveAndShow(rect);
  });
  step([&] { lastTiled = window.Name(); });
}

double gfResetHSplitterTop(const std::string& stored, double innerHeight) {
  innerHeight = std::max(Finite(innerHeight), 0.0);
  double top = 0;
  if (!platform::TryParseDouble(stored, top) || !std::isfinite(top)) top = 0.7 * innerHeight;
  if (top < kTileMinLowerPane && innerHeight > 10000) top = 0.7 * innerHeight;
  if (top < kTileMinLowerPane) top = kTileMinLowerPane;
  // A stored top past the window (saved in a taller one) would leave the design centre under
  // its bottom edge.
  return gfHoldHSplitterTop(top, innerHeight);
}

}  // namespace qx
