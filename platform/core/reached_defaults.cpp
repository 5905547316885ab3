#include "platform/core/reached_defaults.h"

#include <mutex>
#include <set>

namespace platform {

namespace {

struct ReachedList {
  std::mutex lock;
  std::set<std::string> names;
};

ReachedList& List() {
  static ReachedList list;
  return list;
}

}  // namespace

void NoteReachedDefault(const char* name) {
  ReachedList& list = List();
  std::lock_guard<std::mutex> guard(list.lock);
  list.names.insert(name == nullptr ? std::string() : std::string(name));
}

std::vector<std::string> ReachedDefaults() {
  ReachedList& list = List();
  std::lock_guard<std::mutex> guard(list.lock);
  return {list.names.begin(), list.names.end()};
}

void ClearReachedDefaults() {
  ReachedList& list = List();
  std::lock_guard<std::mutex> guard(list.lock);
  list.names.clear();
}

}  // namespace platform
