/*
 * Copies a window's widget tree into a ResForm that knows nothing of Qt, has the ResForm overload
 * of SetFormCaptionFromTag relabel that copy, and writes the texts back to the widgets. Collect
 * and AddMenu append a control and its Binding together, so the same index in both lists means the
 * same widget or action. The write-back pairs them by that index alone.
 */
#include "app/base/qt/form_captions_qt.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/base/form_captions.h"

namespace qx {

namespace {

// Texts travel as Latin-1, one byte to a character, so a text comes back from Std and Q unchanged
// only if all its characters are in Latin-1.
std::string Std(const QString& text) { return text.toLatin1().toStdString(); }
QString Q(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing property gives an empty string, not nullopt, so the result can be dereferenced without
// a check.
std::optional<std::string> TagOf(const QObject* object) {
  const QVariant tag = object->property("Tag");
  return tag.isValid() ? Std(tag.toString()) : std::string();
}

// One control of the form and how its texts go back once relabelled.
struct Binding {
  // Takes the relabelled control with this binding's index. The lambdas hold plain pointers to
  // widgets and actions, which is enough because the bindings last only for one call of
  // SetFormCaptionFromTag.
  std::function<void(const qsb::ResFormControl&)> apply;
};

// Menus already relabelled: a submenu is reached through its parent's action and may also be a
// child widget of the window.
using SeenMenus = std::unordered_set<const QMenu*>;

// A menu, its items and, through the items that open one, its submenus at every depth.
void AddMenu(QMenu* menu, qsb::ResForm& form, std::vector<Binding>& bindings, SeenMenus& seen) {
  // A menu met again by the other route adds neither a control nor a binding, so its title and
  // items are entered once.
  if (!seen.insert(menu).second) return;
  qsb::ResFormControl c;
  c.Name = Std(menu->objectName());
  c.TypeName = "Menu";
  c.Caption = Std(menu->title());
  form.Controls.push_back(c);
  bindings.push_back({[menu](const qsb::ResFormControl& r) { menu->setTitle(Q(*r.Caption)); }});
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (QMenu* sub = action->menu()) {
      // An action that opens a submenu is entered through that menu's title, not as an item of its
      // own as well.
      AddMenu(sub, form, bindings, seen);
      continue;
    }
    qsb::ResFormControl item;
    item.Name = Std(action->objectName());
    item.TypeName = "Menu";
    item.Caption = Std(action->text());
    form.Controls.push_back(item);
    bindings.push_back({[action](const qsb::ResFormControl& r) { action->setText(Q(*r.Caption)); }});
  }
}

void Collect(QObject* parent, qsb::ResForm& form, std::vector<Binding>& bindings, SeenMenus& seen) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Layouts, actions and other children that are not widgets are passed over, along with
    // whatever hangs below them.
    if (!widget) continue;
    qsb::ResFormControl c;
    c.Name = Std(widget->objectName());
    c.Tag = TagOf(widget);
    c.ToolTipText = Std(widget->toolTip());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      c.TypeName = "Label";
      c.Caption = Std(label->text());
      form.Controls.push_back(c);
      bindings.push_back({[label](const qsb::ResFormControl& r) { label->setText(Q(*r.Caption)); }});
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
      AddMenu(menu, form, bindings, seen);
      // AddMenu has already entered the items and submenus, so the menu's children are not walked
      // again.
      continue;
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      c.TypeName = "TabStrip";
      for (int i = 0; i < tabs->count(); ++i)
        c.Items.push_back({Std(tabs->tabText(i)), std::nullopt, Std(tabs->tabData(i).toString()),
                           Std(tabs->tabToolTip(i))});
      form.Controls.push_back(c);
      bindings.push_back({[tabs](const qsb::ResFormControl& r) {
        // Stops at the shorter of the two lists, so a change in the number of tabs or items cannot
        // index past either end.
        for (int i = 0; i < tabs->count() && i < static_cast<int>(r.Items.size()); ++i) {
          tabs->setTabText(i, Q(*r.Items[static_cast<size_t>(i)].Caption));
          tabs->setTabToolTip(i, Q(*r.Items[static_cast<size_t>(i)].ToolTipText));
        }
      }});
      // The tab bar's own child widgets, such as its scroll buttons, are not entered as controls.
      continue;
    } else if (auto* bar = qobject_cast<QToolBar*>(widget)) {
      c.TypeName = "Toolbar";
      // The list is copied into the binding so that item i still means the same action at
      // write-back. Separators stay in it and keep their place in the count.
      const auto actions = bar->actions();
      for (QAction* action : actions)
        c.Items.push_back({std::nullopt, std::nullopt, std::nullopt, Std(action->toolTip())});
      form.Controls.push_back(c);
      bindings.push_back({[actions](const qsb::ResFormControl& r) {
        for (int i = 0; i < actions.size() && i < static_cast<int>(r.Items.size()); ++i)
          actions[i]->setToolTip(Q(*r.Items[static_cast<size_t>(i)].ToolTipText));
      }});
      continue;
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
      c.TypeName = "ListView";
      QTreeWidgetItem* header = list->headerItem();
      // Column i becomes item i, with its heading as Text and its Qt::UserRole data as Tag.
      for (int col = 0; col < list->columnCount(); ++col)
        c.Items.push_back({std::nullopt, Std(header->text(col)),
                           Std(header->data(col, Qt::UserRole).toString()), std::nullopt});
      form.Controls.push_back(c);
      bindings.push_back({[list](const qsb::ResFormControl& r) {
        for (int col = 0; col < list->columnCount() && col < static_cast<int>(r.Items.size()); ++col)
          list->headerItem()->setText(col, Q(*r.Items[static_cast<size_t>(col)].Text));
      }});
      continue;
    } else {
      // Any other widget goes by its Qt class name. Caption stays unset unless it is a button or a
      // group box, and the binding tests for that before it sets a text.
      c.TypeName = widget->metaObject()->className();
      if (auto* button = qobject_cast<QAbstractButton*>(widget))
        c.Caption = Std(button->text());
      else if (auto* group = qobject_cast<QGroupBox*>(widget))
        c.Caption = Std(group->title());
      form.Controls.push_back(c);
      bindings.push_back({[widget](const qsb::ResFormControl& r) {
        if (r.Caption) {
          if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(Q(*r.Caption));
          else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(Q(*r.Caption));
        }
        widget->setToolTip(Q(*r.ToolTipText));
      }});
    }
    // Reached for labels and widgets of the general kind, so a button inside a group box inside a
    // frame is still found. The parent is entered before its children.
    Collect(widget, form, bindings, seen);
  }
}

}  // namespace

void SetFormCaptionFromTag(QWidget& form) {
  qsb::ResForm res;
  res.Caption = Std(form.windowTitle());
  res.Tag = *TagOf(&form);
  std::vector<Binding> bindings;
  SeenMenus seen;
  Collect(&form, res, bindings, seen);
  // The argument is a ResForm, so this calls the other overload and not this function again. It
  // must leave the number and order of res.Controls as they are, because the loop below matches
  // them to the bindings by position.
  SetFormCaptionFromTag(res);
  form.setWindowTitle(Q(res.Caption));
  for (size_t i = 0; i < bindings.size(); ++i) bindings[i].apply(res.Controls[i]);
}

}  // namespace qx
