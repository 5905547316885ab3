// The import wizard's parser field commands: captions and the marker line, adding, changing,
// deleting and moving fixed-column fields, setting and clearing delimited fields, the Scan and
// Persist flags, the part series delimiters and the state of the "&Parser Fields" menu.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/reports/bom_wizard.h"
#include "platform/core/checked_integer.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The leading number of an answer ("0x10" reads 0), rounded halves to even; 0 without one and
// beyond a column's 16-bit range.
int32_t BpfAnswerNumber(const std::string& answer) { return platform::LeadingInteger<int16_t>(answer); }

// A record counts as empty when it has neither a type nor the Scan flag; Persist alone does not
// make it a field. MarkerLine skips such records and InsertColumnField may overwrite one at the
// end of the list.
bool BpfEmptyRecord(const ParserField& f) { return f.FieldCode == 0 && !f.Scan; }

}  // namespace

// For code 1 in these three wizard types the name shows the delimiters of the current source, so
// it changes when SeriesMenu edits them. With series delimiter "," and part delimiter "-" it reads
// "P#,P#-P#"; with both empty it is "Part". Other codes and types take the name from the shared
// table.
std::string BomWizard::FieldCodeName(int32_t code) const {
  if (code == 1 && (mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare ||
                    mlWizardType == kBomWizardBoundaryScan)) {
    const std::string& sd = msSeriesDelim[Src(miSource)];
    const std::string& pd = msPartDelim[Src(miSource)];
    if (!sd.empty() && !pd.empty()) return "P#" + sd + "P#" + pd + "P#";
    if (!pd.empty()) return "P#" + pd + "P#";
    if (!sd.empty()) return "P#" + sd + "P#";
    return "Part";
  }
  return gfBomFieldCodeName(mlWizardType, code);
}

// A typed field with both flags reads like "Part(S)(P)". Persist is shown only on a typed field,
// whereas Scan is shown even when the code is 0.
std::string BomWizard::FieldCaption(const ParserField& field) const {
  std::string caption = FieldCodeName(field.FieldCode);
  if (field.Scan) caption += "(S)";
  if (field.FieldCode != 0 && field.Persist) caption += "(P)";
  return caption;
}

// Draws the fixed-column fields as one text line, one character per source column. A field at
// columns 3 to 12 named "Part" has width 9, so its caption starts at 3 + 2.5, rounded to column 6,
// and the line reads "  |< Part >|". The fields must be in ascending column order, because the
// line only grows to the right.
std::string BomWizard::MarkerLine() const {
  std::string line;
  int32_t a = 0;
  for (const ParserField& f : mParsers[0].Fields) {
    if (BpfEmptyRecord(f)) continue;
    const int32_t d = f.StartCol, t = f.EndCol;
    // Columns count from 1, so a record without a usable range is left out of the line.
    if (d < 1 || t < d) continue;
    for (int32_t col = a + 1; col < d; ++col) line += ' ';
    const std::string c = FieldCaption(f);
    const int32_t width = t - d;
    // A caption shorter than the width is centred; a longer one starts as far left as possible and
    // is cut off before the closing marks.
    const int32_t g = static_cast<int32_t>(c.size()) < width
                          ? static_cast<int32_t>(std::nearbyint(d + (width - static_cast<double>(c.size())) / 2))
                          : d + 1;
    // Counts the caption characters already written instead of deriving them from the column. A
    // caption whose start falls under the "<" therefore still begins with its first letter, one
    // column later.
    size_t next = 0;
    for (int32_t l = d; l <= t; ++l) {
      if (l == d) {
        // When a field starts on the column where the previous one ended, that column already
        // holds a bar. A second one would push everything after it one column to the right.
        if (a < d) line += '|';
      } else if (l == d + 1) {
        line += '<';
      } else if (l == t - 1) {
        line += '>';
      } else if (l == t) {
        line += '|';
      } else if (l < g) {
        line += ' ';
      } else {
        line += next < c.size() ? c[next++] : ' ';
      }
    }
    a = t;
  }
  return line;
}

// Both end columns belong to the field, so on a border column shared by two fields the earlier one
// in the list wins. Returns -1 when no field covers the column.
int32_t BomWizard::FieldIndexAtColumn(int32_t column) const {
  const auto& fields = mParsers[0].Fields;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].StartCol <= column && column <= fields[i].EndCol) return static_cast<int32_t>(i);
  return -1;
}

// The comparisons are strict, so fields may share a border column: 5 to 9 does not overlap 1 to 5,
// but 4 to 9 does.
bool BomWizard::RangeOverlaps(int32_t start, int32_t end) const {
  for (const ParserField& f : mParsers[0].Fields)
    if (f.StartCol < end && start < f.EndCol) return true;
  return false;
}

// Inserts before the first field that starts at or after the new end, which keeps the list in
// column order. With fields 1-5 and 10-15, a new 5-10 goes to index 1. Callers must have ruled out
// overlaps with RangeOverlaps first, as nothing is checked here. Returns the index of the new
// field.
int32_t BomWizard::InsertColumnField(int32_t code, int32_t start, int32_t end) {
  auto& fields = mParsers[0].Fields;
  ParserField added;
  added.FieldCode = code;
  added.StartCol = static_cast<int16_t>(start);
  added.EndCol = static_cast<int16_t>(end);
  int32_t index = -1;
  for (size_t i = 0; i < fields.size(); ++i)
    if (end <= fields[i].StartCol) {
      fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(i), added);
      index = static_cast<int32_t>(i);
      break;
    }
  if (index < 0) {
    // A blank record at the end, such as the one DeleteFieldCommand leaves in an emptied list, is
    // replaced so that it does not stay in front of the new field.
    if (!fields.empty() && BpfEmptyRecord(fields.back())) {
      fields.back() = added;
    } else {
      fields.push_back(added);
    }
    index = static_cast<int32_t>(fields.size()) - 1;
  }
  mbParserChanged = true;
  return index;
}

// Common last step of the editing commands. With reparse the current source loses its parsed and
// searched marks; recut matters only for fixed columns. When no source grid is shown (view 0), the
// marks and the run flag are all that changes.
void BomWizard::FieldsEdited(bool reparse, bool recut) {
  if (reparse) {
    mbParsed[Src(miSource)] = false;
    mbSearched[Src(miSource)] = false;
  }
  runEnabled_ = true;
  if (miSourceView == 0) return;
  // A changed fixed-column field cuts the grid again, the selection kept; otherwise only the
  // captions change, so the grid's cells (and the user's cell shifts) stay.
  if (miParseMode == 0 && recut) {
    // The first value is an index into the field list, not a column. After a deletion it can point
    // past the end, so the commands compare it with the list size before using it.
    const int32_t field = miSourceSelCol, column = miSourceSelCol2;
    SetSourceGridView(miSource);
    miSourceSelCol = field;
    miSourceSelCol2 = column;
  } else {
    ShowGridFieldCaptions();
  }
}

// In delimited mode the field index is also the grid column. In fixed-column mode GridCol gives
// the column, and the title starts with the start column, as in "12:Part". Titles without a
// matching field are left as they are.
void BomWizard::ShowGridFieldCaptions() {
  if (miParseMode == 1) {
    const auto& fields = mParsers[1].Fields;
    for (size_t i = 0; i < fields.size() && i < gridTitles_.size(); ++i) gridTitles_[i] = FieldCaption(fields[i]);
    return;
  }
  for (const ParserField& f : mParsers[0].Fields)
    if (f.StartCol >= 1 && f.GridCol >= 0 && static_cast<size_t>(f.GridCol) < gridTitles_.size())
      gridTitles_[static_cast<size_t>(f.GridCol)] = std::to_string(f.StartCol) + ":" + FieldCaption(f);
}

int32_t BomWizard::FieldAtGridColumn(int32_t column) const {
  const auto& fields = mParsers[miParseMode == 1 ? 1 : 0].Fields;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].GridCol == column) return static_cast<int32_t>(i);
  return -1;
}

// A negative column clears the field selection, and so does a grid column that belongs to no
// field. Without a source grid the selection made on the marker line is kept.
void BomWizard::EditMenuOpened(int32_t gridColumn) {
  if (miSourceView == 0) return;
  miSourceSelCol = gridColumn < 0 ? -1 : FieldAtGridColumn(gridColumn);
}

// The menu item counts from 0 and field codes from 1. A delimited column gets the code directly;
// in fixed-column mode a selected field changes its type, and without a selection a new field is
// added from the ruler selection or from two typed columns.
void BomWizard::AddOrSetField(int32_t item) {
  const int32_t code = item + 1;
  bool changed = false;  // a fixed-column field typed or added: the grid is cut again
  if (miParseMode == 1) {
    if (miSourceSelCol2 >= 0) {
      auto& fields = mParsers[1].Fields;
      // The list may be shorter than the number of columns, so it grows to reach the selected one;
      // the columns in between get default records.
      if (static_cast<size_t>(miSourceSelCol2) >= fields.size()) fields.resize(static_cast<size_t>(miSourceSelCol2) + 1);
      fields[static_cast<size_t>(miSourceSelCol2)].FieldCode = code;
      mbParserChanged = true;
    }
  } else if (miSourceSelCol >= 0 && static_cast<size_t>(miSourceSelCol) < mParsers[0].Fields.size()) {
    mParsers[0].Fields[static_cast<size_t>(miSourceSelCol)].FieldCode = code;
    mbParserChanged = true;
    changed = true;
  } else {
    int32_t start = miRulerSelStart, end = miRulerSelEnd;
    if (!(start > 0 && start < end)) {
      const std::string title = "Add " + FieldCodeName(code) + " Field";
      start = BpfAnswerNumber(platform::InputBox("Enter the start column!", title));
      // The end is asked for only after a usable start. An answer that is empty, not positive or
      // not beyond the start, such as 12 and 12, sets both to 0 and drops the add without a
      // message.
      end = start > 0 ? BpfAnswerNumber(platform::InputBox("Enter the end column!", title)) : 0;
      if (start <= 0 || end <= 0 || start >= end) start = end = 0;
    }
    if (start > 0) {
      if (RangeOverlaps(start, end)) {
        platform::MsgBox("Columns overlap existing field!", platform::MsgBoxStyle::OK, "Add Field");
      } else {
        InsertColumnField(code, start, end);
        changed = true;
      }
    }
  }
  // A refused or cancelled add leaves the grid's cells (and the user's cell shifts) as they are.
  FieldsEdited(true, changed);
}

// A delimited field is blanked in place, because its position in the list is its column number and
// erasing it would shift all later columns. A fixed-column field carries its own columns and can
// be erased.
void BomWizard::DeleteFieldCommand() {
  if (miParseMode == 1) {
    auto& fields = mParsers[1].Fields;
    if (miSourceSelCol2 >= 0 && static_cast<size_t>(miSourceSelCol2) < fields.size()) {
      ParserField& f = fields[static_cast<size_t>(miSourceSelCol2)];
      f.FieldCode = 0;
      f.Scan = f.Persist = false;
    }
  } else {
    auto& fields = mParsers[0].Fields;
    if (miSourceSelCol >= 0 && static_cast<size_t>(miSourceSelCol) < fields.size())
      fields.erase(fields.begin() + miSourceSelCol);
    // The list keeps at least one record after a deletion.
    if (fields.empty()) fields.emplace_back();
  }
  mbParserChanged = true;
  FieldsEdited(false);
}

// Moves the start (0) or the end (1) of the selected field, offering the current column as the
// default answer.
void BomWizard::MoveColumnMarker(int32_t which) {
  auto& fields = mParsers[0].Fields;
  if (miSourceSelCol < 0 || static_cast<size_t>(miSourceSelCol) >= fields.size()) return;
  ParserField& f = fields[static_cast<size_t>(miSourceSelCol)];
  const std::string answer = platform::InputBox(std::string("Enter the new ") + (which == 0 ? "start" : "end") + " column.",
                                                "Edit Field Column", std::to_string(which == 0 ? f.StartCol : f.EndCol));
  if (answer.empty()) return;  // only the display is drawn again
  const int32_t n = BpfAnswerNumber(answer);
  const bool valid = n >= 1;
  if (!valid) {
    platform::MsgBox("Invalid Column Value!", platform::MsgBoxStyle::OK, "Edit Field Column");
  } else {
    // The new column may not lie on another field, its border included, which is stricter than
    // RangeOverlaps. With fields 1-5 and 8-12, moving the second start to 5 is refused, although a
    // new field 5-8 could be added.
    const int32_t other = FieldIndexAtColumn(n);
    if (other >= 0 && other != miSourceSelCol) {
      platform::MsgBox("Column overlaps existing field!", platform::MsgBoxStyle::OK, "Edit Column Field");
      return;
    }
    if (which == 1) {
      // Start must stay below end, so a field spans at least two columns; an equal value is
      // refused.
      if (f.StartCol < n) {
        f.EndCol = static_cast<int16_t>(n);
        mbParserChanged = true;
      } else {
        platform::MsgBox("End Marker less than start marker!", platform::MsgBoxStyle::OK, "Edit Field");
      }
    } else if (n < f.EndCol) {
      f.StartCol = static_cast<int16_t>(n);
      mbParserChanged = true;
    } else {
      platform::MsgBox("Start Marker greater than end marker!", platform::MsgBoxStyle::OK, "Edit Field");
    }
  }
  // An invalid column splits nothing: the grid stays as it was.
  FieldsEdited(true, valid);
}

// Only an existing record is toggled; the list is not extended here. The flag alters the caption
// but no column borders, so the grid is not cut again.
void BomWizard::TogglePersistField() {
  const int32_t index = SelectedFieldIndex();
  auto& fields = mParsers[static_cast<size_t>(miParseMode == 1 ? 1 : 0)].Fields;
  if (index >= 0 && static_cast<size_t>(index) < fields.size())
    fields[static_cast<size_t>(index)].Persist = !fields[static_cast<size_t>(index)].Persist;
  mbParserChanged = true;
  FieldsEdited(true, false);
}

// Without a selected field in fixed-column mode, a ruler selection first becomes a new field with
// code 0, and the toggle below then sets its Scan flag. If the range overlaps, the index stays
// negative and no flag changes.
void BomWizard::ToggleScanField() {
  int32_t index = SelectedFieldIndex();
  if (miParseMode == 0 && index < 0 && miRulerSelStart > 0 && miRulerSelStart < miRulerSelEnd) {
    if (RangeOverlaps(miRulerSelStart, miRulerSelEnd)) {
      platform::MsgBox("Columns overlap existing field!", platform::MsgBoxStyle::OK, "Add Field");
    } else {
      index = InsertColumnField(0, miRulerSelStart, miRulerSelEnd);
      // Selecting the new field makes the next menu command act on it instead of adding another
      // one.
      miSourceSelCol = index;
    }
  }
  auto& fields = mParsers[static_cast<size_t>(miParseMode == 1 ? 1 : 0)].Fields;
  if (index >= 0) {
    if (static_cast<size_t>(index) >= fields.size()) fields.resize(static_cast<size_t>(index) + 1);
    fields[static_cast<size_t>(index)].Scan = !fields[static_cast<size_t>(index)].Scan;
  }
  // Whether or not a field was marked, the next run reads the source again.
  mbParserChanged = true;
  FieldsEdited(true);
}

// Item 0 edits the series delimiter and any other item the part delimiter, both for the current
// source only. The answer is stored as it is, so an empty one removes the delimiter and shortens
// the name built by FieldCodeName.
void BomWizard::SeriesMenu(int32_t item) {
  std::string& delim = item == 0 ? msSeriesDelim[Src(miSource)] : msPartDelim[Src(miSource)];
  delim = platform::InputBox(item == 0 ? "Enter the series delimiter." : "Enter the part delimiter.", "Edit Series", delim);
  mbParserChanged = true;
  FieldsEdited(true, false);
}

// A click outside the fields sets the selection to -1, which makes the next AddOrSetField add a
// field instead of changing one.
void BomWizard::MarkerLineClick(int32_t column) {
  int32_t index = -1;
  const auto& fields = mParsers[0].Fields;
  for (size_t i = 0; i < fields.size() && index < 0; ++i)
    if (fields[i].StartCol <= column && column <= fields[i].EndCol) index = static_cast<int32_t>(i);
  miSourceSelCol = index;
}

// Works out the menu state from the selection. It is not const because a delimited column beyond
// the end of the list gets its record here.
BomWizard::FieldMenuState BomWizard::FieldMenu() {
  FieldMenuState m;
  // Rules shared by both modes. For an empty record scanEnabled is not touched, so it keeps the
  // value the caller or the defaults gave it.
  auto fieldRules = [&m, this](const ParserField& f) {
    if (f.FieldCode != 0 || f.Scan) {
      m.persistEnabled = m.scanEnabled = m.deleteEnabled = true;
      m.persistChecked = f.Persist;
      m.scanChecked = f.Scan;
      m.seriesVisible = f.FieldCode == 1;
    } else {
      m.persistEnabled = m.deleteEnabled = false;
      m.persistChecked = m.scanChecked = false;
    }
    (void)this;
  };
  if (miParseMode == 1) {
    m.addCaption = "Set Field Type";
    m.deleteCaption = "Clear Field";
    if (miSourceSelCol2 >= 0) {
      auto& fields = mParsers[1].Fields;
      if (static_cast<size_t>(miSourceSelCol2) >= fields.size()) fields.resize(static_cast<size_t>(miSourceSelCol2) + 1);
      const ParserField& f = fields[static_cast<size_t>(miSourceSelCol2)];
      // Scan is offered on a delimited column even without a type, since a column can be marked
      // for scanning alone.
      m.scanEnabled = true;
      m.scanChecked = f.Scan;
      if (f.FieldCode != 0) {
        m.addCaption = "Change " + FieldCodeName(f.FieldCode) + " Field";
        fieldRules(f);
        m.deleteCaption = "Clear Field: " + FieldCodeName(f.FieldCode);
      } else {
        m.persistEnabled = m.deleteEnabled = false;
      }
      // Shifting moves a single cell, so a row must be selected as well as a column.
      m.shiftCellVisible = miSourceSelRow >= 0;
    }
    return m;
  }
  const auto& fields = mParsers[0].Fields;
  if (miSourceSelCol >= 0 && static_cast<size_t>(miSourceSelCol) < fields.size()) {
    const ParserField& f = fields[static_cast<size_t>(miSourceSelCol)];
    m.addCaption = "Change " + FieldCodeName(f.FieldCode) + " Field";
    m.columnsVisible = true;
    m.deleteCaption = "Delete Field: " + FieldCodeName(f.FieldCode);
    fieldRules(f);
  } else if (miSourceView == 0) {
    // Outside the grid Scan stays available with nothing selected, because ToggleScanField can
    // create the field from the ruler selection.
    m.scanEnabled = true;
  } else {
    m.scanEnabled = false;
  }
  return m;
}

// Returns the menu as a flat list in which parent keys form the tree. With prepare the state is
// worked out and stored; without it the rows repeat the stored state, even if the selection has
// changed since.
std::vector<platform::Command> BomWizard::FieldPopupRows(bool prepare) {
  if (prepare) lastFieldMenu_ = FieldMenu();
  const FieldMenuState& m = lastFieldMenu_;
  std::vector<platform::Command> rows;
  auto row = [&rows](std::string key, std::string caption, std::string parent, bool enabled = true,
                     bool visible = true, bool checked = false) {
    platform::Command c;
    c.key = std::move(key);
    c.caption = std::move(caption);
    c.parent = std::move(parent);
    c.enabled = enabled;
    c.visible = visible;
    c.checked = checked;
    c.checkable = checked;
    rows.push_back(std::move(c));
  };
  const bool bom = mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare;
  row("AddFields", bom ? m.addCaption : "Add Field", "EditParser", m.addEnabled);
  const int32_t codes = gfBomFieldCodeCount(mlWizardType);
  for (int32_t code = 1; code <= codes; ++code) {
    // The row is still listed but invisible, so the BOM types have a row for every code.
    const bool hidden = bom && code == 7;  // the old part number item
    row("mnuFields(" + std::to_string(code - 1) + ")", gfBomFieldMenuCaption(mlWizardType, code), "AddFields", true,
        !hidden);
  }
  // The BOM types carry the boundary-scan field menu disabled.
  if (bom) row("AddBoundaryScanFieldMenu", "Add Boundary Scan Field", "EditParser", false);
  row("DeleteField", m.deleteCaption, "EditParser", m.deleteEnabled);
  // The probe, boundary-scan and placement types have no scan field.
  row("mnuScanField", "Scan Field", "EditParser", m.scanEnabled, bom, m.scanChecked);
  row("mnuPersistField", m.persistCaption, "EditParser", m.persistEnabled, true, m.persistChecked);
  row("sep1", "-", "EditParser");
  row("ShiftCellMenu", "Shift Cell", "EditParser", true, m.shiftCellVisible);
  row("ShiftCell(0)", "Right", "ShiftCellMenu");
  row("ShiftCell(1)", "Left", "ShiftCellMenu");
  row("SeriesMenu", "Edit Part Series", "EditParser", true, m.seriesVisible);
  row("mnuSeries(0)", "Series Delimiter", "SeriesMenu");
  row("mnuSeries(1)", "Part Delimiter", "SeriesMenu");
  row("MarkersMenu", "Columns", "EditParser", true, m.columnsVisible);
  row("mnuColumnMarkers(0)", "Move Start Column", "MarkersMenu");
  row("mnuColumnMarkers(1)", "Move End Column", "MarkersMenu");
  return rows;
}

// Keys carry their item number in brackets: "mnuColumnMarkers(1)" gives 1, and a key with another
// prefix gives -1. Keys that only open a submenu match no branch and do nothing.
void BomWizard::RunFieldPopup(const std::string& key) {
  auto index = [&key](const char* prefix) {
    // The bracket is part of the prefix, so "ShiftCellMenu" is not taken for a "ShiftCell" item,
    // which atoi would read as 0.
    const std::string p = std::string(prefix) + "(";
    return key.rfind(p, 0) == 0 ? std::atoi(key.c_str() + p.size()) : -1;
  };
  if (index("mnuFields") >= 0) AddOrSetField(index("mnuFields"));
  else if (key == "DeleteField") DeleteFieldCommand();
  else if (key == "mnuScanField") ToggleScanField();
  else if (key == "mnuPersistField") TogglePersistField();
  else if (index("mnuSeries") >= 0) SeriesMenu(index("mnuSeries"));
  else if (index("ShiftCell") >= 0 && miSourceSelRow >= 0 && miSourceSelCol2 >= 0)
    ShiftSourceCell(miSourceSelRow, miSourceSelCol2, index("ShiftCell"));
  else if (index("mnuColumnMarkers") >= 0) MoveColumnMarker(index("mnuColumnMarkers"));
}

}  // namespace qx
