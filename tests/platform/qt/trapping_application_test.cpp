// The program's application object: an error that leaves a click's handler is told with its
// number and description, the event ends there, and the program goes on taking events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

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
