/*
 * Builds a non-modal Qt dialog for screen colours, markers, pointers and viewer background, and
 * forwards each user choice to state_, which decides and stores the outcome. The constructor
 * creates one group box per entry of OptionsDialog::Frames() and fills it with colour buttons from
 * a static table. It then connects the signals, loads state_ and sets the controls from the loaded
 * values. Changing tab records the tab's key in state_, then shows or hides each group box by what
 * state_ reports. Colour buttons hold no colour of their own: they are repainted from state_ after
 * actions that may change it.
 */
#include "app/shell/qt/options_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/fixture/fixture_hardware.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/qt/qt_keys.h"

namespace qx {

namespace {

// CaptionOf indexes this array without a range check, so the ICTAccess indexes in FrameContents
// must stay within 0 to 3.
const char* const kICTNames[] = {"Accessible", "Masked, Accessible", "No Access", "Part Separation"};
// The position in this list is the number exchanged with the program: it goes to
// ChoosePartHighlight and is matched against PartHighlight() on load. Reordering the captions
// would change what a choice means, and a seventh entry needs the clamp to 0..5 in the constructor
// widened.
const char* const kPartHighlights[] = {"None",      "Outline Part",       "Flash Outline",
                                       "Fill Part", "Fill Part, Outline", "Fill Part, Flash Outline"};
// Position is meaning here too: the combo index goes straight to ChooseMarkerStyle, and the
// constructor accepts 0 to 2 when showing the current style.
const char* const kMarkerStyles[] = {"Small Cross", "Large Cross", "Bomb Sight"};

// What each frame holds, in the frame order of OptionsDialog::Frames().
struct FrameSwatches {
  SwatchKind kind;
  std::vector<int> indexes;
};
// The outer position is the frame number, and the constructor indexes it unchecked for each frame,
// so this table needs at least as many rows as OptionsDialog::Frames() has entries. Each kind and
// index pair appears once; Swatch() returns the first match, so a repeated pair would leave its
// second button unreachable there.
const std::vector<std::vector<FrameSwatches>>& FrameContents() {
  using K = SwatchKind;
  static const std::vector<std::vector<FrameSwatches>> contents = {
      {{K::Highlight, {4}}, {K::Layer, {0, 1, 4, 5, 6}}},
      {{K::Highlight, {3, 5, 9, 11, 12, 13, 17, 18, 19, 20, 21, 23, 24, 25}}, {K::Rod, {0, 1}}},
      {{K::Layer, {2, 3, 7, 8, 9}}},
      {{K::Layer, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}}},
      {{K::Highlight, {6, 7, 8}}},
      {{K::Highlight, {1, 2, 10, 14}}},
      {{K::Highlight, {0, 22}}},
      {{K::Highlight, {15}}},
      {{K::Pointer, {0}}},
      {{K::Pointer, {1}}},
      {{K::Highlight, {16}}},
      {{K::Plate, {0, 1, 2, 3, 4, 5}}, {K::Rod, {2, 3}}, {K::GuidePin, {0}}},
      {{K::Access, {0, 1, 2, 3, 4, 5, 6, 7}}},
      {{K::ICTAccess, {0, 1, 2, 3}}},
      {{K::FlexProbe, {0}}, {K::Probe, {0, 1, 2, 3, 4, 5, 6, 7}}},
  };
  return contents;
}

// Turns a swatch's kind and zero-based index into its button text. Some names come from program
// tables at call time, which is why ShowPlateColors calls this again instead of keeping the first
// caption.
std::string CaptionOf(SwatchKind kind, int index) {
  switch (kind) {
    case SwatchKind::Layer: return frmOptions::GetLayerType(index);
    case SwatchKind::Highlight: return frmOptions::HighlightName(index);
    case SwatchKind::Pointer: return "Color";
    case SwatchKind::Rod:
      return index == 0   ? "Hold Down Rods"
             : index == 1 ? "Stand Offs"
             : index == 2 ? "Stand Off Color"
                          : "Press Rod Color";
    // Plate swatches count from 0 but plate types are asked for from 1, so swatch 0 shows the name
    // of type 1 and swatch 5 that of type 6.
    case SwatchKind::Plate: return gfPlateTypeName(index + 1);
    case SwatchKind::GuidePin: return "Guide Pin Color";
    case SwatchKind::Access: return gfGetAccessTypeName(index);
    case SwatchKind::ICTAccess: return kICTNames[index];
    case SwatchKind::Probe: {
      // Entry 0 of the probe table is skipped: swatch 0 reads types[1] and swatch 7 reads
      // types[8]. With a table of 8 entries the last valid position is 7, so swatch 7 gets an
      // empty caption.
      const auto& types = Program().tables.probeTypes;
      return static_cast<size_t>(index + 1) < types.size() ? types[static_cast<size_t>(index + 1)].Name
                                                           : std::string();
    }
    case SwatchKind::FlexProbe: return "Flex Probes";
  }
  return {};
}

}  // namespace

// A null options falls back to the object from gfrmOptions(). The same choice is repeated further
// down where the pointer settings are read, and the two must agree.
OptionsWindow::OptionsWindow(QWidget* owner, frmOptions* options)
    : QDialog(owner), state_(options ? *options : gfrmOptions()) {
  setObjectName("frmOptions");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* file = menus->addMenu("File");
  QObject::connect(file->addAction("Open"), &QAction::triggered, this, [this] {
    state_.OpenColorFile();
    SetBackColors();
  });
  QObject::connect(file->addAction("Save"), &QAction::triggered, this, [this] { state_.SaveColorFile(); });
  QMenu* edit = menus->addMenu("Edit");
  QObject::connect(edit->addAction("Reset Layer Colors"), &QAction::triggered, this, [this] {
    state_.ResetLayerColors();
    SetBackColors();
  });
  settingsMenu_ = menus->addMenu("Settings");
  settingsMenu_->setObjectName("SettingsMenu");
  zoom_ = settingsMenu_->addAction("ViewPort Zoom Factor");
  // The caption is rebuilt each time the menu is about to open, so it follows a zoom factor
  // changed since the last time.
  QObject::connect(settingsMenu_, &QMenu::aboutToShow, this,
                   [this] { zoom_->setText(QString::fromStdString(state_.ZoomMenuCaption())); });
  QObject::connect(zoom_, &QAction::triggered, this, [this] { state_.AskZoomFactor(); });

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabStrip1");
  for (const OptionsTab& t : OptionsDialog::Tabs()) {
    const int i = tabs_->addTab(QString::fromLatin1(t.caption));
    // The key travels as tab data, so the tab handler and SetTab() work by key and do not depend
    // on tab order or caption.
    tabs_->setTabData(i, QString::fromLatin1(t.key));
  }
  layout->addWidget(tabs_);
  auto* body = new QHBoxLayout;
  auto* pages = new QVBoxLayout;
  for (size_t f = 0; f < OptionsDialog::Frames().size(); ++f) {
    auto* frame = new QGroupBox(QString::fromLatin1(OptionsDialog::Frames()[f].caption), this);
    frame->setObjectName(QString("framOptions_%1").arg(f));
    frame->setProperty("Tag", QString::fromLatin1(OptionsDialog::Frames()[f].tag));
    frame->setLayout(new QVBoxLayout);
    frames_.push_back(frame);
    pages->addWidget(frame);
    if (f == 0) {
      for (int k = 0; k < 2; ++k) {
        side_[k] = new QRadioButton(k == 0 ? "Top" : "Bottom", frame);
        side_[k]->setObjectName(QString("optSide_%1").arg(k));
        frame->layout()->addWidget(side_[k]);
        // Switching sides toggles both radio buttons, one off and one on. Ignoring the "off"
        // signal leaves a single SetSide call per switch, with 1 for Top and 2 for Bottom.
        QObject::connect(side_[k], &QRadioButton::toggled, this, [this, k](bool on) {
          if (!on) return;
          state_.SetSide(k + 1);
          SetBackColors();
        });
      }
    } else if (f == 6) {
      partHighlight_ = new QComboBox(frame);
      partHighlight_->setObjectName("cmbCurrentPartHighlight");
      for (const char* item : kPartHighlights) partHighlight_->addItem(item);
      frame->layout()->addWidget(partHighlight_);
      // The combo boxes use activated, which Qt emits for a user's choice but not for
      // setCurrentIndex, so showing the loaded values later does not write them back to state_.
      QObject::connect(partHighlight_, &QComboBox::activated, this,
                       [this](int i) { state_.ChoosePartHighlight(i); });
    } else if (f == 7 || f == 10) {
      // Frames 7 and 10 hold the two marker styles, mapped to slots 0 and 1; frames 8 and 9 below
      // do the same for the two arrows. These numbers must follow the order of
      // OptionsDialog::Frames().
      const int k = f == 7 ? 0 : 1;
      markerStyle_[k] = new QComboBox(frame);
      markerStyle_[k]->setObjectName(QString("cmbMarkerStyle_%1").arg(k));
      for (const char* item : kMarkerStyles) markerStyle_[k]->addItem(item);
      frame->layout()->addWidget(markerStyle_[k]);
      QObject::connect(markerStyle_[k], &QComboBox::activated, this,
                       [this, k](int i) { state_.ChooseMarkerStyle(k, i); });
    } else if (f == 8 || f == 9) {
      const int k = f == 8 ? 0 : 1;
      arrowType_[k] = new QComboBox(frame);
      arrowType_[k]->setObjectName(QString("cmbArrowType_%1").arg(k));
      for (const auto& [caption, data] : OptionsDialog::ArrowTypeItems())
        arrowType_[k]->addItem(caption, data);
      arrowWidth_[k] = new QComboBox(frame);
      arrowWidth_[k]->setObjectName(QString("cmbArrowWidth_%1").arg(k));
      // Item 0 stands for width 1 and item 4 for width 5. The handler passes the item's index, not
      // the width.
      for (int w = 1; w <= 5; ++w) arrowWidth_[k]->addItem(QString::number(w), w);
      frame->layout()->addWidget(arrowType_[k]);
      frame->layout()->addWidget(arrowWidth_[k]);
      QObject::connect(arrowType_[k], &QComboBox::activated, this,
                       [this, k](int i) { state_.ChooseArrowType(k, i); });
      QObject::connect(arrowWidth_[k], &QComboBox::activated, this,
                       [this, k](int i) { state_.ChooseArrowWidth(k, i); });
    }
    for (const FrameSwatches& group : FrameContents()[f])
      for (int index : group.indexes) AddSwatch(frame, group.kind, index, CaptionOf(group.kind, index));
  }
  // The pages scroll: the Layers tab's many colour bars never push OK, Cancel and Apply off a
  // small screen.
  auto* pagesBox = new QWidget;
  // The frames were created with the dialog as parent; installing the layout moves them under
  // pagesBox, which is what lets them scroll together.
  pagesBox->setLayout(pages);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrPages");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(pagesBox);
  body->addWidget(scroll, 1);
  auto* backFrame = new QGroupBox("Viewer Back Color", this);
  auto* backLayout = new QVBoxLayout(backFrame);
  for (int k = 0; k < 2; ++k) {
    back_[k] = new QRadioButton(k == 0 ? "White" : "Black", backFrame);
    back_[k]->setObjectName(QString("optBackGround_%1").arg(k));
    backLayout->addWidget(back_[k]);
    // Uses clicked, not toggled, so the setChecked call that shows the loaded background does not
    // count as a choice.
    QObject::connect(back_[k], &QRadioButton::clicked, this, [this, k] { state_.ChooseBackColor(k == 0); });
  }
  body->addWidget(backFrame);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  for (const char* name : {"&OK", "&Cancel", "&Apply"}) {
    auto* b = new QPushButton(name, this);
    buttons->addWidget(b);
    // The handler captures this string by value, since it runs long after the loop has ended.
    const std::string which = name;
    b->setObjectName(which == "&OK" ? "cmdOK" : which == "&Cancel" ? "cmdCancel" : "cmdApply");
    QObject::connect(b, &QPushButton::clicked, this, [this, which] {
      if (which == "&OK") {
        state_.OK();
        close();
      } else if (which == "&Cancel") {
        state_.Cancel();
        close();
      } else {
        state_.Apply();
      }
    });
  }
  layout->addLayout(buttons);
  // Connected after the tabs were added: adding the first tab already emits currentChanged, and at
  // that point neither the frames nor the loaded state exist.
  QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    const std::string key = tabs_->tabData(i).toString().toStdString();
    // The plate colours are shared with the plates editor: shown afresh each time.
    if (key == "Plates") ShowPlateColors();
    state_.SetTab(key);
    ShowFrames();
  });

  // The load.
  state_.Load();
  setWindowTitle("Screen Colors");
  // Unlike the combo boxes, this does reach its handler: checking Top emits toggled, which calls
  // SetSide(1) and repaints the swatches.
  side_[0]->setChecked(true);
  back_[state_.BackWhite() ? 0 : 1]->setChecked(true);
  partHighlight_->setCurrentIndex(std::clamp(static_cast<int>(MainView().PartHighlight()), 0, 5));
  for (int k = 0; k < 2; ++k) {
    // Markers are numbered from 1 in the view, hence k + 1. A style outside the list leaves the
    // combo on its first entry.
    const int style = static_cast<int>(MainView().MarkerStyle(static_cast<qsb::qviWhichMarker>(k + 1)));
    if (style >= 0 && style <= 2) markerStyle_[k]->setCurrentIndex(style);
  }
  const PointerSettings& p = (options ? *options : gfrmOptions()).pointers;
  arrowWidth_[0]->setCurrentIndex(OptionsDialog::ArrowWidthIndex(p.Arrow1Width));
  arrowWidth_[1]->setCurrentIndex(OptionsDialog::ArrowWidthIndex(p.Arrow2Width));
  arrowType_[0]->setCurrentIndex(OptionsDialog::ArrowTypeIndex(p.Arrow1Type));
  arrowType_[1]->setCurrentIndex(OptionsDialog::ArrowTypeIndex(p.Arrow2Type));
  ShowFrames();
  SetBackColors();
  // It opens at its content's size, but never larger than the screen (title bar allowed for):
  // the pages scroll then.
  const int full = sizeHint().height() - scroll->sizeHint().height() + pagesBox->sizeHint().height();
  const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, sizeHint().width(), full);
  resize(std::min(sizeHint().width(), avail.width()), std::min(full, avail.height() - 48));
}

OptionsWindow::~OptionsWindow() = default;

QPushButton* OptionsWindow::AddSwatch(QGroupBox* frame, SwatchKind kind, int index,
                                      const std::string& caption) {
  auto* button = new QPushButton(QString::fromStdString(caption), frame);
  // The name contains the numeric value of the kind, so reordering the SwatchKind enumerators
  // changes it.
  button->setObjectName(QString("swatch_%1_%2").arg(static_cast<int>(kind)).arg(index));
  // Lets Qt fill the button's background from its palette, where ShowSwatch puts the colour.
  button->setAutoFillBackground(true);
  frame->layout()->addWidget(button);
  swatches_.push_back({kind, index, button});
  // Copied, because later push_back calls may reallocate swatches_ and leave a reference dangling
  // inside the click handler.
  const SwatchButton s = swatches_.back();
  QObject::connect(button, &QPushButton::clicked, this, [this, s] {
    // A pick that reports no change skips the repaint; otherwise all swatches are refreshed, not
    // just the clicked one.
    if (state_.PickSwatch(s.kind, s.index)) SetBackColors();
  });
  return button;
}

// Returns null when no button has this kind and index.
QPushButton* OptionsWindow::Swatch(SwatchKind kind, int index) const {
  for (const SwatchButton& s : swatches_)
    if (s.kind == kind && s.index == index) return s.button;
  return nullptr;
}

void OptionsWindow::ShowSwatch(const SwatchButton& s) {
  QPalette palette = s.button->palette();
  palette.setColor(QPalette::Button, platform::QtColorOf(state_.SwatchColor(s.kind, s.index)));
  s.button->setPalette(palette);
}

void OptionsWindow::SetBackColors() {
  for (const SwatchButton& s : swatches_) ShowSwatch(s);
}

void OptionsWindow::ShowPlateColors() {
  for (const SwatchButton& s : swatches_) {
    if (s.kind != SwatchKind::Plate) continue;
    s.button->setText(QString::fromStdString(CaptionOf(s.kind, s.index)));
    ShowSwatch(s);
  }
}

void OptionsWindow::ShowFrames() {
  for (size_t f = 0; f < frames_.size(); ++f)
    frames_[f]->setVisible(state_.FrameVisible(static_cast<int>(f)));
}

// Selects a tab by key; an unknown key changes nothing.
void OptionsWindow::SetTab(const std::string& key) {
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabData(i).toString().toStdString() == key) {
      tabs_->setCurrentIndex(i);
      // setCurrentIndex emits no signal when the tab is already current, so the state and frames
      // are updated here as well. When the tab does change, the handler has done this already and
      // the repeat sets the same values.
      state_.SetTab(key);
      ShowFrames();
      return;
    }
  }
}

}  // namespace qx
