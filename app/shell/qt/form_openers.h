#pragma once
// The main window's openers of the windows of the probe library, the probe rules, the net
// identifiers, the component maps, the pin maps and the Help menu: one window per form name, made
// when first asked for and brought to the front when asked for while open. A window closed by its
// user is gone; the next request makes a new one that reads the state afresh. Windows that show
// the model's boards close when the model is replaced or emptied.
class QMainWindow;

namespace qx {

class QtMainCommandHost;

void AddFormOpeners(QtMainCommandHost& host, QMainWindow& owner);

}  // namespace qx
