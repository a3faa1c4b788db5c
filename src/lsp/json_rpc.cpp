// The framing keeps at most one header block and one body in memory; an oversized body is
// counted off as it streams past, so a hostile length never becomes an allocation.
#include "lsp/json_rpc.hpp"

#include <algorithm>
#include <charconv>

namespace dulko::lsp {
namespace {

constexpr std::string_view header_end = "\r\n\r\n";

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool is_valid_id(const Json& id) { return id.is_string() || id.is_number_integer() || id.is_number_unsigned(); }

}  // namespace

std::variant<std::uint64_t, std::string> parse_header_block(std::string_view block) {
  std::optional<std::uint64_t> length;
  while (!block.empty()) {
    std::size_t end = block.find("\r\n");
    if (end == std::string_view::npos) end = block.size();
    const std::string_view line = block.substr(0, end);
    block.remove_prefix(std::min(block.size(), end + 2));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      return "malformed message header line";
    }
    const std::string_view name = trim_blanks(line.substr(0, colon));
    const std::string_view value = trim_blanks(line.substr(colon + 1));
    if (!equals_ignoring_case(name, "Content-Length")) continue;
    std::uint64_t parsed = 0;
    const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (value.empty() || error != std::errc{} || ptr != value.data() + value.size()) {
      return "Content-Length is not a number";
    }
    length = parsed;
  }
  if (!length) return "message header without Content-Length";
  return *length;
}

FrameReader::FrameReader(std::uint64_t body_limit, std::uint64_t header_limit)
    : body_limit_(body_limit), header_limit_(header_limit) {}

void FrameReader::finish_header(std::vector<FrameEvent>& out) {
  auto parsed = parse_header_block(header_);
  header_.clear();
  if (auto* fault = std::get_if<std::string>(&parsed)) {
    out.push_back(FrameEvent{{}, "Parse error: " + *fault, parse_error_code});
    state_ = State::Header;
    return;
  }
  const std::uint64_t length = std::get<std::uint64_t>(parsed);
  if (length > body_limit_) {
    out.push_back(FrameEvent{{},
                             "Invalid request: a message body of " + std::to_string(length) +
                                 " bytes exceeds the limit of " + std::to_string(body_limit_) + " bytes",
                             invalid_request_code});
    remaining_ = length;
    state_ = State::SkipBody;
    return;
  }
  body_.clear();
  body_.reserve(length);
  remaining_ = length;
  state_ = State::Body;
  if (length == 0) {
    out.push_back(FrameEvent{std::move(body_), std::nullopt, 0});
    body_ = {};
    state_ = State::Header;
  }
}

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
        const std::size_t room = static_cast<std::size_t>(header_limit_ + header_end.size()) - old_size;
        const std::size_t take = std::min(bytes.size(), room);
        header_.append(bytes.substr(0, take));
        const std::size_t from = old_size >= 3 ? old_size - 3 : 0;
        const std::size_t end = header_.find(header_end, from);
        if (end != std::string::npos) {
          const std::size_t consumed = end + header_end.size() - old_size;
          bytes.remove_prefix(consumed);
          header_.resize(end);
          finish_header(out);
          break;
        }
        bytes.remove_prefix(take);
        if (header_.size() > header_limit_) {
          out.push_back(FrameEvent{{},
                                   "Invalid request: a message header exceeds the limit of " +
                                       std::to_string(header_limit_) + " bytes",
                                   invalid_request_code});
          tail_ = header_.substr(header_.size() - 3);
          header_.clear();
          header_.shrink_to_fit();
          state_ = State::SkipHeader;
        }
        break;
      }
      case State::Body: {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
        body_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        remaining_ -= take;
        if (remaining_ == 0) {
          out.push_back(FrameEvent{std::move(body_), std::nullopt, 0});
          body_ = {};
          state_ = State::Header;
        }
        break;
      }
      case State::SkipBody: {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
        bytes.remove_prefix(take);
        remaining_ -= take;
        if (remaining_ == 0) state_ = State::Header;
        break;
      }
      case State::SkipHeader: {
        // Looks for the end of the oversized block; its body length is unknown, so reading
        // goes on with whatever follows it.
        while (!bytes.empty()) {
          tail_.push_back(bytes.front());
          bytes.remove_prefix(1);
          if (tail_.size() > header_end.size()) tail_.erase(0, tail_.size() - header_end.size());
          if (tail_ == header_end) {
            tail_.clear();
            state_ = State::Header;
            break;
          }
        }
        break;
      }
    }
  }
}

bool json_nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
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
  Json message = Json::parse(body.begin(), body.end(), nullptr, false);
  if (message.is_discarded()) return RpcFault{error_reply(nullptr, parse_error_code, "Parse error")};
  if (!message.is_object()) return RpcFault{error_reply(nullptr, invalid_request_code, "Invalid request")};
  const auto id = message.find("id");
  const bool has_id = id != message.end();
  const Json reply_id = has_id && is_valid_id(*id) ? *id : Json(nullptr);
  const auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0") {
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  const auto method = message.find("method");
  if (method == message.end()) {
    if (has_id && (message.contains("result") || message.contains("error"))) return RpcResponse{};
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  if (!method->is_string() || (has_id && !is_valid_id(*id))) {
    return RpcFault{error_reply(reply_id, invalid_request_code, "Invalid request")};
  }
  RpcCall call;
  call.method = method->get<std::string>();
  if (has_id) call.id = *id;
  const auto params = message.find("params");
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
  return frame_body(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string frame_body(std::string_view body) {
  std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  frame += body;
  return frame;
}

}  // namespace dulko::lsp
