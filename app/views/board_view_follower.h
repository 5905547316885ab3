#pragma once
// Keeps a board view on the session's model: when the model is replaced the view shows the
// current board and fits the whole model; when the current board changes the view shows it.
// The view is held weakly; the follower stops following when it goes.
#include <memory>

#include "platform/core/signal.h"

namespace qsb {
class Quorvex;
}

namespace qx {

class Session;

class BoardViewFollower {
 public:
  BoardViewFollower(Session& session, std::weak_ptr<qsb::Quorvex> view);
  BoardViewFollower(const BoardViewFollower&) = delete;
  BoardViewFollower& operator=(const BoardViewFollower&) = delete;

 private:
  void ShowModel();
  void ShowBoard();

  Session& session_;
  std::weak_ptr<qsb::Quorvex> view_;
  platform::ConnectionList connections_;
};

}  // namespace qx
