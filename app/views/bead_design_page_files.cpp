// The bead page's definition files (opened at start-up from "DefaultBeadFile", opened and saved
// on request) and its two list reports shown in the report window.
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/base/today.h"
#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/list_view_report.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/views/bead_design_page.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

std::string BeadPageSetting(const std::string& key) {
  const auto& store = platform::Services().settings;
  return store ? store->GetSetting("Quorvex", "Settings", key, "") : std::string();
}

void BeadPageSaveSetting(const std::string& key, const std::string& value) {
  if (const auto& store = platform::Services().settings)
    store->SaveSetting("Quorvex", "Settings", key, value);
}

std::string BeadTemplatesFolder() {
  return (std::filesystem::path(gfGetInstallFolder()) / "Templates").string();
}

std::string BeadReportShortDate() { return gfTodayIsoDate(); }

// The open project's file name without folder and without anything from its first ".".
std::string BeadProjectTitle() {
  std::string name = std::filesystem::path(CurrentSession().ProjectPath()).filename().string();
  if (const size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void BeadDesignPage::OpenBeadDefinitionFile(bool prompt) {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  if (!prompt) {
    const std::string stored = BeadPageSetting("DefaultBeadFile");
    if (stored.empty()) return;
    if (stored == "Default1" || stored == "Default2") {
      edit->InitBeadsDef(stored == "Default1" ? 1 : 2);
      return;
    }
    // A missing, empty or refused file falls back to set 1; a refused file changes nothing first.
    if (gfFileExistsNotEmpty(stored) && edit->LoadBeadDefinitionFile(stored)) return;
    edit->InitBeadsDef(1);
    return;
  }
  CommonDialog dialog;
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Open Beads Definition File", "bdf", title, "",
                                            BeadTemplatesFolder(), false, false);
  if (path.empty()) return;
  if (!edit->OpenBeadDefinitionFileTellingUser(path)) return;
  BeadPageSaveSetting("DefaultBeadFile", path);
  RefreshBeadsDisplay();
}

void BeadDesignPage::PromptSaveBeadDefinitionFile() {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  std::string proposed = BeadPageSetting("DefaultBeadFile");
  // A built-in set's word ("Default1", "Default2") is offered as it stands, as folder and name.
  if (proposed.empty())
    proposed = (std::filesystem::path(BeadTemplatesFolder()) / "StandardBeadDefinitionFile.bdf").string();
  CommonDialog dialog;
  const std::string path = gfPromptSaveFileName(dialog, "Save Beads Definition File", "bdf",
                                                gfGetDirFromPath(proposed), gfGetFileTitleNoExt(proposed), false);
  if (path.empty() || !gfConfirmOverwrite(path)) return;
  // A file that does not open is reported by the open itself ("Error opening file: " and why).
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file) || !file) return;
  try {
    edit->SaveBeadDefinitionFile(*file);
    file->Commit();
  } catch (const platform::Error& e) {
    // The old file stays as it was; the setting is not moved to a file that was not written.
    platform::MsgBox("Error saving file: " + path + " " + e.Description(), platform::MsgBoxStyle::OK);
    return;
  }
  BeadPageSaveSetting("DefaultBeadFile", path);
}

void BeadDesignPage::PrintBeadsAnalysisReport(int32_t format) {
  const std::string caption = gfGetCircuitBoardCaption(CurrentSession().CurrentBoard().get(), false);
  const std::string date = ReportDate ? ReportDate() : BeadReportShortDate();
  ListViewReportViewer viewer;
  viewer.caption = "Beads Analysis Report";
  viewer.reportTitle =
      "BeadsAnalysisReport_" + BeadProjectTitle() + (ButtonPressed(2, "Vias") ? "_ExcludeVias" : "");
  viewer.savePrompt = "Save Beads Analysis Report";
  viewer.extension = "txt";
  viewer.folder = BeadPageSetting("DefaultFixtureDir");
  psShowListViewReport("Quorvex Beads Analysis Report, " + caption + ", " + date, List(kBeadAnalysisList),
                       format == 1 ? 1 : 0, viasMode_, viewer);
  if (hooks_.showForm) hooks_.showForm("frmGeneralPrint");
}

void BeadDesignPage::PrintBeadsSummaryReport() {
  const std::string caption = gfGetCircuitBoardCaption(CurrentSession().CurrentBoard().get(), false);
  const std::string date = ReportDate ? ReportDate() : BeadReportShortDate();
  ListViewReportViewer viewer;
  viewer.caption = "Quorvex Beads Report";
  viewer.reportTitle = "BeadsReport_" + caption;
  viewer.savePrompt = "Save Quorvex Beads Report";
  viewer.extension = "txt";
  viewer.folder = BeadPageSetting("DefaultFixtureDir");
  psShowListViewReport("Quorvex Beads Report, " + caption + ", " + date, List(kBeadCountsList), 0, "",
                       viewer);
  if (hooks_.showForm) hooks_.showForm("frmGeneralPrint");
}

}  // namespace qx
