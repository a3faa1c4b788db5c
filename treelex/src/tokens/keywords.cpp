// The keyword table and keyword recognition. Recognition packs the folded word into two
// machine words and probes a table built at compile time, so the tokenizer pays one or
// two comparisons per word.
#include "tokens/keywords.hpp"

#include "tokens/keyword_lookup.hpp"

#include <array>
#include <cstring>

namespace treelex {

namespace {

// Maps text to a `Keyword` and a `Keyword` back to its spelling, name and first revision, all from
// one list of rows. A row's position is the keyword's number, so keyword to text is an array
// index, while text to keyword goes through a hash table that stores those positions. Both sides
// of the hash must build identical keys: `key_of` does it by shifts when the table is filled,
// `keyword_from_text` by copying bytes at run time.
struct KeywordRow {
  std::string_view spelling;
  std::string_view name;
  VhdlRevision first_revision;
};

// Row i describes the keyword with value i; the trailing numbers show that value. The checks below
// do not compare this order with the enum, so adding or moving a keyword means changing both, and
// the token kinds too, which reuse the numbers. For example `Keyword::End` is 27 and row 27 holds
// "end".
constexpr std::array<KeywordRow, keyword_count> keyword_rows{{
    {"abs", "Abs", VhdlRevision::Vhdl1987},  // 0
    {"access", "Access", VhdlRevision::Vhdl1987},  // 1
    {"after", "After", VhdlRevision::Vhdl1987},  // 2
    {"alias", "Alias", VhdlRevision::Vhdl1987},  // 3
    {"all", "All", VhdlRevision::Vhdl1987},  // 4
    {"and", "And", VhdlRevision::Vhdl1987},  // 5
    {"architecture", "Architecture", VhdlRevision::Vhdl1987},  // 6
    {"array", "Array", VhdlRevision::Vhdl1987},  // 7
    {"assert", "Assert", VhdlRevision::Vhdl1987},  // 8
    {"assume", "Assume", VhdlRevision::Vhdl2008},  // 9
    {"attribute", "Attribute", VhdlRevision::Vhdl1987},  // 10
    {"begin", "Begin", VhdlRevision::Vhdl1987},  // 11
    {"block", "Block", VhdlRevision::Vhdl1987},  // 12
    {"body", "Body", VhdlRevision::Vhdl1987},  // 13
    {"buffer", "Buffer", VhdlRevision::Vhdl1987},  // 14
    {"bus", "Bus", VhdlRevision::Vhdl1987},  // 15
    {"case", "Case", VhdlRevision::Vhdl1987},  // 16
    {"component", "Component", VhdlRevision::Vhdl1987},  // 17
    {"configuration", "Configuration", VhdlRevision::Vhdl1987},  // 18
    {"constant", "Constant", VhdlRevision::Vhdl1987},  // 19
    {"context", "Context", VhdlRevision::Vhdl2008},  // 20
    {"cover", "Cover", VhdlRevision::Vhdl2008},  // 21
    {"default", "Default", VhdlRevision::Vhdl2008},  // 22
    {"disconnect", "Disconnect", VhdlRevision::Vhdl1987},  // 23
    {"downto", "Downto", VhdlRevision::Vhdl1987},  // 24
    {"else", "Else", VhdlRevision::Vhdl1987},  // 25
    {"elsif", "Elsif", VhdlRevision::Vhdl1987},  // 26
    {"end", "End", VhdlRevision::Vhdl1987},  // 27
    {"entity", "Entity", VhdlRevision::Vhdl1987},  // 28
    {"exit", "Exit", VhdlRevision::Vhdl1987},  // 29
    {"fairness", "Fairness", VhdlRevision::Vhdl2008},  // 30
    {"file", "File", VhdlRevision::Vhdl1987},  // 31
    {"for", "For", VhdlRevision::Vhdl1987},  // 32
    {"force", "Force", VhdlRevision::Vhdl2008},  // 33
    {"function", "Function", VhdlRevision::Vhdl1987},  // 34
    {"generate", "Generate", VhdlRevision::Vhdl1987},  // 35
    {"generic", "Generic", VhdlRevision::Vhdl1987},  // 36
    {"group", "Group", VhdlRevision::Vhdl1993},  // 37
    {"guarded", "Guarded", VhdlRevision::Vhdl1987},  // 38
    {"if", "If", VhdlRevision::Vhdl1987},  // 39
    {"impure", "Impure", VhdlRevision::Vhdl1993},  // 40
    {"in", "In", VhdlRevision::Vhdl1987},  // 41
    {"inertial", "Inertial", VhdlRevision::Vhdl1993},  // 42
    {"inout", "Inout", VhdlRevision::Vhdl1987},  // 43
    {"is", "Is", VhdlRevision::Vhdl1987},  // 44
    {"label", "Label", VhdlRevision::Vhdl1987},  // 45
    {"library", "Library", VhdlRevision::Vhdl1987},  // 46
    {"linkage", "Linkage", VhdlRevision::Vhdl1987},  // 47
    {"literal", "Literal", VhdlRevision::Vhdl1993},  // 48
    {"loop", "Loop", VhdlRevision::Vhdl1987},  // 49
    {"map", "Map", VhdlRevision::Vhdl1987},  // 50
    {"mod", "Mod", VhdlRevision::Vhdl1987},  // 51
    {"nand", "Nand", VhdlRevision::Vhdl1987},  // 52
    {"new", "New", VhdlRevision::Vhdl1987},  // 53
    {"next", "Next", VhdlRevision::Vhdl1987},  // 54
    {"nor", "Nor", VhdlRevision::Vhdl1987},  // 55
    {"not", "Not", VhdlRevision::Vhdl1987},  // 56
    {"null", "Null", VhdlRevision::Vhdl1987},  // 57
    {"of", "Of", VhdlRevision::Vhdl1987},  // 58
    {"on", "On", VhdlRevision::Vhdl1987},  // 59
    {"open", "Open", VhdlRevision::Vhdl1987},  // 60
    {"or", "Or", VhdlRevision::Vhdl1987},  // 61
    {"others", "Others", VhdlRevision::Vhdl1987},  // 62
    {"out", "Out", VhdlRevision::Vhdl1987},  // 63
    {"package", "Package", VhdlRevision::Vhdl1987},  // 64
    {"parameter", "Parameter", VhdlRevision::Vhdl2008},  // 65
    {"port", "Port", VhdlRevision::Vhdl1987},  // 66
    {"postponed", "Postponed", VhdlRevision::Vhdl1993},  // 67
    {"procedure", "Procedure", VhdlRevision::Vhdl1987},  // 68
    {"process", "Process", VhdlRevision::Vhdl1987},  // 69
    {"property", "Property", VhdlRevision::Vhdl2008},  // 70
    {"protected", "Protected", VhdlRevision::Vhdl2000},  // 71
    {"private", "Private", VhdlRevision::Vhdl2019},  // 72
    {"pure", "Pure", VhdlRevision::Vhdl1993},  // 73
    {"range", "Range", VhdlRevision::Vhdl1987},  // 74
    {"record", "Record", VhdlRevision::Vhdl1987},  // 75
    {"register", "Register", VhdlRevision::Vhdl1987},  // 76
    {"reject", "Reject", VhdlRevision::Vhdl1993},  // 77
    {"release", "Release", VhdlRevision::Vhdl2008},  // 78
    {"rem", "Rem", VhdlRevision::Vhdl1987},  // 79
    {"report", "Report", VhdlRevision::Vhdl1987},  // 80
    {"restrict", "Restrict", VhdlRevision::Vhdl2008},  // 81
    {"return", "Return", VhdlRevision::Vhdl1987},  // 82
    {"rol", "Rol", VhdlRevision::Vhdl1993},  // 83
    {"ror", "Ror", VhdlRevision::Vhdl1993},  // 84
    {"select", "Select", VhdlRevision::Vhdl1987},  // 85
    {"sequence", "Sequence", VhdlRevision::Vhdl2008},  // 86
    {"severity", "Severity", VhdlRevision::Vhdl1987},  // 87
    {"signal", "Signal", VhdlRevision::Vhdl1987},  // 88
    {"shared", "Shared", VhdlRevision::Vhdl1993},  // 89
    {"sla", "Sla", VhdlRevision::Vhdl1993},  // 90
    {"sll", "Sll", VhdlRevision::Vhdl1993},  // 91
    {"sra", "Sra", VhdlRevision::Vhdl1993},  // 92
    {"srl", "Srl", VhdlRevision::Vhdl1993},  // 93
    {"strong", "Strong", VhdlRevision::Vhdl2008},  // 94
    {"subtype", "Subtype", VhdlRevision::Vhdl1987},  // 95
    {"then", "Then", VhdlRevision::Vhdl1987},  // 96
    {"to", "To", VhdlRevision::Vhdl1987},  // 97
    {"transport", "Transport", VhdlRevision::Vhdl1987},  // 98
    {"type", "Type", VhdlRevision::Vhdl1987},  // 99
    {"unaffected", "Unaffected", VhdlRevision::Vhdl1993},  // 100
    {"units", "Units", VhdlRevision::Vhdl1987},  // 101
    {"until", "Until", VhdlRevision::Vhdl1987},  // 102
    {"use", "Use", VhdlRevision::Vhdl1987},  // 103
    {"variable", "Variable", VhdlRevision::Vhdl1987},  // 104
    {"view", "View", VhdlRevision::Vhdl2019},  // 105
    {"vpkg", "Vpkg", VhdlRevision::Vhdl2019},  // 106
    {"vmode", "Vmode", VhdlRevision::Vhdl2008},  // 107
    {"vprop", "Vprop", VhdlRevision::Vhdl2008},  // 108
    {"vunit", "Vunit", VhdlRevision::Vhdl2008},  // 109
    {"wait", "Wait", VhdlRevision::Vhdl1987},  // 110
    {"when", "When", VhdlRevision::Vhdl1987},  // 111
    {"while", "While", VhdlRevision::Vhdl1987},  // 112
    {"with", "With", VhdlRevision::Vhdl1987},  // 113
    {"xnor", "Xnor", VhdlRevision::Vhdl1993},  // 114
    {"xor", "Xor", VhdlRevision::Vhdl1987},  // 115
}};

// Runs only during compilation. It covers the length of each spelling and its agreement with the
// name, but neither the order of the rows nor duplicates.
consteval bool rows_are_consistent() {
  for (const KeywordRow& row : keyword_rows) {
    // A row left out of the array would be value-initialised with empty views, so the empty test
    // catches a list that is too short. It must also come before the reads of element 0 below.
    if (row.spelling.empty() || row.spelling.size() > detail::longest_keyword) return false;
    if (row.name.size() != row.spelling.size()) return false;
    if (row.name[0] != row.spelling[0] - 0x20) return false;
    if (row.name.substr(1) != row.spelling.substr(1)) return false;
  }
  return true;
}
static_assert(rows_are_consistent());

// Packs from the lowest byte up: "abs" (0x61, 0x62, 0x73) gives low 0x736261 and high 0. A word of
// more than 8 bytes spills into the second half, so "architecture" leaves "ture" for high,
// 0x65727574. Beyond 16 bytes the shift would reach 64 bits, which is undefined.
constexpr detail::KeywordKey key_of(std::string_view spelling) {
  detail::KeywordKey key{0, 0};
  for (std::size_t i = 0; i < spelling.size(); ++i) {
    std::uint64_t byte = static_cast<unsigned char>(spelling[i]);
    if (i < 8) {
      key.low |= byte << (8 * i);
    } else {
      key.high |= byte << (8 * (i - 8));
    }
  }
  return key;
}

}  // namespace

namespace detail {

// `constinit` makes the build fail if the lambda cannot be evaluated at compile time, so look-ups
// work even while other globals are still being initialised. The header's `extern` declaration
// gives this const object external linkage.
constinit const KeywordTable keyword_table = [] {
  KeywordTable table{};
  // Value-initialisation leaves `keyword` at 0, the number of `Abs`, so every slot must be marked
  // empty first. Otherwise all would look taken and the probe below would find no free one.
  for (auto& slot : table.slots) slot.keyword = no_keyword;
  for (std::size_t k = 0; k < keyword_count; ++k) {
    KeywordKey key = key_of(keyword_rows[k].spelling);
    // A collision moves to the next slot, wrapping from 511 to 0, the same walk that
    // `find_keyword_slot` makes. With 116 keywords in 512 slots an empty one always remains, which
    // ends both this loop and the search for an unknown word.
    std::size_t slot = keyword_slot(key);
    while (table.slots[slot].keyword != no_keyword) slot = (slot + 1) & (keyword_table_size - 1);
    table.slots[slot] = {key, static_cast<std::uint8_t>(k),
                         static_cast<std::uint8_t>(keyword_rows[k].first_revision)};
  }
  return table;
}();

}  // namespace detail

// Folds, packs and probes: "END" becomes "end", then low 0x646E65 and high 0, and the slot found
// holds 27, `Keyword::End`.
std::optional<Keyword> keyword_from_text(std::string_view text) {
  // The length bound also keeps the writes below within the 16 bytes of `folded`.
  if (text.empty() || text.size() > detail::longest_keyword) return std::nullopt;
  // Spellings hold only ASCII letters, so any other byte (a digit, a Latin-1 capital
  // folded or not, 0xD7, or a NUL that would look like key padding) rules a match out.
  char folded[16] = {};
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    // A byte above 0x7F fails here whether plain char is signed (negative, so below 'a') or
    // unsigned (above 'z').
    if (c < 'a' || c > 'z') return std::nullopt;
    folded[i] = c;
  }
  detail::KeywordKey key;
  // On a little-endian host, which the look-up header insists on, the copy puts byte i at bits
  // 8*i, matching the shifts in `key_of`. Unused bytes are still zero from the initialiser, so
  // short words are padded like the table's keys.
  std::memcpy(&key.low, folded, 8);
  std::memcpy(&key.high, folded + 8, 8);
  const detail::KeywordSlot* found = detail::find_keyword_slot(key);
  if (found == nullptr) return std::nullopt;
  return static_cast<Keyword>(found->keyword);
}

// `keyword` must be a declared enumerator, as the index is not range-checked.
// `keyword_reserved_in` compares the result by number: `Protected` gives Vhdl2000 (2), so it is
// reserved in Vhdl2008 (4) but not in Vhdl1993 (1).
VhdlRevision keyword_first_revision(Keyword keyword) {
  return keyword_rows[static_cast<std::size_t>(keyword)].first_revision;
}

// The view refers to a string literal, so it stays valid for the whole program.
std::string_view keyword_name(Keyword keyword) {
  return keyword_rows[static_cast<std::size_t>(keyword)].name;
}

std::string_view keyword_spelling(Keyword keyword) {
  return keyword_rows[static_cast<std::size_t>(keyword)].spelling;
}

}  // namespace treelex
