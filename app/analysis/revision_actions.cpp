// Revision actions on the compare grid's current probe or part.
#include "app/analysis/revision_actions.h"

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_state.h"
#include "app/base/format_prompt.h"
#include "app/base/report_columns.h"
#include "app/model/change_order.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "platform/core/text_compare.h"
#include "platform/ui/command_table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Goes through the hook that CompareSubsystem::Attach sets; without it the change still stands in
// the probe or part and only the grid is not written.
void ShowOnGridRow(int32_t column, const std::string& text) {
  if (CompareGridRowHook()) CompareGridRowHook()(column, text);
}

// The items of the compare's button menus, in their order.
struct RevisionButton {
  // The pointers refer to string literals. In each item the first text is the key and the second
  // the caption.
  const char* key;
  const char* caption;
  std::vector<std::pair<const char*, const char*>> items;
};

// The one source of the compare's commands: AddCommands registers them from here and
// gsRevisionCommand tells them apart by these keys. A new key therefore also needs handling in the
// functions that gsRevisionCommand calls.
const std::vector<RevisionButton>& RevisionButtons() {
  static const std::vector<RevisionButton> buttons = {
      {"Action", "Action", {{"None", "None"}, {"Ignore", "Ignore"}, {"Move", "Move"}, {"Remove", "Remove"}}},
      {"RevActionNote", "Note", {{"AddNote", "Add Note"}, {"RemoveNote", "Remove Note"}}},
      {"HighlightProbes", "Highlight Probes", {}},
      {"FileSave",
       "Save Revision Report",
       {{"CRR", "Complete Report"}, {"CGR", "Group Report"}, {"CLR", "List Report"}}},
      {"ListRecords", "List All Records   ", {}},
      {"Align",
       "Align",
       {{"AACB", "Auto Align Circuit Boards"},
        {"MACB", "Align CB1 Mark 1 To CB2 Mark 1 (Split View)"},
        {"MACB2", "Align CB1 Mark 1 To CB2 Mark 2 (Single View)"},
        {"CLRALIGN", "Clear Alignment CB1 And CB2"},
        {"RCA", "Refresh Comparison Analysis"}}},
  };
  return buttons;
}

}  // namespace

void gsEditRevActionNote(const std::string& buttonKey, const std::string& itemKey) {
  clsProbe* probe = gCompareState().CurrentProbe.get();
  if (!probe) return;
  if (platform::EqualsNoCase(buttonKey, "Action")) {
    const int32_t action = gfProbeActionFromMenuKey(itemKey);
    // A negative number means the key is no action, and the probe stays as it was.
    if (action < 0) return;
    probe->AddAction(action);
  } else if (platform::EqualsNoCase(buttonKey, "RevActionNote")) {
    if (platform::EqualsNoCase(itemKey, "AddNote")) {
      const std::string note =
          platform::InputBox("Enter the probe note", "Revision Action Note", probe->ChangeOrder().Note(0));
      // An empty entry keeps the old note, so only "RemoveNote" empties one.
      if (note.empty()) return;
      probe->ChangeOrder().psSetActionNote(0, note);
    } else if (platform::EqualsNoCase(itemKey, "RemoveNote")) {
      // Tested first, so a probe without a change order is neither stored again nor written to the
      // grid.
      if (!probe->HasChangeOrder()) return;
      probe->ChangeOrder().psSetActionNote(0, "");
    } else {
      return;
    }
    probe->SetTPChangeOrderDef();  // stores the actions; the stored text holds no notes
  } else {
    return;
  }
  // Reached only after a change; each early return above leaves the grid's text alone.
  ShowOnGridRow(8, probe->ChangeOrderDesc());
}

// Works on parts, which have actions here but no notes: the "RevActionNote" button does nothing on
// a part row.
void gsSetRevAction(const std::string& buttonKey, const std::string& itemKey) {
  clsPart* part = gCompareState().CurrentPart.get();
  if (!part || !platform::EqualsNoCase(buttonKey, "Action")) return;
  // Only the menu's own items act on a part; any other key (a number among them) changes nothing.
  if (platform::EqualsNoCase(itemKey, "None")) {
    // "None" clears the whole list of actions, while the other items each add one to it.
    part->ChangeOrder().ClearActions();
  } else if (platform::EqualsNoCase(itemKey, "Ignore")) {
    part->ChangeOrder().AddAction(1);
  } else if (platform::EqualsNoCase(itemKey, "Move")) {
    part->ChangeOrder().AddAction(2);
  } else if (platform::EqualsNoCase(itemKey, "Remove")) {
    part->ChangeOrder().AddAction(3);
  } else {
    return;
  }
  ShowOnGridRow(9, part->ChangeOrderDesc());
}

void gsRevisionCommand(const std::string& commandKey) {
  const size_t bar = commandKey.find('|');
  const std::string button = commandKey.substr(0, bar);
  // "Action|Move" splits into "Action" and "Move"; "ListRecords" has no bar and gives an empty
  // item. The test for npos is needed because npos + 1 wraps to 0, which would make the whole key
  // the item.
  const std::string item = bar == std::string::npos ? std::string() : commandKey.substr(bar + 1);
  CompareState& state = gCompareState();
  if (platform::EqualsNoCase(button, "Align")) {
    gsAlignCommand(item);
  } else if (platform::EqualsNoCase(button, "FileSave")) {
    const int32_t scope = platform::EqualsNoCase(item, "CRR")   ? 1
                          : platform::EqualsNoCase(item, "CGR") ? 2
                          : platform::EqualsNoCase(item, "CLR") ? 3
                                                                : 0;
    // Zero marks an item that is none of the three reports, and nothing is written.
    if (scope == 0) return;
    std::string error;
    if (gsWriteCompareReportFile(scope, gfGetDelimiter(gfReportFormat()), &error)) return;
    // A report that was not written without an error text only beeps; with one, the text is shown.
    if (error.empty())
      platform::CurrentDesktop().Beep();
    else
      platform::MsgBox(error, platform::MsgBoxStyle::OK);
  } else if (platform::EqualsNoCase(button, "ListRecords")) {
    gsRefreshCompareReportView();
  } else if (platform::EqualsNoCase(button, "HighlightProbes")) {
    gsColorCompareProbes(state.ListedProbes, 0);
  } else if (state.GridListsProbes) {
    gsEditRevActionNote(button, item);
  } else {
    gsSetRevAction(button, item);
  }
}

void gsWriteCompareGridRow(int32_t column, const std::string& text) {
  // The row made current last is in the probe grid (0) or the part grid (1).
  const int32_t type = gCompareState().GridListsProbes ? 0 : 1;
  // There may be no grid to write to; the panel is told of the row all the same.
  if (platform::DataGrid* grid = gfCompareGrid(type)) grid->SetColumnText(column, text);
  if (CompareReportView().RowWritten) CompareReportView().RowWritten(type);
}

// The hooks are program-wide, not tied to the session passed in.
void CompareSubsystem::Attach(Session&) {
  CompareGridWidthsHook() = gfCompareGridColumnWidths;
  CompareGridRowHook() = gsWriteCompareGridRow;
}

void CompareSubsystem::AddCommands(platform::CommandTable& table) {
  for (const RevisionButton& b : RevisionButtons()) {
    platform::Command button;
    button.key = b.key;
    button.caption = b.caption;
    button.visible = false;  // the revision panel's toolbar shows them
    table.Add(button);
    // Only a button without a menu acts by itself; one with items acts through them, so it gets no
    // handler.
    if (b.items.empty()) table.SetHandler(b.key, gsRevisionCommand);
    for (const auto& [item, caption] : b.items) {
      platform::Command row;
      // Joined with the bar that gsRevisionCommand splits at: button "Align" and item "RCA" make
      // "Align|RCA", with "Align" as parent. The parent is added to the table before its rows.
      row.key = std::string(b.key) + "|" + item;
      row.caption = caption;
      row.parent = b.key;
      table.Add(row);
      table.SetHandler(row.key, gsRevisionCommand);
    }
  }
}

}  // namespace qx
