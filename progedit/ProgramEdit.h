#pragma once
// The program editor control: shows a TProgramEditModel in the syntax colours
// of its language definition and feeds it the keys and the mouse. The model
// does the editing; translation and the wizards call it through Model().
//
// Painting follows the model's request: every visible line when RepaintAll is
// set, else only the band of dirty lines; lines are classified as they are
// painted, so a program of any length scrolls at the cost of one screenful.
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"
#include "progedit/QtClipboard.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QRawFont>

#include <array>
#include <vector>

class QPrinter;
struct TEditorFont;

namespace ProgEdit {

class TProgramEdit : public QAbstractScrollArea, private TProgramView {
    Q_OBJECT
public:
    explicit TProgramEdit(QWidget* parent = nullptr);
    ~TProgramEdit() override;

    TProgramEditModel& Model() { return model_; }
    const TProgramEditModel& Model() const { return model_; }

    int LineHeight() const { return model_.LineHeight; }
    int CharWidth() const { return model_.CharWidth; }
    // Takes the font (a fixed-pitch one: a proportional font falls back to the
    // system's fixed font of that size) and repaints.
    void ChangeFont(const QFont& font);
    void ChangeFont(const TEditorFont& font);
    static QFont EditorFont(const TEditorFont& font);

    // The search commands: each runs its dialog (owned by owner, or by the
    // editor when null) and, when it ends with OK, takes the settings it
    // stored and finds, replaces or goes to the line. Later searches go on
    // from the caret.
    void FindDlg(QWidget* owner = nullptr);
    void ReplaceDlg(QWidget* owner = nullptr);
    void GotoDlg(QWidget* owner = nullptr);

    // Runs the block numbers dialog (the language's minimum as its lowest
    // From) and numbers the text with what it stored.
    void AddBlockNumbersDlg(QWidget* owner = nullptr);

    // Prints the whole text on printer in the editor's font, with the stored
    // print options (colours, header with page numbers; a name too long for
    // the header is shortened in its middle). False, said in a message, when
    // no printer is set up or the printer cannot start the job (PrinterFault,
    // JobNotStarted); a printer whose job failed to start takes no new
    // choices: print next on PrinterLike(printer).
    bool Print(QPrinter& printer);

    // Reads the window, selection and selected-text colours of the system.
    void GetSystemColors();
    // The window holding the editor became active: the caret shows and the
    // whole status is reported. Deactivation hides the caret.
    void ActivateEvent();
    void DeactivateEvent();
    bool CaretShown() const { return caretShown_; }
    // Where the caret is drawn, in viewport pixels.
    QRect CaretRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A changed palette or theme brings new system colours.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab is a key of the editor, not a move to the next control.
    bool focusNextPrevChild(bool next) override;

private:
    // TProgramView
    void Redraw() override;
    void PlaceCaret() override;
    void LayoutChanged() override;
    void SetBusy(bool busy) override;
    void Beep() override;

    // Scroll bars follow the model; a changed first line or column repaints all.
    void FollowModel();
    void SyncScrollBars();
    void UpdateVisibleSize();
    void DrawLine(QPainter& painter, unsigned line, int y);
    // cells: each character's offset from x, in pixels.
    void DrawGlyphs(QPainter& painter, const TRunStyle& style, const QString& piece, const QList<QPointF>& cells,
                    int x, int y);
    static std::size_t StyleIndex(const TRunStyle& style);

    TProgramEditModel model_;
    TQtClipboard clipboard_;
    std::array<QFont, 16> styledFonts_;   // by bold, italic, underline, strike-out
    std::array<QRawFont, 16> rawFonts_;
    int ascent_ = 0;
    bool layoutPending_ = false;
    bool syncing_ = false;
    bool caretShown_ = true;
    unsigned shownTop_ = 0, shownLeft_ = 0;
    QRect caretRect_;
    int wheelRest_ = 0;
    std::vector<TPaintRun> runs_;
};

} // namespace ProgEdit
