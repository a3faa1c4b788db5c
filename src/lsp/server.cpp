// The server: one Asio event loop on the calling thread runs every handler; a thread pool
// carries the computations; a reader thread cuts standard input into messages, marks the
// requests a "$/cancelRequest" names and admits at most four messages at a time; one writer thread owns standard output. Handlers touch the
// document store and the waiver name only between waits, so plain locks held for a copy
// never block the loop; the workspace service's project lock is taken on pool threads alone.
#include "lsp/server.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>


#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <system_error>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <semaphore>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "document/line_index.hpp"
#include "lsp/diagnostic_json.hpp"
#include "lsp/editor_checks.hpp"
#include "lsp/json_rpc.hpp"
#include "lsp/protocol_text.hpp"
#include "util/os.hpp"
#include "util/version.hpp"

namespace dulko::lsp {
namespace {

constexpr std::string_view library_map_notice =
    "dulko: no libmap.toml found, so the lint rules that need to know each file's library are off. See "
    "https://dulko.example.org/project-setup/";

constexpr std::ptrdiff_t messages_in_progress = 4;

/// The "type" of a watched-file change that created a file.
constexpr std::int64_t created_file = 1;

// Params readers: a missing or mistyped member is none, never an exception.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> string_member(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::int32_t> version_member(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value == nullptr || !value->is_number_integer()) return std::nullopt;
  const auto number = value->get<std::int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

std::optional<std::string> document_uri(const Json& params) {
  const Json* document = member(params, "textDocument");
  return document ? string_member(*document, "uri") : std::nullopt;
}

std::optional<ProtocolPosition> position_member(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  const Json* line = member(*value, "line");
  const Json* character = member(*value, "character");
  if (!line || !character || !line->is_number_unsigned() || !character->is_number_unsigned()) return std::nullopt;
  const auto l = line->get<std::uint64_t>();
  const auto c = character->get<std::uint64_t>();
  if (l > UINT32_MAX || c > UINT32_MAX) return std::nullopt;
  return ProtocolPosition{static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(c)};
}

std::optional<std::pair<ProtocolPosition, ProtocolPosition>> range_member(const Json& params) {
  const Json* range = member(params, "range");
  if (range == nullptr) return std::nullopt;
  const auto start = position_member(*range, "start");
  const auto end = position_member(*range, "end");
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

Json initialize_result() {
  Json kinds = Json::array({"quickfix", "source.fixAll", "source.organizeImports", "refactor.move"});
  Json code_actions = Json::object();
  code_actions["codeActionKinds"] = std::move(kinds);
  Json capabilities = Json::object();
  capabilities["textDocumentSync"] = 1;
  capabilities["codeActionProvider"] = std::move(code_actions);
  capabilities["documentFormattingProvider"] = true;
  capabilities["documentRangeFormattingProvider"] = true;
  Json info = Json::object();
  info["name"] = "dulko";
  info["version"] = std::string(program_version);
  Json result = Json::object();
  result["capabilities"] = std::move(capabilities);
  result["serverInfo"] = std::move(info);
  return result;
}

// The one owner of the output descriptor: messages go out whole, in the order sent.
class Writer {
 public:
  Writer(int fd, std::function<void()> on_failure) : fd_(fd), on_failure_(std::move(on_failure)) {
    thread_ = std::thread([this] { run(); });
  }
  ~Writer() { close(); }

  // The message is serialised on the writer's thread, so a large diagnostics list does
  // not hold up the loop.
  void send(Json message) { enqueue(std::move(message)); }

  /// A message whose compact JSON text is written already.
  void send_text(std::string body) { enqueue(std::move(body)); }

  /// Writes what is queued, then stops.
  void close() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    ready_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  using Outgoing = std::variant<Json, std::string>;

  void enqueue(Outgoing message) {
    {
      const std::lock_guard lock(mutex_);
      if (closing_ || failed_) return;
      queue_.push_back(std::move(message));
    }
    ready_.notify_one();
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Outgoing message = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      const auto* body = std::get_if<std::string>(&message);
      const bool written = write_all(body ? frame_body(*body) : frame_message(std::get<Json>(message)));
      lock.lock();
      if (!written) {
        failed_ = true;
        queue_.clear();
        lock.unlock();
        on_failure_();
        return;
      }
    }
  }

  bool write_all(std::string_view bytes) const { return os::write_all(fd_, bytes) == 0; }

  int fd_;
  std::function<void()> on_failure_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Outgoing> queue_;
  bool closing_ = false;
  bool failed_ = false;
  std::thread thread_;
};

struct OpenDocument {
  std::string text;
  std::int32_t version = 0;
  /// Bumped whenever the stored text is replaced or removed, so a computation can tell
  /// that its result would be dropped.
  std::shared_ptr<std::atomic<std::uint64_t>> generation = std::make_shared<std::atomic<std::uint64_t>>(0);
  /// A diagnostics computation is queued that has not read the text yet.
  bool queued = false;
};

struct ServerState {
  std::shared_mutex documents_lock;
  std::unordered_map<std::string, OpenDocument> documents;
  WorkspaceService service;
  std::shared_mutex waiver_lock;
  std::string waiver_file = "dulko-waivers.yaml";
  std::atomic<bool> library_map_notice_shown{false};
};

enum class Phase { Uninitialized, Initialized, ShutDown };

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// A message read and classified, with the flag its cancellation sets (requests only).
struct Admitted {
  RpcMessage message;
  CancelFlag cancelled;
};

// The requests a "$/cancelRequest" may still reach, by id. A request's flag lives as long
// as its handler holds it; entries whose request is answered are dropped now and then.
class Cancellations {
 public:
  CancelFlag track(const Json& id) {
    if (flags_.size() >= prune_at_) {
      std::erase_if(flags_, [](const auto& entry) { return entry.second.expired(); });
      prune_at_ = std::max<std::size_t>(64, 2 * flags_.size());
    }
    auto flag = std::make_shared<std::atomic<bool>>(false);
    flags_.insert_or_assign(id.dump(), flag);
    return flag;
  }

  /// Marks the request named by the params' "id" (a number or a string) as cancelled.
  void cancel(const Json& params) {
    if (!params.is_object()) return;
    const auto id = params.find("id");
    if (id == params.end() || !(id->is_string() || id->is_number_integer())) return;
    const auto found = flags_.find(id->dump());
    if (found == flags_.end()) return;
    if (const CancelFlag flag = found->second.lock()) flag->store(true);
    flags_.erase(found);
  }

 private:
  std::unordered_map<std::string, std::weak_ptr<std::atomic<bool>>> flags_;
  std::size_t prune_at_ = 64;
};

class Server {
 public:
  Server(int input_fd, int output_fd)
      : input_fd_(input_fd),
        writer_(output_fd, [this] { asio::post(loop_, [this] { end_loop(); }); }) {
    if (!os::make_pipe(wake_)) throw std::system_error(errno, std::generic_category(), "pipe");
  }

  ~Server() {
    // Computations not started yet are dropped; one in progress ends first.
    diagnostics_.stop();
    diagnostics_.join();
    pool_.join();
    os::close_descriptor(wake_[0]);
    os::close_descriptor(wake_[1]);
  }

  void serve() {
    std::thread reader([this] { read_input(); });
    loop_.run();
    stopping_.store(true);
    // The reader may wait for input that never comes (a client that keeps its end open
    // after "exit") or for a slot: wake it either way, so it ends before the server.
    const char wake = 1;
    (void)os::write_all(wake_[1], std::string_view(&wake, 1));
    permits_.release(messages_in_progress);
    reader.join();
    writer_.close();
  }

 private:
  using Done = std::function<void()>;

  void end_loop() {
    work_.reset();
    loop_.stop();
  }

  void read_input() {
    FrameReader frames;
    std::vector<FrameEvent> events;
    std::vector<Admitted> batch;
    Cancellations cancellations;
    std::vector<char> buffer(1 << 16);
    for (;;) {
      const int ready = os::wait_for_input(input_fd_, wake_[0]);
      if (ready < 0) break;
      if (ready == 2) return;
      const std::ptrdiff_t n = os::read_some(input_fd_, buffer.data(), buffer.size());
      if (n <= 0) break;
      events.clear();
      frames.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), events);
      // Every request of the batch is known before any is started, so a cancellation read
      // together with its request keeps the request's work from ever starting.
      batch.clear();
      for (FrameEvent& event : events) {
        if (event.fault) {
          batch.push_back(Admitted{RpcFault{error_reply(nullptr, event.code, *event.fault)}, nullptr});
          continue;
        }
        RpcMessage message = classify_message(event.body);
        if (auto* call = std::get_if<RpcCall>(&message)) {
          if (!call->id && call->method == "$/cancelRequest") {
            cancellations.cancel(call->params);
            continue;
          }
          std::shared_ptr<std::atomic<bool>> flag = call->id ? cancellations.track(*call->id) : nullptr;
          batch.push_back(Admitted{std::move(message), std::move(flag)});
        } else if (std::holds_alternative<RpcFault>(message)) {
          batch.push_back(Admitted{std::move(message), nullptr});
        }
      }
      for (Admitted& admitted : batch) {
        if (auto* fault = std::get_if<RpcFault>(&admitted.message)) {
          writer_.send(std::move(fault->reply));
          continue;
        }
        permits_.acquire();
        if (stopping_.load()) return;
        asio::post(loop_, [this, call = std::move(std::get<RpcCall>(admitted.message)),
                           flag = std::move(admitted.cancelled)]() mutable { dispatch(std::move(call), std::move(flag)); });
      }
    }
    asio::post(loop_, [this] {
      input_ended_ = true;
      if (in_progress_ == 0) end_loop();
    });
  }

  Done make_done() {
    ++in_progress_;
    return [this] {
      --in_progress_;
      permits_.release();
      if (input_ended_ && in_progress_ == 0) end_loop();
    };
  }

  void reply(const Json& id, Json result) { writer_.send(result_reply(id, std::move(result))); }
  void reply_error(const Json& id, int code, std::string message) {
    writer_.send(error_reply(id, code, std::move(message)));
  }

  void notify(std::string method, Json params) {
    if (phase_ == Phase::Uninitialized) return;
    writer_.send(notification(std::move(method), std::move(params)));
  }

  // Runs `work` on the pool and `then` back on the loop with its result, or with none
  // when the work failed.
  // A request cancelled before its work starts ends the same way, without the work.
  template <class Work, class Then>
  void run_blocking(Work work, Then then, CancelFlag cancelled = nullptr) {
    asio::post(pool_, [this, work = std::move(work), then = std::move(then),
                       cancelled = std::move(cancelled)]() mutable {
      std::optional<decltype(work())> result;
      try {
        if (!cancelled || !cancelled->load()) result.emplace(work());
      } catch (...) {
        result.reset();
      }
      asio::post(loop_, [then = std::move(then), result = std::move(result)]() mutable { then(std::move(result)); });
    });
  }

  void dispatch(RpcCall call, CancelFlag cancelled) {
    Done done = make_done();
    const std::string& method = call.method;
    if (method == "exit") {
      done();
      end_loop();
      return;
    }
    if (!call.id) {
      if (phase_ != Phase::Initialized) return done();
      if (method == "initialized") {
        notify("window/logMessage", log_message_params());
        return done();
      }
      if (method == "textDocument/didOpen") return did_open(call.params, std::move(done));
      if (method == "textDocument/didChange") return did_change(call.params, std::move(done));
      if (method == "textDocument/didClose") return did_close(call.params, std::move(done));
      if (method == "workspace/didChangeWatchedFiles") return did_change_watched_files(call.params, std::move(done));
      return done();
    }
    const Json id = *call.id;
    if (phase_ == Phase::Uninitialized && method != "initialize") {
      reply_error(id, server_not_initialized_code, "Server not initialized");
      return done();
    }
    if (phase_ == Phase::ShutDown) {
      reply_error(id, invalid_request_code, "Invalid request");
      return done();
    }
    if (method == "initialize") {
      initialize(call.params);
      reply(id, initialize_result());
      phase_ = Phase::Initialized;
      return done();
    }
    if (method == "shutdown") {
      clear_documents();
      reply(id, nullptr);
      phase_ = Phase::ShutDown;
      return done();
    }
    if (method == "textDocument/formatting") return formatting(id, call.params, std::move(cancelled), std::move(done));
    if (method == "textDocument/rangeFormatting") {
      return range_formatting(id, call.params, std::move(cancelled), std::move(done));
    }
    if (method == "textDocument/codeAction") return code_action(id, call.params, std::move(cancelled), std::move(done));
    reply_error(id, method_not_found_code, "Method not found");
    done();
  }

  static Json log_message_params() {
    Json params = Json::object();
    params["type"] = 3;
    params["message"] = "dulko: diagnostics and formatting";
    return params;
  }

  void clear_documents() {
    const std::unique_lock lock(state_.documents_lock);
    for (auto& [uri, document] : state_.documents) document.generation->fetch_add(1);
    state_.documents.clear();
  }

  void initialize(const Json& params) {
    clear_documents();
    const Json* options = member(params, "initializationOptions");
    if (options == nullptr) return;
    if (auto name = string_member(*options, "waiverFile"); name && !name->empty()) {
      const std::unique_lock lock(state_.waiver_lock);
      state_.waiver_file = std::move(*name);
    }
  }

  // Stores a text under `uri`; the caller holds the write lock of `documents`.
  static void store(OpenDocument& entry, std::string text, std::int32_t version) {
    entry.text = std::move(text);
    entry.version = version;
    entry.generation->fetch_add(1);
  }

  // Makes sure that one computation will read the entry's text as it is when that
  // computation starts; the caller holds the write lock of `documents`. Texts stored in
  // the meantime replace each other, so a burst of changes costs one computation.
  void queue_diagnostics(const std::string& uri, OpenDocument& entry) {
    if (entry.queued) return;
    entry.queued = true;
    asio::post(diagnostics_, [this, uri] { compute_diagnostics(uri); });
  }

  void queue_open_documents(const std::function<bool(const std::string&)>& wanted) {
    const std::unique_lock lock(state_.documents_lock);
    for (auto& [uri, document] : state_.documents) {
      if (wanted(uri)) queue_diagnostics(uri, document);
    }
  }

  void did_open(const Json& params, Done done) {
    const Json* document = member(params, "textDocument");
    const auto uri = document_uri(params);
    const auto text = document ? string_member(*document, "text") : std::nullopt;
    const auto version = document ? version_member(*document, "version") : std::nullopt;
    if (!uri || !text || !version) return done();
    {
      const std::unique_lock lock(state_.documents_lock);
      OpenDocument& entry = state_.documents[*uri];
      store(entry, *text, *version);
      queue_diagnostics(*uri, entry);
    }
    done();
  }

  void did_change(const Json& params, Done done) {
    const auto uri = document_uri(params);
    const Json* document = member(params, "textDocument");
    const auto version = document ? version_member(*document, "version") : std::nullopt;
    const Json* changes = member(params, "contentChanges");
    if (!uri || !version || changes == nullptr || !changes->is_array()) return done();
    if (changes->empty()) return done();
    const auto text = string_member(changes->back(), "text");
    if (!text) return done();
    {
      const std::unique_lock lock(state_.documents_lock);
      auto [entry, inserted] = state_.documents.try_emplace(*uri);
      if (inserted) entry->second.version = *version;
      if (*version < entry->second.version) return done();
      store(entry->second, *text, *version);
      queue_diagnostics(*uri, entry->second);
    }
    done();
  }

  void did_close(const Json& params, Done done) {
    const auto uri = document_uri(params);
    if (!uri) return done();
    {
      const std::unique_lock lock(state_.documents_lock);
      if (auto found = state_.documents.find(*uri); found != state_.documents.end()) {
        found->second.generation->fetch_add(1);
        state_.documents.erase(found);
      }
    }
    Json published = Json::object();
    published["uri"] = *uri;
    published["diagnostics"] = Json::array();
    notify("textDocument/publishDiagnostics", std::move(published));
    // The closed buffer leaves the analysis; the documents that shared its project are
    // checked again against the text that took its place.
    asio::post(diagnostics_, [this, path = document_path(*uri)] {
      if (!state_.service.close_document(path)) return;
      const auto map = document_library_map(path);
      queue_open_documents([&](const std::string& uri) { return document_library_map(document_path(uri)) == map; });
    });
    done();
  }

  void did_change_watched_files(const Json& params, Done done) {
    std::vector<std::pair<std::filesystem::path, std::int64_t>> changes;
    if (const Json* list = member(params, "changes"); list && list->is_array()) {
      for (const Json& change : *list) {
        const auto uri = string_member(change, "uri");
        const Json* type = member(change, "type");
        if (!uri || type == nullptr || !type->is_number_integer()) continue;
        changes.emplace_back(uri_to_path(*uri), type->get<std::int64_t>());
      }
    }
    asio::post(diagnostics_, [this, changes = std::move(changes)] {
      for (const auto& [path, type] : changes) state_.service.file_changed(path, type == created_file);
      queue_open_documents([](const std::string&) { return true; });
    });
    done();
  }

  // On the diagnostics thread: the diagnostics of the document's text as stored now,
  // abandoned as soon as a newer text is stored, published back on the loop.
  void compute_diagnostics(const std::string& uri) {
    std::string text;
    std::int32_t version = 0;
    std::shared_ptr<std::atomic<std::uint64_t>> generation;
    {
      const std::unique_lock lock(state_.documents_lock);
      const auto found = state_.documents.find(uri);
      if (found == state_.documents.end()) return;
      found->second.queued = false;
      text = found->second.text;
      version = found->second.version;
      generation = found->second.generation;
    }
    const std::uint64_t expected = generation->load();
    const auto stale = [&] { return generation->load() != expected; };
    std::filesystem::path path = document_path(uri);
    std::string waiver_file;
    {
      const std::shared_lock lock(state_.waiver_lock);
      waiver_file = state_.waiver_file;
    }
    std::string diagnostics = "[]";
    try {
      if (stale()) return;
      auto list = document_diagnostics(state_.service, path, text, waiver_file, stale);
      if (stale()) return;
      diagnostics = diagnostics_json_text(list);
    } catch (...) {
      // A failed computation publishes an empty list.
    }
    asio::post(loop_, [this, uri, version, path = std::move(path), generation, expected,
                       diagnostics = std::move(diagnostics)]() mutable {
      publish(uri, version, path, std::move(diagnostics), generation, expected);
    });
  }

  void publish(const std::string& uri, std::int32_t version, const std::filesystem::path& path, std::string diagnostics,
               const std::shared_ptr<std::atomic<std::uint64_t>>& generation, std::uint64_t expected) {
    {
      const std::shared_lock lock(state_.documents_lock);
      const auto found = state_.documents.find(uri);
      if (found == state_.documents.end() || found->second.version != version || generation->load() != expected) return;
    }
    if (phase_ != Phase::Uninitialized) {
      std::string message = R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)";
      append_json_string(message, uri);
      message += R"(,"diagnostics":)";
      message += diagnostics;
      message += R"(,"version":)";
      message += std::to_string(version);
      message += "}}";
      writer_.send_text(std::move(message));
    }
    const bool found_map = document_library_map(path).has_value();
    if (!found_map && !state_.library_map_notice_shown.exchange(true)) {
      Json params = Json::object();
      params["type"] = 3;
      params["message"] = std::string(library_map_notice);
      notify("window/showMessage", std::move(params));
    }
  }

  std::optional<std::string> open_text(const std::string& uri) {
    const std::shared_lock lock(state_.documents_lock);
    const auto found = state_.documents.find(uri);
    if (found == state_.documents.end()) return std::nullopt;
    return found->second.text;
  }

  void formatting(const Json& id, const Json& params, CancelFlag cancelled, Done done) {
    const auto uri = document_uri(params);
    if (!uri) {
      reply_error(id, invalid_params_code, "Invalid params");
      return done();
    }
    auto text = open_text(*uri);
    if (!text) {
      reply(id, nullptr);
      return done();
    }
    std::filesystem::path path = document_path(*uri);
    std::string copy = *text;
    run_blocking([this, path, copy = std::move(copy)]() mutable {
                   return formatting_task(state_.service, path, std::move(copy));
                 },
                 [this, id, text = std::move(*text), done = std::move(done)](auto outcome) mutable {
                   if (!outcome) {
                     reply_error(id, internal_error_code, "Internal error");
                   } else if (auto* refusal = std::get_if<FormatRefusal>(&*outcome)) {
                     reply_error(id, invalid_params_code, "dulko did not format this file: " + refusal->text);
                   } else if (auto* fixed = std::get_if<FixedText>(&*outcome)) {
                     if (!text_is_utf8(fixed->text)) {
                       reply(id, nullptr);
                     } else if (fixed->text == text) {
                       reply(id, Json::array());
                     } else {
                       reply(id, Json::array({whole_text_edit(text, std::move(fixed->text))}));
                     }
                   } else {
                     reply(id, nullptr);
                   }
                   done();
                 },
                 std::move(cancelled));
  }

  struct RangeRequest {
    std::string uri;
    std::pair<ProtocolPosition, ProtocolPosition> range;
    std::string text;
  };

  // The open document and the range a request names; none when the request has been
  // answered already, for bad parameters or a document that is not open.
  std::optional<RangeRequest> open_range_request(const Json& id, const Json& params) {
    auto uri = document_uri(params);
    const auto range = range_member(params);
    if (!uri || !range) {
      reply_error(id, invalid_params_code, "Invalid params");
      return std::nullopt;
    }
    auto text = open_text(*uri);
    if (!text) {
      reply(id, nullptr);
      return std::nullopt;
    }
    return RangeRequest{std::move(*uri), *range, std::move(*text)};
  }

  void range_formatting(const Json& id, const Json& params, CancelFlag cancelled, Done done) {
    auto request = open_range_request(id, params);
    if (!request) return done();
    std::filesystem::path path = document_path(request->uri);
    const auto [start, end] = line_range_offsets(request->text, request->range.first.line,
                                                  last_selected_line(request->range.first, request->range.second));
    if (start >= end) {
      reply(id, Json::array());
      return done();
    }
    std::string copy = request->text;
    run_blocking([this, path, copy = std::move(copy), start, end]() mutable {
                   return range_formatting_task(state_.service, path, std::move(copy), start, end);
                 },
                 [this, id, text = std::move(request->text), done = std::move(done)](auto outcome) mutable {
                   if (!outcome) {
                     reply_error(id, internal_error_code, "Internal error");
                   } else if (auto* refusal = std::get_if<FormatRefusal>(&*outcome)) {
                     reply_error(id, invalid_params_code, "dulko did not format this selection: " + refusal->text);
                   } else {
                     reply(id, edits_to_text_edits(text, std::get<std::vector<TextEdit>>(*outcome)));
                   }
                   done();
                 },
                 std::move(cancelled));
  }

  void code_action(const Json& id, const Json& params, CancelFlag cancelled, Done done) {
    auto request = open_range_request(id, params);
    if (!request) return done();
    std::optional<std::vector<std::string>> only;
    if (const Json* context = member(params, "context")) {
      if (const Json* kinds = member(*context, "only"); kinds && kinds->is_array()) {
        only.emplace();
        for (const Json& kind : *kinds) {
          if (kind.is_string()) only->push_back(kind.get<std::string>());
        }
      }
    }
    std::filesystem::path path = document_path(request->uri);
    run_blocking([this, path, text = std::move(request->text), uri = std::move(request->uri), only = std::move(only),
                  range = request->range]() mutable {
                   return code_action_task(state_.service, path, std::move(text), uri, only, range.first,
                                           range.second);
                 },
                 [this, id, done = std::move(done)](std::optional<Json> actions) mutable {
                   reply(id, actions ? std::move(*actions) : Json::array());
                   done();
                 },
                 std::move(cancelled));
  }

  int input_fd_;
  int wake_[2] = {-1, -1};
  asio::io_context loop_{1};
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(loop_);
  // Four messages in progress need at most four computations at once.
  asio::thread_pool pool_{static_cast<std::size_t>(messages_in_progress)};
  // The diagnostics computations run one after the other on a thread of their own, so
  // they never hold up formatting and code actions.
  asio::thread_pool diagnostics_{1};
  ServerState state_;
  Writer writer_;
  std::counting_semaphore<> permits_{messages_in_progress};
  std::atomic<bool> stopping_{false};
  Phase phase_ = Phase::Uninitialized;
  std::size_t in_progress_ = 0;
  bool input_ended_ = false;
};

}  // namespace

void serve_lsp(int input_fd, int output_fd) {
#ifdef M_ARENA_MAX
  // The server lives long and computes on short-lived threads, to which the C library
  // would give heaps of their own that it keeps: the resident memory crept up with every
  // hundred documents opened and closed. A few shared heaps keep it where it settles.
  mallopt(M_ARENA_MAX, 2);
#endif
  Server server(input_fd, output_fd);
  server.serve();
}

std::uint8_t run_lsp() {
  // A closed output must end the server through a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    serve_lsp(STDIN_FILENO, STDOUT_FILENO);
  } catch (const std::system_error& error) {
    // Only starting the runtime's threads throws here.
    std::cerr << "ERROR: " << error.what() << '\n' << std::flush;
    return 1;
  }
  return 0;
}

}  // namespace dulko::lsp
