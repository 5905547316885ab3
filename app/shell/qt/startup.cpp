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

// A Qt time pattern as a strftime pattern: hours, minutes, seconds and AM/PM; a time zone and
// milliseconds are dropped with the blanks before them; quoted text stays as it is.
std::string StrftimePattern(const QString& pattern) {
  const bool twelve = pattern.contains(QLatin1Char('a'), Qt::CaseInsensitive);
  std::string out;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == QLatin1Char('\'')) {
      const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
      const QString literal = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
      for (const char ch : literal.toStdString()) out += ch == '%' ? std::string("%%") : std::string(1, ch);
      i = end < 0 ? pattern.size() : end + 1;
      continue;
    }
    const char ch = static_cast<char>(c.toLatin1());
    if (ch == 'h' || ch == 'H') {
      out += ch == 'h' && twelve ? "%I" : "%H";
    } else if (ch == 'm') {
      out += "%M";
    } else if (ch == 's') {
      out += "%S";
    } else if (ch == 'a' || ch == 'A') {
      out += "%p";
      if (i + run < pattern.size() && (pattern[i + run] == QLatin1Char('p') || pattern[i + run] == QLatin1Char('P')))
        ++run;
    } else if (ch == 't' || ch == 'z') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
    } else if (ch == '%') {
      out += std::string(static_cast<size_t>(run), '%') + std::string(static_cast<size_t>(run), '%');
      i += run;
      continue;
    } else {
      out += QString(run, c).toStdString();
    }
    i += run;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

void DetectTimeFormat() {
  const std::string pattern = StrftimePattern(QLocale().timeFormat(QLocale::LongFormat));
  platform::Services().timeFormat = pattern.empty() ? std::string("%X") : pattern;
}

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
  DetectTimeFormat();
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
