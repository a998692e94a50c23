#include "platform/Help.h"

#include "platform/HelpWindow.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"

#include <array>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Books that the programs name but that are another name for an installed
// book (the name without ".chm" is the folder of every other book):
// - "MacroLibrary.chm": Help > Macro-Program Library Reference names the
//   macro-program library's book without a page; that book is "ovra", one page
//   per macro-program, opened at its contents.
// - "vedidide.chm": the program editor's book, named by the Register Custom
//   Macro dialog; its page stands in the workbench's book beside the other
//   pages of the program windows.
// The workbench's book "Plenwork.chm" also serves the builder, whose Help >
// Contents opens its page "LDF.htm".
constexpr std::array<std::pair<const char*, const char*>, 2> kBookAliases{{
    {"MacroLibrary", "ovra"},
    {"vedidide", "Plenwork"},
}};

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

std::string HelpTopicAddress(const std::string& installDir, const std::string& helpFile, const std::string& page)
{
    return installDir + "/Help/" + helpFile + "::/" + page;
}

std::string HelpBookFolder(const std::string& helpFile)
{
    std::string stem = fs::path(helpFile).stem().string();
    for (const auto& [name, folder] : kBookAliases)
        if (SameTextNoCase(stem, name)) return folder;
    return stem;
}

HelpTopicLookup LookUpHelpTopic(const std::string& address)
{
    HelpTopicLookup lookup;
    const auto sep = address.find("::/");
    const std::string file = address.substr(0, sep);
    std::string page = sep == std::string::npos ? std::string() : address.substr(sep + 3);
    if (const auto hash = page.find('#'); hash != std::string::npos) {
        lookup.fragment = page.substr(hash + 1);
        page.erase(hash);
    }
    lookup.page = page.empty() ? kHelpContentsPage : page;
    const fs::path bookFile(file);
    lookup.book = bookFile.filename().string();

    const fs::path helpDir = bookFile.parent_path();
    const std::string help = ResolvePath(helpDir.parent_path().string(), helpDir.filename().string());
    if (file.empty() || lookup.book.empty() || !IsDirectory(help)) {
        lookup.path = file;
        return lookup;
    }
    const std::string book = ResolvePath(help, HelpBookFolder(lookup.book));
    if (!IsDirectory(book)) {
        lookup.status = HelpTopicLookup::Status::NoBook;
        lookup.path = book;
        return lookup;
    }
    lookup.path = ResolvePath(book, lookup.page);
    lookup.status = IsFile(lookup.path) ? HelpTopicLookup::Status::Found : HelpTopicLookup::Status::NoPage;
    return lookup;
}

std::string HelpMissingText(const HelpTopicLookup& lookup)
{
    using S = HelpTopicLookup::Status;
    switch (lookup.status) {
    case S::Found: return {};
    case S::NoHelpFolder: return "Help is not installed.\n" + lookup.path;
    case S::NoBook: return "The help book " + lookup.book + " is not installed.\n" + lookup.path;
    case S::NoPage: return "The help page " + lookup.page + " is missing.\n" + lookup.path;
    }
    return {};
}

bool ShowHelpTopic(const std::string& address, QWidget* owner)
{
    const HelpTopicLookup lookup = LookUpHelpTopic(address);
    if (lookup.status != HelpTopicLookup::Status::Found) {
        ShowMessage(HelpMissingText(lookup), {}, MB_OK | MB_ICONINFORMATION, owner);
        return false;
    }
    OpenHelpPage(lookup.path, lookup.fragment);
    return true;
}

} // namespace platform
