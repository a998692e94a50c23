#pragma once
// Help topics: an address is the help file below the installation folder's
// Help folder, "::/" and the topic page. Opening it shows the page when the
// help file is installed, else a message says that help is not installed.
#include <string>

class QWidget;

namespace platform {

// installDir + "/Help/" + helpFile + "::/" + page
std::string HelpTopicAddress(const std::string& installDir, const std::string& helpFile, const std::string& page);

// Returns true when the page could be opened.
bool ShowHelpTopic(const std::string& address, QWidget* owner = nullptr);

} // namespace platform
