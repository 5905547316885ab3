// The current-item page's toolbar commands, dispatched on button and item keys.
#include "app/views/current_page_commands.h"

#include <charconv>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/testers/tester_selection.h"
#include "app/views/current_page_layout.h"
#include "app/views/display_switches.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using PageItems = std::vector<std::pair<std::string, std::string>>;

// A whole number (32 bits) and nothing else around it but blanks.
bool PageLongText(const std::string& text, int32_t& value) {
  // Only spaces are trimmed, so a tab or line end still makes the text fail. Text that is empty or
  // all spaces has no first non-blank and is refused before the pointers are formed.
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return false;
  const char* first = text.data() + a;
  const char* last = text.data() + b + 1;
  // from_chars reads a minus sign but not a plus, so a leading plus is stepped over here.
  if (*first == '+') ++first;
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // A number too big for 32 bits sets ec, and "12x" stops at the x, short of last. Both return
  // false with value untouched, so callers can preset a default and ignore the result.
  if (ec != std::errc() || ptr != last) return false;
  value = v;
  return true;
}

// Calling an empty std::function throws, so hooks that take no arguments go through here and an
// unset one does nothing.
void PageCall(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

// The hook is a local static built on first use, so it can be assigned through the returned
// reference even during static initialization.
std::function<void(const std::string&)>& CurrentPageToolWindowHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

std::function<void(const std::string&, bool, const std::string&)>& CurrentPageFormHook() {
  static std::function<void(const std::string&, bool, const std::string&)> hook;
  return hook;
}

std::vector<PageToolButton> gfPageToolbarButtons(int32_t toolbar) {
  const PageItems reportFormat{{"", ""}, {"Report Format", "RF"}};
  // The items come in by value, so each Print menu gets its own list with the shared report format
  // entries at its end.
  auto with = [](PageItems items, const PageItems& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
  };
  switch (toolbar) {
    case 0:
      return {{"Maximize", "Maximize Current Part View", "Maximize", 0, {}},
              {"Open", "Load Part Files", "FileOpen2", 2,
               {{"Load BSDL File To Current Part", "LBSF"},
                {"Load BSDL File To All Current Part Number", "LBSFTAPN"},
                {"", ""},
                {"Delete BSDL From  Current Part", "DBS"},
                {"Delete BSDL From All Current Part Number", "DBSACPN"}}},
              {"Print", "", "FileSave", 2, with({{"Print Standard Pins Report", "PSPR"}}, reportFormat)},
              {"Find", "Find Part", "Binoculars", 0, {}},
              {"PartTest", "Edit Part Tests", "PartTest", 0, {}},
              {"Device", "", "Part", 2, {{"Edit Devices", "ED"}, {"Show Set Part Type From Name", "SSPT"}}}};
    case 1:
      return {{"Maximize", "Maximize Current Net View", "Maximize", 0, {}},
              {"Print", "", "FileSave", 2, with({{"Print Standard Pads", "PSPR"}}, reportFormat)},
              {"Find", "", "Binoculars", 0, {}},
              {"DNAL", "Draw Net On All Layers", "DNAL", 1, {}},
              {"ICTAccess", "Edit ICT Access Pad Settings", "IncludeVias", 0, {}},
              {"NetClass", "Nets Class Identifier", "NetsID", 2,
               {{"Show Nets Class Identifier", "SNCI"}, {"Show Nets Probes Identifier", "SNPI"}}}};
    case 2:
      return {{"Maximize", "Maximize Current Circuit Board View", "Maximize", 0, {}},
              {"Print", "", "FileSave", 2,
               with({{"Print Circuit Board Probes List", "SCBPL"},
                     {"Print Circuit Board Testability Report", "PCBTR"}},
                    reportFormat)},
              {"NCN", "Exclude No Connect Nets", "NCN", 1, {}},
              {"ListScipped", "List Skipped Probe Numbers", "ListScipped", 1, {}}};
    case 3:
      return {{"Minimize", "Minimize Current View", "Minimize", 0, {}},
              {"Coverage", "Show Probe Coverage", "CB", 1, {}}};
    // An unknown toolbar number has no buttons rather than being an error.
    default: return {};
  }
}

CurrentPageCommands::CurrentPageCommands(CurrentPageLayout& layout) : layout_(layout) {
  // These are working copies: clicks change the image of a button here, while gfPageToolbarButtons
  // keeps returning the starting state.
  for (int32_t i = 0; i < 4; ++i) bars_[i] = gfPageToolbarButtons(i);
}

// The pointer leads into bars_, so a change made through it lasts, but it must not be kept across
// a change to that bar's list. An unknown bar or key gives null.
PageToolButton* CurrentPageCommands::Button(int32_t toolbar, const std::string& key) {
  auto it = bars_.find(toolbar);
  if (it == bars_.end()) return nullptr;
  for (PageToolButton& b : it->second)
    if (b.key == key) return &b;
  return nullptr;
}

// The button's image is the state: it names what the next click will do. From "Maximize", a click
// sets the image to "Minimize" and the frame's tag to "Maximize"; the next click restores the
// image and empties the tag.
void CurrentPageCommands::MaximizeToggle(int32_t toolbar) {
  PageToolButton* b = Button(toolbar, "Maximize");
  if (!b) return;
  std::string& tag = layout_.frameTag[static_cast<size_t>(toolbar)];
  if (b->image == "Maximize") {
    b->image = "Minimize";
    tag = "Maximize";
  } else {
    b->image = "Maximize";
    tag.clear();
  }
  // Sizing comes after the tag change so that it works from the new state, and the hook then runs
  // on the finished layout.
  SizeCurrent(layout_);
  PageCall(hooks.Relayout);
}

void CurrentPageCommands::Coverage(bool pressed) {
  PageControl& frame = layout_.At("framCurrent(2)");
  if (pressed) {
    frame.visible = true;
    layout_.mbFrameShown[2] = true;
  } else {
    // Hiding also ends a maximized state. Tag and image are reset together; otherwise the frame
    // would come back with a button that offers the wrong action.
    layout_.frameTag[2].clear();
    if (PageToolButton* max = Button(2, "Maximize")) max->image = "Maximize";
    frame.visible = false;
    layout_.mbFrameShown[2] = false;
  }
  SizeCurrent(layout_);
  PageCall(hooks.Relayout);
}

// The pressed state is read from the button's value, so the caller must have updated that before
// calling. Any exception ends the command here and does not reach the caller.
void CurrentPageCommands::ButtonClick(int32_t toolbar, const std::string& key) {
  try {
    PageToolButton* b = Button(toolbar, key);
    const bool pressed = b && b->value == 1;
    // The range check keeps the index into frameTag valid and limits the toggle to the bars that
    // have this button.
    if (key == "Maximize" && toolbar >= 0 && toolbar <= 2) return MaximizeToggle(toolbar);
    if (toolbar == 0) {
      if (key == "Find" && hooks.psRunLookUp) hooks.psRunLookUp(2);
      if (key == "PartTest") {
        // An unset HasCurrentBoard counts as no board, so the click beeps instead of opening the
        // form.
        if (!hooks.HasCurrentBoard || !hooks.HasCurrentBoard()) {
          PageCall(hooks.Beep);
        } else if (hooks.ShowPartTestForm) {
          hooks.ShowPartTestForm(0, hooks.CurrentPart ? hooks.CurrentPart() : nullptr);
        }
      }
      // Clicking the button itself does the same as its "Edit Devices" menu item, including the
      // board check made there.
      if (key == "Device") ButtonMenuClick(0, "ED");
    } else if (toolbar == 1) {
      if (key == "NetClass" && hooks.psOpenToolWindow) hooks.psOpenToolWindow("Nets Class Identifier");
      if (key == "Find" && hooks.psRunLookUp) hooks.psRunLookUp(0);
      if (key == "DNAL" && hooks.HasProduct && hooks.HasProduct()) {
        if (hooks.SetNetsHighlightView) hooks.SetNetsHighlightView(pressed);
        PageCall(hooks.RedrawViewPorts);
      }
      if (key == "ICTAccess" && hooks.ShowForm) hooks.ShowForm("frmDFTSettings", false);
    } else if (toolbar == 2) {
      if (key == "NCN" && b) {
        b->image = pressed ? "ENCN" : "NCN";
        // Pressed means excluded, hence the negation: value 1 shows "ENCN" and turns counting off.
        // This is set before the highlight, coverage and probe list calls so that they run under
        // the new choice.
        gsSetNoConnectNetsCounted(!pressed);
        // The highlight is redone only while it is switched on; coverage and probe counts are
        // updated either way.
        if (DisplaySwitches().gbUnprobedNetsHighlighted) {
          PageCall(hooks.HighlightNetsWithoutProbes);
          PageCall(hooks.RedrawViewPorts);
        }
        PageCall(hooks.UpdateCoverage);
        PageCall(hooks.ListCBProbeCounts);
      }
      if (key == "ListScipped") Program().window.listSkipped = pressed;
    } else if (toolbar == 3) {
      if (key == "Minimize" && hooks.SetCurrentPageVisible) hooks.SetCurrentPageVisible(false);
      if (key == "Coverage") Coverage(pressed);
    }
  } catch (...) {
  }
}

void CurrentPageCommands::PartPinsReport() {
  if (!hooks.HasCurrentBoard || !hooks.HasCurrentBoard()) return;
  qsb::Part* part = hooks.CurrentPart ? hooks.CurrentPart() : nullptr;
  if (!part) {
    platform::MsgBox("No Part Selected!", platform::MsgBoxStyle::OK);
    return;
  }
  // The 20 stands if the stored setting is not a whole number, since a failed parse leaves limit
  // alone.
  int32_t limit = 20;
  PageLongText(GetTarnwickSetting("ListNetPinsLimit", "20"), limit);
  const std::string answer = platform::InputBox("Enter the list net pins limit (0 for all).",
                                                "List Net Pins Limit", std::to_string(limit));
  // An empty answer leaves without printing and without changing the stored limit.
  if (answer.empty()) return;
  // Text that is no whole number keeps the stored limit.
  PageLongText(answer, limit);
  if (hooks.psPrintPartPinsReport) hooks.psPrintPartPinsReport(part, limit);
  // Saved last: if the report throws, ButtonMenuClick swallows the exception and the old limit
  // stays stored.
  SaveTarnwickSetting("ListNetPinsLimit", std::to_string(limit));
}

// Item keys are unique only within a bar: "PSPR" prints the part pins report on bar 0 but the net
// pads on bar 1, so the toolbar is tested before the key.
void CurrentPageCommands::ButtonMenuClick(int32_t toolbar, const std::string& itemKey) {
  try {
    // Bars 0 to 2 share this item, so it is handled once, ahead of the branches for each bar.
    if (itemKey == "RF" && toolbar >= 0 && toolbar <= 2) {
      if (hooks.ShowForm) hooks.ShowForm("frmFormatPrompt", true);
      return;
    }
    if (toolbar == 0) {
      if (itemKey == "PSPR") PartPinsReport();
      if (itemKey == "ED" && hooks.HasCurrentBoard && hooks.HasCurrentBoard() && hooks.ShowDevice)
        hooks.ShowDevice(hooks.CurrentPart ? hooks.CurrentPart() : nullptr);
      if (itemKey == "SSPT" && hooks.ShowForm) hooks.ShowForm("frmSetPartType", false);
      // The four BSDL items share one hook, which receives the key to tell load from delete and
      // one part from all with its number.
      if ((itemKey == "LBSF" || itemKey == "LBSFTAPN" || itemKey == "DBS" || itemKey == "DBSACPN") &&
          hooks.HasCurrentBoard && hooks.HasCurrentBoard() && hooks.RunBSDLMenu)
        hooks.RunBSDLMenu(itemKey);
    } else if (toolbar == 1) {
      if (itemKey == "PSPR") PageCall(hooks.PrintNetPads);
      if (itemKey == "SNCI" && hooks.psOpenToolWindow) hooks.psOpenToolWindow("Nets Class Identifier");
      if (itemKey == "SNPI" && hooks.psOpenToolWindow) hooks.psOpenToolWindow("Nets Probe Identifier");
    } else if (toolbar == 2) {
      if (itemKey == "SCBPL") PageCall(hooks.psShowCBProbesReport);
      if (itemKey == "PCBTR") PageCall(hooks.ShowTestabilityReport);
    }
  } catch (...) {
  }
}

}  // namespace qx
