#include "app/views/tool_window_followers.h"

#include "app/views/view_helpers.h"

namespace qx {

ToolWindowFollowers::ToolWindowFollowers() : isFormVisible(gfIsFormVisible) {}

void ToolWindowFollowers::Register(const std::string& formName, std::weak_ptr<ToolWindowFollower> follower) {
  followers_[formName] = std::move(follower);
}

void ToolWindowFollowers::Unregister(const std::string& formName) { followers_.erase(formName); }

bool ToolWindowFollowers::Visible(const std::string& formName) const {
  const auto it = followers_.find(formName);
  if (it == followers_.end() || it->second.expired()) return false;
  return isFormVisible && isFormVisible(formName);
}

bool ToolWindowFollowers::Follow(const std::string& formName,
                                 const std::function<void(ToolWindowFollower&)>& call) const {
  if (!Visible(formName)) return false;
  auto follower = followers_.at(formName).lock();
  if (!follower) return false;
  call(*follower);
  return true;
}

bool ToolWindowFollowers::FollowLoaded(const std::string& formName,
                                       const std::function<void(ToolWindowFollower&)>& call) const {
  const auto it = followers_.find(formName);
  if (it == followers_.end()) return false;
  auto follower = it->second.lock();
  if (!follower) return false;
  call(*follower);
  return true;
}

std::vector<std::string> ToolWindowFollowers::FormNames() const {
  std::vector<std::string> names;
  names.reserve(followers_.size());
  for (const auto& entry : followers_) names.push_back(entry.first);
  return names;
}

}  // namespace qx
