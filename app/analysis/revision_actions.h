#pragma once
// The revision actions and notes the user sets on the compare grid's current probe or part: the
// items of the compare's "Action", "RevActionNote", "HighlightProbes" and "Align" commands, which
// the revision panel shows on its toolbar.
#include <cstdint>
#include <string>

#include "app/base/subsystem.h"

namespace qx {

// A probe row: "Action" items "None", "Ignore", "Move", "Remove" give actions 0 to 3 (0 drops the
// change order); "RevActionNote" "AddNote" asks for the note of the last action, "RemoveNote"
// empties it. The change order goes into the test point at once; the grid shows the new text
// in column 8.
void gsEditRevActionNote(const std::string& buttonKey, const std::string& itemKey);
// A part row: "Action" items "None" (the actions cleared), "Ignore", "Move", "Remove"; the grid
// shows the new text in column 9.
void gsSetRevAction(const std::string& buttonKey, const std::string& itemKey);
// A command of the compare: "<button>|<item>" or a button key alone.
void gsRevisionCommand(const std::string& commandKey);

// Writes the text into a column of the current row of the grid that lists the current probe or
// part (the compare grid of its report type, when a panel shows the grids), then tells the panel
// (CompareReportView().RowWritten).
void gsWriteCompareGridRow(int32_t column, const std::string& text);

// The compare's commands (hidden until the revision panel shows them).
// It reads the compare grids' column widths into the report kinds' layouts (CompareGridWidthsHook)
// and writes the compare's notes and actions into the grids' current rows (CompareGridRowHook).
class CompareSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Revision compare"; }
  void Attach(Session& session) override;
  void AddCommands(platform::CommandTable& table) override;
};

}  // namespace qx
