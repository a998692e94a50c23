// The language definition the workbench starts with, and the refusal to
// translate without one: a program of blocks without words would reach a
// machine otherwise.
#include "shell/MainForm.h"

#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/FirstStart.h"
#include "shell/MainSettings.h"

#include <filesystem>

void TMainForm::LoadStartLangDefFile(platform::Registry& reg)
{
    const std::string newest = shell::ReadNewestLangDefFile(reg);
    // A file that cannot be loaded has said why in its own message.
    if (!newest.empty() && LoadLangDefFile(newest)) return;

    const std::string bundled = shell::BundledLangDefFile(platform::InstallDir());
    std::error_code ec;
    if (std::filesystem::is_regular_file(bundled, ec) && LoadLangDefFile(bundled)) {
        shell::PutFirstInLangDefHistory(reg, bundled);
        return;
    }
    if (newest.empty()) LoadLangDefFile({});
}

bool TMainForm::CanTranslate()
{
    if (LangDefLoaded_) return true;
    platform::ShowMessage("No language definition file is loaded, so the tasks cannot be translated.", AppTitle,
                          platform::MB_OK | platform::MB_ICONWARNING, this);
    return false;
}
