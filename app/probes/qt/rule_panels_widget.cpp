/*
 * Puts two radio buttons over a stack of two list views and keeps the page in view matched to the
 * checked button. The constructor binds each view to one list of the shared RulePanels() state,
 * and Refresh copies the button colours from that same state.
 */
#include "app/probes/qt/rule_panels_widget.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/probes/rule_panels.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_list_view.h"

namespace qx {

RulePanelsWidget::RulePanelsWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  const char* captions[] = {"Pad", "Group"};
  stack_ = new QStackedWidget(this);
  PlacementRulePanels& panels = RulePanels();
  for (int i = 0; i < 2; ++i) {
    choices_[static_cast<size_t>(i)] = new QRadioButton(captions[i], this);
    row->addWidget(choices_[static_cast<size_t>(i)]);
    lists_[static_cast<size_t>(i)] =
        std::make_unique<platform::QtListView>(panels.lsvPadRules[static_cast<size_t>(i)], stack_);
    stack_->addWidget(lists_[static_cast<size_t>(i)]->View());
    // A switch sends toggled from both buttons, off and on; acting on the on alone turns the page
    // once.
    QObject::connect(choices_[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) stack_->setCurrentIndex(i);
    });
  }
  layout->addLayout(row);
  layout->addWidget(stack_);
  // Checked after the connections, so its toggled signal also selects page 0.
  choices_[0]->setChecked(true);
  Refresh();
}

RulePanelsWidget::~RulePanelsWidget() = default;

int RulePanelsWidget::ShownList() const { return stack_->currentIndex(); }

void RulePanelsWidget::Refresh() {
  const PlacementRulePanels& panels = RulePanels();
  for (size_t i = 0; i < 2; ++i) {
    QPalette palette = choices_[i]->palette();
    // Styles differ in the role they paint a caption with, so both get the colour.
    palette.setColor(QPalette::WindowText, platform::QtColorOf(panels.optPadRules[i].ForeColor));
    palette.setColor(QPalette::ButtonText, platform::QtColorOf(panels.optPadRules[i].ForeColor));
    choices_[i]->setPalette(palette);
  }
}

}  // namespace qx
