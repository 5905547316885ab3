#pragma once
// While a scope lives, a net's placement goes past the net's probe count without asking: the
// user was asked once already ("Exceeds probe count for net! Place anyway?") and said Yes.
namespace qx {

class NetQuotaConfirmedScope {
 public:
  NetQuotaConfirmedScope();
  ~NetQuotaConfirmedScope();
  NetQuotaConfirmedScope(const NetQuotaConfirmedScope&) = delete;
  NetQuotaConfirmedScope& operator=(const NetQuotaConfirmedScope&) = delete;
  // True while a scope is open.
  static bool Active();

 private:
  bool was_;
};

}  // namespace qx
