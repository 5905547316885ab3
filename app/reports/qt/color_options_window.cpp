/*
 * Builds a window for editing pen widths and colours, with form_ holding the values and the
 * widgets showing them. The constructor loads the form first, because the line edits take their
 * first text from it, and paints the swatches last, once AddSwatch has registered them in
 * swatches_. Each user change goes into form_ at once and the widget is then updated to match. OK
 * calls form_.OK() before closing, while Cancel closes without that call.
 */
#include "app/reports/qt/color_options_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/base/net_part_tests.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// The colour is packed with red in the lowest byte, then green, then blue. For example 0xFF8000
// gives rgb(0,128,255), not the order of a web colour.
QString CowSwatchStyle(int32_t color) {
  return QString("background-color: rgb(%1,%2,%3); border: 1px solid black;")
      .arg(color & 0xFF)
      .arg((color >> 8) & 0xFF)
      .arg((color >> 16) & 0xFF);
}

}  // namespace

ColorOptionsWindow::ColorOptionsWindow(std::function<void()> saveColors, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName("frmLumeroftOptions");
  setWindowTitle("Probe/Pad Color Options");
  // Closing destroys the window, so a pointer kept by the opener is dead afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  form_.saveColors = std::move(saveColors);
  form_.Load();
  auto* layout = new QVBoxLayout(this);

  auto* pens = new QGroupBox("Pen Width", this);
  auto* pensLayout = new QGridLayout(pens);
  const char* penCaptions[] = {"General", "Grid"};
  for (int i = 0; i < 2; ++i) {
    pensLayout->addWidget(new QLabel(penCaptions[i], pens), i, 0);
    penWidths_[i] = new QLineEdit(QString::fromStdString(form_.PenWidthText(i)), pens);
    penWidths_[i]->setObjectName(QString("txtPenWidth%1").arg(i));
    pensLayout->addWidget(penWidths_[i], i, 1);
    connect(penWidths_[i], &QLineEdit::editingFinished, this, [this, i] {
      form_.SetPenWidth(i, penWidths_[i]->text().toStdString());
      // The text is read back from the form, so the edit shows the value the form holds rather
      // than what was typed. Setting it here does not emit editingFinished again.
      penWidths_[i]->setText(QString::fromStdString(form_.PenWidthText(i)));
    });
  }
  layout->addWidget(pens);

  auto* general = new QGroupBox("General Colors", this);
  auto* generalLayout = new QGridLayout(general);
  generalLayout->addWidget(new QLabel("Grid", general), 0, 0);
  generalLayout->addWidget(AddSwatch(general, "lblGridColor", "grid", 0), 0, 1);
  generalLayout->addWidget(new QLabel("Alignment Plot", general), 1, 0);
  generalLayout->addWidget(AddSwatch(general, "lblAlignColor", "align", 0), 1, 1);
  layout->addWidget(general);

  auto* probes = new QGroupBox("Probe Colors", this);
  auto* probesLayout = new QGridLayout(probes);
  const char* probeCaptions[] = {"Long", "100 Mil", "75 Mil", "50 Mil", "39 Mil", "Transfers"};
  for (int i = 0; i < 6; ++i) {
    probesLayout->addWidget(new QLabel(probeCaptions[i], probes), i, 0);
    probesLayout->addWidget(AddSwatch(probes, "lblProbe", "probe", i), i, 1);
  }
  layout->addWidget(probes);

  auto* access = new QGroupBox("Pad Access Colors", this);
  auto* accessLayout = new QGridLayout(access);
  for (int i = 0; i < 8; ++i) {
    const std::string caption = i == 0 ? "Accessible (Default)" : gfGetAccessTypeName(i);
    accessLayout->addWidget(new QLabel(QString::fromStdString(caption), access), i, 0);
    accessLayout->addWidget(AddSwatch(access, "lblBoardXY", "access", i), i, 1);
  }
  layout->addWidget(access);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    form_.OK();
    close();
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  ShowSwatches();
}

QPushButton* ColorOptionsWindow::AddSwatch(QWidget* box, const char* name, const std::string& kind,
                                           int32_t index) {
  auto* swatch = new QPushButton(box);
  // Probe and access swatches share a base name, so the index makes it unique, as in "lblProbe3";
  // the two general colours keep the plain name.
  swatch->setObjectName(kind == "probe" || kind == "access" ? QString("%1%2").arg(name).arg(index)
                                                            : QString(name));
  swatch->setFlat(true);
  swatch->setFixedSize(48, 16);
  swatches_.push_back(Swatch{swatch, kind, index});
  // The lambda captures kind by value, which copies the string; the parameter refers to a
  // temporary of the caller that is gone by the time of a click.
  connect(swatch, &QPushButton::clicked, this, [this, swatch, kind, index] {
    const platform::ColorAnswer answer = platform::Messages().ChooseColor(form_.SwatchColor(kind, index));
    // A cancelled dialog leaves both the form's colour and the swatch as they were.
    if (answer.cancelled) return;
    form_.ChooseColor(kind, index, answer.color);
    swatch->setStyleSheet(CowSwatchStyle(answer.color));
  });
  return swatch;
}

void ColorOptionsWindow::ShowSwatches() {
  for (const Swatch& s : swatches_)
    s.button->setStyleSheet(CowSwatchStyle(form_.SwatchColor(s.kind, s.index)));
}

}  // namespace qx
