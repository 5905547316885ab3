#include "app/views/qt/ventrix_window.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "app/views/qt/host_input.h"
#include "app/views/qt/rowlex_widget.h"
#include "app/views/qt/text_box_keys.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_tree_view.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/job_commands.h"
#include "translator/editor/panel_handlers.h"
#include "translator/editor/panel_layouts.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/step_grids.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"

namespace qx {

namespace {

bool gMenusModal = true;

enum class Kind {
  Panel, Frame, Label, Button, Check, Option, Text, Memo, Combo, List, Grid, Progress, Bar, Picture
};

// The controls the window makes: where each lives and its designed place in twips (in its
// parent's coordinates). The engine's layout rules move those they name.
struct ControlRow {
  const char* parent;
  std::string name;
  Kind kind;
  std::string caption;
  int l, t, w, h;
};

std::vector<ControlRow> ControlRows() {
  std::vector<ControlRow> s = {
      {"", "cmbJobs", Kind::Combo, "", 20, 0, 2000, 315},
      {"", "lblNoStepView", Kind::Label, "", 3000, 1000, 4000, 255},
      {"", "frameMarginNote", Kind::Frame, "Instructions", 20, 0, 2000, 4000},
      {"", "lblMarginNote", Kind::Label, "", 100, 300, 1800, 3000},
      {"frameMarginNote", "imgLogo", Kind::Picture, "", 392, 2773, 1215, 855},
      {"", "pgbJob", Kind::Progress, "", 0, 0, 2000, 200},
      {"", "imgSplitter", Kind::Bar, "", 500, 0, 75, 4000},
      {"", "imgHSplitter", Kind::Bar, "", 575, 2500, 4000, 75},
      {"", "picSplitter", Kind::Bar, "", 500, 0, 37, 4000},
      {"", "picHSplitter", Kind::Bar, "", 575, 2500, 4000, 75},
  };
  for (int i = 0; i < 4; ++i) {
    static const char* captions[] = {"Cancel", "<< Previous", "Next >>", "Skip"};
    s.push_back({"", "cmdRunJob(" + std::to_string(i) + ")", Kind::Button, captions[i], 3000 + i * 1500, 7000,
                 1400, 372});
  }
  for (const char* panel :
       {"picJob", "picPrompt", "picLoad", "picSearch", "picFileIncludesString", "picPopUpMessage",
        "picFormat", "picGridmere", "picSelection", "picSaveToDB", "picPrintReport", "picStepRules"})
    s.push_back({"", panel, Kind::Panel, "", 0, 0, 0, 0});
  auto options = [&](const char* parent, const std::string& name, std::vector<std::string> captions, int l,
                     int t, int step, bool across = false, int width = 2200, int height = 240) {
    for (size_t i = 0; i < captions.size(); ++i)
      s.push_back({parent, name + "(" + std::to_string(i) + ")", Kind::Option, captions[i],
                   across ? l + static_cast<int>(i) * step : l, across ? t : t + static_cast<int>(i) * step,
                   width, height});
  };
  // The lower right area.
  s.push_back({"picStepRules", "sbStepStatus", Kind::Label, "", 40, 2000, 6000, 300});
  s.push_back({"picStepRules", "chkShowAtRun", Kind::Check, "Show Step At Run", 80, 2040, 1692, 190});
  s.push_back({"picStepRules", "chkOKToSkip", Kind::Check, "OK To Skip Step", 1792, 2040, 1572, 190});
  options("picStepRules", "optViewFiles", {"Source File", "Log File", "Read Me File"}, 20, 40, 1520, true,
          1500);
  s.push_back({"picStepRules", "cmdBrowseForSource", Kind::Button, "Browse", 4640, 0, 1812, 252});
  s.push_back({"picStepRules", "pbStepProgress", Kind::Progress, "", 3000, 2000, 2532, 200});
  for (const char* list : {"lstJobResults", "lstSourcePreview", "lstReadMe"})
    s.push_back({"picStepRules", list, Kind::List, "", 40, 272, 6000, 1500});
  // The job panel.
  s.push_back({"picJob", "txtJobHeading", Kind::Text, "", 40, 40, 6000, 288});
  s.push_back({"picJob", "txtJobExample", Kind::Memo, "", 40, 368, 6000, 3000});
  s.push_back({"picJob", "lstJobExample", Kind::List, "", 40, 368, 6000, 3000});
  // The prompt panel.
  s.push_back({"picPrompt", "Frame6", Kind::Frame, "Selected File", 40, 20, 6000, 600});
  s.push_back({"Frame6", "lblPromptResult", Kind::Label, "", 90, 220, 5800, 255});  // in the frame
  s.push_back({"picPrompt", "framPromptType", Kind::Frame, "Type", 40, 600, 4212, 1212});
  options("framPromptType", "optPromptType",
          {"Template Source", "NRVL Database", "Report File", "Layers", "Drill", "Access Database",
           "Read Me File", "Apertures"},
          120, 240, 240, false, 2000);
  s.back().l = 2120;  // the last four in a second column
  for (size_t i = s.size() - 4; i < s.size(); ++i)
    s[i] = {s[i].parent,  s[i].name, s[i].kind,
            s[i].caption, 2120,      240 + static_cast<int>(i - (s.size() - 4)) * 240,
            2000,         240};
  s.push_back({"picPrompt", "FramDefaultExt", Kind::Frame, "Default Extension", 4400, 600, 2000, 600});
  s.push_back({"FramDefaultExt", "txtDefaultExtension", Kind::Text, "", 120, 240, 1700, 288});
  s.push_back({"picPrompt", "framTitle", Kind::Frame, "Title", 40, 1832, 6000, 2300});
  s.push_back({"framTitle", "txtPromptTitle", Kind::Text, "", 120, 240, 5700, 288});
  s.push_back({"framTitle", "txtBrowseExample", Kind::Memo, "", 120, 600, 5700, 1400});
  s.push_back({"framTitle", "lstBrowseExample", Kind::List, "", 120, 600, 5700, 1400});
  for (const auto& [name, caption, width] :
       {std::tuple{"cmdBrowse", "Browse", 1332}, std::tuple{"cmdClear", "Clear", 1332},
        std::tuple{"cmdLoadAllInDir", "Load All In Dir", 1572}, std::tuple{"cmdAppend", "Append", 1332}})
    s.push_back({"picPrompt", name, Kind::Button, caption, 40, 3800, width, 372});
  s.push_back({"picPrompt", "dbgLayers", Kind::Grid, "", 40, 20, 6000, 3000});
  s.push_back({"picPrompt", "dbgDrill", Kind::Grid, "", 40, 20, 6000, 3000});
  s.push_back({"picPrompt", "optSingleFile(0)", Kind::Option, "Single Aperture File", 4400, 3860, 1812, 192});
  s.push_back(
      {"picPrompt", "optSingleFile(1)", Kind::Option, "Multiple Aperture Files", 6252, 3860, 1932, 192});
  s.push_back({"picPrompt", "lstPrompt", Kind::List, "", 0, 0, 1332, 1035});
  // The load panel: its frames and append box where the load step places them.
  const ventrix::PanelPlaces load = ventrix::LoadPanelPlaces();
  const auto loadRow = [&](const char* name, Kind kind, const char* caption) {
    const ventrix::TwipRect r = load.At(name);
    s.push_back({"picLoad", name, kind, caption, r.Left, r.Top, r.Width, r.Height});
  };
  loadRow("framLoadType", Kind::Frame, "Type");
  options("framLoadType", "optLoadType", {"Gerber", "Drill"}, 120, 240, 280, false, 1500);
  loadRow("framDataType", Kind::Frame, "Data");
  options("framDataType", "optDataStyle", {"Absolute", "Incremental"}, 120, 240, 280, false, 1500);
  loadRow("chkAppendLayer", Kind::Check, "Append");
  loadRow("frDrillType", Kind::Frame, "Drill Format");
  s.push_back({"frDrillType", "cmbDrillType", Kind::Combo, "", 120, 240, 2400, 315});
  s.push_back({"frDrillType", "lstDrillType", Kind::List, "", 120, 620, 4700, 1600});
  // The format panel.
  s.push_back({"picFormat", "framPacking", Kind::Frame, "Packing", 40, 40, 3000, 1300});
  options("framPacking", "optPacking",
          {"Absolute", "Suppress Leading Zeros", "Suppress Trailing Zeros", "Cancel Format"}, 120, 240, 250,
          false, 2700);
  s.push_back({"picFormat", "framUnits", Kind::Frame, "Units", 3100, 40, 2200, 1300});
  options("framUnits", "optUnits", {"Inches", "Centimeters", "Milli-Inches", "Millimeters"}, 120, 240, 250,
          false, 1900);
  s.push_back({"picFormat", "framSF", Kind::Frame, "Scale Factor", 40, 1400, 1800, 700});
  s.push_back({"framSF", "txtSF", Kind::Text, "", 120, 280, 1500, 288});
  s.push_back({"picFormat", "framFormat", Kind::Frame, "Format String", 1900, 1400, 1800, 700});
  s.push_back({"framFormat", "txtFormat", Kind::Text, "", 120, 280, 1500, 288});
  s.push_back({"picFormat", "framFormatTest", Kind::Frame, "Format Test", 3760, 1400, 2400, 700});
  s.push_back({"framFormatTest", "txtFormatTest", Kind::Text, "", 120, 280, 1100, 288});
  s.push_back({"framFormatTest", "lblFormatTest", Kind::Label, "", 1260, 300, 1000, 255});
  // The search panel.
  s.push_back({"picSearch", "lblSearchFor", Kind::Label, "Search For", 40, 40, 1500, 255});
  s.push_back({"picSearch", "txtSearchFor", Kind::Text, "", 1600, 40, 3500, 288});
  s.push_back({"picSearch", "lblReplaceWith", Kind::Label, "Replace With", 40, 400, 1500, 255});
  s.push_back({"picSearch", "txtReplaceWith", Kind::Text, "", 1600, 400, 3500, 288});
  s.push_back({"picSearch", "framAction", Kind::Frame, "Action", 40, 800, 3600, 1550});
  options("framAction", "optAction",
          {"Delete String", "Delete Line Containing String", "Replace String",
           "Replace Line Containing String", "Delete Blank Lines"},
          120, 240, 250, false, 3300);
  s.push_back({"picSearch", "lblStartCol", Kind::Label, "Start In Column", 3800, 900, 1500, 255});
  s.push_back({"picSearch", "txtStartCol", Kind::Text, "", 5400, 900, 700, 288});
  s.push_back({"picSearch", "lblEndCol", Kind::Label, "Search To Column", 3800, 1300, 1500, 255});
  s.push_back({"picSearch", "txtEndCol", Kind::Text, "", 5400, 1300, 700, 288});
  // The file-includes panel: its five frames carry the model's names, so the run hides them.
  for (const auto& [frame, caption, text, l, t] :
       {std::tuple{"frameFI(0)", "Search For...", "txtFileIncludesString", 40, 40},
        std::tuple{"frameFI(4)", "Lines To Search", "txtLinesToSearch", 3300, 40},
        std::tuple{"frameFI(3)", "Message If True", "txtIfTrue", 40, 1700},
        std::tuple{"frameFI(1)", "Message If False", "txtIfFalse", 3300, 1700}}) {
    s.push_back({"picFileIncludesString", frame, Kind::Frame, caption, l, t, 3100, 700});
    s.push_back({frame, text, Kind::Text, "", 120, 280, 2800, 288});
  }
  s.push_back({"picFileIncludesString", "frameFI(2)", Kind::Frame, "Match If", 40, 800, 3100, 800});
  options("frameFI(2)", "optFileIncludesString", {"File Includes String", "File Does Not Include String"},
          120, 240, 260, false, 2800);
  s.push_back({"picFileIncludesString", "lblFIMessage", Kind::Label, "", 1000, 800, 3000, 2400});
  // The message panel.
  s.push_back({"picPopUpMessage", "framMessageText", Kind::Frame, "Message Text", 40, 40, 4000, 1600});
  s.push_back({"framMessageText", "txtMessage", Kind::Memo, "", 120, 240, 3700, 1200});
  s.push_back({"picPopUpMessage", "framMessageTitle", Kind::Frame, "Message Title", 40, 1700, 4000, 700});
  s.push_back({"framMessageTitle", "txtMessageTitle", Kind::Text, "", 120, 280, 3700, 288});
  s.push_back({"picPopUpMessage", "framMessageType", Kind::Frame, "Message Type", 4100, 40, 2200, 2100});
  options("framMessageType", "optYesNoType",
          {"Yes No", "OK Cancel", "OK Only", "Critical", "Warning", "Exclamation", "Information"}, 120, 240,
          250, false, 1900);
  // The save panel.
  options("picSaveToDB", "optOverwrite",
          {"Always Overwrite", "Always Append", "Warn Before Overwrite", "Warn Append"}, 20, 0, 1700, true,
          1650, 252);
  s.push_back({"picSaveToDB", "Label7", Kind::Label, "Source", 20, 292, 612, 252});
  s.push_back({"picSaveToDB", "cmbSaveToDB", Kind::Combo, "", 652, 292, 2654, 315});
  s.push_back({"picSaveToDB", "Label8", Kind::Label, "Destination", 3326, 312, 852, 252});
  s.push_back({"picSaveToDB", "cmbSaveToDBDestination", Kind::Combo, "", 4178, 292, 2654, 315});
  s.push_back({"picSaveToDB", "dbgSaveToDB", Kind::Grid, "", 40, 584, 4960, 3000});
  s.push_back({"picSaveToDB", "framRenameRecords", Kind::Frame, "Group Name", 5040, 584, 1812, 612});
  s.push_back({"framRenameRecords", "cmbGroupName", Kind::Combo, "", 120, 240, 1572, 315});
  s.push_back({"picSaveToDB", "framFixtureName", Kind::Frame, "Fixture", 5040, 1236, 1812, 612});
  s.push_back({"framFixtureName", "cmbFixtureNames", Kind::Combo, "", 120, 240, 1572, 315});
  s.push_back({"picSaveToDB", "lstSaveToDB", Kind::List, "", 0, 0, 1692, 1035});
  // The print panel.
  options("picPrintReport", "optPrintReportType", {"Template", "Table"}, 20, 300, 1200, true, 1100);
  s.push_back({"picPrintReport", "cmbPrintReportSource", Kind::Combo, "", 2500, 300, 2500, 315});
  s.push_back({"picPrintReport", "chkPrintReportToFile", Kind::Check, "To File", 20, 600, 1200, 192});
  s.push_back({"picPrintReport", "chkAppendPrintReport", Kind::Check, "Append", 1500, 600, 1092, 192});
  s.push_back({"picPrintReport", "dbgPrintReport", Kind::Grid, "", 0, 812, 2532, 3000});
  s.push_back({"picPrintReport", "cmdPrinterSetup", Kind::Button, "Setup", 20, 3800, 1212, 372});
  s.push_back({"picPrintReport", "lblPrintReportSource", Kind::Label, "", 20, 40, 6000, 255});
  s.push_back({"picPrintReport", "lstPrintReport", Kind::List, "", 0, 0, 1332, 1230});
  // The selection panel.
  s.push_back({"picSelection", "cmbSelection", Kind::Combo, "", 3900, 20, 2892, 288});
  s.push_back({"picSelection", "cmdAddSelection", Kind::Button, "Add Job", 20, 20, 1452, 252});
  s.push_back({"picSelection", "cmdRemoveSelection", Kind::Button, "Remove Job", 1492, 20, 1452, 252});
  s.push_back({"picSelection", "lstSelection", Kind::List, "", 20, 328, 6800, 3000});
  s.push_back({"picSelection", "chkRunImmediate", Kind::Check, "Run Immediately", 20, 3600, 2000, 240});
  return s;
}

QRect VentrixPixels(double l, double t, double w, double h) {
  return QRect(HostPixels(l), HostPixels(t), HostPixels(std::max(w, 0.0)), HostPixels(std::max(h, 0.0)));
}

int IndexOf(const std::string& name) {
  const size_t open = name.find('(');
  return open == std::string::npos ? -1 : std::atoi(name.c_str() + open + 1);
}

std::string BaseOf(const std::string& name) { return name.substr(0, name.find('(')); }

}  // namespace

// A list box of the window model: the lines are read from the model when painted.
class ModelListModel final : public QAbstractListModel {
 public:
  explicit ModelListModel(std::string name, QObject* parent)
      : QAbstractListModel(parent), name_(std::move(name)) {}
  const std::vector<std::string>& Lines() const {
    ventrix::VentrixState& st = ventrix::State();
    if (name_ == "lstJobResults") return st.jobResults;
    static const std::vector<std::string> none;
    const ventrix::WindowControl* c = st.window.Find(name_);
    return c ? c->Items : none;
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(Lines().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& lines = Lines();
    return static_cast<size_t>(index.row()) < lines.size()
               ? QString::fromStdString(lines[static_cast<size_t>(index.row())])
               : QVariant();
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  std::string name_;
};

VentrixWindow::VentrixWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName("frmVXMain");
  // The frame is never narrower than 2000 twips outside (120 of them its borders).
  setMinimumWidth(HostPixels(ventrix::kMinWindowWidth - 120));
  Build();
}

VentrixWindow::~VentrixWindow() {
  ventrix::VentrixState& st = ventrix::State();
  st.jobTree.events.Click = nullptr;
  st.jobTree.events.RightPress = nullptr;
  for (auto& [name, grid] : grids_) grid->SetSource(nullptr);
}

void VentrixWindow::Build() {
  ventrix::VentrixState& st = ventrix::State();
  for (const ControlRow& row : ControlRows()) {
    QWidget* parent = *row.parent ? widgets_.at(row.parent) : this;
    QWidget* w = nullptr;
    const QString caption = QString::fromStdString(row.caption);
    const std::string name = row.name;
    switch (row.kind) {
      case Kind::Panel: w = new QWidget(parent); break;
      case Kind::Frame: w = new QGroupBox(caption, parent); break;
      case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        if (name == "sbStepStatus") label->setFrameShape(QFrame::Panel);
        if (name == "lblNoStepView") label->setAlignment(Qt::AlignCenter);
        w = label;
        break;
      }
      case Kind::Button: {
        auto* button = new QPushButton(caption, parent);
        // The run buttons take their clicks while a run lets events through: Cancel reaches a
        // working step, and the engine itself refuses the other three until the step is done.
        if (BaseOf(name) == "cmdRunJob") button->setProperty(platform::kAllowDuringRun, true);
        QObject::connect(button, &QPushButton::clicked, this, [name] {
          if (BaseOf(name) == "cmdRunJob") {
            ventrix::gsRunButtonClick(IndexOf(name));
          } else {
            ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click);
          }
        });
        w = button;
        break;
      }
      case Kind::Check: {
        auto* box = new QCheckBox(caption, parent);
        QObject::connect(box, &QCheckBox::clicked, this, [name](bool on) {
          if (name == "chkShowAtRun") {
            ventrix::gsShowAtRunClick(on ? 1 : 0);
          } else if (name == "chkOKToSkip") {
            ventrix::gsOKToSkipClick(on ? 1 : 0);
          } else {
            ventrix::State().window[name].Value = on ? 1 : 0;
            ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click, {}, on ? 1 : 0);
          }
        });
        w = box;
        break;
      }
      case Kind::Option: {
        auto* option = new QRadioButton(caption, parent);
        option->setAutoExclusive(true);
        QObject::connect(option, &QRadioButton::clicked, this, [name] {
          if (BaseOf(name) == "optViewFiles") {
            ventrix::gsViewFilesClick(IndexOf(name));
          } else {
            // The model holds the group's choice as the window shows it: the next sync keeps it.
            ventrix::WindowModel& m = ventrix::State().window;
            const std::string base = BaseOf(name);
            for (int i = 0; m.Find(base + "(" + std::to_string(i) + ")") != nullptr; ++i)
              m[base + "(" + std::to_string(i) + ")"].Value = 0;
            m[name].Value = 1;
            ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click);
          }
        });
        w = option;
        break;
      }
      case Kind::Text: {
        auto* edit = new QLineEdit(parent);
        auto* keys = new TextBoxKeys(edit, name, [edit] { return edit->text().toStdString(); });
        QObject::connect(edit, &QLineEdit::textEdited, this, [name, keys](const QString& text) {
          const std::string t = text.toStdString();
          ventrix::State().window[name].Text = t;
          ventrix::gsPanelEvent(name, ventrix::PanelEvent::Change, t);
          // A text put in without a key (a paste from the box's menu) still reaches the
          // handlers that read the box on KeyUp.
          if (!keys->KeyHeld()) ventrix::gsPanelEvent(name, ventrix::PanelEvent::KeyUp, t);
        });
        w = edit;
        break;
      }
      case Kind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        auto* keys = new TextBoxKeys(memo, name, [memo] { return memo->toPlainText().toStdString(); });
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo, keys] {
          if (syncing_) return;
          const std::string t = memo->toPlainText().toStdString();
          ventrix::State().window[name].Text = t;
          ventrix::gsPanelEvent(name, ventrix::PanelEvent::Change, t);
          if (!keys->KeyHeld()) ventrix::gsPanelEvent(name, ventrix::PanelEvent::KeyUp, t);
        });
        w = memo;
        break;
      }
      case Kind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(name == "cmbGroupName" || name == "cmbFixtureNames");
        QObject::connect(combo, &QComboBox::activated, this, [name, combo](int index) {
          const std::string picked = combo->itemText(index).toStdString();
          // The model holds the entry picked: the next sync shows it, not the one before.
          ventrix::State().window[name].Text = picked;
          ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click, picked, index);
        });
        if (combo->isEditable())
          QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this, [name](const QString& text) {
            ventrix::gsPanelEvent(name, ventrix::PanelEvent::Change, text.toStdString());
          });
        w = combo;
        break;
      }
      case Kind::List: {
        auto* view = new QListView(parent);
        auto* model = new ModelListModel(name, view);
        view->setModel(model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lists_[name] = model;
        QObject::connect(view, &QListView::clicked, this, [name](const QModelIndex& i) {
          ventrix::State().window[name].Value = i.row();
          ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click, i.data().toString().toStdString(), i.row());
        });
        QObject::connect(view, &QListView::doubleClicked, this, [name](const QModelIndex& i) {
          ventrix::gsPanelEvent(name, ventrix::PanelEvent::DblClick, i.data().toString().toStdString(),
                                i.row());
        });
        if (name == "lstJobResults" || name == "lstSourcePreview" || name == "lstReadMe")
          view->viewport()->installEventFilter(this);
        w = view;
        break;
      }
      case Kind::Grid: {
        auto grid =
            std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"", "", "", "", ""}, parent);
        ventrix::StepGridSource* source = ventrix::GridSource(name);
        grid->SetSource(source);
        // A typed cell of a prompt grid goes to the step as a committed row; the grid reads its
        // rows again once the editor has closed (a new path adds the empty last row).
        platform::QtDataGrid* shown = grid.get();
        grid->SetCellEditing([source](int32_t column) { return source && source->CellEditable(column); },
                             [source, shown, name](int32_t row, int32_t column, const std::string& text) {
                               if (!source || !source->WriteCell(row, column, text)) return false;
                               QTimer::singleShot(0, shown->View(), [name] { ventrix::gsRefreshGrid(name); });
                               return true;
                             });
        grid->View()->setObjectName(QString::fromStdString(name));
        grid->View()->viewport()->installEventFilter(this);
        grid->View()->installEventFilter(this);
        grid->View()->horizontalHeader()->viewport()->installEventFilter(this);
        grid->View()->verticalHeader()->viewport()->installEventFilter(this);  // the record selectors
        w = grid->View();
        grids_[name] = std::move(grid);
        break;
      }
      case Kind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        w = bar;
        break;
      }
      case Kind::Picture: {
        // The margin note's logo: the program's icon at the picture's own size.
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignCenter);
        const QIcon icon = QApplication::windowIcon();
        if (!icon.isNull()) picture->setPixmap(icon.pixmap(HostPixels(row.w), HostPixels(row.h)));
        w = picture;
        break;
      }
      case Kind::Bar: {
        auto* bar = new QFrame(parent);
        const bool grey = name.rfind("pic", 0) == 0;
        bar->setAutoFillBackground(grey);
        if (grey) {
          QPalette p = bar->palette();
          p.setColor(QPalette::Window, Qt::gray);
          bar->setPalette(p);
          bar->hide();
        } else {
          bar->setCursor(name == "imgSplitter" ? Qt::SizeHorCursor : Qt::SizeVerCursor);
          bar->installEventFilter(this);
        }
        w = bar;
        break;
      }
    }
    w->setObjectName(QString::fromStdString(name));
    w->setGeometry(VentrixPixels(row.l, row.t, row.w, row.h));
    w->setProperty("designed", QRect(row.l, row.t, row.w, row.h));
    widgets_[name] = w;
  }
  // The job tree over the engine's tree; the template control in its panel.
  tree_ = std::make_unique<platform::QtTreeView>(st.jobTree, this);
  tree_->View()->setObjectName("tvJob");
  tree_->View()->setHeaderHidden(true);
  widgets_["tvJob"] = tree_->View();
  st.jobTree.events.Click = [](const platform::TreeNode& node) { ventrix::gsJobTreeNodeClick(node.Key()); };
  // A right press opens Edit Steps wherever it lands and leaves the selection where it is.
  st.jobTree.events.RightPress = [](const std::string&) { ventrix::gsJobTreeMouseDown(2); };
  rowlex_ = new RowlexWidget(st.translator, widgets_.at("picGridmere"));
  widgets_["Rowlex1"] = rowlex_;
  // The selected file's label opens the file prompt on a double click; a press on the print
  // panel outside its controls closes the panel's pick list.
  widgets_.at("lblPromptResult")->installEventFilter(this);
  widgets_.at("picPrintReport")->installEventFilter(this);
  for (const char* on : {"picSplitter", "picHSplitter", "imgSplitter", "imgHSplitter"})
    widgets_.at(on)->raise();
}

QWidget* VentrixWindow::Control(const std::string& name) const {
  auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QPushButton* VentrixWindow::RunButton(int index) const {
  return static_cast<QPushButton*>(Control("cmdRunJob(" + std::to_string(index) + ")"));
}

platform::QtDataGrid* VentrixWindow::Grid(const std::string& name) const {
  auto it = grids_.find(name);
  return it == grids_.end() ? nullptr : it->second.get();
}

void VentrixWindow::SetMenusModal(bool modal) { gMenusModal = modal; }

void VentrixWindow::ShowWindow() {
  const ventrix::WindowModel& m = ventrix::State().window;
  setGeometry(VentrixPixels(m.left, m.top, m.innerWidth, m.innerHeight));
  show();
  Relayout();
}

void VentrixWindow::HideWindow() { hide(); }

void VentrixWindow::CloseWindow() {
  closing_ = true;
  close();
}

void VentrixWindow::ModelChanged() { Sync(); }

void VentrixWindow::SizeFromWidget() {
  ventrix::WindowModel& m = ventrix::State().window;
  m.innerWidth = static_cast<int32_t>(width() * kTwipsPerHostPixel);
  m.innerHeight = static_cast<int32_t>(height() * kTwipsPerHostPixel);
  m.width = m.innerWidth + 120;
  m.height = m.innerHeight + 420;
}

void VentrixWindow::Relayout() {
  SizeFromWidget();
  ventrix::gsResizeMainWindow();
  Sync();
}

void VentrixWindow::Sync() {
  if (syncing_) return;
  syncing_ = true;
  ventrix::VentrixState& st = ventrix::State();
  const ventrix::WindowModel& m = st.window;
  if (!m.caption.empty())
    setWindowTitle(QString::fromStdString(m.caption));
  else
    setWindowTitle("Translator");
  // The template control fills its panel.
  const rowlex::RowlexLayout& control = st.translator.Layout();
  rowlex_->setGeometry(VentrixPixels(0, 0, control.Width, control.Height));
  for (auto& [name, w] : widgets_) {
    if (name == "Rowlex1") continue;
    const ventrix::WindowControl* c = m.Find(name);
    if (!c) continue;
    if (name == "imgLogo") {
      // The logo lives in the margin note (shown and hidden with it), placed in the frame's own
      // coordinates from the window's.
      if (const ventrix::WindowControl* frame = m.Find("frameMarginNote"))
        w->setGeometry(VentrixPixels(c->Left - frame->Left, c->Top - frame->Top, c->Width, c->Height));
      continue;
    }
    const bool panel = name.rfind("pic", 0) == 0 && name != "picSplitter" && name != "picHSplitter";
    const bool pickList = name == "lstPrompt" || name == "lstPrintReport" || name == "lstSaveToDB";
    if (pickList) {
      // A pick list keeps its size and opens below the pressed cell, over the grid.
      w->move(HostPixels(c->Left), HostPixels(c->Top));
      w->raise();
    } else if (c->Width > 0 || c->Height > 0 || panel) {
      w->setGeometry(VentrixPixels(c->Left, c->Top, c->Width, c->Height));
    }
    if (panel) {
      w->setVisible(c->Left > -10000 && c->Width > 0 && c->Height > 0);
    } else if (name != "picSplitter" && name != "picHSplitter") {
      w->setVisible(c->Visible);
    }
    w->setEnabled(c->Enabled);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(QString::fromStdString(name == "sbStepStatus" ? c->Text : c->Caption));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (!c->Caption.empty()) button->setText(QString::fromStdString(c->Caption));
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      box->setChecked(c->Value != 0);
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
      if (c->Value != 0) option->setChecked(true);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      if (edit->text().toStdString() != c->Text) edit->setText(QString::fromStdString(c->Text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      if (memo->toPlainText().toStdString() != c->Text) memo->setPlainText(QString::fromStdString(c->Text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const std::vector<std::string>& items = name == "cmbJobs" ? st.jobCombo : c->Items;
      if (combo->count() != static_cast<int>(items.size())) {
        combo->clear();
        for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
      }
      const std::string& text = name == "cmbJobs" ? st.jobComboText : c->Text;
      if (!text.empty()) {
        combo->setCurrentText(QString::fromStdString(text));
      } else if (name == "cmbSelection") {
        combo->setCurrentIndex(-1);  // no job picked: the one shown is the one "Add Job" takes
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      // The margin note takes the running step's heading, empty ones too.
      if (!c->Caption.empty() || name == "frameMarginNote")
        group->setTitle(QString::fromStdString(c->Caption));
    } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
      const int maximum = std::max(c->Maximum, 0);
      bar->setRange(0, maximum);
      bar->setValue(std::clamp(c->Value, 0, maximum));
    }
  }
  // The drag's grey bars.
  for (const char* bar : {"picSplitter", "picHSplitter"}) {
    const bool vertical = std::string(bar) == "picSplitter";
    QWidget* w = widgets_.at(bar);
    const bool shown = drag_.BarVisible() && drag_.Vertical() == vertical;
    if (shown)
      w->setGeometry(VentrixPixels(drag_.Bar().Left, drag_.Bar().Top, drag_.Bar().Width, drag_.Bar().Height));
    w->setVisible(shown);
  }
  for (auto& [name, list] : lists_) {
    list->Reset();
    if (const ventrix::WindowControl* c = m.Find(name); c && name == "lstSourcePreview") {
      auto* view = static_cast<QListView*>(widgets_.at(name));
      if (c->Value >= 0 && c->Value < list->rowCount()) {
        view->setCurrentIndex(list->index(c->Value));
        view->scrollTo(list->index(std::min(c->TopIndex, list->rowCount() - 1)),
                       QAbstractItemView::PositionAtTop);
      }
      if (const size_t comma = c->Text.find(','); comma != std::string::npos)
        view->setFont(
            QFont(QString::fromStdString(c->Text.substr(0, comma)), std::atoi(c->Text.c_str() + comma + 1)));
    }
  }
  for (auto& [name, grid] : grids_) {
    const ventrix::WindowControl* c = m.Find(name);
    // The grid has its source's columns, headed by the captions its step gave them.
    if (const ventrix::StepGridSource* source = ventrix::GridSource(name)) {
      std::vector<std::string> captions = source->ColumnCaptions();
      bool same = static_cast<int32_t>(captions.size()) == grid->ColumnCount();
      for (size_t i = 0; same && i < captions.size(); ++i)
        same = grid->ColumnCaption(static_cast<int32_t>(i)) == captions[i];
      if (!same) grid->SetColumns(std::move(captions));
    }
    if (c) {
      QTableView* view = grid->View();
      for (size_t i = 0; i < c->ColumnWidths.size(); ++i)
        view->setColumnWidth(static_cast<int>(i), HostPixels(c->ColumnWidths[i]));
      for (size_t i = 0; i < c->ColumnHidden.size(); ++i)
        view->setColumnHidden(static_cast<int>(i), c->ColumnHidden[i]);
    }
    const void* step = st.gCurrentJob ? st.gCurrentJob->CurrentClass : nullptr;
    const GridRead read{ventrix::gfGridRefreshCount(name), step, grid->View()->isVisible()};
    const bool stale = !(gridReads_[name] == read);
    gridReads_[name] = read;
    if (read.shown && stale) {
      grid->Refresh();
      // The grid comes back to the engine's current row (a refresh goes back to the top).
      if (c && c->Value > 0 && !grid->SetRow(c->Value)) grid->SetFirstRow(std::to_string(c->Value));
    }
  }
  rowlex_->Refresh();
  // A focus the engine asked for, once the controls are shown or hidden as the model says.
  if (!st.window.focus.empty()) {
    if (QWidget* w = Control(st.window.focus)) w->setFocus(Qt::OtherFocusReason);
    st.window.focus.clear();
  }
  syncing_ = false;
}

void VentrixWindow::resizeEvent(QResizeEvent*) {
  if (syncing_) return;
  Relayout();
}

void VentrixWindow::moveEvent(QMoveEvent*) {
  ventrix::WindowModel& m = ventrix::State().window;
  m.left = static_cast<int32_t>(x() * kTwipsPerHostPixel);
  m.top = static_cast<int32_t>(y() * kTwipsPerHostPixel);
}

void VentrixWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) ventrix::State().window.minimised = isMinimized();
  QWidget::changeEvent(event);
}

void VentrixWindow::keyPressEvent(QKeyEvent* event) {
  // Esc stops a running translation job as its Cancel button does (the same question first).
  if (event->key() == Qt::Key_Escape && ventrix::State().gRunInProgress) {
    ventrix::gsRunButtonClick(0);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void VentrixWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  if (!ventrix::gfMainWindowQueryClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // The unload releases this window: after the close has finished.
  QTimer::singleShot(0, [] { ventrix::gsUnloadMainWindow(); });
}

bool VentrixWindow::eventFilter(QObject* watched, QEvent* event) {
  ventrix::WindowModel& m = ventrix::State().window;
  const std::string name = watched->objectName().toStdString();
  auto* widget = qobject_cast<QWidget*>(watched);
  // The splitters.
  if (name == "imgSplitter" || name == "imgHSplitter") {
    const bool vertical = name == "imgSplitter";
    const ventrix::WindowControl& image = m[name];
    const ventrix::TwipRect rect{static_cast<int32_t>(image.Left), static_cast<int32_t>(image.Top),
                                 static_cast<int32_t>(image.Width), static_cast<int32_t>(image.Height)};
    if (event->type() == QEvent::MouseButtonPress) {
      drag_.MouseDown(vertical, rect);
      Sync();
      return true;
    }
    if (event->type() == QEvent::MouseMove && drag_.Dragging()) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const double within = (vertical ? mouse->position().x() : mouse->position().y()) * kTwipsPerHostPixel;
      drag_.MouseMove(static_cast<int32_t>(within), rect, m.width, m.innerHeight);
      Sync();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      int32_t x = m.splitterX, y = m.splitterY;
      // The vertical splitter let go over the job tree is a drop on the tree, which also keeps
      // the tree's next node click from showing a step.
      QWidget* tree = tree_->View();
      const QPoint over = tree->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      const bool onTree = vertical && tree->isVisible() && tree->rect().contains(over);
      if (drag_.MouseUp(x, y)) {
        if (onTree)
          ventrix::gsJobTreeSplitterDrop(x);
        else
          ventrix::gsSizeControls(x, y);
      }
      Sync();
      return true;
    }
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::FocusOut ||
        event->type() == QEvent::Hide) {
      drag_.Lost();
      Sync();
    }
    return false;
  }
  if (name == "lblPromptResult" && event->type() == QEvent::MouseButtonDblClick) {
    ventrix::gsPanelEvent(name, ventrix::PanelEvent::DblClick);
    Sync();
    return true;
  }
  if (name == "picPrintReport" && event->type() == QEvent::MouseButtonPress) {
    ventrix::gsPanelEvent(name, ventrix::PanelEvent::Click);
    Sync();
    return false;
  }
  // The lists of the lower right area: the View menu on a right-button release.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && widget && widget->parentWidget() &&
      lists_.count(widget->parentWidget()->objectName().toStdString())) {
    PopupMenu("View");
    return true;
  }
  // The grids.
  QWidget* gridView =
      widget && widget->parentWidget() && grids_.count(widget->parentWidget()->objectName().toStdString())
          ? widget->parentWidget()
          : (grids_.count(name) ? widget : nullptr);
  // A column header's viewport: its header's view is the grid.
  const bool header = !gridView && widget && widget->parentWidget() && widget->parentWidget()->parentWidget() &&
                      grids_.count(widget->parentWidget()->parentWidget()->objectName().toStdString());
  if (header) gridView = widget->parentWidget()->parentWidget();
  if (!gridView) return false;
  const std::string grid = gridView->objectName().toStdString();
  auto* view = static_cast<QTableView*>(gridView);
  if (header) {
    // A press on the column headers is a press on no row, in the column under the mouse: the
    // grid's pick list closes. One on a record selector is a press on its row left of the first
    // column.
    if (event->type() == QEvent::MouseButtonPress) {
      const int first = std::max(view->rowAt(0), 0);
      const bool selector = widget->parentWidget() == view->verticalHeader();
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      const int row = selector ? view->rowAt(at.y()) : -1;
      const int column = selector ? -1 : view->horizontalHeader()->logicalIndexAt(at.x());
      ventrix::gsGridMouseDown(grid, column, row < 0 ? -1 : row - first, first, ventrix::GridCellGeometry{});
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && watched != gridView) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int column = view->columnAt(at.x());
    const int row = view->rowAt(at.y());
    const int first = view->rowAt(0);
    ventrix::GridCellGeometry cell;
    const QPoint origin = gridView->mapTo(gridView->parentWidget(), QPoint(0, 0));
    cell.gridLeft = static_cast<int32_t>(origin.x() * kTwipsPerHostPixel);
    cell.gridTop = static_cast<int32_t>(origin.y() * kTwipsPerHostPixel);
    const int headerWidth = view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0;
    const int headerHeight = view->horizontalHeader()->isVisible() ? view->horizontalHeader()->height() : 0;
    if (column >= 0)
      cell.columnLeft =
          static_cast<int32_t>((view->columnViewportPosition(column) + headerWidth) * kTwipsPerHostPixel);
    if (row >= 0) {
      cell.rowTop =
          static_cast<int32_t>((view->rowViewportPosition(row) + headerHeight) * kTwipsPerHostPixel);
      cell.rowHeight = static_cast<int32_t>(view->rowHeight(row) * kTwipsPerHostPixel);
    }
    const QModelIndex before = view->currentIndex();
    ventrix::gsGridMouseDown(grid, column, row < 0 ? -1 : row - std::max(first, 0), std::max(first, 0), cell);
    // The press makes the cell current: a new current cell of a prompt grid may name the source.
    if (row >= 0) ventrix::GridSource(grid)->RowCurrent(row);
    if (row >= 0 && column >= 0 && (before.row() != row || before.column() != column))
      ventrix::gsGridCurrentCellChanged(grid, view->model()->index(row, 0).data().toString().toStdString());
  } else if (event->type() == QEvent::MouseButtonDblClick && watched != gridView) {
    ventrix::gsGridDblClick(grid);
  } else if (event->type() == QEvent::KeyPress && watched == gridView) {
    auto* key = static_cast<QKeyEvent*>(event);
    platform::QtDataGrid* g = grids_.at(grid).get();
    if (key->key() == Qt::Key_Delete) {
      std::vector<std::string> selected;
      for (int32_t i = 0; i < g->SelBookmarkCount(); ++i) selected.push_back(g->SelBookmark(i));
      if (!selected.empty()) ventrix::gsGridDeleteRows(grid, selected);
      ventrix::gsGridKeyDown(grid, "Delete", !selected.empty());
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      ventrix::gsGridKeyDown(grid, "Esc", false);
      return true;
    }
    // Every other key is the grid's own; a move by key to another cell is a current-cell change.
    const QModelIndex before = view->currentIndex();
    static_cast<QObject*>(view)->event(event);
    const QModelIndex now = view->currentIndex();
    if (now.isValid() && now != before) {
      const int row = now.row(), column = now.column();
      ventrix::GridSource(grid)->RowCurrent(row);
      if (grid == "dbgLayers" || grid == "dbgDrill") m[grid].Value = row;  // its current row from now on
      ventrix::gsGridCurrentCellChanged(grid, view->model()->index(row, 0).data().toString().toStdString());
      // The grid read its rows again for the new source: the cell stays where the key put it.
      if (row < view->model()->rowCount() && column < view->model()->columnCount())
        view->selectionModel()->setCurrentIndex(view->model()->index(row, column), QItemSelectionModel::NoUpdate);
    }
    return true;
  }
  return false;
}

QMenu* VentrixWindow::MakeMenu(const std::string& menu) {
  auto* m = new QMenu(this);
  m->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [](QMenu* into, const std::string& caption, std::function<void()> action) {
    QAction* a = into->addAction(QString::fromStdString(caption));
    QObject::connect(a, &QAction::triggered, into, [action] { action(); });
    return a;
  };
  auto templatesView = [&](QMenu* into) {
    for (const char* item : {"Template Results", "Translation Errors", "Fields", "Debugger", "Go To Start",
                             "Go To End", "Go To Line", "Find"}) {
      QAction* a = add(into, item, [c = std::string(item)] { ventrix::gsTemplatesMenuCommand(c); });
      if (std::string(item) == "Debugger") {
        a->setCheckable(true);
        a->setChecked(ventrix::State().window["mnuTemplatesDebugger"].Value != 0);
      }
    }
  };
  const ventrix::WindowModel& model = ventrix::State().window;
  if (menu == "Edit Steps") {
    for (size_t i = 0; i < ventrix::kEditStepsItems.size(); ++i) {
      const std::string caption = ventrix::kEditStepsItems[i];
      const ventrix::WindowControl* state = model.Find("mnuJobEdit(" + std::to_string(i) + ")");
      if (caption == "-") {
        m->addSeparator();
        continue;
      }
      if (caption == "Add Step..") {
        QMenu* sub = m->addMenu("Add Step..");
        sub->setEnabled(!state || state->Enabled);
        for (size_t k = 0; k < ventrix::kAddStepItems.size(); ++k)
          add(sub, ventrix::kAddStepItems[k].caption,
              [k] { ventrix::gsAddJobStep(static_cast<int32_t>(k)); });
        continue;
      }
      QAction* a = add(m, caption, [caption] { ventrix::gsEditStepsCommand(caption); });
      if (state) {
        a->setEnabled(state->Enabled);
        a->setVisible(state->Visible);
      }
    }
  } else if (menu == "Templates" || menu == "Templates View") {
    if (menu == "Templates View") {
      templatesView(m);
    } else {
      templatesView(m->addMenu("View"));
      QMenu* run = m->addMenu("Run..");
      add(run, "Template", [] { ventrix::gsTemplatesMenuCommand("Run.. Template"); });
      add(run, "Compile", [] { ventrix::gsTemplatesMenuCommand("Run.. Compile"); });
      for (const char* item : {"Print Template Results", "Insert Line", "Delete Line", "Indent Line",
                               "Outdent Line", "Move Line Up", "Move Line Down"})
        add(m, item, [c = std::string(item)] { ventrix::gsTemplatesMenuCommand(c); });
    }
  } else if (menu == "View") {
    ventrix::gsEnableViewMenu();
    for (int i = 0; i < 3; ++i) {
      const ventrix::WindowControl* c = model.Find("mnuViewSource(" + std::to_string(i) + ")");
      QAction* a = add(m, c ? c->Caption : std::string(), [i] { ventrix::gsViewFilesClick(i); });
      a->setCheckable(true);
      if (c) {
        a->setChecked(c->Value != 0);
        a->setEnabled(c->Enabled);
      }
    }
    m->addSeparator();
    for (const char* item : {"Go To Line", "Copy Line", "Find", "Search And Replace"})
      add(m, item, [c = std::string(item)] {
        ventrix::gsViewMenuCommand(c);
        if (c == "Copy Line" && QApplication::clipboard())
          QApplication::clipboard()->setText(QString::fromStdString(ventrix::State().window.clipboardText));
      });
    QMenu* font = m->addMenu("Font");
    for (const char* item : {"Fixed System", "Courier New Size 8"})
      add(font, item, [c = std::string(item)] { ventrix::gsViewMenuCommand(c); });
  }
  return m;
}

void VentrixWindow::PopupMenu(const std::string& menu) {
  if (lastMenu_) lastMenu_->deleteLater();
  lastMenu_ = MakeMenu(menu);
  lastMenu_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (gMenusModal) lastMenu_->exec(QCursor::pos());
  Sync();
}

void VentrixWindow::SetOwner(QWidget* owner) {
  if (!owner) return;
  owner->winId();
  winId();
  if (QWindow* handle = windowHandle()) handle->setTransientParent(owner->windowHandle());
}

void RegisterVentrixWindow(std::function<QWidget*()> owner) {
  ventrix::RegisterWindowHost([owner] {
    auto window = std::make_unique<VentrixWindow>();
    if (owner) window->SetOwner(owner());
    return std::unique_ptr<ventrix::VentrixWindowHost>(std::move(window));
  });
}

}  // namespace qx
