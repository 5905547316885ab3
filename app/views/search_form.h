#pragma once
// The search window ("Search") without its widgets: a list of all nets, probes, parts or device
// part names, the selection moved to the first name that begins with the typed text, and the
// find that makes the chosen net, test point or part current in the main window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class frmSearch {
 public:
  frmSearch();

  // Load: the close mode from the settings (True when missing), written back.
  void Load();
  // The board (none for devices) and kind (0 net, 1 probe, 2 part, 3 device). The list is
  // rebuilt only when either changes. False when the window is to close (no board, not devices).
  bool SetSearch(std::shared_ptr<qsb::CircuitBoard> board, int32_t kind);
  // Close: forgets the board; the next SetSearch rebuilds the list.
  void Unload();

  void psSelectFirstMatch(const std::string& text);
  void psFinishSearch();
  void psSetCloseTitle(bool closeAfterFind);

  // A key pressed while the window has the focus (virtual-key code, Shift bits). Returns True
  // when the window is to close.
  bool KeyDown(int32_t keyCode, int32_t shift);
  // A key released in the text box; True when the window is to close.
  bool TextKeyUp(int32_t keyCode);
  // A click on a list item (mouse or Up/Down); not a find while the selection follows typing.
  void ListClick(int32_t index);
  // The right mouse button released in the text box: the first name the text begins, then found.
  void TextRightClick();

  int32_t FindWhat() const { return fiFindWhat; }
  bool CloseAfterFind() const { return fbCloseAfterFind; }

  std::vector<std::string> items;
  int32_t selected = -1;
  std::string text;  // the search box
  std::string title = "Search";
  std::string closeCaption = "Close After Find";

  // The main window's finds (the defaults of the net and test-point finds call the main window
  // services; the part find is set by the main window's opener).
  std::function<void(qsb::Net*)> setCurrentNet;
  std::function<void(qsb::Fixture*, int32_t)> setCurrentTP;
  std::function<void(qsb::Part*)> setCurrentPart;
  // PageUp and PageDown go to the main view.
  std::function<void(int32_t keyCode, int32_t shift)> sendKeyToMainView;

 private:
  void psListNets();
  void psListProbes();
  void psListParts();
  void psListDevices();

  bool fbCloseAfterFind = true;
  std::shared_ptr<qsb::CircuitBoard> fovCircuitBoard;
  int32_t fiFindWhat = -1;
  bool fbSelecting = false;
};

}  // namespace qx
