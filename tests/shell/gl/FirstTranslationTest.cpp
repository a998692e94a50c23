// A new user's first translation: nothing chosen yet, a drawing with a
// contour of arcs both ways opened, Ctrl+F12 pressed. The program names the
// installed definition, its arcs are in centre form, and the interpreter runs
// it.
#include "drawing/DrawForm.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/Waits.h"

#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace contourdrawings;
using shell::ActionId;

using FirstTranslationTest = WorkbenchTest;

TEST_F(FirstTranslationTest, TranslateAllOnAFreshMachine)
{
    // The installed tree holds its definition; the settings hold nothing but
    // where that tree is. A saved drawing whose contour has arcs both ways
    // and two depth passes.
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"arcs", Shape::ArcsBothWays, Tangent, CompLeft, 4, 2}}));

    testsupport::MessageScript messages;
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    // The shortcut reaches the window the user works in: the active one, once
    // the X server has made it so, with its drawing active inside it (the
    // bounds only end a wait that failed; a busy machine may take seconds).
    ASSERT_TRUE(testsupport::ActivateAndWait(main));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    Settle();
    auto* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->Document.Tasks.size(), 1u);

    QAction* translateAll = main.Action(ActionId::TranslateAllTasksAction);
    ASSERT_EQ(translateAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    ASSERT_TRUE(translateAll->isEnabled());
    QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing->ProgramWindow != nullptr; })) << "Ctrl+F12 made no program";
    Settle();
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr) << "Ctrl+F12 made no program";
    EXPECT_TRUE(messages.Texts().empty());

    const auto& model = program->Editor->Model();
    std::string text;
    int arcs = 0;
    for (unsigned i = 0; i < model.LineCount(); ++i) {
        const std::string line = model.LineText(i);
        text += line + "\r\n";
        if (line.find(" G2 ") == std::string::npos && line.find(" G3 ") == std::string::npos) continue;
        ++arcs;
        EXPECT_NE(line.find(" I"), std::string::npos) << line;
        EXPECT_NE(line.find(" J"), std::string::npos) << line;
        EXPECT_EQ(line.find_first_of("RK"), std::string::npos) << line;
    }
    ASSERT_GE(model.LineCount(), 3u);
    EXPECT_EQ(model.LineText(2), "(Language Definition File: IsoMilling.ldf)");
    EXPECT_GE(arcs, 2);
    EXPECT_TRUE(testsupport::Rs274Accepts(text));
}
