// Component definitions (devices with their pad-to-pin maps), component instances (parts with
// description, package, type and value device) and the net list of an ACCEL file; the binding of
// parts to their value devices after the import.
#include <cctype>
#include <memory>
#include <string>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/accel/accel_reader.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/value_texts.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {

// Turns an ACCEL file's component definitions, component instances and net list into devices,
// parts and nets of the board. The loaders share one bracket level, passed by reference, and wrap
// steps in Try so that a bad line costs only its own data. Parts and nets are found through a
// per-import index, built before the first one is added. An instance's value text yields a kind, a
// number and a tag; the tag names a shared value device, which gsSetACCELDevices later puts in
// place of the definition's device.
constexpr char kMicro = '\xB5';

// Empty text does not count, which keeps "K7" and "10k" from passing as infix forms. The cast
// keeps bytes above 127, such as the micro sign, valid for isdigit.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Digits on both sides of the letter and nothing else ("4K7", "4n7").
bool InfixForm(const std::string& text, size_t at) {
  return AllDigits(std::string_view(text).substr(0, at)) && AllDigits(std::string_view(text).substr(at + 1));
}

void SetKind(int32_t& valueType, std::string& partType, int32_t type, const char* kind) {
  valueType = type;
  partType = kind;
}

}  // namespace

void psClassifyValueText(std::string text, int32_t& valueType, std::string& partType) {
  text = pfConvValueToLocale(text);
  // A micro sign written in UTF-8 counts as the Latin-1 one.
  for (size_t at = text.find("\xC2\xB5"); at != std::string::npos; at = text.find("\xC2\xB5", at))
    text.erase(at, 1);

  if (size_t ohm = platform::FindNoCase(text, "Ohm"); ohm != std::string::npos) {
    if (ohm + 3 == text.size()) SetKind(valueType, partType, 1, "RES");
    // Cutting the unit and what follows leaves a multiplier at the end for the K test: "10kOhm 5%"
    // names no kind above, becomes "10k" and is then a resistor.
    text.erase(ohm);
  } else if (platform::ContainsNoCase(text, "uF") || platform::ContainsNoCase(text, "nF") ||
             platform::ContainsNoCase(text, "pF") ||
             platform::ContainsNoCase(text, std::string{kMicro, 'F'}) ||
             platform::ContainsNoCase(text, std::string{kMicro, 'f'})) {
    SetKind(valueType, partType, 2, "CAP");
  } else if (platform::ContainsNoCase(text, "uH") || platform::ContainsNoCase(text, "nH") ||
             platform::ContainsNoCase(text, "fH")) {
    SetKind(valueType, partType, 3, "IND");
  }

  // A K multiplier at the end or in place of the decimal point is a resistor ("10k", "4K7").
  if (size_t at = text.find_first_of("Kk"); at != std::string::npos) {
    if (at + 1 == text.size() || InfixForm(text, at)) SetKind(valueType, partType, 1, "RES");
    // A K anywhere else leaves the kind as it stands and skips the tests below.
    return;
  }
  // Milli, mega and micro name no kind.
  if (text.find_first_of("mMuU") != std::string::npos) return;
  if (size_t at = text.find_first_of("nN"); at != std::string::npos) {
    // "4n7" is 4.7 nF; an upper-case N between digits is a part number (1N914), not a value.
    if (text[at] == 'n' && InfixForm(text, at)) {
      SetKind(valueType, partType, 2, "CAP");
      return;
    }
    // A bare "10n" could mean farads or henries, so it names no kind.
    if (at + 1 == text.size()) return;
    // Trimming catches a unit set apart from its prefix, as in "10n F", which the unit tests above
    // miss.
    const std::string_view rest = platform::TrimBlanks(std::string_view(text).substr(at + 1));
    if (platform::EqualsNoCase(rest, "F") || platform::EqualsNoCase(rest, "Farad"))
      SetKind(valueType, partType, 2, "CAP");
    else if (platform::EqualsNoCase(rest, "H") || platform::EqualsNoCase(rest, "Henry"))
      SetKind(valueType, partType, 3, "IND");
  }
}

float ConvEngFormatToSng(const std::string& text, int32_t& valueType, std::string& partType) {
  psClassifyValueText(text, valueType, partType);
  return qdr::ConvEngFormatToSng(text, kValueTextsACCEL);
}

namespace {

// Indexes the board's parts and nets once per import.
void EnsureIndex() {
  ImportState& st = State();
  if (st.indexed) return;
  // Set before the walk, so that it is not repeated even if it throws partway.
  st.indexed = true;
  const DRImportContext& c = ImportContext();
  if (c.gParts)
    for (const auto& part : *c.gParts) {
      st.partsBefore = true;
      st.parts.emplace(platform::AsciiUpper(part->Name()), part);
    }
  if (c.gNets)
    for (const auto& net : *c.gNets) {
      st.netsBefore = true;
      st.nets.emplace(platform::AsciiUpper(net->Name()), net);
    }
}

}  // namespace

std::shared_ptr<qsb::Part> pfGetPart(const std::string& refDes) {
  const auto& parts = ImportContext().gParts;
  if (!parts) return nullptr;
  // Must come before Add, or a part added by this import would count as one the board held before.
  EnsureIndex();
  ImportState& st = State();
  const std::string key = platform::AsciiUpper(refDes);
  if (auto it = st.parts.find(key); it != st.parts.end())
    if (auto part = it->second.lock()) return part;
  std::shared_ptr<qsb::Part> part = st.partsBefore ? parts->LookUp(refDes) : nullptr;
  if (!part) part = parts->Add(refDes, qsb::qviSides::qvNone, 0, 0);
  // Also records a part the collection found under another name, so the next look-up of this
  // spelling hits the index.
  if (part) st.parts[key] = part;
  return part;
}

std::shared_ptr<qsb::Net> NetNamed(const std::string& name) {
  const auto& nets = ImportContext().gNets;
  if (!nets) return nullptr;
  EnsureIndex();
  ImportState& st = State();
  const std::string key = platform::AsciiUpper(name);
  if (auto it = st.nets.find(key); it != st.nets.end())
    if (auto net = it->second.lock()) return net;
  auto net = st.netsBefore ? nets->LookUp(name) : nullptr;
  if (net) st.nets[key] = net;
  return net;
}

std::shared_ptr<qsb::Device> pfGetDevice(const std::string& name) {
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices) return nullptr;
  if (auto device = devices->LookUp(name)) return device;
  return devices->Add(name);
}

std::shared_ptr<qsb::Net> pfGetNet(const std::string& name) {
  // NetNamed builds the index first, so the net added below is not taken for one from before the
  // import.
  if (auto net = NetNamed(name)) return net;
  const auto& nets = ImportContext().gNets;
  if (!nets) return nullptr;
  auto net = nets->Add(name, 0);
  if (net) State().nets[platform::AsciiUpper(name)] = net;
  return net;
}

// Adds the net if the board has none of that name; 0 is returned when no net could be had.
int32_t pfGetNetID(const std::string& name) {
  auto net = pfGetNet(name);
  return net ? net->ID() : 0;
}

void LoadNetList() {
  // The section's own bracket is already open. A net line raises 1 to 2, its closing bracket
  // returns to 1, and the section's closing bracket gives 0, which ends the loop.
  int16_t level = 1;
  std::shared_ptr<qsb::Net> net;
  std::string line;
  Groups g;
  while (NextLine(line)) {
    Split(line, g, level);
    Try([&] {
      if (g.KeyIs(0, "net")) {
        // A net line without a name leaves no net current: its nodes would otherwise land on the
        // net before it.
        net.reset();
        if (!g.Has(0, 1)) {
          gsDRLogErrorText("Syntax Error: Net Without Name", "ACCEL", line);
          return;
        }
        net = pfGetNet(g.Token(0, 1));
      } else if (g.KeyIs(0, "node")) {
        // A node lacking its part or pin makes at() throw, and Try drops that node only.
        if (net) net->CompPin(g.At(0).at(1), g.At(0).at(2), "", "");
      } else if (g.KeyIs(0, "compInst")) {
        // Reads the instance's further lines itself and moves level, so the test below sees the
        // level after them.
        psLoadCompInst(g, level);
      }
    });
    if (level <= 0) return;
  }
}

void psLoadCompInst(const Groups& groups, int16_t& level) {
  std::shared_ptr<qsb::Part> part;
  // A failure leaves part null, but the lines below are still read so that the reader and the
  // level get past the whole instance.
  Try([&] { part = pfGetPart(groups.At(0).at(1)); });
  std::string compRef, package, value, description;
  bool ended = !groups.Opens();
  if (groups.Opens()) {
    const int16_t entry = level;
    std::string line;
    Groups g;
    while (NextLine(line)) {
      if (platform::StartsWithNoCase(line, "(attr ")) {
        // An attribute is split with a level of its own.
        int16_t own = 0;
        // Keeps an unbalanced bracket in an attribute from shifting the instance's level.
        Split(line, g, own);
        if (platform::EqualsNoCase(g.Token(0, 1), "Description") && g.Has(0, 2)) {
          description = g.Token(0, 2);
          if (part) part->SetDescription(description);
        }
        continue;
      }
      Split(line, g, level);
      Try([&] {
        if (g.KeyIs(0, "compRef"))
          compRef = std::string(platform::TrimBlanks(g.At(0).at(1)));
        else if (g.KeyIs(0, "originalName"))
          package = std::string(platform::TrimBlanks(g.At(0).at(1)));
        else if (g.KeyIs(0, "compValue"))
          value = std::string(platform::TrimBlanks(g.At(0).at(1)));
      });
      // entry is the level inside the instance, so falling below it means its closing bracket was
      // read.
      if (level < entry) {
        ended = true;
        break;
      }
    }
  }
  // Cut off by the end of the file: only the attributes stored stay.
  if (!ended || !part) return;
  std::shared_ptr<qsb::Device> device = pfGetDevice(compRef);
  if (!package.empty()) part->SetPackageRef(package);
  part->SetDevice(device);
  std::string partType = "OTHER";
  if (!description.empty()) partType = gfDRGetDeviceTypeFromDesc(description, 0);
  int32_t valueType = 0;
  // The value text outranks the description: the type found so far stands only if the text names
  // no kind, and then supplies the value type.
  const float number = ConvEngFormatToSng(value, valueType, partType);
  if (valueType == 0) valueType = gfDRGetValueTypeFromPartType(partType);
  part->SetPartType(partType);
  if (number == 0 || valueType == 0) return;
  part->SetValue(value);
  // A resistor valued "4K7" gets the tag "RES4K7". Parts with the same kind and value text share
  // one value device, made for the first of them.
  const std::string tag = partType + value;
  part->SetTag(tag);
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices || devices->LookUp(tag)) return;
  if (auto valueDevice = pfGetDevice(tag)) {
    valueDevice->ValueAdd(number, static_cast<qsb::qviValueType>(valueType), 0, 0);
    valueDevice->SetDeviceType(partType);
  }
}

void psLoadCompDef(const Groups& groups, int16_t& level) {
  std::shared_ptr<qsb::Device> device;
  Try([&] { device = pfGetDevice(groups.At(0).at(1)); });
  const std::string name = groups.Token(0, 1);
  BlockLoop(groups, level, [&](const std::string&, const Groups& g) {
    if (!g.KeyIs(0, "padNum")) return;
    Try([&] {
      const std::string pad = g.At(0).at(1);
      if (!device) device = pfGetDevice(name);
      if (!device) return;
      // Added under the pad name first, so the pin stays even if reading the pin name below
      // throws. Pad "1" with pin "A1" is added as "1", then renamed through its index.
      device->PinAdd(pad, qsb::qviPinFunction::qvPFNone);
      const std::string pin = g.At(1).at(1);
      if (!platform::EqualsNoCase(pin, pad)) {
        const int32_t index = device->LookUpPin(pad);
        if (index > 0) device->SetRenamePartPin(index, pin);
      }
    });
  });
}

}  // namespace qdr::accel

namespace qdr {

// Works from the tags set by psLoadCompInst, so it must run after the net list is read and while
// the import context still holds the devices. A tag without a matching device leaves the part's
// device unchanged.
void gsSetACCELDevices(qsb::CircuitBoard& board) {
  const DRImportContext& c = ImportContext();
  if (!c.gDevices) return;
  auto parts = board.Parts();
  if (!parts) return;
  for (const auto& part : *parts) {
    // A part without a recorded value keeps the device of its component definition.
    if (part->Tag().empty()) continue;
    if (auto device = c.gDevices->LookUp(part->Tag())) {
      part->SetDevice(device);
    }
  }
}

}  // namespace qdr
