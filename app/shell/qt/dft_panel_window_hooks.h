#pragma once
// What the DFT panel asks of the main window while it runs and while the user works its lists and
// grids: the pad access colouring of a checked ICT access pad category, the main board view turned
// to the analysis side, a parts grid row made the current part, the input focus given back to the
// board view and the progress bar moved on.
namespace qx {

class DftPanelWidget;
class MainWindow;

void InstallDftPanelWindowHooks(class MainWindow& window, DftPanelWidget& dft);

}  // namespace qx
