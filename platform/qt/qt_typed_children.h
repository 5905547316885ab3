#pragma once
// Our widget classes carry no meta-object of their own (the program is built without moc), so
// QObject::findChild<OurWidget*> matches any QWidget. These look-ups check the C++ type instead.
#include <QList>
#include <QObject>
#include <QString>

namespace platform {

template <class T>
QList<T*> FindTypedChildren(const QObject& parent, const QString& name = {}) {
  QList<T*> found;
  for (QObject* child : parent.findChildren<QObject*>(name))
    if (auto* typed = dynamic_cast<T*>(child)) found.append(typed);
  return found;
}

template <class T>
T* FindTypedChild(const QObject& parent, const QString& name = {}) {
  for (QObject* child : parent.findChildren<QObject*>(name))
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  return nullptr;
}

}  // namespace platform
