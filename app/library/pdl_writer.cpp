#include "app/library/pdl_writer.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "app/base/eng_values.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// A value from 1e9 up has no prefix letter the reader takes (the engineering text's "G" would be
// dropped): it is written as the plain number, which reads back as it was.
std::string PdlValueText(float value) {
  if (std::fabs(value) >= 1e9f) return platform::FormatSingle(value);
  return NormalizeValueText(gfConvSngToEngFormat(value));
}
std::string PdlNumber(float value) { return platform::FormatSingle(value); }

// A pin name as the pin line gives it: between double quotes when it holds a blank or a tab, which
// would otherwise split it into two pins.
std::string PdlPinName(const std::string& name) {
  return name.find_first_of(" \t") == std::string::npos ? name : "\"" + name + "\"";
}

bool PdlIsWholeNumber(const std::string& text) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (i >= text.size() || text.size() - i > 9) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The statement of a type word with its name and value; empty for a type without one.
std::string PdlStatement(const std::string& type, const std::string& name, const qsb::CircuitValue& v,
                         const std::string& seriesField) {
  const std::string tol =
      ", " + PdlValueText(v.Value()) + ", " + PdlNumber(v.pTol()) + ", " + PdlNumber(v.nTol());
  if (type == "RES") return "resistor " + name + tol + ", f";
  if (type == "CAP") return "capacitor " + name + tol + ", f";
  if (type == "NFET") return "fet " + name + tol + ", n, f";
  if (type == "PFET") return "fet " + name + tol + ", p, f";
  if (type == "IND") return "inductor " + name + tol + ", " + seriesField + ", f";
  if (type == "ZENER") return "zener " + name + tol + ", f";
  if (type == "DIODE")
    return "diode " + name + ", " + pfGetPDLLimitText(v, 1) + ", " + pfGetPDLLimitText(v, 2);
  if (type == "VRES") return "potentiometer " + name + tol + ", v";
  if (type == "FUSE") return "fuse " + name + ", " + PdlNumber(v.Value());
  if (type == "JUMPER") return "jumper " + name + ", " + (v.Value() > 100.0f ? "Open" : "Closed");
  return {};
}

}  // namespace

std::string pfGetPDLLimitText(const qsb::CircuitValue& value, int32_t which) {
  // The limits a diode line gave are written as read: recomputed from the midpoint and the
  // tolerances, a limit far from the other came back rounded to the midpoint's precision (0.5
  // beside 3e9 as 128). Otherwise the limit is computed in double precision.
  float plusLimit = 0, minusLimit = 0;
  double limit = 0;
  if (value.ReadLimits(plusLimit, minusLimit)) {
    limit = which == 1 ? plusLimit : minusLimit;
  } else {
    const double v = value.Value();
    limit = which == 1 ? v + v * value.pTol() * 0.01 : v - v * value.nTol() * 0.01;
  }
  if (!std::isfinite(limit)) limit = 0;
  // "." whatever the process locale is; a finite double has at most 309 digits before the point.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, limit, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

void pfGetSwitchContacts(const qsb::CircuitElement& element, std::string& closedContact,
                         std::string& openContact) {
  closedContact.clear();
  openContact.clear();
  for (const auto& pin : element.Pins()) {
    if (pin->PinFunction() == qsb::qviPinFunction::qvPFNClosed) closedContact = pin->Name();
    if (pin->PinFunction() == qsb::qviPinFunction::qvPFNOpen) openContact = pin->Name();
  }
}

namespace {

// The statement of an element under the name text given (quoted, or the two-pin form's "*").
std::string ElementStatement(qsb::CircuitElement& element, const std::string& name) {
  qsb::CircuitValue zero;
  const auto value = element.ValueCount() >= 1 ? element.Value(1) : nullptr;
  const qsb::CircuitValue& v = value ? *value : zero;
  std::string flags;
  if (!element.Replaceable()) flags += ", nr";
  if (element.NoTest()) flags += ", nt";
  if (element.ElementType() == "SWITCH") {
    std::string closed, open;
    pfGetSwitchContacts(element, closed, open);
    if (closed.empty()) return "switch " + name;
    if (v.Value() != 0.0f) return "switch " + name + ", \"" + closed + "\", OFF" + flags;
    return "switch " + name + ", \"" + closed + "\", \"" + open + "\"" + flags;
  }
  const std::string statement = PdlStatement(element.ElementType(), name, v, "1");
  return statement.empty() ? statement : statement + flags;
}

}  // namespace

std::string WritePdlDevice(qsb::CircuitElement& element) {
  return ElementStatement(element, "\"" + element.Name() + "\"");
}

std::string pfGetTwoPinPDLLine(const qsb::Device& device) {
  const auto first = gfGetFirstDeviceValue(device);
  if (!first) {
    // A two-pin device read from a description file holds its statement as the element "*" of
    // its circuit, not as device values: that statement is written back, so it is not lost.
    const auto& circuit = device.Circuit();
    const auto star = circuit ? circuit->Elements().Item("*") : nullptr;
    if (!star) return {};
    if (star->ElementType() == "SWITCH") {
      const auto value = star->ValueCount() >= 1 ? star->Value(1) : nullptr;
      return std::string("switch *, \"\"") + (value && value->Value() != 0.0f ? ", OFF" : ", \"\"");
    }
    return ElementStatement(*star, "*");
  }
  if (device.DeviceType() == "SWITCH")
    return std::string("switch *, \"\"") + (first->Value() != 0.0f ? ", OFF" : ", \"\"");
  const auto second = device.ValueCount() >= 2 ? device.MeasuredValue(2) : nullptr;
  return PdlStatement(device.DeviceType(), "*", *first, second ? PdlNumber(second->Value()) : "1");
}

std::string pfGetPDLDeviceComment(const qsb::Device& device) {
  const auto& circuit = device.Circuit();
  const int32_t n = circuit ? circuit->Elements().Count() : 0;
  const std::string& t = device.DeviceType();
  std::string kind;
  if (t == "CAP" || t == "CPCK")
    kind = n > 0 ? "capacitor pack" : "capacitor";
  else if (t == "DPCK" || t == "DIODE")
    kind = n > 0 ? "diode pack" : "diode";
  else if (t == "RPCK" || t == "RES")
    kind = n > 0 ? "resistor pack" : "resistor";
  else if (t == "NFET")
    kind = n > 0 ? "fet pack" : "fet";
  else if (t == "IND")
    kind = "inductor";
  else if (t == "SWITCH")
    kind = "switch";
  if (n > 0) return "! " + std::to_string(n) + " element " + kind;
  return "! element " + kind;
}

std::string pfGetPDLConnectionLine(const qsb::CircuitConnection& connection) {
  const std::string& item = connection.ItemRef();
  return "  device \"" + connection.ObjectRef() + "\" pins " +
         (PdlIsWholeNumber(item) ? item : "\"" + item + "\"");
}

void psWriteTwoPinPDL(const qsb::Device& device, platform::TextWriter& file) {
  file.WriteLine(pfGetTwoPinPDLLine(device));
  file.WriteLine("");
  file.WriteLine("external pins 1");
  file.WriteLine("  device * pins 1");
  file.WriteLine("external pins 2");
  file.WriteLine("  device * pins 2");
}

void gsWriteDevicePDL(const qsb::Device& device, platform::TextWriter& file) {
  const std::string& description = device.Description();
  if (description.empty()) {
    file.WriteLine(pfGetPDLDeviceComment(device));
  } else {
    size_t from = 0;
    for (;;) {
      const size_t cr = description.find('\r', from);
      std::string piece = description.substr(from, cr == std::string::npos ? cr : cr - from);
      std::erase(piece, '\n');
      if (!piece.empty()) file.WriteLine(piece[0] == '!' ? piece : "!" + piece);
      if (cr == std::string::npos) break;
      from = cr + 1;
    }
  }
  file.WriteLine("");
  if (device.PinCount() == 2) {
    psWriteTwoPinPDL(device, file);
    return;
  }
  // A device of more or fewer pins without a circuit has nothing more to write (but for the bare
  // pin line of a device without pins, below).
  const auto& circuit = device.Circuit();
  if (!circuit) {
    if (device.PinCount() == 0) {
      file.WriteLine("external pins");
      file.WriteLine("");
    }
    return;
  }
  for (const auto& element : circuit->Elements()) file.WriteLine(WritePdlDevice(*element));
  file.WriteLine("");
  // A device without pins still gets its (bare) pin line: the reader takes a text only with one.
  if (device.PinCount() == 0) {
    file.WriteLine("external pins");
    file.WriteLine("");
  }
  for (int32_t i = 1; i <= device.PinCount(); ++i) {
    const std::string pinLine = "external pins " + PdlPinName(device.PinName(i));
    if (device.PinFunction(i) == qsb::qviPinFunction::qvPFIntNC) {
      file.WriteLine(pinLine + "; noconnect");
    } else {
      file.WriteLine(pinLine);
      const auto node = circuit->Nodes().Item(device.PinName(i));
      if (node)
        for (const auto& connection : node->Connections())
          file.WriteLine(pfGetPDLConnectionLine(*connection));
    }
    file.WriteLine("");
  }
}

bool gfSaveDevicePDL(const qsb::Device& device, const std::string& path) {
  try {
    platform::FileTextWriter file(path);
    gsWriteDevicePDL(device, file);
    file.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qx
