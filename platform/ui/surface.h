#pragma once
// The drawing surface the renderers draw on: a window, an image or the printer. Coordinates are
// in the user scale (ScaleLeft/Top at the upper-left corner, ScaleWidth/Height signed so that Y
// can run upwards); until Scale() or a Scale* setter is used the scale is the pixel grid.
// The surface keeps the drawing state (colours, pen, fill, font, current position) and carries
// out the state rules of every call itself; each call then reaches the device as one DrawCall
// (Render), in user units with a snapshot of the state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"

namespace platform {

// Raster operations of the pen, codes 1 to 16.
enum class DrawMode : int32_t {
  Blackness = 1,
  NotMergePen = 2,
  MaskNotPen = 3,
  NotCopyPen = 4,
  MaskPenNot = 5,
  Invert = 6,
  XorPen = 7,
  NotMaskPen = 8,
  MaskPen = 9,
  NotXorPen = 10,
  Nop = 11,
  MergeNotPen = 12,
  CopyPen = 13,
  MergePenNot = 14,
  MergePen = 15,
  Whiteness = 16,
};

enum class FillStyle : int32_t {
  Solid = 0,
  Transparent = 1,
  HorizontalLine = 2,
  VerticalLine = 3,
  UpwardDiagonal = 4,
  DownwardDiagonal = 5,
  Cross = 6,
  DiagonalCross = 7,
};

enum class DrawStyle : int32_t {
  Solid = 0,
  Dash = 1,
  Dot = 2,
  DashDot = 3,
  DashDotDot = 4,
  Transparent = 5,
  InsideSolid = 6,
};

// Units for ScaleX/ScaleY conversions.
enum class ScaleUnits : int32_t {
  User = 0,
  Twip = 1,
  Point = 2,
  Pixel = 3,
  Inch = 5,
  Millimeter = 6,
  Centimeter = 7
};

// How FloodFill finds its area: up to a border of the given colour, or across the surface of it.
enum class FloodFillType : int32_t { Border = 0, Surface = 1 };

// The drawing state at the time of a call.
struct SurfaceState {
  int32_t foreColor = 0;
  int32_t fillColor = 0;
  int32_t backColor = 0xFFFFFF;
  FillStyle fillStyle = FillStyle::Transparent;
  int32_t drawWidth = 1;
  DrawStyle drawStyle = DrawStyle::Solid;
  DrawMode drawMode = DrawMode::CopyPen;
  bool fontTransparent = true;
  FontSpec font;
};

enum class DrawKind : int32_t {
  Line,       // x1 y1 x2 y2
  Box,        // x1 y1 x2 y2; `filled` with the line colour
  Circle,     // x y radius aspect
  Arc,        // x y radius start end (radians, 0..2pi) radiusAtStart radiusAtEnd aspect
  Pie,        // x y radius start end aspect
  Point,      // x y
  Polygon,    // x1 y1 x2 y2 ... ; `filled` with the fill colour and style
  FloodFill,  // x y type; `color` is the border or surface colour
  Text,       // x y; `text`
  Cls,
  NewPage,  // printers
  EndDoc,
  KillDoc,
};

// One call as it reached the device.
struct DrawCall {
  DrawKind kind = DrawKind::Line;
  std::vector<double> args;  // user units and radians, as listed for the kind
  std::string text;
  int32_t color = 0;  // the colour the call draws with (fore colour unless given)
  bool filled = false;
  SurfaceState state;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Size of the drawing area in pixels, and the device's pixels per inch.
  virtual int32_t PixelWidth() const = 0;
  virtual int32_t PixelHeight() const = 0;
  virtual double PixelsPerInch() const = 0;
  // Twips (1/1440 inch) per device pixel.
  double TwipsPerPixelX() const { return 1440.0 / PixelsPerInch(); }
  double TwipsPerPixelY() const { return 1440.0 / PixelsPerInch(); }
  // The widest pen a surface takes, in pixels.
  static constexpr int32_t kMaxDrawWidth = 32767;

  // User scale. Setting one of these (or Scale) makes the scale a user scale, which then stays
  // when the surface changes size; a zero width or height raises invalid-property-value.
  double ScaleLeft() const { return left_; }
  double ScaleTop() const { return top_; }
  double ScaleWidth() const { return userScale_ ? width_ : PixelWidth(); }
  double ScaleHeight() const { return userScale_ ? height_ : PixelHeight(); }
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);
  // (x1, y1) becomes the upper-left corner and (x2, y2) the lower-right corner.
  void Scale(double x1, double y1, double x2, double y2);
  // Back to the pixel grid.
  void ScalePixels();
  bool UserScale() const { return userScale_; }

  // Positions in user units to pixels and back.
  double UserToPixelX(double x) const;
  double UserToPixelY(double y) const;
  double PixelToUserX(double px) const;
  double PixelToUserY(double py) const;
  // Converts a width (height) between units; user widths keep the sign of the scale.
  double ScaleX(double width, ScaleUnits from, ScaleUnits to) const;
  double ScaleY(double height, ScaleUnits from, ScaleUnits to) const;

  // State. Colours are 24-bit with red in the low byte. Out-of-range values raise
  // invalid-property-value (draw width below 1, a draw mode outside 1..16 ...).
  int32_t ForeColor() const { return state_.foreColor; }
  void SetForeColor(int32_t c) { state_.foreColor = c; }
  int32_t FillColor() const { return state_.fillColor; }
  void SetFillColor(int32_t c) { state_.fillColor = c; }
  int32_t BackColor() const { return state_.backColor; }
  void SetBackColor(int32_t c) { state_.backColor = c; }
  ::platform::FillStyle FillStyle() const { return state_.fillStyle; }
  void SetFillStyle(::platform::FillStyle s);
  int32_t DrawWidth() const { return state_.drawWidth; }
  void SetDrawWidth(int32_t w);
  ::platform::DrawStyle DrawStyle() const { return state_.drawStyle; }
  void SetDrawStyle(::platform::DrawStyle s);
  ::platform::DrawMode DrawMode() const { return state_.drawMode; }
  void SetDrawMode(::platform::DrawMode m);
  bool FontTransparent() const { return state_.fontTransparent; }
  void SetFontTransparent(bool t) { state_.fontTransparent = t; }
  const FontSpec& Font() const { return state_.font; }
  void SetFont(const FontSpec& f);
  const SurfaceState& State() const { return state_; }

  // The current drawing position in user units.
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }

  // A line; the current position moves to its end.
  void Line(double x1, double y1, double x2, double y2, std::optional<int32_t> color = {});
  // A line from the current position.
  void LineTo(double x2, double y2, std::optional<int32_t> color = {});
  // A rectangle with corners (x1, y1) and (x2, y2); `filled` fills it with the line colour,
  // otherwise the inside takes the fill style and fill colour. The current position moves to
  // (x2, y2).
  void Box(double x1, double y1, double x2, double y2, bool filled, std::optional<int32_t> color = {});
  // A circle (an ellipse when aspect is not 1: the vertical radius is radius * aspect); filled
  // by the fill style. The current position moves to the centre.
  void Circle(double x, double y, double radius, std::optional<int32_t> color = {}, double aspect = 1.0);
  // An arc counter-clockwise from `start` to `end` (radians, -2pi..2pi). A negative angle draws
  // a radius to that end of the arc; both negative make a pie wedge filled by the fill style.
  // Angles outside -2pi..2pi raise invalid-argument. The current position moves to the centre.
  void Arc(double x, double y, double radius, double start, double end, std::optional<int32_t> color = {},
           double aspect = 1.0);
  // A pie wedge from `start` to `end` (radians, 0..2pi).
  void Pie(double x, double y, double radius, double start, double end, std::optional<int32_t> color = {},
           double aspect = 1.0);
  // Sets one point; the current position moves to it.
  void PSet(double x, double y, std::optional<int32_t> color = {});
  // The colour of the point at (x, y); -1 outside the surface.
  int32_t Point(double x, double y) const;
  // A closed polygon through the points (x, y pairs); `filled` fills it by the fill style.
  void Polygon(const std::vector<double>& xy, bool filled, std::optional<int32_t> color = {});
  // Fills with the fill colour and style from (x, y).
  void FloodFill(double x, double y, int32_t color, FloodFillType type = FloodFillType::Border);
  // Text at the current position. With `newLine` the position then goes to the start of the
  // next line (ScaleLeft, CurrentY + TextHeight); without, it moves past the text
  // (CurrentX + TextWidth).
  void Print(std::string_view text, bool newLine = true);
  // Text at (x, y); the current position does not move.
  void DrawText(double x, double y, std::string_view text);
  // Size of text in the current font, in user units (widest line; all lines).
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;
  // Clears to the back colour; the current position goes to (0, 0).
  void Cls();

  // Runs of device pixels, each the pixels first .. last (both included) of one row.
  struct PixelRun {
    int32_t row, first, last;
  };
  // Paints the runs in `colour` by the draw mode, each pixel as a filled Box through the centres
  // of its run's end pixels paints it; the current position stays. Devices that draw on their
  // own pixels take the runs at once; false (nothing drawn) from the others, whose callers then
  // draw boxes.
  virtual bool FillPixelRuns(const std::vector<PixelRun>& runs, int32_t colour);

 protected:
  DrawingSurface() = default;
  // Carries out one call on the device.
  virtual void Render(const DrawCall& call) = 0;
  // Text metrics of the device in pixels for the current font.
  virtual double TextWidthPixels(std::string_view line) const = 0;
  virtual double LineHeightPixels() const = 0;
  // Colour of a pixel inside the surface.
  virtual int32_t PixelColor(int32_t px, int32_t py) const = 0;
  // Starts a call of a kind with the current state.
  DrawCall Make(DrawKind kind, std::vector<double> args, std::optional<int32_t> color = {}) const;
  // The call in device pixels, for devices that draw: every point becomes the pixel that holds
  // it (whole numbers, (0, 0) the upper-left pixel), a radius its length in pixels along X
  // (rounded); angles stay as given, which are angles as seen on the device, counter-clockwise.
  DrawCall InPixels(const DrawCall& call) const;

 private:
  double PixelsPer(ScaleUnits units, bool horizontal) const;

  bool userScale_ = false;
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  SurfaceState state_;
  double currentX_ = 0, currentY_ = 0;
};

// A surface that is a picture in memory and can be saved as a file.
class RasterSurface : public DrawingSurface {
 public:
  // Writes the picture: as BMP when the file name ends in ".bmp" (any case), else as PNG. The
  // file is replaced only when the whole picture was written; a path that cannot be written
  // raises path/file-access naming it.
  virtual void SavePicture(const std::string& path) const = 0;
  // Writes the picture as BMP to exactly the path given, whatever the name ends with; written
  // and failing as SavePicture.
  virtual void SaveBitmap(const std::string& path) const = 0;
};

enum class PrinterOrientation : int32_t { Portrait = 1, Landscape = 2 };

// A printer: the pages of a document are drawn one after the other; NewPage ends a page,
// EndDoc sends the document and KillDoc abandons it.
class PrinterSurface : public DrawingSurface {
 public:
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // The page being drawn, from 1.
  virtual int32_t Page() const = 0;
  virtual PrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(PrinterOrientation o) = 0;
  // Paper size in inches, as oriented.
  virtual double PageWidthInches() const = 0;
  virtual double PageHeightInches() const = 0;
  // The printer's name, and copies per document.
  virtual std::string DeviceName() const { return {}; }
  virtual int32_t Copies() const { return copies_; }
  virtual void SetCopies(int32_t n) { copies_ = n < 1 ? 1 : n; }
  // The paper size code of Windows printer drivers (1 letter, 5 legal, 8 A3, 9 A4, ...). A
  // printer that knows the code takes its paper; others keep the code and their paper.
  virtual int32_t PaperSize() const { return paperSize_; }
  virtual void SetPaperSize(int32_t code) { paperSize_ = code; }
  // Sets the page's width or height in inches as oriented; false when the printer refuses it
  // (a size that is not positive, or a printer with a fixed paper).
  virtual bool SetPageWidthInches(double) { return false; }
  virtual bool SetPageHeightInches(double) { return false; }
  // The paper bin by the codes of Windows printer drivers (1 upper or only one, 2 lower, 3 middle,
  // 4 manual, 5 envelope, 6 envelope manual, 7 automatic, 8 tractor, 9 small format, 10 large
  // format, 11 large capacity, 14 cassette, 15 form source). A printer that has paper sources
  // takes the code as its source; others answer 0 until a code is set, and then keep it.
  virtual int32_t PaperBin() const { return paperBin_; }
  virtual void SetPaperBin(int32_t code) { paperBin_ = code; }
  // Members of Windows printer drivers that printing here has no counterpart for: the driver
  // name, the port and the print quality answer empty or 0 (a recording printer may be given a
  // driver name and a port).
  virtual std::string DriverName() const { return {}; }
  virtual std::string Port() const { return {}; }
  int32_t PrintQuality() const { return 0; }

 private:
  int32_t copies_ = 1;
  int32_t paperSize_ = 1;
  int32_t paperBin_ = 0;
};

}  // namespace platform
