#pragma once
// Acts on a modal dialog once the code under test has opened it:
//   const auto answer = testsupport::OnModal<TNewContourForm>([](TNewContourForm& d) { d.OkBtn->click(); });
//   drawing.NewContour();   // runs the dialog's event loop; the action answers it
// The action runs once, from the dialog's own event loop (looked for every
// few milliseconds while events are processed); OnEachModal answers every
// such dialog. The handler is armed for as long as the returned object
// lives: a dialog that never opens leaves no handler behind to answer the
// next test's dialog.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

class [[nodiscard]] ModalHandler {
public:
    // Calls tryAct every few milliseconds until it returns true; with again,
    // for as long as the handler lives.
    explicit ModalHandler(std::function<bool()> tryAct, bool again = false) : timer_(std::make_unique<QTimer>())
    {
        QTimer* timer = timer_.get();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, again, tryAct = std::move(tryAct)] {
            // The action may run event loops of its own: a handler that acts
            // once stops first; one that acts again keeps looking meanwhile.
            if (!again) timer->stop();
            if (!tryAct() && !again) timer->start();
        });
        timer->start(10);
    }
    ModalHandler(ModalHandler&&) = default;
    ModalHandler& operator=(ModalHandler&&) = default;

    // Whether the handler is still waiting for its dialog.
    bool Armed() const { return timer_ && timer_->isActive(); }

private:
    std::unique_ptr<QTimer> timer_;
};

// action(dialog) on the first visible modal widget of type Dialog.
template <class Dialog>
[[nodiscard]] ModalHandler OnModal(std::function<void(Dialog&)> action)
{
    return ModalHandler([action = std::move(action)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return false;
        action(*dialog);
        return true;
    });
}

// action(dialog) on every modal widget of type Dialog that shows while the
// handler lives, each once (one after the other, or one opened by another's
// action: the handler looks again while an action runs).
template <class Dialog>
[[nodiscard]] ModalHandler OnEachModal(std::function<void(Dialog&)> action)
{
    return ModalHandler(
        [action = std::move(action), answered = std::make_shared<std::vector<QPointer<Dialog>>>()] {
            // A dialog that has closed may show and be answered again.
            std::erase_if(*answered, [](const QPointer<Dialog>& d) { return !d || !d->isVisible(); });
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return false;
            for (const auto& done : *answered)
                if (done == dialog) return false;
            answered->push_back(dialog);
            action(*dialog);
            return true;
        },
        true);
}

} // namespace testsupport
