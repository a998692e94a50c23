#pragma once
// Acts on a modal dialog once the code under test has opened it:
//   testsupport::OnModal<TNewContourForm>([](TNewContourForm& d) { d.OkBtn->click(); });
//   drawing.NewContour();   // runs the dialog's event loop; the action answers it
// The action runs from the dialog's own event loop, polled every few
// milliseconds for up to about two seconds.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

template <class Dialog>
void OnModal(std::function<void(Dialog&)> action, int tries = 200)
{
    QTimer::singleShot(10, [action, tries] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            action(*dialog);
        else if (tries > 0)
            OnModal<Dialog>(action, tries - 1);
    });
}

} // namespace testsupport
