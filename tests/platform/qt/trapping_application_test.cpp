// The program's application object: an error that leaves a click's handler is told with its
// number and description, the event ends there, and the program goes on taking events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/error.h"
#include "platform/qt/qt_app.h"
#include "platform/ui/messages.h"

namespace {

void PostPressAndRelease(QWidget& w) {
  const QPointF at(w.width() / 2.0, w.height() / 2.0);
  const QPointF global = w.mapToGlobal(at);
  QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                  Qt::NoButton, Qt::NoModifier));
}

TEST(TrappingApplicationTest, AnErrorLeavingAClickIsToldAndTheProgramGoesOn) {
  platform::EnsureGuiApplication();
  const struct {
    std::function<void()> raise;
    const char* told;  // nullptr: nothing is shown
  } cases[] = {
      {[] { platform::Raise(platform::err::kOverflow, "gfConvUnits"); }, "Error 6: Overflow"},
      {[] { throw platform::Error(1004, "Devices", "Error Saving Circuit Board"); },
       "Error 1004: Error Saving Circuit Board"},
      {[] { throw std::length_error("vector too long"); }, "Error: vector too long"},
      {[] { throw platform::Cancelled(); }, nullptr},
  };
  for (const auto& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // Qt's own frames are built without unwinding: the error passing through them leaves a few
    // bytes of the event and of the button's guarded pointers behind, a cost of trapping at the
    // event boundary, not a leak of ours.
    __lsan::ScopedDisabler qtFramesUnwound;
#endif
    auto messages = platform::UseScriptedMessages();
    QPushButton button("Go");
    button.resize(80, 24);
    button.show();
    int clicks = 0;
    bool raising = true;
    QObject::connect(&button, &QPushButton::clicked, [&] {
      ++clicks;
      if (raising) c.raise();
    });
    PostPressAndRelease(button);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    if (c.told) {
      ASSERT_EQ(messages->Shown().size(), 1u) << c.told;
      EXPECT_EQ(messages->Last().text, c.told);
      EXPECT_EQ(platform::IconOf(messages->Last().style), platform::MsgBoxStyle::Critical);
    } else {
      EXPECT_TRUE(messages->Shown().empty());
    }
    // The button was left pressed by the raise; the next click still reaches its handler.
    raising = false;
    button.setDown(false);
    PostPressAndRelease(button);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 2) << (c.told ? c.told : "cancel");
    EXPECT_EQ(messages->Shown().size(), c.told ? 1u : 0u);
  }
}

}  // namespace

// Under a user locale with a decimal comma the C library still writes and reads numbers with '.'
// once the application exists: drill programs, settings and exports depend on it. The check runs in
// a fresh process so that the application is made there, under that locale.
TEST(TrappingApplicationTest, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  const char* was = std::setlocale(LC_ALL, nullptr);
  const std::string saved = was ? was : "C";
  const bool haveComma = std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
  std::setlocale(LC_ALL, saved.c_str());
  if (!haveComma) GTEST_SKIP() << "the de_DE.utf8 locale is not installed here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "de_DE.utf8", 1);
        platform::EnsureGuiApplication();
        char text[32];
        std::snprintf(text, sizeof text, "C%.4f", 0.125);
        const bool written = std::strcmp(text, "C0.1250") == 0;
        const bool read = std::strtod("0.5", nullptr) == 0.5;
        std::fprintf(stderr, "%s %s", text, read ? "read" : "misread");
        std::exit(written && read ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "C0.1250 read");
}
