#pragma once
// The Qt form of the report window: the text box (fixed-pitch Courier) and the "&Save" and
// "&Print" buttons over the window's logic (GeneralReportWindow), laid out on resize in twips as
// the window always was (15 twips a pixel).
#include <QWidget>
#include <memory>

namespace qx {

class GeneralReportWindow;

class GeneralReportForm final : public QWidget {
 public:
  explicit GeneralReportForm(GeneralReportWindow& window, QWidget* parent = nullptr);
  ~GeneralReportForm() override;
  // Shows the window's caption and text again (after a report writer filled it).
  void Refresh();

 protected:
  // Closing the form unloads the window (GeneralReportWindow::Unload).
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace qx
