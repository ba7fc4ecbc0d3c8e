// State that lasts a run, owned by one object: a T is current from its
// construction to its destruction, when the one before it is current again.
// The program's start makes one; each test makes its own, so nothing one
// test leaves behind reaches the next. Scopes end in the reverse order of
// their beginnings; one that ends while a newer one lives is a fault of the
// program, which stops at once rather than make a dead object current.
//
//   class Session : public platform::CurrentScope<Session> { ... };
//   Session& session = Session::Current();
#pragma once

#include <cstdio>
#include <cstdlib>

namespace platform {

template <class T>
class CurrentScope {
 public:
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

  // The newest T alive; before any, one of the process's own, kept to its end.
  static T& Current() {
    if (current_ == nullptr) {
      static T* own = new T;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
      return *own;
    }
    return *static_cast<T*>(current_);
  }
  // The newest T alive, or nullptr: for a T the process has none of its own.
  static T* Newest() { return static_cast<T*>(current_); }

 protected:
  // Kept as the base, not as a T: while this constructor runs there is no T
  // yet to point at, only its CurrentScope part.
  CurrentScope() : previous_(current_) { current_ = this; }
  ~CurrentScope() {
    if (current_ != this) {
      std::fputs("quillon: a scope ended before a newer one of its kind\n", stderr);
      std::abort();
    }
    current_ = previous_;
  }

 private:
  // The one current object of each kind is what this class is for.
  inline static CurrentScope* current_ = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
  CurrentScope* previous_;
};

}  // namespace platform
