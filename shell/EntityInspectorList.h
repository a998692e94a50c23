#pragma once
// The Entity Inspector's list: one row per property and its value. The
// property column takes a share of the list's width, but never less than the
// longest word of its names needs, so that a narrow panel wraps a name at
// its blanks onto more lines and cuts none; the value column is wider than
// the list, which then scrolls sideways.
#include "shell/EntityInspector.h"

#include <QTreeWidget>

#include <vector>

class TEntityInspectorList : public QTreeWidget {
public:
    explicit TEntityInspectorList(QWidget* parent = nullptr);

    // Shows these rows instead of the ones shown.
    void ShowRows(const std::vector<shell::TInspectorRow>& rows);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The columns follow the list's width and its names; each row then
    // takes as many lines as its wrapped name needs.
    void FitColumns();
    // The width a name's longest word needs in its cell.
    int LongestNameWord() const;
};
