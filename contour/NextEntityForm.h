#pragma once
// "Select Next Entity": more than two entities meet at the free end of the
// chain; the candidates (all but the chain's last entity) are listed and the
// one under the list's selection is highlighted in the drawing while the
// dialog is open. OK continues the chain with the chosen one; Cancel leaves
// the choice to picking in the drawing.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGeomEntity;
struct TVertex;

class TNextEntityForm : public QDialog {
    Q_OBJECT
public:
    // Shows the entity as the drawing's candidate (null: none), redrawing
    // the view when asked.
    using THighlight = std::function<void(TGeomEntity* candidate, bool redraw)>;

    TNextEntityForm(QWidget* owner, const TVertex& vertex, const TGeomEntity* lastEntity, THighlight highlight);

    // The chosen candidate's index in the vertex's entity list; -1 none.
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
    const TVertex& vertex_;
    const TGeomEntity* last_;
    THighlight highlight_;
    int selectedIndex_ = -1;
};
