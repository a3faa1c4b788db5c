// Requests and replies in their record forms, and the exact text the writers produce.
#include "workers/protocol.hpp"

#include <gtest/gtest.h>

#include "lint/testbench.hpp"

namespace dulko::workers {
namespace {

// Leaves out from_entity, instances and complete, and still reads, so those three are optional.
// The refused lint rows that use it therefore fail for what stands around it, not for the design
// itself.
constexpr std::string_view design_text =
    R"({"entities":{"e":{"driving":["q"],"reading":["a"],"order":["a","q"]}},"architectures":{"e":["rtl"]}})";

// Nothing is escaped or checked here: lint_value has to be JSON text already, in object or array
// form, and lands unchanged as the value of the one key "lint".
std::string lint_request(std::string_view lint_value) { return std::string(R"({"lint":)") + std::string(lint_value) + "}"; }

// Looks at acceptance alone; the values that accepted requests yield are checked in the tests that
// follow.
TEST(WorkerRequest, AcceptsAndRefusesAsTheRulesSay) {
  struct Row {
    // Owns its text because some rows are joined from parts at run time, and a view of such a
    // temporary would dangle once the table is built.
    std::string text;
    bool accepted;
  };
  const std::string d(design_text);
  // In array form four elements are required, a fifth holds the sources and a sixth is refused.
  // Numbers must be plain digits: 1e0 is refused though it equals 1, and 18446744073709551616 is
  // 2^64, one more than 64 bits can hold. A repeated known key is refused. A lint part needs all
  // four of its members, libraries may not be null, a design needs its architectures, ports need
  // their order, and from_entity must be a boolean, so 1 does not do.
  const Row rows[] = {
      {R"({"index":[]})", true},
      {R"({})", true},
      {" \t\r\n{\"check\":[1,0]}\n ", true},
      {R"([null,[0],null,null])", true},  // array form without sources
      {R"([null,[0],null,null,[null,"a.vhd"]])", true},
      {R"([null,[0],null])", false},
      {R"([null,[0],null,null,[],1])", false},
      {R"({"sources":null})", false},
      {R"({"index":[1],"index":[1]})", false},
      {R"({"Index":[1.5]})", true},  // an unknown key is skipped, its value only checked for form
      {R"({"other":[1,}})", false},
      {R"({"check":[1.5]})", false},
      {R"({"check":[1e0]})", false},
      {R"({"check":[-1]})", false},
      {R"({"check":["1"]})", false},
      {R"({"check":[18446744073709551616]})", false},
      {R"({"check":[0]} {})", false},
      {R"({"check":[0]},)", false},
      {R"("check")", false},
      {"", false},
      {lint_request(R"({"indices":[0],"design":)" + d + R"(,"configuration":[],"libraries":{}})"), true},
      {lint_request(R"([[0],)" + d + R"(,["c.yaml"],{"/x/a.vhd":["lib"]}])"), true},
      {lint_request(R"({"indices":[0],"design":)" + d + R"(,"configuration":[]})"), false},
      {lint_request(R"({"indices":[0],"design":)" + d + R"(,"configuration":[],"libraries":null})"), false},
      {lint_request(R"({"indices":[0],"design":{"entities":{}},"configuration":[],"libraries":{}})"), false},
      {lint_request(
           R"({"indices":[0],"design":{"entities":{"e":{"driving":[],"reading":[]}},"architectures":{}},"configuration":[],"libraries":{}})"),
       false},
      {lint_request(
           R"({"indices":[0],"design":{"entities":{"e":{"driving":[],"reading":[],"order":[],"from_entity":1}},"architectures":{}},"configuration":[],"libraries":{}})"),
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(read_request(row.text).has_value(), row.accepted);
  }
}

TEST(WorkerRequest, MissingPartsReadAsNoneAndSourcesAsEmpty) {
  const auto request = read_request(R"({"index":[]})");
  ASSERT_TRUE(request);
  // The comparison is with the optional itself, so it holds when the part is present and empty. An
  // absent index would compare unequal, which keeps "index nothing" apart from "no index asked
  // for".
  EXPECT_EQ(request->index, std::vector<std::uint64_t>{});
  EXPECT_FALSE(request->check);
  EXPECT_FALSE(request->lint);
  EXPECT_FALSE(request->project);
  // The sources are a plain list with no absent state, so a request without them looks the same as
  // one with an empty list.
  EXPECT_TRUE(request->sources.empty());
}

// Unlike the fields of a record, where a repeated key is refused, names in a map may repeat. The
// second "e" replaces the first whole instead of merging with it: driving ends as y and z, with no
// trace of a and b.
TEST(WorkerRequest, DesignSetsSortAndCollapseLaterMapKeysWin) {
  const auto request = read_request(lint_request(
      R"([[2,0],{"entities":{"e":[["b","a","b"],[],["x"]],"e":[["z","y"],["y"],["y","z"],true]},"architectures":{"e":["s","r","s"]}},["c/d.yaml"],{"/p/\u00e9.vhd":["l1","l0"]}])"));
  ASSERT_TRUE(request && request->lint);
  const LintRequest& lint = *request->lint;
  // The indices are a list, not a set, so 2 stays ahead of 0. Sorting them would lose the order
  // the sender chose.
  EXPECT_EQ(lint.indices, (std::vector<std::uint64_t>{2, 0}));
  const Ports& ports = lint.design.entities.at("e");
  EXPECT_EQ(ports.driving, (std::set<std::string>{"y", "z"}));
  EXPECT_EQ(ports.order, (std::vector<std::string>{"y", "z"}));
  // Comes from the fourth element of the later "e". The earlier "e" has three elements, which is
  // also a valid form.
  EXPECT_TRUE(ports.from_entity);
  EXPECT_EQ(lint.design.architectures.at("e"), (std::set<std::string>{"r", "s"}));
  // The design was sent without instances and complete, and they fall back to empty and false.
  EXPECT_TRUE(lint.design.instances.empty());
  EXPECT_FALSE(lint.design.complete);
  EXPECT_EQ(lint.configuration, std::vector<std::filesystem::path>{"c/d.yaml"});
  EXPECT_EQ(lint.libraries.at("/p/\xC3\xA9.vhd"), (std::vector<std::string>{"l1", "l0"}));
}

TEST(WorkerRequest, WrittenRequestsHaveTheirExactForm) {
  const std::vector<std::size_t> group = {5, 2, 9};
  EXPECT_EQ(write_index_request(group), R"({"index":[5,2,9]})");
  // A source without a path is written as null, so the list keeps one entry per position. The
  // quotes in the second path check that paths are escaped like other JSON text.
  const std::vector<std::optional<std::filesystem::path>> sources = {std::nullopt, "/tmp/x/a \"b\".vhd"};
  const auto sources_json = sources_to_json(sources);
  ASSERT_TRUE(sources_json);
  // Project and sources are passed in as finished JSON text and set into the request as they are.
  // A null project pointer gives the text null.
  EXPECT_EQ(write_check_request(group, project_to_json(nullptr), *sources_json),
            R"({"check":[5,2,9],"project":null,"sources":[null,"/tmp/x/a \"b\".vhd"]})");
  // The byte FF occurs in no valid UTF-8 text, so this path has no JSON form and the conversion
  // gives no value at all.
  const std::vector<std::optional<std::filesystem::path>> bad = {std::filesystem::path("/tmp/\xFF.vhd")};
  EXPECT_FALSE(sources_to_json(bad));

  Design design;
  // The order q, a is deliberately not alphabetical: were it written from a sorted set, the exact
  // text below would differ.
  design.entities["e"] = Ports{{"q"}, {"a"}, {"q", "a"}, true};
  design.architectures["e"] = {"rtl"};
  // Listed as u1 then u0 but written as u0 then u1, since the instances come out sorted by label.
  // An instance with no known target is written as null.
  design.instances["e.rtl"] = {{"u1", std::string("sub")}, {"u0", std::nullopt}};
  design.complete = true;
  FileLibraries libraries;
  libraries["/w/b.vhd"] = {"lib"};
  const std::vector<std::filesystem::path> configuration = {"a.yaml"};
  // Everything after the indices is turned into text once, so one tail can serve several requests
  // that differ in their indices. It gives an optional because paths may fail to convert.
  const auto tail = lint_request_tail(design, configuration, libraries);
  ASSERT_TRUE(tail);
  const std::string text = write_lint_request(std::vector<std::size_t>{1}, *tail);
  EXPECT_EQ(text,
            R"({"lint":{"indices":[1],"design":{"entities":{"e":{"driving":["q"],"reading":["a"],"order":["q","a"],"from_entity":true}},)"
            R"("architectures":{"e":["rtl"]},"instances":{"e.rtl":{"u0":null,"u1":"sub"}},"complete":true},)"
            R"("configuration":["a.yaml"],"libraries":{"/w/b.vhd":["lib"]}}})");
  // Reading the text back guards against writer and reader agreeing with this test's string but
  // not with each other's meaning of a field.
  const auto read_back = read_request(text);
  ASSERT_TRUE(read_back && read_back->lint);
  EXPECT_EQ(read_back->lint->design, design);
  EXPECT_EQ(read_back->lint->libraries, libraries);
}

TEST(WorkerRequest, ProjectTravelsWithItsOrderedLists) {
  DeclaredSpellings project;
  // These are pairs in a list, so their order counts in the comparison below, and each must have
  // exactly two strings: the request with ["a"] alone is refused.
  project.packages["p"] = {{"constant_013", "Width"}, {"type_014", "T"}};
  project.entities["e"] = {{"g"}, {"clk", "q"}};
  const auto request =
      read_request(R"({"check":[0],"project":)" + project_to_json(&project) + R"(,"sources":[]})");
  ASSERT_TRUE(request && request->project);
  EXPECT_EQ(*request->project, project);
  // An empty project is not the same as none: a pointer to it writes an object with two empty
  // maps, while a null pointer writes null.
  const DeclaredSpellings empty;
  EXPECT_EQ(project_to_json(&empty), R"({"packages":{},"entities":{}})");
  EXPECT_FALSE(read_request(R"({"check":[0],"project":{"packages":[],"entities":{}}})"));
  EXPECT_FALSE(read_request(R"({"check":[0],"project":{"packages":{"p":[["a"]]},"entities":{}}})"));
  // An entity has two lists, as in the project above; a third makes the request unreadable.
  EXPECT_FALSE(read_request(R"({"check":[0],"project":{"packages":{},"entities":{"e":[[],[],[]]}}})"));
}

RunFinding sample_diagnostic() {
  RunFinding d;
  d.line = 3;
  d.column = 7;
  d.rule = "port_007";
  d.severity = "warning";
  // Puts in one text what a JSON writer must escape (tab, quote, backslash, the control byte 01)
  // and a two-byte UTF-8 letter that passes through. The object form further down spells this text
  // out by hand, so a change here has to be made there too.
  d.message = "tab\t\"q\" \\ \x01 caf\xC3\xA9";
  d.fixable = true;
  d.related.push_back(Related{"b.vhd", 1, 2, "here"});
  d.fix.push_back(Replacement{3, 7, 3, 9, "x"});
  return d;
}

// Every field of a result, at its edge values, reads back as written.
TEST(WorkerReply, CheckReplyReadsBackWhole) {
  // Each flag switches on one optional part of a result. The number and the text are then used in
  // several fields at once, so one row tries the same edge value in many places.
  struct Row {
    bool fixable;
    bool related;
    bool fix;
    bool error;
    bool output;
    std::uint64_t number;
    std::string_view text;
  };
  // The numbers sit at the steps of a form with seven bits to a byte: 127 is the last to fit in
  // one byte, 128 the first to need two, 16383 the last to fit in two. The text with a zero byte
  // is given its length of 8, since a plain literal would be cut at "nul".
  const Row rows[] = {
      {false, false, false, false, false, 1, "m"},
      {true, false, false, false, false, 127, ""},
      {false, true, false, true, false, 128, "tab\t\"q\" \\ \x01 caf\xC3\xA9"},
      {false, false, true, false, true, 16383, std::string_view("nul\0byte", 8)},
      {true, true, true, true, true, UINT64_MAX, "\xFF\xFE not UTF-8"},
  };
  std::vector<FileResult> results;
  for (const Row& row : rows) {
    // This reference holds until the next emplace_back, which may move the results, so it must not
    // outlive one round of the loop.
    FileResult& result = results.emplace_back();
    result.name = std::string(row.text) + ".vhd";
    RunFinding& d = result.violations.emplace_back();
    d.line = row.number;
    // Gives line and column different sizes, so that swapping them would show: 128 gives 42, which
    // fits in one byte where the line needs two.
    d.column = row.number / 3;
    d.rule = std::string(row.text) + "_007";
    d.severity = row.fixable ? "warning" : "error";
    d.message = row.text;
    d.fixable = row.fixable;
    // The path stays plain while the message takes the row's text, because a related path that is
    // not UTF-8 makes the writer fail and a message that is not UTF-8 does not. The second entry
    // tries zeros and empty texts.
    if (row.related) d.related = {Related{"b.vhd", row.number, 2, std::string(row.text)}, Related{"", 0, 0, ""}};
    if (row.fix) d.fix = {Replacement{3, 7, row.number, 9, std::string(row.text)}, Replacement{}};
    if (row.error) result.error = std::string(row.text);
    if (row.output) result.output = std::string(row.text);
    // The same finding ends each of these results, so from the second result on its texts have
    // been sent before and come back through their slots.
    result.violations.push_back(sample_diagnostic());
  }
  results.emplace_back();  // no name, no findings
  // Present but empty, which has to stay distinct from an absent output when read back.
  results.back().output = "";
  for (std::size_t count = 0; count <= results.size(); ++count) {
    SCOPED_TRACE(count);
    // Takes the first count results, from none up to all six, so the reply is also tried ending
    // after each of them.
    const std::vector<FileResult> some(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count));
    const auto text = write_check_reply(some);
    ASSERT_TRUE(text);
    EXPECT_EQ(read_check_reply(*text), some);
  }
  // A reply without results is its end mark alone, one zero byte. It is built by count because a
  // "\0" literal would give an empty string.
  EXPECT_EQ(*write_check_reply({}), std::string(1, '\0'));
}

// A text is sent whole the first time and named by its slot after that, also in later
// results; texts of every length around the sizes of the numbers read back.
TEST(WorkerReply, RepeatedTextsAreSentOnce) {
  // The lengths run 0, 13, 26 and so on to 299. Between 117 and 130 the length itself starts to
  // need a second byte.
  for (std::size_t length = 0; length <= 300; length += 13) {
    SCOPED_TRACE(length);
    const std::string message(length, static_cast<char>('a' + length % 26));
    std::vector<FileResult> results(3);
    for (std::size_t i = 0; i < results.size(); ++i) {
      results[i].name = "f" + std::to_string(i);
      for (std::uint64_t line = 1; line <= 10; ++line) {
        RunFinding& d = results[i].violations.emplace_back();
        d.line = line;
        d.column = 1;
        // Alternates between two rule ids, which the size bound below counts as two texts sent
        // once each.
        d.rule = "rule_" + std::to_string(line % 2);
        d.severity = "error";
        d.message = message;
      }
    }
    // At length 299 the bound below comes to 270 + 24 + 1 + 18 + 8 + 303 = 624 bytes, while thirty
    // copies of the message alone would take 8970. A writer that stopped reusing slots could not
    // pass.
    const auto text = write_check_reply(results);
    ASSERT_TRUE(text);
    EXPECT_EQ(read_check_reply(*text), results);
    // Thirty findings of at most nine bytes (two small numbers, three slots of up to two
    // bytes, the flags), three results of at most eight bytes besides, the end, and two
    // rule ids, one severity and one message, each sent once with its slot and length.
    EXPECT_LE(text->size(), 30 * 9 + 3 * 8 + 1 + 2 * (6 + 3) + (5 + 3) + (length + 4));
  }
}

// A reply of several MiB, with one result larger than a piece, comes out in pieces that
// join to the text of the one-piece writer, and only the last piece holds the closing bracket.
TEST(WorkerReply, PiecesOfALargeReplyJoinToTheWholeText) {
  std::vector<FileResult> results(40);
  for (std::size_t i = 0; i < results.size(); ++i) {
    results[i].name = "f" + std::to_string(i) + ".vhd";
    RunFinding d = sample_diagnostic();
    // File 7 gets 3 MiB and the others 128 KiB plus their index. The added index makes the lengths
    // differ even where the letter repeats, as for files 0 and 26, so no long message can be
    // replaced by a slot and the reply really grows to several MiB.
    d.message = std::string(i == 7 ? std::size_t{3} << 20 : (std::size_t{1} << 17) + i, static_cast<char>('a' + i % 26));
    results[i].violations.push_back(d);
    // Files with fewer findings follow files with more, so a reader that keeps findings
    // of an earlier file shows here.
    for (std::size_t k = 0; k < (7 - i % 8); ++k) {
      // File 0 adds seven short findings and file 7 none, then the count starts over. The short
      // texts recur from file to file, so slots filled early are named again much later.
      d.line = k;
      d.message = "short " + std::to_string(k);
      results[i].violations.push_back(d);
    }
  }
  CheckReplyWriter writer;
  // One writer takes all results in order, since later records may name texts that earlier ones
  // sent. A result that cannot be written makes add report it.
  for (const FileResult& result : results) ASSERT_TRUE(writer.add(result));
  const std::vector<std::string> pieces = writer.take_pieces();
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_FALSE(piece.empty());
    joined += piece;
  }
  EXPECT_EQ(pieces.back().back(), '\0');
  const auto whole = write_check_reply(results);
  ASSERT_TRUE(whole);
  // Where the pieces are split must not affect the bytes: slots go on across a split, so a piece
  // is not a reply of its own and the pieces have to be joined in order.
  EXPECT_EQ(joined, *whole);
  EXPECT_EQ(read_check_reply(joined), results);
  // The end mark is written even when nothing was added, so the reader can tell an empty reply
  // from one cut short.
  CheckReplyWriter none;
  EXPECT_EQ(none.take(), std::string(1, '\0'));
}

// Findings travel in JSON in lint replies: the short forms read, broken ones do not.
TEST(WorkerReply, ReadersTakeShortFormsAndRefuseBrokenOnes) {
  struct Row {
    std::string_view text;
    bool accepted;
  };
  const Row rows[] = {
      {R"([{"kind":null,"found":[["a",{"line":1,"column":2,"rule":"r","severity":"s","message":"m"}]]}])", true},
      {R"([[null,[["a",[1,2,"r","s","m"]]]]])", true},
      {R"([[null,[["a",[1,2,"r","s","m",false,[],[]]]]]])", true},
      {R"([[null,[["a",[1,2,"r","s"]]]]])", false},                  // 4 diagnostic fields
      {R"([[null,[["a",[1,2,"r","s","m",false,[],[],1]]]]])", false},  // 9
      {R"([[null,[["a",[1,2,"r","s","m"],1]]]])", false},            // 3 in a pair
      {R"([[null,[["a",[1,-2,"r","s","m"]]]]])", false},
      {R"([[null,[["a",[1,2.5,"r","s","m"]]]]])", false},
      {R"([[null,[["a",[1,2,3,"s","m"]]]]])", false},
      {R"({"kind":null,"found":[]})", false},  // an object where an array belongs
      {R"([{"kind":null,"found":[]}] [])", false},
      {R"([{"kind":null,"found":[])", false},  // cut short
      // Keys in another order, escaped, spaced or unknown read as written in order.
      {R"([{"found":[["a",{"message":"m","line":1,"rule":"r","column":2,"severity":"s"}]],"kind":null}])", true},
      {R"([{"f\u006fund":[],"kind":null}])", true},
      {R"([{ "kind" : null , "found" : [ ] }])", true},
      {R"([{"kind":null,"kinds":1,"found":[]}])", true},
      {R"([{"kind":null,"kind":null,"found":[]}])", false},
      {R"([{"kind":null,"found":[],"found":[]}])", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(read_lint_reply(row.text).has_value(), row.accepted);
  }
  const auto short_form = read_lint_reply(R"([[null,[["a",[1,2,"r","s","m"]]]]])");
  ASSERT_TRUE(short_form);
  // The three elements left out fall back to not fixable and two empty lists.
  const RunFinding& d = (*short_form)[0].found[0].second;
  EXPECT_FALSE(d.fixable);
  EXPECT_TRUE(d.related.empty() && d.fix.empty());
}

// A check reply cut anywhere, with anything after its end, or with any byte of it made
// wrong in a way the form rules out, is refused whole.
TEST(WorkerReply, ByteFormRefusesBrokenReplies) {
  FileResult first;
  first.name = "a.vhd";
  first.violations.push_back(sample_diagnostic());
  RunFinding plain;
  // More than 127, so the number takes two bytes and one of the cuts below falls inside it.
  plain.line = 200;
  plain.column = 1;
  plain.rule = "r";
  plain.severity = "s";
  plain.message = "m";
  first.violations.push_back(plain);
  FileResult second;
  second.name = "b";
  second.violations.push_back(plain);  // its texts named by their slots
  const std::vector<FileResult> results = {first, second};
  const std::string text = *write_check_reply(results);
  ASSERT_EQ(read_check_reply(text), results);
  // Stops one short of the full size. The last cut takes away just the end mark, and even that
  // must be refused, or a lost tail would pass for a complete reply.
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_FALSE(read_check_reply(text.substr(0, cut))) << cut;
  }
  // Another zero byte after the end is refused like any other. The views carry explicit lengths
  // where the byte is zero.
  for (const std::string_view after : {std::string_view("\0", 1), std::string_view(" "), std::string_view("\1")}) {
    EXPECT_FALSE(read_check_reply(text + std::string(after)));
  }
  // The second result alone names texts that no earlier record sent.
  const std::string alone = text.substr(write_check_reply(std::vector<FileResult>{first})->size() - 1);
  // A reply holding just the first result is its record and one end byte, so its size less one is
  // where the second record starts. That record is whole in itself but names slots that nothing
  // has filled.
  EXPECT_FALSE(read_check_reply(alone));
  // Hand-made records: a length, then the name, the count of findings, and so on.
  const auto reply = [](std::string record) {
    // The length is written as a single byte, which is right for records of 1 to 127 bytes. A
    // length of zero would read as the end of the reply.
    return std::string(1, static_cast<char>(record.size())) + record + std::string(1, '\0');
  };
  using namespace std::string_literals;
  struct Row {
    std::string text;
    bool accepted;
  };
  const Row rows[] = {
      {reply("\1a\0\0\0"s), true},
      {reply("\1a\0\0\1\5xy"s), false},            // an output longer than the record
      {reply("\1a\0\0\0\0"s), false},               // a byte left in the record
      {reply("\1a\0\2\0"s), false},                 // no such presence byte
      {reply("\1a\5\0\0"s), false},                 // more findings than bytes
      {reply("\1a\1\1\1\1\1x\1\1y\1\1z\0\0\0"s), true},
      {reply("\1a\1\1\1\1\1x\2\1\1z\0\0\0"s), false},  // a slot named before it holds a text
      {reply("\1a\1\1\1\1\1x\1\1y\1\1z\x08\0\0"s), false},  // an unknown flag
      {reply("\1a\1\1\1\1\1x\1\1y\1\1z\2\0\0\0"s), false},  // a list of further places that is empty
      {reply("\1a\1\x81\0\1\1\1x\1\1y\1\1z\0\0\0"s), false},  // a number not in its shortest form
      {reply("\1a\1\1\1\xFF\xFF\x01\1x\1\1y\1\1z\0\0\0"s), false},  // a slot out of range
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x02"s, false},  // a length past 64 bits
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Traced by index because the texts are mostly unprintable bytes.
    SCOPED_TRACE(i);
    EXPECT_EQ(read_check_reply(rows[i].text).has_value(), rows[i].accepted);
  }
}

// Findings of a lint reply and their new texts in the writer's own form are read straight
// through; a text that leaves that form anywhere inside a finding reads exactly as the
// general reader reads it.
TEST(WorkerReply, WriterFormAndItsVariantsReadAlike) {
  std::vector<PerFile> results(1);
  RunFinding plain;
  plain.line = 12;
  plain.column = 0;
  plain.rule = "generic_007";
  plain.severity = "error";
  plain.message = "Change \"WIDTH\" to \"width\"";
  plain.fix.push_back(Replacement{12, 9, 12, 14, "width"});
  results[0].found = {{"b.vhd", sample_diagnostic()}, {"b.vhd", plain}};
  const std::string exact = *write_lint_reply(results);
  // Changes the first place where from occurs. If the writer's form changes and from is no longer
  // found, the check reports it; without it the row would quietly test the unchanged text.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = exact;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Row {
    std::string text;
    bool accepted;
  };
  // The same results in the object form, as a writer of records in general writes them.
  const std::string object_form =
      R"([{"kind":null,"found":[["b.vhd",{"line":3,"column":7,"rule":"port_007","severity":"warning",)"
      "\"message\":\"tab\\t\\\"q\\\" \\\\ \\u0001 caf\xC3\xA9\",\"fixable\":true,"
      R"("related":[{"file":"b.vhd","line":1,"column":2,"message":"here"}],)"
      R"("fix":[{"line":3,"column":7,"end_line":3,"end_column":9,"text":"x"}]}],)"
      R"(["b.vhd",{"line":12,"column":0,"rule":"generic_007","severity":"error","message":"Change \"WIDTH\" to \"width\"",)"
      R"("fixable":false,"related":[],"fix":[{"line":12,"column":9,"end_line":12,"end_column":14,"text":"width"}]}]]}])";
  // The same for the object form, which needs its own search texts because its fields are named.
  const auto object_replaced = [&](std::string_view from, std::string_view to) {
    std::string text = object_form;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Spaces, escapes, reordered keys and objects in place of arrays change the spelling but not the
  // value, so they are accepted. Numbers stay strict: 012, 00, 12.0, 1e1, negatives and 2^64 are
  // refused. Adding "fixable":true fails because the finding already has that key further on, and
  // the 1 after the fix list fails as a ninth element.
  const Row rows[] = {
      {exact, true},
      {replaced(R"([12,0,)", R"([ 12,0,)"), true},
      {replaced(R"([12,0,)", R"([12 ,0,)"), true},
      {replaced(R"("generic_007")", R"("generic\u005f007")"), true},
      {replaced(R"(",false,[],)", R"(",false ,[],)"), true},
      {replaced(R"(",false,[],)", R"(",false,[ ],)"), true},
      {replaced(R"([[12,9,12,14,"width"]])", R"([{"line":12,"column":9,"end_line":12,"end_column":14,"text":"width"}])"),
       true},
      {replaced(R"([[12,9,12,14,"width"]])", R"([{"text":"width","line":12,"column":9,"end_line":12,"end_column":14}])"),
       true},
      {replaced(R"([[12,9,12,14,"width"]])", R"([[12,9,12,14,"wid\u0074h"]])"), true},
      {replaced(R"([["b.vhd",1,2,"here"]])", R"([{"file":"b.vhd","line":1,"column":2,"message":"here"}])"), true},
      {replaced(R"([12,0,)", R"([012,0,)"), false},
      {replaced(R"([12,0,)", R"([12.0,0,)"), false},
      {replaced(R"([12,0,)", R"([1e1,0,)"), false},
      {replaced(R"([12,0,)", R"([18446744073709551616,0,)"), false},
      {replaced(R"([12,0,)", R"([12,00,)"), false},
      {replaced(R"([[12,9,12,14,)", R"([[-12,9,12,14,)"), false},
      {replaced(R"([[12,9,12,14,"width"]])", R"([[12,9,12,14,"width",1]])"), false},
      {replaced(R"([[12,9,12,14,"width"]])", R"([[12,9,12,"width"]])"), false},
      {replaced(R"([[12,9,12,14,"width"]]])", R"([[12,9,12,14,"width"]],1])"), false},
      {replaced(R"(",false,[],)", R"(",0,[],)"), false},
      {replaced(R"("Change)", R"("Ch\qange)"), false},
      {object_form, true},
      {object_replaced(R"({"line":12,"column":0,)", R"({ "line":12,"column":0,)"), true},
      {object_replaced(R"("line":12,"column":0,)", R"("column":0,"line":12,)"), true},
      {object_replaced(R"("fixable":false)", R"("fixable" :false)"), true},
      {object_replaced(R"("end_column":14,"text":"width"})", R"("text":"width","end_column":14})"), true},
      {object_replaced(R"("fix":[{"line":12,"column":9,)", R"("fix":[{"line":12,"column":9,"other":[1],)"), true},
      {object_replaced(R"("line":12,"column":0,)", R"("line":12,"column":0,"fixable":true,)"), false},
      {object_replaced(R"("line":12,)", R"("line":012,)"), false},
      {object_replaced(R"("end_line":12,)", R"("end_line":-12,)"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto read = read_lint_reply(row.text);
    ASSERT_EQ(read.has_value(), row.accepted);
    if (read) {
      ASSERT_EQ(read->size(), 1u);
      // Acceptance is not enough: each variant must give the very findings of the untouched text,
      // whichever way the reader got there.
      EXPECT_EQ((*read)[0].found, results[0].found);
    }
  }
}

TEST(WorkerReply, LintReplyKeepsPathsAndKnownReasons) {
  std::vector<PerFile> files(2);
  // The first file is left without a kind, which the writer spells as null; this one gets a path
  // and a reason, written as a two-element array.
  files[1].kind.emplace("tb.vhd", testbench_named);
  files[1].found.emplace_back("tb.vhd", sample_diagnostic());
  const auto text = write_lint_reply(files);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->starts_with(R"([{"kind":null,"found":[]},{"kind":["tb.vhd","named like a testbench"],"found":[["tb.vhd",[3,7,)"))
      << *text;
  const auto read_back = read_lint_reply(*text);
  ASSERT_TRUE(read_back);
  ASSERT_EQ(read_back->size(), 2u);
  EXPECT_EQ((*read_back)[1].kind, files[1].kind);
  EXPECT_EQ((*read_back)[1].found, files[1].found);
  // A kind needs exactly two elements and a reason the reader knows. The fourth text lacks found
  // and the last has a finding with a path but nothing after it.
  for (const std::string_view bad :
       {R"([{"kind":["tb.vhd"],"found":[]}])", R"([{"kind":["a","named like a testbench","x"],"found":[]}])",
        R"([{"kind":["a","no such reason"],"found":[]}])", R"([{"kind":null}])", R"([{"found":[["a"]]}])"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(read_lint_reply(bad));
  }
  // So kind may be left out, while found may not.
  EXPECT_TRUE(read_lint_reply(R"([{"found":[]}])"));
}

TEST(WorkerReply, PathsWithoutUtf8TextMakeTheReplyFail) {
  std::vector<PerFile> files(1);
  // A lint reply is JSON, and a path with the byte FF cannot be put into it. The whole write
  // fails; the entry is not dropped or altered.
  files[0].found.emplace_back("bad\xFF.vhd", RunFinding{});
  EXPECT_FALSE(write_lint_reply(files));
  std::vector<FileResult> results(1);
  RunFinding d;
  // The byte form could carry these bytes, as it does for messages, yet the path of a related
  // place is still held to UTF-8.
  d.related.push_back(Related{"bad\xFF.vhd", 1, 1, ""});
  results[0].violations.push_back(d);
  EXPECT_FALSE(write_check_reply(results));
}

TEST(WorkerReply, IndexReplyWritesAbsentPartsAsNull) {
  Index index;
  // Present but empty, so it is written as a full object with its default members, while the unset
  // project becomes null.
  index.design = Design{};
  EXPECT_EQ(write_index_reply(index),
            R"({"project":null,"design":{"entities":{},"architectures":{},"instances":{},"complete":false}})");
  const auto read_back = read_index_reply(R"([{"packages":{},"entities":{}},null])");
  ASSERT_TRUE(read_back);
  EXPECT_TRUE(read_back->project && !read_back->design);
  // The array form needs both elements, even where they are null.
  EXPECT_FALSE(read_index_reply(R"([null])"));
  EXPECT_FALSE(read_index_reply(R"({"project":null,"design":null}x)"));
}

TEST(WorkerRequest, TwoStepStartIsKnownOnlyOnceItsIndicesAreIn) {
  // The text ends in a comma inside an open object. That lets the indices go out first and the
  // project and sources follow once they are known.
  const std::string start = write_index_first_start(std::vector<std::size_t>{5, 2, 9});
  EXPECT_EQ(start, R"({"index_first":true,"check":[5,2,9],)");
  // Every cut of the start is not yet known; the whole start, with or without more, is.
  for (std::size_t cut = 0; cut < start.size(); ++cut) {
    SCOPED_TRACE(cut);
    // Even with just the comma missing the answer is Partial, because a closing brace could still
    // follow, and that would be another kind of request, as the last group of this test shows.
    EXPECT_EQ(read_index_first_start(start.substr(0, cut)).state, IndexFirstStart::State::Partial);
  }
  for (const std::string& text : {start, start + write_index_first_rest("null", "[]")}) {
    const IndexFirstStart known = read_index_first_start(text);
    ASSERT_EQ(known.state, IndexFirstStart::State::Ready);
    EXPECT_EQ(known.indices, (std::vector<std::uint64_t>{5, 2, 9}));
    // The length tells the caller where the rest begins, and it stays the same whether or not more
    // text has already arrived.
    EXPECT_EQ(known.length, start.size());
  }
  // The two parts make one check request.
  const auto request = read_request(start + write_index_first_rest("null", "[null]"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->check, (std::vector<std::uint64_t>{5, 2, 9}));
  // The index_first key does not fill the index part: once joined, the text reads as an ordinary
  // check request.
  EXPECT_FALSE(request->index || request->lint || request->project);
  // Any other request is read the usual way.
  for (const std::string& other : {std::string(R"({"check":[5],"project":null})"), std::string(R"({"index":[1]})"),
                                   std::string(R"({"index_first":true,"check":[1 ],)"),
                                   std::string(R"({"index_first":true,"check":[1]})"), std::string("[[1],null]")}) {
    SCOPED_TRACE(other);
    // Other does not mean broken. The start is matched in the writer's exact spelling, so the one
    // space in [1 ] is enough to leave it to the general reader.
    EXPECT_EQ(read_index_first_start(other).state, IndexFirstStart::State::Other);
  }
}

TEST(WorkerReply, TwoStepHeaderIsReadOnceWholeAndTheCheckReplyFollowsIt) {
  std::vector<Index> files(2);
  files[0].project.emplace().entities["e"] = EntityInterface{{"g"}, {"p", "q"}};
  // A project that is present with nothing in it, which must come back as such and not as absent.
  files[1].project.emplace();
  const auto header = write_index_first_header(files);
  ASSERT_TRUE(header);
  for (std::size_t cut = 0; cut < header->size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(read_index_first_header(header->substr(0, cut)).state, IndexFirstHeader::State::Partial);
  }
  CheckReplyWriter writer;
  FileResult result;
  result.name = "a.vhd";
  ASSERT_TRUE(writer.add(result));
  const std::string results = writer.take();
  // The check reply follows the header with nothing between them, so the header's length is the
  // one thing that marks where it starts.
  const std::string reply = *header + results;
  const IndexFirstHeader read = read_index_first_header(reply);
  ASSERT_EQ(read.state, IndexFirstHeader::State::Ready);
  EXPECT_EQ(read.length, header->size());
  ASSERT_EQ(read.files.size(), 2u);
  EXPECT_EQ(read.files[0].project, files[0].project);
  EXPECT_EQ(read.files[1].project, files[1].project);
  EXPECT_FALSE(read.files[0].design);
  // A view into reply, with no copy made; the check reader sees the text as if no header had come
  // before it.
  const auto checked = read_check_reply(std::string_view(reply).substr(read.length));
  ASSERT_TRUE(checked);
  EXPECT_EQ(*checked, std::vector<FileResult>{result});
  // A header whose length does not end at its comma, or that is not a list of records.
  for (const std::string& bad : {std::string(R"([{"index_bytes":3,"index_first":[],"name")"),
                                 std::string(R"([{"index_bytes":2,"index_first":{},)"),
                                 std::string(R"([{"index_bytes":x)"), std::string(R"([{"name":"a.vhd")"),
                                 std::string(R"([{"index_bytes":2,"index_last":[],)")}) {
    // index_bytes counts the bytes of the list after "index_first". With 2 the list [] ends right
    // at its comma; with 3 the comma is counted in and a quote stands where the comma should be.
    // The {} has the right length but is not a list. These are Failed, not Partial, as no further
    // bytes could mend them.
    SCOPED_TRACE(bad);
    EXPECT_EQ(read_index_first_header(bad).state, IndexFirstHeader::State::Failed);
  }
}

// Feeds `text` to a stream in parts of `step` bytes, letting go of what it took, as the
// parent does with a worker's output.
CheckReplyStream::Step stream_in_parts(const std::string& text, std::size_t step, std::vector<FileResult>& out) {
  // One stream serves the whole text, since it has to remember the texts of earlier records after
  // their bytes are gone. The step must be at least 1, or a text that is not empty would never be
  // used up.
  CheckReplyStream stream;
  std::string held;
  std::size_t fed = 0;
  while (true) {
    const std::size_t next = std::min(text.size(), fed + step);
    held += text.substr(fed, next - fed);
    fed = next;
    // True in the same round that feeds the last bytes, and at once for an empty text, so the
    // stream gets at least one read that knows nothing more will come.
    const bool ended = fed == text.size();
    std::size_t consumed = 0;
    const CheckReplyStream::Step got = stream.read(held, ended, consumed, out);
    EXPECT_LE(consumed, held.size());
    // What was not consumed stays at the front and is offered again with the next part, so a
    // record cut in two is seen whole later.
    held.erase(0, consumed);
    if (got != CheckReplyStream::Step::More) return got;
    // A stream that still asks for more at the end would loop forever here. Returning More makes
    // the callers' checks fail, as they expect Done or Failed.
    if (ended) return got;
  }
}

TEST(WorkerReply, StreamedCheckReplyReadsAsTheWholeAtAnyCut) {
  std::vector<FileResult> results(4);
  results[0].name = "a.vhd";
  results[1].name = "b.vhd";
  results[1].violations.push_back(sample_diagnostic());
  results[1].output = "ab";
  results[2].name = "c.vhd";
  results[2].error = "bad";
  // Texts sent in an earlier record are named by their slots in a later one.
  results[3].name = "d.vhd";
  results[3].violations = {sample_diagnostic(), sample_diagnostic()};
  const auto text = write_check_reply(results);
  ASSERT_TRUE(text);
  // Puts the records in another order, so the texts that results[3] names by slot come right after
  // the record that sent them.
  const std::string long_text = *write_check_reply(std::vector<FileResult>{results[1], results[3], results[0]});
  for (const std::string& whole : {*text, std::string(1, '\0'), long_text}) {
    const auto expected = read_check_reply(whole);
    ASSERT_TRUE(expected);
    for (std::size_t step = 1; step <= whole.size(); ++step) {
      SCOPED_TRACE(::testing::Message() << "in parts of " << step);
      // Made anew for each step, because the stream appends the results of successive reads to it.
      std::vector<FileResult> got;
      EXPECT_EQ(stream_in_parts(whole, step, got), CheckReplyStream::Step::Done);
      EXPECT_EQ(got, *expected);
    }
  }
  // What the whole-text reader refuses, the stream refuses, however the text is cut.
  for (const std::string& bad : {text->substr(0, text->size() / 2), *text + ",", *text + std::string(1, '\0'),
                                 std::string("[]"), std::string(""), std::string("\x03\x01x\x05")}) {
    // "[]" is refused because its first byte reads as a record length of 91 with a single byte
    // behind it. The last text holds a record that claims five findings and has no bytes left for
    // them.
    EXPECT_FALSE(read_check_reply(bad)) << bad;
    // The last step is larger than the text, which feeds it in one part and stays above zero for
    // the empty one.
    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, bad.size() + 1}) {
      SCOPED_TRACE(::testing::Message() << bad << " in parts of " << step);
      std::vector<FileResult> got;
      // In parts of one byte the end mark arrives before the extra byte after it, so the stream
      // may not answer Done at the mark; it has to wait until it is told that the input has ended.
      EXPECT_EQ(stream_in_parts(bad, step, got), CheckReplyStream::Step::Failed);
    }
  }
}

}  // namespace
}  // namespace dulko::workers
