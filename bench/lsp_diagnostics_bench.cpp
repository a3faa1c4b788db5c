// The language server on a document of at least 5,000 lines made from the example designs:
// the diagnostics computation alone (with their JSON text), and the time from a didChange
// written to the server to its published diagnostics read back, over pipes, with and
// without a library map, and in a project whose other files the document uses.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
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
  dulko::WorkspaceService service;
  const fs::path path = doc.dir / "large.vhd";
  std::int64_t version = 0;
  std::size_t count = 0;
  for (auto _ : state) {
    const auto diagnostics = dulko::lsp::document_diagnostics(service, path, edited(doc.text, ++version),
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
  // Initialises the server and opens `uri` at version 1, until its diagnostics are out.
  void start(const std::string& uri, const std::string& text) {
    send(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", Json::object()}});
    send(Json{{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
    open(uri, text);
  }
  void open(const std::string& uri, const std::string& text) {
    send(Json{{"jsonrpc", "2.0"},
              {"method", "textDocument/didOpen"},
              {"params", {{"textDocument", {{"uri", uri}, {"languageId", "vhdl"}, {"version", 1}, {"text", text}}}}}});
    wait_for_publish(1, published_uri(uri));
  }
  void send_change(const std::string& uri, std::int64_t version, const std::string& text) {
    send(Json{{"jsonrpc", "2.0"},
              {"method", "textDocument/didChange"},
              {"params",
               {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", Json::array({{{"text", text}}})}}}});
  }
  // Milliseconds from a change written to its diagnostics read back.
  double change(const std::string& uri, std::int64_t version, const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    send_change(uri, version, text);
    wait_for_publish(version, published_uri(uri));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void finish() {
    send(Json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}});
    send(Json{{"jsonrpc", "2.0"}, {"method", "exit"}});
  }
  // Reads until a publish for `version` (of `uri`, when given) arrives.
  void wait_for_publish(std::int64_t version, const std::string& uri = {}) {
    for (;;) {
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        const Json& m = *it;
        if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"].value("version", -1) == version &&
            (uri.empty() || m["params"].value("uri", "") == uri)) {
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
  // A client that reads only the head of a publish does not know its document.
  std::string published_uri(const std::string& uri) const { return client_parses_ ? uri : std::string(); }
  bool client_parses_;
  int to_server_, from_server_, server_in_, server_out_;
  std::future<void> done_;
  dulko::lsp::FrameReader frames_;
  std::vector<Json> pending_;
};

// Every whole-word `from` of `text` replaced by `to`.
std::string renamed(std::string text, const std::string& from, const std::string& to) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    if ((at > 0 && word(text[at - 1])) || (at + from.size() < text.size() && word(text[at + from.size()]))) {
      at += from.size();
      continue;
    }
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// A project as an editor meets one: a package and ten transmitters in files of their own,
// and the served document of at least 5,000 lines, whose transmitters use the package and
// whose test benches instantiate the transmitters of the other files.
std::string project_document(const fs::path& dir) {
  const std::vector<std::string> examples = bench_sources::vhdl_files("examples");  // crc_pkg, uart_tx, uart_tx_tb
  if (examples.size() != 3) std::abort();
  const std::string& package = examples[0];
  const std::string transmitter = renamed(examples[1], "numeric_std", "numeric_std.all;\nuse work.crc_pkg");
  const std::string& bench = examples[2];
  std::ofstream(dir / "libmap.toml") << "[libraries]\ndesign.files = ['*.vhd']\n";
  std::ofstream(dir / "crc_pkg.vhd", std::ios::binary) << package;
  constexpr int parts = 10;
  for (int k = 0; k < parts; ++k) {
    std::ofstream(dir / ("part_" + std::to_string(k) + ".vhd"), std::ios::binary)
        << renamed(transmitter, "uart_tx", "uart_tx_" + std::to_string(k));
  }
  std::string text;
  for (int j = 0; std::count(text.begin(), text.end(), '\n') < static_cast<std::ptrdiff_t>(target_lines); ++j) {
    text += renamed(transmitter, "uart_tx", "uart_tx_d" + std::to_string(j)) + "\n";
    text += renamed(renamed(bench, "uart_tx_tb", "uart_tx_tb_d" + std::to_string(j)), "uart_tx",
                    "uart_tx_" + std::to_string(j % parts)) +
            "\n";
  }
  return text;
}

enum class Folder { Plain, Mapped, Project };

// The folder of the served document and its text: without a library map; with one that
// names only the document (and the file on disk); or in a project of files it uses.
std::pair<fs::path, std::string> served_folder(const LargeDocument& doc, Folder kind) {
  const fs::path dir = doc.dir / (kind == Folder::Plain ? "plain" : kind == Folder::Mapped ? "mapped" : "project");
  fs::create_directories(dir);
  std::string text = doc.text;
  if (kind == Folder::Mapped) std::ofstream(dir / "libmap.toml") << "[libraries]\ndesign.files = ['*.vhd']\n";
  if (kind == Folder::Project) text = project_document(dir);
  if (kind != Folder::Plain) std::ofstream(dir / "served.vhd", std::ios::binary) << text;
  return {dir, text};
}

void BM_LspChangeToPublishedDiagnostics(benchmark::State& state) {
  const LargeDocument& doc = large_document();
  PipeSession session(state.range(0) != 0);
  const auto [dir, text] = served_folder(doc, static_cast<Folder>(state.range(1)));
  const std::string uri = "file://" + (dir / "served.vhd").string();
  session.start(uri, text);
  std::int64_t version = 1;
  std::vector<double> times;
  for (auto _ : state) {
    ++version;
    times.push_back(session.change(uri, version, edited(text, version)));
  }
  session.finish();
  std::sort(times.begin(), times.end());
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  // The figure an editor feels: a slow change now and then moves the mean, not the median.
  if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
}
// First argument 1: the client also parses every published diagnostic. Second argument:
// 0 no library map, 1 a library map that names the document alone, 2 a project of files
// that the document uses.
BENCHMARK(BM_LspChangeToPublishedDiagnostics)
    ->ArgNames({"client_parses", "library_map"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A burst of 1,000 changes written as fast as the pipe takes them, while the published
// diagnostics are read: the time from the last change written to its diagnostics read
// back is how long the server takes to settle.
void BM_LspBurstSettles(benchmark::State& state) {
  const LargeDocument& doc = large_document();
  PipeSession session(false);
  const auto [dir, text] = served_folder(doc, static_cast<Folder>(state.range(0)));
  const std::string uri = "file://" + (dir / "served.vhd").string();
  session.start(uri, text);
  std::int64_t version = 1;
  std::vector<double> times;
  for (auto _ : state) {
    const std::int64_t first = version + 1;
    version += 1'000;
    std::atomic<std::int64_t> last_written{0};
    auto writer = std::async(std::launch::async, [&] {
      for (std::int64_t v = first; v <= version; ++v) session.send_change(uri, v, edited(text, v));
      last_written.store(std::chrono::steady_clock::now().time_since_epoch().count());
    });
    session.wait_for_publish(version);
    const auto read = std::chrono::steady_clock::now().time_since_epoch().count();
    writer.get();
    times.push_back(std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::duration(read - last_written.load()))
                        .count());
  }
  session.finish();
  std::sort(times.begin(), times.end());
  if (!times.empty()) state.counters["settle_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_LspBurstSettles)->ArgNames({"library_map"})->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file that DULKO_LSP_BENCH_FILE names, changed in place in its own folder (so under
// the library map found from there): a real design rather than a made one.
void BM_LspChangeOfGivenFile(benchmark::State& state) {
  const char* given = std::getenv("DULKO_LSP_BENCH_FILE");
  if (given == nullptr) {
    state.SkipWithError("DULKO_LSP_BENCH_FILE names no file");
    return;
  }
  std::ifstream in(given, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PipeSession session(false);
  const std::string uri = "file://" + fs::absolute(given).string();
  session.start(uri, text);
  std::int64_t version = 1;
  std::vector<double> times;
  for (auto _ : state) {
    ++version;
    times.push_back(session.change(uri, version, edited(text, version)));
  }
  session.finish();
  std::sort(times.begin(), times.end());
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_LspChangeOfGivenFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory of this process, in MB.
double resident_mb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// The document of the project case changed before and after a hundred other documents
// (files of the map and files it does not name) were opened and closed, twice: the time
// per change and the memory must come back to where they were.
void BM_LspHundredDocumentsOpenedAndClosed(benchmark::State& state) {
  const LargeDocument& doc = large_document();
  const auto [dir, text] = served_folder(doc, Folder::Project);
  const std::vector<std::string> others = bench_sources::vhdl_files("examples");
  for (auto _ : state) {
    PipeSession session(true);
    const std::string uri = "file://" + (dir / "served.vhd").string();
    session.start(uri, text);
    std::int64_t version = 1;
    const auto median_change = [&] {
      std::vector<double> times;
      for (int n = 0; n < 9; ++n) {
        ++version;
        times.push_back(session.change(uri, version, edited(text, version)));
      }
      std::sort(times.begin(), times.end());
      return times[times.size() / 2];
    };
    const double before = median_change();
    const double memory_before = resident_mb();
    double after = 0;
    double memory_after = 0;
    for (int round = 1; round <= 2; ++round) {
      for (int i = 0; i < 100; ++i) {
        const bool mapped = i % 2 == 0;
        const std::string name = mapped ? "part_" + std::to_string(i / 2 % 10) + ".vhd" : "loose_" + std::to_string(i) + ".vhd";
        const std::string other = "file://" + (dir / name).string();
        const std::string opened = others[static_cast<std::size_t>(i) % others.size()] + "-- opened " + std::to_string(i) + "\n";
        session.open(other, opened);
        session.send(Json{{"jsonrpc", "2.0"}, {"method", "textDocument/didClose"}, {"params", {{"textDocument", {{"uri", other}}}}}});
      }
      after = median_change();
      memory_after = resident_mb();
      state.counters["median_ms_after_" + std::to_string(round * 100)] = after;
      state.counters["rss_mb_after_" + std::to_string(round * 100)] = memory_after;
    }
    session.finish();
    state.counters["median_ms_before"] = before;
    state.counters["rss_mb_before"] = memory_before;
  }
}
BENCHMARK(BM_LspHundredDocumentsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
