// The MCP request loop: which lines are answered, the fixed answers byte for byte, the
// error answer, and how the loop reads, skips and stops.
#include "mcp/mcp_server.hpp"
#include "service/workspace_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace dulko {
namespace {

// The fields mcp_finish_result sets, without outer braces or a leading comma, so a test can wrap
// them alone as a ping result or append them after a result's own members. Expected texts are
// compared byte for byte, so the order of the three fields matters here.
constexpr std::string_view finished = R"("resultType":"complete","cacheScope":"private","ttlMs":0)";
constexpr std::string_view not_json = "dulko mcp: ignoring a line that is not JSON\n";

// Pairs the two outputs of mcp_answer_line. An empty optional means nothing is to be sent back,
// which is different from an answer with empty text; note holds the message meant for the error
// stream and stays empty for lines that are silently ignored.
struct Answered {
  std::optional<std::string> answer;
  std::string note;
};

// Builds a new service for every line, so no state carries over from one table row or call to the
// next.
Answered answer(std::string_view line) {
  WorkspaceService service;
  Answered out;
  out.answer = mcp_answer_line(service, line, out.note);
  return out;
}

// The request and its params object take two levels, so depth - 2 arrays bring the total to depth:
// nested(127) holds 125 arrays. Depth must be at least 3, since 2 would leave "deep" without a
// value and anything smaller wraps the unsigned subtraction.
std::string nested(std::size_t depth) {
  // The request object is the first level; arrays make up the rest.
  return R"({"id":7,"method":"ping","params":{"deep":)" + std::string(depth - 2, '[') + std::string(depth - 2, ']') +
         "}}";
}

// The rows separate three outcomes: an answer with no note, silence with no note (a request
// without an id, JSON that is not an object, a blank line), and silence with a note (text that
// does not parse). An id counts as present even when it is null, and it comes back with its own
// JSON type.
TEST(McpAnswerLine, AnswersAndSilences) {
  struct Row {
    const char* name;
    std::string line;
    std::optional<std::string> answer;
    std::string_view note;
  };
  const std::string ping_result = "{" + std::string(finished) + "}";
  // Two rows mark boundaries that are easy to shift: a line of Unicode spaces counts as blank
  // although JSON does not allow those characters as white space, while a byte-order mark is not
  // skipped and makes the line fail to parse. A method that is not a string is reported as an
  // unknown method with an empty name.
  const std::vector<Row> rows = {
      {"numeric id", R"({"jsonrpc":"2.0","id":1,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":1,"result":)" + ping_result + "}", ""},
      {"null id", R"({"id":null,"method":"ping"})", R"({"jsonrpc":"2.0","id":null,"result":)" + ping_result + "}", ""},
      {"string id", R"({"method":"ping","id":"a b"})", R"({"jsonrpc":"2.0","id":"a b","result":)" + ping_result + "}",
       ""},
      {"object id", R"({"id":{"k":[1,true]},"method":"ping"})",
       R"({"jsonrpc":"2.0","id":{"k":[1,true]},"result":)" + ping_result + "}", ""},
      {"JSON white space around", " \t{\"id\":2,\"method\":\"ping\"}\t \r",
       R"({"jsonrpc":"2.0","id":2,"result":)" + ping_result + "}", ""},
      {"no id is a notification", R"({"method":"ping"})", std::nullopt, ""},
      {"a batch gets nothing", R"([{"id":1,"method":"ping"}])", std::nullopt, ""},
      {"a number gets nothing", "42", std::nullopt, ""},
      {"capitals differ", R"({"id":3,"method":"Ping"})",
       R"({"jsonrpc":"2.0","id":3,"error":{"code":-32601,"message":"no method called 'Ping'"}})", ""},
      {"a notification method with an id", R"({"id":4,"method":"notifications/initialized"})",
       R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"no method called 'notifications/initialized'"}})",
       ""},
      {"method of another type", R"({"id":5,"method":7})",
       R"({"jsonrpc":"2.0","id":5,"error":{"code":-32601,"message":"no method called ''"}})", ""},
      {"empty line", "", std::nullopt, ""},
      {"spaces and tabs", " \t  \t", std::nullopt, ""},
      {"Unicode spaces", "\xC2\xA0\xE3\x80\x80\xE2\x80\xA8 ", std::nullopt, ""},
      {"an opening brace alone", "{", std::nullopt, not_json},
      {"two objects on a line", R"({"id":1,"method":"ping"} {"id":2,"method":"ping"})", std::nullopt, not_json},
      {"a character after the value", R"({"id":1,"method":"ping"}x)", std::nullopt, not_json},
      {"a byte-order mark", "\xEF\xBB\xBF{\"id\":1,\"method\":\"ping\"}", std::nullopt, not_json},
      {"single quotes", "{'id':1}", std::nullopt, not_json},
      {"127 levels", nested(127), R"({"jsonrpc":"2.0","id":7,"result":)" + ping_result + "}", ""},
      {"128 levels", nested(128), std::nullopt, not_json},
      {"brackets inside strings do not nest", R"({"id":8,"method":"ping","params":")" + std::string(200, '[') + R"("})",
       R"({"jsonrpc":"2.0","id":8,"result":)" + ping_result + "}", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Answered got = answer(row.line);
    EXPECT_EQ(got.answer, row.answer);
    EXPECT_EQ(got.note, row.note);
  }
}

// Any string is echoed, even an empty one; a number, params that are an array, or missing params
// fall back to the server's own version.
TEST(McpAnswerLine, InitializeEchoesAStringProtocolVersionOnly) {
  // Picks up right after the version's closing quote. The three closing braces end serverInfo, the
  // result and the message, so this result carries none of the finished fields, unlike the one for
  // server/discover.
  const std::string rest =
      R"(,"capabilities":{"tools":{}},"serverInfo":{"name":"dulko","version":"0.14.6"}}})";
  struct Row {
    // Text pasted straight after the method's value, so it brings its own leading comma; an empty
    // string leaves params out altogether.
    const char* params;
    const char* version;
  };
  const Row rows[] = {
      {R"(,"params":{"protocolVersion":"2025-06-18"})", "2025-06-18"},
      {R"(,"params":{"protocolVersion":""})", ""},
      {R"(,"params":{"protocolVersion":3})", "2026-07-28"},
      {R"(,"params":[1])", "2026-07-28"},
      {"", "2026-07-28"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.params);
    const Answered got = answer(std::string(R"({"id":1,"method":"initialize")") + row.params + "}");
    EXPECT_EQ(got.answer,
              std::string(R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":")") + row.version + "\"" + rest);
  }
}

TEST(McpAnswerLine, DiscoverAnswersExactly) {
  EXPECT_EQ(answer(R"({"id":"d","method":"server/discover"})").answer,
            R"({"jsonrpc":"2.0","id":"d","result":{"supportedVersions":["2026-07-28"],"capabilities":{"tools":{}},)"
            R"("_meta":{"io.modelcontextprotocol/serverInfo":{"name":"dulko","version":"0.14.6"}},)"
            R"("instructions":"Ask `lint` what is wrong with a VHDL buffer, `format` for what dulko would write, )"
            R"(and `explain_rule` what a rule id means.",)" +
                std::string(finished) + "}}");
}

// The two requests differ in their id, so the texts are compared only from "result" onwards. The
// key lists are compared in order too, which works only because McpJson keeps members in the order
// they were written.
TEST(McpAnswerLine, ToolListIsStableAndOrdered) {
  const auto first = answer(R"({"id":1,"method":"tools/list"})").answer;
  const auto second = answer(R"({"id":2,"method":"tools/list"})").answer;
  // Both optionals are dereferenced below, so the test has to stop here if either is empty.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->substr(first->find("\"result\"")), second->substr(second->find("\"result\"")));
  const McpJson result = McpJson::parse(*first)["result"];
  std::vector<std::string> keys;
  for (const auto& item : result.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"tools", "resultType", "cacheScope", "ttlMs"}));
  const auto property_names = [&](std::size_t tool) {
    std::vector<std::string> names;
    for (const auto& item : result["tools"][tool]["inputSchema"]["properties"].items()) names.push_back(item.key());
    return names;
  };
  // Stops the test before the tools at positions 0 to 2 are indexed.
  ASSERT_EQ(result["tools"].size(), 3U);
  EXPECT_EQ(result["tools"][0]["name"], "lint");
  EXPECT_EQ(result["tools"][1]["name"], "format");
  EXPECT_EQ(result["tools"][2]["name"], "explain_rule");
  EXPECT_EQ(property_names(0), (std::vector<std::string>{"path", "source", "libmap_toml"}));
  EXPECT_EQ(property_names(1), (std::vector<std::string>{"path", "source", "write"}));
  EXPECT_EQ(property_names(2), (std::vector<std::string>{"rule"}));
  EXPECT_EQ(result["tools"][1]["inputSchema"]["properties"]["write"].dump(),
            R"({"type":"boolean","description":"Write the result to `path` instead of returning it. Defaults to )"
            R"(false; nothing is written unless asked. A file already formatted is left untouched.","default":false})");
  EXPECT_EQ(result["tools"][0]["inputSchema"]["anyOf"].dump(), R"([{"required":["path"]},{"required":["source"]}])");
  EXPECT_EQ(result["tools"][2]["inputSchema"].dump(),
            R"({"type":"object","properties":{"rule":{"type":"string","description":"A rule id, such as `lint_740` )"
            R"(or `entity_019`."}},"required":["rule"]})");
}

// A tool that cannot be found is reported inside a normal result with isError set, whereas an
// unknown method gets a JSON-RPC error member. A missing name reads as an empty one.
TEST(McpAnswerLine, ToolCallWithoutParamsNamesNoTool) {
  EXPECT_EQ(answer(R"({"id":1,"method":"tools/call"})").answer,
            R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"no tool called ''"}],)"
            R"("isError":true,)" +
                std::string(finished) + "}}");
}

// A field already present is overwritten where it stands, so ttlMs stays first and turns from 5 to
// 0, while the missing ones are appended in their fixed order.
TEST(McpFinishResult, KeepsPlacesAndSetsValues) {
  EXPECT_EQ(mcp_finish_result(McpJson::parse(R"({"ttlMs":5,"a":1})")).dump(),
            R"({"ttlMs":0,"a":1,"resultType":"complete","cacheScope":"private"})");
  // Input that is not an object is dropped, leaving just the three fields.
  EXPECT_EQ(mcp_finish_result(McpJson::array({1})).dump(), "{" + std::string(finished) + "}");
}

// A scripted peer: the input comes in the given pieces, answers and notes are collected.
struct Peer {
  // One read never joins two pieces, so the borders between them decide how lines are split over
  // reads. An empty piece would make a read return 0, the same as the end of the input.
  std::vector<std::string> pieces;
  // Counts the pieces handed over in full, which lets a test see how far the loop has read.
  std::size_t next = 0;
  std::size_t offset = 0;
  std::string out;
  std::string err;
  // The largest size_t stands for no practical limit; a test lowers it to make a later write fail.
  std::size_t writes_allowed = static_cast<std::size_t>(-1);
  std::size_t reads = 0;

  // The callbacks hold this, so the Peer must outlive the returned streams and stay at the same
  // address.
  McpStreams streams() {
    McpStreams s;
    s.read = [this](char* data, std::size_t size) -> std::ptrdiff_t {
      ++reads;
      if (next == pieces.size()) return 0;
      const std::string& piece = pieces[next];
      // A piece larger than the caller's buffer is spread over several reads: 10 bytes into a
      // buffer of 4 arrive as 4, 4 and 2.
      const std::size_t n = std::min(size, piece.size() - offset);
      std::copy_n(piece.data() + offset, n, data);
      offset += n;
      // Moves on as soon as the last byte is taken, so next is already right when the loop stops
      // and offset always lies inside the current piece.
      if (offset == piece.size()) {
        ++next;
        offset = 0;
      }
      return static_cast<std::ptrdiff_t>(n);
    };
    s.write_out = [this](std::string_view bytes) {
      // Tested before the decrement, so the count cannot wrap below zero; a refused write leaves
      // out unchanged.
      if (writes_allowed == 0) return false;
      --writes_allowed;
      out += bytes;
      return true;
    };
    s.write_err = [this](std::string_view bytes) { err += bytes; };
    return s;
  }
};

// Ends in a line feed because the loop adds one to what it writes; mcp_answer_line returns its
// answers without it.
std::string ping_answer(int id) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":{)" + std::string(finished) + "}}\n";
}

// Has no line end, so that each test chooses its own.
std::string ping(int id) { return R"({"id":)" + std::to_string(id) + R"(,"method":"ping"})"; }

TEST(ServeMcp, LinesEndsAndPieces) {
  Peer peer;
  // CR LF, a line split over reads, a blank line, a line that is not JSON, and a last
  // line without a line feed.
  peer.pieces = {ping(1) + "\r\n" + ping(2).substr(0, 5), ping(2).substr(5) + "\n\n{\n", ping(3)};
  serve_mcp(peer.streams());
  EXPECT_EQ(peer.out, ping_answer(1) + ping_answer(2) + ping_answer(3));
  EXPECT_EQ(peer.err, not_json);
}

TEST(ServeMcp, OnlyOneCarriageReturnGoesWithTheLineFeed) {
  Peer peer;
  peer.pieces = {ping(1) + "\r\r\n" + ping(2) + "\r"};
  serve_mcp(peer.streams());
  // JSON white space takes the rest; a lone CR without a line feed stays in the line too.
  EXPECT_EQ(peer.out, ping_answer(1) + ping_answer(2));
}

// The byte 0xFF can never occur in UTF-8. Unlike text that is merely not JSON, it stops the loop
// with neither an answer nor a note, so the valid third ping goes unanswered.
TEST(ServeMcp, InvalidUtf8EndsTheServer) {
  Peer peer;
  peer.pieces = {ping(1) + "\n{\"id\":2,\"method\":\"\xFF\"}\n" + ping(3) + "\n"};
  serve_mcp(peer.streams());
  EXPECT_EQ(peer.out, ping_answer(1));
  EXPECT_EQ(peer.err, "");
}

TEST(ServeMcp, AFailedWriteEndsTheServer) {
  Peer peer;
  peer.writes_allowed = 1;
  peer.pieces = {ping(1) + "\n", ping(2) + "\n", ping(3) + "\n"};
  serve_mcp(peer.streams());
  EXPECT_EQ(peer.out, ping_answer(1));
  // Each piece is one whole line: the first is answered, the second is read and its write refused.
  // A value of 3 would mean the loop had taken more input after that.
  EXPECT_EQ(peer.next, 2U) << "read on after the failed write";
}

// Only the read callback is replaced; writes still reach the peer. The -1 has to be told apart
// from a 0, since at a plain end of input a last line without a line feed is answered.
TEST(ServeMcp, AReadFailureEndsTheServer) {
  Peer peer;
  McpStreams streams = peer.streams();
  int calls = 0;
  streams.read = [&](char* data, std::size_t size) -> std::ptrdiff_t {
    if (calls++ == 0) {
      const std::string line = ping(1) + "\n" + ping(2);
      std::copy_n(line.data(), std::min(size, line.size()), data);
      return static_cast<std::ptrdiff_t>(line.size());
    }
    return -1;
  };
  serve_mcp(streams);
  // The unfinished second line is never answered.
  EXPECT_EQ(peer.out, ping_answer(1));
}

TEST(ServeMcp, AnOverlongLineIsSkippedUnstored) {
  Peer peer;
  McpStreams streams = peer.streams();
  // The long line is produced piece by piece, so the test holds it no more than the loop may.
  const std::size_t chunk = std::size_t{1} << 16;
  // Counts reads, not bytes: the limit in whole chunks plus one, so the filler alone passes the
  // limit when the loop offers at least 64 KiB per read.
  const std::size_t chunks = kMcpLineLimit / chunk + 1;
  std::size_t produced = 0;
  // Closes the string and the object, so the long line would be a valid ping if it were kept. The
  // ping after it shows that the loop picks up again at the next line.
  std::string tail = "\"}\n" + ping(9) + "\n";
  bool head_sent = false;
  streams.read = [&](char* data, std::size_t size) -> std::ptrdiff_t {
    if (!head_sent) {
      head_sent = true;
      const std::string head = R"({"id":1,"method":"ping","params":")";
      std::copy_n(head.data(), head.size(), data);
      return static_cast<std::ptrdiff_t>(head.size());
    }
    if (produced < chunks) {
      ++produced;
      const std::size_t n = std::min(size, chunk);
      std::fill_n(data, n, 'a');
      return static_cast<std::ptrdiff_t>(n);
    }
    if (tail.empty()) return 0;
    const std::size_t n = std::min(size, tail.size());
    std::copy_n(tail.data(), n, data);
    // Removes what was handed over, so the tail may take several reads and its emptiness marks the
    // end of the input.
    tail.erase(0, n);
    return static_cast<std::ptrdiff_t>(n);
  };
  serve_mcp(streams);
  EXPECT_EQ(peer.out, ping_answer(9));
  EXPECT_EQ(peer.err, "dulko mcp: ignoring a line longer than 64 MiB\n");
}

TEST(ServeMcp, TheLimitCountsTheLineWithoutItsEnd) {
  const std::size_t limit = 64;
  const std::string head = R"({"id":4,"method":"ping","params":")";
  const std::string end = R"("})";
  // Gives a valid ping of exactly size bytes. Head and end take 34 and 2, so padded(64) holds 28
  // filler letters; a size below 36 would wrap the subtraction.
  const auto padded = [&](std::size_t size) { return head + std::string(size - head.size() - end.size(), 'b') + end; };
  struct Row {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
  };
  // The wording is fixed and names 64 MiB even though this test passes a limit of 64 bytes.
  const std::string overlong = "dulko mcp: ignoring a line longer than 64 MiB\n";
  // With CR LF, 65 bytes stand before the line feed, yet the line is accepted because the carriage
  // return belongs to the line end. An overlong last line without a line feed still gets its note,
  // and 640 bytes yield one note, not one per read.
  const std::vector<Row> rows = {
      {"at the limit with LF", padded(limit) + "\n", ping_answer(4), ""},
      {"at the limit with CR LF", padded(limit) + "\r\n", ping_answer(4), ""},
      {"at the limit at the end", padded(limit), ping_answer(4), ""},
      {"one over with LF", padded(limit + 1) + "\n" + ping(5) + "\n", ping_answer(5), overlong},
      {"one over with CR LF", padded(limit + 1) + "\r\n" + ping(5) + "\n", ping_answer(5), overlong},
      {"one over at the end", padded(limit + 1), "", overlong},
      {"far over, in small pieces", padded(10 * limit) + "\n" + ping(5), ping_answer(5), overlong},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Peer peer;
    // Pieces of 7 bytes do not line up with the lines, so the limit is crossed in the middle of a
    // read, and the end of an overlong line can arrive together with the start of the next.
    for (std::size_t i = 0; i < row.input.size(); i += 7) peer.pieces.push_back(row.input.substr(i, 7));
    serve_mcp(peer.streams(), limit);
    EXPECT_EQ(peer.out, row.out);
    EXPECT_EQ(peer.err, row.err);
  }
}

}  // namespace
}  // namespace dulko
