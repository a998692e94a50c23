/*
 * Defines the workbench's commands once, as a macro list that takes another macro as X and applies
 * it to each entry. Expanded with a macro that keeps just the name, it yields the enumerators of
 * ActionId; ActionTable expands it again into TActionDef rows. Because both expansions walk the
 * same list, the integer value of an id is also its row number, and callers convert between the
 * two with a plain cast. The list macro stays defined after this header, so an including source
 * can expand it once more for its own per-command data.
 */
#pragma once
// The workbench's one ordered table of commands. Settings (shortcuts, tool bar
// buttons) store a command by its index in this table, so the order is fixed
// for good: new commands are only ever appended at the end.
#include <array>
#include <cstddef>
#include <string_view>

namespace shell {

// X(name, caption, category, hint, glyph, checkable, default shortcut)
// glyph: "" for a command without a picture; any other text: the command
// has one, data/pictures/<name>.svg.
// default shortcut: the text the shortcut reset assigns; nullptr when the
// reset leaves the command alone.
#define TORVANE_COMMAND_ACTIONS(X)                                                                             \
    /* File */                                                                                                \
    X(NewAction, "&New...", "File", "Create a new drawing or program", "New", false, "Ctrl+N")                  \
    X(NewDrawingAction, "New &Drawing", "File", "Create a new part drawing", "ND", false, "")                   \
    X(NewProgramAction, "New &Program", "File", "Create a new NC program", "NP", false, "")                     \
    X(OpenAction, "&Open...", "File", "Open an existing drawing or program", "Op", false, "Ctrl+O")             \
    X(OpenDrawingAction, "Open D&rawing...", "File", "Open an existing part drawing", "OD", false, "")          \
    X(OpenProgramAction, "Open Pro&gram...", "File", "Open an existing NC program", "OP", false, "")            \
    X(OpenCLDataAction, "Open &CL Data File...", "File", "Open a CL data file", "CL", false, nullptr)             \
    X(SaveAction, "&Save", "File", "Save the active document", "Sv", false, "Ctrl+S")                           \
    X(SaveAsAction, "Save &As...", "File", "Save the active document under a new name", "SA", false, "")        \
    X(SaveAllAction, "Save A&ll", "File", "Save all open documents", "SL", false, "Ctrl+Shift+S")              \
    X(PrintAction, "P&rint...", "File", "Print the active program", "Pr", false, "Ctrl+P")                      \
    X(RegisterMacroAction, "&Register Custom Macro...", "File",                                                \
      "Add the active program to the macro-program library", "RM", false, "Ctrl+R")                            \
    X(BrowseMacroLibraryAction, "&Browse Macro Library...", "File", "Browse the macro-program library", "ML",  \
      false, "")                                                                                               \
    X(ExitAction, "E&xit", "File", "Quit the application", "", false, "")                                      \
    /* Program text */                                                                                        \
    X(UndoTextAction, "&Undo", "Edit", "Undo the last change", "Un", false, "Ctrl+Z")                          \
    X(CutTextAction, "Cu&t", "Edit", "Cut the selection to the clipboard", "Ct", false, "Ctrl+X")              \
    X(CopyTextAction, "&Copy", "Edit", "Copy the selection to the clipboard", "Cp", false, "Ctrl+C")           \
    X(PasteTextAction, "&Paste", "Edit", "Insert the clipboard text", "Pa", false, "Ctrl+V")                   \
    X(SelectAllTextAction, "Select &All", "Edit", "Select the whole program", "SA", false, "Ctrl+A")          \
    X(DeleteTextLineAction, "&Delete Line", "Edit", "Delete the line at the cursor", "DL", false, "")          \
    X(FindTextAction, "&Find...", "Edit", "Search for text within the program", "Fi", false, "Ctrl+F")         \
    X(ReplaceTextAction, "R&eplace...", "Edit", "Find text and replace it with another text", "Re", false,     \
      "Ctrl+H")                                                                                                \
    X(SearchTextAgainAction, "Search A&gain", "Edit", "Repeat the last search", "SG", false, "F3")              \
    X(GoToLineAction, "G&o to Line...", "Edit", "Move the cursor to a line", "GL", false, "Ctrl+G")             \
    X(MakeUppercaseAction, "Make Text &Uppercase", "Edit", "Make the program text or selection all uppercase", \
      "AB", false, "Ctrl+Shift+U")                                                                             \
    X(MakeLowercaseAction, "Make Text &Lowercase", "Edit", "Make the program text or selection all lowercase", \
      "ab", false, "Ctrl+U")                                                                                   \
    X(AddBlockNumbersAction, "&Add Block Numbers...", "Edit",                                                  \
      "Add block numbers to the entire program text or selection", "N+", false, "Ctrl+Shift+B")               \
    X(RemoveBlockNumbersAction, "&Remove Block Numbers", "Edit",                                               \
      "Remove block numbers from the entire program text or selection", "N-", false, "Ctrl+B")                \
    X(AddSpacesAction, "&Insert Spaces", "Edit",                                                               \
      "Insert whitespace between words in the entire program text or selection", "_+", false, "Ctrl+Shift+W") \
    X(RemoveSpacesAction, "Remo&ve Spaces", "Edit",                                                            \
      "Remove whitespace between words in the entire program text or selection", "_-", false, "Ctrl+W")       \
    /* Drawing editing */                                                                                     \
    X(AddEntityAction, "Add New &Entity...", "Drawing", "Add new entities to the part drawing", "E+", true,    \
      "Ctrl+E")                                                                                                \
    X(DeleteEntityAction, "&Delete Selection", "Drawing", "Delete the selected entities", "E-", false,        \
      "Ctrl+X")                                                                                                \
    X(SelectAllEntitiesAction, "Select &All Entities", "Drawing", "Select every entity of the drawing", "EA",  \
      false, "Ctrl+Shift+A")                                                                                   \
    X(InsertChamferAction, "Build &Chamfer...", "Drawing", "Build chamfer between two entities",               \
      "Ch", false, "Ctrl+Alt+C")                                                                               \
    X(InsertFilletAction, "Build &Fillet...", "Drawing", "Build fillet between two entities", "Fl",            \
      false, "Ctrl+Alt+F")                                                                                     \
    X(BuildSplineAction, "Build &Spline...", "Drawing", "Build spline passing through contour vertices", "Sp", \
      false, "Ctrl+Alt+S")                                                                                     \
    X(ContourTransformAction, "&Transformation...", "Drawing",                                                 \
      "Rotate, scale, shift, offset or mirror the selected entities", "Tr", false, "Ctrl+Alt+T")              \
    X(EditLayersAction, "La&yers...", "Drawing", "View and modify the layers of the drawing", "Ly", false,     \
      "Ctrl+5")                                                                                                \
    X(EditLinetypeAction, "&Line Types...", "Drawing", "View and modify the line types of the drawing", "Lt",  \
      false, "Ctrl+4")                                                                                         \
    X(DrawingLimitsAction, "Drawing Li&mits...", "Drawing", "Change the limits of the drawing", "Lm", false,   \
      "")                                                                                                      \
    X(WorkParamsAction, "&Initial Settings...", "Drawing",                                                     \
      "Change the initial point, safety level and units of the drawing", "IS", false, "")                     \
    /* Contour */                                                                                             \
    X(NewContourAction, "Create New &Contour", "Contour", "Start selecting a new contour", "C+", false, "F4")  \
    X(FinishContourAction, "&Finish Contour Selection", "Contour",                                             \
      "Finish the contour and add it to the Task List", "CF", false, "F6")                                    \
    X(CancelContourAction, "C&ancel Contour Selection", "Contour",                                             \
      "Cancel the contour without adding it to the Task List", "CX", false, "Alt+F6")                         \
    X(SelectNextAction, "Select &Next Entity", "Contour", "Select the next connected entity", "S>", false,     \
      "F8")                                                                                                    \
    X(UnselectPrevAction, "&Unselect Last Entity", "Contour", "Remove the last entity from the contour", "S<",  \
      false, "Alt+F8")                                                                                         \
    X(SelectAllContourAction, "Select A&utomatically", "Contour",                                              \
      "Select connected entities until the chain ends", "S*", false, "Shift+F8")                              \
    /* Tasks */                                                                                               \
    X(NewPocketAction, "Create New &Pocket...", "Tasks", "Define a new pocket", "Pk", false, "Ctrl+F4")        \
    X(NewProcedureAction, "Create New P&rocedure...", "Tasks", "Define a new procedure", "Pd", false,         \
      "Shift+F4")                                                                                              \
    X(NewCodeBlockAction, "Create New Code&Block...", "Tasks", "Define a new code block", "CB", false,         \
      "Ctrl+Shift+F4")                                                                                         \
    X(NewMeshTaskAction, "Create New &Mesh Task...", "Tasks", "Define a new mesh task", "MT", false, "")        \
    X(TranslateTaskAction, "Translate &Task", "Tasks", "Translate the selected task into NC program code",     \
      "T1", false, "F12")                                                                                      \
    X(TranslateMarkedTasksAction, "Translate Ma&rked Tasks", "Tasks",                                          \
      "Translate the marked tasks into NC program code", "TM", false, "Shift+F12")                            \
    X(TranslateAllTasksAction, "Translate &All Tasks", "Tasks", "Translate all tasks into NC program code",    \
      "TA", false, "Ctrl+F12")                                                                                 \
    X(MarkTaskAction, "&Mark Task", "Tasks", "Mark or unmark the selected task for translation", "Mk", false,  \
      "Ctrl+M")                                                                                                \
    X(MoveUpAction, "Move Task &Up", "Tasks", "Move the selected task one position up", "Up", false, "")       \
    X(MoveDownAction, "Move Task &Down", "Tasks", "Move the selected task one position down", "Dn", false, "") \
    X(RenameTaskAction, "Re&name Task", "Tasks", "Rename the selected task", "Rn", false, "F2")                \
    X(CopyTaskAction, "Copy Task", "Tasks", "Copy the selected task", "CT", false, "")                         \
    X(DeleteTaskAction, "D&elete Task", "Tasks", "Delete the selected task", "DT", false, "Ctrl+D")            \
    X(TaskPropertiesAction, "Task &Properties", "Tasks", "Change the properties of the selected task", "TP",   \
      false, "Alt+Enter")                                                                                      \
    X(ViewProgramAction, "View Pro&gram Text", "Tasks", "Display the program associated with the drawing",     \
      "VP", false, "")                                                                                         \
    X(ViewDrawingAction, "View &Drawing", "Tasks", "Display the drawing from which the program was created",  \
      "VD", false, "")                                                                                         \
    X(ProgramFileNameAction, "Program &File Name...", "Tasks", "Choose the program file of the drawing", "PF", \
      false, "")                                                                                               \
    /* Drawing view and panels */                                                                             \
    X(DisplaySettingsAction, "Display &Settings...", "DrawingView",                                            \
      "Change how the part drawing is presented on the screen", "DS", false, "Alt+0")                         \
    X(SingleViewAction, "&Single View", "DrawingView", "Show one view", "V1", true, "Ctrl+Alt+1")              \
    X(TwoViewsAction, "&Two Views", "DrawingView", "Show two views", "V2", true, "Ctrl+Alt+2")                 \
    X(FourViewsAction, "&Four Views", "DrawingView", "Show four views", "V4", true, "Ctrl+Alt+4")              \
    X(ExpandViewportAction, "E&xpand Viewport", "DrawingView", "Show the current view alone", "VX", false,     \
      nullptr)                                                                                                 \
    X(DrawingViewRotateAction, "&Rotate", "DrawingView", "Rotate the drawing as you move the mouse", "Ro",     \
      true, "Alt+1")                                                                                           \
    X(DrawingViewShiftAction, "Shi&ft", "DrawingView", "Shift the drawing as you move the mouse", "Sh", true,  \
      "Alt+2")                                                                                                 \
    X(DrawingViewScaleAction, "S&cale", "DrawingView", "Scale the drawing as you move the mouse", "Sc", true,  \
      "Alt+3")                                                                                                 \
    X(ZoomWindowAction, "&Zoom Window", "DrawingView", "Zoom into a window drawn with the mouse", "ZW", true,  \
      "Alt+4")                                                                                                 \
    X(ZoomAllAction, "Zoom &All", "DrawingView", "Restore the original zoom and offset", "ZA", false, "Alt+5") \
    X(ShowAxesAction, "Show Coordinate A&xes", "DrawingView", "Show the coordinate axes", "Ax", true,          \
      "Ctrl+Alt+7")                                                                                            \
    X(ShowLegendAction, "Show Axes &Legend", "DrawingView", "Show the legend of the axes", "Lg", true,         \
      "Ctrl+Alt+8")                                                                                            \
    X(ShowGridAction, "Show Coordinate &Grid", "DrawingView", "Show the coordinate grid", "Gr", true,          \
      "Ctrl+Alt+9")                                                                                            \
    X(EntityInspectorAction, "&Entity Inspector", "DrawingView", "Display the Entity Inspector panel", "EI",   \
      true, "Ctrl+6")                                                                                          \
    X(TaskListAction, "Tas&k List", "DrawingView", "Display the Task List panel", "TL", true, "Ctrl+7")        \
    X(AssistantPanelAction, "&Assistant Panel", "DrawingView", "Display Assistant panel", "AP", true, nullptr)  \
    X(ProgramPanelAction, "&Program Panel", "DrawingView", "Display the program panel", "PP", true, nullptr)    \
    /* Wizards */                                                                                             \
    X(LangWizardAction, "&Language Wizard...", "Wizards", "Open or close the Language Wizard", "LW", true,     \
      "Ctrl+1")                                                                                                \
    X(MacroWizardAction, "&Macro-Program Wizard...", "Wizards", "Open or close the Macro-Program Wizard",      \
      "MW", true, "Ctrl+2")                                                                                    \
    X(CuttingWizardAction, "C&utting Wizard...", "Wizards", "Open or close the Cutting Wizard", "CW", true,    \
      "Ctrl+3")                                                                                                \
    /* Options */                                                                                             \
    X(EditorOptionsAction, "&Editor Options...", "Options", "Change the program editor options", "EO", false, \
      "")                                                                                                      \
    X(DrawingOptionsAction, "&Drawing Options...", "Options", "Change the colours and line types of drawings", \
      "DO", false, "")                                                                                         \
    X(TranslateOptionAction, "&Task Options...", "Options", "Change the task options", "TO", false, "")        \
    X(VerificationOptionsAction, "&Verification Options...", "Options", "Change the verification options",     \
      "", false, nullptr)                                                                                      \
    X(LangDefFileAction, "L&anguage Definition File...", "Options", "Choose the language definition file",    \
      "LD", false, "")                                                                                         \
    X(LexwrightAction, "Edit &Language Definition File", "Options",                                            \
      "Edit the current language definition file", "LE", false, nullptr)                                      \
    X(SetParamsAction, "Modify System &Parameters", "Options", "Modify the system parameters", "SP", false,    \
      "")                                                                                                      \
    X(CustomizeEnvironmentAction, "&Customize Environment...", "Options",                                      \
      "Choose tool bars, buttons and shortcuts", "CE", false, "")                                             \
    /* Program: compiling and debugging, not offered by this workbench */                                     \
    X(CompileProgramAction, "&Compile", "Program", "Compile the program", "", false, nullptr)                   \
    X(BuildProgramAction, "&Build", "Program", "Build the program", "", false, nullptr)                        \
    X(SimulateProgramAction, "&Simulate", "Program", "Simulate the program", "", false, nullptr)               \
    X(ShowCompilationWndAction, "C&ompilation Window", "Program", "Show the compilation page", "", false,      \
      nullptr)                                                                                                 \
    X(RunProgramAction, "&Run", "Program", "Run the program", "", false, nullptr)                              \
    X(StartDebuggingAction, "Start &Debugging", "Program", "Start debugging the program", "", false, nullptr)  \
    X(StepIntoAction, "Step &Into", "Program", "Step into the next block", "", false, nullptr)                 \
    X(StepOverAction, "Step &Over", "Program", "Step over the next block", "", false, nullptr)                 \
    X(RunToCursorAction, "Run to &Cursor", "Program", "Run the program to the cursor line", "", false,        \
      nullptr)                                                                                                 \
    X(PauseProgramAction, "&Pause", "Program", "Pause the program", "", false, nullptr)                        \
    X(StopDebuggingAction, "S&top Debugging", "Program", "Stop debugging the program", "", false, nullptr)     \
    X(SetBreakpointAction, "Toggle &Breakpoint", "Program", "Set or clear a breakpoint on the cursor line", "", \
      false, nullptr)                                                                                          \
    X(AddWatchAction, "Add &Watch...", "Program", "Watch a variable", "", false, nullptr)                      \
    X(ShowWatchWndAction, "&Variables Window", "Program", "Show the variables page", "", false, nullptr)        \
    X(ShowBreakpointWndAction, "Brea&kpoints Window", "Program", "Show the breakpoints page", "", false,        \
      nullptr)                                                                                                 \
    /* Window */                                                                                              \
    X(NextWindowAction, "&Next Window", "Window", "Activate the next window", "", false, "")                   \
    X(PrevWindowAction, "&Previous Window", "Window", "Activate the previous window", "", false, "")           \
    X(CascadeAction, "&Cascade", "Window", "Arrange the windows so that they overlap", "", false, "")          \
    X(TileHorzAction, "Tile &Horizontally", "Window", "Arrange the windows one above the other", "", false,    \
      "")                                                                                                      \
    X(TileVertAction, "Tile &Vertically", "Window", "Arrange the windows side by side", "", false, "")         \
    X(CloseWindowAction, "Cl&ose", "Window", "Close the active window", "", false, "")                         \
    X(CloseAllWindowsAction, "Close &All", "Window", "Close all windows", "", false, "")                       \
    /* Help */                                                                                                \
    X(HelpContentsAction, "&Help Topics", "Help", "Show the help topics", "?", false, "F1")                    \
    X(QuickGuideAction, "&Quick Guide", "Help", "Show the quick guide", "", false, nullptr)                    \
    X(OvraHelpAction, "&Macro-Program Library Reference", "Help", "Show the macro-program library reference",  \
      "", false, nullptr)                                                                                      \
    X(ProblemReportAction, "Report &Problem...", "Help", "Report a problem to the maker", "", false, nullptr)   \
    X(CheckUpdateAction, "Check for &Updates", "Help", "Check for a new version", "", false, nullptr)           \
    X(AboutAction, "A&bout...", "Help", "Show the program's name and version", "", false, "")

// Values run from 0 in list order: NewAction is 0, SaveAction 7, SaveAsAction 8, UndoTextAction
// 14, AddEntityAction 30 and AboutAction 119. An entry inserted after SaveAction would take 8 and
// push SaveAsAction to 9, so a stored 8 that meant Save As would now mean the new command.
// Removing or swapping entries disturbs stored numbers in the same way. An entry added after
// AboutAction takes 120 and leaves the others as they are. The fixed int type makes a cast from
// any int well defined, but just 0 to 119 stand for commands.
enum class ActionId : int {
// The variadic tail swallows the caption, category, hint, glyph, check flag and shortcut, so the
// name alone reaches the enum. A further field in the list therefore needs no edit here, whereas
// TORVANE_ACTION_DEF spells out all seven parameters and has to change together with TActionDef.
// The comma after name separates each enumerator from the next, and the last one from Count. The
// helper is undefined right after its use and does not reach including sources.
#define TORVANE_ACTION_ENUM(name, ...) name,
    // Two entries with the same name fail to compile here, which is why ActionIndexByName can stop
    // at its first match. The other fields get no such check: CutTextAction and DeleteEntityAction
    // both have Ctrl+X as their default. That pair does not collide, because ComputeCommandState
    // enables the first for a program window and the second for a drawing, never both at once.
    // When two enabled commands do share a key, TCommandAction::event runs the one that comes
    // earlier in its table, so a new default key should be checked against commands that can be
    // enabled at the same time.
    TORVANE_COMMAND_ACTIONS(TORVANE_ACTION_ENUM)
#undef TORVANE_ACTION_ENUM
        Count
};

// Count follows the last entry, so its value is the number of commands: AboutAction is 119, which
// makes this 120. It sizes the array of ActionTable and bounds the final loop of
// ComputeCommandState over handled and enabled, so both follow the list when an entry is appended.
// An index that comes from outside, such as a stored setting, is valid from 0 to kActionCount - 1.
// Test a signed index for being negative before converting it to std::size_t, because the -1 of
// ActionIndexByName turns into a huge number.
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(ActionId::Count);

// One row of ActionTable, filled by position from TORVANE_ACTION_DEF, so the fields must keep the
// order of the braces there. Swapping two of the text fields here alone would still compile and
// would put, for instance, hints where captions belong. The texts are string literals: they live
// as long as the program, nobody frees them, and copying a row copies pointers only. A row holds
// the fixed facts about a command; whether it is enabled or ticked at the moment is kept in
// TCommandState.
struct TActionDef {
    // Produced from the list entry with the # operator, so it is spelled exactly like the
    // enumerator: the row of ActionId::OpenAction holds "OpenAction". Renaming an entry keeps its
    // index, and settings stored by index still fit, but a lookup by the old text then returns -1
    // and the picture file, which is found by this name, has to be renamed too. Compare it as
    // text, as ActionIndexByName does through std::string_view; == between two const char* values
    // compares addresses.
    const char* name;
    // Follows Qt's menu text convention: the & stands before the letter that becomes the keyboard
    // mnemonic, so "Cu&t" reads Cut with t as its mnemonic. Anything that shows the caption as
    // plain text has to take the & out first, and a real ampersand would have to be written as &&.
    // CopyTaskAction has no & at all, so code must not count on finding one.
    const char* caption;
    // The entries of one category now stand next to each other: File fills 0 to 13, Edit 14 to 29,
    // Drawing 30 to 40. This is no rule to build on, since the next File command has to go to 120,
    // behind the Help commands at 114 to 119. Code that groups commands should therefore compare
    // this text over the whole table, not cut it into index ranges. Nor does the category tell
    // when a command is enabled: the Tasks command TranslateTaskAction is also offered in a
    // program window that is linked to a drawing.
    const char* category;
    // Holds no & marker, unlike the caption, so it can be shown as it stands. The existing hints
    // are short phrases without a closing full stop; a new one should keep that form to match its
    // neighbours.
    const char* hint;
    // Test this for an empty text to learn whether a picture exists, but build the file name from
    // name: OpenAction has the glyph "Op" and the picture data/pictures/OpenAction.svg, while
    // ExitAction has an empty glyph and no picture. The letters are no key. SaveAsAction and
    // SelectAllTextAction both carry "SA", and "Op" and "OP" belong to OpenAction and
    // OpenProgramAction, differing just in case. No entry passes nullptr here, which
    // defaultShortcut does allow.
    const char* glyph;
    // The commands that ComputeCommandState ticks, namely the view counts, the mouse modes and the
    // axes, legend and grid, all have true here. A command that gains a Check call there needs
    // true here as well, because Qt shows no tick on an action that is not checkable.
    // AddEntityAction, the panels and the wizards are checkable too, but ComputeCommandState never
    // sets their marks, so their ticks have to come from elsewhere.
    bool checkable;          // its tool button has check style
    // Test for nullptr before reading this as text; a std::string_view must not be built from a
    // null pointer. OpenCLDataAction and ExpandViewportAction hold nullptr, while NewDrawingAction
    // holds an empty string, which is still a real one. The two are not interchangeable: changing
    // one into the other decides whether a shortcut reset touches the command at all. Keys are
    // written the way Qt spells them in portable text, with the modifiers first and joined by plus
    // signs, as in "Ctrl+Shift+S".
    const char* defaultShortcut;
};

// Every call returns the same array, which lives until the program ends, so references to rows may
// be kept. Walking it by index gives the commands in ActionId order, and a cast turns the index
// back into an id: row 14 is ActionId(14), UndoTextAction. The rows are const and shared by all
// callers, so a shortcut changed by the user has to be held outside this table. The number of
// commands is part of the return type, so sources that include this header must be rebuilt after
// an entry is appended.
const std::array<TActionDef, kActionCount>& ActionTable();
// Reads the row directly, without a search: ActionDef(ActionId::SaveAction) is row 7, with the
// default key Ctrl+S. The id must be one of the listed commands. Check a stored number against 0
// and kActionCount before casting it to ActionId, and deal with a -1 from ActionIndexByName before
// its result is used here. The reference stays valid as long as the table does.
const TActionDef& ActionDef(ActionId id);
// Gives the number under which settings store a command: 7 for SaveAction, 41 for
// NewContourAction. The way back is a cast to ActionId, which accepts any int, so the range test
// belongs before that cast. The result is a signed int like that of ActionIndexByName, so the two
// can be compared directly. Being constexpr, it can also be used where a constant is required,
// such as in a case label.
constexpr int ActionIndex(ActionId id) { return static_cast<int>(id); }
// -1 when no command has that name.
int ActionIndexByName(std::string_view name);

} // namespace shell
