#pragma once
// The main window's opener of the probe spacing analyzer ("frmProbeResize"): one window, made at
// the first request, modeless and owned by the main window, given the current product; a request
// while it is open brings it to the front. A new model closes it.
class QMainWindow;

namespace qx {

class QtMainCommandHost;

void AddProbeResizeOpener(QtMainCommandHost& host, QMainWindow& owner);

}  // namespace qx
