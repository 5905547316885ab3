// Editing fields in the results grid's fields view: the "Fields", "Scale" and "Factor" menus that
// a press on a cell pops up, and the cells that take typing.
#include <cmath>
#include <string>
#include <vector>

#include "asciitemplates/control/rowlex.h"
#include "asciitemplates/core/field_record.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace rowlex {
namespace {

constexpr int16_t kSingle = 6, kDouble = 7;
constexpr int32_t kTypeColumn = 1, kSizeColumn = 2, kScaleColumn = 3, kFactorColumn = 4, kTruncateColumn = 5;
constexpr int16_t kRightButton = 2;

struct MenuItem {
  const char* caption;
  int16_t value;  // the type code or packing; unused by the Factor menu
};

constexpr MenuItem kFieldsMenu[] = {{"Text", 10},   {"Integer", 3},  {"Long", 4},
                                    {"Single", 6},  {"Double", 7},   {"Boolean", 1},
                                    {"Translate", 30}, {"External Single", 31}, {"Text Append Counter", 32}};
constexpr MenuItem kScaleMenu[] = {{"Absolute", 1}, {"Suppress Leading Zeros", 2}, {"Suppress Trailing Zeros", 3}};
constexpr MenuItem kFactorMenu[] = {
    {"CM to Inches", 0}, {"Inches to CM", 0}, {"MM to Inches", 0}, {"Inches to MM", 0}, {"None", 0}};

// Pops up a menu of the items; the index of the chosen one, -1 when it was dismissed.
template <size_t N>
int PopUp(const char* root, const MenuItem (&items)[N]) {
  std::vector<platform::Command> rows;
  for (size_t i = 0; i < N; ++i)
    rows.push_back({.key = std::string(root) + "(" + std::to_string(i) + ")", .caption = items[i].caption,
                    .parent = root});
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = root});
  if (answer.dismissed) return -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key == answer.key) return static_cast<int>(i);
  return -1;
}

bool Scaled(int16_t type) { return type == kSingle || type == kDouble; }

}  // namespace

void Rowlex::GridMouseDown(int16_t button, int16_t shift, int32_t column, int32_t row, float x, float y) {
  clsTemplate* t = viewResults_ == ViewResultsType::ViewFields ? selected_.get() : nullptr;
  const bool onField = t && row >= 0 && row < t->FieldsCount();
  if (onField && (column == kTypeColumn || column == kScaleColumn || column == kFactorColumn)) {
    const int16_t type = t->FieldType(row);
    int chosen = -1;
    if (column == kTypeColumn) {
      chosen = PopUp("Fields", kFieldsMenu);
      if (chosen >= 0) t->SetFieldType(row, kFieldsMenu[chosen].value);
    } else if (column == kScaleColumn && Scaled(type)) {
      chosen = PopUp("Scale", kScaleMenu);
      if (chosen >= 0) t->SetScale(row, kScaleMenu[chosen].value);
    } else if (column == kFactorColumn && button == kRightButton && Scaled(type)) {
      chosen = PopUp("Factor", kFactorMenu);
      if (chosen >= 0) t->SetFieldScaleFactor(row, kFactorMenu[chosen].caption);
    } else {
      return;  // a press in the Scale or Factor column that opens no menu
    }
    t->Compiled = false;
    if (chosen >= 0) GridReset();
    return;
  }
  if (Events.MouseDownDataGrid) Events.MouseDownDataGrid(button, shift, x, y);
}

bool Rowlex::GridCellEditable(int32_t column, int32_t row) const {
  const clsTemplate* t = viewResults_ == ViewResultsType::ViewFields ? selected_.get() : nullptr;
  if (!t || row < 0 || row >= t->FieldsCount() || column < 0 || column > kTruncateColumn) return false;
  const bool text = GridCell(kTypeColumn, row) == "Text";
  switch (column) {
    case kSizeColumn: return text;
    case kScaleColumn: return false;
    case kTruncateColumn: return text && GridCell(kSizeColumn, row) != "0";
    default: return true;
  }
}

bool Rowlex::GridWriteCell(int32_t column, int32_t row, const std::string& text) {
  if (!GridCellEditable(column, row)) return false;
  clsTemplate& t = *selected_;
  t.Changed = true;
  t.Compiled = false;
  bool stored = false;
  try {
    if (column == kSizeColumn) {
      const double size = platform::RoundHalfEven(platform::LeadingNumber(text));
      stored = std::fabs(size) <= 32767 && t.SetFieldSize(row, static_cast<int32_t>(size));
    } else if (column == kFactorColumn) {
      stored = t.SetFieldScaleFactor(row, text);
    } else if (column == kTruncateColumn) {
      const bool yes = platform::StartsWithNoCase(text, "Y"), no = platform::StartsWithNoCase(text, "N");
      if (yes || no) {
        t.FieldTruncate(row, yes);
        stored = true;
      }
    }
  } catch (...) {
    // A failure to store leaves the field as it was.
    stored = false;
  }
  GridReset();
  return stored;
}

}  // namespace rowlex
