/*
 * Shows clickable command rows for a numbered window state and rebuilds them when that number
 * changes. The captions, tips and row lists come from the fixed tables in AssistantActions, while
 * the commands themselves are handed in through Initialize. A record number indexes both, so the
 * two must be in the same order. Initialize has to run before the first state is shown, because a
 * row takes its command when it is built and showing the same state again rebuilds nothing.
 */
#include "shell/Assistant.h"

#include "shell/AssistantActions.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kRowHeight = 18;
constexpr int kSectionGap = 5;
constexpr int kLeft = 5;
// The picture ends at 5 + 16 = 21, which leaves 4 pixels before the caption.
constexpr int kCaptionLeft = 25;
constexpr int kIconSize = 16;
constexpr int kHelpGap = 5;
const char* const kNextHeading = "What do you want to do?";
const char* const kAlsoHeading = "You may also want to:";

// A label that runs its command when clicked, while it is enabled.
class TClickLabel : public QLabel {
public:
    TClickLabel(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Releasing the button outside the label drops the click, so the user can still back out
        // after pressing.
        if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
            click_();
    }

private:
    std::function<void()> click_;
};

} // namespace

TAssistant::TAssistant(QWidget* owner) : QScrollArea(owner), Content_(new QWidget)
{
    setObjectName("Assistant");
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Base);
    Content_->setBackgroundRole(QPalette::Base);
    Content_->setAutoFillBackground(true);
    // The scroll area owns Content_ from here on. It does not resize it to fit, so ChangeState
    // sets the size itself.
    setWidget(Content_);
}

void TAssistant::Initialize(std::vector<QAction*> actions, std::function<void(QAction*)> execute)
{
    Actions_ = std::move(actions);
    Execute_ = std::move(execute);
    // Never so narrow that a heading or a caption of any state is cut off.
    setMinimumWidth(WidestRowWidth() + kLeft + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

// Measures with the same fonts and offsets that AddSection and AddRow use, so a layout change
// there must be made here too. A caption 100 pixels wide needs 25 + 100 + 5 + 16 = 146.
int TAssistant::WidestRowWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font()), heading(bold);
    int width = 0;
    for (const char* text : {kNextHeading, kAlsoHeading})
        width = std::max(width, kLeft + heading.horizontalAdvance(QString::fromUtf8(text)));
    for (const shell::TAssistantState& state : shell::AssistantStates())
        for (const std::vector<int>* records : {&state.NextActions, &state.AlsoActions})
            for (int record : *records) {
                const char* caption = shell::AssistantRecords()[static_cast<std::size_t>(record)].Caption;
                width = std::max(width, kCaptionLeft + plain.horizontalAdvance(QString::fromUtf8(caption)) + kHelpGap +
                                            kIconSize);
            }
    return width;
}

void TAssistant::ChangeState(int state)
{
    if (state == State_) return;
    State_ = state;
    // The rows go and come out of sight, then show together: a control shown
    // or hidden on a visible panel asks the window system where the pointer
    // is, each.
    const bool shown = Content_->isVisibleTo(this);
    Content_->hide();
    FlushControls();
    // A number outside the table is remembered as the current state but leaves the panel without
    // rows.
    if (state >= 0 && state < shell::kAssistantStateCount) {
        const shell::TAssistantState& lists = shell::AssistantStates()[static_cast<std::size_t>(state)];
        int y = 0;
        AddSection(kNextHeading, lists.NextActions, y);
        AddSection(kAlsoHeading, lists.AlsoActions, y);
        int width = 0;
        // QRect's right() is the last pixel inside, hence the + 1: a help picture at x = 130 has
        // right() = 145, so the content needs 145 + 1 + 5 = 151.
        for (QWidget* control : Controls_) width = std::max(width, control->geometry().right() + 1 + kLeft);
        Content_->resize(std::max(width, viewport()->width()), y);
    }
    Content_->setVisible(shown);
}

void TAssistant::AddSection(const char* heading, const std::vector<int>& records, int& y)
{
    // An empty list takes no heading and no gap; y stays where it was.
    if (records.empty()) return;
    y += kSectionGap;
    auto* label = new QLabel(QString::fromUtf8(heading), Content_);
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    label->adjustSize();
    label->move(kLeft, y);
    label->show();
    Controls_.push_back(label);
    y += kRowHeight;
    for (int record : records) {
        AddRow(record, y);
        y += kRowHeight;
    }
}

void TAssistant::AddRow(int record, int y)
{
    const shell::TAssistantRecord& r = shell::AssistantRecords()[static_cast<std::size_t>(record)];
    // A record without a command still gets its row, but with no command picture, and clicking it
    // does nothing.
    QAction* action = record < static_cast<int>(Actions_.size()) ? Actions_[static_cast<std::size_t>(record)] : nullptr;
    auto run = [this, action] {
        if (action && Execute_) Execute_(action);
    };
    auto* caption = new TClickLabel(Content_, run);
    caption->setText(QString::fromUtf8(r.Caption));
    caption->adjustSize();
    caption->move(kCaptionLeft, y + 1);
    auto* picture = new TClickLabel(Content_, run);
    picture->setFixedSize(kIconSize, kIconSize);
    picture->move(kLeft, y);
    if (action && !action->icon().isNull()) picture->setPixmap(action->icon().pixmap(kIconSize, kIconSize));
    auto* help = new QLabel(Content_);
    help->setFixedSize(kIconSize, kIconSize);
    help->move(caption->x() + caption->width() + kHelpGap, y);
    // One picture for every row, read and drawn once.
    if (HelpPicture_.isNull()) HelpPicture_ = QIcon(QStringLiteral(":/pictures/AssistantHelp.svg"));
    help->setPixmap(HelpPicture_.pixmap(kIconSize, kIconSize));
    help->setToolTip(QString::fromUtf8(r.Description));
    for (QWidget* control : std::initializer_list<QWidget*>{caption, picture, help}) {
        control->show();
        Controls_.push_back(control);
    }
    // The row follows its command: greyed and deaf while it is disabled.
    if (action) {
        auto follow = [caption, picture, action] {
            caption->setEnabled(action->isEnabled());
            picture->setEnabled(action->isEnabled());
        };
        follow();
        // With caption as the context object, Qt drops the connection when the caption is
        // destroyed. Otherwise a later change of the action would run follow on deleted labels.
        connect(action, &QAction::changed, caption, follow);
    }
}

void TAssistant::FlushControls()
{
    // Deletion waits for the event loop because a click on one of these labels may have led here,
    // and its handler must still be able to return. Until then the old rows remain children of
    // Content_, so they are hidden at once to keep them from showing among the new ones.
    for (QWidget* control : Controls_) control->deleteLater();
    for (QWidget* control : Controls_) control->hide();
    Controls_.clear();
}
