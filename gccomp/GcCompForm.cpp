/*
 * Runs a compile on a worker thread behind a modal dialog and shows its progress there. The
 * constructor lays out the widgets, puts its own observer in front of the one the compile had, and
 * FormCreate starts the thread. Reports are posted to the dialog's event queue and end in the Set
 * slots, the last of which swaps Cancel for OK. Without a compile there is no thread, and the
 * dialog opens in its finished state. The presenter makes one dialog per call and blocks until it
 * closes.
 */
#include "gccomp/GcCompForm.h"

#include "gccomp/CompileObserver.h"
#include "gccomp/GcCompiler.h"
#include "gccomp/IsoComp.h"
#include "gccomp/IsoCompThread.h"

#include "platform/StringTable.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace GCComp {

// Hands the compile thread's reports to the dialog's thread as queued calls,
// then to the observer the compile had before (one that logs or watches the
// compile, on the compile's thread).
class TGcCompDlg::Observer : public TCompileObserver {
public:
    Observer(TGcCompDlg* dialog, TCompileObserver* next) : dialog_(dialog), next_(next) {}

    void ShowStatus(const std::string& text) override
    {
        // The text is captured by value, because the queued call runs after this method has
        // returned and must not refer to the caller's string.
        Post([text](TGcCompDlg* d) { d->SetStatus(QString::fromStdString(text)); });
        if (next_) next_->ShowStatus(text);
    }
    void ShowTotalLines(std::uint32_t lines) override
    {
        Post([lines](TGcCompDlg* d) { d->SetTotalLines(lines); });
        if (next_) next_->ShowTotalLines(lines);
    }
    void ShowProgress(std::uint32_t line, int percent) override
    {
        Post([line, percent](TGcCompDlg* d) { d->SetProgress(line, percent); });
        if (next_) next_->ShowProgress(line, percent);
    }
    void ShowErrorPlace(const std::string& file, std::uint32_t line) override
    {
        Post([file, line](TGcCompDlg* d) { d->SetErrorPlace(QString::fromStdString(file), line); });
        if (next_) next_->ShowErrorPlace(file, line);
    }
    void ShowFinished() override
    {
        Post([](TGcCompDlg* d) { d->SetFinished(); });
        if (next_) next_->ShowFinished();
    }
    void OutputPlaced(const std::string& path) override
    {
        // Passed on only; the dialog has nothing to show for a placed file.
        if (next_) next_->OutputPlaced(path);
    }

private:
    // Returns without waiting, so the compile is not held up by painting. The guard is tested when
    // the call runs, not when it is posted.
    template <class F> void Post(F f)
    {
        QPointer<TGcCompDlg> guard(dialog_);
        QMetaObject::invokeMethod(dialog_, [guard, f] { if (guard) f(guard.data()); }, Qt::QueuedConnection);
    }

    // Neither pointer is owned. The dialog owns this observer, and next_ may be null.
    TGcCompDlg* dialog_;
    TCompileObserver* next_;
};

namespace {

// Without a positive width the label keeps its own size; with one, the height comes from the text
// it starts with.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width = 0)
{
    auto* label = new QLabel(text, parent);
    if (width > 0) label->setGeometry(left, top, width, label->sizeHint().height());
    else label->move(left, top);
    return label;
}

// A value shown right of its caption: at its place, or further right when the
// caption is wider in the font at hand.
QLabel* MakeValue(QWidget* parent, QLabel* caption, int left, int top, int width)
{
    // A label that has not been shown yet does not have the size of its text, and the next line
    // needs the real width.
    caption->adjustSize();
    // The right edge stays put: for left 35 and width 71, a caption at 10 that is 40 wide moves
    // the value to 53 and narrows it to 53, so it still ends at 106.
    const int x = std::max(left, caption->x() + caption->width() + 3);
    return MakeLabel(parent, "0", x, top, width - (x - left));
}

} // namespace

TGcCompDlg::TGcCompDlg(QWidget* owner, TIsoComp* compile, const QString& sourceName)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FCompile(compile),
      FSourceName(sourceName)
{
    setObjectName("GcCompDlg");
    setWindowTitle(QString::fromStdString(platform::LoadStr(11000)));
    setModal(true);
    setFixedSize(342, 168);
    // Set before the labels are made, since their positions are measured in this font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    LineLabel = MakeValue(this, MakeLabel(this, "Line:", 10, 95), 35, 95, 71);
    TotalLinesLabel = MakeValue(this, MakeLabel(this, "Total lines:", 110, 95), 163, 95, 73);
    // The percentage stands right-aligned before "%"; its caption moves left
    // when the font needs the room.
    auto* completed = MakeLabel(this, "Completed:", 245, 95);
    completed->adjustSize();
    // The value ends at 318 whatever the font. If "100" is 22 wide, the label is 24 wide and
    // starts at 294; a caption 60 wide then moves from 245 to 232.
    const int percentWidth = std::max(18, fontMetrics().horizontalAdvance("100") + 2);
    CompletedLabel = MakeLabel(this, "0", 318 - percentWidth, 95, percentWidth);
    CompletedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    completed->move(std::min(245, CompletedLabel->x() - completed->width() - 2), 95);
    MakeLabel(this, "%", 320, 95);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(10, 10, 320, 46);
    StatusLabel = MakeValue(this, MakeLabel(this, "Status:", 20, 15), 65, 15, 210);
    // The "0" from MakeValue has given the label its height and is not wanted in a text field.
    StatusLabel->clear();
    QFont bold = StatusLabel->font();
    bold.setBold(true);
    StatusLabel->setFont(bold);
    InputLabel = MakeValue(this, MakeLabel(this, "Program:", 20, 35), 65, 35, 260);
    InputLabel->clear();

    auto* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    separator->setGeometry(10, 120, 320, 4);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(10, 70, 320, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    // Both buttons take the same rectangle, so just one of them may be visible at a time.
    OkButton = new QPushButton("OK", this);
    OkButton->setGeometry(135, 135, 75, 25);
    connect(OkButton, &QPushButton::clicked, this, &TGcCompDlg::OkButtonClick);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setGeometry(135, 135, 75, 25);
    connect(CancelButton, &QPushButton::clicked, this, &TGcCompDlg::CancelButtonClick);

    InputLabel->setText(FSourceName);
    if (FCompile) {
        // OK waits under Cancel until the compile has ended.
        OkButton->hide();
        // The previous observer is read here, before the thread is handed the new one, so that
        // reports can still reach it.
        FObserver = std::make_unique<Observer>(this, FCompile->Observer());
        FThread = std::make_unique<TIsoCompThread>(*FCompile, FObserver.get());
    }
    // Comes last, because the thread may report at once and the widgets must exist by then.
    FormCreate();
}

// The thread reports through FObserver, so it has to be gone before the members are destroyed.
TGcCompDlg::~TGcCompDlg()
{
    // The thread is stopped and waited for before the compile is finished.
    FThread.reset();
}

bool TGcCompDlg::Running() const { return FThread && !FThread->isFinished(); }

void TGcCompDlg::FormCreate()
{
    if (FThread) {
        FThread->start();
        return;
    }
    // No report will arrive on this path, so the end state is set by hand.
    StatusLabel->setText(QString::fromStdString(platform::LoadStr(11005)));
    CompletedLabel->setText("100");
    ProgressBar->setValue(100);
    InputLabel->setText(FSourceName);
    OkButton->show();
    CancelButton->hide();
}

void TGcCompDlg::CancelButtonClick()
{
    // The dialog stays open until the compile has stopped and OK is shown.
    if (FThread) FThread->Terminate();
}

void TGcCompDlg::OkButtonClick() { accept(); }

// The thread can be finished while its last report still waits in the queue. Cancel is visible
// until SetFinished runs, so testing it keeps the dialog open until then.
void TGcCompDlg::reject()
{
    // Escape and the window's close act as Cancel while the compile runs.
    if (Running() || (FThread && CancelButton->isVisible())) {
        CancelButtonClick();
        return;
    }
    QDialog::reject();
}

void TGcCompDlg::SetStatus(const QString& text) { StatusLabel->setText(text); }

void TGcCompDlg::SetTotalLines(quint32 lines) { TotalLinesLabel->setText(QString::number(lines)); }

// The bar ignores a value outside 0 to 100, while the label would print it.
void TGcCompDlg::SetProgress(quint32 line, int percent)
{
    ProgressBar->setValue(percent);
    LineLabel->setText(QString::number(line));
    CompletedLabel->setText(QString::number(percent));
}

// SetProgress writes the same line label, so a progress report arriving later would replace the
// error's line.
void TGcCompDlg::SetErrorPlace(const QString& file, quint32 line)
{
    // The error may stand in a called program's file: the dialog names it.
    InputLabel->setText(file);
    LineLabel->setText(QString::number(line));
}

void TGcCompDlg::SetFinished()
{
    CancelButton->hide();
    OkButton->show();
    OkButton->setDefault(true);
    OkButton->setFocus();
}

namespace {

class DialogPresenter : public TCompilePresenter {
public:
    explicit DialogPresenter(QWidget* owner) : owner_(owner) {}

    void RunCompile(TIsoComp& compile) override
    {
        // The dialog's destructor waits for the thread, so the compile is no longer running when
        // this method returns and the caller can finish it.
        TGcCompDlg dialog(owner_, &compile, QString::fromStdString(compile.SourceName()));
        dialog.exec();
    }

    void ShowUpToDate(const std::string& sourceName) override
    {
        // The null compile selects the path without a thread.
        TGcCompDlg dialog(owner_, nullptr, QString::fromStdString(sourceName));
        dialog.exec();
    }

private:
    // Becomes null if the owner is destroyed first; the dialog then opens without a parent.
    QPointer<QWidget> owner_;
};

} // namespace

std::unique_ptr<TCompilePresenter> MakeDialogPresenter(QWidget* owner) { return std::make_unique<DialogPresenter>(owner); }

} // namespace GCComp
