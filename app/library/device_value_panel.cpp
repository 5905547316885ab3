// The value panel of the device editor: the value and limit boxes with their captions and
// completion colours, the inductor's DC resistance, the on/off options and "Allow Zero Value".
#include <string>

#include "app/base/input_prompts.h"
#include "app/library/device_completion_rules.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/value_entry.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "app/probes/completion.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The type the value is read as: the clicked element's, else the device's.
std::string ValuePanelTypeName(const qsb::Device* device, const qsb::CircuitElement* element) {
  if (element) return element->ElementType();
  return device ? device->DeviceType() : std::string();
}

// The defaults entry of the type (the element's type when the device's has none); null for none.
const DeviceDefault* ValuePanelDefaults(const std::string& type) {
  std::string unit;
  const auto& defaults = DeviceLib().DeviceDefaults;
  const int32_t index = gfFindCircuitValue(gfGetDeviceTypeDesc(type), defaults, unit);
  return index < 0 ? nullptr : &defaults[static_cast<size_t>(index)];
}

// "4.7 Ohm", "4.7ohm" and "4.7" all read as 4.7.
std::string ValuePanelWithoutOhm(std::string text) {
  for (size_t at = platform::FindNoCase(text, "ohm"); at != std::string::npos;
       at = platform::FindNoCase(text, "ohm"))
    text.erase(at, 3);
  return text;
}

}  // namespace

std::string DeviceEditorState::ValueCaption(int32_t box) const {
  if (box < 0 || box > 2) return {};
  return valueCaptions_[static_cast<size_t>(box)];
}

std::string DeviceEditorState::ValueBoxText(int32_t box) const {
  if (box == 3) {
    if (!device_ || device_->ValueCount() < 2) return {};
    return gfGetValueGridText(0, device_->MeasuredValue(2).get(), 0);
  }
  if (!currentValue_ || box < 0 || box > 2) return {};
  const auto* entry = ValuePanelDefaults(ValuePanelTypeName(device_.get(), currentElement_.get()));
  return gfGetValueGridText(entry ? entry->DisplayKind : 0, currentValue_.get(), box);
}

int32_t DeviceEditorState::ValueBoxCompletion(int32_t box) const {
  if (!currentValue_) return -1;
  if (box == 0)
    return gfGetValueCompletion(ValuePanelTypeName(device_.get(), currentElement_.get()),
                                currentValue_.get());
  if (box == 1 || box == 2) {
    qsb::CircuitValue one;  // the completion of one limit alone
    one.SetAllowZeroValue(currentValue_->AllowZeroValue());
    const float tol = box == 1 ? currentValue_->pTol() : currentValue_->nTol();
    one.SetpTol(tol);
    one.SetnTol(tol);
    return gfGetToleranceCompletion(&one);
  }
  return -1;
}

bool DeviceEditorState::ApplyValueEntry(int32_t box, const std::string& text, bool showMessages) {
  if (!device_) return false;
  bool changed = false;
  const std::string type = ValuePanelTypeName(device_.get(), currentElement_.get());
  if (box == 3) {
    if (deviceType_ != "IND") return false;
    const std::string number = std::string(platform::TrimBlanks(ValuePanelWithoutOhm(text)));
    // A refused number keeps the resistance; the closing steps below run either way.
    if (gfCheckSngInRange(number, 0, 1000, true, true)) {
      if (device_->ValueCount() < 2) {
        if (device_->ValueCount() < 1) device_->ValueAdd(0, qsb::qviValueType::qvVTHenry, 0, 0);
        device_->ValueAdd(1.0f, qsb::qviValueType::qvVTOhm, 0, 0);
      }
      double parsed = 0;
      platform::TryParseDouble(number, parsed);
      device_->MeasuredValue(2)->SetValue(static_cast<float>(parsed));
      changed = true;
    }
  } else if (currentValue_ && box >= 0 && box <= 2) {
    const qsb::CircuitValue before = *currentValue_;
    bool read = true;
    if (platform::TrimBlanks(text).empty()) {
      read = true;  // an empty box shows the value again
    } else if (box == 0) {
      // A number reader takes a text without digits as 0: such a text is refused here.
      const auto vt = currentValue_->ValueType();
      const bool onOff = vt == qsb::qviValueType::qvVTOnOff || vt == qsb::qviValueType::qvVTOpenClose;
      read = (onOff || text.find_first_of("0123456789") != std::string::npos) &&
             gfSetValueFromText(type, currentValue_.get(), text);
    } else if (const auto* entry = ValuePanelDefaults(type)) {
      read = gfSetToleranceFromGridText(text, *entry, *currentValue_, box == 1, box == 2);
    } else {
      read = gfSetToleranceFromText(type, currentValue_.get(), text, box == 1, box == 2);
    }
    if (!read) {
      *currentValue_ = before;
      if (showMessages) platform::MsgBox("Invalid Value: " + text);
    }
    UpdateElementNodeText(currentElement_.get());
    changed = currentValue_->Value() != before.Value() || currentValue_->pTol() != before.pTol() ||
              currentValue_->nTol() != before.nTol();
  } else {
    return false;
  }
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  RefreshCompletionColors();
  return changed;
}

int32_t DeviceEditorState::ValueOption() const {
  return currentValue_ && currentValue_->Value() > 1000.0f ? 0 : 1;
}

void DeviceEditorState::SetValueOption(int32_t option) {
  if (!currentValue_ || ValueOption() == option) return;
  currentValue_->SetValue(option == 0 ? 10000.0f : 0.0f);
  if (device_) gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  RefreshCompletionColors();
}

bool DeviceEditorState::ShowAllowZeroValue() const {
  return currentValue_ && currentValue_->ValueType() == qsb::qviValueType::qvVTOhm;
}

bool DeviceEditorState::AllowZeroValue() const { return currentValue_ && currentValue_->AllowZeroValue(); }

bool DeviceEditorState::SetAllowZeroValue(bool on) {
  // The box acts on the device's first measured value, whichever value the boxes show.
  if (!device_ || device_->ValueCount() < 1) return false;
  const auto first = device_->MeasuredValue(1);
  if (!first) return false;
  first->SetAllowZeroValue(on);
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  RefreshCompletionColors();
  return true;
}

bool DeviceEditorState::ElementNoTest() const { return currentElement_ && currentElement_->NoTest(); }
bool DeviceEditorState::ElementReplaceable() const {
  return currentElement_ && currentElement_->Replaceable();
}

}  // namespace qx
