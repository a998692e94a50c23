/*
 * Creates the windows and data modules one after another, each from those made before it, and
 * publishes the windows through global pointers. The main window comes first because its
 * InstallPath feeds both data modules, and the macro wizard takes the main window and the macros
 * module by reference. The destructor therefore frees the users before what they use.
 */
#include "shell/Workbench.h"

#include "drawing/AddEntityForm.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/NewToolForm.h"
#include "machdata/ParamsDataModule.h"
#include "shell/MainForm.h"
#include "shell/SplashForm.h"
#include "tasks/TaskListForm.h"
#include "wizards/MacroWizardForm.h"

#include <QApplication>

TWorkbench::SplashOwner::~SplashOwner()
{
    // Splash_ is the first member, so this runs after the others are gone, also when the
    // constructor throws. If the splash was freed earlier, its destructor has cleared the pointer
    // and the delete does nothing.
    delete SplashForm;
    SplashForm = nullptr;
}

TWorkbench::TWorkbench(const QStringList& files)
{
    SplashForm = new TSplashForm;
    SplashForm->show();
    // The event loop is not running yet, so the splash is painted by hand before the long work
    // starts.
    SplashForm->repaint();
    QApplication::processEvents();

    Main_ = std::make_unique<TMainForm>();
    MainForm = Main_.get();
    Main_->StartupFiles = files;
    Main_->FormCreate();

    // The data modules find their databases in the installation folder that
    // the main window has just read.
    Params_ = std::make_unique<TParamsDataModule>(nullptr, Main_->InstallPath);
    Macros_ = std::make_unique<TMacrosDataModule>(nullptr, Main_->InstallPath);

    MacroWizard_ = std::make_unique<TMacroWizardForm>(*Main_, *Macros_);
    MacroWizardForm = MacroWizard_.get();
    TaskList_ = std::make_unique<TTaskListForm>();
    TaskListForm = TaskList_.get();
    Main_->BindTaskList(*TaskList_);
    AddEntity_ = std::make_unique<TAddEntityForm>();
    AddEntityForm = AddEntity_.get();
    QObject::connect(AddEntityForm, &TAddEntityForm::closeRequested, Main_.get(),
                     [main = Main_.get()] { main->ShowAddEntityWindow(false); });
    NewTool_ = std::make_unique<TNewToolForm>(nullptr);
}

TWorkbench::~TWorkbench()
{
    NewTool_.reset();
    // Each global is cleared before its window goes, so code run during the destruction finds
    // null.
    AddEntityForm = nullptr;
    AddEntity_.reset();
    TaskListForm = nullptr;
    TaskList_.reset();
    MacroWizardForm = nullptr;
    MacroWizard_.reset();
    Macros_.reset();
    Params_.reset();
    Main_.reset();
}

void TWorkbench::Show() { Main_->show(); }
