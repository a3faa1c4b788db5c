// JSON-RPC 2.0 with Content-Length framing, as the language server speaks it: a reader
// that cuts a byte stream into message bodies (refusing oversized ones without holding
// them), the classification of one body, and the frames and error answers written back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace dulko::lsp {

using Json = nlohmann::ordered_json;

/// Largest message body accepted (64 MiB).
inline constexpr std::uint64_t max_body_bytes = 64ull * 1024 * 1024;
/// Largest header block accepted.
inline constexpr std::uint64_t max_header_bytes = 64ull * 1024;
/// Deepest nesting of arrays and objects accepted in a body.
inline constexpr std::size_t max_json_depth = 127;

/// JSON-RPC and protocol error codes.
inline constexpr int parse_error_code = -32700;
inline constexpr int invalid_request_code = -32600;
inline constexpr int method_not_found_code = -32601;
inline constexpr int invalid_params_code = -32602;
inline constexpr int internal_error_code = -32603;
inline constexpr int server_not_initialized_code = -32002;

/// One framed unit of the input: a whole body, or a framing fault to answer with `code`.
struct FrameEvent {
  std::string body;
  std::optional<std::string> fault;
  int code = 0;
};

/// Cuts a byte stream into message bodies. Bytes may arrive in any pieces.
class FrameReader {
 public:
  explicit FrameReader(std::uint64_t body_limit = max_body_bytes, std::uint64_t header_limit = max_header_bytes);

  /// Consumes `bytes`, appending every event completed by them to `out`.
  void feed(std::string_view bytes, std::vector<FrameEvent>& out);

  /// The bytes held for an unfinished message: never more than the limits.
  std::size_t held_bytes() const { return header_.size() + body_.capacity() + tail_.size(); }

 private:
  /// `Resync` skips bytes up to the next "Content-Length: N" line, after a header block
  /// that cannot be used.
  enum class State { Header, Body, SkipBody, SkipHeader, Resync };
  void finish_header(std::string_view block, std::vector<FrameEvent>& out);
  void start_body(std::uint64_t length, std::vector<FrameEvent>& out);
  void finish_body(std::vector<FrameEvent>& out);
  /// Looks for the next header in the held tail and the first `take` bytes; when found,
  /// `bytes` starts at it (or the header text holds its first part).
  bool resync_in(std::string_view& bytes, std::size_t take);

  std::uint64_t body_limit_;
  std::uint64_t header_limit_;
  State state_ = State::Header;
  std::string header_;
  std::string body_;
  std::uint64_t remaining_ = 0;
  /// The last bytes seen while skipping, to find a marker split between pieces.
  std::string tail_;
  /// The last body did not end as a message does: it may have been cut short, and the
  /// bytes before the next length line are the rest of it.
  bool leftover_ = false;
};

/// The parsed header block: the body length, or why the block is unusable.
std::variant<std::uint64_t, std::string> parse_header_block(std::string_view block);

/// Where the first "Content-Length: N" line (name in any case, a decimal number) whose
/// line end lies at or after `from` starts; no JSON text holds one.
std::optional<std::size_t> find_length_line(std::string_view text, std::size_t from);

/// Whether the arrays and objects of `text` nest deeper than `limit` (strings skipped).
bool json_nests_deeper_than(std::string_view text, std::size_t limit);

/// A request or notification from the client.
struct RpcCall {
  std::string method;
  /// Present for requests: a number or a string.
  std::optional<Json> id;
  Json params;
};

/// A client's answer to a server request; the server sends none and ignores these.
struct RpcResponse {};

/// A body that is not a usable message, with the error answer to send.
struct RpcFault {
  Json reply;
};

using RpcMessage = std::variant<RpcCall, RpcResponse, RpcFault>;

/// What one body holds.
RpcMessage classify_message(std::string_view body);

/// {"jsonrpc":"2.0","id":..,"result":..}
Json result_reply(const Json& id, Json result);
/// {"jsonrpc":"2.0","id":..,"error":{"code":..,"message":..}}
Json error_reply(const Json& id, int code, std::string message);
/// {"jsonrpc":"2.0","method":..,"params":..}
Json notification(std::string method, Json params);

/// The frame of one message: the Content-Length header and the compact JSON text, in
/// which invalid UTF-8 is replaced.
std::string frame_message(const Json& message);

/// The frame of a compact JSON text written already.
std::string frame_body(std::string_view body);

}  // namespace dulko::lsp
