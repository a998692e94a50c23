// A drawing's program file opened by a translate command and made ready for
// the translation: what it is told of the program's language definition and
// of the names its comments cannot hold.
#include "drawing/DrawForm.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/Task.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <filesystem>

using namespace contourdrawings;
using shell::ActionId;
using Lines = std::vector<std::string>;

namespace {

class PreparedProgramTest : public TaskWorkbenchTest {
protected:
    void SetUp() override
    {
        TaskWorkbenchTest::SetUp();
        ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Normal, CompLeft, 2, 0}}));
    }
    // The saved plate, under name, opened in a started workbench and naming
    // program as its program file.
    TDrawForm* OpenPlate(const std::string& name, const std::string& program)
    {
        if (name != "Plate.qrx") std::filesystem::rename(dir_.File("Plate.qrx"), dir_.File(name));
        TMainForm& main = Start({QString::fromStdString(dir_.File(name))});
        if (!QTest::qWaitFor([&] { return main.ActiveDrawing() != nullptr; }, 60000)) return nullptr;
        Settle();
        TDrawForm* drawing = main.ActiveDrawing();
        drawing->Document.ProgramFileName = program;
        return drawing;
    }
    static Lines Text(TDrawForm& drawing)
    {
        Lines lines;
        if (auto* program = qobject_cast<TEditForm*>(drawing.ProgramWindow.data()))
            for (unsigned i = 0; i < program->Editor->Model().LineCount(); ++i)
                lines.push_back(program->Editor->Model().LineText(i));
        return lines;
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
        return text;
    }
};

} // namespace

// A program that names no definition, or names the current one, and marks
// its parts in another remark form (the definition's remarks changed since
// it was written): the question names only the current definition.
TEST_F(PreparedProgramTest, AProgramNamingNoOtherDefinitionIsAskedAboutItsMarks)
{
    struct Case {
        const char* what;
        Lines program;
    };
    const Case cases[] = {
        {"no definition comment",
         {"%", ";^Tools Info Start^", ";^  T-Code  Diam.   Length  ^", ";^Tools Info End^", ";^Initial Settings^",
          "G90", "G21", ";^End of Initial Settings^", ";^Task Start: Contour1^", "G0 X0 Y0", ";^Task End: Contour1^",
          "M02"}},
        {"the current definition named",
         {";Program created by Torvane Plenwork", ";Drawing File: Plate.qrx",
          ";Language Definition File: IsoMilling.ldf", "%", ";^Task Start: Contour1^", "G0 X0 Y0",
          ";^Task End: Contour1^", "M02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string programFile = dir_.Write("Plate.gcd", Joined(c.program));
        testsupport::MessageScript messages({platform::IDNO});
        TDrawForm* drawing = OpenPlate("Plate.qrx", programFile);
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->Document.Tasks.size(), 1u);
        const int state = drawing->Document.Tasks[0]->state;
        SelectRow(0);

        Trigger(ActionId::TranslateTaskAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::Format(platform::LoadStr(1421).c_str(), "Plate.gcd",
                                                           "IsoMilling.ldf", "IsoMilling.ldf")});
        ASSERT_EQ(messages.Requests().size(), 1u);
        EXPECT_EQ(platform::DefaultButton(messages.Requests().front().flags), platform::IDNO);
        // No: the program stays as it was.
        EXPECT_EQ(Text(*drawing), c.program);
        EXPECT_EQ(drawing->Document.Tasks[0]->state, state);
        Finish();
    }
}

// The drawing was saved under a name that program text cannot hold after its
// program was written: opened for a translation, the program's comment
// names the file with '?' and the user is told once, not again when the
// translation prepares it a second time, nor at the next translation.
TEST_F(PreparedProgramTest, AnUnfitDrawingNameIsToldOnceWhenTheProgramIsPrepared)
{
    const std::string programFile =
        dir_.Write("Teil.gcd", Joined({"(Program created by Torvane Plenwork)", "(Drawing File: Plate.qrx)",
                                       "(Language Definition File: IsoMilling.ldf)", "%", "M02"}));
    testsupport::MessageScript messages;
    TDrawForm* drawing = OpenPlate("Teil \xCE\xA9.qrx", programFile);
    ASSERT_NE(drawing, nullptr);

    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(),
              Lines{"The file name \"Teil \xCE\xA9.qrx\" holds characters that program text cannot hold (it holds "
                    "Latin-1 characters only). The program's comment names the file \"Teil ?.qrx\"."});
    EXPECT_EQ(messages.Requests().size(), 1u);
    const Lines lines = Text(*drawing);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "(Drawing File: Teil ?.qrx)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(^Task Start: Contour1^)"), lines.end());

    messages.Clear();
    Main().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(drawing->parentWidget()));
    Settle();
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_TRUE(messages.Texts().empty());
}
