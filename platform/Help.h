#pragma once
// Help topics. The dialogs address a topic as a help book below the
// installation folder's Help folder, "::/" and the topic page:
//   /opt/torvane/Help/Plenwork.chm::/ProgFind.htm
// The books are folders of plain HTML pages: the book "X.chm" is the folder
// Help/X and its page "Y.htm" the file Help/X/Y.htm. An address without a page
// opens the book's contents page. ShowHelpTopic opens the page in the help
// window (HelpWindow.h), or says what is missing: the Help folder, the book or
// the page.
#include <string>

class QWidget;

namespace platform {

// installDir + "/Help/" + helpFile + "::/" + page
std::string HelpTopicAddress(const std::string& installDir, const std::string& helpFile, const std::string& page);

// The page every book opens with when the address names none.
inline constexpr const char* kHelpContentsPage = "contents.htm";

// The folder below Help that holds the book a dialog names.
std::string HelpBookFolder(const std::string& helpFile);

// Where an address leads.
struct HelpTopicLookup {
    enum class Status { Found, NoHelpFolder, NoBook, NoPage };
    Status status = Status::NoHelpFolder;
    std::string book;     // the help file as the address names it ("Plenwork.chm")
    std::string page;     // the page, contents.htm where the address names none
    std::string fragment; // the part after '#' in the page, if any
    std::string path;     // the page file found, or the folder or file that is missing
};

// Resolves an address against the installed pages; names are matched
// whatever their case, as the installation's other files are.
HelpTopicLookup LookUpHelpTopic(const std::string& address);

// The message that says what is missing (empty when the page was found).
std::string HelpMissingText(const HelpTopicLookup& lookup);

// Opens the page in the help window; where it is missing, a message names
// what is missing. Returns true when the page was opened.
bool ShowHelpTopic(const std::string& address, QWidget* owner = nullptr);

} // namespace platform
