#pragma once
// The revision actions a user attaches to a compared part or probe ("Ignore", "Move",
// "Remove", ...), each with a note, and their definition text as it is stored with a test point.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

class clsAction {
 public:
  int32_t ActionType = 0;  // 0 none, 1 ignore, 2 move, 3 remove, 4 rename
  float X = 0, Y = 0;
  std::string Note;
  // "None", "Ignore", "Move", "Remove", "Rename"; "" for another type.
  std::string Description() const;
};

class clsChangeOrder {
 public:
  // True when an action of a type other than 0 is held.
  bool ActionComplete() const;
  // "None" without actions, else the actions' descriptions joined by ", ".
  std::string Description() const;
  // The note of the action (0 the last, 1.. from the first); "" without such an action.
  std::string Note(int32_t index) const;
  void psSetActionNote(int32_t index, const std::string& text);
  const std::vector<clsAction>& Actions() const { return actions_; }
  void ClearActions() { actions_.clear(); }
  void AddAction(int32_t actionType);
  // The actions as one text ("type,note" items joined by ";", the note's "%", ";" and ","
  // written as "%25", "%3B", "%2C"). Setting a text clears the actions and rebuilds them from
  // it; an item whose type is not a number is skipped.
  std::string ChangeOrderDef() const;
  void SetChangeOrderDef(const std::string& text);

 private:
  const clsAction* At(int32_t index) const;
  std::vector<clsAction> actions_;
};

}  // namespace qx
