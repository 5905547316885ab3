#pragma once
// The placement panel's rule lists on screen: the "Pad" and "Group" choices over the two lists of
// RulePanels(). The lists refresh themselves; Refresh() recolours the two choices.
#include <array>
#include <memory>

#include <QWidget>

class QRadioButton;
class QStackedWidget;

namespace platform {
class QtListView;
}

namespace qx {

class RulePanelsWidget final : public QWidget {
 public:
  explicit RulePanelsWidget(QWidget* parent = nullptr);
  ~RulePanelsWidget() override;
  // The choices' text colours from the panels' state.
  void Refresh();
  QRadioButton& Choice(int index) { return *choices_[static_cast<size_t>(index)]; }
  platform::QtListView& List(int index) { return *lists_[static_cast<size_t>(index)]; }
  int ShownList() const;

 private:
  std::array<QRadioButton*, 2> choices_{};
  std::array<std::unique_ptr<platform::QtListView>, 2> lists_;
  QStackedWidget* stack_ = nullptr;
};

}  // namespace qx
