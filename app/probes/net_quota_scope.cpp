/*
 * Keeps one program-wide flag that a scope raises when built and puts back to its earlier value
 * when destroyed, so scopes can nest.
 */
#include "app/probes/net_quota_scope.h"

namespace qx {

namespace {
bool& NetQuotaConfirmedFlag() {
  static bool confirmed = false;
  return confirmed;
}
}  // namespace

NetQuotaConfirmedScope::NetQuotaConfirmedScope() : was_(NetQuotaConfirmedFlag()) { NetQuotaConfirmedFlag() = true; }
NetQuotaConfirmedScope::~NetQuotaConfirmedScope() { NetQuotaConfirmedFlag() = was_; }
bool NetQuotaConfirmedScope::Active() { return NetQuotaConfirmedFlag(); }

}  // namespace qx
