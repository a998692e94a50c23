/*
 * Carries a history list between the registry and an editable combo box. The box's own items are
 * the working copy: loading appends to them, updating rebuilds them from the edit text, and saving
 * writes them out.
 */
#include "platform/HistoryCombo.h"

#include "platform/Registry.h"

#include <QComboBox>

#include <vector>

namespace platform {

namespace {

std::vector<std::string> Items(const QComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
    return items;
}

} // namespace

void LoadHistory(QComboBox& box, const std::string& key)
{
    Registry reg;
    for (const std::string& item : ReadHistory(reg, key)) box.addItem(QString::fromStdString(item));
}

void UpdateHistory(QComboBox& box)
{
    // Copied before the list is cleared, because emptying and refilling the box changes its edit
    // text.
    const QString text = box.currentText();
    std::vector<std::string> items = Items(box);
    AddToHistory(items, text.toStdString());
    box.clear();
    for (const std::string& item : items) box.addItem(QString::fromStdString(item));
    box.setCurrentIndex(0);
    box.setEditText(text);
}

void SaveHistory(const QComboBox& box, const std::string& key)
{
    Registry reg;
    WriteHistory(reg, key, Items(box));
}

} // namespace platform
