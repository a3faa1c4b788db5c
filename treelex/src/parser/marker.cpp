// Node operations of the parser: opening, resolving, completing and preceding nodes, and
// the kinds stack that tells error recovery which constructs are open.
#include "parser/marker.hpp"

#include "parser/parser.hpp"
#include "syntax/invariant.hpp"

namespace treelex {

namespace {

// The event list of the last parser this thread destroyed, cleared: the next parse
// writes into pages that are already mapped instead of faulting in fresh ones.
thread_local detail::PodArray<ParseEvent> kept_events;

}  // namespace

Parser::Parser(TokenQueue tokens, VhdlRevision revision)
    : Parser(token_table_from_queue(std::move(tokens)), revision) {}

Parser::Parser(TokenTable tokens, VhdlRevision revision)
    : tokens_(std::move(tokens)), revision_(revision) {
  events_.swap(kept_events);
  // Every token becomes one event and every node two; whole design files have somewhat
  // more nodes than tokens (about 3.5 events per token). A short guess would copy the
  // whole list once near the end; capacity that is never written costs address space only.
  events_.reserve(tokens_.size() * 4 + 16);
}

Parser::~Parser() {
  // The largest list is kept, unless it was filled beyond the cap.
  if (events_.capacity() <= kept_events.capacity()) return;
  if (events_.size() * sizeof(ParseEvent) > max_kept_event_bytes) return;
  events_.truncate(0);
  kept_events.swap(events_);
}

// Past the depth limit the rest of the text, up to the end-of-file token, goes into the
// node just opened under one error; with only `Eof` left every production unwinds, and
// the errors it would report on the way out are not recorded.
void Parser::skip_rest_too_deep() {
  push_error(ParseErrorKind::nesting_too_deep());
  too_deep_ = true;
  while (!queue_empty() && current() != TokenKind::Eof) bump_token();
}

bool Parser::opens_level(std::size_t open) const {
  return open == 0 || open_starts_[open] > open_starts_[open - 1];
}

void Parser::deep_node_opened() {
  const std::size_t open = open_starts_.size();
  if (open == max_nesting_depth + 1) {
    levels_ = 0;
    for (std::size_t i = 0; i < open; ++i) levels_ += opens_level(i) ? 1 : 0;
  } else {
    levels_ += opens_level(open - 1) ? 1 : 0;
  }
  if ((levels_ > max_nesting_depth || open > max_open_nodes) && !too_deep_) skip_rest_too_deep();
}

void Parser::deep_node_closing() { levels_ -= opens_level(open_starts_.size() - 1) ? 1 : 0; }

Marker Parser::start_unknown() {
  const std::uint64_t m = events_.size();
  ++starts_;
  events_.push_back(ParseEvent::start(unset_node_kind));
  note_opened(consumed_);
  return Marker(m);
}

ParseEvent& Parser::start_at(std::uint64_t marker, bool set_kind) {
  if (marker >= events_.size()) {
    fail_invariant("index out of bounds: the marker is beyond the end of the events");
  }
  ParseEvent& start = events_[static_cast<std::size_t>(marker)];
  if (start.tag() != EventTag::Start) fail_invariant("internal error: entered unreachable code");
  if (set_kind && start.kind() != unset_node_kind) {
    fail_invariant("assertion failed: kind.replace(node).is_none()");
  }
  return start;
}

void Parser::resolve(Marker marker, NodeKind kind) {
  start_at(marker.index(), true).set_kind(kind);
  kinds_.push_back(kind);
}

CompletedMarker Parser::complete_node(Marker marker, NodeKind kind) {
  start_at(marker.index(), true).set_kind(kind);
  events_.push_back(ParseEvent::finish());
  note_closed();
  return CompletedMarker(marker.index());
}

Marker Parser::precede(CompletedMarker completed, NodeKind kind) {
  const std::uint64_t p = events_.size();
  ++starts_;
  events_.push_back(ParseEvent::start(kind));
  kinds_.push_back(kind);
  if (completed.index() == p) fail_invariant("a node cannot precede itself");
  ParseEvent& start = start_at(completed.index(), false);
  if (start.forward_parent() != 0) {
    fail_invariant("assertion failed: forward_parent.replace(distance).is_none()");
  }
  if (p > 0xFFFF'FFFFu) fail_invariant("too many parse events");
  const auto distance = static_cast<std::uint32_t>(p - completed.index());
  if (distance < ParseEvent::far_forward_parent) {
    start.set_forward_parent(distance);
  } else {
    // A node of more than half a million events is preceded: rare enough for a side list.
    start.set_forward_parent(ParseEvent::far_forward_parent);
    far_parents_.push_back({static_cast<std::uint32_t>(completed.index()), distance});
  }
  // The wrapped node began at or after the enclosing node's start; counting from the
  // enclosing start makes every later child a level, which errs on the safe side.
  note_opened(open_starts_.empty() ? 0 : open_starts_.back());
  return Marker(p);
}

Marker CompletedMarker::precede(Parser& parser, NodeKind kind) const {
  return parser.precede(*this, kind);
}

std::uint32_t Parser::forward_parent(std::size_t event) const {
  const std::uint32_t distance = events_[event].forward_parent();
  if (distance != ParseEvent::far_forward_parent) return distance;
  for (const FarForwardParent& far : far_parents_) {
    if (far.event == event) return far.distance;
  }
  fail_invariant("a far forward parent is not recorded");
}

void Parser::push_error(ParseErrorKind kind) {
  // Beyond the largest index an event holds, more errors would tell nothing new.
  if (too_deep_ || errors_.size() > ParseEvent::max_error_index) return;
  events_.push_back(ParseEvent::error(static_cast<std::uint32_t>(errors_.size())));
  errors_.push_back(std::move(kind));
}

}  // namespace treelex
