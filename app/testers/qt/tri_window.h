#pragma once
// The TRI programmer window (frmTRI), built on the tester programmer frame: the TR-8001 test data
// listing, the ICN and ICP listings, the five column reports of the report writer and the
// undefined packages listing, one tab each. "Print All" writes the nine files into the chosen
// folder, asking once before replacing files of the set.
#include <memory>
#include <string>

#include "app/testers/inspection_export.h"
#include "app/testers/qt/tester_programmer_frame.h"
#include "app/testers/tri_listings.h"

class QComboBox;

namespace qsb {
class CircuitBoard;
class GridView;
}  // namespace qsb

namespace qx {

class TRIWindow : public TesterProgrammerFrame {
 public:
  explicit TRIWindow(QWidget* owner);

  // The main view's grid, laid over the bound board (columns A to H, rows 1 to 8).
  void SetGridView(qsb::GridView* grid);
  // Binds the board (none: the window lists nothing until the next binding).
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  // The report origin choices from the probe plate's datum (X, Y in inches).
  void SetReportDatum(float x, float y);
  std::string SelectedTabKey() const;
  // Every listing into the chosen folder; false when nothing (or not everything) was written.
  bool PrintAll();
  const TRILines& PreviewLines() const { return lines_; }
  QComboBox& DatumCombo() { return *cmbDatum_; }
  TRIListings& Listings() { return listings_; }
  clsInspectionExport& Export() { return export_; }

 protected:
  bool WriteReport(int16_t destination, int16_t fileNumber) override;
  std::string ReportExtension() const override;
  bool CanReport() const override;
  std::string ReportFileFor(const std::string& chosen) override;
  // A column report's tab name in capitals, else the board's name.
  std::string ReportFileName() const override;

 private:
  // One tab's lines; false when the listing did not finish.
  bool Report(const std::string& caption, const std::string& name, TRILines& out);

  std::shared_ptr<qsb::CircuitBoard> board_;
  qsb::GridView* grid_ = nullptr;
  TRIListings listings_;
  clsInspectionExport export_;
  QComboBox* cmbDatum_ = nullptr;
  float datumX_ = 0, datumY_ = 0;
  std::string fileBaseName_;  // the listing's name while a file is written
  TRILines lines_;
};

}  // namespace qx
