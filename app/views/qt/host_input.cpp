#include "app/views/qt/host_input.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cmath>

#include <QKeyEvent>
#include <QRect>

#include "platform/ui/control_label.h"

namespace qx {

int HostPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerHostPixel)); }

QRect LabelRect(const platform::ControlLabel& l) {
  return QRect(HostPixels(l.Left), HostPixels(l.Top), HostPixels(l.Width), HostPixels(l.Height));
}

namespace {
QColor ToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

void DrawHostLabel(QPainter& p, const platform::ControlLabel& l) {
  if (!l.Visible || l.Width <= 0 || l.Height <= 0) return;
  const QRect r = LabelRect(l);
  p.fillRect(r, ToQColor(l.BackColor));
  p.setPen(ToQColor(l.ForeColor));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (l.Caption.empty()) return;
  const QString caption = QString::fromLatin1(l.Caption.c_str());
  const QRect inner = r.adjusted(2, 0, -2, 0);
  p.save();
  p.setFont(HostLabelFont(p.font(), l));
  const QFontMetrics metrics = p.fontMetrics();
  p.drawText(inner, HostLabelFlags(metrics, caption, inner.width()), HostLabelShown(metrics, caption, inner.width()));
  p.restore();
}

QFont HostLabelFont(const QFont& base, const platform::ControlLabel& l) {
  QFont font = base;
  if (!l.FontName.empty()) font.setFamily(QString::fromLatin1(l.FontName.c_str()));
  if (std::isfinite(l.FontSize) && l.FontSize > 0 && l.FontSize <= 400) font.setPointSizeF(l.FontSize);
  font.setBold(l.FontBold);
  return font;
}

int HostLabelFlags(const QFontMetrics& metrics, const QString& caption, int width) {
  return metrics.horizontalAdvance(caption) <= width ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

QString HostLabelShown(const QFontMetrics& metrics, const QString& caption, int width) {
  return metrics.elidedText(caption, Qt::ElideRight, width);
}

bool LabelTakes(const platform::ControlLabel& l, const QPoint& at) {
  return l.Visible && l.Enabled && l.Width > 0 && l.Height > 0 && LabelRect(l).contains(at);
}

int32_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int32_t ButtonsOf(Qt::MouseButtons buttons) {
  int32_t b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

int32_t ShiftOf(Qt::KeyboardModifiers modifiers) {
  int32_t s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

namespace {

// Keys of the number pad (Qt tells them by the keypad modifier).
int32_t KeypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

}  // namespace

int32_t KeyCodeOf(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier)
    if (const int32_t k = KeypadCode(key)) return k;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits are the digit's key.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    default: return PunctuationKeyCode(key);
  }
}

int32_t PunctuationKeyCode(int key) {
  // Punctuation of a US keyboard, shifted or not.
  switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

int32_t KeyCodeOf(const QKeyEvent& event) { return KeyCodeOf(event.key(), event.modifiers()); }

Qt::CursorShape CursorOf(int32_t pointer) {
  switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;  // 0 default, 1 arrow, 4 icon
  }
}

}  // namespace qx
