/*
 * Checks that shortcut texts survive the way to a key sequence and back, and that blank or unknown
 * text gives an empty sequence.
 */
#include "shell/ShortcutText.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(ShortcutText, StoredTextsRoundTrip)
{
    for (const char* text : {"Ctrl+N", "F4", "Ctrl+Alt+C", "Shift+F8", "Alt+Enter", "Ctrl+Shift+F4", "Ctrl+Alt+1",
                             "Alt+0", "Ctrl+Shift+A", "F12", "Ctrl+F12"}) {
        const QKeySequence seq = ShortcutFromText(text);
        EXPECT_FALSE(seq.isEmpty()) << text;
        EXPECT_EQ(ShortcutToText(seq), text);
    }
    // Enter in a text means Qt::Key_Return, not the keypad's Qt::Key_Enter.
    EXPECT_EQ(ShortcutFromText("Alt+Enter"), QKeySequence(Qt::ALT | Qt::Key_Return));
    // Modifiers may come in another order than ShortcutToText writes.
    EXPECT_EQ(ShortcutFromText("Shift+Ctrl+A"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
}

TEST(ShortcutText, EmptyOrUnknownTextIsNoShortcut)
{
    EXPECT_TRUE(ShortcutFromText("").isEmpty());
    EXPECT_TRUE(ShortcutFromText("   ").isEmpty());
    EXPECT_TRUE(ShortcutFromText("Ctrl+Banana").isEmpty());
    EXPECT_TRUE(ShortcutFromText("Hyper+Q").isEmpty());
    EXPECT_EQ(ShortcutToText(QKeySequence()), "");
}
