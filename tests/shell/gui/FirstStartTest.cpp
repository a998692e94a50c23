// The first start on a fresh machine writes what an installer would: the
// language definition to translate with heads its history, and the
// macro-library folder is the installation folder. Without any definition
// translation is refused instead of writing blocks without words.
#include "gccomp/GcCompiler.h"
#include "langdef/LangDefFile.h"
#include "platform/Registry.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"

#include <QLabel>
#include <QMdiArea>
#include <QProcess>

#include <filesystem>

namespace {

const std::string kFamily = "Software\\Brevantic\\Torvane\\4.0";

class FirstStartTest : public WorkbenchTest {
protected:
    std::string Install() const { return dir_.File("Install"); }
    // The installation's own definition, as the installed tree holds it.
    std::string InstallBundled()
    {
        const std::string target = Install() + "/LangDef/IsoMilling.ldf";
        std::filesystem::create_directories(Install() + "/LangDef");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf", target);
        return target;
    }
    static std::vector<std::string> History()
    {
        platform::Registry reg;
        return platform::ReadHistory(reg, std::string(platform::kBaseKey) + "\\LDF History");
    }
    static std::string MacroLibrary()
    {
        platform::Registry reg;
        if (!reg.OpenKeyReadOnly(kFamily)) return "(no key)";
        return reg.ReadString("OvraPath");
    }
};

} // namespace

TEST_F(FirstStartTest, AFreshMachineTranslatesWithTheInstalledDefinition)
{
    const std::string bundled = InstallBundled();
    testsupport::MessageScript messages;
    TMainForm& main = Start();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(main.LangDefFileName, bundled);
    EXPECT_EQ(main.LangDefFile()->PostProcessor.Elements[bfCircularCW].Code, "G2");
    EXPECT_EQ(main.StatusPanels[5]->text(), "IsoMilling.ldf");
    EXPECT_EQ(History(), std::vector<std::string>{bundled});
    // The macro library is the installation's, and the compiler has it.
    EXPECT_EQ(MacroLibrary(), Install());
    EXPECT_EQ(main.MacroLibraryPath, Install());
    EXPECT_EQ(main.GcComp->MacroPath(), Install());
    Finish();

    // The next start finds everything in place and writes nothing new.
    Start();
    EXPECT_EQ(History(), std::vector<std::string>{bundled});
}

TEST_F(FirstStartTest, AMissingDefinitionOfTheHistoryIsSaidThenTheInstalledOneServes)
{
    const std::string bundled = InstallBundled();
    const std::string gone = dir_.File("gone/Mill.ldf");
    Put("LDF History", [&](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", gone);
    });
    testsupport::MessageScript messages;
    TMainForm& main = Start();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(gone), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(main.LangDefFileName, bundled);
    EXPECT_EQ(History(), (std::vector<std::string>{bundled, gone}));
}

TEST_F(FirstStartTest, SettingsAlreadyMadeStayAsTheyAre)
{
    InstallBundled();
    const std::string own = dir_.Write("Own.ldf", testsupport::TempDir::Read(std::string(TORVANE_SOURCE_DIR) +
                                                                              "/data/LangDef/IsoMilling.ldf"));
    Put("LDF History", [&](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", own);
    });
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(kFamily, true));
        reg.WriteString("OvraPath", "/opt/macros");
        reg.CloseKey();
    }
    TMainForm& main = Start();
    EXPECT_EQ(main.LangDefFileName, own);
    EXPECT_EQ(History(), std::vector<std::string>{own});
    EXPECT_EQ(MacroLibrary(), "/opt/macros");
}

TEST_F(FirstStartTest, WithoutAnyDefinitionTranslationIsRefused)
{
    // Nothing installed and nothing chosen.
    TMainForm& main = Start();
    EXPECT_TRUE(main.LangDefFileName.empty());
    EXPECT_TRUE(History().empty());
    testsupport::MessageScript messages;
    main.TranslateAllTasksActionExecute();
    main.TranslateTaskActionExecute();
    main.TranslateMarkedTasksActionExecute();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>(3, "No language definition file is loaded, so the tasks cannot be translated."));
    EXPECT_TRUE(main.MdiArea->subWindowList().isEmpty());
}

TEST_F(FirstStartTest, TheCompilerFindsTheLibraryAfterTheFirstStartWithoutSettingsByHand)
{
    // The installation holds the standard library; nothing else is set up.
    InstallBundled();
    const std::string sources = Install() + "/Macros/Sources";
    std::filesystem::create_directories(sources);
    std::filesystem::copy_file(std::string(TORVANE_INSTALL_DIR) + "/Macros/Sources/O9010.Mac", sources + "/O9010.Mac");
    Start();
    Finish();

    // The command-line compiler reads the same settings file (inherited environment).
    const std::string source = dir_.Write("Holes.gcd", "G65 P9010 X0 Y0 D50 H6 A0 Z-5 R2 F100\r\nM30\r\n");
    QProcess compiler;
    compiler.setWorkingDirectory(QString::fromStdString(dir_.File("")));
    compiler.start(QString(TORVANE_INSTALL_DIR) + "/Bin/gccomp", {"Holes.gcd"});
    ASSERT_TRUE(compiler.waitForFinished(60000));
    EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardOutput().toStdString()
                                      << compiler.readAllStandardError().toStdString();
    EXPECT_TRUE(std::filesystem::exists(dir_.File("Holes.bin")));
}
