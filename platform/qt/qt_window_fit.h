#pragma once
// Top-level windows kept inside the room the desktop leaves to windows on their screen.
class QWidget;

namespace platform {

// Shrinks the window (not below its minimum size) so that its frame fits the available area of
// its screen, then moves it so that the frame lies inside that area; its owner stays. A window
// not yet framed by the desktop is measured with its owner's frame. A maximised, full-screen or
// minimised window is left as it is.
void FitWindowToScreen(QWidget& window);

}  // namespace platform
