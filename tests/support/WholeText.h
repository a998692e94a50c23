#pragma once
// Whether a line edit shows all of its text. An edit too narrow for its text
// scrolls it to keep the caret in sight: with the caret at the end the
// start is cut off ("00787401575" for 0.0787401575), with the caret at the
// start the end is. So the edit is drawn with the caret at either end: only
// an edit that shows the whole text draws the same both times. The edit must
// not have the focus (its caret would be drawn).
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

namespace testsupport {

inline ::testing::AssertionResult ShowsWholeText(QLineEdit& edit)
{
    if (edit.hasFocus()) return ::testing::AssertionFailure() << "the edit has the focus";
    const int caret = edit.cursorPosition();
    edit.setCursorPosition(0);
    const QImage start = edit.grab().toImage();
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    const QImage end = edit.grab().toImage();
    edit.setCursorPosition(caret);
    if (start == end) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << edit.objectName().toStdString() << " \"" << edit.text().toStdString()
                                         << "\" does not fit in its " << edit.width() << " pixels";
}

} // namespace testsupport
