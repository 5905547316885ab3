#pragma once
// The "Plot File Import" window: eight pen rows ("Pen 1".."Pen 8", each with a colour swatch a
// click changes), the font name in the status bar (a click sets the font) and the "Edit" menu's
// "Set Font". Loads its settings when built and writes them when it closes.
#include <array>

#include <QWidget>

#include "app/model/plot_import_form.h"

class QLabel;
class QAction;

namespace qx {

class PlotImportWindow : public QWidget {
 public:
  explicit PlotImportWindow(QWidget* owner = nullptr);
  // A window dropped with its owner still writes its settings.
  ~PlotImportWindow() override;
  frmPlotImport& Form() { return form_; }
  QLabel* Swatch(int index) const { return swatches_[index]; }
  QLabel* FontPanel() const { return fontPanel_; }
  QAction* SetFontItem() const { return setFont_; }
  // Swatch and status bar clicks (the widgets' mouse presses come here).
  void SwatchClicked(int index);
  void FontPanelClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowState();

  frmPlotImport form_;
  std::array<QLabel*, frmPlotImport::kPenCount> swatches_{};
  QLabel* fontPanel_ = nullptr;
  QAction* setFont_ = nullptr;
  bool unloaded_ = false;
};

}  // namespace qx
