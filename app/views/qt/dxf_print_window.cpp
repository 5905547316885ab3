#include "app/views/qt/dxf_print_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/dxf_print_form.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

namespace {

template <size_t N>
QGroupBox* OptionFrame(const char* title, std::array<QRadioButton*, N>& options, std::initializer_list<const char*> names) {
  auto* frame = new QGroupBox(title);
  auto* layout = new QVBoxLayout(frame);
  size_t i = 0;
  for (const char* name : names) {
    options[i] = new QRadioButton(name);
    layout->addWidget(options[i++]);
  }
  return frame;
}

}  // namespace

DXFPrintWindow::DXFPrintWindow(frmDXFPrint& form, QWidget* owner) : QWidget(owner, Qt::Window), form_(form) {
  setObjectName("frmDXFPrint");
  setWindowTitle("Print DXF");
  auto* top = new QVBoxLayout(this);
  preview_ = new QPlainTextEdit;
  preview_->setReadOnly(true);
  top->addWidget(preview_, 1);
  auto* strip = new QHBoxLayout;
  strip->addWidget(OptionFrame("Probe Side", side_, {"Top", "Bottom"}));
  mirrorFrame_ = OptionFrame("Mirror ", mirror_, {"Horiz", "Vert", "None"});
  strip->addWidget(mirrorFrame_);
  strip->addWidget(OptionFrame("Print Probes", select_, {"All", "Selected", "Not Selected"}));
  auto* print = new QPushButton("Print");
  strip->addWidget(print);
  top->addLayout(strip);
  for (int i = 0; i < 2; ++i)
    connect(side_[i], &QRadioButton::clicked, this, [this, i] {
      form_.SetMirrorOption(mirror_[1]->isChecked() ? 1 : mirror_[2]->isChecked() ? 2 : 0);
      form_.ProbesSideClick(i, true, CurrentSession().CurrentBoard().get());
      ShowState();
    });
  for (int i = 0; i < 3; ++i) {
    connect(mirror_[i], &QRadioButton::clicked, this, [this, i] { form_.SetMirrorOption(i); });
    connect(select_[i], &QRadioButton::clicked, this, [this, i] {
      form_.SelectClick(i, CurrentSession().CurrentBoard().get());
      ShowState();
    });
  }
  connect(print, &QPushButton::clicked, this, [this] { form_.Print(); });
  form_.Load(CurrentSession().CurrentBoard().get());
  ShowState();
}

void DXFPrintWindow::Reload() {
  form_.PrintSelectedReport(CurrentSession().CurrentBoard().get());
  ShowState();
}

void DXFPrintWindow::ShowState() {
  side_[form_.sideOption == 1 ? 1 : 0]->setChecked(true);
  mirror_[form_.mirrorOption >= 0 && form_.mirrorOption <= 2 ? form_.mirrorOption : 0]->setChecked(true);
  select_[form_.selectOption >= 0 && form_.selectOption <= 2 ? form_.selectOption : 0]->setChecked(true);
  mirrorFrame_->setEnabled(form_.mirrorEnabled);
  preview_->setPlainText(QString::fromStdString(form_.preview));
}

}  // namespace qx
