// The editor options dialog: what it shows, what OK writes, refusals, the
// preview of the sample program.
#include "langdef/LangDefFile.h"
#include "platform/Colors.h"
#include "platform/Registry.h"
#include "platform/UpDownEdit.h"
#include "progedit/EditorOptions.h"
#include "progedit/EditorOptionsForm.h"
#include "progedit/ProgramEdit.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

using namespace ProgEdit;

namespace {

// Gives each test a registry file of its own in a temporary folder, with the installation path
// pointing into that folder, so neither the settings nor the sample program of a real installation
// play a part.
class EditorOptionsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string before the variable is changed, since setenv may invalidate the
        // pointer that getenv returned.
        previous_ = std::getenv("TORVANE_REGISTRY");
        ::setenv("TORVANE_REGISTRY", dir_.File("registry.reg").c_str(), 1);
        platform::Registry reg;
        reg.OpenKey(std::string("\\") + platform::kBaseKey, true);
        // Only the path is stored here. The folder gets a sample only in tests that call
        // InstallSample.
        reg.WriteString("Path", dir_.File("Install"));
        reg.CloseKey();
    }
    void TearDown() override { ::setenv("TORVANE_REGISTRY", previous_.c_str(), 1); }
    // Must run before the form is built, because the constructor already loads the sample into the
    // preview.
    void InstallSample()
    {
        std::filesystem::create_directories(dir_.Path() / "Install" / "Bin");
        dir_.Write("Install/Bin/Preview.GCD",
                   "%\r\nN10 G00 X0\r\n(^Task Start: Contour1^)\r\nN20 G01 X10\r\n(^Task End: Contour1^)\r\nM30");
    }

    testsupport::TempDir dir_;
    std::string previous_;
    TLangDefFile lang_;
};

} // namespace

TEST_F(EditorOptionsFormTest, ShowsAndKeepsTheOptions)
{
    InstallSample();
    TEditorOptionsStruct options;
    options.BlockNumberFrom = 100;
    options.BlockNumberStep = 5;
    // OK writes the fields back from their edit boxes, so an option the test never touches has to
    // survive the trip through text.
    const std::int16_t tab = options.TabSize;
    TEditorOptionsForm form(nullptr, options, &lang_);
    EXPECT_EQ(form.FromEdit->Text(), "100");
    EXPECT_EQ(form.StepEdit->Text(), "5");
    EXPECT_EQ(form.ElementList->count(), 11);
    // The preview shows the sample with its task highlighted, read-only.
    const TProgramEditModel& preview = form.PreviewEdit->Model();
    EXPECT_EQ(preview.LineCount(), 6u);
    EXPECT_TRUE(preview.ReadOnly);
    EXPECT_TRUE(preview.TaskHighlight);
    EXPECT_EQ(preview.TaskHighlightFirst, 2u);

    // Keyword: unchecking bold keeps underline.
    form.ElementList->setCurrentRow(static_cast<int>(TWordType::Keyword));
    form.BoldCheckBox->setChecked(true);
    form.UnderlineCheckBox->setChecked(true);
    // In Qt, setChecked does not emit clicked, so the click handler is called directly.
    form.StyleCheckBoxClick();
    form.BoldCheckBox->setChecked(false);
    form.StyleCheckBoxClick();
    EXPECT_FALSE(form.CategoryColor(1).Bold);
    EXPECT_TRUE(form.CategoryColor(1).Underline);
    EXPECT_TRUE(preview.Colors[1].Underline);

    // A colour of no standard: no grid colour marked, the preview has it.
    form.ChooseColor(0x123456);
    // 16 is the answer when no cell of the grid has the colour.
    EXPECT_EQ(form.ColorGridIndex(), 16);
    // The preview follows each change at once, whereas the caller's options get it only on OK.
    EXPECT_EQ(preview.Colors[1].Color, 0x123456u);

    form.Buttons.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(options.BlockNumberFrom, 100);
    EXPECT_EQ(options.BlockNumberStep, 5);
    EXPECT_EQ(options.TabSize, tab);
    EXPECT_EQ(options.Colors[1].Color, 0x123456u);
    EXPECT_TRUE(options.Colors[1].Underline);
}

TEST_F(EditorOptionsFormTest, ANumberThatIsNoNumberKeepsTheDialogAndAppliesNothing)
{
    InstallSample();
    TEditorOptionsStruct options;
    const int from = options.BlockNumberFrom;
    TEditorOptionsForm form(nullptr, options, &lang_);
    form.show();
    // A widget has the focus only in an active window, so the focus check below depends on this
    // wait.
    ASSERT_TRUE(testsupport::WaitActive(form));
    // A valid new number beside the bad one: 250 must not reach the options either, so every field
    // has to be checked before any is stored.
    form.FromEdit->SetText("250");
    form.TabSizeEdit->SetText("abc");
    form.ChooseColor(0x00FF00);
    testsupport::MessageScript script;
    form.Buttons.OkBtn->click();
    // Lets queued events run before visibility and focus are checked.
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "'abc' is not a valid integer value");
    EXPECT_TRUE(form.TabSizeEdit->hasFocus());
    EXPECT_EQ(options.BlockNumberFrom, from);
    // The chosen colour is held back together with the numbers.
    EXPECT_NE(options.Colors[0].Color, 0x00FF00u);
}

TEST_F(EditorOptionsFormTest, ANumberOutsideItsFieldsLimitsIsRefusedAsTheHelpSays)
{
    // The limits the help page gives: the arrows keep to them, and OK holds
    // a typed number to them too.
    InstallSample();
    struct Case {
        // A pointer to member, so that a row can name its field before the form of that case
        // exists.
        platform::TUpDownEdit* TEditorOptionsForm::*field;
        const char* typed;
        const char* message;  // empty: taken
    };
    // Refused values include those one step outside a limit, such as 32768 against 32767, or 0 for
    // a tab size that starts at 1. The last two rows sit exactly on the upper limit and must be
    // taken.
    const Case cases[] = {
        {&TEditorOptionsForm::FromEdit, "32768", "'32768' is out of range: it must be from 0 to 32767."},
        {&TEditorOptionsForm::FromEdit, "-1", "'-1' is out of range: it must be from 0 to 32767."},
        {&TEditorOptionsForm::StepEdit, "40000", "'40000' is out of range: it must be from 0 to 32767."},
        {&TEditorOptionsForm::MarginEdit, "101", "'101' is out of range: it must be from 0 to 100."},
        {&TEditorOptionsForm::TabSizeEdit, "0", "'0' is out of range: it must be from 1 to 1024."},
        {&TEditorOptionsForm::TabSizeEdit, "1025", "'1025' is out of range: it must be from 1 to 1024."},
        {&TEditorOptionsForm::TabSizeEdit, "1024", ""},
        {&TEditorOptionsForm::MarginEdit, "100", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh options and a fresh form for each case, so that an accepted value cannot carry
        // over into the next one.
        TEditorOptionsStruct options;
        const int from = options.BlockNumberFrom, tab = options.TabSize, margin = options.RightMarginColumn;
        TEditorOptionsForm form(nullptr, options, &lang_);
        form.show();
        // Leaves the page with the number fields. A refusal must turn back to page 0 first,
        // because a field on a hidden page cannot show the focus.
        form.PageControl->setCurrentIndex(1);
        ASSERT_TRUE(testsupport::WaitActive(form));
        (form.*c.field)->SetText(c.typed);
        // Set up just before the click, so the count covers only what OK reports.
        testsupport::MessageScript script;
        form.Buttons.OkBtn->click();
        QApplication::processEvents();
        if (*c.message == 0) {
            EXPECT_TRUE(script.Requests().empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].text, c.message);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.PageControl->currentIndex(), 0);
        EXPECT_TRUE((form.*c.field)->hasFocus());
        // All three numbers are compared, whichever field was refused, since a refusal must store
        // none of them.
        EXPECT_EQ(options.BlockNumberFrom, from);
        EXPECT_EQ(options.TabSize, tab);
        EXPECT_EQ(options.RightMarginColumn, margin);
    }
}

TEST_F(EditorOptionsFormTest, AMissingSampleIsSaidAndThePreviewStaysEmpty)
{
    TEditorOptionsStruct options;
    // Must exist before the form, as the message comes from the constructor. InstallSample is not
    // called, so there is no file to load.
    testsupport::MessageScript script;
    TEditorOptionsForm form(nullptr, options, &lang_);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Requested file is not found at specified location.");
    // The form is still built after the message, with an empty preview in place of the sample.
    EXPECT_EQ(form.PreviewEdit->Model().AllText(), "");
}
