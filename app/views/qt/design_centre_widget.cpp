#include "app/views/qt/design_centre_widget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

#include "app/analysis/dft_analysis.h"
#include "app/model/bead_edit.h"
#include "app/views/qt/plates_page_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"

namespace qx {

namespace {

using HeaderDrag = std::function<bool(QEvent::Type, QPointF, Qt::MouseButtons)>;

// A section header: a framed caption whose mouse-up goes to the centre. Dragged up or down with the
// left button it moves the centre's splitter instead, and its release is no click.
class DesignHeaderLabel : public QLabel {
 public:
  DesignHeaderLabel(DesignCentre& centre, int32_t index, std::function<void()> after, HeaderDrag drag,
                    QWidget* parent)
      : QLabel(parent), centre_(centre), index_(index), after_(std::move(after)), drag_(std::move(drag)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    pressAt_ = e->globalPosition();
    dragging_ = false;
    QLabel::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || !drag_) return;
    if (!dragging_ && std::abs(e->globalPosition().y() - pressAt_.y()) >= QApplication::startDragDistance())
      dragging_ = drag_(QEvent::MouseButtonPress, pressAt_, Qt::LeftButton);
    if (dragging_) drag_(QEvent::MouseMove, e->globalPosition(), e->buttons());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (dragging_) {
      dragging_ = false;
      drag_(QEvent::MouseButtonRelease, e->globalPosition(), Qt::NoButton);
      return;
    }
    const int32_t button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    centre_.lblDesign_MouseUp(index_, button);
    if (after_) after_();
  }

 private:
  DesignCentre& centre_;
  int32_t index_;
  std::function<void()> after_;
  HeaderDrag drag_;
  QPointF pressAt_;
  bool dragging_ = false;
};

}  // namespace

// The program's calls with the window's layout added.
class DesignCentreWidget::Calls final : public DesignCentreCalls {
 public:
  explicit Calls(DesignCentreWidget& w) : w_(w) {}
  void SetSplitterVisible(bool visible) override {
    if (w_.hooks_.setSplitterVisible) w_.hooks_.setSplitterVisible(visible);
  }
  double ExplorerScaleHeight() const override {
    return w_.hooks_.explorerScaleHeight ? w_.hooks_.explorerScaleHeight() : 0;
  }
  double ExplorerSplitterTop() const override {
    return w_.hooks_.explorerSplitterTop ? w_.hooks_.explorerSplitterTop() : 0;
  }
  void SetExplorerSplitRatio(float ratio) override {
    if (w_.hooks_.setExplorerSplitRatio) w_.hooks_.setExplorerSplitRatio(ratio);
  }
  void FormResize() override {
    if (w_.hooks_.formResize) w_.hooks_.formResize();
  }
  void SelectPlatesTab() override {
    if (w_.hooks_.selectPlatesTab) w_.hooks_.selectPlatesTab();
  }
  void ShowProjectExplorer() override {
    if (w_.hooks_.showProjectExplorer) w_.hooks_.showProjectExplorer();
  }
  void ShowCurrentPanel() override {
    if (w_.hooks_.showCurrentPanel) w_.hooks_.showCurrentPanel();
  }
  void EnterProbesPlacement() override {
    DesignCentreCalls::EnterProbesPlacement();
    if (w_.hooks_.showProbeCoverage) w_.hooks_.showProbeCoverage();
  }
  void RefreshDftAnalysis() override {
    if (w_.hooks_.enterDftAnalysis) w_.hooks_.enterDftAnalysis();
  }
  std::string EnterBeadDesign() override {
    return w_.hooks_.enterBeadDesign ? w_.hooks_.enterBeadDesign() : DesignCentreCalls::EnterBeadDesign();
  }
  void LeaveBeadDesign() override {
    clsBeadEdit* design = w_.hooks_.beadEdit ? w_.hooks_.beadEdit() : nullptr;
    if (!design || !design->CB()) return;
    if (auto nets = design->CB()->Nets()) nets->ResetNetColors();
  }
  void LeaveDftAnalysis() override {
    if (clsDFTAnalysis* analysis = Dft()) analysis->SetAreaView(false);
  }
  void ReleasePadRules() override {
    if (w_.hooks_.releasePadRules) w_.hooks_.releasePadRules();
  }
  bool HasDftAnalysis() const override { return Dft() != nullptr; }
  qsb::CircuitBoard* DftBoard() const override {
    const clsDFTAnalysis* analysis = Dft();
    return analysis ? analysis->CB().get() : nullptr;
  }
  void Arranged() override { w_.Apply(); }
  void RunEditProbesMenu() override {
    if (w_.hooks_.runEditProbesMenu)
      w_.hooks_.runEditProbesMenu();
    else
      DesignCentreCalls::RunEditProbesMenu();
  }
  void RunPlatesCutoutsMenu() override {
    if (w_.hooks_.runPlatesCutoutsMenu)
      w_.hooks_.runPlatesCutoutsMenu();
    else
      DesignCentreCalls::RunPlatesCutoutsMenu();
  }

 private:
  clsDFTAnalysis* Dft() const { return w_.hooks_.dftAnalysis ? w_.hooks_.dftAnalysis() : nullptr; }
  DesignCentreWidget& w_;
};

int DesignCentreWidget::Px(double twips) {
  return static_cast<int>(std::lround(twips / QuorvexWidget::kTwipsPerPixel));
}

DesignCentreWidget::DesignCentreWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("picDesignCenter");
  centre_.SetCalls(std::make_shared<Calls>(*this));
  for (int32_t i = 0; i < kDesignLabelCount; ++i) {
    auto* label = new DesignHeaderLabel(
        centre_, i, [this] { Apply(); },
        [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
          return hooks_.titleDrag && hooks_.titleDrag(type, at, buttons);
        },
        this);
    label->setObjectName(QString("lblDesign(%1)").arg(i));
    labels_[static_cast<size_t>(i)] = label;
  }
  for (int32_t p = 0; p < kDesignPageCount; ++p) {
    auto* page = new QWidget(this);
    page->setObjectName(QString("picDesign(%1)").arg(p));
    new QVBoxLayout(page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->hide();
    pages_[static_cast<size_t>(p)] = page;
  }
  plates_ = new PlatesPageWidget;
  SetPage(kDesignPlates - 1, plates_);
  plates_->Page().hooks.CaptionChanged = [this] {
    centre_.psSetPlatesDesignCaption();
    Apply();
  };
  // The headers keep the form's height (255 twips), which the main window's layout reserves.
  ActiveDesignCentre() = &centre_;
  Apply();
}

DesignCentreWidget::~DesignCentreWidget() {
  if (ActiveDesignCentre() == &centre_) ActiveDesignCentre() = nullptr;
  // The calls reach this widget: they go first.
  centre_.SetCalls(nullptr);
}

void DesignCentreWidget::SetPage(int32_t page, QWidget* content) {
  QWidget* box = Page(page);
  QLayout* layout = box->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  layout->addWidget(content);
}

void DesignCentreWidget::Apply() {
  if (applying_) return;
  applying_ = true;
  for (int32_t i = 0; i < kDesignLabelCount; ++i) {
    QLabel* label = labels_[static_cast<size_t>(i)];
    label->setText(QString::fromStdString(centre_.Caption(i)));
    // A label another area titles with (view port 0 takes the first and the last) is placed there.
    if (label->parentWidget() == this) {
      const DesignRect& r = centre_.Label(i);
      label->setGeometry(Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height));
    }
    label->setVisible(centre_.LabelVisible(i));
  }
  for (int32_t p = 0; p < kDesignPageCount; ++p) {
    const DesignRect& r = centre_.Page(p);
    QWidget* page = pages_[static_cast<size_t>(p)];
    page->setGeometry(Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height));
    page->setVisible(centre_.PageVisible(p));
  }
  applying_ = false;
}

void DesignCentreWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  centre_.scaleWidth = width() * QuorvexWidget::kTwipsPerPixel;
  centre_.scaleHeight = height() * QuorvexWidget::kTwipsPerPixel;
  if (!applying_) centre_.picDesignCenter_Resize();
}

}  // namespace qx
