#pragma once
// A fresh settings file per test, and helpers to start the workbench on it and
// to read what it stored.
#include "platform/Registry.h"
#include "shell/MainForm.h"
#include "shell/Workbench.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// The titles of the menus shown in the window's menu bar.
inline QStringList MenuTitles(QMainWindow& window)
{
    QStringList titles;
    for (QAction* item : window.menuBar()->actions())
        if (item->isVisible()) titles << item->text();
    return titles;
}

inline const QStringList kDrawingMenu = {"&File", "&Edit", "&View", "&Contour", "&Tasks", "T&ools", "O&ptions",
                                         "&Window", "&Help"};
inline const QStringList kProgramMenu = {"&File", "&Edit", "&Search", "F&ormat", "&View", "&Tasks", "T&ools", "O&ptions",
                                         "&Window", "&Help"};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registryFile_ = dir_.File("registry.reg");
        ::setenv("TORVANE_REGISTRY", registryFile_.c_str(), 1);
    }

    static std::string Key(const std::string& sub)
    {
        return std::string("\\") + platform::kBaseKey + (sub.empty() ? "" : "\\" + sub);
    }

    // Writes values under a subkey of the base key.
    static void Put(const std::string& sub, const std::function<void(platform::Registry&)>& write)
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(Key(sub), true));
        write(reg);
        reg.CloseKey();
    }

    static std::int32_t ReadInt(const std::string& sub, const std::string& name)
    {
        platform::Registry reg;
        EXPECT_TRUE(reg.OpenKeyReadOnly(Key(sub))) << sub;
        return reg.ReadInteger(name);
    }

    static std::string ReadText(const std::string& sub, const std::string& name)
    {
        platform::Registry reg;
        EXPECT_TRUE(reg.OpenKeyReadOnly(Key(sub))) << sub;
        return reg.ReadString(name);
    }

    // With TORVANE_TEST_SHOTS=DIR set, saves a picture of the widget there to look at.
    static void Shot(QWidget& widget, const char* name)
    {
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            widget.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    testsupport::TempDir dir_;
    std::string registryFile_;
};

// A whole workbench on the test's settings, its installation folder a folder
// of the test's own.
class WorkbenchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Put("", [this](platform::Registry& r) { r.WriteString("Path", dir_.File("Install")); });
        // A new drawing would open the modal Initial Settings first; the
        // tests that show it switch it on again.
        Put("Drawing Options", [](platform::Registry& r) {
            for (const char* shown : {"Show Workpiece Zero", "Show Initial Point", "Show Contour Direction"})
                r.WriteBool(shown, true);
            r.WriteBool("AutoDisplayInitSettings", false);
        });
    }
    TMainForm& Start(const QStringList& files = {})
    {
        workbench_ = std::make_unique<TWorkbench>(files);
        workbench_->Show();
        Settle();
        // Keys and shortcuts reach the main window once the window system
        // has made it the active one (without a window manager nothing
        // activates a new window on its own).
        EXPECT_TRUE(testsupport::ActivateAndWait(workbench_->Main()));
        return workbench_->Main();
    }
    // Closes the main window (writing its settings) and ends the run.
    void Finish()
    {
        workbench_->Main().close();
        workbench_.reset();
    }

    std::unique_ptr<TWorkbench> workbench_;
};
