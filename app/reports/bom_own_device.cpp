// A value stored on a part whose device other parts share: readers share one device among the
// parts of a footprint, so refreshing that device would hand this part's value to all of them.
// Such a part takes a device of its own value instead; parts of the same value share it.
#include <memory>
#include <string>

#include "app/library/device_assignment.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "app/reports/bom_store.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool BodHolds(qsb::CircuitBoard& board, const qsb::Device* device, const qsb::Part* part) {
  auto parts = board.Parts();
  if (!parts) return false;
  for (const auto& p : *parts)
    if (p && p.get() != part && p->Device().get() == device) return true;
  return false;
}

// The record's value and tolerances as the device would hold them; without a tolerance text
// the part keeps the tolerances its device gave it.
struct BodValue {
  float value = 0, pTol = 0, nTol = 0;
};

BodValue BodRecordValue(qsb::Part& part, const PartRecord& r, const qsb::Device& current) {
  BodValue out;
  int32_t valueType = 0;
  gsParseValueText(part, r.Value, r.Tol, out.value, valueType, out.nTol, out.pTol);
  if (r.Tol.empty())
    if (const auto first = gfGetFirstDeviceValue(current)) out.pTol = first->pTol(), out.nTol = first->nTol();
  return out;
}

bool BodSameValue(const qsb::Device& device, const BodValue& v) {
  const auto first = gfGetFirstDeviceValue(device);
  if (!first || (first->Value() == 0 && !first->AllowZeroValue())) return v.value == 0;
  return first->Value() == v.value && first->pTol() == v.pTol && first->nTol() == v.nTol;
}

// The measured kind the part's name gives (RES for R12, CAP for C3); empty for a name of no such kind.
std::string BodNameKind(qsb::Part& part) {
  const std::string type = qsb::gfGetPartTypeFromName(part.Name(), part.PinCount());
  return gfCA8PartTypeCategory(type).empty() ? std::string() : type;
}

bool BodPassive(const std::string& category) {
  return category == "Resistor" || category == "Capacitor" || category == "Inductor";
}

// A footprint's device may hold passives of several kinds (resistors and capacitors of one size):
// the device's type then makes one kind of the other, and its value a value in the wrong unit.
bool BodOtherKind(qsb::Part& part, const qsb::Device& device) {
  const std::string kind = gfCA8PartTypeCategory(BodNameKind(part)), held = gfCA8PartTypeCategory(device.DeviceType());
  return BodPassive(kind) && BodPassive(held) && kind != held;
}

// The type of the part's own device: the record's when it names another than the shared device's
// (the BOM's own word), else the kind the part's name gives, else the shared device's.
std::string BodOwnType(qsb::Part& part, const PartRecord& r, const qsb::Device& current) {
  if (!r.PartType.empty() && !platform::EqualsNoCase(r.PartType, current.DeviceType())) return r.PartType;
  const std::string kind = BodNameKind(part);
  return kind.empty() ? current.DeviceType() : kind;
}

}  // namespace

bool gfDeviceHeldByAnotherPart(qsb::CircuitBoard& board, const qsb::Device* device, const qsb::Part* part) {
  if (!device) return false;
  if (qsb::Product* product = board.Container()) {
    for (const auto& b : product->CircuitBoards())
      if (b && BodHolds(*b, device, part)) return true;
    return false;
  }
  return BodHolds(board, device, part);
}

std::shared_ptr<qsb::Device> gfGiveOwnValueDevice(qsb::CircuitBoard& board, qsb::Devices& devices, qsb::Part& part,
                                                  const PartRecord& r) {
  const auto current = part.Device();
  if (!current || r.Value.empty()) return nullptr;
  const bool otherKind = BodOtherKind(part, *current);
  const std::string type = BodOwnType(part, r, *current);
  if (!gfDeviceHeldByAnotherPart(board, current.get(), &part)) {
    // The part's device alone: it takes the part's kind, and the caller refreshes its value.
    if (otherKind) current->SetDeviceType(type);
    return nullptr;
  }
  const BodValue v = BodRecordValue(part, r, *current);
  if (BodSameValue(*current, v) && !otherKind) return nullptr;
  const std::string package = r.Package.empty() ? current->PackageRef() : r.Package;
  // A device of that value on the same footprint, of the same type and pins.
  for (const auto& d : devices) {
    if (!d || d == current || !platform::EqualsNoCase(d->DeviceType(), type) || d->PinCount() != part.PinCount() ||
        !platform::EqualsNoCase(d->PackageRef(), package) || !BodSameValue(*d, v))
      continue;
    part.SetDevice(d);
    return d;
  }
  PartRecord named = r;
  named.PartType = type;
  named.PinCount = part.PinCount();
  std::string name = r.MfgPartNumber;
  if (name.empty() || devices.Item(std::string_view(name))) name = pfMakeDeviceName(named, v.value, v.pTol, v.nTol);
  // The generated name is taken by a device of another footprint or value: this part's own.
  if (devices.Item(std::string_view(name))) name += "_" + part.Name();
  auto device = devices.Device(name, type, package, "");
  // Held first, so that the value is read in the unit of the part's new type.
  part.SetDevice(device);
  gsSetDeviceValueFromText(part, device.get(), r.Value, r.Tol);
  if (r.Tol.empty())
    if (const auto first = gfGetFirstDeviceValue(*device)) first->SetpTol(v.pTol), first->SetnTol(v.nTol);
  gsAddDevicePinsFromPart(device.get());
  gsUpdateDeviceCompletion(device.get());
  return device;
}

bool gfIsUnreadableMeasuredValue(qsb::Part& part, const std::string& text) {
  if (text.empty() || gfTesterValueTextReadable(text)) return false;
  const std::string kind = gfCA8PartCategory(part);
  return kind == "Resistor" || kind == "Capacitor" || kind == "Inductor";
}

}  // namespace qx
