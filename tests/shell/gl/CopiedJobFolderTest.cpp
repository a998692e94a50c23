// A job folder copied outside the workbench with its drawing and its
// program is the copy's job: worked on as a user does, the copy's renames
// and translations treat the texts its original wrote as its own, and the
// user is told once that they are taken over.
#include "drawing/DrawForm.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"

#include <QPointer>

#include <algorithm>
#include <filesystem>

using shell::ActionId;
using Lines = std::vector<std::string>;

namespace {

class CopiedJobFolderTest : public TaskWorkbenchTest {
protected:
    // A new drawing with a code block Start, a square contour Square and a
    // code block Stop, translated, its program saved as program and the
    // drawing as file.
    TDrawForm* MakeJob(const std::string& file, const std::string& program)
    {
        TDrawForm* form = NewJobDrawing("");
        if (!form) return nullptr;
        {
            testsupport::FileDialogScript dialogs({{file}});
            Activate(*form);
            Trigger(ActionId::SaveAction);
        }
        Trigger(ActionId::TranslateAllTasksAction);
        if (!ProgramOf(*form)) return nullptr;
        {
            testsupport::FileDialogScript dialogs({{program}});
            Activate(*ProgramOf(*form));
            Trigger(ActionId::SaveAction);
        }
        Activate(*form);
        Trigger(ActionId::SaveAction);
        return form;
    }
    // The feed moves a control makes running the program.
    static long FeedMoves(const std::string& program)
    {
        const testsupport::Rs274Result run = testsupport::RunRs274(program);
        EXPECT_TRUE(run.ok) << run;
        return std::count_if(run.canon.begin(), run.canon.end(), [](const std::string& call) {
            return call.rfind("STRAIGHT_FEED", 0) == 0 || call.rfind("ARC_FEED", 0) == 0;
        });
    }
};

} // namespace

// mix.qrx and mix.gcd made in folder A, the folder copied to B; the
// workbench opens B/mix.qrx: Square renamed Outline in the task list and
// translated alone (F12). The user is told once that the copy takes over
// the texts of A's drawing; nothing asks. Saved, B/mix.gcd holds Outline
// once and no Square, and a control cuts as many feed moves as A/mix.gcd,
// which is as it was.
TEST_F(CopiedJobFolderTest, ACopiedJobFolderRenamesItsOriginalsTextAsItsOwn)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    std::filesystem::create_directories(dir_.File("A"));
    QPointer<TDrawForm> original = MakeJob(dir_.File("A/mix.qrx"), dir_.File("A/mix.gcd"));
    if (!original) GTEST_SKIP() << "no OpenGL";
    const std::string originalProgram = testsupport::TempDir::Read(dir_.File("A/mix.gcd"));
    CloseUnsaved(*ProgramOf(*original));
    CloseUnsaved(*original);
    std::filesystem::copy(dir_.File("A"), dir_.File("B"), std::filesystem::copy_options::recursive);

    testsupport::MessageScript messages;
    ASSERT_TRUE(main.OpenFile(dir_.File("B/mix.qrx")));
    QPointer<TDrawForm> copy = main.ActiveDrawing();
    ASSERT_NE(copy.data(), nullptr);
    ASSERT_EQ(copy->Document.ProgramFileName, dir_.File("B/mix.gcd"));
    SelectRow(1);
    taskworkbench::RenameInPlace(main, "Outline", [] { Settle(); });
    ASSERT_EQ(Rows(), (QStringList{"Start", "Outline", "Stop"}));
    SelectRow(1);
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts(),
              Lines{platform::Format(platform::LoadStr(1744).c_str(), dir_.File("A/mix.qrx").c_str())});
    TEditForm* program = ProgramOf(*copy);
    ASSERT_NE(program, nullptr);
    Activate(*program);
    Trigger(ActionId::SaveAction);

    const std::string written = testsupport::TempDir::Read(dir_.File("B/mix.gcd"));
    EXPECT_EQ(Count(written, "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(Count(written, "(^Task Start: Square^)"), 0);
    EXPECT_EQ(testsupport::TempDir::Read(dir_.File("A/mix.gcd")), originalProgram);
    EXPECT_EQ(FeedMoves(written), FeedMoves(originalProgram));
}
