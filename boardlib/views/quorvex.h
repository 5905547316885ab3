#pragma once
// The board view control, as far as the model reaches it: the control obtains the process-wide
// System (and so becomes the System's reporting view), relays the model's load, compile and save
// progress to its host, and drops its current board when the model is emptied.
#include <functional>
#include <memory>

namespace qsb {

class CircuitBoard;
class System;

// Events of the control. A slot nobody set costs nothing.
struct QuorvexEvents {
  std::function<void(float)> LoadProgress;
  std::function<void(float)> CompileProgress;
  std::function<void(float)> SaveProgress;
};

// A control must be held by a std::shared_ptr to become the System's reporting view.
class Quorvex : public std::enable_shared_from_this<Quorvex> {
 public:
  QuorvexEvents& Events() { return events_; }

  // The process-wide System, created when none exists; this control becomes its reporting view.
  qsb::System& System();
  const std::shared_ptr<CircuitBoard>& CurrentCircuitBoard() const { return currentBoard_; }
  void SetCurrentCircuitBoard(std::shared_ptr<CircuitBoard> board) { currentBoard_ = std::move(board); }

  // ---- Called by the System on its reporting view ----
  // Raises LoadProgress. At exactly 100 the file status is settled by the load error list
  // (unless a cancel is requested) and 100 is raised only once until a value below 50 arrives.
  void fsRaiseLoadProgress(float PercentDone);
  void fsRaiseCompileProgress(float PercentDone);
  void fsRaiseSaveProgress(float PercentDone);

 private:
  QuorvexEvents events_;
  std::shared_ptr<CircuitBoard> currentBoard_;
  bool reported100_ = false;
};

}  // namespace qsb
