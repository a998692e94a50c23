#pragma once
// The help window of both programs: one window of plain HTML pages with Back,
// Forward, Contents and Index, reused by every Help button and command. A
// help page asked for while a modal dialog is open stays usable: the window
// then belongs to that dialog until the dialog closes.
//
// Where it opens: beside the window it explains (the dialog whose Help was
// pressed), not over it, and on that window's screen; where there is no room
// beside it, where it covers the least of it and none of its buttons. Once
// the user has moved or sized it, where the user left it, which the settings
// keep under "Windows\Help" as the dialogs keep their places, unless that
// would cover the buttons of the dialog asking for help: it then keeps its
// size and goes beside that dialog. A window already open stays where it is,
// and moves off the buttons of a dialog asking for help likewise.
#include <QRect>
#include <QTextBrowser>
#include <QWidget>

#include <string>
#include <vector>

class QAction;

namespace platform {

// The page view: a link to a page that is not there shows which page is
// missing instead of an empty view.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    THelpWindow();
    ~THelpWindow() override;

    // Shows the page (a local file URL, with its fragment) and brings the
    // window up, usable over the modal dialog that is open, if any.
    void ShowPage(const QUrl& page);
    // The page shown.
    QUrl Page() const;

    THelpBrowser* Browser = nullptr;
    QAction *BackAction = nullptr, *ForwardAction = nullptr, *ContentsAction = nullptr, *IndexAction = nullptr;

    // The contents page of the book shown, and the index of all books.
    QUrl ContentsPage() const;
    QUrl IndexPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StayUsable();
    void MoveTo(QWidget* parent);
    // Places the window before it shows: where the user left it, or beside
    // the window it explains; off the buttons given (screen rectangles).
    void Place(const QWidget* explained, const std::vector<QRect>& buttons);
    // Moves the open window off the buttons of the window asking for help.
    void MoveAside(const QWidget& asking);
    // Keeps the place when the user has moved or sized the window.
    void KeepUserPlace();

    QRect placed_;  // where the window was put; elsewhere, the user moved it
    QRect unframedPlace_;  // the frame rectangle planned before the window system framed the window
};

// The settings key of the help window's place.
inline constexpr const char* kHelpPlacementKey = "Windows\\Help";

// The help window that is open, or nullptr.
THelpWindow* FindHelpWindow();

// Opens the page file in the help window, making the window where none is open.
THelpWindow* OpenHelpPage(const std::string& file, const std::string& fragment = {});

} // namespace platform
