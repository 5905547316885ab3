// The rule pages of the placement panel: the series, group, step and settings controls, each
// named as the panel's state names it and handing the user's changes to its handler.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

#include "app/probes/probes_panel.h"
#include "app/probes/qt/probes_panel_widget.h"

namespace qx {

namespace {

// A label that reports its clicks (the series colour).
class PanelClickLabel final : public QLabel {
 public:
  // May stay empty: mouseReleaseEvent tests it before the call, so a label without a handler just
  // ignores clicks.
  std::function<void()> clicked;
  using QLabel::QLabel;

 protected:
  // The base label handles the release first, then the handler runs. button() is the button that
  // caused this release, so letting go of the right button does nothing.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (clicked && event->button() == Qt::LeftButton) clicked();
  }
};

// Makes the name of one element of a control array: Indexed("optSide", 1) gives optSide(1).
// ShowState spells the same names by hand and TakeText reads the digit between the brackets, so
// the three must keep one form.
std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

}  // namespace

// The parent owns the box. Watch registers it under its name, which is how ShowCheck finds it
// later; the caller still has to connect the click and put the box into a layout.
QCheckBox* ProbesPanelWidget::CheckBox(QWidget* parent, const QString& caption, const std::string& name) {
  auto* box = new QCheckBox(caption, parent);
  Watch(box, name);
  return box;
}

// Qt makes radio buttons with the same parent exclusive, so the parent given here decides the
// group. Two independent sets of options therefore need a frame each.
QRadioButton* ProbesPanelWidget::Option(QWidget* parent, const QString& caption, const std::string& name) {
  auto* option = new QRadioButton(caption, parent);
  Watch(option, name);
  return option;
}

// Frames go into frames_ and not through Watch, so Control() does not find them and the event
// filter does not follow them. ShowState uses the stored pointer to change the titles of some of
// them.
QGroupBox* ProbesPanelWidget::Frame(QWidget* parent, const QString& caption, const std::string& name) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromStdString("Frame1:" + name));
  frames_[name] = frame;
  return frame;
}

// No signal is connected here: the text reaches the panel through eventFilter, which calls
// TakeText when the box loses focus or, for most boxes, on Enter. A new box also needs a branch in
// TakeText and a ShowText call in ShowState.
QLineEdit* ProbesPanelWidget::TextBox(QWidget* parent, const std::string& name) {
  auto* edit = new QLineEdit(parent);
  Watch(edit, name);
  return edit;
}

// Starts empty. ShowCombo fills it from the panel's own list in the same order, so an index from
// the Qt box can be passed straight to SetListIndex.
QComboBox* ProbesPanelWidget::Combo(QWidget* parent, const std::string& name) {
  auto* combo = new QComboBox(parent);
  Watch(combo, name);
  return combo;
}

// The handlers hold c by reference, which is the panel's own member and not a local copy. They are
// tied to clicked and activated, which Qt sends for user input and not for setChecked or
// setCurrentIndex, so showing the state does not run them.
void ProbesPanelWidget::BuildSeriesPage(QWidget* page) {
  ProbesPanelControls& c = panel_.c;
  auto* layout = new QVBoxLayout(page);
  auto* alternate = CheckBox(page, QStringLiteral("Drilled Alternate"), "chkAlternate");
  connect(alternate, &QCheckBox::clicked, this, [this, &c](bool ticked) {
    UserAction("chkAlternate", [&] {
      // The new value is stored before the panel's handler is called, so the handler finds the
      // state the user has just chosen. The other check boxes and lists keep this order too.
      c.chkAlternate.value = ticked;
      panel_.ClickAlternate();
    });
  });
  layout->addWidget(alternate);
  auto* series = Frame(page, QStringLiteral("Probe Series"), "Probe Series");
  auto* seriesLayout = new QVBoxLayout(series);
  auto* size = Combo(series, "cmbProbeSize");
  connect(size, &QComboBox::activated, this, [this, &c](int index) {
    UserAction("cmbProbeSize", [&] {
      c.cmbProbeSize.SetListIndex(index);
      panel_.ClickProbeSize();
    });
  });
  seriesLayout->addWidget(size);
  auto* color = new PanelClickLabel(series);
  color->setObjectName(QStringLiteral("lblProbeSeriesColor"));
  color->setMinimumHeight(16);
  // The label is not registered with Watch and has no place in the panel's focus order, so it
  // skips UserAction and has to show the state again itself.
  color->clicked = [this] {
    panel_.ProbeSeriesColorClick();
    ShowState();
  };
  // Kept as a member because ShowState paints the series colour through its style sheet.
  seriesColor_ = color;
  seriesLayout->addWidget(color);
  layout->addWidget(series);
  auto* collision = Frame(page, QStringLiteral("Probe Collision"), "Probe Collision");
  auto* collisionLayout = new QVBoxLayout(collision);
  const char* const collisionCaptions[] = {"Move", "Resize"};
  for (int i = 0; i < 2; ++i) {
    auto* box = CheckBox(collision, QString::fromLatin1(collisionCaptions[i]), Indexed("chkCollision", i));
    // The index i is captured by value: the loop variable is gone by the time the user clicks.
    connect(box, &QCheckBox::clicked, this, [this, &c, i](bool ticked) {
      UserAction(Indexed("chkCollision", i), [&] {
        c.chkCollision[static_cast<size_t>(i)].value = ticked;
        panel_.ClickCollision(i);
      });
    });
    collisionLayout->addWidget(box);
  }
  layout->addWidget(collision);
  auto* side = Frame(page, QStringLiteral("Side"), "Side");
  auto* sideLayout = new QVBoxLayout(side);
  const char* const sideCaptions[] = {"Top", "Bottom"};
  for (int i = 0; i < 2; ++i) {
    auto* option = Option(side, QString::fromLatin1(sideCaptions[i]), Indexed("optSide", i));
    // Unlike a check box, an option stores nothing here; ClickSide gets the index and sets the
    // state. ShowState then ticks the options from c.optSide, so the buttons show what the panel
    // decided, even where that differs from the click.
    connect(option, &QRadioButton::clicked, this,
            [this, i] { UserAction(Indexed("optSide", i), [&] { panel_.ClickSide(i); }); });
    sideLayout->addWidget(option);
  }
  layout->addWidget(side);
  layout->addStretch();
}

// Lays the frames out in two columns: nets, parts and scan on the left, part type, net class and
// probe limits on the right.
void ProbesPanelWidget::BuildGroupPage(QWidget* page) {
  ProbesPanelControls& c = panel_.c;
  auto* layout = new QGridLayout(page);
  auto* nets = Frame(page, QStringLiteral("Nets Group"), "Nets Group");
  auto* netsLayout = new QVBoxLayout(nets);
  auto* what = Combo(nets, "cmbPlaceOnWhat");
  connect(what, &QComboBox::activated, this, [this, &c](int index) {
    UserAction("cmbPlaceOnWhat", [&] {
      c.cmbPlaceOnWhat.SetListIndex(index);
      panel_.ClickPlaceOnWhat();
    });
  });
  netsLayout->addWidget(what);
  netsLayout->addWidget(TextBox(nets, "txtSelectedNet"));
  // This list is not always on view: ShowState passes cmbPlaceOnCircuitsVisible to ShowCombo,
  // which hides or shows it.
  auto* circuits = Combo(nets, "cmbPlaceOnCircuits");
  connect(circuits, &QComboBox::activated, this, [this, &c](int index) {
    UserAction("cmbPlaceOnCircuits", [&] {
      c.cmbPlaceOnCircuits.SetListIndex(index);
      panel_.ClickPlaceOnCircuits();
    });
  });
  netsLayout->addWidget(circuits);
  const char* const perCaptions[] = {"Every Net", "Per 100 Nets"};
  for (int i = 0; i < 2; ++i) {
    auto* option = Option(nets, QString::fromLatin1(perCaptions[i]), Indexed("optPerNets", i));
    connect(option, &QRadioButton::clicked, this,
            [this, i] { UserAction(Indexed("optPerNets", i), [&] { panel_.ClickPerNets(i); }); });
    netsLayout->addWidget(option);
  }
  layout->addWidget(nets, 0, 0);
  auto* parts = Frame(page, QStringLiteral("Parts Like.."), "Parts Like..");
  auto* partsLayout = new QVBoxLayout(parts);
  partsLayout->addWidget(TextBox(parts, "txtPartsLike"));
  layout->addWidget(parts, 1, 0);
  auto* scan = Frame(page, QStringLiteral("BScan Net Connect"), "BScan Net Connect");
  auto* scanLayout = new QVBoxLayout(scan);
  const char* const scanCaptions[] = {"InOut Or Out Only", "Interconnect"};
  for (int i = 0; i < 2; ++i) {
    auto* box = CheckBox(scan, QString::fromLatin1(scanCaptions[i]), Indexed("chkBScan", i));
    connect(box, &QCheckBox::clicked, this, [this, &c, i](bool ticked) {
      UserAction(Indexed("chkBScan", i), [&] {
        c.chkBScan[static_cast<size_t>(i)].value = ticked;
        panel_.ClickBScan(i);
      });
    });
    scanLayout->addWidget(box);
  }
  layout->addWidget(scan, 2, 0);
  auto* partType = Frame(page, QStringLiteral("Part Type"), "Part Type");
  auto* partTypeLayout = new QVBoxLayout(partType);
  auto* onParts = Combo(partType, "cmbPlaceOnParts");
  connect(onParts, &QComboBox::activated, this, [this, &c](int index) {
    UserAction("cmbPlaceOnParts", [&] {
      c.cmbPlaceOnParts.SetListIndex(index);
      panel_.ClickPlaceOnParts();
    });
  });
  partTypeLayout->addWidget(onParts);
  layout->addWidget(partType, 0, 1);
  auto* netClass = Frame(page, QStringLiteral("Net Class"), "Net Class");
  auto* netClassLayout = new QVBoxLayout(netClass);
  auto* classes = Combo(netClass, "cmbNetClass");
  connect(classes, &QComboBox::activated, this, [this, &c](int index) {
    UserAction("cmbNetClass", [&] {
      c.cmbNetClass.SetListIndex(index);
      panel_.ClickNetClass();
    });
  });
  netClassLayout->addWidget(classes);
  layout->addWidget(netClass, 1, 1);
  // The key has a space after the slash and the caption has none. ShowState looks the frame up
  // with the spaced form, and since operator[] adds a null entry for an unknown key, a changed
  // spelling here would make its setTitle call use a null pointer.
  auto* perNet = Frame(page, QStringLiteral("Probes/Net"), "Probes/ Net");
  auto* perNetLayout = new QGridLayout(perNet);
  const char* const perNetCaptions[] = {"Min", "Max"};
  for (int i = 0; i < 2; ++i) {
    perNetLayout->addWidget(new QLabel(QString::fromLatin1(perNetCaptions[i]), perNet), i, 0);
    perNetLayout->addWidget(TextBox(perNet, Indexed("txtProbesPerNet", i)), i, 1);
  }
  layout->addWidget(perNet, 2, 1);
  // Row 3 holds nothing and takes all the spare height, which keeps the frames above it at their
  // natural size.
  layout->setRowStretch(3, 1);
}

// Builds the pad type boxes by hand and the framed lists through comboFrame, as these differ only
// in caption, name, list and handler.
void ProbesPanelWidget::BuildStepPage(QWidget* page) {
  ProbesPanelControls& c = panel_.c;
  auto* layout = new QGridLayout(page);
  auto* padType = Frame(page, QStringLiteral("Pad Type"), "Pad Type");
  auto* padTypeLayout = new QGridLayout(padType);
  const char* const padCaptions[] = {"Pad", "Via", "TH Leg", "TH Pin", "SM Pin", "Finger", "Bead", "Bead Via"};
  for (int i = 0; i < 8; ++i) {
    auto* box = CheckBox(padType, QString::fromLatin1(padCaptions[i]), Indexed("chkPadType", i));
    connect(box, &QCheckBox::clicked, this, [this, &c, i](bool ticked) {
      UserAction(Indexed("chkPadType", i), [&] {
        c.chkPadType[static_cast<size_t>(i)].value = ticked;
        panel_.ClickPadType(i);
      });
    });
    // Fills two columns row by row: box 5 (Finger) goes to row 2, column 1.
    padTypeLayout->addWidget(box, i / 2, i % 2);
  }
  // Spans rows 0 and 1, so that the Pad Access and Pad Shape frames can stand one above the other
  // beside it.
  layout->addWidget(padType, 0, 0, 2, 1);
  // Builds a frame with one list and returns the frame's layout, so the caller can add a text box
  // below the list. The caption is also the key in frames_. The connected lambda outlives this
  // call, so it copies name and click; box refers to a control in the panel's state, which stays
  // in place.
  const auto comboFrame = [&](const char* caption, const std::string& name, platform::ComboBox& box,
                              void (ProbesPanel::*click)(), int row, int column) {
    auto* frame = Frame(page, QString::fromLatin1(caption), caption);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* combo = Combo(frame, name);
    connect(combo, &QComboBox::activated, this, [this, name, &box, click](int index) {
      UserAction(name, [&] {
        box.SetListIndex(index);
        // std::invoke, not (panel_.*click)(): GCC 12's sanitizer check on that member-pointer
        // call inside this nested lambda reads a stale stack slot and aborts the sanitized run.
        std::invoke(click, panel_);
      });
    });
    frameLayout->addWidget(combo);
    layout->addWidget(frame, row, column);
    return frameLayout;
  };
  comboFrame("Pad Access", "cmbPadAccess", c.cmbPadAccess, &ProbesPanel::ClickPadAccess, 0, 1);
  comboFrame("Pad Shape", "cmbPadShape", c.cmbPadShape, &ProbesPanel::ClickPadShape, 1, 1);
  auto* size = Frame(page, QStringLiteral("Pad Size"), "Pad Size");
  auto* sizeLayout = new QGridLayout(size);
  sizeLayout->addWidget(new QLabel(QStringLiteral(">="), size), 0, 0);
  sizeLayout->addWidget(TextBox(size, "txtWidth(0)"), 0, 1);
  sizeLayout->addWidget(new QLabel(QStringLiteral("<="), size), 1, 0);
  sizeLayout->addWidget(TextBox(size, "txtWidth(1)"), 1, 1);
  layout->addWidget(size, 2, 0);
  // The text box needs the frame as its parent, and frames_ holds it only once comboFrame has run.
  // That order is certain from C++17 on, where the expression before the arrow is evaluated before
  // the arguments of the call after it.
  comboFrame("Pad Relief", "cmbRelief", c.cmbRelief, &ProbesPanel::ClickRelief, 2, 1)
      ->addWidget(TextBox(frames_["Pad Relief"], "txtUnmask"));
  comboFrame("Drill Diameter", "cmbDrill", c.cmbDrill, &ProbesPanel::ClickDrill, 3, 0)
      ->addWidget(TextBox(frames_["Drill Diameter"], "txtMaxDrillDiam"));
  // Element 2 of txtWidth belongs to the annulus, while elements 0 and 1 are the limits in the Pad
  // Size frame. One array thus serves two frames, and TakeText accepts indexes 0 to 2 for it.
  comboFrame("Via Annulus", "cmbAnnulus", c.cmbAnnulus, &ProbesPanel::ClickAnnulus, 3, 1)
      ->addWidget(TextBox(frames_["Via Annulus"], "txtWidth(2)"));
  auto* lock = CheckBox(page, QStringLiteral("Lock Probes"), "chkLockProbes");
  connect(lock, &QCheckBox::clicked, this, [this, &c](bool ticked) {
    UserAction("chkLockProbes", [&] {
      c.chkLockProbes.value = ticked;
      panel_.ClickLockProbes();
    });
  });
  layout->addWidget(lock, 4, 0);
  layout->setRowStretch(5, 1);
}

void ProbesPanelWidget::BuildSettingsPage(QWidget* page) {
  ProbesPanelControls& c = panel_.c;
  auto* layout = new QGridLayout(page);
  // The name carries the index in its text, and the handler below uses element 0 to match it.
  auto* keepouts = CheckBox(page, QStringLiteral("Use Package Height Keepout"), "chkPackageKeepouts(0)");
  connect(keepouts, &QCheckBox::clicked, this, [this, &c](bool ticked) {
    UserAction("chkPackageKeepouts(0)", [&] {
      c.chkPackageKeepouts[0].value = ticked;
      panel_.ClickPackageKeepouts(0);
    });
  });
  layout->addWidget(keepouts, 0, 0);
  auto* placed = Frame(page, QStringLiteral("When Probe Is Placed.."), "When Probe Is Placed..");
  auto* placedLayout = new QVBoxLayout(placed);
  const char* const accessCaptions[] = {"No Pad Access Change ", "Set Pad Access To Prefered",
                                        "Set Pad Access To Mandatory"};
  for (int i = 0; i < 3; ++i) {
    // The three options share the frame as parent, so ticking one releases the others.
    // ClickSetPadAccess gets 0, 1 or 2 in the order of the captions.
    auto* option = Option(placed, QString::fromLatin1(accessCaptions[i]), Indexed("optSetPadAccess", i));
    connect(option, &QRadioButton::clicked, this,
            [this, i] { UserAction(Indexed("optSetPadAccess", i), [&] { panel_.ClickSetPadAccess(i); }); });
    placedLayout->addWidget(option);
  }
  layout->addWidget(placed, 1, 0);
  // Has no parent until addLayout puts it into the page's grid. The labels and boxes are given the
  // page as parent directly, as no frame surrounds them.
  auto* forces = new QGridLayout;
  const char* const forceCaptions[] = {"Max Spring Density (oz/sq. in)  ", "Lo Force Above (oz/sq. in)  "};
  for (int i = 0; i < 2; ++i) {
    forces->addWidget(new QLabel(QString::fromLatin1(forceCaptions[i]), page), i, 0);
    // Enter does not commit these two boxes, since eventFilter leaves them out by the prefix of
    // their name; their text is taken when the focus leaves them.
    forces->addWidget(TextBox(page, Indexed("txtSpringForce", i)), i, 1);
  }
  layout->addLayout(forces, 2, 0);
  auto* autoNumber = CheckBox(page, QStringLiteral("Auto Number Probes"), "chkAutoNumber");
  connect(autoNumber, &QCheckBox::clicked, this, [this, &c](bool ticked) {
    UserAction("chkAutoNumber", [&] {
      c.chkAutoNumber.value = ticked;
      panel_.ClickAutoNumber();
    });
  });
  layout->addWidget(autoNumber, 3, 0);
  auto* nudge = Frame(page, QStringLiteral("Nudge On SM Pin"), "Nudge On SM Pin");
  auto* nudgeLayout = new QGridLayout(nudge);
  auto* nudgeLabel = new QLabel(QStringLiteral("Nudge"), nudge);
  // The label is not in controls_, so ShowState finds it by this object name to replace its text
  // with the panel's lblNudge.
  nudgeLabel->setObjectName(QStringLiteral("lblNudge"));
  nudgeLayout->addWidget(nudgeLabel, 0, 0);
  nudgeLayout->addWidget(TextBox(nudge, "txtNudge"), 0, 1);
  const char* const nudgeCaptions[] = {"Pin Edge", "Pin Center"};
  for (int i = 0; i < 2; ++i) {
    auto* option = Option(nudge, QString::fromLatin1(nudgeCaptions[i]), Indexed("optNudge", i));
    connect(option, &QRadioButton::clicked, this,
            [this, i] { UserAction(Indexed("optNudge", i), [&] { panel_.ClickNudge(i); }); });
    nudgeLayout->addWidget(option, 1, i);
  }
  // Covers rows 0 and 1 of the second column, and the separation frame below covers rows 2 and 3,
  // so both stand beside the four rows of the first column.
  layout->addWidget(nudge, 0, 1, 2, 1);
  auto* separation = Frame(page, QStringLiteral("Probe Separation"), "Probe Separation");
  auto* separationLayout = new QVBoxLayout(separation);
  const char* const separationCaptions[] = {"None", "Center To Center", "Edge To Edge"};
  for (int i = 0; i < 3; ++i) {
    auto* option = Option(separation, QString::fromLatin1(separationCaptions[i]), Indexed("optSeparation", i));
    connect(option, &QRadioButton::clicked, this,
            [this, i] { UserAction(Indexed("optSeparation", i), [&] { panel_.ClickSeparation(i); }); });
    separationLayout->addWidget(option);
  }
  layout->addWidget(separation, 2, 1, 2, 1);
  // Row 4 and column 2 are empty and take the spare room, which holds the controls in the upper
  // left corner.
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
}

}  // namespace qx
