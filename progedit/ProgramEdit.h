#pragma once
// The program editor control: shows a TProgramEditModel and keeps its view
// geometry (visible lines and columns, the first visible line) in step with
// the window. The model does the editing; translation and the wizards call it
// through Model(). Keys and mouse come in a later step.
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"
#include "progedit/QtClipboard.h"

#include <QAbstractScrollArea>

namespace ProgEdit {

class TProgramEdit : public QAbstractScrollArea, private TProgramView {
    Q_OBJECT
public:
    explicit TProgramEdit(QWidget* parent = nullptr);
    ~TProgramEdit() override;

    TProgramEditModel& Model() { return model_; }
    const TProgramEditModel& Model() const { return model_; }

    int LineHeight() const { return lineHeight_; }
    int CharWidth() const { return charWidth_; }
    void ChangeFont(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // TProgramView
    void Redraw() override;
    void PlaceCaret() override;
    void LayoutChanged() override;
    void SetBusy(bool busy) override;

    void SyncScrollBars();
    void UpdateVisibleSize();

    TProgramEditModel model_;
    TQtClipboard clipboard_;
    int lineHeight_ = 1;
    int charWidth_ = 1;
    bool layoutPending_ = false;
    bool syncing_ = false;
};

} // namespace ProgEdit
