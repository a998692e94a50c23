// The main window's side of the wizards: what their windows ask of it, and
// the toggle commands whose check marks follow the windows.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "wizards/CuttingWizardForm.h"
#include "wizards/ProgramClearance.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using shell::ActionId;

namespace {

ActionId WizardAction(TWizardKind kind)
{
    switch (kind) {
    case TWizardKind::Language: return ActionId::LangWizardAction;
    case TWizardKind::Macro: return ActionId::MacroWizardAction;
    case TWizardKind::Cutting: break;
    }
    return ActionId::CuttingWizardAction;
}

} // namespace

void TMainForm::ConnectWizardCommands()
{
    Handle(ActionId::CuttingWizardAction, [this] {
        ToggleWizard(TWizardKind::Cutting, [this] {
            return new TCuttingWizardForm(*this, this, nullptr,
                                          CuttingWizardUnits() != 0 ? wizards::TUnitSystem::Inches
                                                                    : wizards::TUnitSystem::Millimeters);
        });
    });
}

int TMainForm::RunCuttingWizard(QWidget* owner, TCutCond& cond, int units)
{
    return TCuttingWizardForm::RunModal(*this, owner, cond,
                                        units != 0 ? wizards::TUnitSystem::Inches : wizards::TUnitSystem::Millimeters);
}

int TMainForm::CuttingWizardUnits() const
{
    // A feed in millimetres inserted into an inch program would run 25.4
    // times too fast: the wizard starts in the unit its line is read in.
    const TEditForm* program = ActiveProgram();
    const TDrawForm* drawing = program ? program->LinkedDrawing.data() : ActiveDrawing();
    return drawing ? drawing->Document.Units : 0;
}

ProgEdit::TProgramEditModel* TMainForm::WizardActiveProgram()
{
    TEditForm* program = ActiveProgram();
    return program ? &program->Editor->Model() : nullptr;
}

QRect TMainForm::WizardCaretLineArea()
{
    TEditForm* program = ActiveProgram();
    if (!program || WizardProgramArea().isEmpty()) return {};
    const ProgEdit::TProgramEdit& editor = *program->Editor;
    const QRect caret = editor.CaretRect();
    if (caret.isEmpty()) return {};
    const QWidget* text = editor.viewport();
    return QRect(text->mapToGlobal(QPoint(0, caret.top())), QSize(text->width(), caret.height()));
}

QRect TMainForm::WizardProgramArea()
{
    TEditForm* program = ActiveProgram();
    QMdiSubWindow* window = MdiArea->currentSubWindow();
    if (!program || !window || isMinimized() || !program->isVisible()) return {};
    // The part of the program window that the window area shows.
    const QRect shown(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QWidget* area = MdiArea->viewport();
    return shown.intersected(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
}

void TMainForm::WizardVisibilityChanged(TWizardKind kind, bool visible)
{
    Action(WizardAction(kind))->setChecked(visible);
    if (kind == TWizardKind::Macro) {
        // The macro-program wizard lives for the whole run: it is only hidden.
        MacroWizardVisible = visible;
        return;
    }
    if (visible) return;
    // A wizard that goes off is released once its pending events are through,
    // whether its own close or the command turned it off.
    QPointer<QWidget>& slot = WizardWindows_[static_cast<std::size_t>(kind)];
    QWidget* window = slot;
    slot = nullptr;
    if (!window) return;
    window->hide();
    window->deleteLater();
}

void TMainForm::ToggleWizard(TWizardKind kind, const std::function<QWidget*()>& make)
{
    QPointer<QWidget>& slot = WizardWindows_[static_cast<std::size_t>(kind)];
    if (!Action(WizardAction(kind))->isChecked()) {
        if (kind == TWizardKind::Macro && slot) slot->hide();
        WizardVisibilityChanged(kind, false);
        return;
    }
    if (!slot) {
        slot = make();
        if (!slot) {
            Action(WizardAction(kind))->setChecked(false);
            return;
        }
        // The command's key turns the wizard off from its own window too.
        slot->addAction(Action(WizardAction(kind)));
        // It keeps clear of the program window that becomes active under it.
        if (auto* clearance = slot->findChild<wizards::TProgramClearance*>(QString(), Qt::FindDirectChildrenOnly))
            connect(MdiArea, &QMdiArea::subWindowActivated, clearance,
                    &wizards::TProgramClearance::ActiveProgramChanged, Qt::UniqueConnection);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    WizardVisibilityChanged(kind, true);
}
