#pragma once
// Component probe maps: fixed probe numbers (and optional probe names) for the pins of one kind
// of package, applied to a part's test points; kept in the settings file's "Components" section.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace platform {
class TextWriter;
}
namespace qsb {
class Part;
}

namespace qx {

class clsMyCircuitBoard;

// Pin positions a map may hold: 0 to kMaxComponentPins - 1. A larger position raises
// subscript-out-of-range, so that no typed or read number sizes the list beyond it.
inline constexpr int32_t kMaxComponentPins = 100000;

// One pin entry of a map: the package pin's name, the probe number as text (empty: no number)
// and the probe name (empty: the test point keeps its name).
struct ComponentPin {
  std::string Pin;
  std::string Probe;
  std::string ProbeName;
};

class clsComponent {
 public:
  clsComponent() : pins_(1) {}

  std::string Key;
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& v) { description_ = v; }
  int16_t ComponentMap() const { return componentMap_; }
  void SetComponentMap(int16_t v) { componentMap_ = v; }

  // Last position + 1 when that is above 0; else 1 when entry 0 names a pin, else 0.
  int32_t PinCount() const;
  // The entries as held (always at least one; positions from 0).
  const std::vector<ComponentPin>& Pins() const { return pins_; }
  // A position outside the list raises subscript-out-of-range.
  const std::string& Pin(int32_t Index) const;
  // Empty text outside the list.
  std::string Probe(int32_t Index) const;
  std::string ProbeName(int32_t Index) const;
  // Grow the list to hold Index when needed; the text is stored as given.
  void SetPin(int32_t Index, const std::string& v);
  void SetProbe(int32_t Index, const std::string& v);
  void SetProbeName(int32_t Index, const std::string& v);
  // With a Pin that is not empty: grows the list to Index and stores the three texts trimmed.
  void EditPin(int32_t Index, const std::string& Pin, const std::string& Probe, const std::string& ProbeName);
  // Stores the trimmed texts as a new entry: beyond the last position the list grows to Index;
  // below it an entry is inserted at Index; at the last position the entry goes after it.
  void AddPin(const std::string& Pin, const std::string& Probe, const std::string& ProbeName, int32_t Index);
  // Removes the entry (nothing outside the list); the only entry leaves one empty entry.
  void DeletePin(int32_t Index);
  void ClearPins() { pins_.assign(1, ComponentPin{}); }

  // Gives the first test point on each mapped pin's net the map's number and name. With
  // WarnIfTaken set, a number in use elsewhere asks first; No ends the run, keeping what was
  // numbered. Probe numbers outside 32 bits are refused (the pin is passed over).
  void RunNumbering(qsb::Part& CPart, clsMyCircuitBoard& MyCB, bool& WarnIfTaken);

  // The map's element at the indent the collection gives (its "Component" tag at indent + 4).
  void WriteXML(platform::TextWriter& file, std::string_view indent) const;
  // From the "<Component>" line on; the index ends on "</Component>" (or the last line). A kind
  // that is no 16-bit number ends the map's reading there.
  void ReadXML(const std::vector<std::string>& lines, size_t& index);

 private:
  ComponentPin& Entry(int32_t Index);  // grows the list to hold Index
  std::string description_;
  int16_t componentMap_ = 0;
  std::vector<ComponentPin> pins_;
};

class colComponents {
 public:
  using Iterator = platform::KeyedCollection<clsComponent>::Iterator;

  // A new map with the description, keyed MaxKey() + 1, at the end.
  std::shared_ptr<clsComponent> Add(const std::string& Description);
  // The largest key read as a whole number; 0 when empty.
  int32_t MaxKey() const;
  std::shared_ptr<clsComponent> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<clsComponent> Item(const std::string& key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(const std::string& key) { items_.Remove(key); }
  void Clear() { items_.Clear(); }
  Iterator begin() const { return items_.begin(); }
  Iterator end() const { return items_.end(); }

  // The "Components" section with the maps of the kind; nothing at all when the collection is
  // empty.
  void WriteXML(platform::TextWriter& file, std::string_view indent, int16_t kind) const;
  // Replaces the maps with those of the section, from its start line; the index ends on
  // "</Components>" (or the last line).
  void ReadXML(const std::vector<std::string>& lines, size_t& index);

 private:
  platform::KeyedCollection<clsComponent> items_;
};

// The main window's component maps (made on first use, dropped with the program state).
colComponents& gComponents();
// Marks the settings file changed (the maps live in it).
void gsMarkComponentsChanged();

}  // namespace qx
