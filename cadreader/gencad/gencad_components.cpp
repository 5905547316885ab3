// The GenCAD components: every component a part of the current board with its placement, layer,
// shape (pattern), package and device references, value, tolerance and rating; value attributes
// also reach the product's device library.
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/gencad/gencad_frame.h"
#include "cadreader/gencad/gencad_names.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

constexpr const char* kName = "Components";

struct PendingComponent {
  std::string name, shape, mirror, x, y, rotation, layer, device, package, deviceType, value, tolerance,
      wattage;
  qsb::qviValueType valueKind = qsb::qviValueType::qvVTNone;
  std::string line;  // the COMPONENT line, for the entries of the stored part
};

// The device type of a "type_name" attribute value.
std::string TypeFromTypeName(const std::string& typeName) {
  using platform::EqualsNoCase;
  using platform::StartsWithNoCase;
  if (EqualsNoCase(typeName, "RES_STND")) return "RES";
  if (EqualsNoCase(typeName, "CAP_STND")) return "CAP";
  if (EqualsNoCase(typeName, "DIO_STND")) return "DIODE";
  if (EqualsNoCase(typeName, "JMP_STND")) return "JUMPER";
  struct Prefix {
    const char* begin;
    const char* type;
  };
  static constexpr Prefix kPrefixes[] = {
      {"XTA_STND", "XTAL"}, {"CON_STND", "CONN"},  {"CON_JACK", "CONN"},
      {"TRA_NPN", "NPN"},   {"TRA_PNP", "PNP"},    {"TRA_NMOS", "NFET"},
      {"TRA_PMOS", "PFET"}, {"ICCT", "TESTPOINT"}, {"TSTPOINT", "TESTPOINT"}};
  for (const Prefix& p : kPrefixes)
    if (StartsWithNoCase(typeName, p.begin)) return p.type;
  return typeName;
}

// A name not yet held by a part of the board: the name with the instance number in
// parentheses, "REF**(2)", "REF**(3)", ... `next` keeps the number to try next per name, so that
// many parts of one name are not renamed in quadratic time.
std::string UniquePartName(qsb::Parts& parts, const std::string& name,
                           std::unordered_map<std::string, int32_t>& next) {
  int32_t& n = next.try_emplace(name, 2).first->second;
  for (; n < std::numeric_limits<int32_t>::max(); ++n) {
    std::string candidate = name + "(" + platform::FormatInt(n) + ")";
    if (!ReadNames().LookUpPart(parts, candidate)) {
      ++n;
      return candidate;
    }
  }
  Fail("no free part name");
}

void StorePart(PendingComponent& d, std::unordered_map<std::string, int32_t>& next) {
  auto board = ImportContext().gCircuitBoard;
  if (!board || !board->Parts()) Fail("no current board");
  qsb::Parts& parts = *board->Parts();
  // A second component of one name is a part of its own (files write several "REF**" for
  // logos and holes): kept under a unique name, with a warning.
  std::string name = d.name;
  if (ReadNames().LookUpPart(parts, name)) {
    name = UniquePartName(parts, d.name, next);
    gsDRLogWarning("Duplicate Component Name " + d.name + " Kept As " + name, kName, d.line);
  }
  const std::string place = gfDRBuildPlaceString(d.x, d.y, d.rotation, d.mirror);
  auto part = parts.Component(name, d.layer, place);
  if (!part) return;
  ReadNames().AddedPart(parts, part);
  part->SetPackageRef(d.package.empty() ? d.shape : d.package);
  // Every part hands its package the shape's artwork as a body.
  if (auto package = part->Package()) package->Body(d.shape, "");
  part->PatternRef(d.shape, "");
  part->DeviceRef(d.device, "", "");
  part->SetValue(d.value);
  part->SetTolerance(d.tolerance);
  part->SetRating(d.wattage);
}

void StoreDevice(PendingComponent& d) {
  // Without a device name there is no library device to give the value to.
  if (d.deviceType.empty() || d.device.empty()) return;
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices) Fail("no device library");
  auto device = devices->Device(d.device, d.deviceType, "", "");
  if (!device) return;
  auto value = device->MeasuredValue(1);
  if (!value) Fail("no measured value");
  value->SetValue(ConvEngFormatToSng(d.value, kValueTextsGenCAD));
  value->SetValueType(d.valueKind);
  if (!d.tolerance.empty()) {
    float plus = 0, minus = 0;
    psGetPlusMinusTolVals(d.tolerance, plus, minus, kValueTextsGenCAD);
    value->SetpTol(plus);
    value->SetnTol(minus);
  }
}

}  // namespace

void LoadComponentsSection(Block& block, const std::string& endWord) {
  PendingComponent d;
  bool pending = false;
  std::unordered_map<std::string, int32_t> nextInstance;
  auto store = [&] {
    if (!pending) return;
    pending = false;
    if (!d.name.empty()) Step(block, kName, [&] { StorePart(d, nextInstance); });
    Step(block, kName, [&] { StoreDevice(d); });
  };

  const bool ended = WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "COMPONENT")) {
      store();
      d = PendingComponent();
      pending = true;
      d.line = block.Line();
      d.name = w.Param(1);
      if (d.name.empty()) gsDRLogError("Syntax Error: No Component Name", kName, block.lines, block.cursor);
    } else if (w.Is(0, "SHAPE")) {
      Step(block, kName, [&] { d.shape = w.At(1); });
      Step(block, kName, [&] { d.mirror = w.At(2); });
    } else if (w.Is(0, "PLACE")) {
      d.x = w.Param(1);
      d.y = w.Param(2);
    } else if (w.Is(0, "ROTATION")) {
      d.rotation = w.Param(1);
    } else if (w.Is(0, "LAYER")) {
      d.layer = w.Param(1);
    } else if (w.Is(0, "DEVICE")) {
      d.device = w.Param(1);
    } else if (w.Is(0, "ATTRIBUTE") && w.Count() == 4) {
      const std::string& attribute = w.Param(2);
      const std::string& value = w.Param(3);
      auto kind = [&](const char* type, qsb::qviValueType valueKind) {
        d.deviceType = type;
        d.value = value;
        d.valueKind = valueKind;
      };
      if (platform::EqualsNoCase(attribute, "CAPACITANCE")) {
        kind("CAP", qsb::qviValueType::qvVTFarad);
      } else if (platform::EqualsNoCase(attribute, "RESISTANCE")) {
        kind("RES", qsb::qviValueType::qvVTOhm);
      } else if (platform::EqualsNoCase(attribute, "INDUCTANCE")) {
        kind("IND", qsb::qviValueType::qvVTHenry);
      } else if (platform::EqualsNoCase(attribute, "WATTAGE")) {
        d.wattage = value;
      } else if (platform::EqualsNoCase(attribute, "TOLERANCE")) {
        d.tolerance = value;
      } else if (w.Is(1, "USER_COMP")) {
        if (platform::ContainsNoCase(attribute, "PACKAGE"))
          d.package = pfTrimQuotes(value);
        else if (platform::ContainsNoCase(attribute, "type_name"))
          d.deviceType = TypeFromTypeName(pfTrimQuotes(value));
        else if (platform::ContainsNoCase(attribute, "VALUE"))
          d.value = value;
      }
    }
  });
  // A file that ends inside the section leaves the pending component unstored.
  if (ended) store();
}

}  // namespace qdr::gencad
