#pragma once
// The program's QApplication: an error that leaves an event handler is told to the user and the
// event ends there, so the program goes on instead of ending on an error nothing caught.
#include <QApplication>

namespace platform {

class TrappingApplication : public QApplication {
 public:
  // Qt takes the user's locale for the C library on Unix; numbers in files, programs and settings
  // are written and read with '.', and the program applies the user's separator itself, so the
  // numeric category goes back to "C" (a decimal comma locale would otherwise turn "C0.1250" into
  // "C0,1250" and read "0.5" as 0).
  TrappingApplication(int& argc, char** argv);

  // Delivers the event; a platform::Error or std::exception raised while it is handled is shown
  // through the message service (ShowError) and the event counts as not handled. A user's cancel
  // that no operation caught ends the event silently.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
