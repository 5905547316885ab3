/*
 * Turns a typed or clicked name into the current net, test point or part of the main window.
 * SetSearch comes first: it sets the board and the kind, and fills the list that the key, text and
 * click handlers then select from. The list holds names, not objects, so psFinishSearch looks the
 * chosen name up again and passes the result to a callback. Device names can be listed and
 * selected, but no find follows from them.
 */
#include "app/views/search_form.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/fixture_drawings.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// The gnProbeListView value for which a find reads the number at the start of the list text; other
// values go to TPIndex.
constexpr int32_t kSearchProbeByIndex = 3;

// Ignores case: "r1" fits "R10" but not "R2". The length test keeps item[i] in range, and the
// casts are needed because toupper is undefined for negative char values.
bool SearchItemStartsWith(const std::string& item, const std::string& typed) {
  if (typed.size() > item.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(item[i])) != std::toupper(static_cast<unsigned char>(typed[i])))
      return false;
  return true;
}


}  // namespace

// The lambdas fetch the main window services when called, not here. setCurrentPart stays empty, so
// psFinishSearch tests it before the call.
frmSearch::frmSearch() {
  setCurrentNet = [](qsb::Net* net) { MainWindow().SetCurrentNet(net, false, &MainView()); };
  setCurrentTP = [](qsb::Fixture* set, int32_t index) { MainWindow().SetCurrentTP(set, index, true); };
  sendKeyToMainView = [](int32_t keyCode, int32_t shift) { MainView().SendKey(keyCode, shift); };
}

void frmSearch::Load() {
  fiFindWhat = -1;
  bool close = true;
  platform::TryParseBool(GetTarnwickSetting("CloseAfterFind", "True"), close);
  fbCloseAfterFind = close;
  psSetCloseTitle(close);
}

void frmSearch::Unload() {
  fovCircuitBoard.reset();
  fiFindWhat = -1;
}

bool frmSearch::SetSearch(std::shared_ptr<qsb::CircuitBoard> board, int32_t kind) {
  static const char* const titles[] = {"Search For Net", "Search For Probe", "Search For Part", "Search For Device"};
  if (!board) {
    if (kind != 3) {
      Unload();
      return false;
    }
    fovCircuitBoard.reset();
    title = titles[3];
    psListDevices();
    fiFindWhat = 3;
    return true;
  }
  // Boards are compared by pointer. A new one sets the kind to -1, so asking for nets again (0
  // against -1) still rebuilds the list.
  if (board != fovCircuitBoard) {
    fovCircuitBoard = std::move(board);
    fiFindWhat = -1;
  }
  // An unknown kind keeps title and list, and returns before it could index titles.
  if (kind < 0 || kind > 3) return true;
  if (kind != fiFindWhat) {
    title = titles[kind];
    if (kind == 0) psListNets();
    if (kind == 1) psListProbes();
    if (kind == 2) psListParts();
    if (kind == 3) psListDevices();
  }
  fiFindWhat = kind;
  return true;
}

void frmSearch::psListNets() {
  items.clear();
  selected = -1;
  for (const auto& net : *fovCircuitBoard->Nets()) items.push_back(net->Name());
}

void frmSearch::psListParts() {
  items.clear();
  selected = -1;
  for (const auto& part : *fovCircuitBoard->Parts()) items.push_back(part->Name());
}

// Test points count from 1 and list rows from 0, so row 0 holds test point 1. Without a current
// fixture the list stays empty.
void frmSearch::psListProbes() {
  items.clear();
  selected = -1;
  const auto set = fovCircuitBoard->Fixtures()->Current();
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) items.push_back(gfGetTPListText(set.get(), i));
}

// Reads the session's current product, not the board, which is why SetSearch can list devices
// without a board.
void frmSearch::psListDevices() {
  items.clear();
  selected = -1;
  const auto product = CurrentSession().CurrentProduct();
  if (!product || !product->pfHasDevices()) return;
  for (const auto& device : product->Devices()) items.push_back(device->PartName());
  gsSortStringArray(items);
}

// The first match in list order wins: with "R10" before "R1", typing "R1" selects "R10". Empty or
// unmatched text leaves the selection alone.
void frmSearch::psSelectFirstMatch(const std::string& typed) {
  if (typed.empty()) return;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!SearchItemStartsWith(items[i], typed)) continue;
    fbSelecting = true;
    selected = static_cast<int32_t>(i);
    fbSelecting = false;
    return;
  }
}

void frmSearch::psFinishSearch() {
  if (selected < 0 || selected >= static_cast<int32_t>(items.size()) || !fovCircuitBoard) return;
  const std::string& name = items[static_cast<size_t>(selected)];
  qsb::CircuitBoard& board = *fovCircuitBoard;
  if (fiFindWhat == 0) {
    const auto net = board.Nets()->LookUp(name);
    if (!net || net == board.Nets()->Current(qsb::qviWhichNet::qvNet1)) return;
    setCurrentNet(net.get());
  } else if (fiFindWhat == 1) {
    const auto set = board.Fixtures()->Current();
    if (!set) return;
    int32_t index = 0;
    const int32_t mode = Program().tables.gnProbeListView;
    if (mode == kSearchProbeByIndex) {
      const double value = std::round(platform::LeadingNumber(name));
      // With 40 test points, 12 gives index 12 while 41 gives 0; the 0 is still passed to
      // setCurrentTP.
      index = value < 0 || value > set->TPCount() ? 0 : static_cast<int32_t>(value);
    } else {
      index = set->TPIndex(name, static_cast<qsb::qviListTestPoints>(mode));
    }
    setCurrentTP(set.get(), index);
  } else if (fiFindWhat == 2) {
    const auto part = board.Parts()->LookUp(name);
    if (!part || part == board.Parts()->Current()) return;
    if (setCurrentPart) setCurrentPart(part.get());
  }
}

void frmSearch::psSetCloseTitle(bool closeAfterFind) {
  fbCloseAfterFind = closeAfterFind;
  closeCaption = closeAfterFind ? "Close After Find" : "Stay Open";
  SaveTarnwickSetting("CloseAfterFind", closeAfterFind ? "True" : "False");
}

bool frmSearch::KeyDown(int32_t keyCode, int32_t shift) {
  constexpr int32_t kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kPageUp = 33, kPageDown = 34;
  if (keyCode == kEnter) {
    psFinishSearch();
    return fbCloseAfterFind;
  }
  if (keyCode == kEscape) return fbCloseAfterFind;
  const auto last = static_cast<int32_t>(items.size()) - 1;
  if (keyCode == kUp && selected > 0) ListClick(selected - 1);
  // Without a selection Down takes row 0. In an empty list last is -1, so -1 < -1 fails and
  // nothing is clicked.
  if (keyCode == kDown && selected < last) ListClick(selected < 0 ? 0 : selected + 1);
  if ((keyCode == kPageUp || keyCode == kPageDown) && sendKeyToMainView) sendKeyToMainView(keyCode, shift);
  return false;
}

bool frmSearch::TextKeyUp(int32_t keyCode) {
  constexpr int32_t kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
  if (keyCode == kEnter) {
    psFinishSearch();
    return fbCloseAfterFind;
  }
  // KeyDown has already moved the selection and ListClick has set the text. Matching again could
  // jump back to an earlier name with the same beginning.
  if (keyCode == kUp || keyCode == kDown) return false;
  if (keyCode == kLeft || keyCode == kRight) {
    psFinishSearch();
    return false;
  }
  psSelectFirstMatch(text);
  return false;
}

void frmSearch::TextRightClick() {
  psSelectFirstMatch(text);
  psFinishSearch();
}

void frmSearch::ListClick(int32_t index) {
  if (fbSelecting || index < 0 || index >= static_cast<int32_t>(items.size())) return;
  // Set before the find, which reads selected.
  selected = index;
  psFinishSearch();
  text = items[static_cast<size_t>(index)];
}

}  // namespace qx
