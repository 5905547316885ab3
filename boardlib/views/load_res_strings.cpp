#include <cmath>

#include "boardlib/core/library_strings.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/views/res_form.h"
#include "platform/core/conversions.h"

namespace qsb {

ResFormControl* ResForm::Control(const std::string& name) {
  for (auto& c : Controls)
    if (c.Name == name) return &c;
  return nullptr;
}

const ResFormControl* ResForm::Control(const std::string& name) const {
  return const_cast<ResForm*>(this)->Control(name);
}

namespace {

// The table's text of a number; false when the number has no entry.
bool TextOf(const platform::StringTable& strings, double number, std::string& text) {
  if (!(std::fabs(number) < 32767.5)) return false;
  const int16_t id = platform::ToInt16(number);
  if (!strings.Has(id)) return false;
  // The library's own texts end at their first ":" (gfGetResString).
  text = &strings == &LibraryStrings() ? gfGetResString(strings, id) : strings.Get(id);
  return true;
}

// The whole property text as a 16-bit number, then its text.
bool TextOfWhole(const platform::StringTable& strings, const std::optional<std::string>& property,
                 std::string& text) {
  if (!property) return false;
  double number = 0;
  if (!platform::TryParseDouble(*property, number)) return false;
  return TextOf(strings, number, text);
}

// Sets `target` (when the control has it) to the text numbered by the whole of `source`.
void AssignWhole(const platform::StringTable& strings, std::optional<std::string>& target,
                 const std::optional<std::string>& source) {
  std::string text;
  if (target && TextOfWhole(strings, source, text)) *target = text;
}

// Sets `target` to the text numbered by the leading number of `source` when that is above 0.
void AssignLeading(const platform::StringTable& strings, std::optional<std::string>& target,
                   const std::optional<std::string>& source) {
  if (!target || !source) return;
  const double number = platform::LeadingNumber(*source);
  if (!(std::fabs(number) < 32767.5) || platform::ToInt16(number) <= 0) return;
  std::string text;
  if (TextOf(strings, number, text)) *target = text;
}

}  // namespace

void gsLoadResStrings(ResForm& form) { gsRelabelResForm(form, LibraryStrings()); }

void gsRelabelResForm(ResForm& form, const platform::StringTable& strings) {
  for (auto& c : form.Controls) {
    if (c.TypeName == "Label") {
      AssignWhole(strings, c.Caption, c.Tag);
    } else if (c.TypeName == "Menu") {
      AssignWhole(strings, c.Caption, c.Caption);
    } else if (c.TypeName == "TabStrip") {
      for (auto& tab : c.Items) {
        AssignWhole(strings, tab.Caption, tab.Tag);
        AssignWhole(strings, tab.ToolTipText, tab.ToolTipText);
      }
    } else if (c.TypeName == "Toolbar") {
      for (auto& button : c.Items) AssignWhole(strings, button.ToolTipText, button.ToolTipText);
    } else if (c.TypeName == "ListView") {
      for (auto& header : c.Items) AssignWhole(strings, header.Text, header.Tag);
    } else {
      AssignLeading(strings, c.Caption, c.Tag);
      AssignLeading(strings, c.ToolTipText, c.ToolTipText);
    }
  }
}

}  // namespace qsb
