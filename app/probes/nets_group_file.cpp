/*
 * Saves the current nets group to a file and loads one back into the current series. Writing goes
 * through a text writer that is committed once every line is out; reading checks the file, finds
 * the group's first line and parses the group once before the series is touched. The two file
 * functions report failure as text in error, and the two dialog functions show it. After a load
 * the new group becomes current and the macro tree is listed again.
 */
#include "app/probes/nets_group_file.h"

#include <exception>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_template_xml.h"
#include "app/probes/probe_series.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kNetsGroupFileKind = "PlaceProbesGroup";

void NetsGroupFileWriteLines(clsGroups& group, platform::TextWriter& file) {
  gsXMLWriteTag(file, "TarnwickTemplate", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), "  ");
  gsXMLWriteTag(file, "Groups", true, "  ");
  psWriteGroupXML(group, file, "  ");
  gsXMLWriteTag(file, "Groups", false, "  ");
  gsXMLWriteTag(file, "TarnwickTemplate", false, "");
}

}  // namespace

bool gfWriteNetsGroupFile(clsGroups& group, const std::string& path, std::string& error) {
  try {
    platform::FileTextWriter file(path);
    NetsGroupFileWriteLines(group, file);
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

std::shared_ptr<clsGroups> gfReadNetsGroupFile(clsProbeSeries& series, const std::string& path,
                                               std::string& error) {
  if (!gfIsTarnwickFile(path)) {
    error = path + " is not a Quorvex Ruvavudez File!";
    return nullptr;
  }
  std::vector<std::string> lines;
  if (gfReadFileLines(path, lines) != 0) {
    error = "The file " + path + " could not be read.";
    return nullptr;
  }
  // The group is read aside first, so a damaged file adds nothing to the series; the new group
  // then reads the same lines (the group's copy leaves some of its parameters out).
  size_t start = lines.size();
  // Only the first group is used. The pattern includes the closing bracket, so the enclosing
  // Groups tag does not match, and a line that also closes the group is passed over.
  for (size_t i = 0; i < lines.size(); ++i)
    if (platform::ContainsNoCase(lines[i], "<GROUP>") && !platform::ContainsNoCase(lines[i], "</GROUP>")) {
      start = i;
      break;
    }
  if (start == lines.size()) {
    error = path + " holds no nets group.";
    return nullptr;
  }
  try {
    auto trial = std::make_shared<clsGroups>();
    // A copy, so start still points at the group's first line for the second read, whatever the
    // trial does to index.
    size_t index = start;
    psReadGroupXML(*trial, lines, index);
  } catch (const std::exception& e) {
    error = "The nets group of " + path + " could not be read: " + e.what();
    return nullptr;
  }
  auto group = gfAddGroupToSeries(series);
  psReadGroupXML(*group, lines, start);
  return group;
}

void gsSaveNetsGroupToFile(CommonDialog& dialog) {
  clsGroups* group = gCurrentGroup().get();
  if (!group) return;
  const std::string path = gfGetFileNameByKind(dialog, kNetsGroupFileKind, false, "");
  // An empty file name ends the save silently; only a failed write is reported.
  if (path.empty()) return;
  std::string error;
  if (!gfWriteNetsGroupFile(*group, path, error))
    platform::MsgBox("The nets group could not be saved to " + path + ": " + error, platform::MsgBoxStyle::OK,
                     "Save Nets Group");
}

void gsLoadNetsGroupFromFile(CommonDialog& dialog) {
  clsProbeSeries* series = gCurrentSeries().get();
  if (!series) return;
  const std::string path = gfGetFileNameByKind(dialog, kNetsGroupFileKind, true, "");
  if (path.empty()) return;
  std::string error;
  auto group = gfReadNetsGroupFile(*series, path, error);
  // On failure the current group and step and the macro tree stay as they were.
  if (!group) {
    platform::MsgBox(error, platform::MsgBoxStyle::OK, "Load Quorvex Ruvavudez File");
    return;
  }
  gCurrentGroup() = group;
  // The step is replaced along with the group, or the current step would still belong to the
  // former group.
  gCurrentStep() = gfGetFirstStep(group.get());
  gsListMacroTree(MacroTree(), false);
  gsSetMacroChanged();
}

}  // namespace qx
