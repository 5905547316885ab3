// Integra shapes as patterns, part codes as devices, components as parts, and the net list.
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/integra/integra_frame.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::integra {

namespace {

qsb::Devices* Devices() { return ImportContext().gDevices; }

// Zero means either no first measured value or a value of zero; callers read both as "not yet set"
// and may fill it in.
float MainValue(const qsb::Device& device) {
  auto v = device.MeasuredValue(1);
  return v ? v->Value() : 0.0f;
}

// The search resumes where the text was cut, since the rest has moved up to that place. An empty
// `what` would be found again and again without erasing anything, so it must not be passed.
void EraseAll(std::string& text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

// Neighbouring blanks give empty words: "10K", two blanks and "5%" become "10K", "" and "5%". An
// empty text gives one empty word.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    words.push_back(text.substr(start, blank == std::string::npos ? blank : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return words;
}

// ---- Shapes ----

struct ShapePin {
  std::string x, y, rotation, name, padStack;
};

// The pad is added only after the section has ended, so its lines may come in any order. Without a
// pattern the section is still walked, to bring the cursor to the pin's closing line.
void ParseShapePin(Cursor& c, qsb::Pattern* pattern) {
  ShapePin p;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "pivot")
      psGetCoor(s.words, p.x, p.y);
    else if (s.first == "rotation")
      p.rotation = pfGetBracketedValue(s.words);
    else if (s.first == "name")
      p.name = pfGetName(s.words);
    else if (s.first == "padstack")
      p.padStack = pfGetName(s.words);
  }
  if (pattern) pattern->PadStackRef(p.padStack, p.name, gfDRBuildPlaceString(p.x, p.y, p.rotation, ""));
}

void ParseShapeElements(Cursor& c, qsb::Pattern* pattern) {
  Section s(c);
  while (!s.Done()) {
    if (s.first == "pin")
      ParseShapePin(c, pattern);
    else if (s.first == "rectangle")
      psParseSection(c);
  }
}

void ParseShapeAlternative(Cursor& c, qsb::Pattern* pattern) {
  Section s(c);
  while (!s.Done())
    if (s.first == "elements") ParseShapeElements(c, pattern);
}

void ParseShapeAlternativeList(Cursor& c, qsb::Pattern* pattern) {
  Section s(c);
  while (!s.Done())
    if (s.first == "alternative") ParseShapeAlternative(c, pattern);
}

// The name has to come before the alternative list; until then there is no pattern, and pins are
// read and dropped. The variant list is skipped so that a "name" line inside it can't switch to
// another pattern.
void ParseShape(Cursor& c) {
  std::shared_ptr<qsb::Pattern> pattern;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "name") {
      if (auto* patterns = ImportContext().gPatterns) pattern = patterns->PatternDef(pfGetName(s.words));
    } else if (s.first == "alternative_list") {
      ParseShapeAlternativeList(c, pattern.get());
    } else if (s.first == "variant_list") {
      psParseSection(c);
    }
  }
}

// ---- Typ definitions ----

void ParseAttribute(Cursor& c, qsb::Device* device) {
  Section s(c);
  while (!s.Done()) {
    if (!s.Inside() || s.first != "value") continue;
    bool zeroOhm = false;
    const float v = pfConvPartEngNotation(pfGetBracketedValue(s.words), zeroOhm);
    // Stores a value only while the main value still reads zero, so one set earlier stays.
    if (v != 0 && device && MainValue(*device) == 0) {
      // A refused value is dropped here, because an exception let out would end the walk with the
      // cursor still inside the list.
      try {
        device->Value(pfConvValueToLocale(platform::FormatSingle(v)), "");
      } catch (...) {
      }
    }
  }
}

// The part code has to come before the attribute list, as the values go to the device found or
// added for it.
void ParseTechnology(Cursor& c) {
  std::shared_ptr<qsb::Device> device;
  Section s(c);
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "part_code") {
      const std::string code = pfGetName(s.words);
      if (code.empty() || !Devices()) continue;
      try {
        device = Devices()->Item(code);
        if (!device) device = Devices()->Add(code, code);
      } catch (...) {
        // Later values must not land on the device of an earlier part code.
        device = nullptr;
      }
    } else if (s.first == "attribute_list") {
      // Every "value" line of the list counts, whatever block it stands in.
      ParseAttribute(c, device.get());
    }
  }
}

void ParseTechnologyList(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "technology") ParseTechnology(c);
}

void ParseTyp(Cursor& c) {
  Section s(c);
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "technology_list")
      ParseTechnologyList(c);
    else if (s.first == "mapping_list")
      psParseSection(c);
  }
}

// ---- Components ----

struct Component {
  // Null when "din" was missing or empty, or when there is no board.
  std::shared_ptr<qsb::Part> part;
  std::shared_ptr<qsb::Device> device;
  std::string shape, x, y, rotation, placed, mirror, technology, variantCode, variantTechnology;
};

void ParseVariant(Cursor& c, Component& k) {
  Section s(c);
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "part_code")
      k.variantCode = pfGetName(s.words);
    else if (s.first == "technology")
      k.variantTechnology = pfReplaceDescChars(pfGetBracketedValue(s.words));
  }
}

// The variants all write the same two fields, so the last part code and the last technology read
// are kept.
void ParseVariantList(Cursor& c, Component& k) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "variant") ParseVariant(c, k);
}

// Fills gaps only, since several components can share one device: the type is replaced while empty
// or "OTHER", the description while empty, the value while zero. The class line has to follow the
// part code and technology lines, whose results are used here as read so far. Without a device,
// the type goes to the part.
void ApplyClass(Component& k, const std::string& partType) {
  if (!k.device) {
    if (k.part) k.part->SetPartType(partType);
    return;
  }
  qsb::Device& d = *k.device;
  if (d.DeviceType() == "OTHER" || d.DeviceType().empty()) d.SetDeviceType(partType);
  if (d.Description().empty()) d.SetDescription(k.technology);
  if (MainValue(d) != 0) return;
  std::string value, tol1, tol2, rating, unit;
  if (partType == "CAP" || partType == "PCAP") {
    psGetCAPValues(k.technology, value, tol1, tol2, rating);
    unit = "Farad";
  } else if (partType == "RES") {
    psGetRESValues(k.technology, value, tol1, tol2);
    unit = "Ohm";
  } else {
    return;
  }
  if (value.empty()) return;
  // The value text goes through the readers' one conversion, so that a micro sign before the
  // unit letter (100µF) is micro, not femto.
  const float number = ConvEngFormatToSng(value);
  // A text that converts to zero is stored as it was read.
  d.Value(number != 0 ? pfConvValueToLocale(platform::FormatSingle(number)) : value, unit, tol1, tol1);
}

// The order of lines counts: a new device takes its package from the shape name read before it,
// and the class needs the device and the technology. The part's place is set after the section has
// ended, when position, rotation and mirroring are all known.
void ParseComponentShape(Cursor& c, Component& k) {
  Section s(c);
  while (!s.Done()) {
    const std::string& w = s.first;
    if (w == "name") {
      k.shape = pfGetName(s.words);
    } else if (w == "pivot") {
      psGetCoor(s.words, k.x, k.y);
    } else if (w == "rotation") {
      k.rotation = pfGetBracketedValue(s.words);
    } else if (w == "placed") {
      k.placed = pfGetBracketedValue(s.words);
    } else if (w == "layer") {
      k.mirror = pfGetBracketedValue(s.words) == "1" ? "" : "MIRRORX";
    } else if (w == "technology") {
      k.technology = pfReplaceDescChars(pfGetBracketedValue(s.words));
      if (k.part) k.part->SetDescription(k.technology);
    } else if (w == "reference") {
      const std::string v = pfGetBracketedValue(s.words);
      if (k.part) {
        // Technology "100nF" followed by reference "A1" gives "100nF, A1"; a technology line that
        // comes later replaces the whole description.
        const std::string d = k.part->Description();
        k.part->SetDescription(d.empty() ? v : d + ", " + v);
      }
    } else if (w == "part_code") {
      const std::string code = pfGetName(s.words);
      if (Devices() && !code.empty()) {
        k.device = gfGetDevice(Devices(), code);
        if (!k.device) {
          k.device = Devices()->Add(code, code);
          // Only a device added here gets the package; one found by its code keeps its own.
          if (k.device) k.device->SetPackageRef(k.shape);
        }
      }
    } else if (w == "class") {
      ApplyClass(k, pfGetPartType(pfGetBracketedValue(s.words)));
    } else if (w == "variant_list") {
      ParseVariantList(c, k);
    } else if (w == "elements" || w == "alternate_list" || w == "attribute_list") {
      psParseSection(c);
    }
  }
  // Nothing can be placed without a part, though a device added above stays in the list.
  if (!k.part) return;
  const std::string place = gfDRBuildPlaceString(k.x, k.y, k.rotation, k.mirror);
  if (k.device) {
    // A variant's code is used only when the component's own part code gave no device.
    k.part->SetDevice(k.device);
  } else if (!k.variantCode.empty() && Devices()) {
    auto device = gfGetDevice(Devices(), k.variantCode);
    if (!device) device = Devices()->Add(k.variantCode, k.variantCode);
    if (device) {
      if (device->Description().empty()) device->SetDescription("Variant: " + k.variantTechnology);
      if (device->PackageRef().empty()) device->SetPackageRef(k.shape);
      k.part->SetDevice(device);
    }
  }
  k.part->SetPlace(place);
  k.part->PatternRef(k.shape, "(0,0)");
  if (k.placed == "unplaced") {
    auto board = ImportContext().gCircuitBoard;
    if (board) {
      board->Parts()->Remove(k.part->Key());
    }
  }
}

// "din" has to come before the shape, whose lines fill in the part. The symbol is skipped so that
// a "din" or "shape" line inside it isn't taken for the component's own.
void ParseComponent(Cursor& c) {
  Component k;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "din") {
      k.part = GetOrAddPart(pfGetName(s.words));
    } else if (s.first == "symbol") {
      psParseSection(c);
    } else if (s.first == "shape") {
      ParseComponentShape(c, k);
    }
  }
}

// ---- Net list ----

void ParsePin(Cursor& c, qsb::Net& net) {
  std::string ref, pin;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "din")
      ref = pfGetBracketedValue(s.words);
    else if (s.first == "name")
      pin = pfGetBracketedValue(s.words);
  }
  // A pin without a component name is left out, while an empty pin name is passed on.
  if (!ref.empty()) net.CompPin(ref, pin, "", "");
}

void ParsePinList(Cursor& c, qsb::Net& net) {
  Section s(c);
  while (!s.Done())
    if (s.first == "pin") ParsePin(c, net);
}

void ParseNet(Cursor& c) {
  std::shared_ptr<qsb::Net> net;
  Section s(c);
  while (!s.Done()) {
    if (s.first == "name") {
      net = GetOrAddNet(pfGetName(s.words));
    } else if (s.first == "pin_list") {
      // Pins have "name" lines too; skipping the list when there is no net keeps this loop from
      // taking a pin's name for the net's.
      if (net)
        ParsePinList(c, *net);
      else
        psParseSection(c);
    }
  }
}

}  // namespace

void psParseShapeDefinitions(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "shape") ParseShape(c);
}

void psParseTypDefinitions(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "typ") ParseTyp(c);
}

void psParseComponentList(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "component") ParseComponent(c);
}

void psParseNetList(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.first == "net") ParseNet(c);
}

// The match is exact, so "ce" gives "OTHER", which ApplyClass treats as a type it may still
// replace.
std::string pfGetPartType(const std::string& cls) {
  if (cls == "R") return "RES";
  if (cls == "C") return "CAP";
  if (cls == "CE") return "PCAP";
  if (cls == "J") return "JUMPER";
  if (cls == "LS") return "IND";
  if (cls == "IC") return "LOGIC";
  if (cls == "DS" || cls == "D") return "DIODE";
  if (cls == "TP") return "TESTPOINT";
  if (cls == "TF") return "NPN";
  return "OTHER";
}

// The value parsers below look for "%", so descriptions pass through here first: "+-10<167>"
// becomes "+-10%". The search goes on behind the inserted text, which is therefore not scanned
// again.
std::string pfReplaceDescChars(const std::string& text) {
  std::string out = text;
  const std::pair<const char*, const char*> escapes[] = {
      {"<181>", "\xB5"}, {"<167>", "%"}, {"<176>", "\xB0"}};
  for (const auto& [from, to] : escapes) {
    const std::string f(from), t(to);
    for (size_t at = out.find(f); at != std::string::npos; at = out.find(f, at + t.size()))
      out.replace(at, f.size(), t);
  }
  return out;
}

// "100nF/50V +-10%" gives value "100nF", rating "50V" and both tolerances "10". A percentage
// without "+-" is ignored, and when several words fit, the last one counts. Outputs no word
// supplies stay untouched, so the caller starts with empty texts.
void psGetCAPValues(const std::string& technology, std::string& value, std::string& tol1, std::string& tol2,
                    std::string& rating) {
  for (std::string word : SplitAtBlanks(technology)) {
    const size_t slash = word.find('/');
    if (slash != std::string::npos) {
      value = word.substr(0, slash);
      rating = word.substr(slash + 1);
    } else if (word.find('%') != std::string::npos) {
      EraseAll(word, "%");
      if (word.find("+-") != std::string::npos) {
        EraseAll(word, "+-");
        tol1 = tol2 = word;
      }
    }
  }
}

// "CHIP-10K" gives "10K", keeping the letter for the caller's conversion, while "470R" gives the
// plain number "470". Outputs that no word supplies stay as they were.
void psGetRESValues(const std::string& technology, std::string& value, std::string& tol1, std::string& tol2) {
  for (std::string word : SplitAtBlanks(technology)) {
    if (word.empty()) continue;
    EraseAll(word, "CHIP-");
    const size_t k = platform::FindNoCase(word, "K");
    const size_t r = platform::FindNoCase(word, "R");
    if (k != std::string::npos && k + 1 == word.size()) {
      value = word;
    } else if (r != std::string::npos && r + 1 == word.size()) {
      EraseAll(word, "R");
      word = pfConvValueToLocale(word);
      value = gfDRIsSng(word) ? word : std::string();
    } else if (word.find('%') != std::string::npos) {
      EraseAll(word, "%");
      tol1 = tol2 = pfConvValueToLocale(word);
    }
  }
}

}  // namespace qdr::integra
