/*
 * Keeps the paths in memory, newest first, and mirrors them to the registry and to menu items.
 * AddFile and RemoveFile change only files_; Save, also run by the destructor, writes it out. Each
 * change ends by resizing to Capacity, so Save can index every place. A menu follows a change only
 * when ShowRecentFileItems is called again.
 */
#include "shell/RecentFiles.h"

#include "platform/Registry.h"
#include "platform/TextUtil.h"
#include "platform/SettingsKey.h"

#include <QAction>

#include <algorithm>

namespace {

std::string ValueName(int index) { return "MRU" + std::to_string(index + 1); }

} // namespace

TMruFileList::TMruFileList(std::string subKey)
{
    key_ = platform::SettingsKey(subKey);
    try {
        platform::Registry reg;
        if (reg.OpenKey(key_, true)) {
            for (int i = 0; i < Capacity; ++i) files_.push_back(reg.ReadString(ValueName(i)));
            reg.CloseKey();
        }
    } catch (const platform::RegistryError&) {
        // A list that cannot be read starts empty.
    }
    // Fills up with free places when the key did not open or a read threw part way.
    files_.resize(Capacity);
}

TMruFileList::~TMruFileList()
{
    try {
        Save();
    } catch (const platform::RegistryError&) {
        // Settings that cannot be written are lost; the program still ends cleanly.
    }
}

void TMruFileList::Save() const
{
    platform::Registry reg;
    if (!reg.OpenKey(key_, true)) return;
    for (int i = 0; i < Capacity; ++i) reg.WriteString(ValueName(i), files_[static_cast<std::size_t>(i)]);
    reg.CloseKey();
}

std::string TMruFileList::GetFile(int index) const
{
    return index >= 0 && index < Capacity ? files_[static_cast<std::size_t>(index)] : std::string();
}

void TMruFileList::AddFile(const std::string& fileName)
{
    // Erasing first keeps a path from standing twice: A, B, C with C added becomes C, A, B. A
    // sixth entry is cut by the resize.
    if (auto it = std::find(files_.begin(), files_.end(), fileName); it != files_.end()) files_.erase(it);
    files_.insert(files_.begin(), fileName);
    files_.resize(Capacity);
}

void TMruFileList::RemoveFile(const std::string& fileName)
{
    if (auto it = std::find(files_.begin(), files_.end(), fileName); it != files_.end()) files_.erase(it);
    files_.resize(Capacity);
}

void ShowRecentFileItems(const TMruFileList& list, std::span<QAction* const> items, QAction* separator)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string path = list.GetFile(static_cast<int>(i));
        QAction* item = items[i];
        if (path.empty()) {
            item->setVisible(false);
            continue;
        }
        if (separator) separator->setVisible(true);
        // An ampersand of the path is shown, not taken for an accelerator.
        const QString shown = QString::fromStdString(path).replace('&', QStringLiteral("&&"));
        // The number goes in front after the path's ampersands are doubled, so its own single one
        // still marks the accelerator.
        item->setText(QString::fromStdString(platform::Format("&%d ", static_cast<int>(i) + 1)) + shown);
        item->setVisible(true);
    }
}
