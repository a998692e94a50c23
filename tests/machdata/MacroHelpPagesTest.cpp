// The macro-program library's help pages (Help/ovra): every standard
// macro-program has its page, the page's table names the values of the
// macro-program's description in the same order, and the pictures the pages
// show lie beside them.
#include "machdata/MacroDescription.h"
#include "machdata/MacrosDataModule.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the help pages in the source tree against the macro-program library and against the macro
// source files. One test walks the library's records and compares each page's heading and table
// letters with the record's number and description. The other starts from the source file names,
// then scans the pages themselves for pictures and links whose targets must exist. PageName ties a
// number to its page in both, and the pages are read as plain text with regular expressions, so
// the checks depend on their exact markup.
const fs::path kPages = fs::path(TORVANE_SOURCE_DIR) / "data/Help/ovra";

std::string PageName(int number) { return "o" + std::to_string(number) + ".htm"; }

// The first cells of the page's table rows: the letters of its values.
std::string TableLetters(const std::string& page)
{
    // Only a row opening with exactly this markup and a single capital letter counts. A row
    // written in any other way is skipped, and its letter is then missing from the comparison.
    static const std::regex row(R"(<tr><td valign="top">([A-Z])</td>)");
    std::string letters;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
        letters += (*it)[1].str();
    return letters;
}

// Returns the first capture group of each match, so the pattern must contain one.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

} // namespace

TEST(MacroHelpPages, EachLibraryMacroProgramHasAPageNamingItsValuesInOrder)
{
    testsupport::TempDir dir;
    // The module opens a copy, which keeps the source tree as it is.
    fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data/Macros", dir.Path() / "Macros", fs::copy_options::recursive);
    TMacrosDataModule module(nullptr, dir.Path().string());
    machdata::Table& macros = *module.MacrosTable;
    ASSERT_GT(macros.RecordCount(), 0);
    for (macros.First(); !macros.Eof(); macros.Next()) {
        const int number = module.MacrosTableNumber->AsInteger();
        SCOPED_TRACE(number);
        const fs::path page = kPages / PageName(number);
        ASSERT_TRUE(fs::exists(page));
        const std::string text = testsupport::TempDir::Read(page.string());
        // The space after the number is part of the match, so a heading that merely begins with
        // the same digits does not pass.
        EXPECT_NE(text.find("<h1>O" + std::to_string(number) + " "), std::string::npos);
        std::string letters;
        for (const auto& param : machdata::MacroDescriptionParams(module.MacrosTableDescription->AsString()))
            letters += param.letter;
        EXPECT_EQ(TableLetters(text), letters);
    }
}

TEST(MacroHelpPages, EverySourceHasItsPageAndEveryPictureAndPageLinkLiesBesideIt)
{
    // The number goes through stoi before the page name is built, so leading zeros in a source's
    // name are dropped: O0012.Mac would ask for o12.htm.
    static const std::regex source(R"(O(\d+)\.Mac)", std::regex::icase);
    std::set<std::string> pages;
    for (const auto& entry : fs::directory_iterator(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/Sources")) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, m, source)) continue;
        const std::string page = PageName(std::stoi(m[1].str()));
        EXPECT_TRUE(fs::exists(kPages / page)) << name;
        pages.insert(page);
    }
    // Without any source found, the contents check at the end would loop over nothing and pass.
    ASSERT_FALSE(pages.empty());

    // Pictures and the links between the library's own pages stay inside
    // its folder; the contents page names every page.
    static const std::regex image(R"(<img src="([^"]+)\")");
    // Links to other places do not match this pattern and are left unchecked.
    static const std::regex link(R"(<a href="(o\d+\.htm|contents\.htm)\")");
    for (const auto& entry : fs::directory_iterator(kPages)) {
        if (entry.path().extension() != ".htm") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = testsupport::TempDir::Read(entry.path().string());
        for (const std::string& src : Matches(text, image)) EXPECT_TRUE(fs::exists(kPages / src)) << src;
        for (const std::string& href : Matches(text, link)) EXPECT_TRUE(fs::exists(kPages / href)) << href;
    }
    const std::string contents = testsupport::TempDir::Read((kPages / "contents.htm").string());
    for (const std::string& page : pages)
        EXPECT_NE(contents.find("<a href=\"" + page + "\">"), std::string::npos) << page;
}
