// The ring buffer behind the token queue.
#include "tokens/token_queue.hpp"

#include "syntax/invariant.hpp"

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace treelex {

namespace {

[[noreturn]] void empty_queue(std::string_view operation) {
  fail_invariant("internal error: " + std::string(operation) + " on an empty token queue");
}

}  // namespace

// The new queue starts with no storage, so reserving exactly the other's size lets every append
// fit without growing. The copies land from slot 0 on, even when the other's tokens wrap round its
// end.
TokenQueue::TokenQueue(const TokenQueue& other) {
  reserve(other.size_);
  for (std::size_t i = 0; i < other.size_; ++i) emplace_back() = other[i];
}

TokenQueue::~TokenQueue() {
  for (std::size_t i = 0; i < size_; ++i) storage_[index(i)].~LexedToken();
  std::free(storage_);
}

LexedToken TokenQueue::pop_front() {
  if (size_ == 0) empty_queue("pop_front");
  LexedToken& slot = storage_[front_];
  LexedToken token = std::move(slot);
  slot.~LexedToken();
  // The front wraps round: with capacity 16 and front 15, the sum 16 becomes slot 0.
  front_ = index(1);
  --size_;
  return token;
}

void TokenQueue::drop_front() {
  if (size_ == 0) empty_queue("drop_front");
  storage_[front_].~LexedToken();
  front_ = index(1);
  --size_;
}

void TokenQueue::drop_back() {
  if (size_ == 0) empty_queue("drop_back");
  storage_[index(size_ - 1)].~LexedToken();
  --size_;
}

LexedToken TokenQueue::pop_back() {
  if (size_ == 0) empty_queue("pop_back");
  LexedToken& slot = storage_[index(size_ - 1)];
  LexedToken token = std::move(slot);
  // A moved-from token is still a live object, and slots outside the live range must hold none.
  slot.~LexedToken();
  --size_;
  return token;
}

void TokenQueue::push_front(LexedToken token) {
  if (size_ == capacity_) reserve(capacity_ == 0 ? 16 : capacity_ * 2);
  // From front 0 the new token goes to the last slot, 15 of 16, which is free because a full
  // buffer has just grown.
  std::size_t i = front_ == 0 ? capacity_ - 1 : front_ - 1;
  new (&storage_[i]) LexedToken(std::move(token));
  front_ = i;
  ++size_;
}

LexedToken& TokenQueue::emplace_back() {
  if (size_ == capacity_) reserve(capacity_ == 0 ? 16 : capacity_ * 2);
  LexedToken* slot = &storage_[index(size_)];
  new (slot) LexedToken();
  ++size_;
  return *slot;
}

// Growing moves the tokens to new memory, so references and pointers into the queue become
// invalid.
void TokenQueue::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* storage = static_cast<LexedToken*>(std::malloc(capacity * sizeof(LexedToken)));
  if (storage == nullptr) throw std::bad_alloc();
  for (std::size_t i = 0; i < size_; ++i) {
    LexedToken& old = storage_[index(i)];
    new (&storage[i]) LexedToken(std::move(old));
    old.~LexedToken();
  }
  std::free(storage_);
  // The loop finds the old slots through the old capacity and front, so these fields change only
  // after it.
  storage_ = storage;
  capacity_ = capacity;
  front_ = 0;
}

}  // namespace treelex
