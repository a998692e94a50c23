#include "shell/Workbench.h"

#include "drawing/AddEntityForm.h"
#include "shell/MainForm.h"
#include "shell/SplashForm.h"
#include "tasks/TaskListForm.h"
#include "wizards/MacroWizardForm.h"

#include <QApplication>

TWorkbench::SplashOwner::~SplashOwner()
{
    delete SplashForm;
    SplashForm = nullptr;
}

TWorkbench::TWorkbench(const QStringList& files)
{
    SplashForm = new TSplashForm;
    SplashForm->show();
    SplashForm->repaint();
    QApplication::processEvents();

    Main_ = std::make_unique<TMainForm>();
    MainForm = Main_.get();
    Main_->StartupFiles = files;
    Main_->FormCreate();

    // The data modules (tools and machines, macro library) come here, made
    // with Main_->InstallPath, once the machining data is part of the program.

    MacroWizard_ = std::make_unique<TMacroWizardForm>();
    MacroWizardForm = MacroWizard_.get();
    TaskList_ = std::make_unique<TTaskListForm>();
    TaskListForm = TaskList_.get();
    AddEntity_ = std::make_unique<TAddEntityForm>();
    AddEntityForm = AddEntity_.get();

    // The new-tool window comes here with the machining data.
}

TWorkbench::~TWorkbench()
{
    AddEntityForm = nullptr;
    AddEntity_.reset();
    TaskListForm = nullptr;
    TaskList_.reset();
    MacroWizardForm = nullptr;
    MacroWizard_.reset();
    Main_.reset();
}

void TWorkbench::Show() { Main_->show(); }
