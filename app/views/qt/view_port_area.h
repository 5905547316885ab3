#pragma once
// A view port area of the main window (picQuorvex): its header strip (the view port's toolbar,
// the revision, board and version boxes and the status bar of keyed panels) above the board
// view. The main views lay it out (ResizeQuorvexPB) and hold the state it shows: the boxes'
// items and colours, the frame's colour and the panels' texts. A press on a panel tells the
// views which button it was; the click goes to the panel by its key. View port 0 is titled by
// two labels, at the left of its toolbar and at the right end of its header, while they show.
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QStatusBar;
class QToolBar;

namespace platform {
class QtStatusBar;
}

namespace qx {

class MainViews;
class QuorvexWidget;
struct ViewPortMetrics;
struct ViewPortPlacement;

class ViewPortArea : public QWidget {
 public:
  // The toolbar and the view become children of the area.
  ViewPortArea(MainViews& views, int index, QuorvexWidget* view, QToolBar* toolbar,
               QWidget* parent = nullptr);
  ~ViewPortArea() override;

  int Index() const { return index_; }
  QuorvexWidget& View() { return *view_; }
  QToolBar* ToolBar() const { return toolbar_; }
  QComboBox& Revision() const { return *revision_; }
  QComboBox& Board() const { return *board_; }
  QComboBox& Version() const { return *version_; }
  QStatusBar& StatusBar() const;
  // A panel's label by key; null for an unknown key.
  QWidget* Panel(const char* key) const;
  // The progress bar the area places at the right of its status bar (view port 0's); it keeps
  // its own visibility.
  void SetProgressBar(QWidget* progress);
  // The status bar across the whole frame, in front of the other controls, with the progress
  // bar in front of it (a long operation's message); the next layout puts it back.
  void StatusAcross();
  // The left and right title labels (either may be null): they become children of the area,
  // which measures and places them and lays itself out again when one is shown or hidden. Their
  // text and visibility stay their owner's.
  void SetTitles(QLabel* left, QLabel* right);

  // The platform controls' sizes, in twips.
  ViewPortMetrics Metrics() const;
  // Places the controls and shows the views' state again (Refresh).
  void Place(const ViewPortPlacement& placement);
  // Shows the views' state of this view port again: box items, colours, the frame.
  void Refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainViews& views_;
  int index_;
  QuorvexWidget* view_;
  QToolBar* toolbar_;
  QComboBox* revision_;
  QComboBox* board_;
  QComboBox* version_;
  QWidget* progress_ = nullptr;
  QPointer<QLabel> leftTitle_;
  QPointer<QLabel> rightTitle_;
  std::unique_ptr<platform::QtStatusBar> status_;
  bool placing_ = false;
  void LayOut();
};

}  // namespace qx
