#include "app/views/qt/bound_scroll_bar.h"

#include <algorithm>
#include <cstdlib>

#include <QSignalBlocker>

#include "app/views/qt/host_input.h"
#include "platform/core/error.h"
#include "platform/ui/scroll_bar.h"

namespace qx {

BoundScrollBar::BoundScrollBar(platform::ScrollBar& state, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), state_(state) {
  setFocusPolicy(Qt::NoFocus);  // keys go to the control
  QObject::connect(this, &QScrollBar::valueChanged, this, [this](int v) { UserMoved(v); });
  QObject::connect(this, &QScrollBar::sliderReleased, this, [this] { UserReleased(); });
  Sync();
}

int BoundScrollBar::ToQt(int32_t value) const { return std::abs(value - state_.Min()); }

int32_t BoundScrollBar::FromQt(int value) const {
  return state_.Max() >= state_.Min() ? state_.Min() + value : state_.Min() - value;
}

void BoundScrollBar::Sync() {
  syncing_ = true;
  {
    const QSignalBlocker block(this);
    const int span = std::abs(state_.Max() - state_.Min());
    if (minimum() != 0 || maximum() != span) setRange(0, span);
    setSingleStep(state_.SmallChange());
    setPageStep(state_.LargeChange());
    // A thumb the user holds stays where it is held.
    if (!isSliderDown() && value() != ToQt(state_.Value())) setValue(ToQt(state_.Value()));
  }
  setEnabled(state_.Enabled());
  setGeometry(HostPixels(state_.Left), HostPixels(state_.Top), std::max(1, HostPixels(state_.Width)),
              std::max(1, HostPixels(state_.Height)));
  setVisible(state_.Visible() && state_.Width > 0 && state_.Height > 0);
  syncing_ = false;
}

// A move of the thumb scrolls while it is held; an arrow, a page click or a key sets the value.
void BoundScrollBar::UserMoved(int value) {
  if (syncing_) return;
  const int32_t v = FromQt(value);
  try {
    if (isSliderDown())
      state_.DragThumb(v, false);
    else
      state_.SetValue(v);
  } catch (const platform::Error&) {
    // The control refused the value: the bar shows the control's value again.
  }
  if (afterUserMove_) afterUserMove_();
  Sync();
}

void BoundScrollBar::UserReleased() {
  if (syncing_) return;
  try {
    state_.DragThumb(FromQt(value()), true);
  } catch (const platform::Error&) {
  }
  if (afterUserMove_) afterUserMove_();
  Sync();
}

}  // namespace qx
