#pragma once
// Start-up and shut-down of the workbench: the splash window, the main window
// (made, then its settings read), the data modules and the windows kept for
// the whole run, in that order; on the way out everything goes in reverse,
// the main window last, while the application object still exists.
#include <QStringList>

#include <memory>

class TMainForm;
class TMacrosDataModule;
class TMacroWizardForm;
class TNewToolForm;
class TParamsDataModule;
class TTaskListForm;
class TAddEntityForm;

class TWorkbench {
public:
    // files: the command line's files, opened when the main window first shows.
    explicit TWorkbench(const QStringList& files);
    ~TWorkbench();
    TWorkbench(const TWorkbench&) = delete;
    TWorkbench& operator=(const TWorkbench&) = delete;

    // Shows the main window; its first showing opens the files and frees the splash.
    void Show();
    TMainForm& Main() { return *Main_; }

private:
    // Frees the splash window if start-up ends before the main window shows.
    struct SplashOwner {
        ~SplashOwner();
    } Splash_;
    // In the order of creation; they go in reverse.
    std::unique_ptr<TMainForm> Main_;
    std::unique_ptr<TParamsDataModule> Params_;
    std::unique_ptr<TMacrosDataModule> Macros_;
    std::unique_ptr<TMacroWizardForm> MacroWizard_;
    std::unique_ptr<TTaskListForm> TaskList_;
    std::unique_ptr<TAddEntityForm> AddEntity_;
    std::unique_ptr<TNewToolForm> NewTool_;
};
