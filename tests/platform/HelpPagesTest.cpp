// The help pages that are installed with the programs: every topic that the
// code asks for has its page, every link between the pages leads somewhere,
// and the contents and index reach every page.
#include "platform/Help.h"

#include "tests/platform/SourceTree.h"
#include "tests/support/HelpPageMarks.h"
#include "tests/support/HelpPageMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::HelpTopicLookup;

namespace {

const fs::path kSource = TORVANE_SOURCE_DIR;
// The installed Help folder's source: the data folder stands for the
// installation folder.
const fs::path kData = kSource / "data";
const fs::path kHelp = kData / "Help";

// The macro-program library's pages are written apart from the workbench's;
// where they are not in this tree, what leads to them is not checked.
bool HasMacroLibraryBook() { return fs::exists(kHelp / "ovra" / platform::kHelpContentsPage); }

std::string ReadFile(const fs::path& path) { return testsupport::TempDir::Read(path.string()); }

// The code of a source file without its line comments, which may name
// pages as examples.
std::string CodeOf(const std::string& text)
{
    // Copies the text character by character and drops only what follows // outside a literal, so
    // "a//b" in quotes stays whole. Block comments are copied like code.
    std::string code;
    char quote = 0;  // the quote of the literal we are in, if any
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            code += c;
            // The escaped character is copied at once, so the quote in \" does not end the
            // literal. A newline does end it: a lone apostrophe, as in 1'000, affects the reading
            // of its own line and not of the rest of the file.
            if (c == '\\' && i + 1 < text.size()) code += text[++i];
            else if (c == quote || c == '\n') quote = 0;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else {
            // The skip above stops before the newline, which then comes through here and is kept,
            // so the next line is not joined to the code before the comment.
            if (c == '"' || c == '\'') quote = c;
            code += c;
        }
    }
    return code;
}

// What the code's literals name, each once however many files name it. A numbered page is held by
// its prefix alone, since its number is known only when the program runs.
struct TopicsInCode {
    std::set<std::string> pages;          // "ProgFind.htm"
    std::set<std::string> books;          // "Plenwork.chm"
    std::set<std::string> numberedPages;  // "ProgCutWizard" of "ProgCutWizard" + n + ".htm"
};

TopicsInCode ScanTopics()
{
    // A bare file name is wanted: a literal with a slash or backslash in it is passed over, and so
    // is a plain ".htm", as the pattern needs at least one character before the dot.
    static const std::regex page(R"re("([^"\\/]+\.htm)")re");
    static const std::regex book(R"re("([^"\\/]+\.chm)")re");
    // The [^;]*? keeps the match within one statement, so a prefix is not paired with the ".htm"
    // of a later one.
    static const std::regex numbered(R"re("([A-Za-z]*)"\s*\+\s*std::to_string\([^;]*?\+\s*"\.htm")re");
    TopicsInCode topics;
    for (const fs::path& file : testsupport::ProgramSourceFiles()) {
        const std::string text = CodeOf(ReadFile(file));
        // The matches point into text, so it has to be a named variable that lives through the
        // three loops, not a temporary.
        for (std::sregex_iterator it(text.begin(), text.end(), page), end; it != end; ++it)
            topics.pages.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), book), end; it != end; ++it)
            topics.books.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), numbered), end; it != end; ++it)
            topics.numberedPages.insert((*it)[1]);
    }
    return topics;
}

// Asserts nothing itself: the caller compares the status and passes the whole result to
// HelpMissingText for the wording of the failure.
HelpTopicLookup Look(const std::string& book, const std::string& page)
{
    return platform::LookUpHelpTopic(platform::HelpTopicAddress(kData.string(), book, page));
}

bool UsesMacroLibraryBook(const std::string& book) { return platform::HelpBookFolder(book) == "ovra"; }

// The macro-programs of the bundled library: "9100" of Macros/Sources/O9100.mac.
std::vector<std::string> LibraryMacroNumbers()
{
    std::vector<std::string> numbers;
    // The whole file name must match, in either case: O9100.mac and o9100.MAC both give 9100,
    // while O9100.mac.bak gives nothing.
    static const std::regex source(R"re([Oo](\d+)\.[Mm][Aa][Cc])re");
    for (const auto& entry : fs::directory_iterator(kData / "Macros" / "Sources")) {
        std::smatch m;
        // m keeps iterators into the string it matched, so the name needs a variable that is still
        // there when m[1] is read.
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, source)) numbers.push_back(m[1]);
    }
    // A directory is listed in no fixed order; sorting makes failures come in the same order on
    // each run. The numbers are strings and sort as text, 10000 before 9100.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<fs::path> HelpPages() { return testsupport::HelpPageFiles(); }

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A % with fewer than two characters after it is copied as it is. Otherwise the two are
        // read as a hex number: %20 gives 32, a space, so PE%20Registering%20Custom%20Macro.htm
        // names the file that has spaces in its name. std::stoi throws if the first of them is no
        // number.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One reference out of a page. The fragment is empty when the reference names no anchor.
struct Link {
    fs::path target;       // the file it leads to
    std::string fragment;  // the anchor in it, if any
};

// The links and pictures of a page that stay inside the help.
std::vector<Link> LocalLinks(const fs::path& page)
{
    static const std::regex attribute(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    static const std::regex scheme(R"re(^[A-Za-z][A-Za-z0-9+.-]*:)re");
    const std::string text = ReadFile(page);
    std::vector<Link> links;
    for (std::sregex_iterator it(text.begin(), text.end(), attribute), end; it != end; ++it) {
        std::string ref = (*it)[1];
        // A scheme such as https: or mailto: leads out of the help, so these references are
        // dropped unchecked.
        if (std::regex_search(ref, scheme)) continue;
        Link link;
        // The anchor is cut off before the name is decoded, so a # written as %23 stays part of
        // the file name.
        if (const auto hash = ref.find('#'); hash != std::string::npos) {
            link.fragment = ref.substr(hash + 1);
            ref.erase(hash);
        }
        // A reference that is only an anchor, such as #top, leads to the page itself. Others start
        // from the page's folder: on a page of Plenwork, ../ovra/x.htm becomes
        // Plenwork/../ovra/x.htm and then ovra/x.htm. Callers compare targets by their spelling,
        // so the .. must be resolved here.
        link.target = ref.empty() ? page : (page.parent_path() / PercentDecoded(ref)).lexically_normal();
        links.push_back(link);
    }
    return links;
}

bool HasAnchor(const fs::path& page, const std::string& anchor)
{
    // Searches the raw text for the exact spelling, letter case and double quotes included; an
    // anchor written as name='top' is not found.
    const std::string text = ReadFile(page);
    return text.find("name=\"" + anchor + "\"") != std::string::npos ||
           text.find("id=\"" + anchor + "\"") != std::string::npos;
}

std::set<fs::path> LinkedFrom(const fs::path& page)
{
    // Anchors are dropped and repeated links fall together, which leaves the files the page leads
    // to. The page itself is among them when it links to an anchor of its own.
    std::set<fs::path> targets;
    for (const Link& link : LocalLinks(page)) targets.insert(link.target);
    return targets;
}

// Every text the programs can show: the literals of their sources and of
// the string table.
std::vector<std::string> ProgramTexts()
{
    std::vector<fs::path> files = testsupport::ProgramSourceFiles();
    for (const auto& entry : fs::directory_iterator(kSource / "platform" / "strings"))
        if (entry.path().extension() == ".inc") files.push_back(entry.path());
    // StringLiterals joins neighbouring literals, so a message split over several source lines is
    // one text here and can be searched as a whole.
    std::vector<std::string> texts;
    for (const fs::path& file : files)
        for (std::string& literal : testsupport::StringLiterals(ReadFile(file))) texts.push_back(std::move(literal));
    return texts;
}

} // namespace

TEST(HelpPages, EveryTopicTheCodeNamesHasItsPage)
{
    const TopicsInCode topics = ScanTopics();
    // The scan finds the dialogs' topics, not an empty tree.
    ASSERT_GE(topics.pages.size(), 40u);
    // These two show that the scan also finds books, and pages with spaces in their names.
    ASSERT_TRUE(topics.books.contains("Plenwork.chm"));
    ASSERT_TRUE(topics.pages.contains("PE Registering Custom Macro.htm"));

    // A page literal belongs to the workbench's book (the register-macro page
    // of the editor's book included, which stands in it).
    for (const std::string& page : topics.pages) {
        const HelpTopicLookup found = Look("Plenwork.chm", page);
        EXPECT_EQ(found.status, HelpTopicLookup::Status::Found) << platform::HelpMissingText(found);
    }
    // A book named without a page opens its contents.
    for (const std::string& book : topics.books) {
        if (UsesMacroLibraryBook(book) && !HasMacroLibraryBook()) continue;
        const HelpTopicLookup found = Look(book, "");
        EXPECT_EQ(found.status, HelpTopicLookup::Status::Found) << platform::HelpMissingText(found);
    }
}

TEST(HelpPages, EveryNumberedTopicHasItsPages)
{
    // Pages that the code names by a number: the cutting wizard's five steps
    // and one page per macro-program of the library. A new kind of numbered
    // topic must be added here.
    const TopicsInCode topics = ScanTopics();
    // The comparison is exact, so a prefix that is new in the code, or gone from it, fails here.
    // The o belongs to the macro-program library: O9100.mac needs the page o9100.htm.
    EXPECT_EQ(topics.numberedPages, (std::set<std::string>{"ProgCutWizard", "o"}));
    for (int step = 1; step <= 5; ++step) {
        const HelpTopicLookup found = Look("Plenwork.chm", "ProgCutWizard" + std::to_string(step) + ".htm");
        EXPECT_EQ(found.status, HelpTopicLookup::Status::Found) << platform::HelpMissingText(found);
    }
    // GTEST_SKIP leaves the test at once, so the wizard's pages, which do not depend on the
    // library, are checked before it.
    if (!HasMacroLibraryBook()) GTEST_SKIP() << "the macro-program library's pages are not in this tree";
    const auto numbers = LibraryMacroNumbers();
    // With no macro-programs found, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(numbers.empty());
    for (const std::string& number : numbers) {
        const HelpTopicLookup found = Look("ovra.chm", "o" + number + ".htm");
        EXPECT_EQ(found.status, HelpTopicLookup::Status::Found) << platform::HelpMissingText(found);
    }
}

TEST(HelpPages, EveryLinkBetweenPagesResolves)
{
    const auto pages = HelpPages();
    ASSERT_FALSE(pages.empty());
    const fs::path library = kHelp / "ovra";
    for (const fs::path& page : pages) {
        for (const Link& link : LocalLinks(page)) {
            // This compares text, and relies on LocalLinks having resolved any .. in the target.
            if (!HasMacroLibraryBook() && link.target.string().starts_with(library.string())) continue;
            EXPECT_TRUE(fs::is_regular_file(link.target)) << page << " links to missing " << link.target;
            // A missing file has been reported just above, so its anchor is not looked for as
            // well.
            if (!link.fragment.empty() && link.target.extension() == ".htm" && fs::exists(link.target)) {
                EXPECT_TRUE(HasAnchor(link.target, link.fragment))
                    << page << " links to missing anchor #" << link.fragment << " of " << link.target;
            }
        }
    }
}

TEST(HelpPages, ContentsAndIndexReachEveryPage)
{
    // The workbench's pages are on its contents and its index; a page of
    // another book on the index or on its own book's contents.
    const fs::path book = kHelp / "Plenwork";
    const auto contents = LinkedFrom(book / "contents.htm");
    const auto index = LinkedFrom(book / "index.htm");
    for (const fs::path& page : HelpPages()) {
        const std::string name = page.filename().string();
        if (page.parent_path() == book) {
            // Each list is excused only from naming itself, so contents.htm must link index.htm
            // and index.htm must link contents.htm.
            if (name != "contents.htm") {
                EXPECT_TRUE(contents.contains(page)) << "contents misses " << page;
            }
            if (name != "index.htm") {
                EXPECT_TRUE(index.contains(page)) << "index misses " << page;
            }
        } else if (name != platform::kHelpContentsPage) {
            // The contents page is taken from the page's own folder, so the contents of one book
            // cannot vouch for a page of another.
            const auto own = LinkedFrom(page.parent_path() / platform::kHelpContentsPage);
            EXPECT_TRUE(index.contains(page) || own.contains(page)) << "neither index nor contents reach " << page;
        } else {
            // The contents page is the way into another book, so a link from inside that book does
            // not count: the workbench's index must name it.
            EXPECT_TRUE(index.contains(page)) << "index misses " << page;
        }
    }
}

TEST(HelpPages, PagesShareTheStyleAndTheWorkbenchPagesHaveTitles)
{
    // The help window's caption is the page's title.
    static const std::regex title(R"re(<title>[^<]+</title>)re");
    for (const fs::path& page : HelpPages()) {
        const std::string text = ReadFile(page);
        // The relative link fits a page one folder below Help; a page deeper down would need
        // another spelling and fail here.
        EXPECT_NE(text.find("href=\"../help.css\""), std::string::npos) << page;
        if (page.parent_path() == kHelp / "Plenwork") {
            EXPECT_TRUE(std::regex_search(text, title)) << page;
        }
    }
}

TEST(HelpPages, MenuPathsCommandsAndKeysStandInTheirMarks)
{
    // The programs' menu tests check what the marks say (HelpPageMarks.h);
    // a path or key written outside them would escape that check.
    std::size_t mentions = 0, keys = 0;
    for (const fs::path& page : HelpPages()) {
        const testsupport::HelpPageMarks marks = testsupport::ReadHelpPageMarks(page);
        for (const std::string& fault : marks.faults) ADD_FAILURE() << fault;
        // A command followed by its key gives two mentions, one without the key and one with it,
        // so the keys are counted apart.
        mentions += marks.mentions.size();
        for (const auto& mention : marks.mentions) keys += mention.key.empty() ? 0 : 1;
    }
    // A reader that recognised no marks could report no faults either; these floors catch that.
    EXPECT_GT(mentions, 150u);
    EXPECT_GT(keys, 60u);
}

TEST(HelpPages, TheMarksReaderFindsWhatEscapesIt)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "Book");
    const fs::path page = dir.Path() / "Book" / "Page.htm";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the reader opens it.
    std::ofstream(page) << R"(<html><head><meta name="program" content="Lexwright"></head><body>
<p>Use <span class="menu">File &gt;
Open...</span> (<kbd>Ctrl+O</kbd>) or <span class="cmd">Save</span>, <kbd>Ctrl+S</kbd>; in the workbench
<span class="menu" data-program="Plenwork">Tools &gt; Cutting Wizard...</span>.</p>
<p>Then press <kbd>F5</kbd>, or choose Edit &gt; Delete (Ctrl+Del).</p>
<p><code>IF [#1 GT 0] &gt; F2</code> <kbd class="key">F1</kbd> <span class="menu">Tools</span>
<span class="cmd" data-program="Drovet">Run</span></p></body></html>)";
    const testsupport::HelpPageMarks marks = testsupport::ReadHelpPageMarks(page);
    std::vector<std::string> said;
    for (const auto& m : marks.mentions) {
        std::string text = m.program + ":";
        for (const auto& part : m.command) text += " [" + part + "]";
        said.push_back(text + (m.key.empty() ? "" : " " + m.key));
    }
    // The line break inside the File mark reads as a space. A data-program holds for its own mark
    // alone, so the later Tools is Lexwright's again.
    EXPECT_EQ(said, (std::vector<std::string>{"Lexwright: [File] [Open...]", "Lexwright: [File] [Open...] Ctrl+O",
                                              "Lexwright: [Save]", "Lexwright: [Save] Ctrl+S",
                                              "Plenwork: [Tools] [Cutting Wizard...]", "Lexwright: [Tools]",
                                              "Drovet: [Run]"}));
    // F5 stands in a new paragraph and takes none of the commands before it. A faulty mark can
    // still be a mention: Tools and Drovet's Run are in both lists. The code element and the kbd
    // of class "key" give neither a mention nor a fault.
    EXPECT_EQ(marks.faults, (std::vector<std::string>{
                                "Book/Page.htm: the key F5 follows no command",
                                "Book/Page.htm: a menu path outside a menu mark: , or choose Edit > Delete (Ctrl+Del).",
                                "Book/Page.htm: a key outside a key mark: Ctrl+Del",
                                "Book/Page.htm: menu mark without a path: Tools",
                                "Book/Page.htm: no program Drovet"}));
}

TEST(HelpPages, TheMarksReaderReadsWhatPagesSayOfFields)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "Book");
    const fs::path page = dir.Path() / "Book" / "Page.htm";
    std::ofstream(page) << R"(<html><body><table>
<tr><td>Width</td><td><span class="unit" data-field="Cutting width">%</span>,
<span class="limits" data-field="Cutting width">1 to
100</span></td></tr>
<tr><td>Offset</td><td><span class="limits" data-field="Offset Value" data-when="Offset">above 0</span></td></tr>
<tr><td>Depth</td><td><span class="limits">0 or more</span>, <span class="limits" data-field="Depth">deep</span>,
<span class="unit" data-field="Depth"></span></td></tr></table></body></html>)";
    const testsupport::HelpPageMarks marks = testsupport::ReadHelpPageMarks(page);
    std::vector<std::string> said;
    // A claim without a field leaves its place empty, hence the space before the colon in
    // "Page.htm : 0 or more"; an empty unit leaves a space at the end.
    for (const auto& c : marks.claims)
        said.push_back(c.page + " " + c.field + (c.when.empty() ? "" : " when " + c.when) + (c.unit ? " unit " : ": ") +
                       c.said);
    EXPECT_EQ(said, (std::vector<std::string>{"Book/Page.htm Cutting width unit %", "Book/Page.htm Cutting width: 1 to 100",
                                              "Book/Page.htm Offset Value when Offset: above 0",
                                              "Book/Page.htm : 0 or more", "Book/Page.htm Depth: deep",
                                              "Book/Page.htm Depth unit "}));
    // The three faulty claims are in the list above as well: the reader reports them but does not
    // drop them.
    EXPECT_EQ(marks.faults, (std::vector<std::string>{"Book/Page.htm: a field's limits without the field: 0 or more",
                                                      "Book/Page.htm: limits that say no range: deep",
                                                      "Book/Page.htm: an empty unit of Depth"}));
}

TEST(HelpPages, LimitsAreProbedAtTheirBoundsAndOneStepBeyond)
{
    // A + marks a value the field must take and a - one it must refuse, so "--1" is a refused -1.
    // Limits that cannot be read give an empty list here, which is why the last loop asks
    // LimitProbes directly.
    const auto probes = [](const std::string& limits) {
        std::vector<std::string> said;
        for (const auto& p : testsupport::LimitProbes(limits).value_or(std::vector<testsupport::LimitProbe>{}))
            said.push_back((p.taken ? "+" : "-") + p.value);
        return said;
    };
    using Said = std::vector<std::string>;
    EXPECT_EQ(probes("1 to 255"), (Said{"+1", "-0", "+255", "-256"}));
    // The step is one unit of the bound's last decimal: 359.999 goes up by 0.001 to 360.000, and
    // in "below 2.5" the step of 0.1 leads to 2.4.
    EXPECT_EQ(probes("0.001 to 359.999"), (Said{"+0.001", "-0.000", "+359.999", "-360.000"}));
    // The pages write a minus as U+2212.
    EXPECT_EQ(probes("\xE2\x88\x92" "360 to 360"), (Said{"+-360", "--361", "+360", "-361"}));
    EXPECT_EQ(probes("0 or more"), (Said{"+0", "--1"}));
    // An open bound is refused itself and the value one step inside is taken, the reverse of a
    // closed bound.
    EXPECT_EQ(probes("Above 0"), (Said{"-0", "+1"}));
    EXPECT_EQ(probes("10 or less"), (Said{"+10", "-11"}));
    EXPECT_EQ(probes("below 2.5"), (Said{"-2.5", "+2.4"}));
    EXPECT_EQ(probes("not 0"), (Said{"-0", "+-1", "+1"}));
    // A whole number adds one refused fraction, 0.5, to the probes of its range. Where both bounds
    // are equal, as in the next case, 1 is probed twice, once for each end.
    EXPECT_EQ(probes("whole number, 0 or more"), (Said{"+0", "--1", "-0.5"}));
    EXPECT_EQ(probes("whole number, 1 to 1"), (Said{"+1", "-0", "+1", "-2", "-0.5"}));
    // None of these gives a range to probe: no number at all, bounds in reverse order, a fraction
    // as the bound of a whole number, a number in words, a unit left in the text.
    for (const char* none : {"", "drawing units", "100 to 1", "whole number, 0.5 or more", "above zero", "1 to 100 mm"})
        EXPECT_FALSE(testsupport::LimitProbes(none)) << none;
}

TEST(HelpPages, AReferenceToADialogsPageLeadsToThatPage)
{
    // "the General page of <a href=...>Procedure Properties</a>" must lead to
    // the page titled "Procedure Properties: General", not to another page
    // of the dialog; the page that is itself that page may link the dialog's
    // first page.
    static const std::regex reference(R"re(the ([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*) page of <a href="([^"#]+)">([^<]+)</a>)re");
    static const std::regex title(R"re(<title>([^<]*)</title>)re");
    // A page without a title gives an empty string, which equals no wanted title, as that holds at
    // least the colon.
    const auto titleOf = [](const fs::path& page) {
        const std::string text = ReadFile(page);
        std::smatch m;
        return std::regex_search(text, m, title) ? m[1].str() : std::string();
    };
    int references = 0;
    for (const fs::path& page : HelpPages()) {
        const std::string text = ReadFile(page);
        for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
            // Group 3 is the link's text and group 1 the page's name: "Procedure Properties" and
            // "General" make "Procedure Properties: General".
            const std::string wanted = (*it)[3].str() + ": " + (*it)[1].str();
            // On the wanted page itself the link is neither checked nor counted.
            if (titleOf(page) == wanted) continue;
            ++references;
            // The pattern admits no # in the address, so group 2 is the file name alone and needs
            // no anchor cut off.
            const fs::path target = (page.parent_path() / PercentDecoded((*it)[2].str())).lexically_normal();
            EXPECT_EQ(titleOf(target), wanted) << page << " sends \"" << (*it)[0].str() << "\" to " << target;
        }
    }
    EXPECT_GT(references, 40);
}

TEST(HelpPages, TheSourceReaderJoinsLiteralsAndReadsEscapes)
{
    const std::string source = R"src(// "a comment"
ShowMessage("Tool number %d used by task '%s' "
            /* between */ "cannot be found.\r\nAdd it?", '"', 'x', 1'000);
const char* raw = R"x(a "raw" one)x";  /* "not this" */ f("last");)src";
    // The \r\n inside the message becomes one space, and a comment between two literals does not
    // part them. The quote in '"' opens no text, and the apostrophe in 1'000 no character.
    EXPECT_EQ(testsupport::StringLiterals(source), (std::vector<std::string>{
                                          "Tool number %d used by task '%s' cannot be found. Add it?",
                                          "a \"raw\" one", "last"}));
    // The dots and the single letters a and b stand for filled-in values, so the text is cut
    // there. The caption comes first, as a part of its own; the short scraps left over, such as
    // the "to" between a and b, are not kept.
    EXPECT_EQ(testsupport::MessageFixedParts("'...' is out of range: it must be from a to b. (caption \"Input Error\")"),
              (std::vector<std::string>{"Input Error", "' is out of range: it must be from "}));
    // A slash between spaces parts two messages that are quoted together.
    EXPECT_EQ(testsupport::MessageFixedParts("Please specify contour name. / Task name cannot contain '&' character"),
              (std::vector<std::string>{"Please specify contour name.", "Task name cannot contain '&' character"}));
}

TEST(HelpPages, EveryMessageAPageQuotesIsTheProgramsText)
{
    // A page that quotes a message the program words otherwise, or never
    // shows, sends the reader looking for a text that does not come.
    const std::vector<std::string> texts = ProgramTexts();
    ASSERT_GT(texts.size(), 1000u);
    std::size_t quoted = 0;
    for (const fs::path& page : HelpPages()) {
        for (const std::string& message : testsupport::QuotedMessages(page)) {
            ++quoted;
            // Each part must lie whole within one text, but two parts may come from different
            // texts, as a caption and its message do.
            for (const std::string& part : testsupport::MessageFixedParts(message)) {
                const bool found = std::any_of(texts.begin(), texts.end(), [&part](const std::string& text) {
                    return text.find(part) != std::string::npos;
                });
                EXPECT_TRUE(found) << page.filename() << " quotes \"" << message << "\": no text of the program holds \""
                                   << part << "\"";
            }
        }
    }
    EXPECT_GT(quoted, 100u);
}

TEST(HelpPages, APageTeachingSelectNextEntitySaysItNeedsTwoEntities)
{
    // With fewer than two entities the command only says that it needs two:
    // a paragraph or item that tells how it takes the connected entity says
    // so too.
    const std::string command = "Select Next Entity</span>";
    std::size_t taught = 0;
    for (const fs::path& page : HelpPages()) {
        const std::string text = ReadFile(page);
        for (std::size_t at = text.find(command); at != std::string::npos; at = text.find(command, at + 1)) {
            // Only a mark closely followed by its key counts as teaching the command. The key's
            // own mark takes 13 of the 24 characters, which leaves at most 11 before it; " (" uses
            // two.
            if (text.substr(at + command.size(), 24).find("<kbd>F8</kbd>") == std::string::npos) continue;
            // The nearest opening tag before the command and the nearest closing tag after it
            // bound the passage, so a paragraph inside a list item is taken alone. Where there is
            // none, the start or end of the page serves instead.
            std::size_t begin = 0, finish = text.size();
            for (const char* open : {"<p", "<li", "<dd"})
                if (const std::size_t b = text.rfind(open, at); b != std::string::npos) begin = std::max(begin, b);
            for (const char* close : {"</p>", "</li>", "</dd>"})
                if (const std::size_t e = text.find(close, at); e != std::string::npos) finish = std::min(finish, e);
            ++taught;
            const std::string content = text.substr(begin, finish - begin);
            EXPECT_NE(content.find("two"), std::string::npos) << page.filename() << ": " << content;
        }
    }
    // If the pages came to mark the command or its key differently, the loop would match nothing;
    // this floor makes that fail.
    EXPECT_GE(taught, 4u);
}
