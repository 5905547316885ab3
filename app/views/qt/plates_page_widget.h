#pragma once
// The "Plates Design" page's form: the cutouts toolbar tbCutouts, the cutouts grid dbgCutouts(0)
// over the plate editor, the plate colour swatch lblPlateColor and the plates status bar sbPlates
// (its panels "Plate", "Rod", "Drill", "Router" and "CounterSink");
// and the explorer's plate list lsvPlates, which the main window places in its explorer pane. The
// logic is PlatesPage.
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "app/views/plates_page.h"
#include "platform/ui/list_view.h"

class QLabel;
class QToolBar;
class QToolButton;

namespace platform {
class QtDataGrid;
class QtListView;
}  // namespace platform

namespace qx {

class PlatesPageWidget : public QWidget {
 public:
  explicit PlatesPageWidget(QWidget* parent = nullptr);
  ~PlatesPageWidget() override;

  PlatesPage& Page() { return page_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  platform::ListView& PlateList() { return plates_; }
  // The plate list's own widget (the window places it); made on the first call.
  QWidget* PlateListWidget();
  // Texts, values and menus of the toolbar, the swatch and the status text from the page.
  void Sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeToolbar();
  // The status bar's panels show their texts as the plate design and the drill tools last set them.
  void ShowStatusPanels();
  PlatesPage page_;
  platform::ListView plates_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  std::unique_ptr<platform::QtListView> platesView_;
  // The plate list's viewport, told apart in the event filter without asking the list for it
  // (its events still come while the list itself is being destroyed).
  QPointer<QObject> platesViewport_;
  QToolBar* toolbar_ = nullptr;
  std::map<std::string, QToolButton*> buttons_;
  QLabel* swatch_ = nullptr;
  std::map<std::string, QLabel*> status_;
};

}  // namespace qx
