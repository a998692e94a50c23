#pragma once
// The steps of a shared-program sequence: what a user does to two or three
// drawings that name one or two program files (drawings named alike in two
// folders, one made with File > New or read from a DXF file), their tasks
// and their programs' windows. Every question a step raises is answered by
// its default button (Enter), but for the question of another drawing's
// texts, which a step may answer Yes (take them over), and the question of
// saving a window that closes, which the step answers. A step holds
// concrete rows, names, files and lines, so that a sequence replays without
// its generator, also with steps left out (a step that no longer fits is
// skipped).
#include "tests/shell/TaskTextSteps.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sharedseq {

using tasktextseq::Rng;

enum class Act {
    TranslateOne,     // Ctrl+F12 on the row
    TranslateAll,     // F12
    RenameInList,     // F2
    RenameInDialog,   // the task's properties dialog
    Copy,
    Delete,
    ChangeTask,       // a code block's lines changed in its dialog
    SaveDrawing,      // Ctrl+S on the drawing
    SaveDrawingAs,
    CloseDrawing,     // its window; a modified drawing asks to be saved
    OpenDrawing,      // File > Open of the file it was last saved as
    ProgramFileName,  // Tools > Program File Name
    OpenProgram,      // View > View Program Text
    SaveProgram,      // Ctrl+S on the program window
    SaveProgramAs,
    CloseProgram,     // its window; a modified program asks to be saved
    TypeLine,         // a line of the user's put on top of the program
    RemoveLine,       // a line typed before deleted again
    EditMarker,       // both markers of a text renamed by hand
    EditRecord,       // a record line numbered or its letters changed by hand
    AddBlockNumbers,  // Format > Add Block Numbers on the whole program
    CopyFile,         // the drawing's file copied outside the workbench: beside it (how 0) or into another folder
    MoveFolder,       // the workbench closed (each window as save says), the drawing's folder moved, started again
    ReadDxfAgain,     // a new start, the DXF file the drawing was read from (and saved since) read again
    TakeGoneName,     // a task deleted, a copy of another given its name (the program closed unsaved between: how 1)
    WriteAnew,        // a blank typed into a marker of the drawing's text, translate (all: how 0), Yes to writing anew
    CopyFolder,       // the workbench closed, the drawing's folder copied with its files (cp -r: how 0; cp -a: how 1), started again
    RemoveOriginal,   // the workbench closed, the drawing's folder (how 0) or file (how 1) deleted, started again
    LinkFile,         // the drawing's file hard-linked beside it under another name
};

struct Step {
    Act act = Act::TranslateAll;
    int drawing = 0;      // the drawing the step acts on
    int window = 0;       // a program step: the open program window (in the order they were opened)
    int row = 0;
    std::string name;     // a rename's new name; the text a marker edit renames
    std::string file;     // the file a dialog is given, under the sequence's folder
    std::string line;     // a typed line; a marker edit's new name
    std::vector<std::string> lines;  // a code block's new lines
    int which = 0;        // the typed line removed; the record line edited
    int how = 0;          // a record edit: 0 a block number, 1 capitals, 2 small letters
    bool save = false;    // Yes to saving the window that closes
    bool takeOver = false;  // Yes to taking another drawing's texts over
    int other = 0;        // TakeGoneName: the row copied (counted before the delete)
};

inline bool Translates(Act act)
{
    return act == Act::TranslateOne || act == Act::TranslateAll || act == Act::WriteAnew;
}

// Steps on a drawing; the others act on a program window.
inline bool OnDrawing(Act act)
{
    switch (act) {
    case Act::OpenProgram:
    case Act::SaveProgram:
    case Act::SaveProgramAs:
    case Act::CloseProgram:
    case Act::TypeLine:
    case Act::RemoveLine:
    case Act::EditMarker:
    case Act::EditRecord:
    case Act::AddBlockNumbers: return false;
    default: return true;
    }
}

inline const char* DrawingLabel(int drawing)
{
    // D and on: drawings a sequence made of files (copies, the files Save As
    // left behind) or of a DXF file read again.
    static const char* const labels[] = {"A", "B", "C", "D", "E", "F", "G"};
    return drawing >= 0 && drawing < 7 ? labels[drawing] : "?";
}

inline std::string Describe(const Step& s)
{
    using tasktextseq::YesNo;
    const std::string on = std::string("drawing ") + DrawingLabel(s.drawing) + ": ";
    const std::string row = "row " + std::to_string(s.row);
    const std::string window = "program window " + std::to_string(s.window) + ": ";
    const std::string takeOver = s.takeOver ? " [Yes to taking another drawing's texts]" : "";
    switch (s.act) {
    case Act::TranslateOne: return on + "translate " + row + takeOver;
    case Act::TranslateAll: return on + "translate all" + takeOver;
    case Act::RenameInList: return on + "F2 " + row + " to \"" + s.name + "\"";
    case Act::RenameInDialog: return on + "dialog renames " + row + " to \"" + s.name + "\"";
    case Act::Copy: return on + "copy " + row;
    case Act::Delete: return on + "delete " + row;
    case Act::ChangeTask: {
        std::string lines;
        for (const std::string& l : s.lines) lines += (lines.empty() ? "" : " / ") + l;
        return on + "code of " + row + " becomes \"" + lines + "\"";
    }
    case Act::SaveDrawing: return on + "save" + (s.file.empty() ? "" : " (named " + s.file + ")");
    case Act::SaveDrawingAs: return on + "save as " + s.file;
    case Act::CloseDrawing: return on + "close [save: " + YesNo(s.save) + "]" + (s.file.empty() ? "" : " (named " + s.file + ")");
    case Act::OpenDrawing: return on + "open again";
    case Act::ProgramFileName: return on + "program file name " + s.file;
    case Act::OpenProgram: return on + "view program";
    case Act::SaveProgram: return window + "save";
    case Act::SaveProgramAs: return window + "save as " + s.file;
    case Act::CloseProgram: return window + "close [save: " + YesNo(s.save) + "]";
    case Act::TypeLine: return window + "\"" + s.line + "\" put on top";
    case Act::RemoveLine: return window + "delete typed line " + std::to_string(s.which);
    case Act::EditMarker: return window + "markers of \"" + s.name + "\" renamed by hand to \"" + s.line + "\"";
    case Act::EditRecord: {
        static const char* const hows[] = {"a block number before", "capitals in", "small letters in"};
        return window + hows[s.how % 3] + " record line " + std::to_string(s.which);
    }
    case Act::AddBlockNumbers: return window + "add block numbers";
    case Act::CopyFile: return on + (s.how == 0 ? "file copied beside it" : "file copied into another folder");
    case Act::MoveFolder: return on + "folder moved between two starts [save: " + YesNo(s.save) + "]";
    case Act::ReadDxfAgain: return on + "its DXF file read again after a new start [save: " + YesNo(s.save) + "]";
    case Act::TakeGoneName:
        return on + "delete " + row + ", copy row " + std::to_string(s.other) + " and give the copy its name" +
               (s.how == 1 ? " (the program closed unsaved before the copy)" : "");
    case Act::WriteAnew:
        return on + "a blank typed into a marker of its text, " + (s.how == 0 ? "translate all" : "translate " + row) +
               ", Yes to writing the program anew";
    case Act::CopyFolder:
        return on + "its folder copied (" + (s.how == 0 ? "cp -r" : "cp -a") + ") between two starts [save: " +
               YesNo(s.save) + "]";
    case Act::RemoveOriginal:
        return on + (s.how == 0 ? "its folder" : "its file") + " deleted between two starts [save: " + YesNo(s.save) +
               "]";
    case Act::LinkFile: return on + "its file hard-linked beside it";
    }
    return "?";
}

// What the generator needs to know of the bench before each step.
struct Situation {
    struct Drawing {
        bool open = false;
        bool canOpen = false;  // closed, with a drawing file to open again
        bool untitled = false; // never saved under a name of its own
        bool hasFile = false;  // its drawing file is there (to copy, or to move with its folder)
        bool dxfSaved = false; // read from a DXF file, and saved as a drawing since
        bool hasCopy = false;  // a drawing of the bench was copied from its file
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> codeLines;  // a code block's lines; empty for other kinds
    };
    struct Window {
        int typedLines = 0;
        std::vector<std::string> texts;  // the names in its start markers
        int recordLines = 0;
    };
    std::vector<Drawing> drawings;
    std::vector<Window> windows;
    // Names a drawing may give its tasks: none that a task of another
    // drawing with the same text could have.
    std::vector<std::vector<std::string>> namePools;
    // Each drawing's versions of a code block: by the first line of its text.
    std::vector<std::vector<std::vector<std::string>>> codeVersions;
    // Files the dialogs are given: per drawing, the one its Save As (and
    // the first save of an untitled one) names; the files Program File Name
    // chooses from, and those a program's Save As does.
    std::vector<std::string> drawingFiles;
    std::vector<std::string> programFiles, programSaveAs;
};

inline std::string Pick(Rng& rng, const std::vector<std::string>& from)
{
    return from.empty() ? std::string() : from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
}

// A name of the pool that no task of the drawing has; "" when there is none.
inline std::string FreeName(Rng& rng, const std::vector<std::string>& pool, const std::vector<std::string>& taken)
{
    std::vector<std::string> free;
    for (const std::string& n : pool)
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) free.push_back(n);
    return Pick(rng, free);
}

// The next step for the bench as it stands; none where, after many draws,
// no step can be taken (every drawing's file removed while it was closed).
inline std::optional<Step> NextStep(Rng& rng, const Situation& at, int& handNames)
{
    struct Weighted {
        Act act;
        int weight;
    };
    static const Weighted acts[] = {
        {Act::TranslateOne, 12},   {Act::TranslateAll, 9},   {Act::RenameInList, 5},   {Act::RenameInDialog, 4},
        {Act::Copy, 3},            {Act::Delete, 3},         {Act::ChangeTask, 5},     {Act::SaveDrawing, 5},
        {Act::SaveDrawingAs, 3},   {Act::CloseDrawing, 5},   {Act::OpenDrawing, 6},    {Act::ProgramFileName, 3},
        {Act::OpenProgram, 3},     {Act::SaveProgram, 6},    {Act::SaveProgramAs, 2},  {Act::CloseProgram, 5},
        {Act::TypeLine, 4},        {Act::RemoveLine, 2},     {Act::EditMarker, 3},     {Act::EditRecord, 2},
        {Act::AddBlockNumbers, 1}, {Act::CopyFile, 2},        {Act::MoveFolder, 1},      {Act::ReadDxfAgain, 2},
        {Act::TakeGoneName, 2},    {Act::WriteAnew, 2},      {Act::CopyFolder, 2},     {Act::RemoveOriginal, 2},
        {Act::LinkFile, 1},
    };
    static const std::vector<std::string> typed = {"G21", "(FIXTURE 2)", "O0001", "G17 G40"};
    const int drawings = static_cast<int>(at.drawings.size());
    const int windows = static_cast<int>(at.windows.size());
    for (int draw = 0; draw < 100000; ++draw) {
        int total = 0;
        for (const Weighted& w : acts) total += w.weight;
        int pick = rng.Below(total);
        Step s;
        for (const Weighted& w : acts) {
            if (pick < w.weight) {
                s.act = w.act;
                break;
            }
            pick -= w.weight;
        }
        s.drawing = rng.Below(drawings);
        s.window = rng.Below(std::max(windows, 1));
        s.save = rng.Chance(50);
        s.takeOver = rng.Chance(12);
        if (OnDrawing(s.act)) {
            const Situation::Drawing& d = at.drawings[static_cast<std::size_t>(s.drawing)];
            if (s.act == Act::OpenDrawing) {
                if (!d.canOpen) continue;
                return s;
            }
            if (s.act == Act::CopyFile || s.act == Act::MoveFolder || s.act == Act::CopyFolder ||
                s.act == Act::LinkFile) {
                const bool adds = s.act != Act::MoveFolder;
                if (!d.hasFile || (adds && drawings >= 7)) continue;
                s.how = rng.Below(2);
                return s;
            }
            if (s.act == Act::RemoveOriginal) {
                // The original of a copy, mostly: what the copy then owns.
                if (!d.hasFile || (!d.hasCopy && !rng.Chance(25))) continue;
                s.how = rng.Below(2);
                return s;
            }
            if (s.act == Act::ReadDxfAgain) {
                if (!d.dxfSaved || drawings >= 7) continue;
                return s;
            }
            if (!d.open) continue;
            const int rows = static_cast<int>(d.names.size());
            s.row = rng.Below(std::max(rows, 1));
            const std::vector<std::string>& pool = at.namePools[static_cast<std::size_t>(s.drawing)];
            switch (s.act) {
            case Act::TranslateOne:
            case Act::Copy:
                if (rows == 0 || (s.act == Act::Copy && rows >= 7)) continue;
                break;
            case Act::Delete:
                if (rows <= 2) continue;
                break;
            case Act::TakeGoneName:
                if (rows <= 2 || rows >= 7) continue;
                s.other = rng.Below(rows - 1);
                if (s.other >= s.row) ++s.other;
                s.how = rng.Below(2);
                break;
            case Act::WriteAnew:
                if (rows == 0) continue;
                s.how = rng.Below(2);
                break;
            case Act::RenameInList:
            case Act::RenameInDialog:
                if (rows == 0) continue;
                s.name = FreeName(rng, pool, d.names);
                if (s.name.empty()) continue;
                break;
            case Act::ChangeTask: {
                if (rows == 0) continue;
                const std::vector<std::string>& lines = d.codeLines[static_cast<std::size_t>(s.row)];
                if (lines.empty()) continue;
                std::vector<std::vector<std::string>> others;
                for (const auto& version : at.codeVersions[static_cast<std::size_t>(s.drawing)])
                    if (!version.empty() && version.front() == lines.front() && version != lines)
                        others.push_back(version);
                if (others.empty()) continue;
                s.lines = others[static_cast<std::size_t>(rng.Below(static_cast<int>(others.size())))];
                break;
            }
            case Act::SaveDrawing:
            case Act::CloseDrawing:
                // An untitled drawing is named in the dialog its save opens.
                if (d.untitled) s.file = at.drawingFiles[static_cast<std::size_t>(s.drawing)];
                break;
            case Act::SaveDrawingAs:
                s.file = at.drawingFiles[static_cast<std::size_t>(s.drawing)];
                if (s.file.empty()) continue;
                break;
            case Act::ProgramFileName:
                s.file = Pick(rng, at.programFiles);
                break;
            default: break;
            }
            return s;
        }
        if (windows == 0) {
            if (s.act != Act::OpenProgram) continue;
            // View Program is a drawing's command.
            const Situation::Drawing& d = at.drawings[static_cast<std::size_t>(s.drawing)];
            if (!d.open) continue;
            return s;
        }
        const Situation::Window& w = at.windows[static_cast<std::size_t>(s.window)];
        switch (s.act) {
        case Act::OpenProgram:
            if (!at.drawings[static_cast<std::size_t>(s.drawing)].open) continue;
            break;
        case Act::SaveProgramAs:
            s.file = Pick(rng, at.programSaveAs);
            if (s.file.empty()) continue;
            break;
        case Act::TypeLine: s.line = Pick(rng, typed); break;
        case Act::RemoveLine:
            if (w.typedLines == 0) continue;
            s.which = rng.Below(w.typedLines);
            break;
        case Act::EditMarker:
            if (w.texts.empty()) continue;
            s.name = Pick(rng, w.texts);
            s.line = "Hand" + std::to_string(++handNames);
            break;
        case Act::EditRecord:
            if (w.recordLines == 0) continue;
            s.which = rng.Below(w.recordLines);
            s.how = rng.Below(3);
            break;
        default: break;
        }
        return s;
    }
    return std::nullopt;
}

} // namespace sharedseq
