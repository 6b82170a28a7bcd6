// A small success-or-reason value for operations that can fail without it being exceptional.
#pragma once

#include <string>
#include <utility>

namespace zagadrix {

class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string reason) { return Status(std::move(reason)); }

  bool ok() const { return ok_; }
  // Empty when ok(); otherwise a short English explanation for logs and test output.
  const std::string& reason() const { return reason_; }

 private:
  Status() = default;
  explicit Status(std::string reason) : ok_(false), reason_(std::move(reason)) {}

  bool ok_ = true;
  std::string reason_;
};

}  // namespace zagadrix
