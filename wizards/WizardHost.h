#pragma once
// What the wizard windows need of the main window, and nothing more: the
// registry, the folders, the current language definition, the active program
// and where it shows, and a way to tell the main window that a wizard was
// shown or hidden so its command's check mark follows. The main window implements it; dialogs below
// the shell (contour, pocket, procedure, code block) reach the wizards through
// the drawing's shell, never through this folder.
#include <QRect>

#include <string>

class QWidget;
class TLangDefFile;
namespace platform {
class Registry;
}
namespace ProgEdit {
class TProgramEditModel;
}

enum class TWizardKind { Language, Macro, Cutting };

class TWizardHost {
public:
    virtual ~TWizardHost() = default;

    virtual platform::Registry& WizardRegistry() = 0;
    // The installation folder (help files, bundled databases).
    virtual std::string WizardInstallPath() = 0;
    // The macro-library folder ("OvraPath"); empty when it is not set.
    virtual std::string WizardMacroLibraryPath() = 0;
    // The current language definition; null before one is loaded.
    virtual const TLangDefFile* WizardLangDef() = 0;
    virtual bool WizardAutoBlockNumbers() = 0;
    // The program editor of the active MDI child when that child is a program
    // window; null when a drawing window (or nothing) is active.
    virtual ProgEdit::TProgramEditModel* WizardActiveProgram() = 0;
    // Where the active program window shows on the screen (its part in view);
    // empty when no program window is active. A wizard keeps clear of it.
    virtual QRect WizardProgramArea() { return {}; }
    // Where the line with the active program's caret shows on the screen,
    // across the program's text; empty when it is not in view.
    virtual QRect WizardCaretLineArea() { return {}; }
    // Called by a wizard window whenever it is shown or hidden.
    virtual void WizardVisibilityChanged(TWizardKind kind, bool visible) = 0;
    // Parent for the wizards' message boxes and modal use.
    virtual QWidget* WizardOwner() = 0;
};
