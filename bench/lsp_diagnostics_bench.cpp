// The language server on a document of at least 5,000 lines made from the example designs:
// the diagnostics computation alone (with their JSON text), and the time from a didChange written to the server
// to its published diagnostics read back, over pipes, with and without a library map.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "lsp/editor_checks.hpp"
#include "lsp/json_rpc.hpp"
#include "lsp/server.hpp"

#include "bench_sources.hpp"

namespace {

namespace fs = std::filesystem;
using dulko::lsp::Json;

constexpr std::size_t target_lines = 5'000;

struct LargeDocument {
  fs::path dir;
  std::string text;
  std::size_t lines = 0;
  LargeDocument() {
    dir = fs::temp_directory_path() / ("dulko_lsp_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const std::string examples = bench_sources::joined("examples");
    while (lines < target_lines && !examples.empty()) {
      text += examples;
      lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
  }
  ~LargeDocument() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

const LargeDocument& large_document() {
  static const LargeDocument document;
  return document;
}

// A change a user makes: one comment line that differs per version.
std::string edited(const std::string& text, std::int64_t version) {
  return text + "-- edit " + std::to_string(version) + "\n";
}

void BM_LspDocumentDiagnostics(benchmark::State& state) {
  const LargeDocument& doc = large_document();
  dulko::lsp::ProjectCache cache;
  const fs::path path = doc.dir / "large.vhd";
  std::int64_t version = 0;
  std::size_t count = 0;
  for (auto _ : state) {
    const auto diagnostics = dulko::lsp::document_diagnostics(path, edited(doc.text, ++version), cache,
                                                              "dulko-waivers.yaml");
    std::string text = dulko::lsp::diagnostics_json_text(diagnostics);
    count = diagnostics.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["lines"] = static_cast<double>(doc.lines);
  state.counters["diagnostics"] = static_cast<double>(count);
}
BENCHMARK(BM_LspDocumentDiagnostics)->Unit(benchmark::kMillisecond);

class PipeSession {
 public:
  explicit PipeSession(bool client_parses) : client_parses_(client_parses) {
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
    to_server_ = in[1];
    from_server_ = out[0];
    server_in_ = in[0];
    server_out_ = out[1];
    done_ = std::async(std::launch::async, [this] { dulko::lsp::serve_lsp(server_in_, server_out_); });
  }
  ~PipeSession() {
    ::close(to_server_);
    done_.wait();
    ::close(from_server_);
    ::close(server_in_);
    ::close(server_out_);
  }
  void send(const Json& message) {
    const std::string frame = dulko::lsp::frame_message(message);
    std::string_view rest = frame;
    while (!rest.empty()) {
      const ssize_t n = ::write(to_server_, rest.data(), rest.size());
      if (n <= 0) std::abort();
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  // Reads until a publish for `version` arrives.
  void wait_for_publish(std::int64_t version) {
    for (;;) {
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        const Json& m = *it;
        if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", -1) == version) {
          pending_.erase(pending_.begin(), it + 1);
          return;
        }
      }
      pending_.clear();
      char buffer[1 << 16];
      const ssize_t n = ::read(from_server_, buffer, sizeof buffer);
      if (n <= 0) std::abort();
      std::vector<dulko::lsp::FrameEvent> events;
      frames_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
      for (auto& e : events) {
        // Only the head of a publish is read: parsing thousands of diagnostics is the
        // editor's cost, not the time until the server has published them.
        if (client_parses_ || e.body.find("\"textDocument/publishDiagnostics\"") == std::string::npos) {
          pending_.push_back(Json::parse(e.body));
          continue;
        }
        if (e.body.ends_with(",\"version\":" + std::to_string(version) + "}}")) pending_.push_back(Json{{"method", "textDocument/publishDiagnostics"}, {"params", {{"version", version}}}});
      }
    }
  }

 private:
  bool client_parses_;
  int to_server_, from_server_, server_in_, server_out_;
  std::future<void> done_;
  dulko::lsp::FrameReader frames_;
  std::vector<Json> pending_;
};

// The folder of the served document: with a library map that names it (and the file on
// disk), or without one.
fs::path served_folder(const LargeDocument& doc, bool with_map) {
  const fs::path dir = doc.dir / (with_map ? "mapped" : "plain");
  fs::create_directories(dir);
  if (with_map) {
    std::ofstream(dir / "libmap.toml") << "[libraries]\ndesign.files = ['*.vhd']\n";
    std::ofstream(dir / "served.vhd", std::ios::binary) << doc.text;
  }
  return dir;
}

void BM_LspChangeToPublishedDiagnostics(benchmark::State& state) {
  const LargeDocument& doc = large_document();
  PipeSession session(state.range(0) != 0);
  const std::string uri = "file://" + (served_folder(doc, state.range(1) != 0) / "served.vhd").string();
  session.send(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", Json::object()}});
  session.send(Json{{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
  std::int64_t version = 1;
  session.send(Json{{"jsonrpc", "2.0"},
                    {"method", "textDocument/didOpen"},
                    {"params", {{"textDocument", {{"uri", uri}, {"languageId", "vhdl"}, {"version", version}, {"text", doc.text}}}}}});
  session.wait_for_publish(version);
  for (auto _ : state) {
    ++version;
    session.send(Json{{"jsonrpc", "2.0"},
                      {"method", "textDocument/didChange"},
                      {"params",
                       {{"textDocument", {{"uri", uri}, {"version", version}}},
                        {"contentChanges", Json::array({{{"text", edited(doc.text, version)}}})}}}});
    session.wait_for_publish(version);
  }
  session.send(Json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}});
  session.send(Json{{"jsonrpc", "2.0"}, {"method", "exit"}});
  state.counters["lines"] = static_cast<double>(doc.lines);
}
// First argument 1: the client also parses every published diagnostic; second argument 1:
// a library map names the document.
BENCHMARK(BM_LspChangeToPublishedDiagnostics)
    ->ArgNames({"client_parses", "library_map"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
