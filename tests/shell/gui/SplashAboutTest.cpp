#include "platform/FileVersion.h"
#include "platform/StringTable.h"
#include "shell/AboutForm.h"
#include "shell/SplashForm.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

// This test program is stamped like an installed program, so that a copy of it
// can stand for one.
TORVANE_STAMP_FILE_VERSION(4, 0, 3, 82);

namespace {

class SplashAboutTest : public ShellTest {
protected:
    // An installation folder whose Bin folder holds a stamped program file.
    std::string Installation(bool withProgram)
    {
        const auto root = dir_.Path() / "Install";
        std::filesystem::create_directories(root / "Bin");
        // Copying the /proc/self/exe link copies the running binary itself, stamp included.
        // copy_file fails if the target exists, so call this once per test.
        if (withProgram) std::filesystem::copy_file("/proc/self/exe", root / "Bin" / "Plenwork");
        Put("", [&](platform::Registry& r) { r.WriteString("Path", root.string()); });
        return root.string();
    }
};

} // namespace

TEST_F(SplashAboutTest, SplashShowsTheProgramsPictureAndName)
{
    {
        TSplashForm splash;
        splash.show();
        EXPECT_EQ(splash.size(), QSize(450, 250));
        EXPECT_FALSE(splash.SplashImage->pixmap().isNull());
        EXPECT_EQ(splash.ProgramNameLabel->text(), "");   // the workbench has no string 9998
        EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
        Shot(splash, "splash");
    }
    // The first splash is already gone; the name has to be in the table before the next one is
    // built.
    const platform::ScopedStrings lexwright({{9998, "Lexwright"}});
    TSplashForm splash;
    splash.show();
    Shot(splash, "splash-lexwright");
    EXPECT_EQ(splash.ProgramNameLabel->text(), "Lexwright");
    EXPECT_EQ(splash.ProgramNameLabel->font().pixelSize(), 21);
    EXPECT_TRUE(splash.ProgramNameLabel->font().bold());
}

TEST_F(SplashAboutTest, FreeingTheSplashClearsItsPointer)
{
    // The test sets the global pointer itself, so the null seen after the delete can only come
    // from the form's destruction.
    SplashForm = new TSplashForm;
    delete SplashForm;
    EXPECT_EQ(SplashForm, nullptr);
}

TEST_F(SplashAboutTest, AboutShowsNameAndStampedVersion)
{
    Installation(true);
    const platform::ScopedStrings workbench({{9999, "Torvane Fennick 4.0"}});
    TAboutForm about(nullptr, "plenwork");   // found whatever the case
    EXPECT_EQ(about.VersionLabel->text(), "Version 4.0.3.82");
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Torvane Fennick 4.0");
    EXPECT_EQ(about.NameLabel->text(), "Torvane Fennick 4.0");
    EXPECT_FALSE(about.AboutImage->pixmap().isNull());
    EXPECT_FALSE(about.IconImage->pixmap().isNull());
    Shot(about, "about");
    EXPECT_TRUE(about.OKBtn->isDefault());
    // Without "BitmapButtons" the OK button has no picture and is 23 high.
    EXPECT_TRUE(about.OKBtn->icon().isNull());
    EXPECT_EQ(about.OKBtn->height(), 23);
    // exec() blocks in its own event loop, so the click is queued beforehand and runs once that
    // loop turns. Without it the test would hang.
    QTimer::singleShot(0, about.OKBtn, &QPushButton::click);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST_F(SplashAboutTest, AboutWithoutTheProgramFileSaysVersionUnavailable)
{
    Installation(false);
    // Written before the form is built; the OK button then has a picture and is 25 high, not 23.
    Put("", [](platform::Registry& r) { r.WriteInteger("BitmapButtons", 1); });
    TAboutForm about(nullptr, "Plenwork");
    EXPECT_EQ(about.VersionLabel->text(), "Version Information Unavailable");
    EXPECT_FALSE(about.OKBtn->icon().isNull());
    EXPECT_EQ(about.OKBtn->height(), 25);
}

TEST_F(SplashAboutTest, VersionOfAnUnstampedFileIsUnavailable)
{
    EXPECT_EQ(shell::VersionCaption("/bin/sh"), "Version Information Unavailable");
    EXPECT_EQ(shell::VersionCaption("/proc/self/exe"), "Version 4.0.3.82");
}
