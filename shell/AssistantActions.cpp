/*
 * Holds the two fixed tables that decide what the assistant panel offers. One describes the
 * commands, and a command's position in it is its record number; the other gives, for each window
 * state, two lists of such numbers. TAssistant looks up a state first and then follows each number
 * into the command table without a range check, so a number in a list must have an entry there.
 * Both tables are built on first use and stay unchanged afterwards.
 */
#include "shell/AssistantActions.h"

namespace shell {

// The position of an entry is its only number; nothing in the entry repeats it. An entry added or
// removed in the middle renumbers the ones after it, and then the lists in AssistantStates and the
// action vector given to TAssistant::Initialize would point at the wrong commands. A new entry at
// the end leaves the existing numbers alone. Build Spline shows this: it is record 65, after the
// debugging commands, though the state lists place it right behind Build Fillet, record 37.
const std::array<TAssistantRecord, kAssistantRecordCount>& AssistantRecords()
{
    using A = ActionId;
    // Each entry is a caption, a description and the id of its command. TAssistant shows the
    // caption as the clickable text and the description as the tip of the help picture; an empty
    // description gives that picture no tip. The line breaks inside a description shape the tip,
    // since Qt does not wrap plain text tips by itself. A longer caption also has an effect
    // outside its row: if a state lists it and it is the widest, it raises the minimum width of
    // the whole panel. The outer braces belong to std::array, the second pair to the array within
    // it.
    static const std::array<TAssistantRecord, kAssistantRecordCount> records = {{
        {"Create New Program",
         "This command will open an empty program window\nwhere you can type your program text.",
         A::NewProgramAction},
        {"Create New Drawing",
         "This command will open an empty drawing window\nwhere you can create a new part drawing.",
         A::NewDrawingAction},
        {"Open Existing Program",
         "Use this command to open an existing program\nsaved on your hard drive or in another location.",
         A::OpenProgramAction},
        {"Open Existing Drawing",
         "Use this command to open an existing part drawing\nsaved on your hard drive or in another location.",
         A::OpenDrawingAction},
        {"Cut Selected Text", "", A::CutTextAction},
        {"Copy Selected Text", "", A::CopyTextAction},
        {"Paste Text", "", A::PasteTextAction},
        {"Undo Last Action", "", A::UndoTextAction},
        {"Find Text", "This command searches for the specified text\nwithin your program.", A::FindTextAction},
        {"Replace Text", "This command finds specified text within your program\nand replaces it with another text.",
         A::ReplaceTextAction},
        {"Change to Uppercase",
         "This command converts selected text within your\nprogram to upper case. If there is no text selected,\n"
         "the whole program will converted to upper case.",
         A::MakeUppercaseAction},
        {"Change to Lowercase",
         "This command converts selected text within your\nprogram to lower case. If there is no text selected,\n"
         "the whole program will converted to lower case.",
         A::MakeLowercaseAction},
        {"Add Block Numbers",
         "This command will add block numbers to selected program\nlines. If there is no selection, all program "
         "lines will be altered.",
         A::AddBlockNumbersAction},
        {"Remove Block Numbers",
         "This command will remove block numbers in selected program\nlines. If there is no selection, all "
         "nprogram lines will be altered.",
         A::RemoveBlockNumbersAction},
        {"Add Spaces",
         "This command will add whitespaces between words in selected program\nlines. If there is no selection, "
         "all program lines will be altered.",
         A::AddSpacesAction},
        {"Remove Spaces",
         "This command will remove whitespaces between words\nin selected program lines. If there is no "
         "selection, all\nprogram lines will be altered.",
         A::RemoveSpacesAction},
        {"Use Language Wizard",
         "This will open Language Wizard that allows you to\nadd G-codes and other NC language constructions\nto "
         "your program in an easy conversational way.\nIf Language Wizard is already open, this command\nwill "
         "close it.",
         A::LangWizardAction},
        {"Use Macro Wizard",
         "This will open Macro-Program Wizard that provides\nyou with an easy access to all macro-programs\n"
         "available in Torvane Macro-Program Library.\nIf Macro-Program Wizard is already open, this\ncommand "
         "will close it.",
         A::MacroWizardAction},
        {"Use Cutting Wizard",
         "This will open Cutting Wizard that can assist you\nwith choosing optimal cutting conditions for your\n"
         "program basing on information about workpiece\nmaterial and characteristics of cutting tool and\n"
         "machine. If Cutting Wizard is already open, this\ncommand will close it.",
         A::CuttingWizardAction},
        {"View Associated Drawing",
         "This command will display the drawing from which\nthe program was created. If there is no such "
         "drawing,\nnothing will happen.",
         A::ViewDrawingAction},
        {"Add New Entity",
         "This will open Add New Entity window that allows\nadding new elements to your part drawing. If Add\nNew "
         "Entity is already open, this command will close it.",
         A::AddEntityAction},
        {"Create New Contour",
         "Contour defines movements of tool along a continuous\npath. This command allows you to create a new "
         "contour\nand specify its parameters.",
         A::NewContourAction},
        {"Create New Pocket",
         "Pocket defines movements of tool within specified\nboundaries and around free-form islands. This\n"
         "command allows you to define a new pocket and\nspecify its parameters.",
         A::NewPocketAction},
        {"Create New Procedure",
         "Procedure defines movements of tool according\nto a predefined pattern in a parametric way. This\n"
         "command allows you to create a new procedure and\nspecify its parameters.",
         A::NewProcedureAction},
        {"Create New CodeBlock",
         "CodeBlock is used to enter a block of text in\na managed way (through the use of Task List). This\n"
         "command allows you to define a new CodeBlock.",
         A::NewCodeBlockAction},
        {"View Associated Program", "This command displays program that is associated\nwith the part drawing.",
         A::ViewProgramAction},
        {"Modify Linetypes", "This command allows viewing and modifying linetypes\nused in the part drawing.",
         A::EditLinetypeAction},
        {"Modify Layers", "This command allows viewing and modifying layers\nused in the part drawing.",
         A::EditLayersAction},
        {"Change View Settings",
         "This command allows you to change different aspects\nof how part drawing is presented on the screen.",
         A::DisplaySettingsAction},
        {"Rotate Drawing", "This command rotates the part drawing presentation\nas you move a mouse.",
         A::DrawingViewRotateAction},
        {"Scale Drawing", "This command scales the part drawing presentation\nas you move a mouse.",
         A::DrawingViewScaleAction},
        {"Shift Drawing", "This command shifts the part drawing presentation\nas you move a mouse.",
         A::DrawingViewShiftAction},
        {"Restore Original Zoom", "This command restores original part drawing zoom\nfactor and offset.",
         A::ZoomAllAction},
        {"Select Next Entity",
         "If you have two or more sequentially connected entities this\ncommand will automatically select the "
         "next connected entity.",
         A::SelectNextAction},
        {"Select Automatically",
         "If you have two or more sequentially connected entities this command\nwill automatically continue "
         "selecting next connected entities until\nit cannot find the entity connected to the last selected one.",
         A::SelectAllContourAction},
        {"Unselect Last Entity", "This command removes last selected entity from the selection.",
         A::UnselectPrevAction},
        {"Build Chamfer", "This command builds chamfer between two selected entities.", A::InsertChamferAction},
        {"Build Fillet", "This command builds fillet between two selected entities.", A::InsertFilletAction},
        {"Perform Transformation",
         "This command performs Rotate, Scale, Shift, Offset\nor Mirror transformations on selected entities.",
         A::ContourTransformAction},
        {"Delete Selection", "This command will permanently delete selected\nentities from the part drawing.",
         A::DeleteEntityAction},
        {"Finish Contour Selection",
         "This command finishes selection of contour and\nadd the created contour to the Task List.",
         A::FinishContourAction},
        {"Cancel Contour Selection",
         "This command cancels selection of contour without\nadding it to the Task List.", A::CancelContourAction},
        {"Change Task Properties",
         "This command allows changing various properties of\nthe task selected in the Task List.",
         A::TaskPropertiesAction},
        {"Translate This Task",
         "This command translates the task selected in\nthe Task List into NC program code.",
         A::TranslateTaskAction},
        {"Move Task Up", "This command moves selected task one\nposition up in the Task List.", A::MoveUpAction},
        {"Move Task Down", "This command moves selected task one\nposition down in the Task List.",
         A::MoveDownAction},
        {"Copy Task", "This command creates a copy of selected\ntask in the Task List.", A::CopyTaskAction},
        {"Rename Task", "This command renames the task\nselected in the Task List.", A::RenameTaskAction},
        {"Mark Task for Translation",
         "This command marks the task selected in the Task List\nto be later translated into NC program code.",
         A::MarkTaskAction},
        {"Translate Marked Tasks",
         "This command translated all tasks marked for\ntranslation in the Task List into NC program code.",
         A::TranslateMarkedTasksAction},
        // Translate All runs its own command.
        {"Translate All Tasks", "This command translated all tasks in\nthe Task List into NC program code.",
         A::TranslateAllTasksAction},
        {"Delete Task", "This command will delete the selected\ntask from the task list.", A::DeleteTaskAction},
        {"Simulate Program", "", A::SimulateProgramAction},
        {"Debug Program", "", A::StartDebuggingAction},
        {"Open CL-Data File", "", A::OpenCLDataAction},
        {"Run Program", "", A::RunProgramAction},
        {"Run Program To Cursor", "", A::RunToCursorAction},
        {"Step Into", "", A::StepIntoAction},
        {"Step Over", "", A::StepOverAction},
        {"Stop Debugging", "", A::StopDebuggingAction},
        {"Pause Program", "", A::PauseProgramAction},
        {"Set Breakpoint", "", A::SetBreakpointAction},
        {"Add Variable Watch", "", A::AddWatchAction},
        {"Show Watch Window", "", A::ShowWatchWndAction},
        {"Show Breakpoint Window", "", A::ShowBreakpointWndAction},
        {"Build Spline",
         "This command will build a spline curve passing through\nthe vertices of selected entities.",
         A::BuildSplineAction},
    }};
    // The table is a static local, so every call returns the same array and references into it
    // stay valid while the program runs. AddRow and WidestRowWidth rely on this when they fetch it
    // again for each record.
    return records;
}

// The index is the state number passed to TAssistant::ChangeState, so the entries must keep their
// places, the empty ones included. Taking out the empty state 3 would make state 5 show the rows
// of state 6. A state with two empty lists, such as 0, 3, 4 or 10, clears the panel without
// counting as an error. WidestRowWidth walks through all the states, so a list changed here can
// also change the panel's minimum width.
const std::array<TAssistantState, kAssistantStateCount>& AssistantStates()
{
    // The order within a list is the order of the rows, top to bottom: {1, 0} in state 1 puts
    // Create New Drawing above Create New Program. That state has two headings and four rows, so
    // its content is 2 * (5 + 18) + 4 * 18 = 118 pixels high. State 7 has one empty list and
    // therefore shows a single heading. A record may appear in several states: 21, Create New
    // Contour, is in both 5 and 6. States 8 and 9 differ only in records 36, 37, 65 and 38, the
    // chamfer, fillet, spline and transformation commands, which 9 leaves out.
    static const std::array<TAssistantState, kAssistantStateCount> states = {{
        /* 0 */ {},
        /* 1 */ {{1, 0}, {3, 2}},
        /* 2 */ {{17, 16, 18}, {8, 9, 10, 11, 12, 13, 14, 15, 19}},
        /* 3 */ {},
        /* 4 */ {},
        /* 5 */ {{20, 21, 22, 23, 24}, {26, 27, 28, 29, 30, 31, 32, 25}},
        /* 6 */ {{33, 34, 35, 21, 36, 37, 65, 38, 39}, {26, 27, 28, 29, 30, 31, 32, 25}},
        /* 7 */ {{40, 41, 33, 34, 35}, {}},
        /* 8 */ {{42, 43, 50, 49, 48}, {44, 45, 46, 47, 51, 36, 37, 65, 38, 25}},
        /* 9 */ {{42, 43, 50, 49, 48}, {44, 45, 46, 47, 51, 25}},
        /* 10 */ {},
    }};
    // ChangeState holds a reference to one entry while it builds both sections. That works because
    // the table lives as long as the program and is const, so no caller can alter the lists during
    // the build.
    return states;
}

} // namespace shell
