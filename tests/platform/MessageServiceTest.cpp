/*
 * Checks how messages are answered and logged with nobody at the screen, and how strings are
 * looked up by number. ShowMessage takes its answer from a live MessageScript or falls back to the
 * default button, while ScopedStrings lays a program's own entries over the shared table for as
 * long as it lives.
 */
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

TEST(MessageService, LogFileGetsCaptionTabText)
{
    testsupport::TempDir dir;
    const std::string log = dir.File("messages.log");
    ::setenv("TORVANE_MESSAGE_LOG", log.c_str(), 1);
    // The message below passes an empty caption, so this title is what the log shows before the
    // tab.
    SetAppTitle("Torvane Plenwork");
    const int answer = ShowMessage("First line\r\nSecond line", {}, MB_YESNOCANCEL | MB_DEFBUTTON2);
    ::unsetenv("TORVANE_MESSAGE_LOG");
    EXPECT_EQ(answer, IDNO);   // unattended: the default button
    // The CR LF pair is logged as a backslash and an "n", which keeps each message on one line of
    // the log.
    EXPECT_EQ(testsupport::TempDir::Read(log), "Torvane Plenwork\tFirst line\\nSecond line\n");
}

TEST(MessageService, DefaultButtons)
{
    EXPECT_EQ(DefaultButton(MB_OK), IDOK);
    EXPECT_EQ(DefaultButton(MB_YESNO), IDYES);
    EXPECT_EQ(DefaultButton(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(DefaultButton(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(DefaultButton(MB_OKCANCEL | MB_DEFBUTTON3), IDOK);   // no third button: the first
}

TEST(MessageService, ScriptAnswersAndRecords)
{
    // One answer serves two messages: the first takes IDCANCEL, the second finds none left and
    // gets IDYES, the default of MB_YESNO.
    testsupport::MessageScript script({IDCANCEL});
    EXPECT_EQ(ShowMessage("Save?", "Caption", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(ShowMessage("Again?", "Caption", MB_YESNO), IDYES);
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].caption, "Caption");
    EXPECT_EQ(script.Texts()[1], "Again?");
}

TEST(StringTable, SharedAndProgramEntries)
{
    EXPECT_EQ(LoadStr(920), "Requested file is not found at specified location.");
    EXPECT_EQ(LoadStr(200), "Torvane Plenwork");
    EXPECT_FALSE(HasStr(9998));
    EXPECT_EQ(LoadStr(9998), "");
    {
        // The object needs a name, since a temporary would be gone before the next line. It adds
        // 9998 and hides the shared 920.
        const platform::ScopedStrings program({{9998, "Lexwright"}, {920, "Not found."}});
        EXPECT_EQ(LoadStr(9998), "Lexwright");
        EXPECT_EQ(LoadStr(920), "Not found.");
    }
    // the table as it was
    EXPECT_FALSE(HasStr(9998));
    EXPECT_EQ(LoadStr(920), "Requested file is not found at specified location.");
}
