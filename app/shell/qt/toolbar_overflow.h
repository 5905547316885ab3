#pragma once
// The overflow panel of a toolbar (the buttons that do not fit, shown by the bar's extension
// arrow) closes on a mouse press anywhere outside that bar, as a pop-up does.
class QWidget;

namespace qx {

// Watches the presses of the program for the toolbars inside `window` as they are now; the watch
// ends with the window.
void CloseToolbarOverflowOnOutsidePress(QWidget& window);

}  // namespace qx
