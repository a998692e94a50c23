/*
 * Checks what the builder shows of itself around its main window: the splash, the about box and
 * the message for a missing help file. The version stamped into this test program lets a copy of
 * it play the installed builder in the about test. The install path must be in the registry before
 * that window is made.
 */
#include "BuilderFixture.h"

#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "shell/AboutForm.h"
#include "shell/SplashForm.h"
#include "tests/support/ModalDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

// Stamped like the installed builder, so that a copy of this program can stand for it.
TORVANE_STAMP_FILE_VERSION(4, 0, 0, 0);

using lwtest::BuilderTest;
using testsupport::MessageScript;
namespace fs = std::filesystem;

TEST_F(BuilderTest, SplashShowsTheBuildersName)
{
    TSplashForm splash;
    splash.show();
    EXPECT_EQ(splash.ProgramNameLabel->text(), "Lexwright");
    EXPECT_FALSE(splash.SplashImage->pixmap().isNull());
}

TEST_F(BuilderTest, FirstShowingOfTheWindowFreesTheSplash)
{
    // Nothing here deletes the splash: the window does so when it is first shown, and it clears
    // this global pointer.
    SplashForm = new TSplashForm;
    SplashForm->show();
    auto form = Create();
    EXPECT_EQ(SplashForm, nullptr);
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(BuilderTest, AboutShowsTheBuildersNameAndVersion)
{
    // The builder lives in its own folder of the installation, beside Bin.
    const fs::path install = Dir.Path() / "Install";
    fs::create_directories(install / "Bin");
    fs::create_directories(install / "Lexwright");
    fs::copy_file("/proc/self/exe", install / "Lexwright" / "Lexwright");
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(std::string("\\") + platform::kBaseKey, true));
        reg.WriteString("Path", install.string());
    }
    auto form = Create();
    std::string title, name, version;
    bool modal = false;
    // Must be set up before the action is triggered: the box is modal, so trigger returns only
    // after this callback has read the texts and clicked OK.
    const auto answer = testsupport::OnModal<TAboutForm>([&](TAboutForm& about) {
        modal = about.isModal();
        title = about.windowTitle().toStdString();
        name = about.NameLabel->text().toStdString();
        version = about.VersionLabel->text().toStdString();
        about.OKBtn->click();
    });
    form->HelpAboutAction->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, "About Torvane Lexwright 4.0");
    EXPECT_EQ(name, "Torvane Lexwright 4.0");
    EXPECT_EQ(version, "Version 4.0.0.0");
}

TEST_F(BuilderTest, HelpOpensTheBuildersPageOfTheSharedHelpFile)
{
    auto form = Create();
    MessageScript script;
    form->HelpContentsAction->trigger();
    // No help is installed with the tests: the message names the file it looked for.
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find(form->InstallPath + "/Help/Plenwork.chm"), std::string::npos);
}
