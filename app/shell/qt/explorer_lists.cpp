#include "app/shell/qt/explorer_lists.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/settings_list.h"
#include "app/shell/tool_windows.h"
#include "app/views/macro_tree_menu.h"
#include "platform/qt/qt_list_view.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

QString NotesText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// ---- Settings list ----

SettingsListPane::SettingsListPane(FormHost& host, std::function<void(int)> settingsMenu,
                                   std::function<void(int)> fixtureCommand, QWidget* parent)
    : QWidget(parent),
      host_(host),
      settingsMenu_(std::move(settingsMenu)),
      fixtureCommand_(std::move(fixtureCommand)),
      list_(std::make_unique<platform::ListView>()) {
  view_ = std::make_unique<platform::QtListView>(*list_, this);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(view_->View());
  gsInitSettingsList(*list_);
  list_->events.Click = [this](const platform::ListItem& item) {
    const std::string key = item.key;  // the click may refill the list
    lsvSettings_ItemClick(*this, key);
  };
  // A new or opened project shows its own files.
  modelFollower_ = CurrentSession().ModelChanged.Connect([this] { Refresh(); });
  Refresh();
}

SettingsListPane::~SettingsListPane() { list_->events = {}; }

void SettingsListPane::Refresh() { gsShowCurrentSettings(*list_); }

void SettingsListPane::ShowForm(const std::string& name) {
  FormRequest request;
  request.form = name;
  request.placement = FormPlacement::ShowForm;
  host_.OpenForm(request);
}

void SettingsListPane::RunFixtureMenuCommand(int32_t command) {
  // The main window's command refreshes this list, the view ports' progress bars and their
  // revision lists; without one only the list is shown again.
  if (fixtureCommand_)
    fixtureCommand_(command);
  else if (command == 4)
    Refresh();
}

void SettingsListPane::ShowPopupMenu(const std::string& name) {
  // The placement macro file menu belongs to the pop-up menus of the views; only the settings
  // file's menu is the window's own.
  if (name == "ProbeMacroFileMenu") {
    static CommonDialog macroDialog;
    RunProbeMacroFileMenu(macroDialog);
    Refresh();
    return;
  }
  if (name != "mnuSettingsFile") return;
  if (!popup_) {
    popup_ = new QMenu(this);
    popup_->setObjectName("mnuSettingsFile");
    const char* captions[] = {"Open Settings File", "Save Settings File"};
    for (int i = 0; i < 2; ++i)
      QObject::connect(popup_->addAction(QString::fromLatin1(captions[i])), &QAction::triggered, this,
                       [this, i] {
                         if (settingsMenu_) settingsMenu_(i);
                         Refresh();
                       });
  }
  popup_->popup(QCursor::pos());
}

void SettingsListPane::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void SettingsListPane::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// ---- Notes ----

NotesBox::NotesBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  QObject::connect(this, &QTextEdit::textChanged, this, [this] {
    if (!showing_) ProjectNotes().UserChanged(toPlainText().toStdString());
  });
  ShowPane();
}

NotesBox::~NotesBox() = default;

void NotesBox::ShowPane() {
  const NotesPane& pane = ProjectNotes();
  showing_ = true;
  if (toPlainText().toStdString() != pane.Text()) setPlainText(NotesText(pane.Text()));
  setEnabled(pane.Enabled());
  showing_ = false;
}

void NotesBox::keyPressEvent(QKeyEvent* event) {
  // Any key marks the project changed, also one that changes no text.
  ProjectNotes().UserKeyDown();
  QTextEdit::keyPressEvent(event);
}

NoteCountBar::NoteCountBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  count_ = new QLabel(this);
  count_->setObjectName("Count");
  created_ = new QLabel(this);
  created_->setObjectName("Created");
  addWidget(count_, 1);
  addWidget(created_, 1);
  ShowPane();
}

void NoteCountBar::ShowPane() {
  const NotesPane& pane = ProjectNotes();
  count_->setText(NotesText(pane.CountPanel()));
  created_->setText(NotesText(pane.CreatedPanel()));
}

void FollowProjectNotes(NotesBox* box, NoteCountBar* bar) {
  QPointer<NotesBox> b(box);
  QPointer<NoteCountBar> c(bar);
  ProjectNotes().changed = [b, c] {
    if (b) b->ShowPane();
    if (c) c->ShowPane();
  };
  ProjectNotes().UpdateNoteCount();
}

}  // namespace qx
