#pragma once
// The default pin map dialog ("Default Pin Map"): one drop-down list per pin position of the
// diode, zener, polarised capacitor, transistor and FET maps. It works on copies of the maps,
// taken at load; OK (or Yes after Cancel) copies them back and marks the settings changed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/settings_file.h"
#include "platform/ui/combo_box.h"

namespace qx {

// The start-up maps: diode and zener anode, cathode; transistor emitter, base, collector; FET
// source, gate, drain; polarised capacitor cathode, anode.
void gsSetDefaultPinMaps(std::array<std::vector<int32_t>, 5>& maps);
// The analog map of resistors and capacitors (pins 1 and 2 analog). No settings file keeps it
// and nothing changes it after the start.
std::vector<int32_t>& AnalogPinMap();
// The start: the five named maps and the analog map to their defaults, once, before the settings
// file is read (the file then replaces the named maps it holds). The settings subsystem runs it
// when it is made.
void gsInitDefaultPinNames(std::array<std::vector<int32_t>, 5>& maps);
// The name of a pin function code.
std::string gfGetPinFunctionName(int32_t code);

class PinMapDialog {
 public:
  static constexpr char kCaption[] = "Default Pin Map";

  explicit PinMapDialog(SettingsData& settings) : settings_(settings) {}

  // Takes copies of the maps, clears the changed flag and fills the lists: each list of a kind
  // offers every function of its kind (and any other the map holds), list i showing pin i + 1's.
  void Form_Load();
  // The user picked item `item` of list `index` of a kind: that pin's function.
  void Click(PinMapKind kind, int32_t index, int32_t item);
  // The user opened a list.
  void DropDown(PinMapKind kind, int32_t index);
  void cmdOK_Click();
  void cmdCancel_Click();

  // 2 lists for diodes, zeners and polarised capacitors, 3 for transistors and FETs.
  static int32_t ListCount(PinMapKind kind);
  platform::ComboBox& List(PinMapKind kind, int32_t index) {
    return lists_[static_cast<size_t>(kind)][static_cast<size_t>(index)];
  }
  const std::vector<int32_t>& WorkingMap(PinMapKind kind) const {
    return working_[static_cast<size_t>(kind)];
  }
  bool Changed() const { return changed_; }
  // False once OK or Cancel unloaded the dialog.
  bool Loaded() const { return loaded_; }

  void psFillPinCombo(PinMapKind kind, platform::ComboBox& list) const;
  void psSavePinMaps();

 private:
  SettingsData& settings_;
  std::array<std::vector<int32_t>, 5> working_;
  std::array<std::array<platform::ComboBox, 3>, 5> lists_;
  bool changed_ = false;
  bool loaded_ = false;
};

}  // namespace qx
