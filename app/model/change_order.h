#pragma once
// The revision actions a user attaches to a compared part or probe ("Ignore", "Move", "Remove",
// "Rename"), each with a note, and their definition text as it is stored with a test point:
// one "<AD>type|X:x|Y:y</AD>" per action (the notes are not part of it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx {

class clsAction {
 public:
  int32_t ActionType = 0;  // 0 none, 1 ignore, 2 move, 3 remove, 4 rename; others kept as they are
  float X = 0, Y = 0;      // the target of a move (in)
  std::string Note;
  // The type's word ("None", "Ignore", "Move", "Remove", "Rename", "" for others); a move with a
  // target reads "Move To x, y" in display units (4 decimals); ": " and the note when there is one.
  std::string Description() const;
  // "<AD>type|X:x|Y:y</AD>" with the numbers' shortest texts that read back the same ("." as the
  // separator, "1E-05" for small ones).
  std::string ActionDef() const;
  // Reads such a text (tags removed, fields split at "|", "X:" and "Y:" fields in any order, the
  // last of a kind winning); the note stays. False, and nothing changed, when the first field
  // is no whole number.
  bool SetActionDef(const std::string& text);
};

class clsChangeOrder {
 public:
  // True when an action of a type other than 0 is held.
  bool ActionComplete() const;
  // "None" without an action list, else the actions' descriptions joined by CR LF ("" for an
  // empty list).
  std::string Description() const;
  // The note of the action (0 the last, 1.. from the first); "" without such an action.
  std::string Note(int32_t index) const;
  void psSetActionNote(int32_t index, const std::string& text);
  // The actions, the list made (empty) when absent.
  const std::vector<std::shared_ptr<clsAction>>& Actions();
  bool HasActionList() const { return actions_.has_value(); }
  // Drops every action; the list becomes absent.
  void ClearActions() { actions_.reset(); }
  // A new action of the type appended (an Ignore first clears the others); none for type 0.
  // Marks the project changed.
  std::shared_ptr<clsAction> AddAction(int32_t actionType);
  // The actions' definition texts joined; "" without actions.
  std::string ChangeOrderDef() const;
  // An empty text changes nothing; otherwise the actions are rebuilt from the text as written
  // (no Ignore rule); a chunk whose type is no whole number is skipped.
  void SetChangeOrderDef(const std::string& text);

 private:
  clsAction* At(int32_t index) const;
  std::optional<std::vector<std::shared_ptr<clsAction>>> actions_;
};

}  // namespace qx
