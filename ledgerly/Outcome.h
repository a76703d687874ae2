/*
 * Holds either a value of T or a failure message. It converts implicitly from a T or from a
 * Failure. It tests true only when a value is present, and error() stays empty on success.
 * Dereferencing without a value inherits std::optional's behaviour.
 */
#pragma once
// A value or the message of the conversion that failed to give one.

#include <optional>
#include <string>
#include <utility>

namespace tallyra::ledgerly {

struct Failure {
  std::string message;
};

template <class T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}
  Outcome(Failure failure) : error_(std::move(failure.message)) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }

  // Equal only when a value is held and it equals b, so a failure never equals any T.
  friend bool operator==(const Outcome& a, const T& b) { return a.value_ && *a.value_ == b; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace tallyra::ledgerly
