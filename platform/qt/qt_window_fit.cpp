#include "platform/qt/qt_window_fit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// The frame the desktop gives the window: its own once it has one, else its owner's.
QMargins FrameMargins(const QWidget& window) {
  const QMargins own = FrameOf(window);
  if (!own.isNull()) return own;
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  return owner && owner->isVisible() ? FrameOf(*owner) : QMargins();
}

// The start of a span of `size` kept inside [lo, lo + room): at lo when it does not fit.
int KeptInside(int start, int size, int lo, int room) {
  if (start + size > lo + room) start = lo + room - size;
  return std::max(start, lo);
}

}  // namespace

void FitWindowToScreen(QWidget& window) {
  if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
    return;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
  const QSize size = window.size().boundedTo(most).expandedTo(window.minimumSize());
  if (size != window.size()) window.resize(size);
  const int width = size.width() + frame.left() + frame.right();
  const int height = size.height() + frame.top() + frame.bottom();
  // pos() of a window is its frame's corner.
  const QPoint at(KeptInside(window.x(), width, room.left(), room.width()),
                  KeptInside(window.y(), height, room.top(), room.height()));
  if (at != window.pos()) window.move(at);
}

}  // namespace platform
