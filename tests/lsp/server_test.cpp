// The server over a pair of pipes in this process: the lifecycle gate, malformed and
// oversized input, the ends of the streams, and document synchronisation.
#include "lsp/server.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lsp/json_rpc.hpp"

namespace dulko::lsp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays the editor's side of a conversation with serve_lsp, which runs on another thread and talks
// through two pipes. Messages go out through send, request and notify, and come back through next,
// which holds what has been read but not yet asked for. The object owns all four pipe ends and
// must outlive the server's thread.
class Session {
 public:
  Session() {
    // Writing to a pipe whose reader is gone would otherwise end the whole test process; with the
    // signal ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    to_server_ = in[1];
    from_server_ = out[0];
    server_in_ = in[0];
    server_out_ = out[1];
    // The async policy starts the server at once on its own thread. The task uses this object, so
    // the descriptors must be set before this line.
    done_ = std::async(std::launch::async, [this] { serve_lsp(server_in_, server_out_); });
  }
  // The order matters. Closing the input lets the server finish, and its own two descriptors are
  // closed after the wait, since a closed number could be reused while the server still reads or
  // writes it.
  ~Session() {
    close_input();
    EXPECT_TRUE(ended(10s)) << "the server did not end";
    // A test may already have closed this end through close_output_reader.
    if (from_server_ >= 0) ::close(from_server_);
    ::close(server_in_);
    ::close(server_out_);
  }

  void send_raw(const std::string& bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      // A pipe may take fewer bytes than offered, so the rest is sent in further rounds. A failed
      // write ends the call silently, and the test notices through the answers.
      const ssize_t n = ::write(to_server_, rest.data(), rest.size());
      if (n <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void send(const Json& message) { send_raw(frame_message(message)); }
  void request(int id, const std::string& method, Json params = Json::object()) {
    send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  }
  void notify(const std::string& method, Json params = Json::object()) {
    send(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }

  /// The next message from the server, or none within `timeout`.
  std::optional<Json> next(std::chrono::milliseconds timeout = 20s) {
    // One deadline covers the whole wait, so a message that arrives in small parts cannot extend
    // it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pending_.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{from_server_, POLLIN, 0};
      // Waiting in poll keeps read from blocking past the deadline when the server stays silent.
      if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char buffer[65536];
      const ssize_t n = ::read(from_server_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      std::vector<FrameEvent> events;
      // One read may hold part of a message or several. The reader keeps an unfinished part for
      // the next round, and complete messages queue up in order.
      frames_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
      for (FrameEvent& e : events) pending_.push_back(Json::parse(e.body));
    }
    Json message = std::move(pending_.front());
    pending_.erase(pending_.begin());
    return message;
  }

  /// The next message that answers `id` or is the notification `method`, skipping others.
  Json next_matching(const std::function<bool(const Json&)>& matches) {
    // Messages that do not match are dropped and cannot be asked for later, so tests must wait for
    // messages in the order the server sends them. The time limit applies to each message and not
    // to the whole search.
    for (;;) {
      auto message = next();
      if (!message) {
        ADD_FAILURE() << "no matching message";
        return nullptr;
      }
      if (matches(*message)) return *message;
    }
  }
  Json answer(int id) {
    return next_matching([id](const Json& m) { return m.contains("id") && m["id"] == id; });
  }

  // Uses id 1 for its request, so tests that call this number their own requests from 2 or higher.
  void initialize() {
    request(1, "initialize", Json{{"capabilities", Json::object()}});
    answer(1);
    notify("initialized");
  }

  // Resetting the descriptor lets a test call this and the destructor call it again without
  // closing a number that may by then belong to something else.
  void close_input() {
    if (to_server_ >= 0) ::close(to_server_);
    to_server_ = -1;
  }
  // From here on the server's writes fail, and next must not be called any more.
  void close_output_reader() {
    ::close(from_server_);
    from_server_ = -1;
  }
  // A timeout of zero just asks whether the server has ended, without waiting.
  bool ended(std::chrono::seconds timeout) { return done_.wait_for(timeout) == std::future_status::ready; }

 private:
  int to_server_ = -1;
  int from_server_ = -1;
  // These two ends are used by the server's thread but closed by this object.
  int server_in_ = -1;
  int server_out_ = -1;
  // A future from async also waits in its own destructor, so a server that does not end within the
  // limit blocks the test after the failure is recorded.
  std::future<void> done_;
  // Holds the bytes of a message that has not arrived completely, across calls of next.
  FrameReader frames_;
  std::vector<Json> pending_;
};

Json document(const std::string& uri) { return Json{{"uri", uri}}; }

Json open_params(const std::string& uri, int version, const std::string& text) {
  return Json{{"textDocument", {{"uri", uri}, {"languageId", "vhdl"}, {"version", version}, {"text", text}}}};
}

Json change_params(const std::string& uri, int version, Json changes) {
  return Json{{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", std::move(changes)}};
}

// Creates the directory but not the file, so the document's text comes from the open notification
// alone. The path goes in without percent escapes.
std::string scratch_uri(const std::string& name) {
  const fs::path dir = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "server";
  fs::create_directories(dir);
  return "file://" + (dir / name).string();
}

// Walks through the states of a session: before initialize requests are refused and notifications
// dropped, then normal service, then after shutdown requests are refused with another code until
// exit ends the server.
TEST(LspServer, LifecycleGate) {
  Session s;
  s.request(7, "textDocument/formatting", Json{{"textDocument", document("file:///a.vhd")}});
  EXPECT_EQ(s.answer(7).dump(),
            R"({"jsonrpc":"2.0","id":7,"error":{"code":-32002,"message":"Server not initialized"}})");
  // A notification before initialize never reaches its handler.
  const std::string uri = scratch_uri("gate.vhd");
  s.notify("textDocument/didOpen", open_params(uri, 1, "entity e is end;\n"));
  // Options that are no object must not make initialize fail.
  s.request(1, "initialize", Json{{"initializationOptions", "not an object"}});
  const Json init = s.answer(1);
  // The version is part of the expected text, so this line has to change together with it.
  EXPECT_EQ(init["result"]["serverInfo"].dump(), R"({"name":"dulko","version":"0.14.6"})");
  // Without this entry the protocol's default applies, which is UTF-16.
  EXPECT_FALSE(init["result"]["capabilities"].contains("positionEncoding"));
  s.notify("initialized");
  const Json log = s.next_matching([](const Json& m) { return m.value("method", "") == "window/logMessage"; });
  EXPECT_EQ(log["params"].dump(), R"({"type":3,"message":"dulko: diagnostics and formatting"})");
  s.request(2, "textDocument/formatting", Json{{"textDocument", document(uri)}});
  // The null result shows the early open was dropped: the server does not know the document.
  EXPECT_EQ(s.answer(2)["result"], nullptr);
  s.request(3, "textDocument/hover");
  EXPECT_EQ(s.answer(3)["error"].dump(), R"({"code":-32601,"message":"Method not found"})");
  s.request(4, "shutdown");
  EXPECT_EQ(s.answer(4).dump(), R"({"jsonrpc":"2.0","id":4,"result":null})");
  s.request(5, "textDocument/formatting", Json{{"textDocument", document(uri)}});
  EXPECT_EQ(s.answer(5)["error"].dump(), R"({"code":-32600,"message":"Invalid request"})");
  s.notify("exit");
  EXPECT_TRUE(s.ended(10s));
}

// Bad input gets an error answer in turn, before and after initialize, and the session goes on
// until its input closes.
TEST(LspServer, MalformedInputNeverEndsTheServer) {
  Session s;
  s.send_raw("Content-Length: 5\r\n\r\n{oops");
  EXPECT_EQ(s.next()->dump(), R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})");
  s.send_raw("Bogus header\r\n\r\n");
  // A bad header and an unreadable body share the parse error code, while the empty array below is
  // valid JSON but no request.
  EXPECT_EQ((*s.next())["error"]["code"], -32700);
  s.send_raw("Content-Length: 2\r\n\r\n[]");
  EXPECT_EQ((*s.next())["error"]["code"], -32600);
  s.initialize();
  s.request(9, "shutdown");
  EXPECT_EQ(s.answer(9)["result"], nullptr);
  // A body beyond the limit is refused at its header; nothing of it is kept.
  s.send_raw("Content-Length: " + std::to_string(max_body_bytes + 1) + "\r\n\r\n");
  const Json refused = *s.next();
  EXPECT_EQ(refused["error"]["code"], -32600);
  // The id would have been in the refused body, so the answer cannot name one.
  EXPECT_EQ(refused["id"], nullptr);
  // The input closes while the announced body is still outstanding, and this must end the server
  // as well.
  s.close_input();
  EXPECT_TRUE(s.ended(10s));
}

TEST(LspServer, ClosedInputOrExitEndsWithoutShutdown) {
  {
    Session s;
    s.initialize();
    s.close_input();
    EXPECT_TRUE(s.ended(10s));
  }
  // "exit" without "shutdown" ends the server too, while its input stays open.
  Session s;
  s.initialize();
  s.notify("exit");
  EXPECT_TRUE(s.ended(10s));
}

// The server can notice a closed output just by writing to it, so the test has to make it answer
// something.
TEST(LspServer, ClosedOutputEndsTheServer) {
  Session s;
  s.initialize();
  s.close_output_reader();
  // Writes now fail; the server ends although its input stays open.
  for (int i = 0; i < 4 && !s.ended(0s); ++i) {
    s.request(100 + i, "textDocument/hover");
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(s.ended(10s));
}

TEST(LspServer, DocumentSynchronisation) {
  Session s;
  s.initialize();
  const std::string uri = scratch_uri("sync.vhd");
  // Waits for the next diagnostics of one document. Answers carry no method, so the default value
  // keeps them from matching.
  const auto publish_of = [&](const std::string& u) {
    return s.next_matching([&](const Json& m) {
      return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == u;
    });
  };
  // A change for a document never opened opens it.
  s.notify("textDocument/didChange", change_params(uri, 5, Json::array({{{"text", "entity e is\nend entity e;\n"}}})));
  const Json first = publish_of(uri);
  EXPECT_EQ(first["params"]["version"], 5);
  // Empty changes and older versions change nothing: formatting still sees version 5's text.
  s.notify("textDocument/didChange", change_params(uri, 6, Json::array()));
  s.notify("textDocument/didChange", change_params(uri, 4, Json::array({{{"text", "ENTITY x IS END;\n"}}})));
  s.request(2, "textDocument/formatting", Json{{"textDocument", document(uri)}});
  // An empty array means the text is already formatted. The upper-case text of version 4 would
  // have given edits, so that change was ignored.
  EXPECT_EQ(s.answer(2)["result"], Json::array());
  // The last change event counts, even with a range; an equal version is taken again.
  s.notify("textDocument/didChange",
           change_params(uri, 5, Json::array({{{"text", "ignored"}},
                                              {{"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                          {"end", {{"line", 0}, {"character", 0}}}}},
                                               {"text", "ENTITY e is\nend entity e;\n"}}})));
  const Json again = publish_of(uri);
  // Version 5 is accepted here although a change with version 6 came before, so the empty change
  // did not raise the stored version.
  EXPECT_EQ(again["params"]["version"], 5);
  ASSERT_FALSE(again["params"]["diagnostics"].empty());
  // The finding belongs to the upper-case keyword, so the last event's text replaced the whole
  // document and its range was not used to insert it.
  EXPECT_EQ(again["params"]["diagnostics"][0]["code"], "entity_004");
  // didOpen replaces whatever version is stored.
  s.notify("textDocument/didOpen", open_params(uri, 1, "entity e is\nend entity e;\n"));
  // A change with version 1 would count as older than 5; an open sets the version anew.
  EXPECT_EQ(publish_of(uri)["params"]["version"], 1);
  // A close publishes an empty list without a version, open or not.
  s.notify("textDocument/didClose", Json{{"textDocument", document(uri)}});
  EXPECT_EQ(publish_of(uri)["params"].dump(), R"({"uri":")" + uri + R"(","diagnostics":[]})");
  const std::string never = scratch_uri("never.vhd");
  s.notify("textDocument/didClose", Json{{"textDocument", document(never)}});
  EXPECT_EQ(publish_of(never)["params"].dump(), R"({"uri":")" + never + R"(","diagnostics":[]})");
  s.request(3, "textDocument/codeAction",
            Json{{"textDocument", document(uri)},
                 {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
                 {"context", {{"diagnostics", Json::array()}}}});
  // After the close the document is unknown, so the answer is null and not an empty list.
  EXPECT_EQ(s.answer(3)["result"], nullptr);
  // Watched-file changes republish every open document with its stored version.
  s.notify("textDocument/didOpen", open_params(uri, 3, "entity e is\nend entity e;\n"));
  EXPECT_EQ(publish_of(uri)["params"]["version"], 3);
  s.notify("workspace/didChangeWatchedFiles", Json{{"changes", Json::array()}});
  // The list of changes is empty, and the open document is still published again.
  EXPECT_EQ(publish_of(uri)["params"]["version"], 3);
}

// Runs the same document with two settings. With an empty name the waiver file beside the document
// has no effect, while naming it must remove the entity_004 finding.
TEST(LspServer, WaiverFileOptionNamesTheWaiverFile) {
  const fs::path dir = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "server_waivers";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "custom-waivers.yaml") << "waivers:\n  - rule: entity_004\n";
  const std::string uri = "file://" + (dir / "w.vhd").string();
  const std::string text = "ENTITY e is\nend entity e;\n";
  for (const Json& options : {Json{{"waiverFile", ""}}, Json{{"waiverFile", "custom-waivers.yaml"}}}) {
    SCOPED_TRACE(options.dump());
    // The options are passed with initialize, so each setting needs a session of its own.
    Session s;
    s.request(1, "initialize", Json{{"initializationOptions", options}});
    s.answer(1);
    s.notify("initialized");
    s.notify("textDocument/didOpen", open_params(uri, 1, text));
    const Json published = s.next_matching([&](const Json& m) {
      return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri;
    });
    const bool waived = options["waiverFile"] != "";
    bool has_entity_004 = false;
    for (const Json& d : published["params"]["diagnostics"]) has_entity_004 |= d.value("code", "") == "entity_004";
    EXPECT_EQ(has_entity_004, !waived) << published.dump();
  }
}

// Fills the four places with slow requests and sends a fifth that needs no work. If the limit did
// not hold, the quick answer would come first.
TEST(LspServer, AtMostFourMessagesInProgress) {
  Session s;
  s.initialize();
  const std::string uri = scratch_uri("busy.vhd");
  std::string text;
  const std::string unit = "entity e is\nend entity e;\n\narchitecture a of e is\nbegin\nend architecture a;\n\n";
  // Three hundred copies make formatting slow enough for the fifth message to arrive while the
  // four are still running.
  for (int i = 0; i < 300; ++i) text += unit;
  s.notify("textDocument/didOpen", open_params(uri, 1, text));
  // The diagnostics are awaited first so that their work does not mix with the four requests.
  s.next_matching([](const Json& m) { return m.value("method", "") == "textDocument/publishDiagnostics"; });
  for (int id = 10; id < 14; ++id) s.request(id, "textDocument/formatting", Json{{"textDocument", document(uri)}});
  // The fifth message is read only when one of the four has been answered.
  s.request(20, "textDocument/hover");
  const Json first = s.next_matching([](const Json& m) { return m.contains("id"); });
  EXPECT_NE(first["id"], 20) << first.dump();
  EXPECT_TRUE(first.contains("result"));
  // Together with the first answer this makes five, so the delayed request is answered too and
  // none is lost.
  for (int answered = 1; answered < 5; ++answered) EXPECT_TRUE(s.next_matching([](const Json& m) { return m.contains("id"); }).contains("id"));
}

TEST(LspServer, RangeFormattingAnswers) {
  Session s;
  s.initialize();
  const std::string uri = scratch_uri("range.vhd");
  // The third line is a syntax error on purpose, so this text cannot be formatted.
  s.notify("textDocument/didOpen", open_params(uri, 1, "entity e is\nend entity e;\nx <= \n"));
  const auto range = [](int l1, int c1, int l2, int c2) {
    return Json{{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
  };
  // Beyond the text, or ending before it starts: an empty array without a computation.
  s.request(2, "textDocument/rangeFormatting", Json{{"textDocument", document(uri)}, {"range", range(9, 0, 12, 0)}});
  EXPECT_EQ(s.answer(2)["result"], Json::array());
  s.request(3, "textDocument/rangeFormatting", Json{{"textDocument", document(uri)}, {"range", range(2, 0, 1, 0)}});
  EXPECT_EQ(s.answer(3)["result"], Json::array());
  // Syntax errors: the selection is refused with the formatter's reason.
  s.request(4, "textDocument/rangeFormatting", Json{{"textDocument", document(uri)}, {"range", range(0, 0, 1, 0)}});
  const Json refused = s.answer(4);
  EXPECT_EQ(refused["error"]["code"], -32602);
  const std::string message = refused["error"]["message"];
  // The start and the end of the message are checked separately, which leaves the number of errors
  // between them open.
  EXPECT_TRUE(message.starts_with("dulko did not format this selection: cannot format: ")) << message;
  EXPECT_TRUE(message.ends_with(" syntax error(s)")) << message;
  s.request(5, "textDocument/formatting", Json{{"textDocument", document(uri)}});
  // For the same text, formatting the whole document answers null, whereas the selection gets an
  // error with a reason.
  EXPECT_EQ(s.answer(5)["result"], nullptr);
  s.request(6, "textDocument/rangeFormatting", Json{{"textDocument", document(uri)}, {"range", "nonsense"}});
  EXPECT_EQ(s.answer(6)["error"]["code"], -32602);
}

// A cancelled request must still get exactly one answer, and its cancellation must not affect a
// later request that uses the same id.
TEST(LspServer, CancelledRequestsSkipTheirWork) {
  Session s;
  s.initialize();
  const std::string uri = scratch_uri("cancel.vhd");
  s.notify("textDocument/didOpen", open_params(uri, 1, "ENTITY e is\nend entity e;\n"));
  s.next_matching([](const Json& m) { return m.value("method", "") == "textDocument/publishDiagnostics"; });
  const Json whole_line = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 1}, {"character", 0}}}};
  // Both helpers return bytes and do not send them, so that a request and its cancellation can go
  // out in one write. The id is a Json value because it may be a number or a string.
  const auto call = [](const Json& id, const std::string& method, Json params) {
    return frame_message(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  };
  const auto cancel = [](const Json& id) {
    return frame_message(Json{{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", id}}}});
  };
  struct Case {
    Json id;
    std::string method;
    Json params;
    // The expected dump of the error, or of the result if there is no error: a cancelled code
    // action answers with an empty list.
    std::string answer;
  };
  const std::vector<Case> cases = {
      {2, "textDocument/formatting", Json{{"textDocument", document(uri)}},
       R"({"code":-32603,"message":"Internal error"})"},
      {"r", "textDocument/rangeFormatting", Json{{"textDocument", document(uri)}, {"range", whole_line}},
       R"({"code":-32603,"message":"Internal error"})"},
      {4, "textDocument/codeAction", Json{{"textDocument", document(uri)}, {"range", whole_line}}, "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The request and its cancellation arrive together: the work never starts, and the
    // request is answered as a task that ended without a result.
    s.send_raw(call(c.id, c.method, c.params) + cancel(c.id));
    // Filtering by id skips the diagnostics and other messages that may come in between.
    const Json answered = s.next_matching([&](const Json& m) { return m.contains("id") && m["id"] == c.id; });
    EXPECT_EQ((answered.contains("error") ? answered["error"] : answered["result"]).dump(), c.answer);
    // A cancellation of an answered request, of another id or of the same id as a
    // string changes nothing for the next request.
    s.send_raw(cancel(c.id) + cancel(Json(c.id.dump())) + call(c.id, c.method, c.params) + cancel(99));
    // Takes the next message with an id, whatever its value, so an unexpected answer to a
    // cancellation would show up here. For id 2 the second cancellation carries the string 2,
    // which must not match the number.
    const Json again = s.next_matching([&](const Json& m) { return m.contains("id"); });
    EXPECT_EQ(again["id"], c.id);
    ASSERT_TRUE(again.contains("result")) << again.dump();
    ASSERT_TRUE(again["result"].is_array()) << again.dump();
    // The upper-case keyword gives each of the three methods something to return, so a list with
    // entries proves the work really ran.
    EXPECT_FALSE(again["result"].empty()) << again.dump();
  }
}

}  // namespace
}  // namespace dulko::lsp
