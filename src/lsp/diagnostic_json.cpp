// Valid UTF-8 is escaped here; the rare invalid text goes through the JSON library, whose
// replacement of ill-formed sequences is then the one the client sees, whichever path.
#include "lsp/diagnostic_json.hpp"

#include "util/utf8.hpp"

namespace dulko::lsp {
namespace {

// Writes diagnostics as compact JSON by appending to a single string. diagnostics_json_text sets
// the keys, commas and brackets, and hands texts to append_json_string and positions to
// append_range. The helpers only append, so the order of the calls is the order of the output.
void append_position(std::string& out, ProtocolPosition at) {
  out += R"({"line":)";
  out += std::to_string(at.line);
  out += R"(,"character":)";
  out += std::to_string(at.character);
  out += '}';
}

void append_range(std::string& out, ProtocolPosition start, ProtocolPosition end) {
  out += R"({"start":)";
  append_position(out, start);
  out += R"(,"end":)";
  append_position(out, end);
  out += '}';
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  if (!is_well_formed_utf8(text)) {
    // With the library's default handler, dump would throw on invalid UTF-8.
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  constexpr char hex[] = "0123456789abcdef";
  out += '"';
  // Start of the run not yet copied. For `a"b` the quote at index 1 copies `a`, adds the escape
  // and sets this to 2; the append after the loop brings `b`.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up pass the test below and stay unescaped.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

std::string diagnostics_json_text(const std::vector<LspDiagnostic>& diagnostics) {
  std::string out;
  // Only a first capacity; longer diagnostics make the string grow.
  out.reserve(diagnostics.size() * 192);
  out += '[';
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const LspDiagnostic& d = diagnostics[i];
    if (i > 0) out += ',';
    out += R"({"range":)";
    append_range(out, d.start, d.end);
    out += R"(,"severity":)";
    out += std::to_string(d.severity);
    if (d.code) {
      out += R"(,"code":)";
      append_json_string(out, *d.code);
    }
    out += R"(,"source":"dulko","message":)";
    append_json_string(out, d.message);
    if (!d.related.empty()) {
      out += R"(,"relatedInformation":[)";
      for (std::size_t j = 0; j < d.related.size(); ++j) {
        const RelatedEntry& entry = d.related[j];
        if (j > 0) out += ',';
        out += R"({"location":{"uri":)";
        append_json_string(out, entry.uri);
        out += R"(,"range":)";
        append_range(out, entry.at, entry.at);
        out += R"(},"message":)";
        append_json_string(out, entry.message);
        out += '}';
      }
      out += ']';
    }
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace dulko::lsp
