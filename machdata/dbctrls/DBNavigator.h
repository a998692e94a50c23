#pragma once
// A row of record buttons over a table: previous, next, insert, delete, edit,
// post, cancel and refresh. Each button is enabled only when its operation
// makes sense for the table's state and position; delete asks first. A
// refused operation says why (or the guard that refused it did) and leaves
// the table as it was.
#include "machdata/db/DataLink.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QToolButton;

namespace machdata {

class DBNavigator : public QWidget {
public:
    enum Button { Prior, Next, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtonCount = 8;

    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;

    void SetDataSource(DataSource* source);
    // The tool tips, in button order.
    void SetHints(const std::array<std::string, kButtonCount>& hints);
    QToolButton* ButtonOf(Button button) const { return buttons_[static_cast<std::size_t>(button)]; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    // Does what the button does, as a click on it would.
    void BtnClick(Button button);

private:
    class Link;
    void UpdateButtons();

    std::unique_ptr<Link> link_;
    Table* table_ = nullptr;
    std::array<QToolButton*, kButtonCount> buttons_{};
    bool confirmDelete_ = true;
};

} // namespace machdata
