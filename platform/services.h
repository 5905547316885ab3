#pragma once
// The platform services the libraries use, one set per process. Headless implementations are
// installed by default; the desktop program and the tests install their own. ResetServices()
// puts the headless defaults back (test fixtures call it).
#include <memory>

namespace platform {

class EventPump;
class MessageService;
class SettingsStore;

struct PlatformServices {
  std::shared_ptr<EventPump> pump;
  std::shared_ptr<MessageService> messages;
  std::shared_ptr<SettingsStore> settings;
  // The decimal character of the user's locale; "." by default, switchable in tests.
  char decimalSeparator = '.';
};

PlatformServices& Services();
void ResetServices();

}  // namespace platform
