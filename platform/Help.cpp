#include "platform/Help.h"

#include "platform/MessageService.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace platform {

std::string HelpTopicAddress(const std::string& installDir, const std::string& helpFile, const std::string& page)
{
    return installDir + "/Help/" + helpFile + "::/" + page;
}

bool ShowHelpTopic(const std::string& address, QWidget* owner)
{
    const auto sep = address.find("::/");
    const std::string file = address.substr(0, sep);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        ShowMessage("Help is not installed.\n" + file, {}, MB_OK | MB_ICONINFORMATION, owner);
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

} // namespace platform
