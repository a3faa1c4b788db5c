// Names, canonical texts and display forms of the token kinds, one row per kind in value
// order. The display forms are spelled out so that messages never build strings.
#include "tokens/token_kind.hpp"

#include <array>

namespace treelex {

namespace {

// Gives the strings for a token kind by indexing one constant table with the kind's number. The
// look-ups depend neither on each other nor on any set-up: each casts the kind to an index and
// hands back a view of a string literal, so results live as long as the program and nothing is
// allocated. The keyword part repeats the words of the keyword rows instead of calling into them,
// so a change to a keyword has to be made in both tables. Only the canonical text can be absent,
// and a separate flag marks that.
struct TokenKindRow {
  // For a keyword kind this wraps the keyword's name, as in "Keyword(Abs)", so it differs from
  // what `keyword_name` gives for the same word, which is plain "Abs".
  std::string_view name;
  // Needed apart from `text` because an empty view there has two meanings: `Eof` has a text that
  // happens to be empty, while `Identifier` and the other kinds from 153 to 159 have none.
  bool has_text;
  // Meaningful only when `has_text` is true. For keyword kinds it is the lower-case spelling, so
  // it need not match the letter case of the source, which keyword recognition ignores.
  std::string_view text;
  // Kept in step with the other fields by hand: the characters of `text` between single quotes in
  // rows 0 to 152, a copy of `name` in rows 153 to 160. `Eof` belongs to the second group although
  // it has a text, since quoting an empty text would show nothing but two quotes.
  std::string_view display;
};

// Row i belongs to the kind with value i, and nothing here checks the order: a row missing in the
// middle would still compile, shift every later kind by one and leave a blank last row. One row
// too many does not compile. The display of `QueQue` is written as two adjacent literals, which
// the compiler joins; in one piece, its two question marks and closing quote would form the
// trigraph for ^, which some language modes replace. `Tick` shows as three quotes in a row, its
// own text between the quoting marks.
constexpr std::array<TokenKindRow, token_kind_count> token_kind_rows{{
    {"Keyword(Abs)", true, "abs", "'abs'"},  // 0
    {"Keyword(Access)", true, "access", "'access'"},  // 1
    {"Keyword(After)", true, "after", "'after'"},  // 2
    {"Keyword(Alias)", true, "alias", "'alias'"},  // 3
    {"Keyword(All)", true, "all", "'all'"},  // 4
    {"Keyword(And)", true, "and", "'and'"},  // 5
    {"Keyword(Architecture)", true, "architecture", "'architecture'"},  // 6
    {"Keyword(Array)", true, "array", "'array'"},  // 7
    {"Keyword(Assert)", true, "assert", "'assert'"},  // 8
    {"Keyword(Assume)", true, "assume", "'assume'"},  // 9
    {"Keyword(Attribute)", true, "attribute", "'attribute'"},  // 10
    {"Keyword(Begin)", true, "begin", "'begin'"},  // 11
    {"Keyword(Block)", true, "block", "'block'"},  // 12
    {"Keyword(Body)", true, "body", "'body'"},  // 13
    {"Keyword(Buffer)", true, "buffer", "'buffer'"},  // 14
    {"Keyword(Bus)", true, "bus", "'bus'"},  // 15
    {"Keyword(Case)", true, "case", "'case'"},  // 16
    {"Keyword(Component)", true, "component", "'component'"},  // 17
    {"Keyword(Configuration)", true, "configuration", "'configuration'"},  // 18
    {"Keyword(Constant)", true, "constant", "'constant'"},  // 19
    {"Keyword(Context)", true, "context", "'context'"},  // 20
    {"Keyword(Cover)", true, "cover", "'cover'"},  // 21
    {"Keyword(Default)", true, "default", "'default'"},  // 22
    {"Keyword(Disconnect)", true, "disconnect", "'disconnect'"},  // 23
    {"Keyword(Downto)", true, "downto", "'downto'"},  // 24
    {"Keyword(Else)", true, "else", "'else'"},  // 25
    {"Keyword(Elsif)", true, "elsif", "'elsif'"},  // 26
    {"Keyword(End)", true, "end", "'end'"},  // 27
    {"Keyword(Entity)", true, "entity", "'entity'"},  // 28
    {"Keyword(Exit)", true, "exit", "'exit'"},  // 29
    {"Keyword(Fairness)", true, "fairness", "'fairness'"},  // 30
    {"Keyword(File)", true, "file", "'file'"},  // 31
    {"Keyword(For)", true, "for", "'for'"},  // 32
    {"Keyword(Force)", true, "force", "'force'"},  // 33
    {"Keyword(Function)", true, "function", "'function'"},  // 34
    {"Keyword(Generate)", true, "generate", "'generate'"},  // 35
    {"Keyword(Generic)", true, "generic", "'generic'"},  // 36
    {"Keyword(Group)", true, "group", "'group'"},  // 37
    {"Keyword(Guarded)", true, "guarded", "'guarded'"},  // 38
    {"Keyword(If)", true, "if", "'if'"},  // 39
    {"Keyword(Impure)", true, "impure", "'impure'"},  // 40
    {"Keyword(In)", true, "in", "'in'"},  // 41
    {"Keyword(Inertial)", true, "inertial", "'inertial'"},  // 42
    {"Keyword(Inout)", true, "inout", "'inout'"},  // 43
    {"Keyword(Is)", true, "is", "'is'"},  // 44
    {"Keyword(Label)", true, "label", "'label'"},  // 45
    {"Keyword(Library)", true, "library", "'library'"},  // 46
    {"Keyword(Linkage)", true, "linkage", "'linkage'"},  // 47
    {"Keyword(Literal)", true, "literal", "'literal'"},  // 48
    {"Keyword(Loop)", true, "loop", "'loop'"},  // 49
    {"Keyword(Map)", true, "map", "'map'"},  // 50
    {"Keyword(Mod)", true, "mod", "'mod'"},  // 51
    {"Keyword(Nand)", true, "nand", "'nand'"},  // 52
    {"Keyword(New)", true, "new", "'new'"},  // 53
    {"Keyword(Next)", true, "next", "'next'"},  // 54
    {"Keyword(Nor)", true, "nor", "'nor'"},  // 55
    {"Keyword(Not)", true, "not", "'not'"},  // 56
    {"Keyword(Null)", true, "null", "'null'"},  // 57
    {"Keyword(Of)", true, "of", "'of'"},  // 58
    {"Keyword(On)", true, "on", "'on'"},  // 59
    {"Keyword(Open)", true, "open", "'open'"},  // 60
    {"Keyword(Or)", true, "or", "'or'"},  // 61
    {"Keyword(Others)", true, "others", "'others'"},  // 62
    {"Keyword(Out)", true, "out", "'out'"},  // 63
    {"Keyword(Package)", true, "package", "'package'"},  // 64
    {"Keyword(Parameter)", true, "parameter", "'parameter'"},  // 65
    {"Keyword(Port)", true, "port", "'port'"},  // 66
    {"Keyword(Postponed)", true, "postponed", "'postponed'"},  // 67
    {"Keyword(Procedure)", true, "procedure", "'procedure'"},  // 68
    {"Keyword(Process)", true, "process", "'process'"},  // 69
    {"Keyword(Property)", true, "property", "'property'"},  // 70
    {"Keyword(Protected)", true, "protected", "'protected'"},  // 71
    {"Keyword(Private)", true, "private", "'private'"},  // 72
    {"Keyword(Pure)", true, "pure", "'pure'"},  // 73
    {"Keyword(Range)", true, "range", "'range'"},  // 74
    {"Keyword(Record)", true, "record", "'record'"},  // 75
    {"Keyword(Register)", true, "register", "'register'"},  // 76
    {"Keyword(Reject)", true, "reject", "'reject'"},  // 77
    {"Keyword(Release)", true, "release", "'release'"},  // 78
    {"Keyword(Rem)", true, "rem", "'rem'"},  // 79
    {"Keyword(Report)", true, "report", "'report'"},  // 80
    {"Keyword(Restrict)", true, "restrict", "'restrict'"},  // 81
    {"Keyword(Return)", true, "return", "'return'"},  // 82
    {"Keyword(Rol)", true, "rol", "'rol'"},  // 83
    {"Keyword(Ror)", true, "ror", "'ror'"},  // 84
    {"Keyword(Select)", true, "select", "'select'"},  // 85
    {"Keyword(Sequence)", true, "sequence", "'sequence'"},  // 86
    {"Keyword(Severity)", true, "severity", "'severity'"},  // 87
    {"Keyword(Signal)", true, "signal", "'signal'"},  // 88
    {"Keyword(Shared)", true, "shared", "'shared'"},  // 89
    {"Keyword(Sla)", true, "sla", "'sla'"},  // 90
    {"Keyword(Sll)", true, "sll", "'sll'"},  // 91
    {"Keyword(Sra)", true, "sra", "'sra'"},  // 92
    {"Keyword(Srl)", true, "srl", "'srl'"},  // 93
    {"Keyword(Strong)", true, "strong", "'strong'"},  // 94
    {"Keyword(Subtype)", true, "subtype", "'subtype'"},  // 95
    {"Keyword(Then)", true, "then", "'then'"},  // 96
    {"Keyword(To)", true, "to", "'to'"},  // 97
    {"Keyword(Transport)", true, "transport", "'transport'"},  // 98
    {"Keyword(Type)", true, "type", "'type'"},  // 99
    {"Keyword(Unaffected)", true, "unaffected", "'unaffected'"},  // 100
    {"Keyword(Units)", true, "units", "'units'"},  // 101
    {"Keyword(Until)", true, "until", "'until'"},  // 102
    {"Keyword(Use)", true, "use", "'use'"},  // 103
    {"Keyword(Variable)", true, "variable", "'variable'"},  // 104
    {"Keyword(View)", true, "view", "'view'"},  // 105
    {"Keyword(Vpkg)", true, "vpkg", "'vpkg'"},  // 106
    {"Keyword(Vmode)", true, "vmode", "'vmode'"},  // 107
    {"Keyword(Vprop)", true, "vprop", "'vprop'"},  // 108
    {"Keyword(Vunit)", true, "vunit", "'vunit'"},  // 109
    {"Keyword(Wait)", true, "wait", "'wait'"},  // 110
    {"Keyword(When)", true, "when", "'when'"},  // 111
    {"Keyword(While)", true, "while", "'while'"},  // 112
    {"Keyword(With)", true, "with", "'with'"},  // 113
    {"Keyword(Xnor)", true, "xnor", "'xnor'"},  // 114
    {"Keyword(Xor)", true, "xor", "'xor'"},  // 115
    {"Plus", true, "+", "'+'"},  // 116
    {"Minus", true, "-", "'-'"},  // 117
    {"EQ", true, "=", "'='"},  // 118
    {"NE", true, "/=", "'/='"},  // 119
    {"LT", true, "<", "'<'"},  // 120
    {"LTE", true, "<=", "'<='"},  // 121
    {"GT", true, ">", "'>'"},  // 122
    {"GTE", true, ">=", "'>='"},  // 123
    {"QueEQ", true, "?=", "'?='"},  // 124
    {"QueNE", true, "?/=", "'?/='"},  // 125
    {"QueLT", true, "?<", "'?<'"},  // 126
    {"QueLTE", true, "?<=", "'?<='"},  // 127
    {"QueGT", true, "?>", "'?>'"},  // 128
    {"QueGTE", true, "?>=", "'?>='"},  // 129
    {"Que", true, "?", "'?'"},  // 130
    {"QueQue", true, "??", "'?" "?'"},  // 131
    {"Times", true, "*", "'*'"},  // 132
    {"Pow", true, "**", "'**'"},  // 133
    {"Div", true, "/", "'/'"},  // 134
    {"Tick", true, "'", "'''"},  // 135
    {"LeftPar", true, "(", "'('"},  // 136
    {"RightPar", true, ")", "')'"},  // 137
    {"LeftSquare", true, "[", "'['"},  // 138
    {"RightSquare", true, "]", "']'"},  // 139
    {"SemiColon", true, ";", "';'"},  // 140
    {"Colon", true, ":", "':'"},  // 141
    {"Bar", true, "|", "'|'"},  // 142
    {"Dot", true, ".", "'.'"},  // 143
    {"BOX", true, "<>", "'<>'"},  // 144
    {"LtLt", true, "<<", "'<<'"},  // 145
    {"GtGt", true, ">>", "'>>'"},  // 146
    {"Circ", true, "^", "'^'"},  // 147
    {"CommAt", true, "@", "'@'"},  // 148
    {"Concat", true, "&", "'&'"},  // 149
    {"Comma", true, ",", "','"},  // 150
    {"ColonEq", true, ":=", "':='"},  // 151
    {"RightArrow", true, "=>", "'=>'"},  // 152
    {"Identifier", false, "", "Identifier"},  // 153
    {"AbstractLiteral", false, "", "AbstractLiteral"},  // 154
    {"StringLiteral", false, "", "StringLiteral"},  // 155
    {"BitStringLiteral", false, "", "BitStringLiteral"},  // 156
    {"CharacterLiteral", false, "", "CharacterLiteral"},  // 157
    {"ToolDirective", false, "", "ToolDirective"},  // 158
    {"Unknown", false, "", "Unknown"},  // 159
    {"Eof", true, "", "Eof"},  // 160
}};

}  // namespace

// Indexes by the kind's value: `End` is 27, and row 27 gives "Keyword(End)". As in the other
// look-ups, `kind` must be one of the 161 declared values, because the index is used without a
// range check.
std::string_view token_kind_name(TokenKind kind) {
  return token_kind_rows[static_cast<std::size_t>(kind)].name;
}

// Callers must test whether the optional holds a value, not whether the text is empty: `LTE` (121)
// gives "<=", `Eof` (160) gives a text that is present but empty, and `Identifier` (153) gives
// none.
std::optional<std::string_view> token_kind_text(TokenKind kind) {
  const TokenKindRow& row = token_kind_rows[static_cast<std::size_t>(kind)];
  // Decided by the flag and not by `text.empty()`, which would also turn `Eof` into none.
  if (!row.has_text) return std::nullopt;
  return row.text;
}

// Returns the finished form, quotes included, so a message can insert it as it is and must not add
// quotes of its own. `SemiColon` (140) gives "';'" while `StringLiteral` (155) gives its bare
// name, so quotes appear just where the kind has a fixed text that is not empty.
std::string_view format_token_kind(TokenKind kind) {
  return token_kind_rows[static_cast<std::size_t>(kind)].display;
}

}  // namespace treelex
