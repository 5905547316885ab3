#pragma once
// The toolbars of the current-item page: tbCurrent(0) Part, (1) Net, (2) Probe Coverage and (3)
// the page's own. Buttons and their drop-down items are dispatched on their keys, never on
// positions. What a command opens or prints elsewhere goes through the hooks; an unset hook does
// nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qsb {
class Part;
}

namespace qx {

class CurrentPageLayout;

struct PageToolButton {
  std::string key, toolTip, image;
  int32_t style = 0;  // 0 plain, 1 check, 2 drop-down
  std::vector<std::pair<std::string, std::string>> items;  // drop-down text and key ("" separator)
  int32_t value = 0;                                        // 1 pressed
};

// The buttons of toolbar i, in order.
std::vector<PageToolButton> gfPageToolbarButtons(int32_t toolbar);

struct CurrentPageHooks {
  std::function<void(int32_t)> psRunLookUp;                 // 2 parts, 0 nets
  std::function<void(const std::string&)> psOpenToolWindow;  // by window caption
  std::function<void(const std::string&, bool)> ShowForm;   // form name, modal
  std::function<void()> Beep;
  std::function<qsb::Part*()> CurrentPart;  // the current board's part (null: none)
  std::function<bool()> HasCurrentBoard;
  std::function<void(int32_t, qsb::Part*)> ShowPartTestForm;
  std::function<void(qsb::Part*)> ShowDevice;
  std::function<bool()> HasProduct;
  std::function<void(bool)> SetNetsHighlightView;
  std::function<void()> RedrawViewPorts;
  std::function<void(bool)> SetCurrentPageVisible;
  std::function<void()> ListCBProbeCounts;
  std::function<void()> psShowCBProbesReport;
  std::function<void()> ShowTestabilityReport;  // frmTestability with the current board
  std::function<void()> PrintNetPads;
  std::function<void(qsb::Part*, int32_t)> psPrintPartPinsReport;  // limit 0: all
  std::function<void()> HighlightNetsWithoutProbes;                 // in &H8080FF
  std::function<void()> UpdateCoverage;  // group rules, probe counts, completion
  std::function<void(const std::string&)> RunBSDLMenu;
  std::function<void()> Relayout;  // SizeCurrent and the widget follows
};

// How the page reaches windows the shell opens: a tool window by its caption, a form by its name
// (modal or not, with the tab it shows). Set by the main window; unset: nothing opens.
std::function<void(const std::string&)>& CurrentPageToolWindowHook();
std::function<void(const std::string&, bool, const std::string&)>& CurrentPageFormHook();

class CurrentPageCommands {
 public:
  explicit CurrentPageCommands(CurrentPageLayout& layout);
  CurrentPageHooks hooks;

  PageToolButton* Button(int32_t toolbar, const std::string& key);
  // Button and drop-down item clicks; a check button's value is set by the caller (the widget)
  // before the click, as the control does.
  void ButtonClick(int32_t toolbar, const std::string& key);
  void ButtonMenuClick(int32_t toolbar, const std::string& itemKey);

  // (The no-connect option is the project's completion option 0; "ListScipped" is the window's
  // listSkipped flag; whether nets without probes are highlighted is the display switches'.)

 private:
  void MaximizeToggle(int32_t toolbar);
  void Coverage(bool pressed);
  void PartPinsReport();
  CurrentPageLayout& layout_;
  std::map<int32_t, std::vector<PageToolButton>> bars_;
};

}  // namespace qx
