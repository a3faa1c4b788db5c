// Each record has one table of fields: key, whether it may be missing, and the reader
// that fills it. One routine reads any record from that table in either form.
#include "workers/protocol.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "config/path_text.hpp"
#include "lint/testbench.hpp"
#include "workers/wire_binary.hpp"
#include "workers/wire_json.hpp"

namespace dulko::workers {
namespace {

// How a field stands when its key is missing (object form) or the array ends early.
enum class Presence : std::uint8_t {
  Required,   // a failure
  Nullable,   // null in the object form; must be present in the array form
  Defaulted,  // its default in both forms, when trailing in the array form
};

// One row of a record's table. `read` gets the whole record and fills its own member, and it is a
// plain function pointer, so the lambdas in the tables below may not capture anything.
template <class T>
struct Field {
  std::string_view key;
  Presence presence;
  bool (*read)(WireReader&, T&);
};

// The first byte picks the form: an object is matched by key, an array by position in `fields`. On
// false, `out` may be partly filled, so callers drop it or reset it before they try again.
template <class T, std::size_t N>
bool read_record(WireReader& reader, T& out, const std::array<Field<T>, N>& fields) {
  const char open = reader.peek();
  if (open == '{') {
    if (!reader.begin('{')) return false;
    std::array<bool, N> seen{};
    bool first = true;
    bool done = false;
    // Writers put the fields in table order, so the field after the last one read is
    // tried first, by its bytes.
    std::size_t expected = 0;
    // In table order each key is matched at `expected` without a search. If a design leaves out
    // "instances", the try at 2 misses on "complete", the search finds it at 3, and `expected`
    // becomes 4, after which only next_key is used.
    while (true) {
      std::size_t i = 0;
      if (expected < N && reader.take_key(fields[expected].key, first)) {
        i = expected;
      } else {
        auto key = reader.next_key(first, done);
        if (!key) break;
        while (i < N && fields[i].key != *key) ++i;
        // An unknown key is skipped with its value, so a writer may add keys this reader does not
        // know. `expected` stays where it was, because no field of the table was read.
        if (i == N) {
          if (!reader.skip_value()) return false;
          continue;
        }
      }
      // A key given twice is a failure here, unlike in read_map: the list readers append, so a
      // second reading would add to the first one's items.
      if (seen[i]) return reader.fail();
      seen[i] = true;
      if (!fields[i].read(reader, out)) return reader.fail();
      expected = i + 1;
    }
    // next_key gives nothing both at the closing brace and on bad text; only `done` tells the two
    // apart.
    if (!done) return reader.fail();
    for (std::size_t i = 0; i < N; ++i) {
      // Only Required fields are missed in this form. Nullable and Defaulted ones keep the value
      // that `out` came in with, so callers pass a freshly made record.
      if (!seen[i] && fields[i].presence == Presence::Required) return reader.fail();
    }
    return true;
  }
  if (open == '[') {
    if (!reader.begin('[')) return false;
    std::size_t count = 0;
    bool first = true;
    while (reader.next_element(first)) {
      // The count is tested before the table is indexed, so an array with more elements than the
      // record has fields fails instead of reading past the table.
      if (count == N || !fields[count].read(reader, out)) return reader.fail();
      ++count;
    }
    if (reader.failed()) return false;
    // Only a run of Defaulted fields at the end may be left out. The finding table has eight
    // fields with three such at the end, so five elements are enough; the request table has five
    // with one, so its four Nullable fields must be there, as null if need be.
    std::size_t needed = N;
    while (needed > 0 && fields[needed - 1].presence == Presence::Defaulted) --needed;
    return count >= needed || reader.fail();
  }
  return reader.fail();
}

// Reads an array, one element at a time, with `element`.
template <class Element>
bool read_array(WireReader& reader, Element&& element) {
  // `element` must read exactly one value on each call. An empty array succeeds without calling
  // it, and a false from it becomes a failure of the whole reader.
  if (!reader.begin('[')) return false;
  bool first = true;
  while (reader.next_element(first)) {
    if (!element()) return reader.fail();
  }
  return !reader.failed();
}

// Reads an object whose keys are data; a repeated key's later value wins in the callee.
template <class Member>
bool read_map(WireReader& reader, Member&& member) {
  if (!reader.begin('{')) return false;
  bool first = true;
  bool done = false;
  // The key is copied into a string of its own before the callee reads the value, so the callee
  // can move it into its map. The loop also ends on bad text, hence the test of `done` after it.
  while (auto key = reader.next_key(first, done)) {
    if (!member(std::string(*key))) return reader.fail();
  }
  return done && !reader.failed();
}

// Exactly two elements, in an array.
template <class A, class B>
bool read_pair(WireReader& reader, A&& first_element, B&& second_element) {
  if (!reader.begin('[')) return false;
  bool first = true;
  if (!reader.next_element(first) || !first_element()) return reader.fail();
  if (!reader.next_element(first) || !second_element()) return reader.fail();
  // A third element gives false without marking the reader as failed; the read_array or read_map
  // around the pair turns that false into a failure.
  return !reader.next_element(first) && !reader.failed();
}

bool read_string_into(WireReader& reader, std::string& out) { return reader.read_string_into(out); }
bool read_string_into(WireReader& reader, SharedText& out) { return reader.read_string_into(out); }

bool read_u64_into(WireReader& reader, std::uint64_t& out) {
  auto value = reader.read_u64();
  if (!value) return false;
  out = *value;
  return true;
}

bool read_bool_into(WireReader& reader, bool& out) {
  auto value = reader.read_bool();
  if (!value) return false;
  out = *value;
  return true;
}

bool read_string_list(WireReader& reader, std::vector<std::string>& out) {
  // The element is added first and read in place, which saves a move. A failed read leaves a
  // half-made last element, which does no harm because the whole record is then given up.
  return read_array(reader, [&] { return read_string_into(reader, out.emplace_back()); });
}

// Names that come twice fall together in the set without a failure, and their order in the text
// does not matter.
bool read_string_set(WireReader& reader, std::set<std::string>& out) {
  return read_array(reader, [&] {
    auto text = reader.read_string();
    if (!text) return false;
    out.insert(std::move(*text));
    return true;
  });
}

bool read_usize_list(WireReader& reader, std::vector<std::uint64_t>& out) {
  return read_array(reader, [&] { return read_u64_into(reader, out.emplace_back()); });
}

// Null leaves `out` without a value, while an empty array gives it an empty list. A request can
// thus tell no such work from work on no files.
bool read_index_list(WireReader& reader, std::optional<std::vector<std::uint64_t>>& out) {
  if (reader.take_null()) return !reader.failed();
  return read_usize_list(reader, out.emplace());
}

bool read_path_list(WireReader& reader, std::vector<std::filesystem::path>& out) {
  return read_array(reader, [&] {
    auto text = reader.read_string();
    if (!text) return false;
    out.emplace_back(std::move(*text));
    return true;
  });
}

// --- Design and Ports ----------------------------------------------------------------

const std::array<Field<Ports>, 4> ports_fields{{
    {"driving", Presence::Required, +[](WireReader& r, Ports& p) { return read_string_set(r, p.driving); }},
    {"reading", Presence::Required, +[](WireReader& r, Ports& p) { return read_string_set(r, p.reading); }},
    {"order", Presence::Required, +[](WireReader& r, Ports& p) { return read_string_list(r, p.order); }},
    {"from_entity", Presence::Defaulted, +[](WireReader& r, Ports& p) { return read_bool_into(r, p.from_entity); }},
}};

bool read_design_entities(WireReader& reader, std::map<std::string, Ports>& out) {
  return read_map(reader, [&](std::string name) {
    // Each entity starts from a fresh Ports, so a repeated name replaces the earlier entry whole
    // and the two are not merged.
    Ports ports;
    if (!read_record(reader, ports, ports_fields)) return false;
    out.insert_or_assign(std::move(name), std::move(ports));
    return true;
  });
}

bool read_design_architectures(WireReader& reader, std::map<std::string, std::set<std::string>>& out) {
  return read_map(reader, [&](std::string name) {
    std::set<std::string> names;
    if (!read_string_set(reader, names)) return false;
    out.insert_or_assign(std::move(name), std::move(names));
    return true;
  });
}

// Two maps deep: key, then label, then a unit name or null. The label is stored even when its unit
// is null, so an instance without a known unit is still listed.
bool read_design_instances(WireReader& reader, std::map<std::string, InstanceMap>& out) {
  return read_map(reader, [&](std::string key) {
    InstanceMap instances;
    const bool ok = read_map(reader, [&](std::string label) {
      std::optional<std::string> unit;
      if (!reader.take_null()) {
        unit = reader.read_string();
        if (!unit) return false;
      }
      // take_null may answer yes on a reader that has failed, so the failure is looked for before
      // the entry is stored.
      if (reader.failed()) return false;
      instances.insert_or_assign(std::move(label), std::move(unit));
      return true;
    });
    if (!ok) return false;
    out.insert_or_assign(std::move(key), std::move(instances));
    return true;
  });
}

// The last two fields may be left out, so an array of two elements, or an object with only the
// first two keys, is a whole design. write_design still writes all four.
const std::array<Field<Design>, 4> design_fields{{
    {"entities", Presence::Required, +[](WireReader& r, Design& d) { return read_design_entities(r, d.entities); }},
    {"architectures", Presence::Required,
     +[](WireReader& r, Design& d) { return read_design_architectures(r, d.architectures); }},
    {"instances", Presence::Defaulted,
     +[](WireReader& r, Design& d) { return read_design_instances(r, d.instances); }},
    {"complete", Presence::Defaulted, +[](WireReader& r, Design& d) { return read_bool_into(r, d.complete); }},
}};

bool read_design(WireReader& reader, Design& out) { return read_record(reader, out, design_fields); }

bool read_optional_design(WireReader& reader, std::optional<Design>& out) {
  if (reader.take_null()) return !reader.failed();
  return read_design(reader, out.emplace());
}

// --- DeclaredSpellings ---------------------------------------------------------------

bool read_packages(WireReader& reader, DeclaredSpellings& project) {
  // Each package holds an array of pairs, the rule id first and the spelling second, as
  // write_project puts them. The items go into a vector, so their order and any repeats survive
  // the trip.
  return read_map(reader, [&](std::string name) {
    std::vector<PackageItem> items;
    const bool ok = read_array(reader, [&] {
      PackageItem& item = items.emplace_back();
      return read_pair(reader, [&] { return read_string_into(reader, item.rule_id); },
                       [&] { return read_string_into(reader, item.spelling); });
    });
    if (!ok) return false;
    project.packages.insert_or_assign(std::move(name), std::move(items));
    return true;
  });
}

// An entity is a pair of string lists, generics first and ports second. Nothing in the text names
// the two, so swapping them here or in write_project would mix them up without any failure.
bool read_entities(WireReader& reader, DeclaredSpellings& project) {
  return read_map(reader, [&](std::string name) {
    EntityInterface interface;
    if (!read_pair(reader, [&] { return read_string_list(reader, interface.generics); },
                   [&] { return read_string_list(reader, interface.ports); })) {
      return false;
    }
    project.entities.insert_or_assign(std::move(name), std::move(interface));
    return true;
  });
}

const std::array<Field<DeclaredSpellings>, 2> project_fields{{
    {"packages", Presence::Required, &read_packages},
    {"entities", Presence::Required, &read_entities},
}};

// Null means there is no table at all, which is kept apart from a table whose two maps are empty.
bool read_project(WireReader& reader, std::optional<DeclaredSpellings>& out) {
  if (reader.take_null()) return !reader.failed();
  return read_record(reader, out.emplace(), project_fields);
}

// --- Requests ------------------------------------------------------------------------

bool read_lint_libraries(WireReader& reader, FileLibraries& out) {
  return read_map(reader, [&](std::string path) {
    std::vector<std::string> names;
    if (!read_string_list(reader, names)) return false;
    out.insert_or_assign(std::filesystem::path(std::move(path)), std::move(names));
    return true;
  });
}

// All four fields must be there. The writing side makes them in two parts: write_lint_request puts
// the indices, and lint_request_tail the other three in this same order.
const std::array<Field<LintRequest>, 4> lint_request_fields{{
    {"indices", Presence::Required, +[](WireReader& r, LintRequest& l) { return read_usize_list(r, l.indices); }},
    {"design", Presence::Required, +[](WireReader& r, LintRequest& l) { return read_design(r, l.design); }},
    {"configuration", Presence::Required,
     +[](WireReader& r, LintRequest& l) { return read_path_list(r, l.configuration); }},
    {"libraries", Presence::Required,
     +[](WireReader& r, LintRequest& l) { return read_lint_libraries(r, l.libraries); }},
}};

bool read_lint_request(WireReader& reader, std::optional<LintRequest>& out) {
  if (reader.take_null()) return !reader.failed();
  return read_record(reader, out.emplace(), lint_request_fields);
}

// A null still adds an empty entry, so the place in the list stays the number of the input.
// Skipping nulls would move every later path to the wrong input.
bool read_sources(WireReader& reader, std::vector<std::optional<std::filesystem::path>>& out) {
  return read_array(reader, [&] {
    if (reader.take_null()) {
      out.emplace_back();
      return !reader.failed();
    }
    auto text = reader.read_string();
    if (!text) return false;
    out.emplace_back(std::filesystem::path(std::move(*text)));
    return true;
  });
}

// The work lists, the lint record and the project may be missing in an object, which is why
// write_index_request can write its one key alone. "index_first" is not in the table, so this
// reader skips it as an unknown key.
const std::array<Field<Request>, 5> request_fields{{
    {"index", Presence::Nullable, +[](WireReader& r, Request& q) { return read_index_list(r, q.index); }},
    {"check", Presence::Nullable, +[](WireReader& r, Request& q) { return read_index_list(r, q.check); }},
    {"lint", Presence::Nullable, +[](WireReader& r, Request& q) { return read_lint_request(r, q.lint); }},
    {"project", Presence::Nullable, +[](WireReader& r, Request& q) { return read_project(r, q.project); }},
    {"sources", Presence::Defaulted, +[](WireReader& r, Request& q) { return read_sources(r, q.sources); }},
}};

// --- Replies -------------------------------------------------------------------------

const std::array<Field<Related>, 4> related_fields{{
    {"file", Presence::Required, +[](WireReader& r, Related& x) { return read_string_into(r, x.file); }},
    {"line", Presence::Required, +[](WireReader& r, Related& x) { return read_u64_into(r, x.line); }},
    {"column", Presence::Required, +[](WireReader& r, Related& x) { return read_u64_into(r, x.column); }},
    {"message", Presence::Required, +[](WireReader& r, Related& x) { return read_string_into(r, x.message); }},
}};

const std::array<Field<Replacement>, 5> replacement_fields{{
    {"line", Presence::Required, +[](WireReader& r, Replacement& x) { return read_u64_into(r, x.line); }},
    {"column", Presence::Required, +[](WireReader& r, Replacement& x) { return read_u64_into(r, x.column); }},
    {"end_line", Presence::Required, +[](WireReader& r, Replacement& x) { return read_u64_into(r, x.end_line); }},
    {"end_column", Presence::Required,
     +[](WireReader& r, Replacement& x) { return read_u64_into(r, x.end_column); }},
    {"text", Presence::Required, +[](WireReader& r, Replacement& x) { return read_string_into(r, x.text); }},
}};

// A replacement exactly as the writer writes it; false, having consumed nothing, otherwise.
bool read_replacement_exact(WireReader& r, Replacement& x) {
  const auto start = r.mark();
  if (r.take_open_exact('{') && r.take_exact("\"line\":") && r.take_plain_u64(x.line) &&
      r.take_exact(",\"column\":") && r.take_plain_u64(x.column) && r.take_exact(",\"end_line\":") &&
      r.take_plain_u64(x.end_line) && r.take_exact(",\"end_column\":") && r.take_plain_u64(x.end_column) &&
      r.take_exact(",\"text\":") && r.take_plain_string(x.text) && r.take_close_exact('}')) {
    return true;
  }
  // Only the position is taken back. Numbers read before the mismatch stay in `x`, which is why
  // read_replacement clears it before the general read.
  r.restore(start);
  return false;
}

// The same for the array form, which the writer writes.
bool read_replacement_array_exact(WireReader& r, Replacement& x) {
  const auto start = r.mark();
  if (r.take_open_exact('[') && r.take_plain_u64(x.line) && r.take_exact(",") && r.take_plain_u64(x.column) &&
      r.take_exact(",") && r.take_plain_u64(x.end_line) && r.take_exact(",") && r.take_plain_u64(x.end_column) &&
      r.take_exact(",") && r.take_plain_string(x.text) && r.take_close_exact(']')) {
    return true;
  }
  r.restore(start);
  return false;
}

// The array form is tried first because that is what write_diagnostic writes. Text with other
// spacing, key order or escapes falls through to the table, which takes both forms.
bool read_replacement(WireReader& r, Replacement& x) {
  if (read_replacement_array_exact(r, x) || read_replacement_exact(r, x)) return true;
  x = Replacement{};
  return read_record(r, x, replacement_fields);
}

// The order of the rows is also the order of elements in the array form. write_diagnostic and
// read_diagnostic_array_exact spell that order out by hand, so a new or moved field has to change
// in all three places, and only fields at the end can be left out.
const std::array<Field<RunFinding>, 8> diagnostic_fields{{
    {"line", Presence::Required, +[](WireReader& r, RunFinding& d) { return read_u64_into(r, d.line); }},
    {"column", Presence::Required, +[](WireReader& r, RunFinding& d) { return read_u64_into(r, d.column); }},
    {"rule", Presence::Required, +[](WireReader& r, RunFinding& d) { return read_string_into(r, d.rule); }},
    {"severity", Presence::Required, +[](WireReader& r, RunFinding& d) { return read_string_into(r, d.severity); }},
    {"message", Presence::Required, +[](WireReader& r, RunFinding& d) { return read_string_into(r, d.message); }},
    {"fixable", Presence::Defaulted, +[](WireReader& r, RunFinding& d) { return read_bool_into(r, d.fixable); }},
    {"related", Presence::Defaulted,
     +[](WireReader& r, RunFinding& d) {
       return read_array(r, [&] { return read_record(r, d.related.emplace_back(), related_fields); });
     }},
    {"fix", Presence::Defaulted,
     +[](WireReader& r, RunFinding& d) {
       return read_array(r, [&] { return read_replacement(r, d.fix.emplace_back()); });
     }},
}};

bool take_rule(WireReader& r, RunFinding& d) { return r.take_recent_string(d.rule, 0); }
bool take_severity(WireReader& r, RunFinding& d) { return r.take_recent_string(d.severity, 1); }
// A message with escapes goes through the general string reader, which any reading of
// this text would reach at the same place.
bool take_message(WireReader& r, RunFinding& d) {
  // The general reader is called only when a quote comes next. Anything else gives a plain false
  // with the reader unfailed, so that read_worker_diagnostic can still go back and try another
  // form.
  return r.take_recent_string(d.message, 2) || (r.peek() == '"' && r.read_string_into(d.message));
}

// The findings of a reply are most of its bytes, so the writer's own form is read
// straight through; a finding in any other form that the general reader takes is read by
// it, from the finding's start, with the same result.
bool read_diagnostic_exact(WireReader& r, RunFinding& d) {
  // The chain stops at the first token that differs and leaves the position wherever it got to.
  // Going back to the start and clearing `d` is the caller's task.
  if (!(r.take_open_exact('{') && r.take_exact("\"line\":") && r.take_plain_u64(d.line) &&
        r.take_exact(",\"column\":") && r.take_plain_u64(d.column) && r.take_exact(",\"rule\":") &&
        take_rule(r, d) && r.take_exact(",\"severity\":") && take_severity(r, d) &&
        r.take_exact(",\"message\":") && take_message(r, d))) {
    return false;
  }
  if (r.take_exact(",\"fixable\":true")) {
    d.fixable = true;
  } else if (!r.take_exact(",\"fixable\":false")) {
    return false;
  }
  // The empty list is tried as one token before the key alone, so the common case needs no array
  // reading. This counts on take_exact consuming nothing when it misses.
  if (!r.take_exact(",\"related\":[]")) {
    if (!r.take_exact(",\"related\":")) return false;
    if (!read_array(r, [&] { return read_record(r, d.related.emplace_back(), related_fields); })) return false;
  }
  if (!r.take_exact(",\"fix\":[]")) {
    if (!r.take_exact(",\"fix\":")) return false;
    if (!read_array(r, [&] { return read_replacement(r, d.fix.emplace_back()); })) return false;
  }
  return r.take_close_exact('}');
}

// The same for the array form, which the writer writes: trailing fields may be missing.
bool read_diagnostic_array_exact(WireReader& r, RunFinding& d) {
  if (!(r.take_open_exact('[') && r.take_plain_u64(d.line) && r.take_exact(",") && r.take_plain_u64(d.column) &&
        r.take_exact(",") && take_rule(r, d) && r.take_exact(",") && take_severity(r, d) && r.take_exact(",") &&
        take_message(r, d))) {
    return false;
  }
  // A finding may end at any of three earlier points. With five elements, as in
  // [3,7,"r","warning","m"], it ends here, and `fixable` and both lists keep their defaults.
  if (r.take_close_exact(']')) return true;
  if (r.take_exact(",true")) {
    d.fixable = true;
  } else if (!r.take_exact(",false")) {
    return false;
  }
  if (r.take_close_exact(']')) return true;
  if (!r.take_exact(",")) return false;
  // An empty related list stands here when only edits follow, since the place in the array is all
  // that tells the two lists apart.
  if (!r.take_exact("[]") &&
      !read_array(r, [&] { return read_record(r, d.related.emplace_back(), related_fields); })) {
    return false;
  }
  if (r.take_close_exact(']')) return true;
  if (!r.take_exact(",")) return false;
  if (!read_array(r, [&] { return read_replacement(r, d.fix.emplace_back()); })) return false;
  return r.take_close_exact(']');
}

// Tries the array form, then the object form as written, then the table reader, each from the same
// mark. The order changes only the speed, as long as the fast readers accept nothing that the
// table reader would read differently.
bool read_worker_diagnostic(WireReader& reader, RunFinding& out) {
  const auto start = reader.mark();
  if (read_diagnostic_array_exact(reader, out)) return true;
  // A reader that has failed is not tried again: the text itself is bad, not merely in another
  // form.
  if (reader.failed()) return false;
  reader.restore(start);
  // The failed try may have added related places or edits. The next reader appends to the same
  // lists, so without this reset they would come out twice.
  out = RunFinding{};
  if (read_diagnostic_exact(reader, out)) return true;
  if (reader.failed()) return false;
  reader.restore(start);
  out = RunFinding{};
  return read_record(reader, out, diagnostic_fields);
}

// --- Check replies in the byte form ---------------------------------------------------

// A count of items, each at least one byte long, that the rest of the record can hold.
bool read_count(ByteReader& r, std::uint64_t& count) {
  // This bound comes before any reserve made from the count. A count of 1,000,000 with 10 bytes
  // left is refused here, rather than first asking for room for a million items.
  return r.u64(count) && (count <= r.remaining() || r.fail());
}

// These bits share one byte after the message, and CheckReplyWriter::add sets them. A fixable
// finding with edits and no related places has 1 + 4 = 5.
constexpr std::uint8_t finding_fixable = 1;
constexpr std::uint8_t finding_related = 2;
constexpr std::uint8_t finding_fix = 4;

// Reads the fields in the order in which CheckReplyWriter::add puts them. `texts` carries over
// from one finding and one result to the next, so the three takes must run in the same order as
// the writer's three puts, with none left out.
bool read_byte_finding(ByteReader& r, TextTableReader& texts, RunFinding& d) {
  std::uint8_t flags = 0;
  if (!(r.u64(d.line) && r.u64(d.column) && texts.take(r, d.rule) && texts.take(r, d.severity) &&
        texts.take(r, d.message) && r.byte(flags))) {
    return false;
  }
  // An unknown bit could announce data that this reader would take for the next finding, so a
  // flags byte such as 8 fails at once.
  if ((flags & ~(finding_fixable | finding_related | finding_fix)) != 0) return r.fail();
  d.fixable = (flags & finding_fixable) != 0;
  std::uint64_t count = 0;
  // A list that is there holds something: the writer leaves out the empty ones.
  if ((flags & finding_related) != 0) {
    // fail() returns false, so the second half both marks the reader as failed and takes the
    // branch when the count is 0. Each content thus has one form only.
    if (!read_count(r, count) || (count == 0 && !r.fail())) return false;
    d.related.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k) {
      Related& related = d.related.emplace_back();
      if (!(r.bytes_into(related.file) && r.u64(related.line) && r.u64(related.column) &&
            r.bytes_into(related.message))) {
        return false;
      }
    }
  }
  if ((flags & finding_fix) != 0) {
    if (!read_count(r, count) || (count == 0 && !r.fail())) return false;
    d.fix.reserve(count);
    for (std::uint64_t k = 0; k < count; ++k) {
      Replacement& edit = d.fix.emplace_back();
      if (!(r.u64(edit.line) && r.u64(edit.column) && r.u64(edit.end_line) && r.u64(edit.end_column) &&
            r.bytes_into(edit.text))) {
        return false;
      }
    }
  }
  return true;
}

// A text that may be absent: a byte 0 for none, 1 before the text.
bool read_optional_bytes(ByteReader& r, std::optional<std::string>& out) {
  std::uint8_t present = 0;
  if (!r.byte(present)) return false;
  if (present == 0) return true;
  // Any byte but 0 and 1 is refused, so a reader that has lost its place is likely to be noticed
  // here.
  if (present != 1) return r.fail();
  return r.bytes_into(out.emplace());
}

// One result, which fills its record exactly.
bool read_byte_result(ByteReader& r, TextTableReader& texts, FileResult& f) {
  std::uint64_t count = 0;
  if (!r.bytes_into(f.name) || !read_count(r, count)) return false;
  f.violations.reserve(count);
  for (std::uint64_t k = 0; k < count; ++k) {
    if (!read_byte_finding(r, texts, f.violations.emplace_back())) return false;
  }
  // The error comes before the output, as the writer puts them. Bytes left over mean that the
  // length in front of the record and its content disagree, and that fails too.
  return read_optional_bytes(r, f.error) && read_optional_bytes(r, f.output) && (r.at_end() || r.fail());
}

// The reason texts live for the whole run; a reply names one of them.
std::optional<std::string_view> known_testbench_reason(std::string_view text) {
  for (const std::string_view reason : {testbench_listed_by_pattern, testbench_listed_by_library, testbench_marked,
                                        testbench_verification_library, testbench_portless_entity, testbench_named}) {
    if (reason == text) return reason;
  }
  return std::nullopt;
}

// "kind" is null or a pair of path and reason; "found" is a list of pairs of path and finding.
// write_lint_reply writes the record as an object, with the finding inside in its array form.
const std::array<Field<PerFile>, 2> per_file_fields{{
    {"kind", Presence::Nullable,
     +[](WireReader& r, PerFile& p) {
       if (r.take_null()) return !r.failed();
       std::string path;
       std::string reason;
       if (!read_pair(r, [&] { return read_string_into(r, path); }, [&] { return read_string_into(r, reason); })) {
         return false;
       }
       const auto known = known_testbench_reason(reason);
       if (!known) return false;
       p.kind.emplace(std::move(path), *known);
       return true;
     }},
    {"found", Presence::Required,
     +[](WireReader& r, PerFile& p) {
       return read_array(r, [&] {
         auto& [path, diagnostic] = p.found.emplace_back();
         return read_pair(r, [&] { return read_string_into(r, path); },
                          [&] { return read_worker_diagnostic(r, diagnostic); });
       });
     }},
}};

const std::array<Field<Index>, 2> index_fields{{
    {"project", Presence::Nullable, +[](WireReader& r, Index& i) { return read_project(r, i.project); }},
    {"design", Presence::Nullable, +[](WireReader& r, Index& i) { return read_optional_design(r, i.design); }},
}};

// A top-level array of records, then the end of the text.
template <class T, std::size_t N>
std::optional<std::vector<T>> read_record_list(std::string_view text, const std::array<Field<T>, N>& fields) {
  WireReader reader(text);
  std::vector<T> out;
  if (reader.peek() != '[') return std::nullopt;
  if (!read_array(reader, [&] { return read_record(reader, out.emplace_back(), fields); })) return std::nullopt;
  if (!reader.at_end()) return std::nullopt;
  return out;
}

// --- Writing -------------------------------------------------------------------------

void write_indices(WireWriter& out, std::span<const std::size_t> indices) {
  out.raw('[');
  bool first = true;
  for (const std::size_t index : indices) {
    out.separator(first);
    out.u64(index);
  }
  out.raw(']');
}

template <class Range>
void write_string_array(WireWriter& out, const Range& names) {
  out.raw('[');
  bool first = true;
  for (const auto& name : names) {
    out.separator(first);
    out.string(name);
  }
  out.raw(']');
}

// The counterpart of read_packages and read_entities: items go as pairs of rule id and spelling,
// entities as pairs of generics and ports. `first` is set again for the second map, or its first
// key would get a comma in front.
void write_project(WireWriter& out, const DeclaredSpellings& project) {
  out.raw("{\"packages\":{");
  bool first = true;
  for (const auto& [name, items] : project.packages) {
    out.key(name, first);
    out.raw('[');
    bool first_item = true;
    for (const PackageItem& item : items) {
      out.separator(first_item);
      out.raw('[');
      out.string(item.rule_id);
      out.raw(',');
      out.string(item.spelling);
      out.raw(']');
    }
    out.raw(']');
  }
  out.raw("},\"entities\":{");
  first = true;
  for (const auto& [name, interface] : project.entities) {
    out.key(name, first);
    out.raw('[');
    write_string_array(out, interface.generics);
    out.raw(',');
    write_string_array(out, interface.ports);
    out.raw(']');
  }
  out.raw("}}");
}

// All four fields are written, defaults too, and in table order, so read_record finds each key at
// its first try. An instance without a unit goes as null, which read_design_instances takes back
// as an empty optional.
void write_design(WireWriter& out, const Design& design) {
  out.raw("{\"entities\":{");
  bool first = true;
  for (const auto& [name, ports] : design.entities) {
    out.key(name, first);
    out.raw("{\"driving\":");
    write_string_array(out, ports.driving);
    out.raw(",\"reading\":");
    write_string_array(out, ports.reading);
    out.raw(",\"order\":");
    write_string_array(out, ports.order);
    out.raw(",\"from_entity\":");
    out.boolean(ports.from_entity);
    out.raw('}');
  }
  out.raw("},\"architectures\":{");
  first = true;
  for (const auto& [name, names] : design.architectures) {
    out.key(name, first);
    write_string_array(out, names);
  }
  out.raw("},\"instances\":{");
  first = true;
  for (const auto& [key, instances] : design.instances) {
    out.key(key, first);
    out.raw('{');
    bool first_label = true;
    for (const auto& [label, unit] : instances) {
      out.key(label, first_label);
      if (unit) {
        out.string(*unit);
      } else {
        out.null();
      }
    }
    out.raw('}');
  }
  out.raw("},\"complete\":");
  out.boolean(design.complete);
  out.raw('}');
}

// The writers below ask this before they put a path into a message, and give up the whole message
// when it says no. A path is thus never sent in a changed spelling that would name another file.
bool is_utf8_path_text(std::string_view text) { return is_well_formed_utf8(text); }

void put_field(WireWriter& out, std::uint64_t value) { out.u64(value); }
void put_field(WireWriter& out, std::string_view value) { out.string(value); }

// A record whose fields go as one array, in order.
template <class... Fields>
void put_array(WireWriter& out, const Fields&... fields) {
  out.raw('[');
  bool first = true;
  ((out.separator(first), put_field(out, fields)), ...);
  out.raw(']');
}

// The array form, fields in table order, with the trailing ones that hold their defaults
// left out: findings are most of a reply, and their keys were half of its bytes.
bool write_diagnostic(WireWriter& out, const RunFinding& diagnostic) {
  // A finding without related places or edits, nearly every one, is put together on the
  // stack and appended once.
  constexpr std::size_t room = 512;
  // The largest 64-bit number, 18446744073709551615, has 20 digits, so to_chars below always has
  // enough room and its error code need not be looked at.
  constexpr std::size_t number_room = 20;
  // The sum is an upper bound worked out before anything is written. The 16 covers the two
  // brackets, the four commas between fields and the five bytes of ",true", 11 in all. Longer
  // texts take the general path below.
  if (diagnostic.fix.empty() && diagnostic.related.empty() &&
      2 * number_room + WireWriter::string_room(diagnostic.rule.size()) +
              WireWriter::string_room(diagnostic.severity.size()) +
              WireWriter::string_room(diagnostic.message.size()) + 16 <=
          room) {
    char buffer[room];
    char* at = buffer;
    *at++ = '[';
    at = std::to_chars(at, at + number_room, diagnostic.line).ptr;
    *at++ = ',';
    at = std::to_chars(at, at + number_room, diagnostic.column).ptr;
    *at++ = ',';
    at = WireWriter::put_string(at, diagnostic.rule);
    *at++ = ',';
    at = WireWriter::put_string(at, diagnostic.severity);
    *at++ = ',';
    at = WireWriter::put_string(at, diagnostic.message);
    // False is the default and the last element here, so it is left out, and the reader's first
    // early end applies.
    if (diagnostic.fixable) {
      std::memcpy(at, ",true", 5);
      at += 5;
    }
    *at++ = ']';
    out.raw(std::string_view(buffer, static_cast<std::size_t>(at - buffer)));
    return true;
  }
  out.raw('[');
  out.u64(diagnostic.line);
  out.raw(',');
  out.u64(diagnostic.column);
  out.raw(',');
  out.string(diagnostic.rule);
  out.raw(',');
  out.string(diagnostic.severity);
  out.raw(',');
  out.string(diagnostic.message);
  // A later field needs the places before it filled. A finding that has one edit, no related
  // places and is not fixable therefore ends in ,false,[],[[...]] while one that is only fixable
  // ends in ,true.
  const bool with_fix = !diagnostic.fix.empty();
  const bool with_related = with_fix || !diagnostic.related.empty();
  if (with_related || diagnostic.fixable) {
    out.raw(',');
    out.boolean(diagnostic.fixable);
  }
  if (with_related) {
    out.raw(",[");
    bool first = true;
    for (const Related& related : diagnostic.related) {
      // By now part of the finding is in `out`, and it is not taken back. The caller has to throw
      // the whole text away on false, as write_lint_reply does.
      if (!is_utf8_path_text(related.file)) return false;
      out.separator(first);
      put_array(out, related.file, related.line, related.column, related.message);
    }
    out.raw(']');
  }
  if (with_fix) {
    out.raw(",[");
    bool first = true;
    for (const Replacement& edit : diagnostic.fix) {
      out.separator(first);
      put_array(out, edit.line, edit.column, edit.end_line, edit.end_column, edit.text);
    }
    out.raw(']');
  }
  out.raw(']');
  return true;
}

}  // namespace

std::optional<Request> read_request(std::string_view text) {
  WireReader reader(text);
  Request request;
  // at_end refuses anything that follows the request, so two requests run together are not taken
  // for one.
  if (!read_record(reader, request, request_fields) || !reader.at_end()) return std::nullopt;
  return request;
}

std::string write_index_request(std::span<const std::size_t> indices) {
  WireWriter out;
  out.raw("{\"index\":");
  write_indices(out, indices);
  out.raw('}');
  return out.take();
}

// Gives a complete JSON value, "null" included, because write_check_request and
// write_index_first_rest paste it in without a look at it.
std::string project_to_json(const DeclaredSpellings* project) {
  if (!project) return "null";
  WireWriter out;
  write_project(out, *project);
  return out.take();
}

// One entry for each input, null where there is no path. A single path that is not UTF-8 gives no
// text at all, since leaving out one entry would shift the others.
std::optional<std::string> sources_to_json(std::span<const std::optional<std::filesystem::path>> sources) {
  WireWriter out;
  out.raw('[');
  bool first = true;
  for (const auto& source : sources) {
    out.separator(first);
    if (!source) {
      out.null();
      continue;
    }
    if (!is_utf8_path_text(source->native())) return std::nullopt;
    out.string(source->native());
  }
  out.raw(']');
  return out.take();
}

// The two JSON texts are pasted in raw, so each must be one complete value. The keys come in the
// order of request_fields, which keeps the reader on its fast path.
std::string write_check_request(std::span<const std::size_t> indices, std::string_view project_json,
                                std::string_view sources_json) {
  WireWriter out;
  out.raw("{\"check\":");
  write_indices(out, indices);
  out.raw(",\"project\":");
  out.raw(project_json);
  out.raw(",\"sources\":");
  out.raw(sources_json);
  out.raw('}');
  return out.take();
}

// The part of a lint request that does not depend on the indices, so one tail serves for many
// groups. It is not JSON by itself: it begins with the comma after the indices, and its last two
// braces close "libraries" and "lint".
std::optional<std::string> lint_request_tail(const Design& design, std::span<const std::filesystem::path> configuration,
                                             const FileLibraries& libraries) {
  WireWriter out;
  out.raw(",\"design\":");
  write_design(out, design);
  out.raw(",\"configuration\":[");
  bool first = true;
  for (const auto& path : configuration) {
    if (!is_utf8_path_text(path.native())) return std::nullopt;
    out.separator(first);
    out.string(path.native());
  }
  out.raw("],\"libraries\":{");
  first = true;
  for (const auto& [path, names] : libraries) {
    if (!is_utf8_path_text(path.native())) return std::nullopt;
    out.key(path.native(), first);
    write_string_array(out, names);
  }
  out.raw("}}");
  return out.take();
}

// For the indices 0 and 2 this gives {"lint":{"indices":[0,2] followed by the tail. The brace
// added last closes the request itself, because the tail has already closed "lint".
std::string write_lint_request(std::span<const std::size_t> indices, std::string_view tail) {
  WireWriter out;
  out.raw("{\"lint\":{\"indices\":");
  write_indices(out, indices);
  out.raw(tail);
  out.raw('}');
  return out.take();
}

// Both keys are written whatever the index holds, with null for a missing part. No paths are
// checked here, so unlike the check and lint replies this one always gives a text.
std::string write_index_reply(const Index& index) {
  WireWriter out;
  out.raw("{\"project\":");
  if (index.project) {
    write_project(out, *index.project);
  } else {
    out.null();
  }
  out.raw(",\"design\":");
  if (index.design) {
    write_design(out, *index.design);
  } else {
    out.null();
  }
  out.raw('}');
  return out.take();
}

namespace {

constexpr std::size_t reply_piece_size = std::size_t{1} << 20;

// Appends `text` to the last piece when it has room, else to a new piece with room for a
// MiB or for `text`, whichever is more.
void append_to_pieces(std::vector<std::string>& pieces, std::string_view text) {
  // A piece is filled only up to the capacity it has, so adding to it never moves what is already
  // there. One text is never split over two pieces, though a record and the length before it may
  // land in different ones.
  if (pieces.empty() || pieces.back().capacity() - pieces.back().size() < text.size()) {
    pieces.emplace_back().reserve(std::max(reply_piece_size, text.size()));
  }
  pieces.back() += text;
}

}  // namespace

CheckReplyWriter::CheckReplyWriter() : texts_(std::make_unique<TextTableWriter>()) {}

// Defined here, where TextTableWriter is a complete type, because unique_ptr needs that to delete
// it.
CheckReplyWriter::~CheckReplyWriter() = default;

// The record is built in scratch_ first, since its length goes in front of it and is known only at
// the end. On false, pieces_ holds nothing of this result, but texts_ has already been given its
// texts, so the writer should be dropped, as write_check_reply does.
bool CheckReplyWriter::add(const FileResult& result) {
  scratch_.clear();
  ByteWriter out(scratch_);
  out.bytes(result.name);
  out.u64(result.violations.size());
  for (const RunFinding& d : result.violations) {
    // The fixed part of a finding is written straight into room made for it.
    const std::size_t room = 2 * ByteWriter::u64_room + TextTableWriter::room(d.rule.size()) +
                             TextTableWriter::room(d.severity.size()) + TextTableWriter::room(d.message.size()) + 1;
    const std::size_t start = scratch_.size();
    scratch_.resize(start + room);
    // `at` points into scratch_. Nothing may be appended through `out` until the resize below,
    // because that could move the buffer or leave a gap before the new bytes.
    char* at = scratch_.data() + start;
    at = ByteWriter::put_u64(at, d.line);
    at = ByteWriter::put_u64(at, d.column);
    at = texts_->put(at, d.rule);
    at = texts_->put(at, d.severity);
    at = texts_->put(at, d.message);
    *at++ = static_cast<char>((d.fixable ? finding_fixable : 0) | (d.related.empty() ? 0 : finding_related) |
                              (d.fix.empty() ? 0 : finding_fix));
    // The room was an upper bound, so the unused end is cut off. Otherwise the reader would take
    // the spare bytes for the lists or for the next finding.
    scratch_.resize(static_cast<std::size_t>(at - scratch_.data()));
    if (!d.related.empty()) {
      // A list goes out only when it has items, in step with its bit in the flags byte. The reader
      // refuses a list whose count is 0.
      out.u64(d.related.size());
      for (const Related& related : d.related) {
        if (!is_utf8_path_text(related.file)) return false;
        out.bytes(related.file);
        out.u64(related.line);
        out.u64(related.column);
        out.bytes(related.message);
      }
    }
    if (!d.fix.empty()) {
      out.u64(d.fix.size());
      for (const Replacement& edit : d.fix) {
        out.u64(edit.line);
        out.u64(edit.column);
        out.u64(edit.end_line);
        out.u64(edit.end_column);
        out.bytes(edit.text);
      }
    }
  }
  // Error first, then output, each behind a byte that says whether it is there. An empty text that
  // is present therefore stays different from none.
  for (const std::optional<std::string>* part : {&result.error, &result.output}) {
    out.byte(part->has_value() ? 1 : 0);
    if (*part) out.bytes(**part);
  }
  char length[ByteWriter::u64_room];
  // The length 0 marks the end of the reply. A record can never have it, because it holds at least
  // the two presence bytes written just above.
  append_to_pieces(pieces_, std::string_view(length, ByteWriter::put_u64(length, scratch_.size())));
  append_to_pieces(pieces_, scratch_);
  return true;
}

std::vector<std::string> CheckReplyWriter::take_pieces() {
  // Adds the closing length 0. The size is given because a view made from the literal alone would
  // stop at the zero byte and be empty. Nothing may be added after this, since the reader refuses
  // bytes behind the end mark.
  append_to_pieces(pieces_, std::string_view("\0", 1));
  // The swap gives the buffer's memory back at once; clear() would keep it.
  std::string().swap(scratch_);
  return std::move(pieces_);
}

// Hands over what is finished so far, without the end mark, and lets adding go on. texts_ is kept,
// so the parts must be joined in order and read by one CheckReplyStream, with the output of
// take_pieces or take last.
std::string CheckReplyWriter::take_written() {
  std::string text;
  text.reserve(written_size());
  for (const std::string& piece : pieces_) text += piece;
  pieces_.clear();
  return text;
}

std::size_t CheckReplyWriter::written_size() const {
  std::size_t size = 0;
  for (const std::string& piece : pieces_) size += piece.size();
  return size;
}

CheckReplyStream::CheckReplyStream() : texts_(std::make_unique<TextTableReader>()) {}

CheckReplyStream::~CheckReplyStream() = default;

// `text` must begin at the first byte that has not been consumed yet. The caller drops `consumed`
// bytes after each call and passes the rest again with whatever has arrived since. Finished
// results are added to `out` even when the step is More or Failed.
CheckReplyStream::Step CheckReplyStream::read(std::string_view text, bool ended, std::size_t& consumed,
                                              std::vector<FileResult>& out) {
  consumed = 0;
  while (!closed_) {
    ByteReader head(text.substr(consumed));
    std::uint64_t length = 0;
    if (!head.u64(length)) {
      // A length cut short waits for its other bytes; one too long for any length is wrong.
      const bool cut_short = head.remaining() == 0 && text.size() - consumed < ByteWriter::u64_room;
      // When the text has ended, even a length that is merely cut short is a failure, and so is
      // having no bytes left at all, since the end mark is then missing.
      return ended || !cut_short ? Step::Failed : Step::More;
    }
    const std::size_t begin = consumed + head.position();
    if (length == 0) {
      closed_ = true;
      consumed = begin;
      break;
    }
    // Compared with the bytes that are left, because adding a huge length to `begin` could wrap
    // around. `consumed` still stands before the length, so with 3 of 5 record bytes here the
    // length is read again next time.
    if (length > text.size() - begin) return ended ? Step::Failed : Step::More;
    ByteReader record(text.substr(begin, static_cast<std::size_t>(length)));
    FileResult result;
    // Only whole records get this far. Reading a partial one and starting over would put its texts
    // through the table twice, and later records would no longer match the writer's table.
    if (!read_byte_result(record, *texts_, result)) return Step::Failed;
    out.push_back(std::move(result));
    consumed = begin + static_cast<std::size_t>(length);
  }
  // Nothing follows the end of the reply.
  if (consumed != text.size()) return Step::Failed;
  // Reached only once the end mark has been read. Until the caller says that the text has ended
  // the answer stays More, so that bytes arriving later are still noticed and refused.
  return ended ? Step::Done : Step::More;
}

std::string CheckReplyWriter::take() {
  std::vector<std::string> pieces = take_pieces();
  // A reply that fits in one piece is moved out without a copy; several pieces are joined into a
  // string whose full size is reserved first.
  if (pieces.size() == 1) return std::move(pieces.front());
  std::size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string& piece : pieces) text += piece;
  return text;
}

std::optional<std::string> write_check_reply(std::span<const FileResult> results) {
  CheckReplyWriter reply;
  for (const FileResult& result : results) {
    // One result that cannot be written gives up the whole reply, so the receiver never gets a
    // list with a file missing.
    if (!reply.add(result)) return std::nullopt;
  }
  return reply.take();
}

// Each file goes as an object with its two keys, in the order of per_file_fields. Any path that is
// not UTF-8, in the kind, beside a finding or inside one, gives no reply at all.
std::optional<std::string> write_lint_reply(std::span<const PerFile> results) {
  WireWriter out;
  out.raw('[');
  bool first = true;
  for (const PerFile& file : results) {
    out.separator(first);
    out.raw("{\"kind\":");
    if (file.kind) {
      if (!is_utf8_path_text(file.kind->first)) return std::nullopt;
      out.raw('[');
      out.string(file.kind->first);
      out.raw(',');
      out.string(file.kind->second);
      out.raw(']');
    } else {
      out.null();
    }
    out.raw(",\"found\":[");
    bool first_found = true;
    for (const auto& [path, diagnostic] : file.found) {
      if (!is_utf8_path_text(path)) return std::nullopt;
      out.separator(first_found);
      out.raw('[');
      out.string(path);
      out.raw(',');
      if (!write_diagnostic(out, diagnostic)) return std::nullopt;
      out.raw(']');
    }
    out.raw("]}");
  }
  out.raw(']');
  return out.take();
}

std::optional<Index> read_index_reply(std::string_view text) {
  WireReader reader(text);
  Index index;
  if (!read_record(reader, index, index_fields) || !reader.at_end()) return std::nullopt;
  return index;
}

std::optional<std::vector<FileResult>> read_check_reply(std::string_view text) {
  CheckReplyStream stream;
  std::vector<FileResult> out;
  std::size_t consumed = 0;
  // The text is passed as ended, so a reply that is cut short or lacks its end mark comes back as
  // Failed and not as More.
  if (stream.read(text, true, consumed, out) != CheckReplyStream::Step::Done) return std::nullopt;
  return out;
}

std::optional<std::vector<PerFile>> read_lint_reply(std::string_view text) {
  return read_record_list(text, per_file_fields);
}

namespace {

// Matched byte for byte by read_index_first_start, so this has to agree with what
// write_index_first_start writes. The bracket at its end is the one that write_indices puts.
constexpr std::string_view index_first_opening = "{\"index_first\":true,\"check\":[";
constexpr std::string_view header_opening = "[{\"index_bytes\":";
constexpr std::string_view header_key = ",\"index_first\":";

}  // namespace

// The first half of a request, sent before the project is known. It ends in a comma and leaves the
// object open; with the rest it reads
// {"index_first":true,"check":[0,2],"project":null,"sources":[]}.
std::string write_index_first_start(std::span<const std::size_t> indices) {
  WireWriter out;
  out.raw("{\"index_first\":true,\"check\":");
  write_indices(out, indices);
  out.raw(',');
  return out.take();
}

// Begins with a key and no comma, because the first half already ended in one. The last brace
// closes the object which that half opened.
std::string write_index_first_rest(std::string_view project_json, std::string_view sources_json) {
  WireWriter out;
  out.raw("\"project\":");
  out.raw(project_json);
  out.raw(",\"sources\":");
  out.raw(sources_json);
  out.raw('}');
  return out.take();
}

// The list is written first, as its length goes in front of it; the length lets the reader wait
// for the whole list without parsing it. An empty list gives [{"index_bytes":2,"index_first":[],
// and the 2 does not count the last comma.
std::optional<std::string> write_index_first_header(std::span<const Index> files) {
  WireWriter list;
  list.raw('[');
  bool first = true;
  for (const Index& file : files) {
    list.separator(first);
    list.raw(write_index_reply(file));
  }
  list.raw(']');
  WireWriter out;
  out.raw(header_opening);
  out.u64(list.text().size());
  out.raw(header_key);
  out.raw(list.text());
  out.raw(',');
  return out.take();
}

IndexFirstStart read_index_first_start(std::string_view text) {
  IndexFirstStart start;
  const std::size_t common = std::min(text.size(), index_first_opening.size());
  // Compares only as many bytes as have arrived. A text that is still a prefix of the opening is
  // Partial, even an empty one, while one wrong byte settles the matter at once.
  if (text.substr(0, common) != index_first_opening.substr(0, common)) return start;
  start.state = IndexFirstStart::State::Partial;
  if (text.size() == common) return start;
  // Digits and commas up to the closing bracket and the comma after it, as written above.
  std::size_t end = index_first_opening.size();
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ',')) ++end;
  // Both the bracket and the comma after it must have arrived before either is looked at, so a
  // text that stops at the bracket is still Partial.
  if (end + 1 >= text.size()) return start;
  if (text[end] != ']' || text[end + 1] != ',') {
    start.state = IndexFirstStart::State::Other;
    return start;
  }
  // Starts one byte before the end of the opening to take in its bracket, so the reader sees just
  // the list, such as [0,2]. The scan above lets stray commas and oversized numbers through, and
  // this reader is what refuses them.
  WireReader reader(text.substr(index_first_opening.size() - 1, end + 1 - (index_first_opening.size() - 1)));
  bool first = true;
  if (!reader.begin('[')) {
    start.state = IndexFirstStart::State::Other;
    return start;
  }
  while (reader.next_element(first)) {
    auto value = reader.read_u64();
    if (!value) break;
    start.indices.push_back(*value);
  }
  // This also catches the break above. Indices read before the bad one are cleared, so a state
  // other than Ready never comes with a partial list.
  if (reader.failed() || !reader.at_end()) {
    start.state = IndexFirstStart::State::Other;
    start.indices.clear();
    return start;
  }
  start.state = IndexFirstStart::State::Ready;
  // Counts the bracket and the comma. For [0,2] the opening has 29 bytes and `end` is 32, so the
  // length is 34 and the rest begins right at "project".
  start.length = end + 2;
  return start;
}

IndexFirstHeader read_index_first_header(std::string_view text) {
  IndexFirstHeader header;
  const std::size_t common = std::min(text.size(), header_opening.size());
  if (text.substr(0, common) != header_opening.substr(0, common)) {
    header.state = IndexFirstHeader::State::Failed;
    return header;
  }
  std::size_t at = header_opening.size();
  std::uint64_t bytes = 0;
  std::size_t digits = 0;
  // Nineteen digits at most: 9999999999999999999 still fits in 64 bits, so the sum cannot
  // overflow. A twentieth digit is left for the key comparison below, which fails on it.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 19) {
    bytes = bytes * 10 + static_cast<std::uint64_t>(text[at] - '0');
    ++at;
    ++digits;
  }
  // `at` starts at the size of the opening even when less text has arrived. The min keeps substr
  // from throwing in that case and gives an empty part, which matches any key.
  const std::string_view key_part = text.substr(std::min(at, text.size()), header_key.size());
  // Wrong bytes fail as soon as they are seen, without waiting for the full key. A text that stops
  // among the digits or inside the key passes, and the next test sends it back for more.
  if ((digits == 0 && at < text.size()) || key_part != header_key.substr(0, key_part.size())) {
    header.state = IndexFirstHeader::State::Failed;
    return header;
  }
  if (at + header_key.size() > text.size()) return header;
  if (digits == 0) {
    header.state = IndexFirstHeader::State::Failed;
    return header;
  }
  at += header_key.size();
  // One byte more than the list is needed, because the comma after it is read below. For the list
  // [] the 2 bytes start at 32, so the text must have at least 35.
  if (text.size() - at <= bytes) return header;
  const std::size_t end = at + static_cast<std::size_t>(bytes);
  std::optional<std::vector<Index>> files = read_record_list(text.substr(at, end - at), index_fields);
  // read_record_list must use up exactly the bytes announced, so a length that does not fit the
  // list fails there, or here at the comma.
  if (!files || text[end] != ',') {
    header.state = IndexFirstHeader::State::Failed;
    return header;
  }
  header.files = std::move(*files);
  // Includes the comma, so the caller goes on with the first byte after the header.
  header.length = end + 1;
  header.state = IndexFirstHeader::State::Ready;
  return header;
}

}  // namespace dulko::workers
