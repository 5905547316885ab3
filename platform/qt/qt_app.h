#pragma once
// The Qt application object the surfaces need for fonts and images.
namespace platform {

// Makes a QApplication (widgets need one) when the process has none. Without a display (no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM) Qt's offscreen platform is chosen.
void EnsureGuiApplication();

}  // namespace platform
