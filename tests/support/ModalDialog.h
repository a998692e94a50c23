#pragma once
// Acts on a modal dialog once the code under test has opened it:
//   const auto answer = testsupport::OnModal<TNewContourForm>([](TNewContourForm& d) { d.OkBtn->click(); });
//   drawing.NewContour();   // runs the dialog's event loop; the action answers it
// The action runs once, from the dialog's own event loop (looked for every
// few milliseconds while events are processed). The handler is armed for as
// long as the returned object lives: a dialog that never opens leaves no
// handler behind to answer the next test's dialog.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testsupport {

class [[nodiscard]] ModalHandler {
public:
    // Calls tryAct every few milliseconds until it returns true.
    explicit ModalHandler(std::function<bool()> tryAct) : timer_(std::make_unique<QTimer>())
    {
        QTimer* timer = timer_.get();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tryAct = std::move(tryAct)] {
            // Stopped first: the action may run event loops of its own.
            timer->stop();
            if (!tryAct()) timer->start();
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

} // namespace testsupport
