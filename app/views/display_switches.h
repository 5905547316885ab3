#pragma once
// The main window's display switches: the test points of the main, alternate and flying-probe
// sets, the parts, the bottom-side flip, the pad colouring, the probe coverage highlight of nets,
// and the clearing of every highlight. Each switch leaves its toolbar button in the state that
// matches what it did.
#include <cstdint>
#include <string>

namespace qsb {
class Product;
}

namespace qx {

class MainViews;

struct DisplaySwitchState {
  bool gbUnprobedNetsHighlighted = false;
};
DisplaySwitchState& DisplaySwitches();

// The six coverage highlights of psHighlightNets.
struct NetHighlights {
  bool withProbes = false, withoutProbes = false, limitedAccess = false;
  bool scannedConnected = false, scannedPartial = false, scannedTapPort = false;
  bool Any() const {
    return withProbes || withoutProbes || limitedAccess || scannedConnected || scannedPartial || scannedTapPort;
  }
};

// Test points of the sets "MFK|", "ALTF|", "FPFK|" on every board of every product.
void SetShowProbes(MainViews& views, bool show);
void SetShowAlternates(MainViews& views, bool show);
void SetShowFlexProbes(MainViews& views, bool show);
void SetPartsView(MainViews& views, bool show);
// 0 none, 1 horizontal, 2 vertical; other values leave the four controls as they are but still
// copy the main view's flip to the second view, rewrite the status bars and save "BVFlip".
void SetBottomViewFlip(MainViews& views, int32_t flip);
void SetMousePopUpView(MainViews& views);
void SetPadAccessColorView(MainViews& views, qsb::Product* product, bool show, int32_t accessType);
void psHighlightNets(MainViews& views, const NetHighlights& flags);
// A click on an item of the probe counts list (lvCB): "Probed" highlights the nets with probes,
// "Unprobed" those without, any other item removes the net highlights.
void lvCB_ItemClick(MainViews& views, const std::string& key);
// Every highlight and selection removed; the views' HideView values are put back on every path.
void ClearAllHighlights(MainViews& views);

}  // namespace qx
