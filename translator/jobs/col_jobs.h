#pragma once
// The jobs of the open translation file, keyed "JB" and a number.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"
#include "translator/jobs/cls_job.h"

namespace ventrix {

class colJobs {
 public:
  colJobs();
  bool JobsChanged = false;

  // A new job under a new key (returned in sKey) with its primary and default format steps.
  std::shared_ptr<clsJob> Add(const std::string& Name, std::string& sKey);
  std::shared_ptr<clsJob> Item(const std::string& key) const { return items_.Item(key); }
  std::shared_ptr<clsJob> Item(int32_t position) const { return items_.Item(position); }
  int32_t Count() const { return items_.Count(); }
  bool Remove(const std::string& key) { return items_.Remove(key); }
  bool JobExists(const std::string& Name) const { return GetJobFromName(Name) != nullptr; }
  std::shared_ptr<clsJob> GetJobFromName(const std::string& Name) const;
  bool DeleteJob(const std::string& Name);
  std::string NewKey() const;
  bool JobKeyExists(const std::string& sKey) const { return items_.Contains(sKey); }
  bool Changed() const;
  void EndJobs();
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::KeyedCollection<clsJob> items_;
};

}  // namespace ventrix
