// The framing keeps at most one header block and one body in memory; an oversized body is
// counted off as it streams past, so a hostile length never becomes an allocation.
#include "lsp/json_rpc.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

namespace dulko::lsp {
namespace {

// The marker is four bytes long, so feed looks back three bytes when a piece ends inside it.
constexpr std::string_view header_end = "\r\n\r\n";

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Only spaces and tabs go. A stray carriage return inside a value stays and makes the number check
// in parse_header_block fail.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A null or fractional id is refused, so classify_message answers such a message with a null id.
bool is_valid_id(const Json& id) { return id.is_string() || id.is_number_integer() || id.is_number_unsigned(); }

// Kept in lower case because the matchers below lower only the character from the input before
// comparing.
constexpr std::string_view length_name = "content-length";
constexpr std::string_view body_too_long = "Parse error: the message body is shorter than its Content-Length";
/// Bytes kept between pieces while looking for the next header.
constexpr std::size_t resync_tail_bytes = 48;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters allowed in a header name. Quotes and braces are not among them, so the rest of a
// JSON body before a colon is recognised as a malformed header line.
bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Where the "Content-Length: N" line that ends at the line end `crlf` starts, if the
// text before `crlf` ends in one.
std::optional<std::size_t> length_line_start(std::string_view text, std::size_t crlf) {
  // Walks backwards from the line end over blanks, digits, blanks, the colon, blanks and the name.
  // What stands before the name does not matter, because a body cut short runs straight into the
  // next header: in "}Content-Length: 12" with `crlf` 19, the digits start at 17, the colon is at
  // 15 and the result is 1.
  std::size_t i = crlf;
  while (i > 0 && is_blank(text[i - 1])) --i;
  const std::size_t digits_end = i;
  while (i > 0 && is_digit(text[i - 1])) --i;
  if (i == digits_end) return std::nullopt;
  while (i > 0 && is_blank(text[i - 1])) --i;
  if (i == 0 || text[i - 1] != ':') return std::nullopt;
  --i;
  while (i > 0 && is_blank(text[i - 1])) --i;
  // Without this check the subtraction below would wrap around on a short text.
  if (i < length_name.size()) return std::nullopt;
  i -= length_name.size();
  for (std::size_t k = 0; k < length_name.size(); ++k) {
    if (lower(text[i + k]) != length_name[k]) return std::nullopt;
  }
  return i;
}

// Whether `text` is the start of a "Content-Length: N" line, up to its carriage return.
bool is_length_line_prefix(std::string_view text) {
  // Every part may be cut off: "Conte", "Content-Length:" and "Content-Length: 5\r" all match.
  // Once the line feed has arrived too, the answer is false, and the complete line is for
  // find_length_line to find.
  std::size_t i = 0;
  for (; i < text.size() && i < length_name.size(); ++i) {
    if (lower(text[i]) != length_name[i]) return false;
  }
  if (i == text.size()) return true;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i == text.size()) return true;
  if (text[i++] != ':') return false;
  while (i < text.size() && is_blank(text[i])) ++i;
  while (i < text.size() && is_digit(text[i])) ++i;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i < text.size() && text[i] == '\r') ++i;
  return i == text.size();
}

// Where a start of a length line ends the body, if one does: no JSON text ends so.
std::optional<std::size_t> length_line_prefix_at_end(std::string_view body) {
  // Tries the starts from left to right within the last resync_tail_bytes bytes, so the longest
  // matching end is returned.
  for (std::size_t i = body.size() - std::min(body.size(), resync_tail_bytes); i < body.size(); ++i) {
    if (lower(body[i]) == 'c' && is_length_line_prefix(body.substr(i))) return i;
  }
  return std::nullopt;
}

// Whether the body ends as a whole object or array does, trailing white space aside.
bool ends_like_message(std::string_view body) {
  // An empty body or a bare value such as 12 counts as not ending like a message. That only sets
  // leftover_ in finish_body; the body is still delivered.
  std::size_t end = body.size();
  while (end > 0 && (body[end - 1] == ' ' || body[end - 1] == '\t' || body[end - 1] == '\r' || body[end - 1] == '\n')) {
    --end;
  }
  return end > 0 && (body[end - 1] == '}' || body[end - 1] == ']');
}

}  // namespace

// Takes the block without its closing blank line. Other headers are skipped but must still have a
// token name and a colon, since one malformed line refuses the whole block. When Content-Length is
// repeated, each value must be a number and the last one counts.
std::variant<std::uint64_t, std::string> parse_header_block(std::string_view block) {
  std::optional<std::uint64_t> length;
  while (!block.empty()) {
    std::size_t end = block.find("\r\n");
    if (end == std::string_view::npos) end = block.size();
    const std::string_view line = block.substr(0, end);
    // The last line has no line end of its own, so the step past it is capped at what is left.
    block.remove_prefix(std::min(block.size(), end + 2));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      return "malformed message header line";
    }
    const std::string_view name = trim_blanks(line.substr(0, colon));
    if (name.empty() || !std::all_of(name.begin(), name.end(), is_token_char)) return "malformed message header line";
    const std::string_view value = trim_blanks(line.substr(colon + 1));
    if (!equals_ignoring_case(name, "Content-Length")) continue;
    std::uint64_t parsed = 0;
    const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The number must fill the whole value: "12a" stops before the end, a sign is not accepted for
    // an unsigned type, and a value beyond 64 bits reports an error.
    if (value.empty() || error != std::errc{} || ptr != value.data() + value.size()) {
      return "Content-Length is not a number";
    }
    length = parsed;
  }
  if (!length) return "message header without Content-Length";
  return *length;
}

// `from` bounds the line end, not the start of the line, so the result may lie before `from`.
// Callers pass the last old byte, which catches a carriage return and line feed split between two
// pieces.
std::optional<std::size_t> find_length_line(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find("\r\n", from); at != std::string_view::npos; at = text.find("\r\n", at + 1)) {
    if (const auto start = length_line_start(text, at)) return start;
  }
  return std::nullopt;
}

FrameReader::FrameReader(std::uint64_t body_limit, std::uint64_t header_limit)
    : body_limit_(body_limit), header_limit_(header_limit) {}

void FrameReader::finish_header(std::string_view block, std::vector<FrameEvent>& out) {
  // The flag speaks only of the bytes right after the last body, so it is used up by this block,
  // whether or not the block is good.
  const bool leftover = std::exchange(leftover_, false);
  auto parsed = parse_header_block(block);
  if (auto* fault = std::get_if<std::string>(&parsed)) {
    FrameEvent answer{{}, "Parse error: " + *fault, parse_error_code};
    // A length line further on starts the next message: the bytes before it are the rest
    // of a body cut short (answered already by its parse error), or junk.
    const std::string ended = std::string(block) + "\r\n";
    // Tries each line end for a length line that starts inside the block. For the block
    // `"x":1}Content-Length: 5` the first parse fails on the name, the line is found at 6, and the
    // text from there parses as length 5, so that message is still read.
    for (std::size_t at = ended.find("\r\n"); at != std::string::npos; at = ended.find("\r\n", at + 1)) {
      const auto start = length_line_start(ended, at);
      // A start of 0 would parse the same block that was just refused.
      if (!start || *start == 0) continue;
      auto rest = parse_header_block(block.substr(*start));
      if (const auto* length = std::get_if<std::uint64_t>(&rest)) {
        if (!leftover) out.push_back(std::move(answer));
        return start_body(*length, out);
      }
    }
    // No usable length was found, so the fault is reported even after a leftover body, and reading
    // resumes at the next length line.
    out.push_back(std::move(answer));
    tail_.clear();
    state_ = State::Resync;
    return;
  }
  start_body(std::get<std::uint64_t>(parsed), out);
}

void FrameReader::start_body(std::uint64_t length, std::vector<FrameEvent>& out) {
  // Checked before the reserve below, so an announced length can ask for no more memory than
  // body_limit_. The fault goes out at once, and SkipBody then counts the bytes off.
  if (length > body_limit_) {
    out.push_back(FrameEvent{{},
                             "Invalid request: a message body of " + std::to_string(length) +
                                 " bytes exceeds the limit of " + std::to_string(body_limit_) + " bytes",
                             invalid_request_code});
    remaining_ = length;
    tail_.clear();
    state_ = State::SkipBody;
    return;
  }
  body_.clear();
  body_.reserve(length);
  remaining_ = length;
  state_ = State::Body;
  // An empty body is complete already. Left to feed, its event would wait until another byte
  // arrived.
  if (length == 0) finish_body(out);
}

void FrameReader::finish_body(std::vector<FrameEvent>& out) {
  // A body that ends in the start of a length line took bytes of the next header: its
  // length was too long by fewer bytes than that line.
  if (const auto start = length_line_prefix_at_end(body_)) {
    out.push_back(FrameEvent{{}, std::string(body_too_long), parse_error_code});
    // The stolen bytes go back to the header, and the following input completes them. With a
    // length of 12 announced for `{"a":1}`, the body ends in "Conte", so header_ starts as "Conte"
    // and the next piece goes on with "nt-Length".
    header_.assign(body_, *start);
    body_ = {};
    state_ = State::Header;
    return;
  }
  // Tells finish_header and the header limit check in feed that unusable bytes coming next may
  // belong to this body, whose own parse error is answer enough.
  leftover_ = !ends_like_message(body_);
  out.push_back(FrameEvent{std::move(body_), std::nullopt, 0});
  body_ = {};
  state_ = State::Header;
}

// Positions in `scan` count the held tail first. On success the state is Header and `bytes` has
// lost only what precedes the line. On failure `bytes` is untouched and the caller must drop what
// was scanned; the new tail keeps enough to join a line split between pieces.
bool FrameReader::resync_in(std::string_view& bytes, std::size_t take) {
  const std::size_t held = tail_.size();
  std::string scan = tail_;
  scan.append(bytes.substr(0, take));
  const auto start = find_length_line(scan, held > 0 ? held - 1 : 0);
  if (!start) {
    tail_ = scan.substr(scan.size() - std::min(scan.size(), resync_tail_bytes));
    return false;
  }
  // A line that starts in the new bytes is read from there. One that starts in the tail has its
  // first part copied to header_, and `bytes` stays whole because it continues that part.
  if (*start >= held) {
    bytes.remove_prefix(*start - held);
    header_.clear();
  } else {
    header_.assign(tail_, *start);
  }
  tail_.clear();
  state_ = State::Header;
  return true;
}

// Each turn of the loop handles one step of the current state and leaves the unread rest in
// `bytes`, so one piece may complete several messages and one message may span many calls.
void FrameReader::feed(std::string_view bytes, std::vector<FrameEvent>& out) {
  while (!bytes.empty()) {
    switch (state_) {
      case State::Header: {
        // Line ends between messages are tolerated.
        if (header_.empty()) {
          while (!bytes.empty() && (bytes.front() == '\r' || bytes.front() == '\n')) bytes.remove_prefix(1);
          if (bytes.empty()) return;
        }
        // The end marker may straddle two pieces: search from a little before the new bytes.
        const std::size_t old_size = header_.size();
        // Holds at most the header limit plus the end marker. The inner minimum keeps the
        // subtraction from going below zero.
        const std::size_t room = static_cast<std::size_t>(header_limit_ + header_end.size()) - std::min<std::size_t>(old_size, header_limit_ + header_end.size());
        const std::size_t take = std::min(bytes.size(), room);
        header_.append(bytes.substr(0, take));
        const std::size_t from = old_size >= 3 ? old_size - 3 : 0;
        const std::size_t end = header_.find(header_end, from);
        if (end != std::string::npos) {
          // Counts only bytes of this piece: with 20 bytes held that end in "\r\n\r" and a new
          // "\n", `end` is 17 and 17 + 4 - 20 gives 1.
          const std::size_t consumed = end + header_end.size() - old_size;
          bytes.remove_prefix(consumed);
          // A copy, because header_ is cleared before finish_header reads the block.
          const std::string block = header_.substr(0, end);
          header_.clear();
          finish_header(block, out);
          break;
        }
        bytes.remove_prefix(take);
        if (header_.size() > header_limit_ && std::exchange(leftover_, false)) {
          // The rest of a long body cut short: skipped up to the next header.
          tail_ = header_.substr(header_.size() - std::min(header_.size(), resync_tail_bytes));
          header_.clear();
          header_.shrink_to_fit();
          state_ = State::Resync;
        } else if (header_.size() > header_limit_) {
          out.push_back(FrameEvent{{},
                                   "Invalid request: a message header exceeds the limit of " +
                                       std::to_string(header_limit_) + " bytes",
                                   invalid_request_code});
          // The end marker may have begun in the last three bytes, so SkipHeader must see them.
          tail_ = header_.substr(header_.size() - 3);
          header_.clear();
          header_.shrink_to_fit();
          state_ = State::SkipHeader;
        }
        break;
      }
      case State::Body: {
        // Never takes more than the body still lacks, so bytes of the next message stay in
        // `bytes`.
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
        const std::size_t old_size = body_.size();
        body_.append(bytes.substr(0, take));
        // No JSON text holds a raw length line, so one inside the body is the next
        // message's header: the announced length was too long.
        if (const auto start = find_length_line(body_, old_size > 0 ? old_size - 1 : 0)) {
          out.push_back(FrameEvent{{}, std::string(body_too_long), parse_error_code});
          if (*start >= old_size) {
            bytes.remove_prefix(*start - old_size);
            header_.clear();
          } else {
            // Copies only what came before this piece. `bytes` has not been advanced yet, so
            // copying more would put the same bytes into the header twice.
            header_.assign(body_, *start, old_size - *start);
          }
          body_ = {};
          state_ = State::Header;
          break;
        }
        bytes.remove_prefix(take);
        remaining_ -= take;
        if (remaining_ == 0) finish_body(out);
        break;
      }
      case State::SkipBody: {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
        // A length that no body had is given up at the next header.
        if (resync_in(bytes, take)) break;
        bytes.remove_prefix(take);
        remaining_ -= take;
        if (remaining_ == 0) {
          tail_.clear();
          state_ = State::Header;
        }
        break;
      }
      case State::Resync: {
        // resync_in has saved the tail it needs, so the rest of the piece can go.
        if (!resync_in(bytes, bytes.size())) bytes = {};
        break;
      }
      case State::SkipHeader: {
        // Looks for the end of the oversized block; its body length is unknown, so what
        // follows is skipped up to the next header.
        while (!bytes.empty()) {
          tail_.push_back(bytes.front());
          bytes.remove_prefix(1);
          // tail_ slides along as a window of four bytes, which finds the marker however the input
          // is split.
          if (tail_.size() > header_end.size()) tail_.erase(0, tail_.size() - header_end.size());
          if (tail_ == header_end) {
            tail_.clear();
            state_ = State::Resync;
            break;
          }
        }
        break;
      }
    }
  }
}

// A flat scan that runs before the parser, so a deeply nested text is turned away without being
// parsed. With a limit of 127, the 128th open bracket answers true.
bool json_nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Brackets are not matched by kind, and surplus closing ones are ignored; such errors are
      // left to the parser.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

RpcMessage classify_message(std::string_view body) {
  if (json_nests_deeper_than(body, max_json_depth)) {
    return RpcFault{error_reply(nullptr, parse_error_code, "Parse error: nested too deeply")};
  }
  // Exceptions are switched off, so a syntax error gives a discarded value instead of a throw.
  Json message = Json::parse(body.begin(), body.end(), nullptr, false);
  if (message.is_discarded()) return RpcFault{error_reply(nullptr, parse_error_code, "Parse error")};
  // An array is refused here as well, so batches are not accepted.
  if (!message.is_object()) return RpcFault{error_reply(nullptr, invalid_request_code, "Invalid request")};
  const auto id = message.find("id");
  const bool has_id = id != message.end();
  // Faults found from here on carry the client's id when it is usable, and null otherwise.
  const Json reply_id = has_id && is_valid_id(*id) ? *id : Json(nullptr);
  const auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0") {
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  const auto method = message.find("method");
  if (method == message.end()) {
    // An id with a result or an error but no method is an answer to a request, and gets no reply.
    if (has_id && (message.contains("result") || message.contains("error"))) return RpcResponse{};
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  // An id that is present but invalid, null included, is a fault and does not turn the request
  // into a notification.
  if (!method->is_string() || (has_id && !is_valid_id(*id))) {
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  RpcCall call;
  call.method = method->get<std::string>();
  if (has_id) call.id = *id;
  const auto params = message.find("params");
  // Missing params become null. Their type is not checked here, so the handler of the method must
  // do it.
  call.params = params == message.end() ? Json(nullptr) : std::move(*params);
  return call;
}

Json result_reply(const Json& id, Json result) {
  Json reply = Json::object();
  reply["jsonrpc"] = "2.0";
  reply["id"] = id;
  reply["result"] = std::move(result);
  return reply;
}

Json error_reply(const Json& id, int code, std::string message) {
  Json error = Json::object();
  error["code"] = code;
  error["message"] = std::move(message);
  Json reply = Json::object();
  reply["jsonrpc"] = "2.0";
  reply["id"] = id;
  reply["error"] = std::move(error);
  return reply;
}

Json notification(std::string method, Json params) {
  Json message = Json::object();
  message["jsonrpc"] = "2.0";
  message["method"] = std::move(method);
  message["params"] = std::move(params);
  return message;
}

std::string frame_message(const Json& message) {
  // Without the replace handler, dump would throw on invalid UTF-8.
  return frame_body(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string frame_body(std::string_view body) {
  // The length is in bytes, not characters: {} gives 2, and a two-byte UTF-8 letter counts twice.
  std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  frame += body;
  return frame;
}

}  // namespace dulko::lsp
