#pragma once
// A C library locale of decimal commas for the life of the object, for the tests of numbers that
// must read and write "." whatever the locale. The locale in force before is given back when the
// object goes, however the test ends (a failed assertion returns early), so that no later test in
// the process runs in it. Ok() is false where the machine has no such locale (scripts/setup.sh
// makes de_DE.UTF-8); the category is then unchanged.
#include <clocale>
#include <string>

namespace quorvex::test {

class CommaLocale {
 public:
  explicit CommaLocale(int category = LC_NUMERIC) : category_(category) {
    const char* before = std::setlocale(category_, nullptr);
    previous_ = before ? before : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
      if (std::setlocale(category_, name) && std::localeconv()->decimal_point[0] == ',') {
        name_ = name;
        return;
      }
    }
    std::setlocale(category_, previous_.c_str());
  }
  ~CommaLocale() { std::setlocale(category_, previous_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool Ok() const { return !name_.empty(); }
  // The locale in force (empty without one).
  const std::string& Name() const { return name_; }

 private:
  int category_;
  std::string previous_;
  std::string name_;
};

}  // namespace quorvex::test
