// The indentation table compiler: three construct shapes (block, clause, branch) over a fixed
// list of constructs, plus the assertion and use-clause special cases.
#include "config/indent_table.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "config/indent_constructs.hpp"
#include "catalogue/kdr_defaults.hpp"

namespace dulko {

using treelex::NodeKind;
using Json = nlohmann::ordered_json;

namespace {

// Null in gives null out, so calls can be nested to walk several levels down without checking each
// one. The result points into `object` and is valid only as long as that is.
const Json* member(const Json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    const auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

// Sums saturate: a level near the 64-bit limit is absurd, but must not overflow.
std::int64_t add_levels(std::int64_t a, std::int64_t b) {
    // Two numbers overflow only when they have the same sign, so the sign of `b` alone tells which
    // limit to return.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The smallest 64-bit value has no positive counterpart, so it becomes the largest one instead of
// overflowing.
std::int64_t negate_level(std::int64_t a) {
    return a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -a;
}

// Collects levels and messages while the caller runs the shape methods. Every `lookup` also
// records its pair in `supported_`, which `unsupported` later reads, so that method must run after
// all lookups, and `finish` last because it moves the results out.
class IndentTableBuilder {
public:
    // Anything but an object is treated as absent, so lookups then fall through to the next
    // source. The builder keeps pointers only; both documents must outlive it.
    IndentTableBuilder(const Json* tokens, const Json& builtin)
        : tokens_(tokens != nullptr && tokens->is_object() ? tokens : nullptr),
          builtin_(builtin.is_object() ? &builtin : nullptr) {}

    // Tries the user's value, then the built-in one, then a relative 0. The fallback works per
    // key: a user entry that sets only `after` still takes `token` from the built-in settings. A
    // user value that cannot be read falls back without a message.
    IndentValue lookup(std::string_view construct, std::string_view token, std::string_view key) {
        const std::pair<std::string_view, std::string_view> pair{construct, token};
        // The pair is recorded whether or not a value is found, since it stands for what the
        // compiler reads, not for what the user wrote.
        if (std::find(supported_.begin(), supported_.end(), pair) == supported_.end())
            supported_.push_back(pair);
        const IndentValue configured = parse_indent_value(member(member(member(tokens_, construct), token), key));
        if (configured.kind != IndentValue::Kind::Invalid) return configured;
        const IndentValue builtin = parse_indent_value(member(member(member(builtin_, construct), token), key));
        if (builtin.kind != IndentValue::Kind::Invalid) return builtin;
        return {IndentValue::Kind::Relative, 0};
    }

    // Writes one level, keeping the table limited to differences from the built-in levels. With a
    // built-in body level of 1, a 2 is stored and a 1 is not.
    void store(NodeKind kind, IndentSlot slot, std::int64_t level, std::string_view construct) {
        // Only this slot is dropped; other slots of the same construct can still be stored.
        if (level < 0) {
            messages_.push_back("indent.tokens." + std::string(construct) +
                                ": a part would be indented left of its construct; not supported");
            return;
        }
        if (level == builtin_indent_level(slot)) {
            // Erasing matters when an earlier store to the same kind and slot left a different
            // level: the later store has to win even when it asks for the built-in one.
            table_.levels.erase({kind, slot});
        } else {
            table_.levels[{kind, slot}] = level;
        }
    }

    void absolute_message(std::string_view construct) {
        messages_.push_back("indent.tokens." + std::string(construct) +
                            ": absolute indentation is only supported for design units");
    }

    // Resolves every level before storing the first, so a refused absolute value leaves the whole
    // construct untouched instead of half configured. For example, body `+1` and end keyword `-1`
    // give levels 1 and 0, which are both built-in, so neither is stored.
    void block(const IndentConstruct& row) {
        const bool allowed = row.absolute_allowed;
        const IndentValue body = lookup(row.opening.construct, row.opening.token, "after");
        if (body.kind == IndentValue::Kind::Absolute && !allowed) return absolute_message(row.construct);
        const std::int64_t b = body.number;
        // A relative level counts from the body; an absolute one stands as written.
        auto resolve = [&](const IndentValue& v, std::int64_t& out) {
            if (v.kind == IndentValue::Kind::Absolute) {
                if (!allowed) return false;
                out = v.number;
            } else {
                // The base is the body, not the construct: an end keyword with no value anywhere
                // reads as relative 0 and lands level with the body.
                out = add_levels(v.number, b);
            }
            return true;
        };
        std::int64_t mid = 0;
        std::int64_t after_mid = 0;
        // Without a middle keyword its two slots are neither looked up nor stored.
        const bool has_middle = !row.middle.construct.empty();
        if (has_middle) {
            const IndentValue m = lookup(row.middle.construct, row.middle.token, "token");
            const IndentValue a = lookup(row.middle.construct, row.middle.token, "after");
            if (!resolve(m, mid) || !resolve(a, after_mid)) return absolute_message(row.construct);
        }
        std::int64_t end = 0;
        if (!resolve(lookup(row.construct, "end_keyword", "token"), end)) return absolute_message(row.construct);
        store(row.kind, IndentSlot::Body, b, row.construct);
        if (has_middle) {
            store(row.kind, IndentSlot::MidKeyword, mid, row.construct);
            store(row.kind, IndentSlot::AfterMidKeyword, after_mid, row.construct);
        }
        store(row.kind, IndentSlot::EndKeyword, end, row.construct);
    }

    // Refuses absolute levels whatever `absolute_allowed` says, as do the clause and branch
    // shapes.
    void single(const IndentConstruct& row) {
        const IndentValue body = lookup(row.opening.construct, row.opening.token, "after");
        if (body.kind == IndentValue::Kind::Absolute) return absolute_message(row.construct);
        store(row.kind, IndentSlot::Body, body.number, row.construct);
    }

    void clause(const IndentConstruct& row) {
        const IndentValue b = lookup(row.opening.construct, row.opening.token, "after");
        const IndentValue c = lookup(row.construct, "close_parenthesis", "token");
        if (b.kind == IndentValue::Kind::Absolute || c.kind == IndentValue::Kind::Absolute)
            return absolute_message(row.construct);
        store(row.kind, IndentSlot::Body, b.number, row.construct);
        // The closing parenthesis counts from the body: `+2` for the body and `-1` for the
        // parenthesis put it at level 1.
        store(row.kind, IndentSlot::EndKeyword, add_levels(b.number, c.number), row.construct);
    }

    // `case_form` changes what the branch keyword's offset applies to. If-like constructs get a
    // level for that keyword beside their body; case-like ones have their alternatives as the
    // body, so the offset moves the body itself.
    void branch(const IndentConstruct& row, bool case_form) {
        const IndentValue c = lookup(row.opening.construct, row.opening.token, "after");
        const IndentValue d = lookup(row.middle.construct, row.middle.token, "token");
        const IndentValue e = lookup(row.construct, "end_keyword", "token");
        if (c.kind == IndentValue::Kind::Absolute || d.kind == IndentValue::Kind::Absolute ||
            e.kind == IndentValue::Kind::Absolute)
            return absolute_message(row.construct);
        if (!case_form) {
            store(row.kind, IndentSlot::Body, c.number, row.construct);
            store(row.kind, IndentSlot::BranchKeyword, add_levels(c.number, d.number), row.construct);
        } else {
            store(row.kind, IndentSlot::Body, add_levels(c.number, d.number), row.construct);
            for (std::size_t i = 0; i < row.branch_kind_count; ++i) {
                // Cancels the offset, so that statements in an alternative end up at `c` from the
                // construct. With `c` 2 and `d` -1, alternatives sit at level 1 and their
                // statements one further, at 2. A positive `d` makes this negative, and `store`
                // rejects it with a message.
                store(row.branch_kinds[i], IndentSlot::Body, negate_level(d.number), row.construct);
                store(row.branch_kinds[i], IndentSlot::AfterMidKeyword, negate_level(d.number), row.construct);
            }
        }
        // In both forms the end keyword counts from `c`, not from the shifted body: `c` 2 and `e`
        // -2 give 0.
        store(row.kind, IndentSlot::EndKeyword, add_levels(c.number, e.number), row.construct);
    }

    void assertion() {
        const IndentValue a = lookup("assertion", "keyword", "after");
        const IndentValue r = lookup("assertion", "report_keyword", "token");
        if (a.kind == IndentValue::Kind::Absolute || r.kind == IndentValue::Kind::Absolute)
            return absolute_message("assertion");
        // The two offsets are added into the single body level; there is no separate slot for the
        // report keyword.
        store(NodeKind::Assertion, IndentSlot::Body, add_levels(a.number, r.number), "assertion");
    }

    // An absent `use_after_library` means the usual +1, so 1 is stored as absent, while `current`
    // is stored as 0 and `+3` as 3. A refused value also leaves it absent.
    void use_clause() {
        const IndentValue v = lookup("use_clause", "keyword", "token_after_library_clause");
        if (v.kind == IndentValue::Kind::Absolute || v.number < 0) {
            messages_.push_back(
                "indent.tokens.use_clause: token_after_library_clause must be `current` or `+N`");
            table_.use_after_library.reset();
            return;
        }
        if (v.number != 1) {
            table_.use_after_library = v.number;
        } else {
            table_.use_after_library.reset();
        }
    }

    // Gathers the user's pairs that no lookup asked for into one message, in the order they are
    // written. The check is per construct and token; the keys inside a pair that was looked up are
    // not examined.
    void unsupported() {
        if (tokens_ == nullptr) return;
        std::string listed;
        for (const auto& [construct, entries] : tokens_->items()) {
            if (!entries.is_object()) continue;
            for (const auto& [token, value] : entries.items()) {
                const std::pair<std::string_view, std::string_view> pair{construct, token};
                if (std::find(supported_.begin(), supported_.end(), pair) != supported_.end()) continue;
                const Json* builtin = member(member(builtin_, construct), token);
                // A pair that merely repeats the built-in settings changes nothing, so a
                // configuration copied from the defaults gets no message for it.
                if (builtin != nullptr && json_equal_unordered(value, *builtin)) continue;
                if (!listed.empty()) listed += ", ";
                listed += construct + "." + token;
            }
        }
        if (!listed.empty())
            messages_.push_back("indent.tokens: settings for " + listed + " are not supported and are ignored");
    }

    IndentTableResult finish() {
        // Removes neighbouring repeats only, which is enough for one construct whose several slots
        // were refused in a row with the same text.
        messages_.erase(std::unique(messages_.begin(), messages_.end()), messages_.end());
        return {std::move(table_), std::move(messages_)};
    }

private:
    // Borrowed, and null when the user gave no usable object.
    const Json* tokens_;
    const Json* builtin_;
    IndentTable table_;
    std::vector<std::string> messages_;
    // Few pairs (under 40): a flat list beats a set here.
    std::vector<std::pair<std::string_view, std::string_view>> supported_;
};

// Rust-like signed parse: one optional sign, then at least one digit, nothing else.
std::optional<std::int64_t> parse_signed(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Catches a lone sign, and also a second sign or white space after the first.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // All characters are digits by now, so this fails only for a number that does not fit in 64
    // unsigned bits.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive one. That last value is
        // returned as a constant, because its magnitude cannot be cast to the signed type and then
        // negated.
        if (magnitude > kMax + 1) return std::nullopt;
        return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace

// The JSON type decides the meaning: the string `"2"` is relative and the number 2 is absolute.
// Fractions, booleans and other types give the same default result as a missing value.
IndentValue parse_indent_value(const Json* value) {
    if (value == nullptr) return {};
    if (value->is_string()) {
        std::string_view text = value->get_ref<const std::string&>();
        if (text == "current") return {IndentValue::Kind::Relative, 0};
        if (text.starts_with('+')) text.remove_prefix(1);
        if (const auto n = parse_signed(text)) return {IndentValue::Kind::Relative, *n};
        return {};
    }
    // Must come before the signed test, because `is_number_integer` is true for unsigned storage
    // as well and a huge value would then be read as a signed one.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return {};
        return {IndentValue::Kind::Absolute, static_cast<std::int64_t>(n)};
    }
    if (value->is_number_integer()) return {IndentValue::Kind::Absolute, value->get<std::int64_t>()};
    return {};
}

// The library's own `==` on ordered objects takes member order into account, so objects are
// compared here by key instead. Array order still counts.
bool json_equal_unordered(const Json& a, const Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) {
        // Signed and unsigned storage of one integer value are the same number.
        if (a.is_number_unsigned() == b.is_number_unsigned()) return a == b;
        const Json& s = a.is_number_unsigned() ? b : a;
        const Json& u = a.is_number_unsigned() ? a : b;
        // The sign is tested first, as the cast would turn -1 into the largest unsigned value and
        // make the two look equal.
        return s.get<std::int64_t>() >= 0 && static_cast<std::uint64_t>(s.get<std::int64_t>()) == u.get<std::uint64_t>();
    }
    // An integer and a floating-point number differ here even when their values agree, as with 1
    // and 1.0.
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!json_equal_unordered(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // Keys are unique, so equal sizes and finding each key of `a` in `b` are enough to show
        // that `b` has no extra ones.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            const auto it = b.find(key);
            if (it == b.end() || !json_equal_unordered(value, *it)) return false;
        }
        return true;
    }
    return a == b;
}

// Runs the rows in table order, so a later row overrides an earlier one that writes the same kind
// and slot. `unsupported` follows the two special cases because their lookups also mark pairs as
// read.
IndentTableResult compile_indent_table(const Json* tokens, const Json& builtin_tokens) {
    IndentTableBuilder builder(tokens, builtin_tokens);
    for (const IndentConstruct& row : indent_constructs()) {
        switch (row.shape) {
            case IndentShape::Block: builder.block(row); break;
            case IndentShape::Single: builder.single(row); break;
            case IndentShape::Clause: builder.clause(row); break;
            case IndentShape::Branch: builder.branch(row, false); break;
            case IndentShape::CaseBranch: builder.branch(row, true); break;
        }
    }
    builder.assertion();
    builder.use_clause();
    builder.unsupported();
    return builder.finish();
}

IndentTableResult compile_indent_table(const Json* tokens) {
    // Static because the builder keeps a pointer to it. With this empty object, whatever the user
    // leaves out reads as relative 0.
    static const Json kEmpty = Json::object();
    const Json* builtin = member(&builtin_default_indent(), "tokens");
    return compile_indent_table(tokens, builtin != nullptr ? *builtin : kEmpty);
}

}  // namespace dulko
