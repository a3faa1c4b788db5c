/*
 * Checks the byte framing of messages and the JSON-RPC classification on top of it. Bytes go into
 * a FrameReader, which appends an event for a finished body or a framing fault to the caller's
 * vector; classify_message then turns a body into a call, a response or a fault that carries its
 * reply. The reader keeps state between feed calls, so several tests cut one stream at different
 * widths and expect the same events. Fault tests place good messages behind the bad bytes, because
 * reading has to resume. The last test covers the writing side.
 */
#include "lsp/json_rpc.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko::lsp {
namespace {

// The length counts the bytes of the body and not its characters, and the blank line ends the
// header. For the body {} the header announces 2.
std::string frame(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

// Events collect in one vector because feed appends to it. The piece must not be zero, or the loop
// would not advance. The last piece may be shorter, since substr stops at the end: 10 bytes in
// pieces of 3 arrive as 3, 3, 3 and 1.
std::vector<FrameEvent> feed_in_pieces(FrameReader& reader, const std::string& bytes, std::size_t piece) {
  std::vector<FrameEvent> out;
  for (std::size_t i = 0; i < bytes.size(); i += piece) reader.feed(std::string_view(bytes).substr(i, piece), out);
  return out;
}

TEST(LspFraming, MessagesSurviveAnySplit) {
  const std::string a = R"({"jsonrpc":"2.0","id":1,"method":"a"})";
  // In a raw literal the backslashes stay, so the body holds JSON escapes that look like a
  // header's end but are no real line ends.
  const std::string b = R"({"jsonrpc":"2.0","method":"b","params":{"t":"x\r\n\r\ny"}})";
  // The Content-Type line joins the second message's header block, so that block has two lines and
  // the length comes second.
  const std::string stream = frame(a) + "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + frame(b);
  // Width 1 cuts inside each line end and number; the full size delivers both messages in a single
  // call.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, stream.size()}) {
    SCOPED_TRACE(piece);
    FrameReader reader;
    const auto events = feed_in_pieces(reader, stream, piece);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].body, a);
    EXPECT_EQ(events[1].body, b);
    EXPECT_FALSE(events[0].fault);
  }
}

// A faulty header gives one event with the text and the code, and the message right behind it in
// the same feed is still read.
TEST(LspFraming, HeaderFaultsAreReportedAndReadingGoesOn) {
  const std::string good = R"({"jsonrpc":"2.0","method":"x"})";
  const std::pair<std::string, std::string> rows[] = {
      {"Content-Type: text\r\n\r\n", "Parse error: message header without Content-Length"},
      {"Content-Length: 12x\r\n\r\n", "Parse error: Content-Length is not a number"},
      {"Content-Length: -3\r\n\r\n", "Parse error: Content-Length is not a number"},
      {"garbage\r\n\r\n", "Parse error: malformed message header line"},
  };
  for (const auto& [bad, fault] : rows) {
    SCOPED_TRACE(bad);
    FrameReader reader;
    std::vector<FrameEvent> events;
    reader.feed(bad + frame(good), events);
    ASSERT_EQ(events.size(), 2u);
    // The fault is optional, so it has to be present before the next line dereferences it.
    ASSERT_TRUE(events[0].fault);
    EXPECT_EQ(*events[0].fault, fault);
    EXPECT_EQ(events[0].code, parse_error_code);
    EXPECT_EQ(events[1].body, good);
  }
}

// The answer a reader's event gets: a framing fault's code, a body's classification.
int answer_code(const FrameEvent& event) {
  if (event.fault) return event.code;
  const RpcMessage message = classify_message(event.body);
  // get_if gives null for a call or a response, and the function then returns 0, which the caller
  // reads as a served message.
  const auto* fault = std::get_if<RpcFault>(&message);
  return fault ? fault->reply["error"]["code"].get<int>() : 0;
}

// Each bad frame must produce exactly one error, and both messages behind it must be served, even
// when a length that is too long covers part of them.
TEST(LspFraming, BadFramesAreAnsweredOnceAndTheNextMessagesServed) {
  const std::string bad = R"({"jsonrpc":"2.0","id":9,"method":"shutdown"})";
  const std::string first = R"({"jsonrpc":"2.0","id":1,"method":"a"})";
  // The text of a length header inside this body must not be taken for the start of a new message.
  const std::string second = R"({"jsonrpc":"2.0","method":"b","params":{"t":"Content-Length: 5\r\n"}})";
  // The sum is signed because the delta may be negative. The bad body has 44 bytes, so -1
  // announces 43 and leaves one brace over, while 9 announces 53 and reaches nine bytes into the
  // next header, up to the L of Length.
  const auto with_length = [&](std::int64_t delta) {
    return "Content-Length: " + std::to_string(static_cast<std::int64_t>(bad.size()) + delta) + "\r\n\r\n" + bad;
  };
  const std::pair<std::string, std::string> rows[] = {
      {"no Content-Length, with a body", "Content-Type: x\r\n\r\n" + bad},
      {"no Content-Length, no body", "Content-Type: x\r\n\r\n"},
      {"not a number", "Content-Length: 4x\r\n\r\n" + bad},
      {"negative", "Content-Length: -45\r\n\r\n" + bad},
      {"empty value", "Content-Length:\r\n\r\n" + bad},
      {"malformed line", "garbage\r\n\r\n" + bad},
      {"header name that is no token", "{\"a\": 1}\r\n\r\n"},
      {"short by one", with_length(-1)},
      {"short by twenty", with_length(-20)},
      {"long by one", with_length(1)},
      {"long into the length name", with_length(9)},
      {"long into the number", with_length(17)},
      {"long to the carriage return", with_length(19)},
      {"long to the line end", with_length(20)},
      {"long into the blank line", with_length(22)},
      {"long into the next body", with_length(40)},
      {"long past the next message", with_length(static_cast<std::int64_t>(frame(first).size()) + 30)},
  };
  const std::string good = frame(first) + frame(second);
  for (const auto& [name, bad_frame] : rows) {
    const std::string stream = bad_frame + good;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
      SCOPED_TRACE(name + " in pieces of " + std::to_string(piece));
      FrameReader reader;
      const auto events = feed_in_pieces(reader, stream, piece);
      std::vector<int> answers;
      std::vector<std::string> served;
      for (const FrameEvent& event : events) {
        const int code = answer_code(event);
        if (code != 0) {
          answers.push_back(code);
        } else {
          served.push_back(event.body);
        }
      }
      // Comparing whole vectors also catches a second error for left-over bytes of the same bad
      // frame.
      EXPECT_EQ(answers, std::vector<int>{parse_error_code});
      // The shutdown request in the bad frame must not appear here, although its text is complete
      // JSON.
      EXPECT_EQ(served, (std::vector<std::string>{first, second}));
    }
  }
}

TEST(LspFraming, OversizedBodyIsSkippedWithoutBeingHeld) {
  // A small limit shows the rule; the real one is 64 MiB.
  FrameReader reader(100);
  std::vector<FrameEvent> events;
  reader.feed("Content-Length: 1000\r\n\r\n", events);
  // The refusal comes with the header, before a byte of the body has arrived.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, invalid_request_code);
  EXPECT_EQ(*events[0].fault, "Invalid request: a message body of 1000 bytes exceeds the limit of 100 bytes");
  // This is one byte less than announced, so the reader is still skipping when its held bytes are
  // measured.
  const std::string filler(999, 'x');
  reader.feed(filler, events);
  EXPECT_LT(reader.held_bytes(), 100u);
  // The single x completes the 1000 skipped bytes, and the next header starts directly after it.
  reader.feed("x" + frame("{}"), events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].body, "{}");
}

TEST(LspFraming, SixtyFourMegabyteLimitNeverAllocates) {
  FrameReader reader;
  std::vector<FrameEvent> events;
  reader.feed("Content-Length: " + std::to_string(max_body_bytes + 1) + "\r\n\r\n", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].fault);
  // Only small fixed buffers remain: nothing of the announced size was reserved.
  EXPECT_LE(reader.held_bytes(), 64u);
  // A length far beyond memory is refused the same way.
  FrameReader huge;
  // This is the largest unsigned 64-bit value. It still counts as a number, so the answer is the
  // size refusal and not the parse error for a bad length.
  huge.feed("Content-Length: 18446744073709551615\r\n\r\n", events);
  EXPECT_LE(huge.held_bytes(), 64u);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].code, invalid_request_code);
  // Exactly at the limit is accepted (its bytes are reserved, not refused).
  FrameReader at_limit(16);
  at_limit.feed("Content-Length: 16\r\n\r\n0123456789abcdef", events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].body, "0123456789abcdef");
}

TEST(LspFraming, OversizedHeaderIsRefusedAndSkipped) {
  FrameReader reader(max_body_bytes, 64);
  std::vector<FrameEvent> events;
  // These 208 bytes hold no line end, so the refusal at 64 bytes cannot wait for the header to
  // finish.
  reader.feed("X-Long: " + std::string(200, 'a'), events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, invalid_request_code);
  EXPECT_LE(reader.held_bytes(), 68u);
  // The rest of the refused header is dropped up to its blank line without a second event, and
  // normal reading starts again after it.
  reader.feed(std::string(5000, 'b') + "\r\n\r\n" + frame("[]"), events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].body, "[]");
}

TEST(LspRpc, ClassifiesBodies) {
  struct Row {
    std::string body;
    std::string reply;  // empty: a call or a response
  };
  // A fault's reply repeats the request's id if that is a number or a string. The id is null when
  // the body cannot be parsed, is no object, or has an object as its id.
  const Row rows[] = {
      {"{not json", R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"},
      {"[1,2]", R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request"}})"},
      {R"({"id":4,"method":"x"})", R"({"jsonrpc":"2.0","id":4,"error":{"code":-32600,"message":"Invalid request"}})"},
      {R"({"jsonrpc":"2.0","id":"a","method":7})",
       R"({"jsonrpc":"2.0","id":"a","error":{"code":-32600,"message":"Invalid request"}})"},
      {R"({"jsonrpc":"2.0","id":{"x":1},"method":"m"})",
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request"}})"},
      {std::string(200, '[') + std::string(200, ']'),
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error: nested too deeply"}})"},
      {R"({"jsonrpc":"2.0","id":3,"result":null})", ""},
      {R"({"jsonrpc":"2.0","id":3,"method":"m","params":{"a":1}})", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body.substr(0, 60));
    const RpcMessage message = classify_message(row.body);
    if (row.reply.empty()) {
      EXPECT_FALSE(std::holds_alternative<RpcFault>(message));
    } else {
      ASSERT_TRUE(std::holds_alternative<RpcFault>(message));
      // The dumped text is compared, so the order of the keys counts as well: jsonrpc, id, error.
      EXPECT_EQ(std::get<RpcFault>(message).reply.dump(), row.reply);
    }
  }
  const RpcMessage call = classify_message(R"({"jsonrpc":"2.0","id":"q","method":"m","params":{"a":1}})");
  ASSERT_TRUE(std::holds_alternative<RpcCall>(call));
  EXPECT_EQ(std::get<RpcCall>(call).method, "m");
  EXPECT_EQ(*std::get<RpcCall>(call).id, "q");
  EXPECT_EQ(std::get<RpcCall>(call).params.dump(), R"({"a":1})");
  const RpcMessage note = classify_message(R"({"jsonrpc":"2.0","method":"n"})");
  ASSERT_TRUE(std::holds_alternative<RpcCall>(note));
  // A missing id is what tells a notification from a request.
  EXPECT_FALSE(std::get<RpcCall>(note).id);
  // Strings are skipped when nesting is measured.
  EXPECT_FALSE(json_nests_deeper_than("\"" + std::string(300, '[') + "\"", 127));
  // The brackets are counted without parsing, so unclosed text will do: 128 levels exceed the
  // limit of 127.
  EXPECT_TRUE(json_nests_deeper_than(std::string(128, '{'), 127));
}

TEST(LspRpc, FramesReplaceInvalidUtf8) {
  // The byte ff is not valid UTF-8 and is written as U+FFFD, which takes three bytes. The length
  // must therefore be counted after the replacement, or it would be two short.
  const std::string framed = frame_message(notification("m", Json{{"t", "a\xff"}}));
  const std::string body = R"({"jsonrpc":"2.0","method":"m","params":{"t":"a)"
                           "\xef\xbf\xbd"
                           R"("}})";
  EXPECT_EQ(framed, "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

}  // namespace
}  // namespace dulko::lsp
