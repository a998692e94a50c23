#pragma once
// The help window of both programs: one window of plain HTML pages with Back,
// Forward, Contents and Index, reused by every Help button and command. A
// help page asked for while a modal dialog is open stays usable: the window
// then belongs to that dialog until the dialog closes.
//
// Where it opens: beside the window it explains (the dialog whose Help was
// pressed), not over it, and on that window's screen; once the user has moved
// or sized it, where the user left it, which the settings keep under
// "Windows\Help" as the dialogs keep their places.
#include <QRect>
#include <QTextBrowser>
#include <QWidget>

#include <string>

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
    // the window it explains.
    void Place(const QWidget* explained);
    // Keeps the place when the user has moved or sized the window.
    void KeepUserPlace();

    QRect placed_;  // where the window was put; elsewhere, the user moved it
};

// The settings key of the help window's place.
inline constexpr const char* kHelpPlacementKey = "Windows\\Help";

// The window's rectangle of the wanted size beside `explained` within
// `screen`: to its right where there is room, else to its left, else on the
// side with more room, narrowed to it (never below a readable width); as
// high as the screen allows, its top at the explained window's top.
QRect HelpPlaceBeside(const QRect& explained, const QSize& wanted, const QRect& screen);

// The help window that is open, or nullptr.
THelpWindow* FindHelpWindow();

// Opens the page file in the help window, making the window where none is open.
THelpWindow* OpenHelpPage(const std::string& file, const std::string& fragment = {});

} // namespace platform
