#pragma once
// The platform services the libraries use, one set per process. Headless implementations are
// installed by default; the desktop program and the tests install their own. ResetServices()
// puts the headless defaults back (test fixtures call it).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class EventPump;
class MessageService;
class PrinterList;
class SettingsStore;

// The screen the program shows on (its size sets the size of marks drawn at every zoom).
struct ScreenInfo {
  int32_t pixelWidth = 1024;  // 15360 twips at 96 pixels per inch
  double pixelsPerInch = 96;
};

struct PlatformServices {
  std::shared_ptr<EventPump> pump;
  std::shared_ptr<MessageService> messages;
  std::shared_ptr<SettingsStore> settings;
  std::shared_ptr<PrinterList> printers;
  // The decimal character of the user's locale; "." by default, switchable in tests.
  char decimalSeparator = '.';
  // The time-of-day form of the user's locale as a strftime pattern: "%X", the C library's time
  // representation, which follows the locale the program starts in; switchable in tests.
  std::string timeFormat = "%X";
  ScreenInfo screen;
};

PlatformServices& Services();
void ResetServices();

}  // namespace platform
