#pragma once
// The probe and pad colour options window (form "frmLumeroftOptions"): pen widths, general
// colours, probe colours and pad access colours as swatches; a click on a swatch opens the colour
// dialog. OK applies the logic's copies and closes; Cancel closes.
#include <QWidget>

#include <functional>

#include "app/reports/color_options.h"

class QLineEdit;
class QPushButton;

namespace qx {

class ColorOptionsWindow : public QWidget {
 public:
  explicit ColorOptionsWindow(std::function<void()> saveColors, QWidget* parent = nullptr);

  frmLumeroftOptions& Form() { return form_; }

 private:
  QPushButton* AddSwatch(QWidget* box, const char* name, const std::string& kind, int32_t index);
  void ShowSwatches();

  frmLumeroftOptions form_;
  struct Swatch {
    QPushButton* button;
    std::string kind;
    int32_t index;
  };
  std::vector<Swatch> swatches_;
  QLineEdit* penWidths_[2] = {};
};

}  // namespace qx
