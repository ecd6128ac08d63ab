#pragma once
// The one way a step reports failure: an Error holds the text to show, an empty Error is
// success. Both types are [[nodiscard]], so a failure cannot be dropped without a word.
//
//   if (const platform::Error error = Compile_Banks()) platform::showError(*error);

#include <QString>
#include <utility>
#include <variant>

namespace platform {

class [[nodiscard]] Error {
 public:
  Error() = default;  // success
  // A failure with the text to show (implicit, so a step can `return Text(1038) + ...;`).
  Error(QString message) : message_(std::move(message)), failed_(true) {}

  explicit operator bool() const { return failed_; }  // true on failure
  const QString& message() const { return message_; }
  const QString& operator*() const { return message_; }
  const QString* operator->() const { return &message_; }

  friend bool operator==(const Error&, const Error&) = default;

 private:
  QString message_;
  bool failed_ = false;
};

// A value, or the Error that kept it from being made.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) { Q_ASSERT(std::get<Error>(state_)); }

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  T& operator*() { return std::get<T>(state_); }
  const T& operator*() const { return std::get<T>(state_); }
  T* operator->() { return &std::get<T>(state_); }
  const T* operator->() const { return &std::get<T>(state_); }
  // Success when a value is held.
  Error error() const { return ok() ? Error() : std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

// The text for a file that cannot be read or written: the file in the platform's native form
// and the reason, on a line of its own.
QString cannotReadText(const QString& path, const QString& reason);
QString cannotWriteText(const QString& path, const QString& reason);
inline Error cannotRead(const QString& path, const QString& reason) {
  return Error(cannotReadText(path, reason));
}
inline Error cannotWrite(const QString& path, const QString& reason) {
  return Error(cannotWriteText(path, reason));
}

}  // namespace platform
