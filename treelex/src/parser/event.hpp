// The parser's output: a flat list of events that the tree builder turns into the tree.
// The parser never builds tree records itself. Events are four bytes: tokens are consumed
// strictly in order, so a token event needs no position, and tokens consumed one after
// another share one event that counts them; an error event names the error's place in
// the parser's error list, so nothing is copied while parsing.
#pragma once

#include "parser/node_kind.hpp"

#include <cstddef>
#include <cstdint>

namespace treelex {

/// The most bytes of event list a thread keeps between parses: a large text should not
/// pin its memory on every worker for the rest of the run, nor sit idle beside the trees
/// of a single large file while it is checked and formatted. Texts of up to a few
/// megabytes, by far the most common large ones, stay below it.
inline constexpr std::size_t max_kept_event_bytes = std::size_t{16} << 20;

/// The variants of a parse event, in this order.
enum class EventTag : std::uint8_t {
  Start,      ///< a node starts here
  Finish,     ///< the innermost open node ends here
  Token,      ///< the next token goes here
  Tombstone,  ///< an event the tree builder has already taken
  Error,      ///< an error is recorded here
};

/// One parse event: a tag in the low three bits; a `Start` holds its node kind and the
/// distance to its forward parent, an `Error` the error's index.
class ParseEvent {
 public:
  /// The most tokens one `Token` event stands for.
  static constexpr std::uint32_t max_token_run = (std::uint32_t{1} << 29) - 1;
  /// The largest error index an event holds.
  static constexpr std::uint32_t max_error_index = (std::uint32_t{1} << 29) - 1;
  /// A forward-parent distance from here on is kept by the parser, outside the event.
  static constexpr std::uint32_t far_forward_parent = (std::uint32_t{1} << 19) - 1;

  ParseEvent() = default;

  static ParseEvent start(NodeKind kind) {
    return ParseEvent(static_cast<std::uint32_t>(EventTag::Start) | (kind_bits(kind) << kind_shift));
  }
  static ParseEvent finish() { return ParseEvent(static_cast<std::uint32_t>(EventTag::Finish)); }
  /// A run of `count` (1 to `max_token_run`) tokens, consumed one after the other.
  static ParseEvent token(std::uint32_t count = 1) {
    return ParseEvent(static_cast<std::uint32_t>(EventTag::Token) | (count << tag_bits));
  }
  /// `index` must not exceed `max_error_index`.
  static ParseEvent error(std::uint32_t index) {
    return ParseEvent(static_cast<std::uint32_t>(EventTag::Error) | (index << tag_bits));
  }

  EventTag tag() const { return static_cast<EventTag>(bits_ & tag_mask); }
  /// `Start`: the node's kind, `unset_node_kind` while it is not known.
  NodeKind kind() const {
    const std::uint32_t k = (bits_ >> kind_shift) & kind_mask;
    return k == kind_mask ? unset_node_kind : static_cast<NodeKind>(k);
  }
  void set_kind(NodeKind kind) {
    bits_ = (bits_ & ~(kind_mask << kind_shift)) | (kind_bits(kind) << kind_shift);
  }
  /// `Start`: the distance to the `Start` of the node that encloses this one although it
  /// comes later; 0 for none, `far_forward_parent` when the parser keeps it.
  std::uint32_t forward_parent() const { return bits_ >> parent_shift; }
  /// `distance` must not exceed `far_forward_parent`.
  void set_forward_parent(std::uint32_t distance) {
    bits_ = (bits_ & ((std::uint32_t{1} << parent_shift) - 1)) | (distance << parent_shift);
  }
  /// `Error`: the error's index.
  std::uint32_t error_index() const { return bits_ >> tag_bits; }
  /// `Token`: how many tokens the event stands for.
  std::uint32_t token_count() const { return bits_ >> tag_bits; }
  /// `Token`: one more token in the run; the run must be below `max_token_run`.
  void add_token() { bits_ += std::uint32_t{1} << tag_bits; }

 private:
  static constexpr std::uint32_t tag_bits = 3;
  static constexpr std::uint32_t tag_mask = (std::uint32_t{1} << tag_bits) - 1;
  static constexpr std::uint32_t kind_shift = tag_bits;
  static constexpr std::uint32_t kind_width = 10;
  static constexpr std::uint32_t kind_mask = (std::uint32_t{1} << kind_width) - 1;
  static constexpr std::uint32_t parent_shift = kind_shift + kind_width;
  static_assert(node_kind_count < kind_mask, "node kinds must fit the event, with one value for unset");
  static_assert(32 - parent_shift == 19, "far_forward_parent is the widest distance field");

  static std::uint32_t kind_bits(NodeKind kind) {
    return kind == unset_node_kind ? kind_mask : static_cast<std::uint32_t>(kind);
  }
  explicit ParseEvent(std::uint32_t bits) : bits_(bits) {}

  std::uint32_t bits_ = static_cast<std::uint32_t>(EventTag::Tombstone);
};

static_assert(sizeof(ParseEvent) == 4);

/// A forward parent too far for its `Start` event: the event's index and the distance.
struct FarForwardParent {
  std::uint32_t event;
  std::uint32_t distance;
};

}  // namespace treelex
