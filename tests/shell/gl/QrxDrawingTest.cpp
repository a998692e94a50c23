// Native drawings in the workbench: a DXF drawing saved through Save As as a
// native drawing and opened again, native files refused with their line and
// no window left behind, and a save that fails keeping the drawing modified.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;

namespace {

const std::string kFixtures = TORVANE_SOURCE_DIR "/tests/drawfiles/data/";

class QrxDrawingTest : public WorkbenchTest {
protected:
    int WindowCount() { return int(workbench_->Main().MdiArea->subWindowList().size()); }
    void Trigger(ActionId id)
    {
        workbench_->Main().Action(id)->trigger();
        Settle();
    }
    // A copy of a DXF fixture in the test's folder.
    std::string CopyFixture(const std::string& name)
    {
        const std::string copy = dir_.File(name);
        std::filesystem::copy_file(kFixtures + name, copy);
        return copy;
    }
};

} // namespace

TEST_F(QrxDrawingTest, DxfDrawingSavedAsNativeAndOpenedAgain)
{
    const std::string dxf = CopyFixture("blocks.dxf");
    const std::string qrx = dir_.File("blocks.qrx");
    TMainForm& main = Start();
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(dxf));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    const int entities = drawing->Document.EntityCount();
    drawing->SetModified(true);

    // Save of a DXF drawing is Save As, proposing the native name.
    {
        FileDialogScript dialogs({{qrx}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        const platform::FileDialogRequest& request = dialogs.Requests()[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, "Save Drawing");
        EXPECT_EQ(request.filter, "Torvane Drawing (*.QRX)|*.QRX");
        EXPECT_EQ(request.defaultExt, "QRX");
        EXPECT_TRUE(request.overwritePrompt);
        EXPECT_EQ(request.fileName, qrx);
    }
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(std::filesystem::exists(qrx));
    EXPECT_EQ(drawing->Document.FileName, qrx);
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Drawing - " + qrx);
    EXPECT_FALSE(drawing->Document.IsModified());
    // Save now writes the native file without asking.
    {
        FileDialogScript dialogs;
        drawing->SetModified(true);
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(dialogs.Requests().empty());
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.File("blocks.~qr")));
    EXPECT_FALSE(drawing->Document.IsModified());

    drawing->parentWidget()->close();
    Settle();
    ASSERT_EQ(WindowCount(), 0);
    ASSERT_TRUE(main.OpenFile(qrx));
    Settle();
    TDrawForm* reopened = main.ActiveDrawing();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Document.EntityCount(), entities);
    EXPECT_FALSE(reopened->Document.IsModified());
    EXPECT_EQ(reopened->windowTitle().toStdString(), "Drawing - " + qrx);
    EXPECT_TRUE(messages.Texts().empty());
    Shot(main, "qrx_reopened");
}

TEST_F(QrxDrawingTest, RefusedNativeDrawingLeavesNoWindow)
{
    const std::string bad =
        dir_.Write("bad.qrx", "<?xml version=\"1.0\"?>\r\n<body>\r\n<display views=\"1\">\r\n"
                              "  <view_data id=\"4\" />\r\n</display>\r\n</body>\r\n");
    TMainForm& main = Start();
    MessageScript messages;
    EXPECT_FALSE(main.OpenFile(bad));
    EXPECT_FALSE(main.OpenFile(dir_.File("absent.qrx")));
    Settle();
    EXPECT_EQ(WindowCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0],
              "Language Definition File Parsing Error:\r\nInvalid file format.\r\nFile: " + bad + "\r\nLine: 4.");
    EXPECT_EQ(messages.Texts()[1], "The file you are tyring to open does not exist. Please select another file.");
    for (const auto& request : messages.Requests()) EXPECT_EQ(request.caption, "LDF Parsing Error");
}

TEST_F(QrxDrawingTest, AFailedSaveSaysWhyAndKeepsTheDrawingModified)
{
    TMainForm& main = Start();
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(CopyFixture("blocks.dxf")));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    drawing->SetModified(true);
    const std::string target = dir_.File("missing/blocks.qrx");
    FileDialogScript dialogs({{target}});
    Trigger(ActionId::SaveAsAction);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Cannot save the drawing because drawing file is marked as read-only or used "
                                        "by another program.\r\n\r\n",
                                        0),
              0u);
    EXPECT_NE(messages.Texts()[0].find(target), std::string::npos);
    EXPECT_EQ(messages.Requests()[0].caption, "Torvane Plenwork");
    EXPECT_EQ(messages.Requests()[0].flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR));
    EXPECT_TRUE(drawing->Document.IsModified());
    EXPECT_FALSE(std::filesystem::exists(target));
}
