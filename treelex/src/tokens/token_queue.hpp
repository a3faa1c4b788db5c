// The token queue: a ring-buffer double-ended queue of `LexedToken`s in source order,
// the form in which the token stream hands out the tokens of short texts.
#pragma once

#include "tokens/tokenizer.hpp"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace treelex {

/// A double-ended queue of tokens kept as a ring buffer. A queue from the token stream
/// ends with the single `Eof` token.
class TokenQueue {
 public:
  TokenQueue() = default;
  /// An empty queue with room for `capacity` tokens.
  explicit TokenQueue(std::size_t capacity) { reserve(capacity); }
  TokenQueue(const TokenQueue& other);
  TokenQueue(TokenQueue&& other) noexcept { swap(other); }
  TokenQueue& operator=(TokenQueue other) noexcept {
    swap(other);
    return *this;
  }
  ~TokenQueue();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }

  /// The token `position` places from the front (0 is the front). Must be below `size()`.
  const LexedToken& operator[](std::size_t position) const { return storage_[index(position)]; }
  LexedToken& operator[](std::size_t position) { return storage_[index(position)]; }
  /// The token `position` places from the front, or null beyond the end.
  const LexedToken* at(std::size_t position) const {
    return position < size_ ? &storage_[index(position)] : nullptr;
  }
  const LexedToken& front() const { return storage_[front_]; }
  LexedToken& front() { return storage_[front_]; }
  const LexedToken& back() const { return (*this)[size_ - 1]; }
  LexedToken& back() { return (*this)[size_ - 1]; }

  /// Removes and returns the front token. Must not be empty.
  LexedToken pop_front();
  /// Removes the front token without returning it. Must not be empty.
  void drop_front();
  /// Removes and returns the back token. Must not be empty.
  LexedToken pop_back();
  /// Removes the back token without returning it. Must not be empty.
  void drop_back();
  void push_back(LexedToken token) { emplace_back() = std::move(token); }
  void push_front(LexedToken token);
  /// Appends a default token and returns it for filling.
  LexedToken& emplace_back();
  /// Makes room for at least `capacity` tokens.
  void reserve(std::size_t capacity);
  void swap(TokenQueue& other) noexcept {
    std::swap(storage_, other.storage_);
    std::swap(capacity_, other.capacity_);
    std::swap(front_, other.front_);
    std::swap(size_, other.size_);
  }

 private:
  std::size_t index(std::size_t position) const {
    std::size_t i = front_ + position;
    return i >= capacity_ ? i - capacity_ : i;
  }

  LexedToken* storage_ = nullptr;  // raw storage; slots outside the live range are unconstructed
  std::size_t capacity_ = 0;
  std::size_t front_ = 0;
  std::size_t size_ = 0;
};

}  // namespace treelex
