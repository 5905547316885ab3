#pragma once
// Drawing one surface call on a QPainter (shared by the raster surface and the printer). The
// call comes in device pixels (DrawingSurface::InPixels).
#include <QColor>
#include <QFont>
#include <QRgb>
#include <QString>
#include <string>

#include "platform/ui/surface.h"

class QPainter;
class QPaintDevice;

namespace platform::qtpaint {

QColor ToQColor(int32_t color);
int32_t FromQRgb(QRgb rgb);
// The family a font name draws with: the named family where the desktop has it; for the families
// of the Windows desktop that reports and views name (Arial, Courier, Times and their "New"
// forms), else their metric-compatible Liberation family, else the desktop's own fixed or general
// font; any other name as named (the desktop's font matching then picks). An empty name is Arial.
// So a printed page reads the same whatever other fonts the desktop has.
QString FamilyFor(const std::string& name);
// The Qt font of a font description at the device's resolution (its family through FamilyFor);
// antialiasing off so that inverting pens stay exact.
QFont ToQFont(const FontSpec& font);
// Sets the painter's mode for a draw mode; false for Nop (nothing to draw).
bool ApplyDrawMode(QPainter& painter, DrawMode mode);
// Text metrics in pixels on the device.
double TextWidthPixels(const FontSpec& font, QPaintDevice* device, std::string_view line);
double LineHeightPixels(const FontSpec& font, QPaintDevice* device);
// Draws the call (every kind except FloodFill, Cls and the printer's page calls).
void Paint(QPainter& painter, const DrawCall& pixelCall);
// An outlined box of a two-pixel solid pen on a raster device, drawn as its fill and the bands of
// its frame: the pixels Paint gives (the stroker's round joins at whole-pixel corners cover the
// same square frame) at a fraction of the cost. False, and nothing drawn, for any other call.
bool PaintTwoPixelFrameBox(QPainter& painter, const DrawCall& pixelCall);

}  // namespace platform::qtpaint
