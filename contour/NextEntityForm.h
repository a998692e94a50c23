#pragma once
// "Select Next Entity": more than one entity could continue the chain at
// its free end; the candidates are listed and the one under the list's
// selection is highlighted in the drawing while the dialog is open. OK
// continues the chain with the chosen one; Cancel leaves the choice to
// picking in the drawing.
#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGeomEntity;

class TNextEntityForm : public QDialog {
    Q_OBJECT
public:
    // Shows the entity as the drawing's candidate (null: none), redrawing
    // the view when asked.
    using THighlight = std::function<void(TGeomEntity* candidate, bool redraw)>;

    TNextEntityForm(QWidget* owner, std::vector<TGeomEntity*> candidates, THighlight highlight);

    // The chosen candidate's index among the candidates; -1 none.
    int SelectedIndex() const { return selectedIndex_; }

    QLabel* TextLabel1;
    QLabel* TextLabel2;
    QTreeWidget* ListView;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The row images: 0 line, 1 arc (12 × 12).
    static QIcon ImageList(int index);

public slots:
    void FormCreate();
    void ListViewSelectItem();
    void HelpBtnClick();

    // Closing in any way takes the highlight away.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const std::vector<TGeomEntity*> candidates_;
    THighlight highlight_;
    int selectedIndex_ = -1;
};
