#pragma once
// What the Qt hosts of the view controls hand the controls: button and shift states, key codes
// and pointer shapes in the controls' own numbering, and twips for widget pixels.
#include <cstdint>

#include <Qt>

class QFont;
class QFontMetrics;
class QKeyEvent;
class QPainter;
class QString;
class QPoint;
class QRect;

namespace platform {
struct ControlLabel;
}

namespace qx {

// Twips per widget pixel (96 pixels per inch).
inline constexpr double kTwipsPerHostPixel = 15.0;

// Whole widget pixels of a length in twips.
int HostPixels(double twips);
// The rectangle of a label in widget pixels.
QRect LabelRect(const platform::ControlLabel& label);

// How a caption fits a label `width` pixels wide: whole and centred when it fits, else its start
// (the part's designator of a hover text) left-aligned and cut at the end with "...".
int HostLabelFlags(const QFontMetrics& metrics, const QString& caption, int width);
QString HostLabelShown(const QFontMetrics& metrics, const QString& caption, int width);
// The font a label's caption is drawn in: the widget's font at the label's size and weight.
QFont HostLabelFont(const QFont& base, const platform::ControlLabel& label);
// Draws a label or command button of a control as its state says (nothing when hidden).
void DrawHostLabel(QPainter& painter, const platform::ControlLabel& label);
// Whether a shown, enabled label takes a click at a point of the widget.
bool LabelTakes(const platform::ControlLabel& label, const QPoint& at);

// Button numbers of the controls: 1 left, 2 right, 4 middle (a set of them ORed for a move).
int32_t ButtonOf(Qt::MouseButton button);
int32_t ButtonsOf(Qt::MouseButtons buttons);
// Shift bits of the controls: 1 Shift, 2 Ctrl, 4 Alt.
int32_t ShiftOf(Qt::KeyboardModifiers modifiers);
// The control's key code (the virtual-key numbers: 27 Esc, 33 to 40 PageUp .. Down arrow,
// 48-57 digits, 65-90 letters, 112-135 F1-F24 ...) of a Qt key; 0 for a key without one.
int32_t KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
int32_t KeyCodeOf(const QKeyEvent& event);
// The key code of a punctuation key by the key it is on (a US layout's unshifted and shifted
// marks: 186-192, 219-222); 0 for any other key.
int32_t PunctuationKeyCode(int qtKey);
// The Qt cursor of a control's pointer number (qviMousePointers numbering, 0 to 15).
Qt::CursorShape CursorOf(int32_t pointer);

}  // namespace qx
