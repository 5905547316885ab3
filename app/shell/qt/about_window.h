#pragma once
// The about window (frmAbout): title, version, description, legal notice and warning, the web
// and system information buttons and OK; its first display in a run is the start-up splash.
// The behaviour is the AboutBox's; this window shows it.
#include <QDialog>

#include "app/shell/about_box.h"

class QLabel;
class QPixmap;
class QPushButton;

namespace qx {

// The program's own logo (64 by 64 pixels), drawn by the program: the about window's and the tip
// window's picture.
QPixmap gfProgramLogo();

class AboutWindow : public QDialog {
 public:
  // Relabels itself from its tags and runs the load (which loads the main window, hidden).
  explicit AboutWindow(QWidget* owner, const VersionInfo& version = ProgramVersionInfo());

  AboutBox& Box() { return box_; }
  // The splash timer's tick (the timer runs on the program's timer clock).
  void TimerTick() { box_.Timer1_Timer(); }
  QLabel& LblVersion() { return *lblVersion_; }
  QLabel& LblTitle() { return *lblTitle_; }
  QLabel& LblDisclaimer() { return *lblDisclaimer_; }
  QLabel& Image1() { return *image1_; }
  QPushButton& CmdWeb() { return *cmdWeb_; }
  QPushButton& CmdSysInfo() { return *cmdSysInfo_; }
  QPushButton& CmdOK() { return *cmdOK_; }

 protected:
  // Whatever closes the window (OK, Esc, the close box, the timer) unloads the box.
  void closeEvent(QCloseEvent* event) override;
  void reject() override { box_.cmdOK_Click(); }

 private:
  void ShowTexts();
  AboutBox box_;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
  QLabel* lblDisclaimer_ = nullptr;
  QLabel* image1_ = nullptr;  // the program's logo
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdSysInfo_ = nullptr;
  QPushButton* cmdWeb_ = nullptr;
};

}  // namespace qx
