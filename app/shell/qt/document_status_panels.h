#pragma once
// The keyed panels of the main window's own status bar, right of the document's name: "Snap"
// tells whether clicks in the board views snap to board objects ("Snap On", "Snap Off"), and a
// double click on it turns snapping over (MainCommands::sbDocument_PanelDblClick).
#include <string>

class QLabel;
class QStatusBar;

namespace qx {

class MainCommands;

// Adds the panels to the bar, each a label named by its key; the texts show the present state.
void AddDocumentStatusPanels(QStatusBar& bar, MainCommands& commands);
// The panel's text; an unknown key does nothing.
void SetDocumentStatusPanel(QStatusBar& bar, const std::string& key, const std::string& text);
// The panel of that key, or null.
QLabel* DocumentStatusPanel(QStatusBar& bar, const std::string& key);

}  // namespace qx
