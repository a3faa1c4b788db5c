#pragma once

#include <cstddef>
#include <span>

namespace dulko {

/// Iteration and element access for a container of its own make that keeps its items in one
/// run and gives `data()` and `size()`.
template <class Derived, class T>
class ContiguousAccess {
 public:
  bool empty() const noexcept { return self().size() == 0; }
  T* begin() noexcept { return self().data(); }
  T* end() noexcept { return self().data() + self().size(); }
  const T* begin() const noexcept { return self().data(); }
  const T* end() const noexcept { return self().data() + self().size(); }
  T& operator[](std::size_t i) noexcept { return self().data()[i]; }
  const T& operator[](std::size_t i) const noexcept { return self().data()[i]; }
  T& front() noexcept { return self().data()[0]; }
  const T& front() const noexcept { return self().data()[0]; }
  T& back() noexcept { return self().data()[self().size() - 1]; }
  const T& back() const noexcept { return self().data()[self().size() - 1]; }
  operator std::span<const T>() const noexcept { return {self().data(), self().size()}; }

 private:
  Derived& self() noexcept { return static_cast<Derived&>(*this); }
  const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }
};

}  // namespace dulko
