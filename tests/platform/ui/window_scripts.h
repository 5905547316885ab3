#pragma once
// User scripts for the window interfaces, written once and run against the headless control
// (through its User* calls) and against its Qt form (through real mouse and key events): both
// must give the owner the same events in the same order.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/grid_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"

namespace platform::test {

// ---- tree ----

// What a user does to a tree; a double click is a click and then the double click.
class TreeUser {
 public:
  virtual ~TreeUser() = default;
  virtual void Click(const std::string& key) = 0;
  virtual void RightClick(const std::string& key) = 0;
  virtual void DoubleClick(const std::string& key) = 0;
  virtual void ToggleButton(const std::string& key) = 0;  // the expand button
  virtual void Key(int32_t keyCode) = 0;
};

class HeadlessTreeUser final : public TreeUser {
 public:
  explicit HeadlessTreeUser(TreeView& tree) : tree_(tree) {}
  void Click(const std::string& key) override { tree_.UserClick(key); }
  void RightClick(const std::string& key) override { tree_.UserRightClick(key); }
  void DoubleClick(const std::string& key) override {
    tree_.UserClick(key);
    tree_.UserDoubleClick(key);
  }
  void ToggleButton(const std::string& key) override {
    const TreeNode* n = tree_.Find(key);
    if (n && n->Expanded())
      tree_.UserCollapse(key);
    else
      tree_.UserExpand(key);
  }
  void Key(int32_t keyCode) override { tree_.UserKey(keyCode, 0); }

 private:
  TreeView& tree_;
};

// Records the tree's events as "<event> <key>" lines.
inline void RecordTreeEvents(TreeView& tree, std::vector<std::string>& log) {
  auto rec = [&log](const char* what) {
    return [&log, what](const TreeNode& n) { log.push_back(std::string(what) + " " + n.Key()); };
  };
  tree.events.Populate = [&log, &tree](const TreeNode& n) {
    log.push_back("populate " + n.Key());
    // The owner makes the children of a branch when it is first opened.
    if (n.Key() == "boards") {
      tree.Add("boards", TreeRelation::Child, {.key = "boards|1", .text = "Board 1"});
      tree.Add("boards", TreeRelation::Child, {.key = "boards|2", .text = "Board 2", .lazy = true});
    } else if (n.Key() == "boards|2") {
      tree.Add("boards|2", TreeRelation::Child, {.key = "boards|2|nets", .text = "Nets: 4"});
    }
  };
  tree.events.Expand = rec("expand");
  tree.events.Collapse = rec("collapse");
  tree.events.Click = rec("click");
  tree.events.RightClick = rec("rightclick");
  tree.events.DoubleClick = rec("dblclick");
  tree.events.Key = [&log](int32_t code, int32_t shift) {
    log.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
  };
}

// Three top-level branches: "Boards" fills two boards on first opening (the second lazy in
// turn), "Nets" is lazy but turns out empty, "Notes" is a leaf.
inline void BuildScriptTree(TreeView& tree) {
  tree.Add("", TreeRelation::Last, {.key = "boards", .text = "Boards", .lazy = true});
  tree.Add("", TreeRelation::Last, {.key = "nets", .text = "Nets", .lazy = true});
  tree.Add("", TreeRelation::Last, {.key = "notes", .text = "Notes"});
}

inline void RunTreeScript(TreeUser& user) {
  user.ToggleButton("boards");
  user.Click("boards|1");
  user.RightClick("boards|2");
  user.DoubleClick("notes");
  user.ToggleButton("nets");
  user.Key(38);  // Up: from Notes to Nets
  user.ToggleButton("boards|2");
  user.Key(40);  // Down: from Nets (open, empty) to Notes
  user.ToggleButton("boards");
  user.Key(36);  // Home
}

inline const std::vector<std::string>& TreeScriptEvents() {
  static const std::vector<std::string> events = {
      "populate boards", "expand boards",  "click boards|1",    "rightclick boards|2",
      "click notes",     "dblclick notes", "populate nets",     "expand nets",
      "key 38 0",        "click nets",     "populate boards|2", "expand boards|2",
      "key 40 0",        "click notes",    "collapse boards",   "key 36 0",
      "click boards",
  };
  return events;
}

// The rows shown at the end of the script (two blanks a level; "+" closed, "-" open, "." leaf).
inline const char* TreeScriptRows() { return "+ Boards *\n. Nets\n. Notes\n"; }

// ---- list view ----

class ListUser {
 public:
  virtual ~ListUser() = default;
  virtual void Click(const std::string& key, int32_t shift) = 0;
  virtual void DoubleClick(const std::string& key) = 0;  // a click, then the double click
  virtual void ToggleCheck(const std::string& key) = 0;
  virtual void HeaderClick(int32_t column) = 0;
  virtual void Key(int32_t keyCode) = 0;
};

class HeadlessListUser final : public ListUser {
 public:
  explicit HeadlessListUser(ListView& list) : list_(list) {}
  void Click(const std::string& key, int32_t shift) override { list_.UserClick(key, shift); }
  void DoubleClick(const std::string& key) override {
    list_.UserClick(key, 0);
    list_.UserDoubleClick(key);
  }
  void ToggleCheck(const std::string& key) override {
    const ListItem* item = list_.Find(key);
    if (item) list_.UserCheck(key, !item->checked);
  }
  void HeaderClick(int32_t column) override { list_.UserColumnClick(column); }
  void Key(int32_t keyCode) override { list_.UserKey(keyCode, 0); }

 private:
  ListView& list_;
};

// Records the list's events; a header click sorts by that column, a second click on the same
// column reverses the order, as the program's lists do.
inline void RecordListEvents(ListView& list, std::vector<std::string>& log) {
  list.events.Click = [&log](const ListItem& i) { log.push_back("click " + i.key); };
  list.events.DoubleClick = [&log](const ListItem& i) { log.push_back("dblclick " + i.key); };
  list.events.Check = [&log](const ListItem& i) {
    log.push_back(std::string(i.checked ? "check " : "uncheck ") + i.key);
  };
  list.events.Key = [&log](int32_t code, int32_t shift) {
    log.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
  };
  list.events.ColumnClick = [&log, &list](int32_t column) {
    log.push_back("column " + std::to_string(column));
    const bool again = list.Sorted() && list.SortColumn() == static_cast<std::size_t>(column) &&
                       list.SortDirection() == SortOrder::Ascending;
    list.Sort(static_cast<std::size_t>(column), again ? SortOrder::Descending : SortOrder::Ascending);
  };
}

inline void BuildScriptList(ListView& list) {
  list.SetColumns({{"Net", 120}, {"Pads", 60}, {"Probes", 60}});
  list.SetCheckBoxes(true);
  list.SetMultiSelect(true);
  list.Add({.key = "n1", .text = "VCC", .subItems = {"12", "3"}});
  list.Add({.key = "n2", .text = "gnd", .subItems = {"40", "9"}});
  list.Add({.key = "n3", .text = "CLK", .subItems = {"2", "1"}});
  list.Add({.key = "n4", .text = "Data0", .subItems = {"5", "1"}});
}

inline void RunListScript(ListUser& user) {
  user.HeaderClick(0);  // CLK, Data0, gnd, VCC
  user.Click("n4", 0);  // Data0
  user.Click("n1", 2);  // Ctrl: VCC as well
  user.ToggleCheck("n2");
  user.Key(40);         // Down from VCC (the last selected): nothing below
  user.HeaderClick(2);  // by probes: CLK 1, Data0 1, VCC 3, gnd 9
  user.Key(38);         // Up from VCC: Data0
  user.DoubleClick("n3");
  user.HeaderClick(2);  // probes descending: gnd, VCC, CLK, Data0
  user.ToggleCheck("n2");
}

inline const std::vector<std::string>& ListScriptEvents() {
  static const std::vector<std::string> events = {
      "column 0", "click n4", "click n1", "check n2",    "key 40 0", "column 2",
      "key 38 0", "click n4", "click n3", "dblclick n3", "column 2", "uncheck n2",
  };
  return events;
}

inline const char* ListScriptRows() {
  return "[ ] gnd | 40 | 9\n[ ] VCC | 12 | 3\n[ ] CLK | 2 | 1 *\n[ ] Data0 | 5 | 1\n";
}

// ---- grid ----

// A grid owner of n rows and three columns ("R<row>", row * 10, "ok"/"bad"); column 1 takes
// whole numbers only; counts the cells it was asked for.
class NumberedRows final : public GridOwner {
 public:
  explicit NumberedRows(int32_t rows) : rows_(rows) {}
  int32_t RowCount() const override { return rows_; }
  std::string CellText(int32_t row, int32_t column) const override {
    ++cellsAsked;
    if (column == 0) return "R" + std::to_string(row);
    if (column == 1) {
      auto it = edits.find(row);
      return it != edits.end() ? it->second : std::to_string(row * 10);
    }
    return row % 7 == 0 ? "bad" : "ok";
  }
  int32_t CellColor(int32_t row, int32_t column) const override {
    return column == 2 && row % 7 == 0 ? 255 : kDefaultTextColor;
  }
  bool CanEdit(int32_t, int32_t column) const override { return column == 1; }
  std::string ValidateEdit(int32_t, int32_t, const std::string& text) const override {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
      return "Enter a whole number.";
    return {};
  }
  void SetCellText(int32_t row, int32_t, const std::string& text) override { edits[row] = text; }
  void SetRows(int32_t rows) { rows_ = rows; }

  mutable int64_t cellsAsked = 0;
  std::map<int32_t, std::string> edits;

 private:
  int32_t rows_;
};

class GridUser {
 public:
  virtual ~GridUser() = default;
  virtual void Click(int32_t row, int32_t column, int32_t shift) = 0;  // row must be in view
  virtual void DoubleClick(int32_t row, int32_t column) = 0;           // a click, then the double click
  virtual void Key(int32_t keyCode, int32_t shift) = 0;
  virtual void HeaderClick(int32_t column) = 0;
  // F2 on the current cell, the text, Enter.
  virtual void Edit(int32_t row, int32_t column, const std::string& text) = 0;
};

class HeadlessGridUser final : public GridUser {
 public:
  explicit HeadlessGridUser(GridView& grid) : grid_(grid) {}
  void Click(int32_t row, int32_t column, int32_t shift) override { grid_.UserClick(row, column, shift); }
  void DoubleClick(int32_t row, int32_t column) override {
    grid_.UserClick(row, column, 0);
    grid_.UserDoubleClick(row, column);
  }
  void Key(int32_t keyCode, int32_t shift) override { grid_.UserKey(keyCode, shift); }
  void HeaderClick(int32_t column) override { grid_.UserColumnClick(column); }
  void Edit(int32_t row, int32_t column, const std::string& text) override {
    grid_.UserKey(113, 0);
    grid_.UserEdit(row, column, text);
  }

 private:
  GridView& grid_;
};

inline void RecordGridEvents(GridView& grid, std::vector<std::string>& log) {
  grid.events.CurrentCellChanged = [&log](int32_t r, int32_t c) {
    log.push_back("current " + std::to_string(r) + " " + std::to_string(c));
  };
  grid.events.SelectionChanged = [&log](const GridRange& g) {
    log.push_back("selection " + std::to_string(g.top) + " " + std::to_string(g.left) + " " +
                  std::to_string(g.bottom) + " " + std::to_string(g.right));
  };
  grid.events.DoubleClick = [&log](int32_t r, int32_t c) {
    log.push_back("dblclick " + std::to_string(r) + " " + std::to_string(c));
  };
  grid.events.Key = [&log](int32_t code, int32_t shift) {
    log.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
  };
  grid.events.ColumnClick = [&log](int32_t c) { log.push_back("column " + std::to_string(c)); };
  grid.events.AfterEdit = [&log](int32_t r, int32_t c) {
    log.push_back("edited " + std::to_string(r) + " " + std::to_string(c));
  };
}

inline void BuildScriptGrid(GridView& grid, NumberedRows& owner) {
  grid.SetColumns({{"Name", 80}, {"Value", 80}, {"State", 80}});
  grid.SetOwner(&owner);
}

inline void RunGridScript(GridUser& user) {
  user.Click(2, 1, 0);
  user.Key(40, 0);      // Down
  user.Key(39, 1);      // Shift+Right stretches the selection
  user.Click(5, 0, 1);  // Shift click from the anchor (2, 1)
  user.HeaderClick(2);  // the owner's business: the selection stays
  user.DoubleClick(4, 2);
  user.Click(4, 1, 0);
  user.Edit(4, 1, "x1");  // refused: the cell keeps its text
  user.Edit(4, 1, "77");
  user.Key(35, 2);  // Ctrl+End: the last row, last column
}

inline std::vector<std::string> GridScriptEvents(int32_t rows) {
  const std::string last = std::to_string(rows - 1);
  return {"current 2 1",
          "selection 2 1 2 1",
          "key 40 0",
          "current 3 1",
          "selection 3 1 3 1",
          "key 39 1",
          "current 3 2",
          "selection 3 1 3 2",
          "current 5 0",
          "selection 3 0 5 1",
          "column 2",
          "current 4 2",
          "selection 4 2 4 2",
          "dblclick 4 2",
          "current 4 1",
          "selection 4 1 4 1",
          "key 113 0",
          "key 113 0",
          "edited 4 1",
          "key 35 2",
          "current " + last + " 2",
          "selection " + last + " 2 " + last + " 2"};
}

}  // namespace platform::test
