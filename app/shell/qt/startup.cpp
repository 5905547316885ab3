#include "app/shell/qt/startup.h"

#include <QLocale>

#include <cctype>
#include <exception>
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

namespace {

// The number the locale reads at the start of the text, as the system's own conversion reads
// it: a separator the locale does not use ends the number rather than failing it ("1000.01"
// reads 1000 where "," is the decimal separator). False only when no start of the text is a
// number.
bool LocaleLeadingFloat(const QLocale& locale, const QString& text, float& out) {
  for (qsizetype n = text.size(); n > 0; --n) {
    bool ok = false;
    const float value = locale.toFloat(text.left(n), &ok);
    if (ok) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace

void DetectDecimalSeparator() {
  ProgramState& d = Program();
  auto set = [&d](char separator) {
    d.gDecimalSeparator = separator;
    d.gPointDecimal = separator == '.';
    platform::Services().decimalSeparator = separator;
  };
  set('.');
  const QLocale locale;
  float point = 0;
  if (!LocaleLeadingFloat(locale, QStringLiteral("1000.01"), point) || point == 1000.01f) return;
  float comma = 0;
  if (LocaleLeadingFloat(locale, QStringLiteral("1000,01"), comma) && comma != 1000.01f) return;
  set(',');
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
      // An error of the load is told, and the start goes on with the window shown.
      try {
        main.LoadQuorvexXMLFile(entry);
      } catch (const std::exception& e) {
        platform::MsgBox(std::string("Could not open ") + entry + ": " + e.what(),
                         platform::MsgBoxStyle::Exclamation, kProgramTitle);
      } catch (...) {
        platform::MsgBox("Could not open " + entry + ".", platform::MsgBoxStyle::Exclamation, kProgramTitle);
      }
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
