// Projects: design libraries over parsed sources, with lookup and in-memory replacement
// of a source, the design units of a library and the analysis of the whole project.
#include "semantic/facility.hpp"

#include "parser/parse.hpp"
#include "syntax/tree_data.hpp"
#include "syntax/tree_view.hpp"
#include "tokens/keywords.hpp"
#include "semantic/analysis.hpp"
#include "semantic/text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace semantic {

namespace {

constexpr std::string_view code_names[] = {
#define SEMANTIC_CODE(name) #name,
#include "semantic/codes.def"
#undef SEMANTIC_CODE
};

std::string snake_case(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      if (i != 0) out.push_back('_');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string lower_identifier(std::string_view text) {
  // Extended identifiers keep their spelling; basic ones fold as the language folds them.
  if (!text.empty() && text.front() == '\\') return std::string(text);
  return ascii_lower(text);
}

treelex::SyntaxNode first_node(const treelex::SyntaxNode& node) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  return treelex::children_next_node(it);
}

treelex::SyntaxNode child_node_of(const treelex::SyntaxNode& node, treelex::NodeKind kind) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    if (child.kind() == kind) return child;
  }
  return {};
}

treelex::SyntaxToken child_token_of(const treelex::SyntaxNode& node, treelex::TokenKind kind) {
  if (node.is_none()) return {};
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token(kind)) return treelex::first_token(child);
  }
  return {};
}

// The last identifier of a name node (`work.e` names `e`), lower-cased.
std::string name_text(const treelex::SyntaxNode& name) {
  std::string text;
  if (name.is_none()) return text;
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(name));
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
    } else if (child.is_node()) {
      stack.push_back(treelex::children_with_tokens(child.as_node()));
    } else if (child.is_token(treelex::TokenKind::Identifier)) {
      text = lower_identifier(treelex::first_token(child).text());
    }
  }
  return text;
}

// The whole source at `path`, read with the system's calls: a stream would throw from its
// buffer when a read fails, and a file that never ends (/proc/self/pagemap) needs a bound.
// The modification time of a file, exactly as the system keeps it; none when it cannot be
// read.
struct FileTime {
  std::int64_t seconds = -1;
  std::int64_t nanoseconds = -1;
  bool operator==(const FileTime&) const = default;
};

FileTime time_of(const struct stat& info) {
  return FileTime{static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

FileTime file_time(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return time_of(info);
}

std::optional<std::string> read_source_file(const std::filesystem::path& path, std::string& text,
                                            FileTime* modified = nullptr) {
  constexpr std::uint64_t largest = std::uint64_t{2} << 30;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return std::string("not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::string("not a regular file");
  }
  if (modified != nullptr) *modified = time_of(info);
  if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) <= largest) {
    text.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      text.clear();
      return std::strerror(error);
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::uint64_t>(got) > largest) {
      ::close(fd);
      text.clear();
      return std::string("larger than 2 GB");
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::nullopt;
}

}  // namespace

std::string_view code_name(Code code) { return code_names[static_cast<std::size_t>(code)]; }

std::optional<Code> code_from_snake_case(std::string_view snake) {
  for (std::size_t i = 0; i < std::size(code_names); ++i) {
    if (snake_case(code_names[i]) == snake) return static_cast<Code>(i);
  }
  return std::nullopt;
}

namespace {

bool is_word_byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || u >= 0x80;
}

// Every word of `text` that follows one of the words a primary unit's name follows, with
// only blanks and comments between; none when such a word is followed by an extended name
// or a byte that might be a blank. Words are found everywhere, also in comments and
// strings, so the set may hold more than the unit names, never less.
std::optional<std::unordered_set<std::string>> words_after_unit_keywords(std::string_view text) {
  static constexpr std::array<std::string_view, 4> keywords = {"package", "entity", "configuration", "context"};
  const auto is_keyword = [](std::string_view word) {
    if (word.size() != 6 && word.size() != 7 && word.size() != 13) return false;
    return std::any_of(keywords.begin(), keywords.end(), [&](std::string_view keyword) {
      if (keyword.size() != word.size()) return false;
      for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = word[k];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != keyword[k]) return false;
      }
      return true;
    });
  };
  std::unordered_set<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_word_byte(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && is_word_byte(text[end])) ++end;
    const bool keyword = is_keyword(text.substr(i, end - i));
    i = end;
    if (!keyword) continue;
    // Past blanks and comments to what follows the keyword.
    std::size_t at = end;
    for (;;) {
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
      if (text.substr(at, 2) == "--") {
        while (at < text.size() && text[at] != '\n' && text[at] != '\r') {
          // Where a comment ends at these is not this scan's to tell.
          if (text[at] == '\f' || text[at] == '\v') return std::nullopt;
          ++at;
        }
      } else if (text.substr(at, 2) == "/*") {
        const std::size_t close = text.find("*/", at + 2);
        at = close == std::string_view::npos ? text.size() : close + 2;
      } else {
        break;
      }
    }
    if (at == text.size()) break;
    const char next = text[at];
    if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
      std::size_t stop = at;
      while (stop < text.size() && is_word_byte(text[stop])) ++stop;
      out.insert(ascii_lower(text.substr(at, stop - at)));
    } else if (next == '\\' || next < '!' || next > '~') {
      // An extended name, or a byte this scan cannot tell from a blank.
      return std::nullopt;
    }
  }
  return out;
}

// The words of a text that may be the name of one of its units or the unit a secondary
// unit belongs to. `plain` holds every name a parse of the text can give a unit; `dotted`
// the words that stand before a dot after a unit's keyword (`entity lib.e`,
// `context lib.c`), which name a library in every text that parses.
struct UnitWords {
  std::unordered_set<std::string> plain;
  std::unordered_set<std::string> dotted;
};

// A rough reading of VHDL text into words and single marks, skipping blanks, comments,
// strings and character literals. It gives up (`failed`) on whatever it cannot be sure to
// read as the tokenizer does: extended names, bytes outside ASCII or controls in code.
class WordReader {
 public:
  enum class Kind : std::uint8_t { End, Word, Mark };
  struct Item {
    Kind kind = Kind::End;
    std::string_view text;
  };

  explicit WordReader(std::string_view text) : text_(text) {}
  bool failed = false;

  Item next() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      const auto u = static_cast<unsigned char>(c);
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at_;
      } else if (c == '-' && at_ + 1 < text_.size() && text_[at_ + 1] == '-') {
        // To the end of the line; where a comment ends at a form feed or a vertical tab is
        // not this reading's to tell.
        const char* begin = text_.data() + at_;
        const char* line_end = static_cast<const char*>(std::memchr(begin, '\n', text_.size() - at_));
        const std::size_t length = line_end == nullptr ? text_.size() - at_ : static_cast<std::size_t>(line_end - begin);
        const char* stop = static_cast<const char*>(std::memchr(begin, '\r', length));
        const std::size_t end = stop == nullptr ? length : static_cast<std::size_t>(stop - begin);
        if (std::memchr(begin, '\f', end) != nullptr || std::memchr(begin, '\v', end) != nullptr) return fail();
        at_ += end;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
        const std::size_t close = text_.find("*/", at_ + 2);
        at_ = close == std::string_view::npos ? text_.size() : close + 2;
      } else if (c == '"') {
        const std::size_t close = text_.find_first_of("\"\n\r", at_ + 1);
        if (close == std::string_view::npos || text_[close] != '"') return fail();
        at_ = close + 1;
      } else if (c == '\'' && at_ + 2 < text_.size() && text_[at_ + 2] == '\'') {
        at_ += 3;  // a character literal, or a tick before one, which reads the same here
      } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const std::size_t start = at_;
        while (at_ < text_.size() && is_name_byte(text_[at_])) ++at_;
        if (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) >= 0x80) return fail();
        return {Kind::Word, text_.substr(start, at_ - start)};
      } else if (c >= '0' && c <= '9') {
        while (at_ < text_.size() && (is_name_byte(text_[at_]) || text_[at_] == '#' || text_[at_] == '.')) ++at_;
      } else if (c == '\\' || c == '%' || u < 0x20 || u >= 0x7f) {
        return fail();
      } else {
        ++at_;
        return {Kind::Mark, text_.substr(at_ - 1, 1)};
      }
    }
    return {};
  }

 private:
  static bool is_name_byte(char c) { return name_bytes[static_cast<unsigned char>(c)]; }
  static constexpr std::array<bool, 256> name_bytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
      table[static_cast<std::size_t>(c)] =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return table;
  }();
  Item fail() {
    failed = true;
    at_ = text_.size();
    return {};
  }
  std::string_view text_;
  std::size_t at_ = 0;
};

bool same_word(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

bool is_reserved(const WordReader::Item& item) {
  return item.kind == WordReader::Kind::Word && treelex::keyword_from_text(item.text).has_value();
}

bool is_mark(const WordReader::Item& item, char mark) {
  return item.kind == WordReader::Kind::Mark && item.text.front() == mark;
}

// The unit words of `text`; none when a unit's name may be one this reading cannot tell,
// and the text must be parsed to know its units. A unit's keyword in code is followed by
// its name; where the words after it take any other shape than the few that real code
// has, the parser's recovery might find a name further on, so the text is given up.
std::optional<UnitWords> unit_words_of(std::string_view text) {
  UnitWords out;
  WordReader reader(text);
  WordReader::Item before;
  WordReader::Item item = reader.next();
  const auto advance = [&] {
    before = item;
    item = reader.next();
  };
  const auto plain_word = [&](const WordReader::Item& word) {
    return word.kind == WordReader::Kind::Word && !is_reserved(word);
  };
  // The dotted name that starts at `item`, each word kept; false when there is none.
  const auto take_chain = [&] {
    if (!plain_word(item)) return false;
    out.plain.insert(ascii_lower(item.text));
    advance();
    while (is_mark(item, '.')) {
      advance();
      if (!plain_word(item)) return false;
      out.plain.insert(ascii_lower(item.text));
      advance();
    }
    return true;
  };
  while (item.kind != WordReader::Kind::End) {
    if (item.kind != WordReader::Kind::Word || item.text.size() < 6 || item.text.size() > 13) {
      advance();
      continue;
    }
    const bool entity = same_word(item.text, "entity");
    const bool package = same_word(item.text, "package");
    const bool context = same_word(item.text, "context");
    const bool architecture = same_word(item.text, "architecture");
    const bool configuration = same_word(item.text, "configuration");
    if (!entity && !package && !context && !architecture && !configuration) {
      advance();
      continue;
    }
    const bool after_end = before.kind == WordReader::Kind::Word && same_word(before.text, "end");
    const bool after_colon = is_mark(before, ':');
    advance();
    if (after_end) {
      // `end package body p;`: the words are kept, the closing names its unit anyway.
      if (package && item.kind == WordReader::Kind::Word && same_word(item.text, "body")) advance();
      if (plain_word(item)) out.plain.insert(ascii_lower(item.text));
      continue;
    }
    if (after_colon && item.kind == WordReader::Kind::Word && same_word(item.text, "is")) continue;  // an entity class
    if (package && item.kind == WordReader::Kind::Word && same_word(item.text, "body")) advance();
    if (!plain_word(item)) return std::nullopt;
    const WordReader::Item name = item;
    advance();
    if (is_mark(item, '.')) {
      out.dotted.insert(ascii_lower(name.text));
      continue;
    }
    out.plain.insert(ascii_lower(name.text));
    if (architecture || configuration) {
      if (!(item.kind == WordReader::Kind::Word && same_word(item.text, "of"))) return std::nullopt;
      advance();
      if (!take_chain() || !(item.kind == WordReader::Kind::Word && same_word(item.text, "is"))) return std::nullopt;
    } else if (package && item.kind == WordReader::Kind::Word && same_word(item.text, "is")) {
      advance();
      if (item.kind == WordReader::Kind::Word && same_word(item.text, "new")) {
        advance();
        if (!take_chain()) return std::nullopt;
        if (!is_mark(item, ';') && !(item.kind == WordReader::Kind::Word && same_word(item.text, "generic"))) {
          return std::nullopt;
        }
      }
    }
  }
  if (reader.failed) return std::nullopt;
  return out;
}

}  // namespace

// The sources of a prelude never change, so their parses and their analysis are shared.
class Prelude {
 public:
  std::vector<std::string> library_names;
  std::vector<std::unique_ptr<Source>> sources;
  std::unordered_map<std::string, std::size_t> by_path;
  std::vector<detail::AnalysisSource> inputs;
  // Made on the second analysis over the prelude (a command-line run analyses once, and a
  // copy of a kept analysis costs more than it saves then). Null when the prelude names a
  // library it does not hold: sources after it could then change what is found in it, and
  // every analysis takes it from the start.
  mutable std::atomic<std::size_t> analyses{0};
  mutable std::once_flag kept_once;
  mutable detail::KeptPrefix analysis;
  // A source read from the map is parsed when something first needs its tree: a run that
  // analyses only what its inputs name never parses the rest.
  mutable std::mutex parse_lock;
  mutable std::vector<char> unparsed;
  // Of each source not parsed when the prelude was made: every word that follows a word
  // "package", "entity", "configuration" or "context" across blanks and comments, folded,
  // which holds the names of all its primary units; none when a name may be extended.
  std::vector<std::optional<std::unordered_set<std::string>>> unit_name_words;

  void ensure_parsed(std::size_t i) const {
    std::lock_guard guard(parse_lock);
    if (unparsed[i] == 0) return;
    Source& source = *sources[i];
    treelex::ParseResult result = treelex::parse_source(source.text);
    source.root = std::move(result.root);
    source.parse_errors = std::move(result.errors);
    source.lines = LineIndex(source.text);
    unparsed[i] = 0;
  }
  bool parsed(std::size_t i) const {
    std::lock_guard guard(parse_lock);
    return unparsed[i] == 0;
  }
  void ensure_all_parsed() const {
    for (std::size_t i = 0; i < sources.size(); ++i) ensure_parsed(i);
  }
  std::size_t index_of(const Source* source) const { return by_path.at(source->path.string()); }

  // The kept analysis, or null when this is the first analysis or none can be kept.
  const detail::AnalysisPrefix* kept() const {
    if (analyses.fetch_add(1) == 0) return nullptr;
    std::call_once(kept_once, [this] {
      ensure_all_parsed();
      analysis = detail::analyse_prefix(inputs);
    });
    return analysis.get();
  }

  bool holds_library(std::string_view name) const {
    return std::find(library_names.begin(), library_names.end(), name) != library_names.end();
  }
};

namespace {
std::atomic<std::size_t> preludes_made{0};
}  // namespace

std::size_t prelude_count() { return preludes_made.load(); }

namespace {
std::atomic<std::size_t> kept_dependencies_made{0};
}  // namespace

std::size_t kept_dependency_count() { return kept_dependencies_made.load(); }

struct DiskFile {
  FileTime modified;
  bool buffer = false;
};

struct Project::State {
  VhdlStandard standard = VhdlStandard::Vhdl2008;
  // Its libraries and sources lead the project's own.
  std::shared_ptr<const Prelude> prelude;
  // The prelude whose sources this project copied, for their texts when a copy is restored.
  std::shared_ptr<const Prelude> copied_prelude;
  // The sources read from the files of the map, by path: the time the text was read, and
  // whether an editor's text stands in its place.
  std::unordered_map<std::string, DiskFile> disk;
  // The texts the map gave in memory, by path.
  std::unordered_map<std::string, std::string_view> memory_texts;
  std::vector<std::string> library_names;
  std::vector<std::unique_ptr<Source>> sources;
  std::unordered_map<std::string, std::size_t> by_path;
  AnalysisStatistics statistics;
  // The walks of the last analysis; a replaced source drops them until the next one.
  std::vector<detail::WalkedUnit> walks;
  std::vector<std::string> decl_names;
  std::vector<std::string_view> decl_kinds;
  // The walks by library, kind, name and file, each list in walk order.
  std::unordered_map<std::string, std::vector<std::uint32_t>> walk_index;

  // A file takes part by its components, so that two spellings of one path that compare
  // equal give one key.
  static std::string walk_key(std::string_view library, UnitKind kind, std::string_view name,
                              const std::filesystem::path& file) {
    std::string key;
    key.reserve(library.size() + name.size() + file.native().size() + 8);
    key.append(library);
    key.push_back('\0');
    key.push_back(static_cast<char>('0' + static_cast<int>(kind)));
    key.append(name);
    for (const std::filesystem::path& part : file) {
      key.push_back('\0');
      key.append(part.native());
    }
    return key;
  }

  void drop_walks() {
    walks.clear();
    walk_index.clear();
  }

  // What the choice of the sources an analysis needs reads of a source: its units and
  // every identifier it holds, folded; made once per text.
  struct SourceFacts {
    std::vector<DesignUnit> units;
    /// Told apart from the facts of every other text, also of one at the same address.
    std::uint64_t stamp = 0;
    /// Whether the two sets below are made, for the library words of `names_words`.
    bool names_made = false;
    /// Every identifier, folded.
    std::unordered_set<std::string> identifiers;
    /// Those in context items, or after a library's name and a dot.
    std::unordered_set<std::string> context_identifiers;
    /// Those met only as the name of a component declaration, which looks nothing up.
    std::unordered_set<std::string> component_names;
    /// Whether the text names `name` where the analysis may look it up.
    bool names(const std::string& name) const {
      return identifiers.contains(name) && !component_names.contains(name);
    }
  };
  // The names of units that a source mentions: all of them, and those that it needs
  // whatever its text uses (in its context items, or after a library's name and a dot).
  struct UnitNames {
    std::unordered_set<std::string_view> all;
    std::unordered_set<std::string_view> context;
  };
  UnitNames names_of(const Source& source, const std::unordered_set<std::string_view>& units,
                     const std::unordered_set<std::string>& library_words);
  std::unordered_map<const Source*, SourceFacts> facts;  // dropped when a text changes
  std::uint64_t facts_made = 0;
  std::unordered_set<std::string> names_words;  // the library words the identifier sets were made for
  const SourceFacts& facts_of(const Source& source);
  SourceFacts& names_made_for(const Source& source, const std::unordered_set<std::string>& library_words);
  std::vector<char> needed_by(const std::vector<std::filesystem::path>& paths);
  // `whole_prelude` false: of a prelude not yet kept, only what the sources need.
  std::vector<Diagnostic> run(const std::vector<char>* keep, const std::vector<char>* wanted = nullptr,
                              bool whole_prelude = true);

  // The analysis of the sources that the sources being edited depend on, on top of the
  // prelude's: every change of an edited source analyses that source alone on top of it.
  // Made when the same sources are asked for a second time in a row, so that a run that
  // analyses once, or edits that move between sources, never pay for one they do not use.
  struct KeptBase {
    std::vector<std::tuple<const Source*, std::string, std::uint64_t>> inputs;  // source, library, stamp
    std::vector<std::string> libraries;
    detail::KeptPrefix analysis;
  };
  std::optional<KeptBase> base;
  std::vector<std::tuple<const Source*, std::string, std::uint64_t>> last_base_asked;
  void drop_base() {
    base.reset();
    last_base_asked.clear();
  }
  // What was made of a source's text, which is about to change or go.
  void forget(const Source& source) {
    facts.erase(&source);
    unparsed.erase(&source);
    if (base && std::any_of(base->inputs.begin(), base->inputs.end(),
                            [&](const auto& input) { return std::get<0>(input) == &source; })) {
      drop_base();
    }
  }
  // The sources of `keep` that are not `wanted`, when the wanted ones can be analysed on
  // top of their analysis alone: none of them names a unit of a wanted source, so they
  // analyse as they would beside them.
  std::optional<std::vector<std::size_t>> base_of(const std::vector<char>& keep, const std::vector<char>& wanted);
  // What `analyse_after` gives for `inputs` (the sources of `keep`), on a kept base when
  // one fits.
  detail::AnalysisResult analyse_on_base(const detail::AnalysisPrefix& kept, const std::vector<char>& keep,
                                         const std::vector<char>& wanted,
                                         const std::vector<detail::AnalysisSource>& inputs,
                                         const std::vector<std::string>& libraries);
  // The analysis of the standard libraries, kept from a project's second analysis on (an
  // editor analyses its project after every change, a command-line run once), with what
  // it analysed; a kept but refused prefix is null.
  detail::KeptPrefix prefix;
  std::vector<detail::AnalysisSource> prefix_inputs;
  std::size_t analyses = 0;
  // Analyses and replacements hold it exclusively, every reading member shared.
  mutable std::shared_mutex lock;

  // The standard libraries lead the sources and name no other library, so the sources
  // after them are analysed again on top of their kept analysis.
  detail::AnalysisResult analyse_inputs(const std::vector<detail::AnalysisSource>& inputs) {
    const auto standard = [](const detail::AnalysisSource& input) {
      return input.library == "std" || input.library == "ieee";
    };
    const auto rest = std::find_if_not(inputs.begin(), inputs.end(), standard);
    const bool split = rest != inputs.begin() && rest != inputs.end() && std::none_of(rest, inputs.end(), standard);
    ++analyses;
    if (!split || analyses == 1) return detail::analyse_sources(inputs);
    const auto same_input = [](const detail::AnalysisSource& a, const detail::AnalysisSource& b) {
      return a.source == b.source && a.library == b.library;
    };
    if (!std::equal(prefix_inputs.begin(), prefix_inputs.end(), inputs.begin(), rest, same_input)) {
      prefix_inputs.assign(inputs.begin(), rest);
      prefix = detail::analyse_prefix(prefix_inputs);
    }
    if (!prefix) return detail::analyse_sources(inputs);
    return detail::analyse_after(*prefix, std::vector<detail::AnalysisSource>(rest, inputs.end()));
  }

  void drop_prefix_of(const Source& changed) {
    for (const detail::AnalysisSource& input : prefix_inputs) {
      if (input.source != &changed) continue;
      prefix.reset();
      prefix_inputs.clear();
      return;
    }
  }

  // Trees the caller parsed already, while the project is set up: by the length of their
  // text, each taken by one source at most, so that no two sources share a tree.
  struct Given {
    const ParsedText* parsed = nullptr;
    bool taken = false;
  };
  std::unordered_multimap<std::size_t, Given> given;

  void give(std::span<const ParsedText> parsed) {
    given.clear();
    for (const ParsedText& item : parsed) {
      if (!item.root.is_none()) given.emplace(item.text.size(), Given{&item, false});
    }
  }

  void give_back() {
    for (auto& [size, item] : given) item.taken = false;
  }

  bool take_given(Source& source) {
    const auto [first, last] = given.equal_range(source.text.size());
    for (auto it = first; it != last; ++it) {
      Given& item = it->second;
      if (item.taken || item.parsed->text != source.text) continue;
      item.taken = true;
      source.root = item.parsed->root;
      source.parse_errors.assign(item.parsed->errors.begin(), item.parsed->errors.end());
      source.lines = LineIndex(source.text);
      return true;
    }
    return false;
  }

  // `root`, when there is one, is the parse of the source's text, with `errors`.
  // Set while a prelude's sources are read: they are parsed when first needed.
  bool defer_parse = false;
  // Set while a project's map is read: its sources are parsed when something first needs
  // their trees, so that an analysis of a few of them never parses the rest.
  bool lazy_parse = false;
  struct Unparsed {
    Source* source = nullptr;
    bool words_read = false;
    std::optional<UnitWords> words;  // none: its units cannot be told without parsing it
  };
  mutable std::mutex parse_lock;
  mutable std::unordered_map<const Source*, Unparsed> unparsed;

  void ensure_parsed(const Source& source) const {
    std::lock_guard guard(parse_lock);
    const auto it = unparsed.find(&source);
    if (it == unparsed.end()) return;
    Source& target = *it->second.source;
    treelex::ParseResult result = treelex::parse_source(target.text);
    target.root = std::move(result.root);
    target.parse_errors = std::move(result.errors);
    target.lines = LineIndex(target.text);
    unparsed.erase(it);
  }
  void ensure_own_parsed() const {
    {
      std::lock_guard guard(parse_lock);
      if (unparsed.empty()) return;
    }
    for (const auto& source : sources) ensure_parsed(*source);
  }

  void parse(Source& source, treelex::SyntaxNode root = {}, std::span<const treelex::ParseError> errors = {}) {
    if (defer_parse && root.is_none()) return;
    if (!root.is_none()) {
      source.root = std::move(root);
      source.parse_errors.assign(errors.begin(), errors.end());
      source.lines = LineIndex(source.text);
      return;
    }
    if (take_given(source)) return;
    if (lazy_parse) {
      unparsed.insert_or_assign(&source, Unparsed{&source, false, std::nullopt});
      return;
    }
    treelex::ParseResult result = treelex::parse_source(source.text);
    source.root = std::move(result.root);
    source.parse_errors = std::move(result.errors);
    source.lines = LineIndex(source.text);
  }

  // The prelude's sources become the project's own copies, ahead of the others, so that
  // they can change; the parse trees are shared, never changed in place.
  void own_prelude() {
    if (!prelude) return;
    prelude->ensure_all_parsed();
    std::vector<std::unique_ptr<Source>> all;
    all.reserve(prelude->sources.size() + sources.size());
    for (const auto& source : prelude->sources) all.push_back(std::make_unique<Source>(*source));
    for (auto& source : sources) all.push_back(std::move(source));
    sources = std::move(all);
    by_path.clear();
    for (std::size_t i = 0; i < sources.size(); ++i) by_path.emplace(sources[i]->path.string(), i);
    std::vector<std::string> names = prelude->library_names;
    for (std::string& name : library_names) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    library_names = std::move(names);
    copied_prelude = std::move(prelude);
    prelude.reset();
    drop_base();
    drop_walks();
  }

  // A source's new text: parsed, and what was made of the old one dropped.
  void changed(Source& source, std::string text) {
    drop_walks();
    drop_prefix_of(source);
    forget(source);
    source.text = std::move(text);
    parse(source);
  }

  void remove(std::size_t index) {
    drop_walks();
    drop_prefix_of(*sources[index]);
    forget(*sources[index]);
    disk.erase(sources[index]->path.string());
    sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(index));
    by_path.clear();
    for (std::size_t i = 0; i < sources.size(); ++i) by_path.emplace(sources[i]->path.string(), i);
  }

  // Reads the map's file at `path` again unless an editor's text stands in its place.
  bool reread(const std::string& path) {
    const auto known = disk.find(path);
    const auto it = by_path.find(path);
    if (known == disk.end() || known->second.buffer || it == by_path.end()) return false;
    std::string text;
    FileTime modified;
    if (read_source_file(path, text, &modified)) {
      // A file that is gone or unreadable leaves nothing of its old text behind.
      text.clear();
      modified = file_time(path);
    }
    known->second.modified = modified;
    Source& source = *sources[it->second];
    if (source.text == text) return false;
    changed(source, std::move(text));
    return true;
  }

  void replace(const std::filesystem::path& path, std::string text, std::string_view library,
               treelex::SyntaxNode root, std::span<const treelex::ParseError> errors = {});

  const Source* find(const std::string& path) const {
    if (prelude) {
      const auto it = prelude->by_path.find(path);
      if (it != prelude->by_path.end()) {
        prelude->ensure_parsed(it->second);
        return prelude->sources[it->second].get();
      }
    }
    const auto it = by_path.find(path);
    if (it == by_path.end()) return nullptr;
    ensure_parsed(*sources[it->second]);
    return sources[it->second].get();
  }

  // `parsed` false: the prelude's sources as they are, those not yet needed unparsed.
  std::vector<const Source*> all_sources(bool parsed = true) const {
    std::vector<const Source*> out;
    out.reserve(sources.size() + (prelude ? prelude->sources.size() : 0));
    if (prelude) {
      if (parsed) prelude->ensure_all_parsed();
      for (const auto& source : prelude->sources) out.push_back(source.get());
    }
    if (parsed) ensure_own_parsed();
    for (const auto& source : sources) out.push_back(source.get());
    return out;
  }

  Source& add(const std::filesystem::path& path, std::string text, treelex::SyntaxNode root = {},
              std::span<const treelex::ParseError> errors = {}) {
    auto source = std::make_unique<Source>();
    source->path = path;
    source->text = std::move(text);
    parse(*source, std::move(root), errors);
    by_path.emplace(path.string(), sources.size());
    sources.push_back(std::move(source));
    return *sources.back();
  }

  // Frees what an analysis worked with. That takes a while, so where other threads run
  // anyway a thread of its own does it beside what follows; the next analysis and the
  // project's end wait for it. A lone thread frees it in place: a second thread would make
  // every count of the syntax trees atomic from then on.
  void free_beside(std::shared_ptr<void> spent) {
    if (freeing.valid()) freeing.wait();
    if (treelex::detail::only_this_thread()) return;
    try {
      freeing = std::async(std::launch::async, [spent = std::move(spent)]() mutable { spent.reset(); });
    } catch (const std::system_error&) {
      // No thread to be had: freed here.
    }
  }

  // Last, so that the freeing ends before anything else of the project goes.
  std::future<void> freeing;
};

Project::Project() : state_(std::make_unique<State>()) {}
Project::Project(std::shared_ptr<const Prelude> prelude) : state_(std::make_unique<State>()) {
  state_->prelude = std::move(prelude);
}
Project::~Project() = default;
Project::Project(Project&&) noexcept = default;
Project& Project::operator=(Project&&) noexcept = default;

VhdlStandard Project::standard() const { return state_->standard; }

std::vector<std::string> Project::libraries() const {
  std::shared_lock guard(state_->lock);
  if (!state_->prelude) return state_->library_names;
  std::vector<std::string> names = state_->prelude->library_names;
  for (const std::string& name : state_->library_names) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

const Source* Project::find_source(const std::filesystem::path& path) const {
  std::shared_lock guard(state_->lock);
  return state_->find(path.string());
}

void Project::replace_source(const std::filesystem::path& path, std::string text,
                             std::string_view library) {
  replace_source(path, std::move(text), library, {});
}

void Project::replace_source(const std::filesystem::path& path, std::string text, std::string_view library,
                             treelex::SyntaxNode root) {
  std::unique_lock guard(state_->lock);
  state_->replace(path, std::move(text), library, std::move(root));
}

void Project::State::replace(const std::filesystem::path& path, std::string text, std::string_view library,
                             treelex::SyntaxNode root, std::span<const treelex::ParseError> errors) {
  drop_walks();
  if (prelude && (prelude->by_path.contains(path.string()) ||
                  (!by_path.contains(path.string()) && prelude->holds_library(library)))) {
    own_prelude();
  }
  auto it = by_path.find(path.string());
  if (it != by_path.end()) {
    Source& source = *sources[it->second];
    drop_prefix_of(source);
    forget(source);
    source.text = std::move(text);
    parse(source, std::move(root), errors);
    return;
  }
  Source& source = add(path, std::move(text), std::move(root), errors);
  source.libraries.emplace_back(library);
  if (std::find(library_names.begin(), library_names.end(), library) == library_names.end()) {
    library_names.emplace_back(library);
  }
}

void Project::set_buffer_text(const std::filesystem::path& path, std::string text, std::string_view library) {
  set_buffer_text(path, std::move(text), library, {});
}

void Project::set_buffer_text(const std::filesystem::path& path, std::string text, std::string_view library,
                              treelex::SyntaxNode root, std::span<const treelex::ParseError> errors) {
  std::unique_lock guard(state_->lock);
  state_->replace(path, std::move(text), library, std::move(root), errors);
  const auto known = state_->disk.find(path.string());
  if (known != state_->disk.end()) known->second.buffer = true;
}

void Project::restore_source(const std::filesystem::path& path) {
  std::unique_lock guard(state_->lock);
  State& state = *state_;
  const std::string key = path.string();
  if (state.prelude && state.prelude->by_path.contains(key)) return;  // never changed
  const auto it = state.by_path.find(key);
  if (it == state.by_path.end()) return;
  Source& source = *state.sources[it->second];
  const auto known = state.disk.find(key);
  if (known != state.disk.end()) {
    known->second.buffer = false;
    std::string text;
    FileTime modified;
    if (!read_source_file(path, text, &modified)) {
      known->second.modified = modified;
      if (text != source.text) state.changed(source, std::move(text));
      return;
    }
  } else if (const Prelude* copied = state.copied_prelude.get(); copied != nullptr && copied->by_path.contains(key)) {
    state.changed(source, copied->sources[copied->by_path.at(key)]->text);
    return;
  } else if (const auto given = state.memory_texts.find(key); given != state.memory_texts.end()) {
    state.changed(source, std::string(given->second));
    return;
  }
  state.remove(it->second);
}

void Project::drop_source(const std::filesystem::path& path) {
  std::unique_lock guard(state_->lock);
  State& state = *state_;
  if (state.prelude && state.prelude->by_path.contains(path.string())) state.own_prelude();
  const auto it = state.by_path.find(path.string());
  if (it != state.by_path.end()) state.remove(it->second);
}

bool Project::file_changed(const std::filesystem::path& path) {
  std::unique_lock guard(state_->lock);
  return state_->reread(path.string());
}

std::vector<std::filesystem::path> Project::refresh_changed_files() {
  std::unique_lock guard(state_->lock);
  std::vector<std::filesystem::path> changed;
  for (const auto& source : state_->sources) {
    const auto known = state_->disk.find(source->path.string());
    if (known == state_->disk.end() || known->second.buffer) continue;
    if (file_time(source->path) == known->second.modified) continue;
    changed.push_back(source->path);
  }
  std::vector<std::filesystem::path> reread;
  for (const std::filesystem::path& path : changed) {
    if (state_->reread(path.string())) reread.push_back(path);
  }
  return reread;
}

std::vector<std::filesystem::path> Project::dependents_of(const std::vector<std::filesystem::path>& paths) {
  std::unique_lock guard(state_->lock);
  State& state = *state_;
  std::vector<std::size_t> changed;
  for (const std::filesystem::path& path : paths) {
    const auto it = state.by_path.find(path.string());
    if (it != state.by_path.end()) changed.push_back(it->second);
  }
  std::vector<std::filesystem::path> out;
  if (changed.empty()) return out;
  for (const auto& source : state.sources) {
    const std::vector<char> keep = state.needed_by({source->path});
    if (std::any_of(changed.begin(), changed.end(), [&](std::size_t i) { return keep[i] != 0; })) {
      out.push_back(source->path);
    }
  }
  return out;
}

std::vector<const Source*> Project::sources() const {
  std::shared_lock guard(state_->lock);
  return state_->all_sources();
}

std::vector<std::filesystem::path> Project::source_paths() const {
  std::shared_lock guard(state_->lock);
  std::vector<std::filesystem::path> out;
  for (const Source* source : state_->all_sources(false)) out.push_back(source->path);
  return out;
}

namespace {

void collect_units(const Source& source, std::vector<DesignUnit>& out) {
  using treelex::NodeKind;
  if (source.root.is_none()) return;
  LinePositions lines(source.lines, source.text);
  treelex::ChildrenWithTokens units = treelex::children_with_tokens(source.root);
  for (treelex::SyntaxNode unit = treelex::children_next_node(units); !unit.is_none();
       unit = treelex::children_next_node(units)) {
    if (unit.kind() != NodeKind::DesignUnit) continue;
    treelex::ChildrenWithTokens parts = treelex::children_with_tokens(unit);
    treelex::SyntaxNode library_unit;
    for (treelex::SyntaxNode part = treelex::children_next_node(parts); !part.is_none();
         part = treelex::children_next_node(parts)) {
      if (part.kind() != NodeKind::ContextClause) library_unit = part;
    }
    if (library_unit.is_none()) continue;
    DesignUnit entry;
    entry.file = source.path;
    treelex::SyntaxNode preamble;
    treelex::SyntaxToken name;
    switch (library_unit.kind()) {
      case NodeKind::EntityDeclaration:
        entry.kind = UnitKind::Entity;
        preamble = child_node_of(library_unit, NodeKind::EntityDeclarationPreamble);
        break;
      case NodeKind::ArchitectureBody:
        entry.kind = UnitKind::Architecture;
        preamble = child_node_of(library_unit, NodeKind::ArchitecturePreamble);
        entry.primary = name_text(child_node_of(preamble, NodeKind::Name));
        break;
      case NodeKind::ConfigurationDeclaration:
        entry.kind = UnitKind::Configuration;
        preamble = child_node_of(library_unit, NodeKind::ConfigurationDeclarationPreamble);
        entry.primary = name_text(child_node_of(preamble, NodeKind::Name));
        break;
      case NodeKind::ContextDeclaration:
        entry.kind = UnitKind::Context;
        preamble = child_node_of(library_unit, NodeKind::ContextDeclarationPreamble);
        break;
      case NodeKind::PrimaryUnitPackageDeclaration:
        entry.kind = UnitKind::Package;
        preamble = child_node_of(first_node(library_unit), NodeKind::PackagePreamble);
        break;
      case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
        entry.kind = UnitKind::PackageInstance;
        preamble = child_node_of(first_node(library_unit), NodeKind::PackageInstantiationPreamble);
        entry.primary = name_text(child_node_of(preamble, NodeKind::Name));
        break;
      case NodeKind::SecondaryUnitPackageBody:
        entry.kind = UnitKind::PackageBody;
        preamble = child_node_of(first_node(library_unit), NodeKind::PackageBodyPreamble);
        break;
      default:
        continue;
    }
    name = child_token_of(preamble, treelex::TokenKind::Identifier);
    if (name.is_none()) continue;
    entry.name = lower_identifier(name.text());
    if (entry.kind == UnitKind::PackageBody) entry.primary = entry.name;
    entry.position = lines.at(treelex::token_text_start(name));
    out.push_back(std::move(entry));
  }
}

}  // namespace

std::vector<DesignUnit> Project::design_units(std::string_view library) const {
  std::shared_lock guard(state_->lock);
  std::vector<DesignUnit> units;
  for (const Source* source : state_->all_sources()) {
    if (std::find(source->libraries.begin(), source->libraries.end(), library) ==
        source->libraries.end()) {
      continue;
    }
    collect_units(*source, units);
  }
  return units;
}

std::vector<DesignUnit> Project::design_units(std::string_view library,
                                              const std::vector<std::filesystem::path>& files) const {
  std::shared_lock guard(state_->lock);
  std::unordered_set<std::string> wanted;
  for (const std::filesystem::path& file : files) wanted.insert(file.string());
  std::vector<DesignUnit> units;
  for (const Source* source : state_->all_sources(false)) {
    if (!wanted.contains(source->path.string()) ||
        std::find(source->libraries.begin(), source->libraries.end(), library) == source->libraries.end()) {
      continue;
    }
    // A prelude's source left unparsed is parsed now, and found again as parsed.
    collect_units(*state_->find(source->path.string()), units);
  }
  return units;
}

bool Project::walk_unit(std::string_view library, const DesignUnit& unit, UnitVisitor& visitor) const {
  std::shared_lock guard(state_->lock);
  const auto candidates = state_->walk_index.find(State::walk_key(library, unit.kind, unit.name, unit.file));
  if (candidates == state_->walk_index.end()) return false;
  const detail::WalkedUnit* found = nullptr;
  for (const std::uint32_t index : candidates->second) {
    const detail::WalkedUnit& walked = state_->walks[index];
    found = &walked;
    const Position at = walked.source->lines.at(walked.source->text, walked.name_start);
    if (at.line == unit.position.line && at.character == unit.position.character) break;
    found = nullptr;
  }
  if (found == nullptr) return false;
  LinePositions lines(found->source->lines, found->source->text);
  const auto position = [&](std::uint64_t offset) { return lines.at(offset); };
  // One range of each kind is filled in place, so the file's path is copied once per unit.
  WalkedReference reference;
  reference.range.file = found->source->path;
  WalkedDeclaration declaration;
  declaration.name_range.file = found->source->path;
  declaration.span.file = found->source->path;
  for (const detail::WalkItem& item : found->items) {
    WalkStep step = WalkStep::Continue;
    if (item.reference) {
      reference.range.start = position(item.start);
      reference.range.end = position(item.end);
      reference.declaration = item.id;
      step = visitor.visit_reference(reference);
    } else {
      declaration.id = item.id;
      declaration.resolved = item.resolved;
      declaration.name = state_->decl_names[item.id];
      declaration.kind = state_->decl_kinds[item.id];
      declaration.subprogram_body = item.subprogram_body;
      declaration.name_range.start = position(item.start);
      declaration.name_range.end = position(item.end);
      declaration.span.start = position(item.span_start);
      declaration.span.end = position(item.span_end);
      step = visitor.visit_declaration(declaration);
    }
    if (step == WalkStep::Stop) break;
  }
  return true;
}

AnalysisStatistics Project::statistics() const {
  std::shared_lock guard(state_->lock);
  return state_->statistics;
}

std::vector<Diagnostic> Project::analyse() {
  std::unique_lock guard(state_->lock);
  return state_->run(nullptr);
}

std::vector<Diagnostic> Project::analyse_for(const std::vector<std::filesystem::path>& paths) {
  std::unique_lock guard(state_->lock);
  // When half the sources or more are wanted, choosing costs more than it saves: the
  // choice reads every name of the wanted ones.
  std::vector<char> wanted(state_->sources.size(), 0);
  for (const std::filesystem::path& path : paths) {
    const auto it = state_->by_path.find(path.string());
    if (it != state_->by_path.end()) wanted[it->second] = 1;
  }
  const auto count = static_cast<std::size_t>(std::count(wanted.begin(), wanted.end(), 1));
  if (2 * count >= wanted.size()) return state_->run(nullptr, nullptr, false);
  const std::vector<char> keep = state_->needed_by(paths);
  if (std::find(keep.begin(), keep.end(), 0) == keep.end()) return state_->run(nullptr, nullptr, false);
  return state_->run(&keep, &wanted, false);
}

std::optional<std::vector<std::size_t>> Project::State::base_of(const std::vector<char>& keep,
                                                               const std::vector<char>& wanted) {
  // The wanted sources, and every source that names a unit of one taken so far, are
  // analysed again; the others form the base. `names` holds the units of the sources
  // taken and those they complete; an architecture is named only beside its entity, so
  // its own name (often "rtl" everywhere) is left out.
  std::unordered_set<std::string> names;
  const auto take = [&](std::size_t i) {
    for (const DesignUnit& unit : facts_of(*sources[i]).units) {
      if (unit.kind != UnitKind::Architecture) names.insert(unit.name);
      if (!unit.primary.empty()) names.insert(unit.primary);
    }
  };
  std::vector<std::size_t> base;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (keep[i] == 0) continue;
    if (wanted[i] != 0) {
      take(i);
    } else {
      base.push_back(i);
    }
  }
  const auto names_taken = [&](std::size_t i) {
    const SourceFacts& made = names_made_for(*sources[i], names_words);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return made.names(name); });
  };
  for (bool moved = true; moved;) {
    moved = false;
    for (auto it = base.begin(); it != base.end();) {
      if (!names_taken(*it)) {
        ++it;
        continue;
      }
      take(*it);
      it = base.erase(it);
      moved = true;
    }
  }
  if (base.empty()) return std::nullopt;
  return base;
}

std::vector<char> Project::State::needed_by(const std::vector<std::filesystem::path>& paths) {
  std::vector<char> keep(sources.size(), 0);
  std::unordered_set<std::string> library_words{"work"};
  for (const std::string& name : library_names) library_words.insert(ascii_lower(name));
  // Which sources declare which units, by the unit's name and by its primary's, and the
  // names of all units. A source not parsed yet is read only once a name it may declare
  // is looked for: until then its unit words stand for its units.
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> primaries;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> secondaries;
  std::unordered_set<std::string_view> unit_names;
  std::vector<const SourceFacts*> all(sources.size(), nullptr);
  const auto read = [&](std::uint32_t i) {
    if (all[i] != nullptr) return;
    all[i] = &facts_of(*sources[i]);
    for (const DesignUnit& unit : all[i]->units) {
      if (unit.kind != UnitKind::Architecture && unit.kind != UnitKind::PackageBody) primaries[unit.name].push_back(i);
      if (!unit.primary.empty()) secondaries[unit.primary].push_back(i);
      unit_names.insert(unit.name);
      if (!unit.primary.empty()) unit_names.insert(unit.primary);
    }
  };
  std::unordered_map<std::string, std::vector<std::uint32_t>> pending;  // by unit word
  for (std::uint32_t i = 0; i < sources.size(); ++i) {
    const auto waiting = unparsed.find(sources[i].get());
    if (waiting == unparsed.end()) {
      read(i);
      continue;
    }
    Unparsed& item = waiting->second;
    if (!item.words_read) {
      item.words = unit_words_of(item.source->text);
      item.words_read = true;
    }
    if (!item.words) {
      read(i);
      continue;
    }
    const auto wait_for = [&](const std::string& word) {
      const auto [at, made] = pending.try_emplace(word);
      at->second.push_back(i);
      if (made) unit_names.insert(at->first);
    };
    for (const std::string& word : item.words->plain) wait_for(word);
    // Before a dot a library is named, in every text that parses.
    for (const std::string& word : item.words->dotted) {
      if (!library_words.contains(word)) wait_for(word);
    }
  }
  const auto reveal = [&](std::string_view name) {
    if (pending.empty()) return;
    const auto found = pending.find(std::string(name));
    if (found == pending.end() || found->second.empty()) return;
    const std::vector<std::uint32_t> waiting = std::move(found->second);
    found->second.clear();
    for (const std::uint32_t i : waiting) read(i);
  };
  std::vector<std::uint32_t> queue;
  const auto take = [&](std::uint32_t i) {
    if (keep[i] != 0) return;
    read(i);
    keep[i] = 1;
    queue.push_back(i);
  };
  const auto take_all = [&](const auto& index, std::string_view name) {
    reveal(name);
    const auto found = index.find(name);
    if (found == index.end()) return;
    const std::vector<std::uint32_t> takers = found->second;
    for (const std::uint32_t i : takers) take(i);
  };
  for (const std::filesystem::path& path : paths) {
    const auto it = by_path.find(path.string());
    if (it == by_path.end()) continue;
    take(static_cast<std::uint32_t>(it->second));
    for (const DesignUnit& unit : all[it->second]->units) {
      if (unit.kind != UnitKind::Architecture && unit.kind != UnitKind::PackageBody) {
        take_all(primaries, unit.name);
        take_all(secondaries, unit.name);
      }
      if (!unit.primary.empty()) {
        take_all(primaries, unit.primary);
        take_all(secondaries, unit.primary);
      }
    }
  }
  // A unit that is not one of the inputs is needed only for what it declares, which its
  // context and the units it names through a library give.
  const std::size_t inputs = queue.size();
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const UnitNames found = names_of(*sources[queue[next]], unit_names, library_words);
    const std::unordered_set<std::string_view>* names = next < inputs ? &found.all : &found.context;
    for (const std::string_view name : *names) {
      take_all(primaries, name);
      // An architecture named beside its entity (`entity work.e(rtl)`) is looked for.
      const auto found = secondaries.find(name);
      if (found == secondaries.end()) continue;
      const std::vector<std::uint32_t> candidates = found->second;
      for (const std::uint32_t i : candidates) {
        if (keep[i] != 0) continue;
        for (const DesignUnit& unit : all[i]->units) {
          if (unit.kind == UnitKind::Architecture && unit.primary == name && names->contains(unit.name)) take(i);
        }
      }
    }
  }
  return keep;
}

const Project::State::SourceFacts& Project::State::facts_of(const Source& source) {
  ensure_parsed(source);
  auto [it, inserted] = facts.try_emplace(&source);
  if (inserted) {
    collect_units(source, it->second.units);
    it->second.stamp = ++facts_made;
  }
  return it->second;
}

Project::State::SourceFacts& Project::State::names_made_for(const Source& source,
                                                           const std::unordered_set<std::string>& library_words) {
  if (library_words != names_words) {
    for (auto& [_, made] : facts) {
      made.names_made = false;
      made.identifiers.clear();
      made.context_identifiers.clear();
      made.component_names.clear();
    }
    names_words = library_words;
  }
  facts_of(source);
  SourceFacts& out = facts.at(&source);
  if (out.names_made || source.root.is_none()) return out;
  out.names_made = true;
  // The open nodes, and how many of them are context items or declarations.
  std::vector<treelex::ChildrenWithTokens> stack;
  std::vector<treelex::NodeKind> kinds;
  std::size_t in_context = 0;
  stack.push_back(treelex::children_with_tokens(source.root));
  kinds.push_back(source.root.kind());
  const auto context_item = [](treelex::NodeKind kind) {
    return kind == treelex::NodeKind::ContextClause || kind == treelex::NodeKind::ContextDeclaration;
  };
  std::unordered_set<std::string> elsewhere;  // met outside a component declaration's name
  std::string name;
  bool library_before_dot = false;  // the tokens before this one were a library's name and a dot
  bool last_is_library = false;
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      in_context -= context_item(kinds.back()) ? 1 : 0;
      kinds.pop_back();
      continue;
    }
    if (child.is_node()) {
      const treelex::SyntaxNode node = child.as_node();
      stack.push_back(treelex::children_with_tokens(node));
      kinds.push_back(node.kind());
      in_context += context_item(node.kind()) ? 1 : 0;
      continue;
    }
    const treelex::SyntaxToken token = treelex::first_token(child);
    const treelex::TokenKind kind = token.kind();
    if (kind == treelex::TokenKind::Identifier) {
      const std::string_view text = token.text();
      name.assign(text);
      if (text.empty() || text.front() != '\\') {
        for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      }
      if (in_context != 0 || library_before_dot) out.context_identifiers.insert(name);
      last_is_library = library_words.contains(name);
      if (kinds.back() == treelex::NodeKind::ComponentDeclarationPreamble ||
          kinds.back() == treelex::NodeKind::ComponentDeclarationEpilogue) {
        out.component_names.insert(name);
      } else {
        elsewhere.insert(name);
      }
      out.identifiers.insert(std::move(name));
      name.clear();
      library_before_dot = false;
      continue;
    }
    library_before_dot = kind == treelex::TokenKind::Dot && last_is_library;
    last_is_library = false;
  }
  std::erase_if(out.component_names, [&](const std::string& named) { return elsewhere.contains(named); });
  return out;
}

Project::State::UnitNames Project::State::names_of(const Source& source,
                                                  const std::unordered_set<std::string_view>& units,
                                                  const std::unordered_set<std::string>& library_words) {
  UnitNames out;
  const SourceFacts& made = names_made_for(source, library_words);
  for (const std::string_view unit : units) {
    const std::string key(unit);
    if (!made.identifiers.contains(key)) continue;
    out.all.insert(unit);
    if (made.context_identifiers.contains(key)) out.context.insert(unit);
  }
  return out;
}

detail::AnalysisResult Project::State::analyse_on_base(const detail::AnalysisPrefix& kept,
                                                      const std::vector<char>& keep, const std::vector<char>& wanted,
                                                      const std::vector<detail::AnalysisSource>& inputs,
                                                      const std::vector<std::string>& libraries) {
  const std::optional<std::vector<std::size_t>> chosen = base_of(keep, wanted);
  if (!chosen) return detail::analyse_after(kept, inputs, libraries);
  std::vector<std::tuple<const Source*, std::string, std::uint64_t>> asked;
  std::vector<detail::AnalysisSource> base_inputs;
  std::vector<detail::AnalysisSource> rest;
  std::vector<char> in_base(sources.size(), 0);
  for (const std::size_t i : *chosen) in_base[i] = 1;
  for (const detail::AnalysisSource& input : inputs) {
    const auto at = by_path.find(input.source->path.string());
    if (at != by_path.end() && in_base[at->second] != 0) {
      asked.emplace_back(input.source, input.library, facts_of(*input.source).stamp);
      base_inputs.push_back(input);
    } else {
      rest.push_back(input);
    }
  }
  const bool fits = base && base->inputs == asked && base->libraries == libraries;
  if (!fits) {
    base.reset();
    if (asked != last_base_asked) {
      last_base_asked = std::move(asked);
      return detail::analyse_after(kept, inputs, libraries);
    }
    base.emplace(KeptBase{std::move(asked), libraries, detail::extend_prefix(kept, base_inputs, libraries)});
    kept_dependencies_made.fetch_add(1);
  }
  return detail::analyse_after(*base->analysis, rest);
}

namespace {

// Whether the identifier `text` folds to one of `words`, without making the folded text.
bool folds_to_one_of(std::string_view text, const std::unordered_set<std::string>& words) {
  if (text.empty() || text.size() > 8) return false;
  if (text.front() == '\\') return words.contains(std::string(text));
  char folded[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view key(folded, text.size());
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return word == key; });
}

// The names of units that `source` takes from the libraries `words` stand for: each name
// after one of them and a dot (folded unless extended). False when it may take more than
// these: a whole library (`lib.all`), or a library's name used in any other way than in a
// library clause.
bool library_unit_names(const Source& source, const std::unordered_set<std::string>& words,
                        std::unordered_set<std::string>& names) {
  if (source.root.is_none()) return true;
  // The tokens in document order, read by id: no handle is made for any of them.
  const treelex::TreeView view(source.root);
  const std::uint32_t root = treelex::TreeView::id(source.root);
  const std::uint32_t last = view.last_token(root);
  const auto in_name_list = [&](std::uint32_t token) {
    return view.kind(view.token_parent(token)) == treelex::NodeKind::LogicalNameList;
  };
  int after_word = 0;  // 1: a library word was the last token; 2: it and a dot were
  for (std::uint32_t token = view.first_token(root); token <= last; ++token) {
    const treelex::TokenKind kind = view.token_kind(token);
    if (after_word == 2) {
      after_word = 0;
      if (kind != treelex::TokenKind::Identifier) return false;
      const std::string_view text = view.token_text(token);
      names.insert(!text.empty() && text.front() == '\\' ? std::string(text) : ascii_lower(text));
      continue;
    }
    if (after_word == 1) {
      after_word = 0;
      if (kind == treelex::TokenKind::Dot) {
        after_word = 2;
        continue;
      }
      if (!in_name_list(token)) return false;
    }
    if (kind == treelex::TokenKind::Identifier && folds_to_one_of(view.token_text(token), words)) {
      after_word = in_name_list(token) ? 0 : 1;
    }
  }
  return after_word == 0;
}

}  // namespace

// The prelude's sources that an analysis of `inputs` reads: std.standard, the primary
// units the inputs name through a library of the prelude, and what those name in turn.
// A unit of such a library can be named only through the library, so the others, and the
// bodies, cannot change what is found in the inputs; the prelude is taken whole when an
// input may name more than this tells, or is itself in one of its libraries.
std::vector<detail::AnalysisSource> prelude_needed_by(const Prelude& prelude,
                                                      const std::vector<detail::AnalysisSource>& inputs) {
  std::unordered_set<std::string> words;
  for (const std::string& name : prelude.library_names) words.insert(ascii_lower(name));
  std::unordered_set<std::string> names{"standard"};
  const auto whole = [&prelude] {
    prelude.ensure_all_parsed();
    return prelude.inputs;
  };
  for (const detail::AnalysisSource& input : inputs) {
    if (prelude.holds_library(input.library) || input.source->root.is_none() ||
        !library_unit_names(*input.source, words, names)) {
      return whole();
    }
  }
  // The primary units of each source of the prelude, read when a name may be one of them:
  // a source none of whose unit-name words is named yet is not parsed for them.
  std::vector<std::vector<DesignUnit>> units(prelude.inputs.size());
  std::vector<char> units_read(prelude.inputs.size(), 0);
  const auto units_of = [&](std::size_t i) -> const std::vector<DesignUnit>* {
    if (units_read[i] != 0) return &units[i];
    const std::size_t at = prelude.index_of(prelude.inputs[i].source);
    if (!prelude.parsed(at)) {
      const auto& candidates = prelude.unit_name_words[at];
      if (candidates && std::none_of(candidates->begin(), candidates->end(),
                                     [&](const std::string& word) { return names.contains(word); })) {
        return nullptr;
      }
      prelude.ensure_parsed(at);
    }
    collect_units(*prelude.inputs[i].source, units[i]);
    units_read[i] = 1;
    return &units[i];
  };
  std::vector<char> taken(prelude.inputs.size(), 0);
  std::unordered_set<std::string> inner_words = words;
  inner_words.insert("work");
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < prelude.inputs.size(); ++i) {
      if (taken[i] != 0) continue;
      const std::vector<DesignUnit>* read = units_of(i);
      if (read == nullptr) continue;
      const bool named = std::any_of(read->begin(), read->end(), [&](const DesignUnit& unit) {
        return unit.kind != UnitKind::Architecture && unit.kind != UnitKind::PackageBody && names.contains(unit.name);
      });
      if (!named) continue;
      taken[i] = 1;
      grew = true;
      if (!library_unit_names(*prelude.inputs[i].source, inner_words, names)) return whole();
    }
  }
  std::vector<detail::AnalysisSource> out;
  for (std::size_t i = 0; i < prelude.inputs.size(); ++i) {
    if (taken[i] != 0) out.push_back(prelude.inputs[i]);
  }
  return out;
}

std::vector<Diagnostic> Project::State::run(const std::vector<char>* keep, const std::vector<char>* wanted,
                                            bool whole_prelude) {
  std::vector<detail::AnalysisSource> inputs;
  std::vector<std::string> libraries;  // of every source, in the order a whole analysis meets them
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& source = *sources[i];
    for (const std::string& library : source.libraries) {
      if (keep != nullptr && std::find(libraries.begin(), libraries.end(), library) == libraries.end()) {
        libraries.push_back(library);
      }
      if (keep == nullptr || (*keep)[i] != 0) inputs.push_back({&source, library});
    }
  }
  for (const detail::AnalysisSource& input : inputs) ensure_parsed(*input.source);
  const Prelude* shared = prelude.get();
  detail::AnalysisResult result;
  const detail::AnalysisPrefix* kept = shared != nullptr ? shared->kept() : nullptr;
  if (kept != nullptr && wanted != nullptr) {
    result = analyse_on_base(*kept, *keep, *wanted, inputs, libraries);
  } else if (kept != nullptr) {
    result = detail::analyse_after(*kept, inputs, libraries);
  } else if (shared != nullptr && keep == nullptr && whole_prelude) {
    shared->ensure_all_parsed();
    std::vector<detail::AnalysisSource> all = shared->inputs;
    all.insert(all.end(), inputs.begin(), inputs.end());
    result = detail::analyse_sources(all);
  } else if (shared != nullptr) {
    std::vector<std::string> all_libraries;
    if (keep == nullptr) {
      // The libraries in the order an analysis of every source meets them.
      for (const std::vector<detail::AnalysisSource>* list : {&shared->inputs, static_cast<const std::vector<detail::AnalysisSource>*>(&inputs)}) {
        for (const detail::AnalysisSource& input : *list) {
          if (std::find(all_libraries.begin(), all_libraries.end(), input.library) == all_libraries.end()) {
            all_libraries.push_back(input.library);
          }
        }
      }
    } else {
      all_libraries = shared->library_names;
      all_libraries.insert(all_libraries.end(), libraries.begin(), libraries.end());
    }
    if (whole_prelude) shared->ensure_all_parsed();
    std::vector<detail::AnalysisSource> all = whole_prelude ? shared->inputs : prelude_needed_by(*shared, inputs);
    all.insert(all.end(), inputs.begin(), inputs.end());
    result = detail::analyse_sources(all, all_libraries);
  } else if (keep == nullptr) {
    result = analyse_inputs(inputs);
  } else {
    result = detail::analyse_sources(inputs, libraries);
  }
  // A prelude source left unparsed was not analysed and has no syntax errors to tell.
  std::vector<const Source*> analysed = all_sources(false);
  if (keep != nullptr) {
    const std::size_t lead = analysed.size() - sources.size();
    std::vector<const Source*> kept(analysed.begin(), analysed.begin() + static_cast<std::ptrdiff_t>(lead));
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if ((*keep)[i] != 0) kept.push_back(sources[i].get());
    }
    analysed = std::move(kept);
  }
  free_beside(std::move(result.analyser));
  statistics = result.statistics;
  walks = std::move(result.units);
  decl_names = std::move(result.decl_names);
  decl_kinds = std::move(result.decl_kinds);
  walk_index.clear();
  for (std::uint32_t i = 0; i < walks.size(); ++i) {
    const detail::WalkedUnit& walked = walks[i];
    walk_index[State::walk_key(walked.library, walked.kind, walked.name, walked.source->path)].push_back(i);
  }
  std::vector<Diagnostic> diagnostics;
  for (const Source* source : analysed) {
    if (source->parse_errors.empty()) continue;
    LinePositions lines(source->lines, source->text);
    for (const treelex::ParseError& error : source->parse_errors) {
      Diagnostic diagnostic;
      diagnostic.message = treelex::format_parse_error(error.kind);
      diagnostic.range.file = source->path;
      diagnostic.range.start = lines.at(error.start);
      diagnostic.range.end = lines.at(error.end);
      diagnostic.code = Code::SyntaxError;
      diagnostics.push_back(std::move(diagnostic));
    }
  }
  // In source order, then by position; each diagnostic's source is ranked once.
  std::unordered_map<std::string, std::size_t> order;
  for (std::size_t i = 0; i < analysed.size(); ++i) order.emplace(analysed[i]->path.string(), i);
  for (Diagnostic& diagnostic : result.diagnostics) diagnostics.push_back(std::move(diagnostic));
  std::vector<std::size_t> rank(diagnostics.size());
  std::string_view last_file;
  std::size_t last_rank = 0;
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const std::string& file = diagnostics[i].range.file.native();
    if (i == 0 || file != last_file) {
      const auto known = order.find(file);
      last_rank = known == order.end() ? 0 : known->second;
      last_file = file;
    }
    rank[i] = last_rank;
  }
  std::vector<std::size_t> sorted(diagnostics.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) {
    if (rank[x] != rank[y]) return rank[x] < rank[y];
    const Position& a = diagnostics[x].range.start;
    const Position& b = diagnostics[y].range.start;
    if (a.line != b.line) return a.line < b.line;
    return a.character < b.character;
  });
  std::vector<Diagnostic> out;
  out.reserve(diagnostics.size());
  for (const std::size_t i : sorted) out.push_back(std::move(diagnostics[i]));
  return out;
}

namespace {

// Adds every library of `map` to `state`: its in-memory sources, then its files.
template <class State>
void add_map_libraries(State& state, const LibraryMap& map, const MessageSink& sink) {
  for (const MapLibrary& library : map.libraries) {
    if (std::find(state.library_names.begin(), state.library_names.end(), library.name) ==
        state.library_names.end()) {
      state.library_names.push_back(library.name);
    }
    for (const MapSource& source : library.sources) {
      auto known = state.by_path.find(source.path.string());
      if (known != state.by_path.end()) {
        state.sources[known->second]->libraries.push_back(library.name);
        continue;
      }
      state.add(source.path, std::string(source.text)).libraries.push_back(library.name);
      state.memory_texts.emplace(source.path.string(), source.text);
    }
    for (const std::filesystem::path& path : list_library_files(library, sink)) {
      auto known = state.by_path.find(path.string());
      if (known != state.by_path.end()) {
        state.sources[known->second]->libraries.push_back(library.name);
        continue;
      }
      std::string text;
      FileTime modified;
      if (std::optional<std::string> failed = read_source_file(path, text, &modified)) {
        sink("cannot read " + path.string() + ": " + *failed);
        continue;
      }
      state.add(path, std::move(text)).libraries.push_back(library.name);
      state.disk.insert_or_assign(path.string(), DiskFile{modified, false});
    }
  }
}

}  // namespace

Project create_project(const LibraryMap& map, const MessageSink& sink) { return create_project(map, sink, nullptr); }

Project create_project(const LibraryMap& map, const MessageSink& sink, std::shared_ptr<const Prelude> prelude) {
  return create_project(map, sink, std::move(prelude), {});
}

Project create_project(const LibraryMap& map, const MessageSink& sink, std::shared_ptr<const Prelude> prelude,
                       std::span<const ParsedText> parsed) {
  Project project;
  Project::State& state = *project.state_;
  state.standard = map.standard.value_or(VhdlStandard::Vhdl2008);
  state.give(parsed);
  // The given trees are the caller's to keep only while the project is set up.
  struct Forget {
    Project::State& state;
    ~Forget() { state.given.clear(); }
  } forget{state};
  state.lazy_parse = true;
  struct Eager {
    Project::State& state;
    ~Eager() { state.lazy_parse = false; }
  } eager{state};
  if (!prelude) {
    add_map_libraries(state, map, sink);
    return project;
  }
  bool shared = true;
  for (const MapLibrary& library : map.libraries) shared = shared && !prelude->holds_library(library.name);
  // The messages are told once the sources are known to be the project's own.
  std::vector<std::string> messages;
  if (shared) {
    add_map_libraries(state, map, [&messages](std::string_view message) { messages.emplace_back(message); });
    for (const auto& source : state.sources) shared = shared && !prelude->by_path.contains(source->path.string());
  }
  state.prelude = std::move(prelude);
  if (shared) {
    for (const std::string& message : messages) sink(message);
    return project;
  }
  // The map adds to the prelude's libraries or names its files: it is read again over
  // copies of the prelude's sources, as if the two maps were one.
  state.sources.clear();
  state.unparsed.clear();
  state.by_path.clear();
  state.library_names.clear();
  state.give_back();
  state.own_prelude();
  add_map_libraries(state, map, sink);
  return project;
}

std::shared_ptr<const Prelude> make_prelude(const LibraryMap& map, const MessageSink& sink) {
  Project project;
  Project::State& state = *project.state_;
  state.standard = map.standard.value_or(VhdlStandard::Vhdl2008);
  state.defer_parse = true;
  add_map_libraries(state, map, sink);
  state.defer_parse = false;
  return make_prelude(std::move(project));
}

std::shared_ptr<const Prelude> make_prelude(Project project) {
  // The project's state did the reading and parsing; the prelude takes what it made.
  project.state_->own_prelude();
  project.state_->ensure_own_parsed();
  Project::State& state = *project.state_;
  auto prelude = std::make_shared<Prelude>();
  prelude->library_names = std::move(state.library_names);
  prelude->sources = std::move(state.sources);
  prelude->by_path = std::move(state.by_path);
  prelude->unparsed.resize(prelude->sources.size(), 0);
  prelude->unit_name_words.resize(prelude->sources.size());
  for (std::size_t i = 0; i < prelude->sources.size(); ++i) {
    if (!prelude->sources[i]->root.is_none()) continue;
    prelude->unparsed[i] = 1;
    prelude->unit_name_words[i] = words_after_unit_keywords(prelude->sources[i]->text);
  }
  for (const auto& source : prelude->sources) {
    for (const std::string& library : source->libraries) prelude->inputs.push_back({source.get(), library});
  }
  preludes_made.fetch_add(1);
  return prelude;
}

}  // namespace semantic
