// The recent-files list of the two File menus.
#include "shell/MainForm.h"

#include "shell/RecentFiles.h"

#include <QMenu>

QAction* TMainForm::AddRecentFileItems(QMenu* menu, int first, std::vector<QAction*>& items)
{
    for (int i = 0; i < TMruFileList::Capacity; ++i) {
        QAction* item = menu->addAction(QString("MRU%1").arg(first + i));
        item->setObjectName(QString("MRU%1").arg(first + i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
        items.push_back(item);
    }
    QAction* separator = menu->addSeparator();
    separator->setObjectName(first == 1 ? "MRUSeparator" : "MRUSeparator1");
    separator->setVisible(false);
    // The entries are read afresh each time the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this, &items, separator] {
        ShowRecentFileItems(*MruList, items, separator);
    });
    return separator;
}

void TMainForm::OpenRecentFile(int place)
{
    const std::string file = MruList->GetFile(place);
    // A successful open has moved the file to the top already.
    if (!OpenFile(file)) MruList->RemoveFile(file);
}
