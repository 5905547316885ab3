// The three toolbars of the revision panel as the window's design gives them.
#include "app/views/revision_manager.h"

namespace qx {

namespace {

using S = RevisionButtonStyle;

RevisionButton RevButton(const char* key, S style, const char* tooltip, std::vector<RevisionMenuItem> menu = {},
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
  b.style = S::Separator;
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
        RevButton("FileOpen", S::DropDown, "Save Revision Report",
                  {{"Add Revision", "ANR"}, {"Load Circuit Board To Revision", "ACBTR"}}),
        RevButton("FileSave", S::DropDown, "Save Revision Report",
                  {{"Complete Report", "CRR"}, {"Group Report", "CGR"}, {"List Report", "CLR"}, {}, {"Format", "RF"}}),
        RevSeparator(),
        RevButton("ListShow", S::DropDown, "Select Report Listings",
                  {{"List All Reports", "LA"}, {"List Non-Zero Counts Only", "LNZC"}}),
        RevButton("EditReports", S::DropDown, "",
                  {NoCommand("Add New Report", "CRAdd"), NoCommand("Delete Report", "CRDelete"), {},
                   NoCommand("Add Selected Group To Report", "CRAddGroup"),
                   NoCommand("Delete Selected Group From Report", "CRDeleteGroup"), {},
                   NoCommand("Reset Reports", "CRReset")}),
        RevSeparator(),
        RevButton("Find", S::Plain, "Find Object In Revision Grid"),
        RevSeparator(),
        RevButton("Align", S::DropDown, "Auto Align CB2 To CB1",
                  {{"Auto Align Circuit Boards", "AACB"},
                   {"Align CB1 Mark 1 To CB2 Mark 1 (Split View)", "MACB"},
                   {"Align CB1 Mark 1 To CB2 Mark 2 (Single View)", "MACB2"},
                   {"Clear Alignment CB1 And CB2", "CLRALIGN"},
                   {"Refresh Comparison Analysis", "RCA"}}),
        RevSeparator(),
        RevButton("SingleView", S::Group, "Single View"),
        RevButton("SplitView", S::Group, "Split View"),
        RevButton("OverlayMix", S::Group, "Overlay Views Mix Same"),
        RevButton("OverlayCancel", S::Group, "Overlay Views Cancel Same"),
        RevButton("OverlayNormal", S::Group, "Overlay Views Normal"),
        RevButton("OverlayProbes", S::Group, "Overlay Probes On Revision"),
        RevSeparator(),
        RevButton("HighlightProbes", S::DropDown, "HIghlight Selected Probes",
                  {{"Highlight Selected Probes", "HighlightSelectedProbes"},
                   {"Clear Probes Highlights", "ClearProbesHighlights"},
                   {"Set Highlight Color", "SetHighlightColor"}}),
        RevSeparator(),
        RevButton("Merge", S::DropDown, "Merge Beads", {{"Merge All", "MergeAll"}, {"Merge Selected", "MergeSelected"}}),
        RevSeparator(),
        RevButton("MatchFilter", S::Plain, "Revision Options"),
        RevSeparator(),
        RevButton("NavigateStart", S::Plain, "Go To Start Of Grid"),
        RevButton("NavigateUp", S::Plain, "Go To Previous Record"),
        RevButton("NavigateDown", S::Plain, "Go To Next Record"),
        RevButton("NavigateEnd", S::Plain, "Go To End Of Grid"),
    };
    if (RevisionButton* single = bar.Find("SingleView")) single->value = 1;
    if (RevisionButton* merge = bar.Find("Merge")) merge->enabled = false;
  } else if (index == 1) {
    bar.buttons = {
        RevButton("Action", S::DropDown, "",
                  {{"None", "None"}, {"Ignore", "Ignore"}, {"Move", "Move"}, {"Remove", "Remove"}}, "Action"),
        RevButton("RevActionNote", S::DropDown, "", {{"Add Note", "AddNote"}, {"Remove Note", "RemoveNote"}},
                  "Note  "),
        RevButton("List", S::DropDown, "",
                  {{"List All Records", "ListAll"},
                   {"List Action Required", "ActionRequired"},
                   {"List Action Complete", "ActionComplete"}},
                  "List All          "),
    };
  } else {
    RevisionButton records = RevButton("ListRecords", S::DropDown, "",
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
