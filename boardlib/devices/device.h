#pragma once
// One entry of a product's device library: part name, type, package and family, the maker
// aliases of the device, its pin descriptions, measured values and optionally its circuit.
// Parts take value, tolerance and type from their device.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device_section_record.h"
#include "boardlib/enums/devices.h"
#include "boardlib/enums/pins_values.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Part;
class Parts;

class Device {
 public:
  explicit Device(std::string partName = {});
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const std::string& DeviceType() const { return deviceType_; }
  // Stores the standard part type word of the text.
  void SetDeviceType(const std::string& v);
  const std::string& PackageRef() const { return packageRef_; }
  void SetPackageRef(const std::string& v) { packageRef_ = v; }
  const std::string& FamilyRef() const { return familyRef_; }
  void SetFamilyRef(const std::string& v) { familyRef_ = v; }
  // Aliases 1 .. AliasCount.
  std::string PartRevision(int32_t Index) const;
  void SetPartRevision(int32_t Index, const std::string& v);
  std::string PartID(int32_t Index) const;
  void SetPartID(int32_t Index, const std::string& v);
  std::string EnterpriseRef(int32_t Index) const;
  // An index outside the aliases appends one.
  void SetEnterpriseRef(int32_t Index, const std::string& v);
  std::string EnterprisePartID(int32_t Index) const { return PartID(Index); }
  // An index outside the aliases appends one.
  void SetEnterprisePartID(int32_t Index, const std::string& v);
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  // Pins 1 .. PinCount.
  int32_t PinCount() const { return pinCount_; }
  std::string PinName(int32_t Index) const;
  void SetPinName(int32_t Index, const std::string& v);
  qviPinFunction PinFunction(int32_t Index) const;
  void SetPinFunction(int32_t Index, qviPinFunction v);
  std::string PinCircuit(int32_t Index) const;
  void SetPinCircuit(int32_t Index, const std::string& v);
  // Values 1 .. ValueCount.
  int32_t ValueCount() const { return static_cast<int32_t>(values_.size()) - 1; }
  std::shared_ptr<CircuitValue> MeasuredValue(int32_t Index) const;
  int32_t ValueAdd(float MeasuredValue, qviValueType ValueType, float nTol, float pTol);
  // A device without a name of its own is first given its key as its name: asked once, the name
  // stays when the key changes later, and the element carries it.
  const std::string& PartName() const;
  void SetPartName(const std::string& v) { partName_ = v; }
  int32_t PinAdd(const std::string& PinName, qviPinFunction PinFunction);
  void PinCut(int32_t Index);
  void Copy(Device* ToDevice) const;
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  int32_t AliasCount() const { return static_cast<int32_t>(aliases_.size()) - 1; }
  int32_t AliasAdd(const std::string& EnterpriseRef, const std::string& PartID, const std::string& Revision);
  void AliasCut(int32_t Index);
  // Index of the first pin with exactly that name, 0 when none.
  int32_t LookUpPin(std::string_view PinName) const;
  // Gives every part of the collection that uses this very device its value and tolerance or its
  // type; returns how many parts use it (0 after a failure).
  int32_t ApplyToParts(const Parts& PartsCollection, qviDeviceProperty DeviceProperty);
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& v) { description_ = v; }
  // Adds a value given as texts ("4.7K", "OHM", "5%", "5%"); always 0.
  int16_t Value(std::string_view MeasuredValue, std::string_view ValueType, std::string_view nTol = {},
                std::string_view pTol = {});
  int16_t PinDesc(std::string_view PatternPinRef, std::string_view PinFunct, std::string_view CircuitNumber,
                  std::string_view SymbolRef, std::string_view SymPinRef, std::string_view FamilyRef);
  const std::shared_ptr<qsb::Circuit>& Circuit() const { return circuit_; }
  void SetCircuit(std::shared_ptr<qsb::Circuit> circuit) { circuit_ = std::move(circuit); }
  // The device's circuit, created when there is none, named CircuitRefName.
  std::shared_ptr<qsb::Circuit> CircuitRef(const std::string& CircuitRefName);
  void ValueCut(int32_t Index);
  // Writes the device file; raises 1004 on failure, leaving an existing file as it was.
  void Save(const std::string& FileName) const;
  // Reads the device file into this device; failures show only in the load status.
  void Load(const std::string& FilePath);
  std::string RenamePartPin(int32_t Index) const;
  void SetRenamePartPin(int32_t Index, const std::string& v);
  int32_t PinColor(int32_t Index) const;
  void SetPinColor(int32_t Index, int32_t v);
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  // Whether any ICT property is set on the pin (the stored values are not distinct bits).
  bool ICTPinProperty(int32_t Index, qviICTPinProperty Property) const;
  void SetICTPinProperty(int32_t Index, qviICTPinProperty Property, bool v);

  // ---- Library-internal ----
  // Gives the part value, tolerance and type once.
  void psApplyDeviceToPart(Part& part);
  void psSetDeviceUsed(bool used) { used_ = used; }
  bool pfIsDeviceUsed() const { return used_; }
  void psRenamePartPins(Part& part) const;
  void psGetElementValuesBetweenNodes(std::string_view nodeA, std::string_view nodeB, float& resistance,
                                      float& inductance, float& capacitance) const;
  std::string pfGetDeviceValueText(int32_t Index);
  // GenCAM DEVICES records, given their fields.
  void psSetGCDeviceHeader(const std::vector<std::string>& fields);
  bool pfAddGCPartAlias(const std::vector<std::string>& fields);
  bool pfAddGCAlias(const std::vector<std::string>& fields);
  bool pfAddGCAlternate(const std::string& params);
  bool pfSetGCPinDesc(const std::vector<std::string>& fields);
  bool pfSetGCValue(const std::vector<std::string>& fields);
  // Applies the run of PINDESC records from `index` on (their keywords and parameter texts);
  // `index` is left on the run's last record.
  bool pfReadGCPinDescs(const std::vector<DeviceSectionRecord>& records, size_t& index);
  void psWriteDeviceXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads the element after its opening line; raises 1008 on a damaged element.
  void psReadDeviceXML(platform::TextReader& file, int16_t versionMajor = 0, int16_t versionMinor = 0,
                       int16_t versionRevision = 0);
  void psClearDevice();
  int32_t pfAlternateCount() const { return static_cast<int32_t>(alternates_.size()); }

 private:
  struct PinRecord {
    std::string name;
    qviPinFunction function = qviPinFunction::qvPFNone;
    std::string circuit;
    bool flag = false;
    std::string symbolRef, symbolPinRef, familyRef;
    std::string rename;
    int32_t color = 0;
    int32_t ictProperties = 0;
  };
  struct AliasRecord {
    std::string enterpriseRef, partID, revision;
  };

  PinRecord* PinAt(int32_t Index);
  const PinRecord* PinAt(int32_t Index) const;
  const AliasRecord* AliasAt(int32_t Index) const;
  // The slot the next value goes to (slot 1 again while it is the only one and blank).
  int32_t NextValueSlot();
  // Appends a pin after the pin count, growing the list when needed; returns its index.
  int32_t AppendPin();
  void ClearPinList();
  std::string ToleranceText(const CircuitValue& value) const;
  void ReadElement(platform::TextReader& file, std::string& line);

  int32_t color_ = 0;
  std::vector<std::shared_ptr<CircuitValue>> values_;        // index 0 unused
  std::vector<PinRecord> pins_ = std::vector<PinRecord>(1);  // index 0 unused; may run past the count
  std::string description_;
  bool used_ = false;
  std::string tag_;
  int32_t currentValue_ = 0;
  int32_t pinCount_ = 0;
  std::string valueText_;
  std::string toleranceText_;
  std::vector<AliasRecord> aliases_ = std::vector<AliasRecord>(1);  // index 0 unused
  std::vector<std::string> alternates_;
  std::string key_;
  mutable std::string partName_;  // filled from the key by the first PartName()
  std::string deviceType_;
  std::string packageRef_;
  std::string familyRef_;
  std::shared_ptr<qsb::Circuit> circuit_;
};

}  // namespace qsb
