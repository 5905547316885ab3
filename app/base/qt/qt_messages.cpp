#include "app/base/qt/qt_messages.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "app/base/dialog_title.h"
#include "app/base/help_viewer.h"
#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "app/base/qt/help_window.h"
#include "app/base/qt/list_choice_window.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_popup_menu.h"
#include "platform/qt/qt_print_dialog.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/qt/qt_view_copy.h"
#include "platform/services.h"
#include "platform/ui/curl_downloader.h"
#include "platform/ui/desktop.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/timer.h"
#include "platform/ui/web.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

QString MessageQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QMessageBox::StandardButton ButtonOf(MsgBoxResult r) {
  switch (r) {
    case MsgBoxResult::OK: return QMessageBox::Ok;
    case MsgBoxResult::Cancel: return QMessageBox::Cancel;
    case MsgBoxResult::Abort: return QMessageBox::Abort;
    case MsgBoxResult::Retry: return QMessageBox::Retry;
    case MsgBoxResult::Ignore: return QMessageBox::Ignore;
    case MsgBoxResult::Yes: return QMessageBox::Yes;
    case MsgBoxResult::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// The window a prompt opens over: the active modal window, else the active window; a tool window
// it owns stays above it on the desktop, so a shown one (the last, then its own) is taken instead,
// or the prompt would open behind the window whose command asked.
QWidget* PromptOwner() {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  for (QWidget* above = owner; above;) {
    owner = above;
    above = nullptr;
    for (QObject* child : owner->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && w->isWindow() && w->windowType() == Qt::Tool && w->isVisible() && !w->isMinimized()) above = w;
    }
  }
  return owner;
}

// Every box names the program (Qt would show the executable's name for an empty title).
QString DialogTitle(std::string_view title) { return MessageQ(gfDialogTitle(title)); }

// "Text (*.txt)|*.txt|All (*.*)|*.*" as a Qt filter: the descriptions, which carry the patterns.
QString QtFilter(const std::string& filter) {
  QStringList parts = MessageQ(filter).split('|');
  QStringList out;
  for (int i = 0; i < parts.size(); i += 2) out << parts[i];
  return out.join(QStringLiteral(";;"));
}

platform::FileAnswer File(const platform::FilePrompt& p, bool save) {
  QString start = MessageQ(p.initialDir);
  if (!p.fileName.empty()) start = start.isEmpty() ? MessageQ(p.fileName) : start + '/' + MessageQ(p.fileName);
  QFileDialog dialog(PromptOwner(), DialogTitle(p.title), start, QtFilter(p.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !p.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !p.askBeforeReplacing) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // A name typed without an extension gets the prompt's, before the dialog asks about replacing.
  if (save && !p.defaultExt.empty()) dialog.setDefaultSuffix(MessageQ(p.defaultExt));
  const QStringList filters = dialog.nameFilters();
  if (p.filterIndex >= 1 && p.filterIndex <= filters.size()) dialog.selectNameFilter(filters[p.filterIndex - 1]);
  platform::FileAnswer a;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return a;
  const QString chosen = dialog.selectedFiles().front();
  a.cancelled = chosen.isEmpty();
  a.fileName = chosen.toStdString();
  const qsizetype filter = filters.indexOf(dialog.selectedNameFilter());
  a.filterIndex = filter >= 0 ? static_cast<int32_t>(filter) + 1 : 1;
  return a;
}

}  // namespace

MsgBoxResult QtMessages::MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) {
  QMessageBox box(PromptOwner());
  box.setText(MessageQ(text));
  box.setWindowTitle(DialogTitle(title));
  switch (platform::IconOf(style)) {
    case MsgBoxStyle::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgBoxStyle::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBoxStyle::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBoxStyle::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const std::vector<MsgBoxResult> answers = platform::ButtonAnswers(style);
  for (size_t i = 0; i < answers.size(); ++i) {
    QPushButton* b = box.addButton(ButtonOf(answers[i]));
    if (static_cast<int32_t>(i) + 1 == platform::DefaultButtonOf(style)) box.setDefaultButton(b);
  }
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (MsgBoxResult r : answers)
    if (ButtonOf(r) == clicked) return r;
  return answers.size() > 1 ? MsgBoxResult::Cancel : answers.front();
}

std::string QtMessages::InputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(PromptOwner(), DialogTitle(title), MessageQ(prompt),
                                             QLineEdit::Normal, MessageQ(defaultText), &ok);
  return ok ? text.toStdString() : std::string();
}

platform::FileAnswer QtMessages::OpenFile(const platform::FilePrompt& prompt) { return File(prompt, false); }
platform::FileAnswer QtMessages::SaveFile(const platform::FilePrompt& prompt) { return File(prompt, true); }

platform::ColorAnswer QtMessages::ChooseColor(int32_t initialColor) {
  const QColor start(initialColor & 0xFF, (initialColor >> 8) & 0xFF, (initialColor >> 16) & 0xFF);
  const QColor c = QColorDialog::getColor(start, PromptOwner());
  platform::ColorAnswer a;
  a.cancelled = !c.isValid();
  a.color = a.cancelled ? initialColor : (c.red() | (c.green() << 8) | (c.blue() << 16));
  return a;
}

platform::ListAnswer QtMessages::ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                               std::string_view noSelection) {
  ListChoiceWindow window(std::string(title), items, std::string(noSelection), PromptOwner());
  return window.Choose();
}

platform::PopupAnswer QtMessages::PopupMenu(const platform::PopupRequest& request) {
  return platform::ExecPopupMenu(request, QApplication::activeWindow());
}

platform::FontAnswer QtMessages::ChooseFont(const platform::FontSpec& initialFont, int32_t initialColor) {
  // No font dialog in the program yet: the font stays as it is.
  platform::FontAnswer a;
  a.font = initialFont;
  a.color = initialColor;
  a.cancelled = true;
  return a;
}

std::vector<void (*)()>& DesktopServiceInstallers() {
  static std::vector<void (*)()> installers;
  return installers;
}

void InstallDesktopServices() {
  platform::Services().messages = std::make_shared<QtMessages>();
  // The system clipboard, beep and screen; Copy in the grids, lists and report boxes.
  platform::SetDesktop(std::make_shared<platform::QtDesktop>());
  platform::InstallViewCopy();
  // The installed printers (with the PDF printer, which writes into the user's data folder),
  // the printer dialog, the browser, the download transport and the document viewer of the desktop.
  try {
    const std::string folder = gfGetUserDataFolder();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (!folder.empty() && !ec)
      platform::Services().printers = std::make_shared<platform::QtPrinterList>(folder + "/Printout.pdf");
  } catch (const std::exception&) {
    // Without a writable data folder the program keeps the headless printer list.
  }
  platform::PrintDialog() = std::make_shared<platform::QtPrintDialog>();
  platform::Opener() = std::make_shared<platform::QtUrlOpener>();
  platform::Downloader() = std::make_shared<platform::CurlDownloader>();
  SetHelpViewer(std::make_shared<QtHelpViewer>());
  for (const auto& install : DesktopServiceInstallers()) install();
  static QElapsedTimer elapsed;
  static int64_t advanced = 0;
  elapsed.start();
  advanced = 0;
  auto* tick = new QTimer(QCoreApplication::instance());
  QObject::connect(tick, &QTimer::timeout, [] {
    const int64_t now = elapsed.elapsed();
    platform::Clock().Advance(now - advanced);
    advanced = now;
  });
  tick->start(20);
}

}  // namespace qx
