// PCRE2 behind the `Regex` handle: compile once (with JIT when available), match with
// per-thread match data so shared patterns need no locks.

#define PCRE2_CODE_UNIT_WIDTH 8
#include "util/regex.hpp"

#include <pcre2.h>

namespace dulko {

struct Regex::Impl {
  pcre2_code* code = nullptr;
  std::string pattern;
  std::size_t captures = 0;
  bool jit = false;
  ~Impl() {
    if (code != nullptr) pcre2_code_free(code);
  }
};

namespace {

std::string error_text(int code) {
  PCRE2_UCHAR buf[256];
  int n = pcre2_get_error_message(code, buf, sizeof buf);
  if (n < 0) return "regular expression error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// Match data is sized for the pattern with the most groups this thread has matched so far;
// a larger pattern replaces it once.
struct ThreadMatchData {
  pcre2_match_data* data = nullptr;
  std::uint32_t pairs = 0;
  ~ThreadMatchData() {
    if (data != nullptr) pcre2_match_data_free(data);
  }
  pcre2_match_data* get(std::uint32_t needed) {
    if (data == nullptr || pairs < needed) {
      if (data != nullptr) pcre2_match_data_free(data);
      pairs = needed < 16 ? 16 : needed;
      data = pcre2_match_data_create(pairs, nullptr);
    }
    return data;
  }
};

thread_local ThreadMatchData t_match_data;

// One match attempt; gives the PCRE2 result code. A JIT stack overflow falls back to the
// interpreter, which has its own (heap) limits.
int run_match(const Regex::Impl& impl, std::string_view subject, std::size_t start,
              std::uint32_t options, pcre2_match_data* md) {
  auto* subj = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // Compiled code with no match-time anchoring goes straight to the JIT entry: the general
  // entry's checks cost more than many short matches themselves.
  const bool direct = impl.jit && options == 0 && subj != nullptr;
  int rc = direct ? pcre2_jit_match(impl.code, subj, subject.size(), start, options, md, nullptr)
                  : pcre2_match(impl.code, subj, subject.size(), start, options, md, nullptr);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
    rc = pcre2_match(impl.code, subj, subject.size(), start, options | PCRE2_NO_JIT, md, nullptr);
  }
  return rc;
}

RegexMatch to_match(pcre2_match_data* md, std::size_t captures) {
  RegexMatch m;
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  m.groups.resize(captures + 1);
  for (std::size_t i = 0; i <= captures; ++i) {
    if (ov[2 * i] != PCRE2_UNSET) m.groups[i] = RegexSpan{ov[2 * i], ov[2 * i + 1]};
  }
  return m;
}

}  // namespace

std::optional<Regex> Regex::compile(std::string_view pattern, std::string* error) {
  int err = 0;
  PCRE2_SIZE offset = 0;
  std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   options, &err, &offset, nullptr);
  if (code == nullptr) {
    if (error != nullptr) *error = error_text(err) + " at offset " + std::to_string(offset);
    return std::nullopt;
  }
  auto impl = std::make_shared<Impl>();
  impl->code = code;
  impl->pattern = std::string(pattern);
  std::uint32_t count = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
  impl->captures = count;
  impl->jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  return Regex(std::move(impl));
}

const std::string& Regex::pattern() const { return impl_->pattern; }

std::size_t Regex::capture_count() const { return impl_->captures; }

bool Regex::is_match(std::string_view subject) const {
  pcre2_match_data* md = t_match_data.get(static_cast<std::uint32_t>(impl_->captures + 1));
  return run_match(*impl_, subject, 0, 0, md) >= 0;
}

std::optional<RegexMatch> Regex::find(std::string_view subject, std::size_t start) const {
  if (start > subject.size()) return std::nullopt;
  pcre2_match_data* md = t_match_data.get(static_cast<std::uint32_t>(impl_->captures + 1));
  if (run_match(*impl_, subject, start, 0, md) < 0) return std::nullopt;
  return to_match(md, impl_->captures);
}

std::vector<RegexMatch> Regex::find_all(std::string_view subject) const {
  std::vector<RegexMatch> out;
  std::size_t pos = 0;
  while (pos <= subject.size()) {
    auto m = find(subject, pos);
    if (!m) break;
    RegexSpan w = m->whole();
    out.push_back(std::move(*m));
    if (w.end > w.start) {
      pos = w.end;
    } else {
      // Step over one whole UTF-8 character so an empty match cannot split one.
      pos = w.end + 1;
      while (pos < subject.size() && (static_cast<unsigned char>(subject[pos]) & 0xC0) == 0x80) ++pos;
    }
  }
  return out;
}

bool Regex::full_match(std::string_view subject) const {
  pcre2_match_data* md = t_match_data.get(static_cast<std::uint32_t>(impl_->captures + 1));
  int rc = run_match(*impl_, subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, md);
  return rc >= 0;
}

}  // namespace dulko
