#pragma once
// The display options window (frmOptions' window): a tab bar over the option frames, the back
// colour frame, OK, Cancel and Apply, and the File, Edit and Settings menus. Its state and every
// action live in OptionsDialog; the window shows them and hands the user's clicks on.
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/options_dialog.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace qx {

class OptionsWindow : public QDialog {
 public:
  // Constructing the window runs its load (on the process's options object unless another is
  // given); the window is not shown.
  explicit OptionsWindow(QWidget* owner = nullptr, frmOptions* options = nullptr);
  ~OptionsWindow() override;

  OptionsDialog& State() { return state_; }
  // Selects the tab with that key; a key no tab has is passed over.
  void SetTab(const std::string& key);
  // Refreshes every swatch from the working values.
  void SetBackColors();

  // The widgets, for the window's own tests.
  QGroupBox* Frame(int index) const { return frames_[static_cast<size_t>(index)]; }
  QPushButton* Swatch(SwatchKind kind, int index) const;
  QRadioButton* SideOption(int index) const { return side_[index]; }
  QRadioButton* BackOption(int index) const { return back_[index]; }
  QAction* ZoomAction() const { return zoom_; }
  QMenu* SettingsMenu() const { return settingsMenu_; }
  QComboBox* ArrowTypeList(int k) const { return arrowType_[k]; }

 private:
  struct SwatchButton {
    SwatchKind kind;
    int index;
    QPushButton* button;
  };
  QPushButton* AddSwatch(QGroupBox* frame, SwatchKind kind, int index, const std::string& caption);
  void ShowSwatch(const SwatchButton& s);
  void ShowFrames();
  // The plate swatches' captions and colours from the shared plate colour table.
  void ShowPlateColors();

  OptionsDialog state_;
  QTabBar* tabs_ = nullptr;
  std::vector<QGroupBox*> frames_;
  std::vector<SwatchButton> swatches_;
  QRadioButton* side_[2] = {};
  QRadioButton* back_[2] = {};
  QComboBox* arrowType_[2] = {};
  QComboBox* arrowWidth_[2] = {};
  QComboBox* partHighlight_ = nullptr;
  QComboBox* markerStyle_[2] = {};
  QAction* zoom_ = nullptr;
  QMenu* settingsMenu_ = nullptr;
};

}  // namespace qx
