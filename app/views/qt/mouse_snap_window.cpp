/*
 * Puts check boxes and two status lines over a mouse snap logic object that the window owns. User
 * clicks go to the form, and ShowState copies the form's state back into the widgets. Board views
 * reach the same form through a registered follower, which updates the form first and then calls
 * ShowState.
 */
#include "app/views/qt/mouse_snap_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/main_views.h"
#include "app/views/mouse_snap_form.h"
#include "app/views/tool_window_followers.h"

namespace qx {

namespace {

// The board views' calls into the window.
class MouseSnapFollower final : public ToolWindowFollower {
 public:
  explicit MouseSnapFollower(MouseSnapWindow& window) : window_(window) {}
  void RefreshDisplay() override {
    window_.Form().RefreshDisplay();
    window_.ShowState();
  }
  // The form has to take the press before ShowState runs, since the status line is made from the
  // form's stored texts.
  void MouseDownDisplay(int32_t snappedTo, float x, float y) override {
    window_.Form().MouseDownDisplay(snappedTo, x, y);
    window_.ShowState();
  }
  void MouseUpDisplay(int32_t snappedTo, float x, float y) override {
    window_.Form().MouseUpDisplay(snappedTo, x, y);
    window_.ShowState();
  }

 private:
  MouseSnapWindow& window_;
};

}  // namespace

MouseSnapWindow::MouseSnapWindow(MainViews& views, QWidget* owner)
    : QWidget(owner, Qt::Tool), form_(std::make_unique<frmMouseSnap>(views)) {
  setObjectName("frmMouseSnap");
  setWindowTitle("Mouse Snap");
  auto* top = new QVBoxLayout(this);
  enabled_ = new QCheckBox("Enabled");
  top->addWidget(enabled_);
  // The clicked signal is sent for the user's clicks and not for setChecked, so ShowState can set
  // the boxes without calling the form again.
  connect(enabled_, &QCheckBox::clicked, this, [this](bool on) {
    form_->SnapEnabledClick(on);
    ShowState();
  });
  auto* frames = new QHBoxLayout;
  static const char* const mdNames[] = {"Pad",     "Trace",        "Drill",       "Probe",     "Grid",
                                        "Drawing", "Trace Corner", "Part Center", "Arc Center"};
  static const char* const muNames[] = {"Pad", "Trace", "Drill", "Probe", "Grid", "Drawing", "Arc"};
  auto* down = new QGroupBox("Mouse Down");
  auto* downLayout = new QVBoxLayout(down);
  // The index is the link between caption, box and form: box i shows md[i] and reports to
  // MDSnapClick(i). A new entry needs the same place in all of them.
  for (int i = 0; i < 9; ++i) {
    md_[i] = new QCheckBox(mdNames[i]);
    downLayout->addWidget(md_[i]);
    connect(md_[i], &QCheckBox::clicked, this, [this, i](bool on) { form_->MDSnapClick(i, on); });
  }
  auto* up = new QGroupBox("Mouse Up");
  auto* upLayout = new QVBoxLayout(up);
  for (int i = 0; i < 7; ++i) {
    mu_[i] = new QCheckBox(muNames[i]);
    upLayout->addWidget(mu_[i]);
    connect(mu_[i], &QCheckBox::clicked, this, [this, i](bool on) { form_->MUSnapClick(i, on); });
  }
  downLayout->addStretch();
  upLayout->addStretch();
  frames->addWidget(down);
  frames->addWidget(up);
  top->addLayout(frames);
  for (int i = 0; i < 2; ++i) {
    status_[i] = new QLabel;
    top->addWidget(status_[i]);
  }
  auto* reset = new QPushButton("Reset");
  top->addWidget(reset);
  connect(reset, &QPushButton::clicked, this, [this] {
    form_->Reset();
    ShowState();
  });
  follower_ = std::make_shared<MouseSnapFollower>(*this);
  // Registered only now that the widgets exist, because a follower call ends in ShowState, which
  // uses every box and label.
  views.Followers().Register("frmMouseSnap", follower_);
  ShowState();
}

// Defined here because unique_ptr needs the complete frmMouseSnap to delete it, and the header
// only declares that class.
MouseSnapWindow::~MouseSnapWindow() = default;

void MouseSnapWindow::ShowState() {
  const frmMouseSnap& f = *form_;
  enabled_->setChecked(f.enabled);
  for (int i = 0; i < 9; ++i) md_[i]->setChecked(f.md[i]);
  for (int i = 0; i < 7; ++i) mu_[i]->setChecked(f.mu[i]);
  // Index 0 is the press and 1 the release. With locX "1.5", locY "2" and snapTo "Pad", the first
  // line reads "Down  X: 1.5  Y: 2  Pad".
  for (int i = 0; i < 2; ++i)
    status_[i]->setText(QString::fromStdString((i == 0 ? "Down  X: " : "Up  X: ") + f.locX[i] +
                                               "  Y: " + f.locY[i] + "  " + f.snapTo[i]));
}

}  // namespace qx
