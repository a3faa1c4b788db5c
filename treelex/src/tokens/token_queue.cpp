// The ring buffer behind the token queue.
#include "tokens/token_queue.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace treelex {

namespace {

// One block per thread; freed when the thread ends.
struct KeptBlock {
  void* block = nullptr;
  std::size_t bytes = 0;
  ~KeptBlock() { std::free(block); }
};

thread_local KeptBlock kept_block;

[[noreturn]] void empty_queue(const char* operation) {
  std::fprintf(stderr, "internal error: %s on an empty token queue\n", operation);
  std::abort();
}

}  // namespace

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
  slot.~LexedToken();
  --size_;
  return token;
}

void TokenQueue::push_front(LexedToken token) {
  if (size_ == capacity_) reserve(capacity_ == 0 ? 16 : capacity_ * 2);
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

TokenQueue::Storage TokenQueue::take_storage() {
  if (front_ + size_ > capacity_) {
    // Wrapped: moving into a block of the same capacity starts the run at its front.
    TokenQueue linear(capacity_);
    for (std::size_t i = 0; i < size_; ++i) linear.emplace_back() = std::move((*this)[i]);
    swap(linear);
  }
  Storage storage{storage_, capacity_ * sizeof(LexedToken), storage_ + front_, size_};
  storage_ = nullptr;
  capacity_ = 0;
  front_ = 0;
  size_ = 0;
  return storage;
}

TokenQueue TokenQueue::reusing_kept_block(std::size_t capacity) {
  TokenQueue queue;
  if (kept_block.block != nullptr) {
    queue.storage_ = static_cast<LexedToken*>(kept_block.block);
    queue.capacity_ = kept_block.bytes / sizeof(LexedToken);
    kept_block.block = nullptr;
    kept_block.bytes = 0;
  }
  queue.reserve(capacity);
  return queue;
}

void TokenQueue::keep_block(void* block, std::size_t bytes, std::size_t used_bytes) {
  if (block == nullptr) return;
  if (used_bytes > max_kept_scratch_bytes || bytes <= kept_block.bytes) {
    std::free(block);
    return;
  }
  std::free(kept_block.block);
  kept_block.block = block;
  kept_block.bytes = bytes;
}

void TokenQueue::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // From malloc, so that a block handed over by `take_storage` can shrink in place.
  auto* storage = static_cast<LexedToken*>(std::malloc(capacity * sizeof(LexedToken)));
  if (storage == nullptr) throw std::bad_alloc();
  for (std::size_t i = 0; i < size_; ++i) {
    LexedToken& old = storage_[index(i)];
    new (&storage[i]) LexedToken(std::move(old));
    old.~LexedToken();
  }
  std::free(storage_);
  storage_ = storage;
  capacity_ = capacity;
  front_ = 0;
}

}  // namespace treelex
