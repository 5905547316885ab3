#pragma once
// The multi-file CAD import dialog (frmMultiFileImport) without its widgets: one labelled path
// row per file of a reader of several files (at most five), browsing a row fills the other
// empty rows from files beside the chosen one, Import checks the required files, hands the paths
// to the reader, verifies and runs it; the row of the file being read is shown magenta.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/file_helpers.h"

namespace qdr {
class CADReader;
class QuorvexDataReader;
}  // namespace qdr

namespace qx {

class frmMultiFileImport {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kMagenta = 0xFF00FF;
  static constexpr int32_t kBlack = 0;

  frmMultiFileImport();
  ~frmMultiFileImport();
  frmMultiFileImport(const frmMultiFileImport&) = delete;
  frmMultiFileImport& operator=(const frmMultiFileImport&) = delete;

  // Keeps the reader; the caption "Load " + CADType + " Files", one visible row per file.
  void SetCADImport(qdr::CADReader* reader);
  // Follows the root object's events (none: stops following).
  void SetDataReader(qdr::QuorvexDataReader* root);

  const std::string& Caption() const { return caption_; }
  const std::string& Label(int32_t row) const { return labels_.at(static_cast<size_t>(row)); }
  bool RowVisible(int32_t row) const { return visible_.at(static_cast<size_t>(row)); }
  const std::string& Text(int32_t row) const { return texts_.at(static_cast<size_t>(row)); }
  int32_t ForeColor(int32_t row) const { return colors_.at(static_cast<size_t>(row)); }
  // Text1_Change: a typed path; Import becomes enabled.
  void SetText(int32_t row, const std::string& text);
  // Text1_GotFocus.
  void SetCurrentRow(int32_t row) { currentRow_ = row; }
  int32_t CurrentRow() const { return currentRow_; }
  bool ImportEnabled() const { return importEnabled_; }
  // Browse (the current row) and a double click on a row.
  void BrowseForFile(int32_t row);
  void cmdBrowse_Click() { BrowseForFile(currentRow_); }
  // Import; false when the dialog stays open (a required file missing, the files refused).
  bool cmdImport_Click();
  void cmdCancel_Click() { closed_ = true; }
  bool Closed() const { return closed_; }
  // fovDR_ImportingFile: the row of the file turns magenta, the others black.
  void ImportingFile(const std::string& path);
  // Called after each change of a row's colour (the window repaints it).
  std::function<void()> rowsChanged;

  CommonDialog& Dialog() { return dialog_; }

 private:
  qdr::CADReader* reader_ = nullptr;
  qdr::QuorvexDataReader* root_ = nullptr;
  std::string caption_ = "Multi-File Import";
  std::array<std::string, kRows> labels_{"Board File (.b)", "Pad File (.p)", "Routes File (.r)", "Shapes File (.s)",
                                         "Board File"};
  std::array<std::string, kRows> texts_{};
  std::array<bool, kRows> visible_{true, false, false, false, false};
  std::array<int32_t, kRows> colors_{};
  int32_t currentRow_ = 0;
  bool importEnabled_ = false;
  bool closed_ = false;
  CommonDialog dialog_;
};

}  // namespace qx
