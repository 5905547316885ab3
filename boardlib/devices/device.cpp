#include "boardlib/devices/device.h"

#include <exception>
#include <map>

#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/model/part_types.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

bool IsBlank(const CircuitValue& v) { return v.ValueType() == qviValueType::qvVTNone && v.Value() == 0.0f; }

std::string DeviceDisplayNumber(float value) { return gfConvDecimalToLocale(platform::FormatSingle(value)); }

bool Present(const std::vector<std::string>& fields, size_t i) {
  return i < fields.size() && !fields[i].empty();
}

}  // namespace

Device::Device(std::string partName) : partName_(std::move(partName)) {
  values_.resize(2);
  values_[1] = std::make_shared<CircuitValue>();
}

Device::~Device() {
  if (circuit_) circuit_->psReleaseCircuit();
}

void Device::SetDeviceType(const std::string& v) { deviceType_ = gfGetStandardPartType(v); }

const std::string& Device::PartName() const {
  if (partName_.empty()) partName_ = key_;
  return partName_;
}

// ---- Aliases ----

const Device::AliasRecord* Device::AliasAt(int32_t Index) const {
  return Index >= 1 && Index <= AliasCount() ? &aliases_[static_cast<size_t>(Index)] : nullptr;
}
std::string Device::PartRevision(int32_t Index) const {
  const AliasRecord* a = AliasAt(Index);
  return a ? a->revision : std::string();
}
void Device::SetPartRevision(int32_t Index, const std::string& v) {
  if (AliasAt(Index)) aliases_[static_cast<size_t>(Index)].revision = v;
}
std::string Device::PartID(int32_t Index) const {
  const AliasRecord* a = AliasAt(Index);
  return a ? a->partID : std::string();
}
void Device::SetPartID(int32_t Index, const std::string& v) {
  if (AliasAt(Index)) aliases_[static_cast<size_t>(Index)].partID = v;
}
std::string Device::EnterpriseRef(int32_t Index) const {
  const AliasRecord* a = AliasAt(Index);
  return a ? a->enterpriseRef : std::string();
}
void Device::SetEnterpriseRef(int32_t Index, const std::string& v) {
  if (AliasAt(Index))
    aliases_[static_cast<size_t>(Index)].enterpriseRef = v;
  else
    AliasAdd(v, {}, {});
}
void Device::SetEnterprisePartID(int32_t Index, const std::string& v) {
  if (AliasAt(Index))
    aliases_[static_cast<size_t>(Index)].partID = v;
  else
    AliasAdd({}, v, {});
}
int32_t Device::AliasAdd(const std::string& EnterpriseRef, const std::string& PartID,
                         const std::string& Revision) {
  aliases_.push_back(AliasRecord{EnterpriseRef, PartID, Revision});
  return AliasCount();
}
void Device::AliasCut(int32_t Index) {
  if (AliasAt(Index)) aliases_.erase(aliases_.begin() + Index);
}

// ---- Pins ----

Device::PinRecord* Device::PinAt(int32_t Index) {
  return Index >= 1 && Index <= pinCount_ ? &pins_[static_cast<size_t>(Index)] : nullptr;
}
const Device::PinRecord* Device::PinAt(int32_t Index) const {
  return const_cast<Device*>(this)->PinAt(Index);
}

int32_t Device::AppendPin() {
  ++pinCount_;
  if (static_cast<size_t>(pinCount_) >= pins_.size()) pins_.resize(static_cast<size_t>(pinCount_) + 1);
  pins_[static_cast<size_t>(pinCount_)] = PinRecord{};
  return pinCount_;
}

void Device::ClearPinList() {
  // A new pin list replaces the old one whole (a second list for one device must not leave the
  // first list's pins as empty slots in front of it).
  pins_.assign(3, PinRecord{});
  pinCount_ = 0;
}

std::string Device::PinName(int32_t Index) const {
  const PinRecord* p = PinAt(Index);
  return p ? p->name : std::string();
}
void Device::SetPinName(int32_t Index, const std::string& v) {
  if (PinRecord* p = PinAt(Index)) p->name = v;
}
qviPinFunction Device::PinFunction(int32_t Index) const {
  const PinRecord* p = PinAt(Index);
  return p ? p->function : qviPinFunction::qvPFNone;
}
void Device::SetPinFunction(int32_t Index, qviPinFunction v) {
  if (PinRecord* p = PinAt(Index)) p->function = v;
}
std::string Device::PinCircuit(int32_t Index) const {
  const PinRecord* p = PinAt(Index);
  return p ? p->circuit : std::string();
}
void Device::SetPinCircuit(int32_t Index, const std::string& v) {
  if (PinRecord* p = PinAt(Index)) p->circuit = v;
}
std::string Device::RenamePartPin(int32_t Index) const {
  const PinRecord* p = PinAt(Index);
  return p ? p->rename : std::string();
}
void Device::SetRenamePartPin(int32_t Index, const std::string& v) {
  if (PinRecord* p = PinAt(Index)) p->rename = v;
}
int32_t Device::PinColor(int32_t Index) const {
  const PinRecord* p = PinAt(Index);
  return p ? p->color : 0;
}
void Device::SetPinColor(int32_t Index, int32_t v) {
  if (PinRecord* p = PinAt(Index)) p->color = v;
}
bool Device::ICTPinProperty(int32_t Index, qviICTPinProperty /*Property*/) const {
  const PinRecord* p = PinAt(Index);
  return p && p->ictProperties != 0;
}
void Device::SetICTPinProperty(int32_t Index, qviICTPinProperty Property, bool v) {
  PinRecord* p = PinAt(Index);
  if (!p) return;
  const int32_t bits = static_cast<int32_t>(Property);
  if (v)
    p->ictProperties |= bits;
  else
    p->ictProperties &= ~bits;  // never below 0, whatever was set before
}

int32_t Device::LookUpPin(std::string_view PinName) const {
  for (int32_t i = 1; i <= pinCount_; ++i)
    if (pins_[static_cast<size_t>(i)].name == PinName) return i;
  return 0;
}

int32_t Device::PinAdd(const std::string& PinName, qviPinFunction PinFunction) {
  int32_t index = LookUpPin(PinName);
  if (index == 0) index = AppendPin();
  PinRecord& pin = pins_[static_cast<size_t>(index)];
  pin.name = PinName;
  if (PinFunction != qviPinFunction::qvPFNone) pin.function = PinFunction;
  return index;
}

void Device::PinCut(int32_t Index) {
  std::vector<PinRecord> kept(1);
  for (int32_t i = 1; i <= pinCount_; ++i)
    if (i != Index) kept.push_back(pins_[static_cast<size_t>(i)]);
  pinCount_ = static_cast<int32_t>(kept.size()) - 1;
  pins_ = std::move(kept);
}

// ---- Values ----

std::shared_ptr<CircuitValue> Device::MeasuredValue(int32_t Index) const {
  return Index >= 1 && Index <= ValueCount() ? values_[static_cast<size_t>(Index)] : nullptr;
}

int32_t Device::NextValueSlot() {
  if (ValueCount() == 1 && values_[1] && IsBlank(*values_[1])) {
    currentValue_ = 1;
  } else {
    if (values_.empty()) values_.resize(1);
    values_.push_back(std::make_shared<CircuitValue>());
    currentValue_ = ValueCount();
  }
  return currentValue_;
}

int32_t Device::ValueAdd(float MeasuredValue, qviValueType ValueType, float nTol, float pTol) {
  const int32_t slot = NextValueSlot();
  CircuitValue& v = *values_[static_cast<size_t>(slot)];
  v.SetValue(MeasuredValue);
  v.SetValueType(ValueType);
  v.SetnTol(nTol);
  v.SetpTol(pTol);
  return slot;
}

void Device::ValueCut(int32_t Index) {
  std::vector<std::shared_ptr<CircuitValue>> kept(1);
  for (int32_t i = 1; i <= ValueCount(); ++i) {
    if (i == Index) continue;
    auto copy = std::make_shared<CircuitValue>();
    values_[static_cast<size_t>(i)]->psCopyCircuitValueTo(*copy);
    kept.push_back(std::move(copy));
  }
  values_ = std::move(kept);
  currentValue_ = ValueCount();
}

std::string Device::pfGetDeviceValueText(int32_t Index) {
  auto value = MeasuredValue(Index);
  if (!value) return {};
  if (value->ValueType() == qviValueType::qvVTString) return value->ValueStr();
  std::string text = gfConvSngToEngStr(value->Value());
  if (value->ValueType() == qviValueType::qvVTNone && !deviceType_.empty())
    value->SetValueType(gfGetValueTypeForDeviceType(deviceType_));
  const int32_t type = static_cast<int32_t>(value->ValueType());
  if (type < 0 || type > 12) return text;
  const std::string keyword = gfGetValueTypeWord(value->ValueType());
  if (keyword == "None" || keyword.empty()) return text;
  return text + keyword.substr(0, 1);
}

std::string Device::ToleranceText(const CircuitValue& value) const {
  return gfFormatTolerance(value.pTol(), value.nTol());
}

int16_t Device::Value(std::string_view MeasuredValue, std::string_view ValueType, std::string_view nTol,
                      std::string_view pTol) {
  const std::string value = platform::FormatSingle(gfConvEngValueToSng(MeasuredValue));
  std::string type(ValueType);
  if (type.empty() && value != "0") type = gfGuessValueUnit(MeasuredValue);
  std::vector<std::string> fields = {value, type, platform::FormatSingle(gfParseTolerance(nTol))};
  const std::string plus = platform::FormatSingle(gfParseTolerance(pTol));
  if (!plus.empty()) fields.push_back(plus);
  pfSetGCValue(fields);
  return 0;
}

int16_t Device::PinDesc(std::string_view PatternPinRef, std::string_view PinFunct,
                        std::string_view CircuitNumber, std::string_view SymbolRef,
                        std::string_view SymPinRef, std::string_view FamilyRef) {
  std::vector<std::string> fields = {std::string(PatternPinRef), std::string(PinFunct),
                                     std::string(CircuitNumber)};
  const std::string_view options[] = {SymbolRef, SymPinRef, FamilyRef};
  for (size_t i = 0; i < 3; ++i) {
    if (options[i].empty()) continue;
    fields.resize(3 + i + 1);
    fields[3 + i] = std::string(options[i]);
  }
  pfSetGCPinDesc(fields);
  return 0;
}

// ---- Circuit ----

std::shared_ptr<qsb::Circuit> Device::CircuitRef(const std::string& CircuitRefName) {
  if (!circuit_) circuit_ = std::make_shared<qsb::Circuit>();
  circuit_->SetName(CircuitRefName);
  return circuit_;
}

void Device::psGetElementValuesBetweenNodes(std::string_view nodeA, std::string_view nodeB, float& resistance,
                                            float& inductance, float& capacitance) const {
  if (!circuit_) return;
  std::shared_ptr<CircuitNode> a, b;
  for (const auto& node : circuit_->Nodes()) {
    if (node->Name() == nodeA) a = node;
    if (node->Name() == nodeB) b = node;
  }
  if (!a || !b) return;
  for (const auto& element : circuit_->Elements()) {
    if (element->Pins().Count() != 2) continue;
    // An element joins the two nodes whichever of its pins sits on which.
    const std::string& pin1 = element->Pins().Item(1)->Name();
    const std::string& pin2 = element->Pins().Item(2)->Name();
    const bool forward = a->Connected(element->Name(), pin1) && b->Connected(element->Name(), pin2);
    const bool backward = a->Connected(element->Name(), pin2) && b->Connected(element->Name(), pin1);
    if (!forward && !backward) continue;
    if (element->ValueCount() < 1) return;
    const auto value = element->Value(1);
    switch (value->ValueType()) {
      case qviValueType::qvVTOhm: resistance = value->Value(); break;
      case qviValueType::qvVTHenry: inductance = value->Value(); break;
      case qviValueType::qvVTFarad: capacitance = value->Value(); break;
      default: break;
    }
    return;
  }
}

// ---- Parts ----

int32_t Device::ApplyToParts(const Parts& PartsCollection, qviDeviceProperty DeviceProperty) {
  try {
    int32_t count = 0;
    for (const auto& part : PartsCollection) {
      if (part->Device().get() != this) continue;
      if (DeviceProperty == qviDeviceProperty::qvDPMeasurement && ValueCount() >= 1) {
        part_links::SetValue(*part, pfGetDeviceValueText(1));
        part_links::SetTolerance(*part, ToleranceText(*values_[1]));
      } else if (DeviceProperty == qviDeviceProperty::qvDPDeviceType) {
        part_links::SetPartType(*part, deviceType_);
      }
      ++count;
    }
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

void Device::psApplyDeviceToPart(Part& part) {
  if (part_links::pfIsDeviceApplied(part)) return;
  if (valueText_.empty()) valueText_ = pfGetDeviceValueText(1);
  if (ValueCount() >= 1) {
    const CircuitValue& first = *values_[1];
    if (first.ValueType() != qviValueType::qvVTNone) {
      if (first.Value() != 0.0f) part_links::SetValue(part, valueText_);
      if (toleranceText_.empty()) toleranceText_ = ToleranceText(first);
      part_links::SetTolerance(part, toleranceText_);
    }
    if (!deviceType_.empty() && deviceType_ != "OTHER") {
      part_links::SetPartType(part, deviceType_);
    } else {
      const std::string partType = part_links::PartType(part);
      if (!partType.empty()) deviceType_ = partType;
    }
  }
  part_links::psSetDeviceApplied(part, true);
}

void Device::psRenamePartPins(Part& part) const {
  if (part_links::PinCount(part) == 0 || pinCount_ == 0) return;
  std::map<int32_t, std::string> renames;
  for (int32_t i = 1; i <= pinCount_; ++i) {
    const PinRecord& pin = pins_[static_cast<size_t>(i)];
    if (pin.rename.empty()) continue;
    const int32_t index = part_links::LookUpPin(part, pin.name);
    if (index > 0 && part_links::PinName(part, index) != pin.rename) renames[index] = pin.rename;
  }
  for (const auto& [index, name] : renames) part_links::psSetPartPinName(part, index, name);
}

// ---- Copy ----

void Device::Copy(Device* ToDevice) const {
  if (!ToDevice || ToDevice == this) return;  // onto itself it would first empty its own lists
  Device& to = *ToDevice;
  to.SetPartName(PartName());
  to.SetDeviceType(deviceType_);
  to.SetPackageRef(packageRef_);
  to.SetFamilyRef(familyRef_);
  to.SetTag(tag_);
  while (to.AliasCount() > 0) to.AliasCut(1);
  for (int32_t i = 1; i <= AliasCount(); ++i) {
    const AliasRecord& a = aliases_[static_cast<size_t>(i)];
    to.AliasAdd(a.enterpriseRef, a.partID, a.revision);
  }
  while (to.PinCount() > 0) to.PinCut(1);
  for (int32_t i = 1; i <= pinCount_; ++i) {
    const PinRecord& pin = pins_[static_cast<size_t>(i)];
    const int32_t index = to.PinAdd(pin.name, pin.function);
    to.SetPinCircuit(index, pin.circuit);
  }
  while (to.ValueCount() > 0) to.ValueCut(1);
  for (int32_t i = 1; i <= ValueCount(); ++i) {
    if (const auto& v = values_[static_cast<size_t>(i)])
      to.ValueAdd(v->Value(), v->ValueType(), v->nTol(), v->pTol());
  }
  to.SetCircuit(nullptr);
  if (circuit_) circuit_->Copy(*to.CircuitRef(circuit_->Name()));
}

// ---- GenCAM records ----

void Device::psSetGCDeviceHeader(const std::vector<std::string>& fields) {
  partName_ = fields.at(0);
  deviceType_ = std::string(platform::TrimBlanks(fields.at(1)));
  packageRef_ = fields.at(2);
  if (fields.size() > 3) familyRef_ = fields[3];
}

bool Device::pfAddGCPartAlias(const std::vector<std::string>& fields) {
  if (fields.size() < 2) return false;
  AliasAdd(fields[0], fields[1], fields.size() > 2 ? fields[2] : std::string());
  return true;
}

bool Device::pfAddGCAlias(const std::vector<std::string>& fields) {
  if (fields.size() >= 2) AliasAdd(fields[0], fields[1], fields.size() > 2 ? fields[2] : std::string());
  return true;
}

bool Device::pfAddGCAlternate(const std::string& params) {
  alternates_.push_back(params);
  return true;
}

bool Device::pfSetGCPinDesc(const std::vector<std::string>& fields) {
  if (fields.empty()) return false;
  int32_t index = LookUpPin(fields[0]);
  if (index == 0) index = AppendPin();
  PinRecord& pin = pins_[static_cast<size_t>(index)];
  pin.name = fields[0];
  if (Present(fields, 1)) pin.function = gfGetPinFunctionFromName(fields[1]);
  if (Present(fields, 2)) pin.circuit = fields[2];
  if (Present(fields, 3)) pin.symbolRef = fields[3];
  if (Present(fields, 4)) pin.symbolPinRef = fields[4];
  if (Present(fields, 5)) pin.familyRef = fields[5];
  return true;
}

bool Device::pfReadGCPinDescs(const std::vector<DeviceSectionRecord>& records, size_t& index) {
  ClearPinList();
  for (; index < records.size(); ++index) {
    std::vector<std::string> fields;
    for (std::string_view f : gfSplitFields(records[index].Params, "|")) fields.emplace_back(f);
    pfSetGCPinDesc(fields);
    if (index + 1 >= records.size() || !platform::EqualsNoCase(records[index + 1].Keyword, "PINDESC")) break;
  }
  pins_.resize(static_cast<size_t>(pinCount_) + 1);
  return true;
}

bool Device::pfSetGCValue(const std::vector<std::string>& fields) {
  const int32_t slot = NextValueSlot();
  CircuitValue& v = *values_[static_cast<size_t>(slot)];
  if (fields.empty()) return false;
  v.SetValue(gfConvGCStrToSng(fields[0]));
  if (fields.size() < 2) return false;
  v.SetValueType(gfGetGCValueType(fields[1]));
  if (Present(fields, 2)) v.SetnTol(gfConvGCStrToSng(fields[2]));
  if (Present(fields, 3)) v.SetpTol(gfConvGCStrToSng(fields[3]));
  if (v.ValueType() != qviValueType::qvVTNone) {
    valueText_ = DeviceDisplayNumber(v.Value()) + " " + fields[1];
    toleranceText_ = ToleranceText(v);
  }
  return true;
}

}  // namespace qsb
