#include "app/base/pin_map_dialog.h"

#include "app/base/program_state.h"
#include "boardlib/util/name_tables.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Every function of a kind, in the order of its default map.
const std::vector<int32_t>& KindFunctions(PinMapKind kind) {
  static const std::vector<int32_t> kDiode{4, 8}, kTransistor{15, 5, 10}, kFET{25, 17, 13}, kPCAP{8, 4};
  switch (kind) {
    case PinMapKind::Transistor: return kTransistor;
    case PinMapKind::FET: return kFET;
    case PinMapKind::PCAP: return kPCAP;
    default: return kDiode;
  }
}

constexpr PinMapKind kFillOrder[] = {PinMapKind::Diode, PinMapKind::Zener, PinMapKind::PCAP,
                                     PinMapKind::Transistor, PinMapKind::FET};

}  // namespace

void gsSetDefaultPinMaps(std::array<std::vector<int32_t>, 5>& maps) {
  for (PinMapKind kind : kFillOrder) maps[static_cast<size_t>(kind)] = KindFunctions(kind);
}

std::vector<int32_t>& AnalogPinMap() {
  static std::vector<int32_t> map{1, 1};
  return map;
}

void gsInitDefaultPinNames(std::array<std::vector<int32_t>, 5>& maps) {
  gsSetDefaultPinMaps(maps);
  AnalogPinMap() = {1, 1};
}

std::string gfGetPinFunctionName(int32_t code) {
  return qsb::gfGetPinFunctionText(static_cast<qsb::qviPinFunction>(code));
}

int32_t PinMapDialog::ListCount(PinMapKind kind) {
  return kind == PinMapKind::Transistor || kind == PinMapKind::FET ? 3 : 2;
}

void PinMapDialog::psFillPinCombo(PinMapKind kind, platform::ComboBox& list) const {
  for (int32_t code : working_[static_cast<size_t>(kind)]) list.AddItem(gfGetPinFunctionName(code), code);
}

void PinMapDialog::Form_Load() {
  changed_ = false;
  loaded_ = true;
  working_ = settings_.pinMaps;
  for (PinMapKind kind : kFillOrder) {
    for (int32_t i = 0; i < ListCount(kind); ++i) {
      platform::ComboBox& list = List(kind, i);
      list.Clear();
      psFillPinCombo(kind, list);
      // Item i is pin i + 1's function; a map without that pin leaves the list unselected.
      if (i < list.ListCount()) list.SetListIndex(i);
    }
  }
}

void PinMapDialog::Click(PinMapKind kind, int32_t index, int32_t item) {
  if (index < 0 || index >= ListCount(kind)) return;
  platform::ComboBox& list = List(kind, index);
  list.SetListIndex(item);
  if (list.ListIndex() < 0) return;
  auto& map = working_[static_cast<size_t>(kind)];
  if (map.size() <= static_cast<size_t>(index)) map.resize(static_cast<size_t>(index) + 1, 0);
  map[static_cast<size_t>(index)] = list.ItemData(list.ListIndex());
}

void PinMapDialog::DropDown(PinMapKind, int32_t) { changed_ = true; }

void PinMapDialog::psSavePinMaps() { settings_.pinMaps = working_; }

void PinMapDialog::cmdOK_Click() {
  psSavePinMaps();
  settings_.changed = true;
  loaded_ = false;
}

void PinMapDialog::cmdCancel_Click() {
  if (changed_ && platform::MsgBox("Settings have changed! Save changes?", platform::MsgBoxStyle::YesNo,
                                   kProgramTitle) == platform::MsgBoxResult::Yes) {
    psSavePinMaps();
    settings_.changed = true;
  }
  loaded_ = false;
}

}  // namespace qx
