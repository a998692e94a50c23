/*
 * Starts the builder as a real child process and checks what it receives. SetUp plants a shell
 * script in its place, which records its arguments in a file; Arguments() waits for that file and
 * returns its text. Three tests call shell::StartLexwright directly, and the last goes through the
 * workbench command, with the folder taken from the registry.
 */
#include "shell/MainForm.h"
#include "shell/StartLexwright.h"
#include "shell/Workbench.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"

#include <QAction>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// An installation whose builder only writes down the arguments it was given,
// one per line, after their count.
class StartLexwrightTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        install_ = dir_.File("Install");
        fs::create_directories(install_ + "/Lexwright");
        record_ = dir_.File("arguments.txt");
        const std::string program = install_ + "/Lexwright/Lexwright";
        // The script writes a .tmp file and then renames it, so a reader polling for the record
        // never finds it half written.
        dir_.Write("Install/Lexwright/Lexwright",
                   "#!/bin/sh\n{ echo $#; for a in \"$@\"; do echo \"$a\"; done; } > '" + record_ + ".tmp'\nmv '" +
                       record_ + ".tmp' '" + record_ + "'\n");
        // The script needs its execute bit, or it could not be started.
        fs::permissions(program, fs::perms::owner_all);
    }

    // What the builder was started with, once it has written it; "" when it
    // has not within a minute (a busy machine may take seconds to start it).
    std::string Arguments() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!fs::exists(record_) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // An empty result can only mean a timeout, as even a run without arguments records "0".
        return fs::exists(record_) ? testsupport::TempDir::Read(record_) : std::string();
    }

    std::string install_;
    std::string record_;
};

} // namespace

TEST_F(StartLexwrightTest, TheFileGoesAsOneArgumentBlanksAndAll)
{
    testsupport::MessageScript script;
    EXPECT_TRUE(shell::StartLexwright(install_, "/some folder/My Lathe.ldf", nullptr));
    // Split at its blanks, the path would arrive as three arguments and the count would be 3.
    EXPECT_EQ(Arguments(), "1\n/some folder/My Lathe.ldf\n");
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(StartLexwrightTest, WithoutACurrentFileTheBuilderGetsNoArgument)
{
    EXPECT_TRUE(shell::StartLexwright(install_, "", nullptr));
    // One empty argument would give "1" and a blank line instead.
    EXPECT_EQ(Arguments(), "0\n");
}

TEST_F(StartLexwrightTest, ABuilderThatCannotStartIsReported)
{
    testsupport::MessageScript script;
    EXPECT_FALSE(shell::StartLexwright(dir_.File("Nowhere"), "/x.ldf", nullptr));
    // Stops here on a mismatch, since the next lines index the first request.
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Cannot start Torvane Lexwright.");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
}

TEST_F(StartLexwrightTest, TheWorkbenchCommandStartsTheBuilderOnTheCurrentFile)
{
    Put("", [this](platform::Registry& r) { r.WriteString("Path", install_); });
    TWorkbench workbench({});
    workbench.Show();
    Settle();
    workbench.Main().LangDefFileName = "/work shop/Iso Milling.ldf";
    workbench.Main().Action(shell::ActionId::LexwrightAction)->trigger();
    EXPECT_EQ(Arguments(), "1\n/work shop/Iso Milling.ldf\n");
    workbench.Main().close();
}
