// Our widget classes have no meta-object, so Qt's findChild<OurWidget*> takes any QWidget for one;
// the typed look-ups hand back only widgets of the asked class, by name or not.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_typed_children.h"

namespace platform {
namespace {

class PlainChild : public QWidget {};
class Marked : public QWidget {
 public:
  int value = 7;
};

TEST(TypedChildren, OnlyWidgetsOfTheAskedClassAreFound) {
  EnsureGuiApplication();
  QWidget parent;
  auto* label = new QLabel(&parent);
  label->setObjectName("same");
  auto* nested = new QWidget(&parent);
  auto* marked = new Marked;
  marked->setParent(nested);
  marked->setObjectName("same");

  // Qt's look-up by name meets the label first; without a meta-object of its own, findChild<Marked*>
  // would hand the label back as a Marked (undefined behaviour, so it is not called here).
  EXPECT_EQ(parent.findChild<QWidget*>("same"), label);

  EXPECT_EQ(FindTypedChild<Marked>(parent), marked);
  EXPECT_EQ(FindTypedChild<Marked>(parent, "same"), marked);
  EXPECT_EQ(FindTypedChild<Marked>(parent, "other"), nullptr);
  EXPECT_EQ(FindTypedChild<PlainChild>(parent), nullptr);
  ASSERT_EQ(FindTypedChildren<Marked>(parent).size(), 1);
  EXPECT_EQ(FindTypedChildren<Marked>(parent).front()->value, 7);
  EXPECT_EQ(FindTypedChildren<QLabel>(parent).size(), 1);
}

}  // namespace
}  // namespace platform
