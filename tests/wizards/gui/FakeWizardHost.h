#pragma once
// A main window as far as the wizards see it: a registry, folders, the
// current definition, the active program (null: a drawing or nothing is
// active) and where its window shows, and a record of what the wizards told
// it.
#include "langdef/LangDefFile.h"
#include "platform/Registry.h"
#include "progedit/ProgramEditModel.h"
#include "wizards/WizardHost.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FakeWizardHost : public TWizardHost {
public:
    platform::Registry& WizardRegistry() override { return *registry; }
    std::string WizardInstallPath() override { return installPath; }
    std::string WizardMacroLibraryPath() override { return macroLibraryPath; }
    const TLangDefFile* WizardLangDef() override { return lang; }
    bool WizardAutoBlockNumbers() override { return autoBlockNumbers; }
    ProgEdit::TProgramEditModel* WizardActiveProgram() override { return program; }
    QRect WizardProgramArea() override { return programArea; }
    void WizardVisibilityChanged(TWizardKind kind, bool visible) override { told.emplace_back(kind, visible); }
    QWidget* WizardOwner() override { return nullptr; }

    // The last visibility a wizard reported; true when none was.
    bool LastVisible() const { return told.empty() || told.back().second; }

    // Made again by a test that changed the file behind its back.
    std::unique_ptr<platform::Registry> registry = std::make_unique<platform::Registry>();
    std::string installPath;
    std::string macroLibraryPath;
    const TLangDefFile* lang = nullptr;
    bool autoBlockNumbers = true;
    ProgEdit::TProgramEditModel* program = nullptr;
    QRect programArea;   // where the active program window shows; empty for none
    std::vector<std::pair<TWizardKind, bool>> told;
};

// Leaves a picture of the window in $TORVANE_SCREENSHOT_DIR when that is set, so
// the window can be looked at after a run.
inline void SaveShot(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
        window.grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png");
}
