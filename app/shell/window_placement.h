#pragma once
// Where the main window puts its tool windows and itself, in twips: a tool window tiled over the
// lower part of the main window, a window shown next to it, the window tiled to the screen and
// the horizontal splitter's reset. Every result stays on the screen and no size is negative,
// whatever the window's state (a minimised main window has an inner size of 0).
#include <string>

namespace qx {

struct TwipRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Twips of the lowest part of the main window a tiled tool window keeps below the splitter.
inline constexpr double kTileMinLowerPane = 2000;
// How far right of and below the main window's corner a window is shown.
inline constexpr double kShowFormOffset = 1200;

// The horizontal splitter's top for a tiled tool window: the window's height above the inner
// bottom when sizeToWindow is set, then raised so that at least 2000 twips stay below it (never
// above the top of the inner area).
double gfTileSplitterTop(double innerHeight, double splitterTop, double windowHeight, bool sizeToWindow);

struct TileFormInputs {
  TwipRect outer;        // the main window: Left, Top, Width, Height
  double innerWidth = 0;   // ScaleWidth
  double innerHeight = 0;  // ScaleHeight
  TwipRect viewPort;     // gsngViewPortLeft, Top, Width, Height (inner units)
  double splitterTop = 0;
  double toolbarHeight = 0;
};
// The tiled window's rectangle in outer units, under the view port and over the lower pane,
// clamped into the screen.
TwipRect gfTileFormRect(const TileFormInputs& in, const TwipRect& screen);

// A window of the given size shown next to the main window: 1200 twips right of and below its
// top-left corner, moved back into the screen when it would leave it.
TwipRect gfShowFormRect(const TwipRect& mainWindow, double width, double height, const TwipRect& screen);

// "Tile To Screen": the screen's available area (the room the desktop leaves to windows).
TwipRect gfTileToScreenRect(const TwipRect& availableArea);

// "Reset Internal Sizing": the horizontal splitter's top from the stored "HSplitterTop" (text;
// empty or not a number takes 0.7 of the inner height), below 2000 twips on an inner height over
// 10000 0.7 of the inner height, and at least 2000.
double gfResetHSplitterTop(const std::string& stored, double innerHeight);

}  // namespace qx
