#include "app/shell/qt/startup.h"

#include <QLocale>

#include <cctype>
#include <string>

#include "app/base/command_line.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/ventrix_window.h"
#include "platform/archive/stale_unpack_folders.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

struct Forms {
  std::unique_ptr<class MainWindow> main;  // "class": MainWindow() is also the services' function
  std::unique_ptr<AboutWindow> about;
};

Forms& TheForms() {
  static Forms forms;
  return forms;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return lower(text).find(lower(word)) != std::string::npos;
}

}  // namespace

void DetectDecimalSeparator() {
  ProgramState& d = Program();
  d.gDecimalSeparator = '.';
  d.gPointDecimal = true;
  const QLocale locale;
  bool ok = false;
  const float point = locale.toFloat(QStringLiteral("1000.01"), &ok);
  if (!ok || point == 1000.01f) {
    platform::Services().decimalSeparator = '.';
    return;
  }
  const float comma = locale.toFloat(QStringLiteral("1000,01"), &ok);
  if (ok && comma != 1000.01f) return;
  d.gDecimalSeparator = ',';
  d.gPointDecimal = false;
  platform::Services().decimalSeparator = ',';
}

class MainWindow& frmMain() {
  auto& f = TheForms();
  if (!f.main) f.main = std::make_unique<class MainWindow>();
  return *f.main;
}

bool MainWindowLoaded() { return TheForms().main != nullptr; }

AboutWindow* SplashWindow() { return TheForms().about.get(); }

void UnloadForms() {
  auto& f = TheForms();
  f.about.reset();
  if (f.main) f.main->Form_Unload();
  f.main.reset();
}

void RegisterEngineWindow() {
  RegisterVentrixWindow([]() -> QWidget* { return MainWindowLoaded() ? &frmMain() : nullptr; });
}

void Main(std::string_view commandLine) {
  ProgramState& d = Program();
  DetectDecimalSeparator();
  d.settingsApp = "Quorvex";
  gsAdoptEarlierSettings();
  d.splashPending = true;
  d.gsWebAddress = kMakerWebAddress;
  d.gsWebCaption = kMakerWebCaption;
  // Unpacking folders of imports that a killed run could not remove.
  platform::SweepStaleUnpackFolders();
  RegisterEngineWindow();
  const std::vector<std::string> args = gsSplitCommandLine(commandLine);
  // A named file that is missing or empty is said so, as a file that cannot be read is.
  if (const std::string problem = gfCommandLineFileProblem(commandLine); !problem.empty())
    platform::MsgBox(problem, platform::MsgBoxStyle::Exclamation, kProgramTitle);
  for (const std::string& entry : args) {
    if (ContainsNoCase(entry, "OpenMaximized")) {
      frmMain().setWindowState(Qt::WindowMaximized);
    } else if (gfFileExistsNotEmpty(entry)) {
      class MainWindow& main = frmMain();
      d.gbMainFormReady = true;
      main.show();
      main.LoadQuorvexXMLFile(entry);
      gsSaveFolderSetting(entry, "DefaultFixtureDir");
    }
  }
  if (!MainWindowLoaded() || !frmMain().isVisible()) {
    auto& f = TheForms();
    f.about = std::make_unique<AboutWindow>(&frmMain());
    f.about->show();
    d.gbMainFormReady = true;
  }
}

}  // namespace qx
