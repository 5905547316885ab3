// The three toolbars of the revision panel as the window's design gives them.
#include "app/views/revision_manager.h"

namespace qx {

namespace {

using RevStyle = RevisionButtonStyle;

RevisionButton RevButton(const char* key, RevStyle style, const char* tooltip, std::vector<RevisionMenuItem> menu = {},
                         const char* caption = "") {
  RevisionButton b;
  b.key = key;
  b.style = style;
  b.tooltip = tooltip;
  b.caption = caption;
  b.image = key;
  b.menu = std::move(menu);
  return b;
}

RevisionButton RevSeparator() {
  RevisionButton b;
  b.style = RevStyle::Separator;
  return b;
}

// Entries that carry no command are offered disabled.
RevisionMenuItem NoCommand(const char* text, const char* key) {
  return {text, key, false, "Not available in this version"};
}

}  // namespace

RevisionButton* RevisionToolbar::Find(const std::string& key) {
  for (RevisionButton& b : buttons)
    if (!key.empty() && b.key == key) return &b;
  return nullptr;
}

const RevisionButton* RevisionToolbar::Find(const std::string& key) const {
  for (const RevisionButton& b : buttons)
    if (!key.empty() && b.key == key) return &b;
  return nullptr;
}

RevisionToolbar gfRevisionToolbar(int32_t index) {
  RevisionToolbar bar;
  if (index == 0) {
    bar.buttons = {
        RevButton("FileOpen", RevStyle::DropDown, "Save Revision Report",
                  {{"Add Revision", "ANR"}, {"Load Circuit Board To Revision", "ACBTR"}}),
        RevButton("FileSave", RevStyle::DropDown, "Save Revision Report",
                  {{"Complete Report", "CRR"}, {"Group Report", "CGR"}, {"List Report", "CLR"}, {}, {"Format", "RF"}}),
        RevSeparator(),
        RevButton("ListShow", RevStyle::DropDown, "Select Report Listings",
                  {{"List All Reports", "LA"}, {"List Non-Zero Counts Only", "LNZC"}}),
        RevButton("EditReports", RevStyle::DropDown, "",
                  {NoCommand("Add New Report", "CRAdd"), NoCommand("Delete Report", "CRDelete"), {},
                   NoCommand("Add Selected Group To Report", "CRAddGroup"),
                   NoCommand("Delete Selected Group From Report", "CRDeleteGroup"), {},
                   NoCommand("Reset Reports", "CRReset")}),
        RevSeparator(),
        RevButton("Find", RevStyle::Plain, "Find Object In Revision Grid"),
        RevSeparator(),
        RevButton("Align", RevStyle::DropDown, "Auto Align CB2 To CB1",
                  {{"Auto Align Circuit Boards", "AACB"},
                   {"Align CB1 Mark 1 To CB2 Mark 1 (Split View)", "MACB"},
                   {"Align CB1 Mark 1 To CB2 Mark 2 (Single View)", "MACB2"},
                   {"Clear Alignment CB1 And CB2", "CLRALIGN"},
                   {"Refresh Comparison Analysis", "RCA"}}),
        RevSeparator(),
        RevButton("SingleView", RevStyle::Group, "Single View"),
        RevButton("SplitView", RevStyle::Group, "Split View"),
        RevButton("OverlayMix", RevStyle::Group, "Overlay Views Mix Same"),
        RevButton("OverlayCancel", RevStyle::Group, "Overlay Views Cancel Same"),
        RevButton("OverlayNormal", RevStyle::Group, "Overlay Views Normal"),
        RevButton("OverlayProbes", RevStyle::Group, "Overlay Probes On Revision"),
        RevButton("HighlightProbes", RevStyle::DropDown, "HIghlight Selected Probes",
                  {{"Highlight Selected Probes", "HighlightSelectedProbes"},
                   {"Clear Probes Highlights", "ClearProbesHighlights"},
                   {"Set Highlight Color", "SetHighlightColor"}}),
        RevSeparator(),
        RevButton("Merge", RevStyle::DropDown, "Merge Beads", {{"Merge All", "MergeAll"}, {"Merge Selected", "MergeSelected"}}),
        RevSeparator(),
        RevButton("MatchFilter", RevStyle::Plain, "Revision Options"),
        RevSeparator(),
        RevButton("NavigateStart", RevStyle::Plain, "Go To Start Of Grid"),
        RevButton("NavigateUp", RevStyle::Plain, "Go To Previous Record"),
        RevButton("NavigateDown", RevStyle::Plain, "Go To Next Record"),
        RevButton("NavigateEnd", RevStyle::Plain, "Go To End Of Grid"),
    };
    if (RevisionButton* single = bar.Find("SingleView")) single->value = 1;
    if (RevisionButton* merge = bar.Find("Merge")) merge->enabled = false;
    // Highlighting is on while its button is pressed: a click toggles it, the menu's entries set it.
    if (RevisionButton* highlight = bar.Find("HighlightProbes")) highlight->pressable = true;
  } else if (index == 1) {
    bar.buttons = {
        RevButton("Action", RevStyle::DropDown, "",
                  {{"None", "None"}, {"Ignore", "Ignore"}, {"Move", "Move"}, {"Remove", "Remove"}}, "Action"),
        RevButton("RevActionNote", RevStyle::DropDown, "", {{"Add Note", "AddNote"}, {"Remove Note", "RemoveNote"}},
                  "Note  "),
        RevButton("List", RevStyle::DropDown, "",
                  {{"List All Records", "ListAll"},
                   {"List Action Required", "ActionRequired"},
                   {"List Action Complete", "ActionComplete"}},
                  "List All          "),
    };
  } else {
    RevisionButton records = RevButton("ListRecords", RevStyle::DropDown, "",
                                       {{"List All Records    ", "ListAll"},
                                        {"List Action Required", "ActionRequired"},
                                        {"List Action Complete", "ActionComplete"}},
                                       "List All Records   ");
    records.image = "ListAll";
    bar.buttons = {records};
  }
  return bar;
}

}  // namespace qx
