#pragma once
// Where the main window puts its tool windows and itself, in twips: a tool window tiled over the
// lower part of the main window, a window shown next to it, the window tiled to the screen and
// the horizontal splitter's reset. Every result stays on the screen and no size is negative,
// whatever the window's state (a minimised main window has an inner size of 0).
#include <string>

namespace qx {

struct WindowRect {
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
  WindowRect outer;        // the main window: Left, Top, Width, Height
  double innerWidth = 0;   // ScaleWidth
  double innerHeight = 0;  // ScaleHeight
  WindowRect viewPort;     // gsngViewPortLeft, Top, Width, Height (inner units)
  double splitterTop = 0;
  double toolbarHeight = 0;
};
// The tiled window's rectangle in outer units, under the view port and over the lower pane,
// clamped into the screen.
WindowRect gfTileFormRect(const TileFormInputs& in, const WindowRect& screen);

// A window of the given size shown next to the main window: 1200 twips right of and below its
// top-left corner, moved back into the screen when it would leave it.
WindowRect gfShowFormRect(const WindowRect& mainWindow, double width, double height,
                          const WindowRect& screen);

// "Tile To Screen": the screen's available area (the room the desktop leaves to windows).
WindowRect gfTileToScreenRect(const WindowRect& availableArea);

// The main window as TileForm sees it (twips).
class TileFormMain {
 public:
  virtual ~TileFormMain() = default;
  virtual double InnerWidth() const = 0;
  virtual double InnerHeight() const = 0;
  virtual WindowRect Outer() const = 0;
  virtual WindowRect Screen() const = 0;
  virtual double HSplitterTop() const = 0;
  // Places the horizontal splitter, shows it and lays the view ports out again.
  virtual void SetHSplitterTop(double top) = 0;
  virtual WindowRect ViewPort() const = 0;  // gsngViewPortLeft, Top, Width, Height
  virtual double ToolbarHeight() const = 0;
};
// The tool window TileForm places.
class TileFormWindow {
 public:
  virtual ~TileFormWindow() = default;
  virtual std::string Name() const = 0;
  virtual double Height() const = 0;
  // Moves to the rectangle and shows modeless, owned by the main window.
  virtual void MoveAndShow(const WindowRect& rect) = 0;
};
// Places a tool window over the lower part of the main window and shows it; each step on its own
// (a failing step is skipped). The window's name becomes `lastTiled`.
void TileForm(TileFormMain& main, TileFormWindow& window, bool& sizeToWindow, std::string& lastTiled);

// "Reset Internal Sizing": the horizontal splitter's top from the stored "HSplitterTop" (text;
// empty or not a number takes 0.7 of the inner height), below 2000 twips on an inner height over
// 10000 0.7 of the inner height, and at least 2000; never past 0.85 of the inner height (as a
// drag of the splitter holds it).
double gfResetHSplitterTop(const std::string& stored, double innerHeight);

}  // namespace qx
