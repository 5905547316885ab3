/*
 * Holds the probe maps, applies them to a part's test points, and moves them to and from the
 * settings file. A map is a list of pin entries addressed by position, and the writing methods
 * pass through one bounds check before the list grows to a requested position. RunNumbering
 * matches entries to part pins by name, then goes from pin to net to test point. For reading, the
 * collection and its maps share one line index: a map leaves it on the last line it used, and the
 * collection's loop steps on from there.
 */
#include "app/probes/component_maps.h"

#include <cmath>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_library_state.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A line that ends a map whose own end line is missing: the next map's opening line or the
// section's end line.
bool EndsMapWithoutEndLine(const std::string& line) {
  // The closing bracket in the searched text matters: without it "<COMPONENTMAP>" would count as
  // the opening of a new map.
  return platform::ContainsNoCase(line, "<COMPONENT>") || platform::ContainsNoCase(line, "</COMPONENTS>");
}

void CheckPosition(int32_t Index) {
  if (Index < 0 || Index >= kMaxComponentPins)
    platform::Raise(platform::err::kSubscriptOutOfRange, "clsComponent");
}

// The settings file hands its "Components" section to the main window's maps (written with an
// indent of two spaces, maps of kind 0 only).
const bool kComponentsSectionRegistered = [] {
  // The lambda runs during static initialisation, and the constant exists to give it something to
  // initialise. Both handlers call gComponents() when they are invoked, not at registration, so
  // they reach the maps held at that time.
  SettingsSectionOwners()["Components"] = {
      [](platform::TextWriter& file) { gComponents().WriteXML(file, "  ", 0); },
      [](const std::vector<std::string>& lines, size_t& index) { gComponents().ReadXML(lines, index); }};
  return true;
}();

}  // namespace

// ---- clsComponent ----

int32_t clsComponent::PinCount() const {
  // The list is never empty: the constructor, ClearPins and DeletePin each leave at least one
  // entry. That makes pins_[0] valid here and lets a new map with one blank entry count as 0 pins.
  const int32_t last = static_cast<int32_t>(pins_.size()) - 1;
  if (last > 0) return last + 1;
  return pins_[0].Pin.empty() ? 0 : 1;
}

// The returned reference holds only until the list next changes size, so use it at once.
ComponentPin& clsComponent::Entry(int32_t Index) {
  CheckPosition(Index);
  if (static_cast<size_t>(Index) >= pins_.size()) pins_.resize(static_cast<size_t>(Index) + 1);
  return pins_[static_cast<size_t>(Index)];
}

const std::string& clsComponent::Pin(int32_t Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= pins_.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "clsComponent");
  return pins_[static_cast<size_t>(Index)].Pin;
}

std::string clsComponent::Probe(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < pins_.size() ? pins_[static_cast<size_t>(Index)].Probe
                                                                 : std::string();
}

std::string clsComponent::ProbeName(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < pins_.size() ? pins_[static_cast<size_t>(Index)].ProbeName
                                                                 : std::string();
}

void clsComponent::SetPin(int32_t Index, const std::string& v) { Entry(Index).Pin = v; }
void clsComponent::SetProbe(int32_t Index, const std::string& v) { Entry(Index).Probe = v; }
void clsComponent::SetProbeName(int32_t Index, const std::string& v) { Entry(Index).ProbeName = v; }

void clsComponent::EditPin(int32_t Index, const std::string& Pin, const std::string& Probe,
                           const std::string& ProbeName) {
  if (Pin.empty()) return;
  ComponentPin& e = Entry(Index);
  e = {TrimSpaces(Pin), TrimSpaces(Probe), TrimSpaces(ProbeName)};
}

void clsComponent::AddPin(const std::string& Pin, const std::string& Probe, const std::string& ProbeName,
                          int32_t Index) {
  CheckPosition(Index);
  const ComponentPin entry{TrimSpaces(Pin), TrimSpaces(Probe), TrimSpaces(ProbeName)};
  // With three entries last is 2. Index 5 grows the list to six, leaving 3 and 4 blank; index 1
  // pushes the old entry 1 to position 2; index 2 puts the new entry at position 3, which is why
  // that branch checks Index + 1.
  const int32_t last = static_cast<int32_t>(pins_.size()) - 1;
  if (Index > last) {
    Entry(Index) = entry;
  } else if (Index < last) {
    pins_.insert(pins_.begin() + Index, entry);
  } else {
    CheckPosition(Index + 1);
    pins_.push_back(entry);
  }
}

void clsComponent::DeletePin(int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= pins_.size()) return;
  pins_.erase(pins_.begin() + Index);
  if (pins_.empty()) pins_.emplace_back();
}

void clsComponent::RunNumbering(qsb::Part& CPart, clsMyCircuitBoard& MyCB, bool& WarnIfTaken) {
  qsb::Fixture* set = MyCB.movCBTestPoints.get();
  clsMyFixture& fixture = CurrentMyFixture();
  for (int32_t i = 1; i <= CPart.PinCount(); ++i) {
    const std::string pinName = CPart.PinName(i);
    const ComponentPin* entry = nullptr;
    // Names are compared exactly, including case. If several entries name the same pin, the first
    // one with a probe number wins; entries without a number are passed over.
    for (const ComponentPin& e : pins_)
      if (!e.Probe.empty() && e.Pin == pinName) {
        entry = &e;
        break;
      }
    if (!entry) continue;
    // The range test below is written as "not inside" so that a NaN is refused too, and the cast
    // after it stays defined.
    const double rounded = platform::RoundHalfEven(platform::LeadingNumber(entry->Probe));
    // A number no test point can carry is refused: the pin keeps what it has.
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) continue;
    const int32_t number = static_cast<int32_t>(rounded);
    // Numbers given earlier in this run count as taken as well, since each assignment marks its
    // number: two pins mapped to 101 raise the question at the second.
    if (fixture.NumberTaken(number) && WarnIfTaken) {
      const auto answer =
          platform::MsgBox("Probe Number " + platform::FormatInt(number) + " is already in use! Continue?",
                           platform::MsgBoxStyle::YesNo, "Number Part");
      if (answer == platform::MsgBoxResult::No) return;
    }
    const int32_t netID = CPart.PinNetID(i);
    if (netID < 1 || !set) continue;
    // The search starts anew for each pin and stops at the net's first test point. Two mapped pins
    // on one net therefore reach the same test point: with 5 and then 6, it ends up with 6.
    for (int32_t k = 1; k <= set->TPCount(); ++k) {
      if (set->TPNetID(k) != netID) continue;
      set->SetTPNumber(k, number);
      fixture.SetNumberTaken(number, true);
      if (!entry->ProbeName.empty()) set->SetTPName(k, entry->ProbeName);
      MyCB.SetTPNumbered(set->TPID(k), true);
      Program().flags.gbDataChanged = true;
      break;
    }
  }
}

void clsComponent::WriteXML(platform::TextWriter& file, std::string_view indent) const {
  const std::string i(indent);
  gsXMLWriteTag(file, "Component", true, i + "    ");
  gsXMLWriteElement(file, "COMPONENTMAP", platform::FormatInt(componentMap_), i + "      ");
  gsXMLWriteElement(file, "Description", description_, i + "    ");
  gsXMLWriteTag(file, "PINS", true, i + "      ");
  // Blank entries are written too, because ReadXML assigns positions by sequence; leaving one out
  // would move every later pin down.
  for (const ComponentPin& pin : pins_) {
    gsXMLWriteTag(file, "PIN", true, i + "        ");
    gsXMLWriteElement(file, "Number", pin.Pin, i + "        ");
    gsXMLWriteElement(file, "Probe", pin.Probe, i + "        ");
    gsXMLWriteElement(file, "ProbeName", pin.ProbeName, i + "        ");
    gsXMLWriteTag(file, "PIN", false, i + "        ");
  }
  gsXMLWriteTag(file, "PINS", false, i + "      ");
  gsXMLWriteTag(file, "Component", false, i + "    ");
}

void clsComponent::ReadXML(const std::vector<std::string>& lines, size_t& index) {
  using platform::ContainsNoCase;
  const size_t first = index;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</COMPONENT>")) return;
    // Stepping back lets the collection's own increment land on this line again and handle it. The
    // comparison with first keeps the map's own opening line from being taken for the next map.
    if ((ContainsNoCase(line, "</COMPONENTS>") && index > 0) ||
        (index > first && ContainsNoCase(line, "<COMPONENT>"))) {
      --index;  // a map without its end line: the next map's or the section's line is the collection's
      return;
    }
    if (ContainsNoCase(line, "DESCRIPTION")) {
      description_ = gfXMLGetValue(line, "Description");
    } else if (ContainsNoCase(line, "ComponentMap")) {
      int32_t kind = 0;
      if (!platform::TryParseInt32(gfXMLGetValue(line, "ComponentMap"), kind) || kind < INT16_MIN ||
          kind > INT16_MAX) {
        // The rest of this map is passed over, up to its end line; a map without one ends where
        // the next map or the section's end line begins, which the collection reads.
        for (++index; index < lines.size(); ++index) {
          if (ContainsNoCase(lines[index], "</COMPONENT>")) return;
          if (EndsMapWithoutEndLine(lines[index])) {
            --index;
            return;
          }
        }
        // The search ran off the end, so the index returns to the last line, where the
        // collection's loop then finishes.
        index = lines.size() - 1;
        return;
      }
      componentMap_ = static_cast<int16_t>(kind);
    } else if (ContainsNoCase(line, "<PINS>")) {
      size_t n = 0;
      // A pin list or entry without its end line ends at the map's own end (kept for the loop above).
      const auto mapEnds = [&lines, &index] {
        return ContainsNoCase(lines[index], "</COMPONENT>") || EndsMapWithoutEndLine(lines[index]);
      };
      for (++index; index < lines.size() && !ContainsNoCase(lines[index], "</PINS>"); ++index) {
        if (mapEnds()) break;
        if (!ContainsNoCase(lines[index], "<PIN>")) continue;
        if (n >= static_cast<size_t>(kMaxComponentPins)) continue;  // entries past the bound are dropped
        // The first entry reuses the blank one from the constructor, so a file with 16 pins gives
        // 16 entries and not 17.
        pins_.resize(n + 1);
        ComponentPin& entry = pins_[n++];
        for (++index; index < lines.size() && !ContainsNoCase(lines[index], "</PIN>"); ++index) {
          const std::string& field = lines[index];
          if (mapEnds()) break;
          if (ContainsNoCase(field, "<NUMBER>"))
            entry.Pin = gfXMLGetValue(field, "Number");
          else if (ContainsNoCase(field, "<PROBE>"))
            entry.Probe = gfXMLGetValue(field, "Probe");
          else if (ContainsNoCase(field, "<PROBENAME>"))
            entry.ProbeName = gfXMLGetValue(field, "ProbeName");
        }
        if (index >= lines.size() || mapEnds()) break;
      }
      if (index >= lines.size()) return;
      // The outer loop's increment brings the index back to the line that ended the list, so the
      // tests at its top can close the map.
      if (mapEnds()) --index;
    }
  }
}

// ---- colComponents ----

std::shared_ptr<clsComponent> colComponents::Add(const std::string& Description) {
  auto map = std::make_shared<clsComponent>();
  map->SetDescription(Description);
  map->Key = platform::FormatInt(static_cast<int64_t>(MaxKey()) + 1);
  items_.Add(map, map->Key);
  return map;
}

// New keys build on the largest key and not on the count: with keys 1 and 3 left after a removal,
// count + 1 would give 3 again, while this leads to 4.
int32_t colComponents::MaxKey() const {
  int32_t largest = 0;
  for (const auto& map : items_) {
    int32_t n = 0;
    if (map && platform::TryParseInt32(map->Key, n) && n > largest) largest = n;
  }
  return largest;
}

void colComponents::WriteXML(platform::TextWriter& file, std::string_view indent, int16_t kind) const {
  if (items_.Count() == 0) return;
  const std::string i(indent);
  gsXMLWriteTag(file, "Components", true, i + "  ");
  for (const auto& map : items_)
    if (map && map->ComponentMap() == kind) map->WriteXML(file, indent);
  gsXMLWriteTag(file, "Components", false, i + "  ");
}

void colComponents::ReadXML(const std::vector<std::string>& lines, size_t& index) {
  // Keys are not stored in the file, so after the clearing the maps are numbered afresh from 1 in
  // file order.
  items_.Clear();
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</COMPONENTS>")) return;
    if (platform::ContainsNoCase(line, "<COMPONENT>")) Add({})->ReadXML(lines, index);
    if (index >= lines.size()) break;
  }
  if (!lines.empty() && index >= lines.size()) index = lines.size() - 1;
}

colComponents& gComponents() {
  ProbeLibraryState& lib = ProbeLib();
  if (!lib.components) lib.components = std::make_shared<colComponents>();
  return *lib.components;
}

void gsMarkComponentsChanged() {
  // Without settings data there is nothing to mark, and the call has no effect.
  if (SettingsData* data = ProgramSettingsData()) data->changed = true;
}

}  // namespace qx
