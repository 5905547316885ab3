#pragma once
// A window's controls as the string-table relabelling sees them: each control has a type name
// ("Label", "Menu", "TabStrip", "Toolbar", "ListView" or any other) and the text properties it
// has; a property a control does not have is absent. Tab strips hold tabs, tool bars buttons and
// list views column headers, each with its own texts.
#include <optional>
#include <string>
#include <vector>

namespace platform {
class StringTable;
}

namespace qsb {

struct ResFormItem {
  std::optional<std::string> Caption;      // tabs
  std::optional<std::string> Text;         // column headers
  std::optional<std::string> Tag;          // tabs, column headers
  std::optional<std::string> ToolTipText;  // tabs, tool bar buttons
};

struct ResFormControl {
  std::string Name;
  std::string TypeName;
  std::optional<std::string> Caption;
  std::optional<std::string> ToolTipText;
  std::optional<std::string> Tag;
  std::vector<ResFormItem> Items;
  // Place and size in the form's twips; for lines the two ends (Left, Top) to (Width, Height).
  float Left = 0, Top = 0, Width = 0, Height = 0;
};

struct ResForm {
  std::string Caption;
  std::string Tag;
  std::vector<ResFormControl> Controls;

  // The control of that name (nullptr when there is none).
  ResFormControl* Control(const std::string& name);
  const ResFormControl* Control(const std::string& name) const;
};

// Relabels the form's controls from the library's string table, control by control in the
// form's order. Labels take the text numbered by their Tag, menus the text numbered by their
// Caption, tabs and column headers by their Tags, tool tips of tabs and tool bar buttons by
// their ToolTipText; any other control takes the text numbered by the leading number of its Tag
// as its Caption and by the leading number of its ToolTipText as its tool tip, when that number
// is above 0. An assignment that cannot be made (no whole number where one is needed, a number
// without a text, a property the control lacks) is skipped. The form's own caption is not
// touched.
void gsLoadResStrings(ResForm& form);
// The same relabelling from another numbered table (the program's own).
void gsRelabelResForm(ResForm& form, const platform::StringTable& strings);

}  // namespace qsb
