/*
 * Keeps the program's one list of set-part-type rules, applies it to boards and moves it to and
 * from the settings file. The writer and reader are registered under the section name during
 * static initialization, and the settings code reaches them through that table.
 * gfRunSetPartTypeRule applies a single rule to every part, and gsRunAllSetPartTypeRules calls it
 * rule by rule over the shared list, so the order of the list affects which type a part ends up
 * with.
 */
#include "app/model/set_part_types.h"

#include <cmath>

#include "app/base/line_xml.h"
#include "app/base/settings_file.h"
#include "app/model/net_name_lists.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// The settings file hands its "SetPartTypes" section to the rules (indent of two spaces).
const bool kSetPartTypesSectionRegistered = [] {
  // Runs before main; the bool returned exists only to give the initializer a variable to fill.
  SettingsSectionOwners()["SetPartTypes"] = {
      [](platform::TextWriter& file) { gsWriteSetPartTypes(file, "  "); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadSetPartTypes(lines, index); }};
  return true;
}();

std::vector<SetPartTypeRule> BuiltInPartTypeRules() {
  // The two R#* rules share a pattern and are told apart by 3 or 2 pins. The 0 in the first rule
  // accepts any pin count.
  return {{"U#*", 0, "LOGIC", false}, {"R#*", 3, "VRES", false}, {"R#*", 2, "RES", false}, {"C#*", 2, "CAP", false}};
}

bool PartFitsTypeRule(qsb::Part& part, const std::string& partLike, int32_t pinCount) {
  std::string name = part.Name();
  for (char& c : name) c = platform::AsciiToUpper(c);
  return gfTextLike(name, partLike) && (pinCount == 0 || part.PinCount() == pinCount);
}

}  // namespace

std::vector<SetPartTypeRule>& SetPartTypeRules() {
  // Built on the first call, so the list is ready even for code that runs during static
  // initialization. Callers share this one object, and a change through the reference is seen by
  // all of them.
  static std::vector<SetPartTypeRule> rules = BuiltInPartTypeRules();
  return rules;
}

void gsSetDefaultPartTypeRules() { SetPartTypeRules() = BuiltInPartTypeRules(); }

int32_t gfRunSetPartTypeRule(qsb::CircuitBoard* board, const std::string& partLike, const std::string& setTo,
                             int32_t pinCount, bool hide, bool setAll) {
  if (!board || !board->Parts()) return 0;
  int32_t count = 0;
  for (const auto& part : *board->Parts()) {
    if (!part) continue;
    const std::string type = part->PartType();
    const bool fits = PartFitsTypeRule(*part, partLike, pinCount);
    // With setAll off, a part typed "CAP" that fits a hiding rule stays "CAP", becomes invisible
    // and adds nothing to the count.
    if (type != "OTHER" && !setAll) {
      part->SetPartType(type);
      if (hide && fits) part->SetVisible(false);
      continue;
    }
    if (!fits) continue;
    if (part->Device()) part->Device()->SetDeviceType(setTo);
    part->SetPartType(setTo);
    if (hide) part->SetVisible(false);
    ++count;
  }
  return count;
}

void gsRunAllSetPartTypeRules(qsb::CircuitBoard& board) {
  // A copy, so that a change to the shared list during the run cannot upset the loop.
  const std::vector<SetPartTypeRule> rules = SetPartTypeRules();
  // setAll is false, so an earlier rule wins: a two-pin part typed "RES" no longer counts as
  // "OTHER" for the rules after it, though one of them can still hide it.
  for (const SetPartTypeRule& rule : rules)
    gfRunSetPartTypeRule(&board, rule.PartLike, rule.SetTo, rule.PinCount, rule.Hide, false);
}

void gsWriteSetPartTypes(platform::TextWriter& file, std::string_view indent) {
  // With an indent of two spaces, the section tags get four and the rule blocks get six.
  const std::string section = std::string(indent) + "  ";
  const std::string rule = section + "  ";
  gsXMLWriteTag(file, "SetPartTypes", true, section);
  for (const SetPartTypeRule& r : SetPartTypeRules()) {
    gsXMLWriteTag(file, "SetPartType", true, rule);
    gsXMLWriteElement(file, "PartLike", r.PartLike, rule);
    gsXMLWriteElement(file, "PinCount", platform::FormatInt(r.PinCount), rule);
    gsXMLWriteElement(file, "SetTo", r.SetTo, rule);
    gsXMLWriteElement(file, "Hide", r.Hide ? "True" : "False", rule);
    gsXMLWriteTag(file, "SetPartType", false, rule);
  }
  gsXMLWriteTag(file, "SetPartTypes", false, section);
}

void gsReadSetPartTypes(const std::vector<std::string>& lines, size_t& index) {
  std::vector<SetPartTypeRule>& rules = SetPartTypeRules();
  // Blocks are gathered apart from the live list, which stays unchanged to the end because it
  // supplies the values for missing elements.
  std::vector<SetPartTypeRule> read;
  bool any = false;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</SetPartTypes>")) break;
    // The section's own start tag does not match, since an "s" stands before its closing bracket.
    if (!platform::ContainsNoCase(line, "<SetPartType>")) continue;
    // A field the block lacks keeps what the list held at that position.
    SetPartTypeRule rule = read.size() < rules.size() ? rules[read.size()] : SetPartTypeRule{};
    for (++index; index < lines.size(); ++index) {
      const std::string& l = lines[index];
      if (platform::ContainsNoCase(l, "</SetPartType>")) break;
      if (platform::ContainsNoCase(l, "<PartLike>")) {
        rule.PartLike = gfXMLGetValue(l, "PartLike");
      } else if (platform::ContainsNoCase(l, "<PinCount>")) {
        const double n = platform::LeadingNumber(gfXMLGetValue(l, "PinCount"));
        // Halves round away from zero here, so 2.5 becomes 3. A value that is not finite or is too
        // large becomes 0, which accepts any pin count.
        rule.PinCount = std::isfinite(n) && std::fabs(n) < 2147483647.0 ? static_cast<int32_t>(std::lround(n)) : 0;
      } else if (platform::ContainsNoCase(l, "<SetTo>")) {
        rule.SetTo = gfXMLGetValue(l, "SetTo");
      } else if (platform::ContainsNoCase(l, "<Hide>")) {
        // Not True or False: False, and the rules after it are still read (a settings save would
        // otherwise write the file without them).
        bool hide = false;
        if (!platform::TryParseBool(gfXMLGetValue(l, "Hide"), hide)) hide = false;
        rule.Hide = hide;
      }
    }
    // A block cut off by the end of the lines is kept with what was read so far.
    read.push_back(rule);
    any = true;
    // Without this break the loop's own increment would push the index beyond lines.size().
    if (index >= lines.size()) break;
  }
  // A section without a single rule block leaves the current rules in place.
  if (any) rules = read;
  // Leave the index on the section's end line.
  while (index < lines.size() && !platform::ContainsNoCase(lines[index], "</SetPartTypes>")) ++index;
}

}  // namespace qx
