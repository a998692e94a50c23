#pragma once
// A shared-program bench without windows: two or three drawing documents
// that name one or two program files, the program windows they open (one
// window for a file), one task list showing the drawing a step acts on,
// and every command carried out as the workbench carries it out:
// TMainForm::ShowProgram, UseProgramWindow and DrawingClosing
// (shell/MainFormDrawing.cpp); SaveDrawing, SaveDrawingAs, RenameDrawing,
// SaveUntitledProgramOf and SaveProgramAs (MainFormFiles.cpp);
// OpenProgramForTranslation, OpenNamedProgram, ProgramEditor,
// TaskListEdited and RenameTaskText (MainFormTasks.cpp); the translate
// commands with AgreeOnProgramDefinition and TranslateProgramAnew
// (MainFormTranslation.cpp); ProgramFileNameActionExecute and
// ViewProgramActionExecute (MainFormTools.cpp); TEditForm's OpenFile,
// Save, SaveAs, NameInDrawings, FormCloseQuery, PrepareForTranslation and
// WriteAnew (EditForm.cpp); TDrawForm's OpenDrawing and FormCloseQuery
// (drawing/DrawForm.cpp).
//
// The drawings: A, d1/Plate.qrx; B, d2/Plate.qrx (or d2/PLATE.QRX, or
// d2/Other.qrx) with the same tasks either under names of its own or under
// A's names with other code and tools; and maybe C, made with File > New or
// read from d3/Panel.dxf, which names the program file without having been
// saved.
// Each task is told apart by its description, "task <n>", which no step
// changes and the drawing file keeps; n is unique over all drawings.
#include "drawfiles/DrawingFileIdentity.h"
#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/FileStamp.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEditModel.h"
#include "shell/ProgramBlocks.h"
#include "shell/ProgramBlocksRefresh.h"
#include "shell/ProgramUsersLines.h"
#include "tasks/CodeBlock.h"
#include "tasks/DrawingSavedUnder.h"
#include "tasks/TaskList.h"
#include "tasks/TaskProgramHost.h"
#include "tasks/TaskPropsSteps.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/SampleTasks.h"
#include "tests/shell/SharedProgramSteps.h"
#include "tests/shell/TaskTextModelBench.h"
#include "tests/tasks/TaskListFixture.h"
#include "tests/support/DrawingFileBytes.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sharedseq {

using tasktextseq::Lines;

// How a sequence's drawings and programs stand at its start.
struct Layout {
    bool twin = false;      // B: A's tasks under names of its own; else A's names with other code and tools
    int bFile = 0;          // B's file: 0 d2/Plate.qrx (A's name in another folder), 1 d2/PLATE.QRX, 2 d2/Other.qrx
    int third = 0;          // 0: no C; 1: C made with File > New; 2: C read from a DXF file
    bool secondProgram = false;  // a second program file to choose
    bool bOpen = true;      // B's window open at the start
    bool earlierA = false;  // A's file as a version before drawings had identities wrote it, A opened from it
    bool jobFolder = false; // the drawings name a program in A's folder (d1/Plate.gcd), which a copy of it takes along

    static Layout Drawn(Rng& rng)
    {
        Layout l;
        l.twin = rng.Chance(50);
        const int name = rng.Below(20);
        l.bFile = name < 11 ? 0 : name < 16 ? 1 : 2;
        l.third = rng.Below(3);
        l.secondProgram = rng.Chance(50);
        l.bOpen = rng.Chance(70);
        l.earlierA = rng.Chance(25);
        // A program in the job folder goes with the steps outside the workbench.
        l.jobFolder = rng.Chance(35);
        return l;
    }
    std::string Told() const
    {
        static const char* const thirds[] = {"no drawing C", "C made with File > New", "C read from a DXF file"};
        static const char* const bFiles[] = {"d2/Plate.qrx", "d2/PLATE.QRX", "d2/Other.qrx"};
        return std::string(twin ? "B: A's tasks under names of its own" : "B: A's names with other code") + ", B " +
               bFiles[bFile] + ", " + thirds[third] +
               (secondProgram ? ", a second program file" : "") + (bOpen ? "" : ", B closed at the start") +
               (earlierA ? ", A's file of an earlier version" : "") +
               (jobFolder ? ", the program in A's folder" : "");
    }
};

// A line as the user reads it past the block numbers the editor put
// before it (Enter on a numbered program numbers the new line too) and
// past the letter case.
inline std::string Bare(const std::string& line)
{
    std::string text = tasktextseq::Folded(line);
    for (std::string past = tasktextseq::Folded(text); past != text; past = tasktextseq::Folded(text)) text = past;
    return text;
}

// A drawing's code blocks: the versions a change chooses from, by the
// first line; the first of each is the block's text at the start. No two
// drawings share a version under names they could share.
inline std::vector<std::vector<std::string>> CodeVersions(int drawing, bool twin)
{
    switch (drawing) {
    case 0:
        return {{"G90", "M03 S1000"}, {"G90", "M03 S1200"}, {"G90", "M03 S1500"},
                {"M05"},              {"M05", "M09"},       {"M05", "G00 Z20."}, {"M05", "T4 M06"}};
    case 1:
        if (twin)
            return {{"G90", "M03 S1000"}, {"G90", "M03 S1800"}, {"M05"}, {"M05", "G00 Z25."}, {"M05", "T5 M06"}};
        return {{"G17 G90", "M03 S2000"}, {"G17 G90", "M03 S2200"}, {"G17 G90", "M03 S2500"}, {"M09", "M05"},
                {"M09", "M05", "G00 Z30."}, {"M09", "M05", "T5 M06"}};
    case 2: return {{"M08"}, {"M08", "M03 S3000"}, {"M05"}, {"M05", "G00 Z40."}, {"M05", "T6 M06"}};
    default: return {{"M07"}, {"M07", "M03 S3500"}, {"M09", "G00 Z45."}, {"M09", "T7 M06"}};
    }
}

// The names a drawing's renames choose from: B's, when its tasks have A's
// text under names of their own, and C's (whose stop block repeats A's)
// are their own; B's with other code are A's.
inline std::vector<std::string> NamePool(int drawing, bool twin)
{
    if (drawing == 0 || (drawing == 1 && !twin)) return {"Head", "Outline", "Cavity", "Finish", "Blk"};
    if (drawing == 1) return {"BHead", "BOutline", "BCavity", "BFinish", "BBlk"};
    if (drawing == 2) return {"CHead", "CFace", "CCavity", "CEnd", "CBlk"};
    return {"EHead", "ESide", "EEnd", "EBlk"};
}

class Bench : private TTaskListHost, private TTaskProgramHost {
public:
    struct Window;
    struct Drawing {
        std::unique_ptr<TDrawDocument> doc;  // null while closed
        std::string file;                    // the drawing file it opens from again; "" none
        Window* window = nullptr;            // its program window (TDrawForm::ProgramWindow)
        // Whose tasks, code and names it has: 0 A's, 1 B's, 2 C's, 3 those of
        // a DXF file read again.
        int kind = 0;
        std::string dxf;                     // the DXF file it was read from; "" none
        // A drawing of a file copied from another's, or of the file another
        // was saved from: its tasks are told apart from that drawing's by
        // numbers of their own, by the number the file gives them.
        bool renumbered = false;
        std::map<std::string, std::string> numbers;
        int variantOf = -1;  // the file a Save As left behind: the drawing that went on as the variant
        int copyOf = -1;     // a drawing of a file copied outside the workbench: the drawing copied
        int linkOf = -1;     // a drawing of a hard link made to another's file: that drawing
        // Where the drawing file was saved, first to last (a copy's and a
        // link's: where the file they were made of was).
        std::vector<std::string> savedAt;
        // The file the drawing's last save wrote, where moves took it since.
        std::string fileSaved;
    };
    struct Window {
        int id = 0;
        std::unique_ptr<ProgEdit::TProgramEditModel> editor;
        bool untitled = true;
        Drawing* linked = nullptr;  // TEditForm::LinkedDrawing
    };
    // A program as the user sees it: the window's text, or the file's
    // while no window holds it.
    struct View {
        int window = -1;   // the window's id; -1 for a file
        std::string file;  // the file (as SameFileKey reads it); "" for an untitled window
        std::string shown; // its name for a report
        Lines lines;
    };

    // Tool 1 of 10 mm, 2 of 6 mm, 3 of 8 mm.
    static void ToolSize(int tCode, float& diameter, float& length)
    {
        diameter = tCode == 1 ? 10.0f : tCode == 2 ? 6.0f : tCode == 3 ? 8.0f : 0.0f;
        length = diameter > 0 ? 50.0f : 0.0f;
    }

    Bench(const Layout& layout, const TLangDefFile& lang, const TEditorOptionsStruct& editorOptions)
        : layout_(layout), lang_(lang), editorOptions_(editorOptions)
    {
        for (const char* folder : {"d1", "d2", "d3", "progs"}) std::filesystem::create_directories(dir_.Path() / folder);
        drawings_.reserve(kMostDrawings);
        drawings_.resize(layout.third ? 3 : 2);
        for (std::size_t d = 0; d < drawings_.size(); ++d) drawings_[d].kind = static_cast<int>(d);
        int id = 0;
        MakeNamed(drawings_[0], "d1/Plate.qrx", 0, id);
        if (layout.earlierA) {
            // Written by an earlier version: A is what that file reads as.
            Close(drawings_[0]);
            dir_.Write("d1/Plate.qrx", testsupport::AsAnEarlierVersionWroteIt(testsupport::TempDir::Read(drawings_[0].file)));
            Open(drawings_[0]);
        }
        static const char* const bFiles[] = {"d2/Plate.qrx", "d2/PLATE.QRX", "d2/Other.qrx"};
        MakeNamed(drawings_[1], bFiles[std::clamp(layout.bFile, 0, 2)], 1, id);
        if (!layout.bOpen) Close(drawings_[1]);
        if (layout.third) MakeThird(drawings_[2], id);
        Activate(drawings_[0]);
    }
    ~Bench() { list_.SetTasks(nullptr, -1); }

    // --- What the runner reads ---------------------------------------------

    const TLangDefFile& Lang() const { return lang_; }
    int DrawingCount() const { return static_cast<int>(drawings_.size()); }
    // Null for a drawing that is closed, or that a replay left unmade.
    TDrawDocument* Doc(int d) const { return Has(d) ? drawings_[std::size_t(d)].doc.get() : nullptr; }
    bool Has(int d) const { return d >= 0 && d < DrawingCount(); }
    // The drawing's own drawing file is there.
    bool HasFile(int d) const { return Has(d) && IsDrawingFile(drawings_[std::size_t(d)].file); }
    std::string Root() const { return dir_.Path().string() + "/"; }
    const Layout& Arranged() const { return layout_; }

    std::vector<View> Views() const
    {
        std::vector<View> views;
        std::set<std::string> shown;
        for (const auto& w : windows_) {
            View v;
            v.window = w->id;
            v.file = w->untitled ? std::string() : platform::SameFileKey(w->editor->FileName);
            v.shown = "window " + std::to_string(w->id) + " (" + Relative(w->editor->FileName) +
                      (w->untitled ? ", untitled" : "") + ")";
            v.lines = progedit_test::LinesOf(*w->editor);
            if (!v.file.empty()) shown.insert(v.file);
            views.push_back(std::move(v));
        }
        for (const std::string& file : programFiles_) {
            const std::string key = platform::SameFileKey(file);
            if (shown.count(key) > 0 || !std::filesystem::exists(file)) continue;
            shown.insert(key);
            views.push_back({-1, key, Relative(file), tasktextseq::FileLines(file)});
        }
        return views;
    }

    // The window of an id; null when it is closed.
    Window* WindowOf(int id) const
    {
        for (const auto& w : windows_)
            if (w->id == id) return w.get();
        return nullptr;
    }
    // The open windows in the order they were opened.
    const std::vector<std::unique_ptr<Window>>& Windows() const { return windows_; }
    // The drawing a window works for now, -1 for none.
    int LinkedDrawing(const Window& w) const
    {
        for (std::size_t d = 0; d < drawings_.size(); ++d)
            if (w.linked == &drawings_[d]) return static_cast<int>(d);
        return -1;
    }
    int WindowOfDrawing(int d) const
    {
        const Window* w = Has(d) ? drawings_[std::size_t(d)].window : nullptr;
        return w ? w->id : -1;
    }
    // The window that holds the drawing's program, its own or one opened on
    // the file it names; -1 for none.
    int WindowHoldingProgramOf(int d) const
    {
        if (!Has(d)) return -1;
        const Drawing& drawing = drawings_[std::size_t(d)];
        if (drawing.window) return drawing.window->id;
        const Window* w = drawing.doc ? ProgramWindowOf(drawing.doc->ProgramFileName) : nullptr;
        return w ? w->id : -1;
    }
    // For the drawing of the file a Save As left behind: the drawing that
    // went on as the variant; -1 for any other.
    int VariantOf(int d) const { return Has(d) ? drawings_[std::size_t(d)].variantOf : -1; }
    // For a drawing of a file copied outside the workbench: the drawing
    // copied; -1 for any other.
    int CopyOf(int d) const { return Has(d) ? drawings_[std::size_t(d)].copyOf : -1; }
    int LinkOf(int d) const { return Has(d) ? drawings_[std::size_t(d)].linkOf : -1; }
    std::vector<std::string> SavedAt(int d) const { return Has(d) ? drawings_[std::size_t(d)].savedAt : std::vector<std::string>(); }
    // The program file the drawing names: its document's while open, else
    // the one its file names as it is read; nothing when no file of it is
    // left where the workbench last had it.
    std::optional<std::string> ProgramNamed(int d)
    {
        if (!Has(d)) return std::nullopt;
        const Drawing& drawing = drawings_[std::size_t(d)];
        if (drawing.doc) return drawing.doc->ProgramFileName;
        if (!IsDrawingFile(drawing.file)) return std::nullopt;
        TDrawDocument read;
        read.FileName = drawing.file;
        try {
            TQrxParser parser(read, drawing.file, &lang_);
            if (!parser.Parse()) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        std::string program = read.ProgramFileName;
        if (!program.empty() && std::filesystem::path(program).is_relative())
            program = (std::filesystem::path(drawing.file).parent_path() / program).lexically_normal().string();
        return program;
    }

    // Two drawings of one file: a hard link and the file it was made to, as
    // long as neither was saved into a file of its own since.
    bool OneFile(int a, int b) const
    {
        if (!Has(a) || !Has(b) || a == b) return a == b;
        const Drawing& da = drawings_[std::size_t(a)];
        const Drawing& db = drawings_[std::size_t(b)];
        if (da.linkOf != b && db.linkOf != a) return false;
        std::error_code ec;
        if (!IsDrawingFile(da.file) || !IsDrawingFile(db.file) || !std::filesystem::equivalent(da.file, db.file, ec))
            return false;
        // A file of an earlier version is known by its name too: under
        // another name it is another drawing.
        return IdentityKeptIn(da.file) ||
               platform::SameTextNoCase(platform::ExtractFileName(da.file), platform::ExtractFileName(db.file));
    }
    // The pairs of drawings of one file (OneFile).
    std::vector<std::pair<int, int>> OneFilePairs() const
    {
        std::vector<std::pair<int, int>> pairs;
        for (int d = 0; d < DrawingCount(); ++d)
            if (const int of = drawings_[std::size_t(d)].linkOf; of >= 0 && OneFile(d, of)) pairs.emplace_back(of, d);
        return pairs;
    }

    // What the last step did outside the workbench: the drawings whose files
    // it deleted; the program files a folder copy took along (the file
    // copied, the copy's file, as SameFileKey reads them) and the drawing it
    // made of each drawing file it copied (the drawing copied, the copy).
    struct OutsideSteps {
        std::vector<int> gone;
        std::vector<std::pair<std::string, std::string>> programsCopied;
        std::vector<std::pair<int, int>> drawingsCopied;
        // The program files a folder's move took along (where they were,
        // where they are, as SameFileKey reads them).
        std::vector<std::pair<std::string, std::string>> programsMoved;
        // The drawings a save split off the file they shared with another:
        // the drawing saved, the other, and the program file a window held
        // for the drawing saved at the save ("" none).
        struct LinkSplit {
            int saved = -1, other = -1;
            std::string windowFile;
        };
        std::vector<LinkSplit> linksSplit;
        // The program files whose windows were saved as they closed.
        std::set<std::string> savedOnClose;
    };
    const OutsideSteps& Outside() const { return outside_; }

    Lines FreshBody(TTask& task) const
    {
        return tasktextseq::TranslatedBody(task, lang_, editorOptions_, options_.VerboseOutput);
    }

    std::string Relative(const std::string& path) const
    {
        const std::string root = Root();
        return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
    }

    // The file a drawing's Save As (or the first save of one without a file)
    // names: beside its file, in a folder there is.
    std::string SaveAsFile(int d) const
    {
        static const char* const names[] = {"Mix2.qrx", "Mix2.qrx", "Plate.qrx"};
        const Drawing& drawing = drawings_[std::size_t(d)];
        const std::string folder =
            drawing.file.empty() ? "d3" : Relative(std::filesystem::path(drawing.file).parent_path().string());
        return folder + "/" + (d < 3 ? std::string(names[d]) : "Var" + std::to_string(d) + ".qrx");
    }

    Situation Now() const
    {
        Situation at;
        for (std::size_t d = 0; d < drawings_.size(); ++d) {
            const Drawing& drawing = drawings_[d];
            Situation::Drawing s;
            s.open = drawing.doc != nullptr;
            s.canOpen = !s.open && !drawing.file.empty();
            s.untitled = s.open && drawing.doc->Untitled;
            std::error_code ec;
            s.hasFile = !drawing.file.empty() && std::filesystem::is_regular_file(drawing.file, ec);
            s.dxfSaved = s.hasFile && !drawing.dxf.empty() &&
                         platform::LowerCase(platform::ExtractFileExt(drawing.file)) == ".qrx";
            for (const Drawing& other : drawings_)
                if (other.copyOf == static_cast<int>(d)) s.hasCopy = true;
            // Two drawings of one file are not open together: the second
            // window would be a drawing of its own, as a file opened twice.
            for (std::size_t other = 0; other < drawings_.size(); ++other)
                if (drawings_[other].doc && OneFile(static_cast<int>(d), static_cast<int>(other))) s.canOpen = false;
            if (s.open)
                for (const auto& task : drawing.doc->Tasks) {
                    s.names.push_back(task->name);
                    const auto* block = dynamic_cast<const TCodeBlock*>(task.get());
                    s.codeLines.push_back(block ? block->lines : std::vector<std::string>());
                }
            at.drawings.push_back(std::move(s));
            at.namePools.push_back(NamePool(drawing.kind, layout_.twin));
            auto versions = CodeVersions(drawing.kind, layout_.twin);
            at.codeVersions.push_back(std::move(versions));
            at.drawingFiles.push_back(SaveAsFile(static_cast<int>(d)));
        }
        for (const auto& w : windows_) {
            Situation::Window s;
            s.typedLines = static_cast<int>(typed_.count(w->id) ? typed_.at(w->id).size() : 0);
            for (unsigned line = 0; line < w->editor->LineCount(); ++line) {
                if (const auto name = w->editor->TaskStartName(line)) s.texts.push_back(*name);
                if (IsRecordLine(w->editor->LineText(line))) ++s.recordLines;
            }
            at.windows.push_back(std::move(s));
        }
        at.programFiles = {"progs/Plate.gcd"};
        if (layout_.jobFolder) at.programFiles.push_back("d1/Plate.gcd");
        if (layout_.secondProgram) at.programFiles.push_back("progs/p2.gcd");
        at.programSaveAs = {"progs/Other.gcd"};
        if (layout_.secondProgram) at.programSaveAs.push_back("progs/p2.gcd");
        return at;
    }

    // A record line of the workbench's, wherever it stands.
    static bool IsRecordLine(const std::string& line)
    {
        return platform::LowerCase(line).find("^written by ") != std::string::npos;
    }

    // The lines the user typed, each in the window, and in the file a save
    // wrote them to: what the program must not lose.
    const std::vector<std::string>& TypedIn(int window) const
    {
        static const std::vector<std::string> none;
        const auto found = typed_.find(window);
        return found == typed_.end() ? none : found->second;
    }
    const std::vector<std::string>& TypedInFile(const std::string& key) const
    {
        static const std::vector<std::string> none;
        const auto found = typedInFile_.find(key);
        return found == typedInFile_.end() ? none : found->second;
    }

    // Carries the step out as a user does it; false when it does not fit
    // the bench as it stands (nothing done).
    bool Do(const Step& s)
    {
        outside_ = {};
        if (s.drawing < 0 || s.drawing >= DrawingCount()) return false;
        Drawing& d = drawings_[std::size_t(s.drawing)];
        if (OnDrawing(s.act)) {
            if (s.act == Act::OpenDrawing) {
                if (d.doc || d.file.empty()) return false;
                for (int other = 0; other < DrawingCount(); ++other)
                    if (Doc(other) && OneFile(s.drawing, other)) return false;
                Open(d);
                Activate(d);
                return true;
            }
            if (s.act == Act::CopyFile) return CopyFile(s.drawing, s.how);
            if (s.act == Act::MoveFolder) return MoveFolder(d);
            if (s.act == Act::ReadDxfAgain) return ReadDxfAgain(d);
            if (s.act == Act::CopyFolder) return CopyFolder(s.drawing, s.how == 1);
            if (s.act == Act::RemoveOriginal) return RemoveOriginal(d, s.how == 0);
            if (s.act == Act::LinkFile) return LinkFile(s.drawing);
            if (!d.doc) return false;
            Activate(d);
            return DoOnDrawing(d, s);
        }
        if (s.act == Act::OpenProgram) {
            // View Program Text, from the drawing's window.
            if (!d.doc) return false;
            Activate(d);
            if (!d.window) ShowProgram(d, true);
            return true;
        }
        if (s.window < 0 || s.window >= static_cast<int>(windows_.size())) return false;
        Window& w = *windows_[std::size_t(s.window)];
        ActivateWindow(w);
        return DoOnProgram(w, s);
    }

private:
    // --- The drawings at the start ----------------------------------------------

    std::unique_ptr<TCodeBlock> Block(const std::string& name, const std::vector<std::string>& lines) const
    {
        auto block = std::make_unique<TCodeBlock>(name, "", &lang_);
        block->lines = lines;
        return block;
    }

    // The contour cut with the tool: its approach and escape change to it.
    static std::unique_ptr<TContour> WithTool(std::unique_ptr<TContour> contour, int tool)
    {
        contour->autoApproach.tool_num = contour->autoEscape.tool_num = tool;
        contour->CalcApproach();
        contour->CalcEscape();
        return contour;
    }

    // A's tasks, or B's: a start block, a square contour, a pocket and a
    // stop block, as the drawing's code versions and tools have them.
    void AddPlateTasks(TDrawDocument& doc, int drawing, int& id)
    {
        const bool twin = drawing == 0 || layout_.twin;
        const std::string prefix = drawing == 1 && layout_.twin ? "B" : "";
        const auto versions = CodeVersions(drawing, layout_.twin);
        const auto firstOf = [&](const std::string& head) {
            for (const auto& v : versions)
                if (v.front() == head) return v;
            return versions.front();
        };
        std::vector<std::unique_ptr<TTask>> tasks;
        tasks.push_back(Block(prefix + "Start", versions.front()));
        contourdrawings::Builder contours(doc);
        auto square = contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal,
                                     contourdrawings::CompLeft, twin ? 2.0 : 4.0, twin ? 2.0 : 2.0},
                                    &lang_, prefix + "Square");
        tasks.push_back(WithTool(std::move(square), twin ? 2 : 1));
        auto pocket = sampletasks::Pocket(doc, &lang_, prefix + "Pocket1");
        if (!twin) pocket->depth = 4, pocket->dpp = 2;
        tasks.push_back(std::move(pocket));
        tasks.push_back(Block(prefix + "Stop", firstOf(drawing == 1 && !layout_.twin ? "M09" : "M05")));
        for (auto& task : tasks) {
            task->description = "task " + std::to_string(id++);
            list_.AddTask(std::move(task), -1);
        }
    }

    // A named drawing with its tasks, naming the first program file, saved.
    void MakeNamed(Drawing& d, const std::string& file, int drawing, int& id)
    {
        d.doc = std::make_unique<TDrawDocument>();
        d.doc->NewDrawing(drawing + 1);
        d.doc->FileName = Root() + file;
        d.doc->Untitled = false;
        d.doc->ProgramFileName = NameProgram(Root() + FirstProgram());
        Activate(d);
        AddPlateTasks(*d.doc, drawing, id);
        std::string error;
        if (!SaveQrxDrawing(*d.doc, error)) throw std::runtime_error(error);
        d.doc->SetModified(false);
        d.file = d.doc->FileName;
        d.savedAt.push_back(d.file);
        d.fileSaved = d.file;
        id = (drawing + 1) * 10;
    }

    // C: made with File > New, or read from a DXF file; its tasks added and
    // the first program file named, nothing saved.
    void MakeThird(Drawing& d, int& id)
    {
        d.doc = std::make_unique<TDrawDocument>();
        if (layout_.third == 1) {
            d.doc->NewDrawing(3);
        } else {
            const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-20\n20\n-20\n11\n60\n21\n-20\n"
                                    "0\nLINE\n8\n0\n10\n60\n20\n-20\n11\n60\n21\n60\n0\nENDSEC\n0\nEOF\n";
            const std::string file = dir_.Write("d3/Panel.dxf", dxf);
            d.dxf = file;
            d.doc->Untitled = false;
            d.doc->FileName = file;
            TDxfParser parser(*d.doc, file);
            if (parser.ReadFile() != 0) throw std::runtime_error("the DXF drawing cannot be read");
        }
        Activate(d);
        id = 30;
        const auto versions = CodeVersions(2, layout_.twin);
        std::vector<std::unique_ptr<TTask>> tasks;
        tasks.push_back(Block("Start", versions.front()));
        contourdrawings::Builder contours(*d.doc);
        auto outline = contours.Make({"outline", contourdrawings::Shape::Outline, contourdrawings::Normal,
                                      contourdrawings::CompLeft, 3, 3},
                                     &lang_, "Outline");
        tasks.push_back(WithTool(std::move(outline), 3));
        tasks.push_back(Block("CStop", versions[2]));
        TakeTasks(d, tasks, id);
    }

    // A new drawing's tasks, numbered from number on, into its list; the
    // drawing names the first program file.
    void TakeTasks(Drawing& d, std::vector<std::unique_ptr<TTask>>& tasks, int& number)
    {
        for (auto& task : tasks) {
            task->description = "task " + std::to_string(number++);
            list_.AddTask(std::move(task), -1);
        }
        d.doc->ProgramFileName = NameProgram(Root() + FirstProgram());
        d.doc->SetModified(true);
    }

    // The program the drawings name at the start.
    std::string FirstProgram() const { return layout_.jobFolder ? "d1/Plate.gcd" : "progs/Plate.gcd"; }

    std::string NameProgram(const std::string& file)
    {
        programFiles_.insert(file);
        return file;
    }

    // --- Windows and the task list -------------------------------------------------

    // TDrawForm::FormActivate: the list shows the drawing's tasks.
    void Activate(Drawing& d)
    {
        active_ = &d;
        activeWindow_ = nullptr;
        list_.SetTasks(&d.doc->Tasks, d.doc->SelectedTaskIndex);
    }

    // TEditForm::FormActivate: a drawing's program shows its drawing's tasks.
    void ActivateWindow(Window& w)
    {
        activeWindow_ = &w;
        active_ = w.linked;
        list_.SetTasks(w.linked ? &w.linked->doc->Tasks : nullptr, w.linked ? w.linked->doc->SelectedTaskIndex : -1);
    }

    void SelectRow(Drawing& d, int row)
    {
        rows_.SelectRow(row);
        d.doc->SelectedTaskIndex = row;
    }

    shell::TDrawingFacts Facts(const Drawing& d) const
    {
        shell::TDrawingFacts facts;
        facts.FileName = d.doc->FileName;
        facts.Units = d.doc->Units;
        for (const auto& task : d.doc->Tasks) facts.ToolNumbers.push_back(task->GetToolNumber());
        return facts;
    }

    // TMainForm::UseProgramWindow
    void UseProgramWindow(Drawing& d, Window& w)
    {
        d.window = &w;
        w.linked = &d;
        WorkForDrawing(*w.editor, d.doc.get(), OpenDrawings());
    }

    // TMainForm::ProgramWindowOf
    Window* ProgramWindowOf(const std::string& file) const
    {
        if (file.empty()) return nullptr;
        const std::string key = platform::SameFileKey(file);
        for (const auto& w : windows_)
            if (!w->untitled && platform::SameFileKey(w->editor->FileName) == key) return w.get();
        return nullptr;
    }

    // TEditForm's constructor and FormShow.
    Window& NewWindow(Drawing& d)
    {
        auto w = std::make_unique<Window>();
        w->id = ++windowNumber_;
        w->editor = std::make_unique<ProgEdit::TProgramEditModel>();
        ProgEdit::TProgramEditModel& m = *w->editor;
        m.BlockNumberFrom = 1;
        m.BlockNumberStep = 1;
        m.FileName = "Program" + std::to_string(w->id) + ".gcd";
        m.SetLangDefFile(&lang_);
        m.SetClipboard(&clipboard_);
        ::ApplyEditorOptions(editorOptions_, lang_.AddSpaces, m);
        w->linked = &d;
        windows_.push_back(std::move(w));
        return *windows_.back();
    }

    // TEditForm::OpenFile
    bool OpenFile(Window& w, const std::string& file)
    {
        w.untitled = false;
        ProgEdit::TProgramEditModel& m = *w.editor;
        m.DiskCopy = {};
        if (!m.OpenFile(file, false, true)) return false;
        if (m.DiskCopy.path.empty()) m.TakeEmptyFile(file);
        typed_[w.id] = TypedInFile(platform::SameFileKey(file));
        return true;
    }

    void InsertProgramTemplate(Window& w, const shell::TDrawingFacts* facts)
    {
        for (const std::string& line : shell::ProgramTemplateLines(lang_, tasktextseq::BundledDefinition(), facts, ToolSize))
            w.editor->InsertStringEx(line, true, false, false, false);
    }

    // TEditForm::PrepareForTranslation
    bool PrepareForTranslation(Window& w, const shell::TDrawingFacts& facts)
    {
        const std::string& definition = tasktextseq::BundledDefinition();
        if (shell::ProgramDefinition(*w.editor, lang_, definition).Other) return false;
        shell::RefreshProgramBlocks(*w.editor, lang_, definition, facts, ToolSize);
        return true;
    }

    // TEditForm::RefreshToolsList
    void RefreshTools(Drawing& d) { shell::RefreshToolsList(*d.window->editor, lang_, Facts(d), ToolSize); }

    // TMainForm::ShowProgram
    void ShowProgram(Drawing& d, bool create)
    {
        std::string& programFile = d.doc->ProgramFileName;
        if (!create && programFile.empty()) return;
        const auto useOpen = [&](Window& open) {
            UseProgramWindow(d, open);
            TaskTextsAsInFile(d.doc->Tasks);
            PrepareForTranslation(open, Facts(d));
        };
        if (Window* open = ProgramWindowOf(programFile)) {
            useOpen(*open);
            return;
        }
        Window& w = NewWindow(d);
        UseProgramWindow(d, w);
        const shell::TDrawingFacts facts = Facts(d);
        TTaskArray& tasks = d.doc->Tasks;
        if (programFile.empty()) {
            TaskTextsGone(tasks, true);
            InsertProgramTemplate(w, &facts);
            return;
        }
        if (OpenFile(w, programFile)) {
            TaskTextsAsInFile(tasks);
            PrepareForTranslation(w, facts);
            return;
        }
        // Yes opens a file dialog, in which the user finds no program to
        // choose: the file was never written.
        platform::ShowMessage(platform::LoadStr(247), platform::AppTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION);
        TaskTextsGone(tasks, true);
        w.editor->FileName = programFile;
        InsertProgramTemplate(w, &facts);
    }

    // The drawings a program window writes for (TEditForm::Drawings).
    std::vector<Drawing*> DrawingsOf(const Window& w)
    {
        std::vector<Drawing*> found;
        if (w.linked) found.push_back(w.linked);
        for (Drawing& d : drawings_)
            if (d.doc && d.window == &w && &d != w.linked) found.push_back(&d);
        return found;
    }

    // TEditForm::NameInDrawings: the window's drawings, and every open
    // drawing that names the file it was saved from (old).
    void NameInDrawings(const Window& w, const std::string& file, const std::string& old)
    {
        std::vector<Drawing*> named = DrawingsOf(w);
        for (Drawing& d : drawings_)
            if (d.doc && d.doc->NamesProgram(old) && std::find(named.begin(), named.end(), &d) == named.end())
                named.push_back(&d);
        for (Drawing* d : named) {
            d->doc->ProgramFileName = file;
            d->doc->SetModified(true);
        }
    }

    // TEditForm::SaveAs
    bool SaveProgramUnder(Window& w, const std::string& file)
    {
        ProgEdit::TProgramEditModel& m = *w.editor;
        if (!m.DiskCopy.path.empty() && platform::SameFileKey(file) == platform::SameFileKey(m.DiskCopy.path) &&
            platform::WrittenSince(m.DiskCopy)) {
            // Cancel is the default: the window's text and the file's both stay.
            platform::ShowMessage(platform::Format(platform::LoadStr(1620).c_str(), m.DiskCopy.path.c_str()),
                                  platform::LoadStr(200),
                                  platform::MB_YESNOCANCEL | platform::MB_ICONWARNING | platform::MB_DEFBUTTON3);
            return false;
        }
        const std::string previous = m.FileName;
        m.FileName = file;
        // A folder deleted since is made anew, as the save dialog would.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        if (!m.SaveFile()) {
            m.FileName = previous;
            return false;
        }
        w.untitled = false;
        programFiles_.insert(file);
        typedInFile_[platform::SameFileKey(file)] = typed_[w.id];
        for (Drawing* d : DrawingsOf(w)) TaskTextsSaved(d->doc->Tasks);
        return true;
    }

    // TMainForm::SaveProgramAs, the dialog given file.
    bool SaveProgramAs(Window& w, const std::string& file)
    {
        const std::string old = w.untitled ? std::string() : w.editor->FileName;
        if (!SaveProgramUnder(w, file)) return false;
        NameInDrawings(w, file, old);
        return true;
    }

    // TEditForm::Save: an untitled program is saved under the name its
    // dialog proposes (Enter).
    bool SaveProgram(Window& w)
    {
        if (!w.untitled) return SaveProgramUnder(w, w.editor->FileName);
        std::string file = w.editor->FileName;
        if (std::filesystem::path(file).is_relative()) file = Root() + "progs/" + file;
        return SaveProgramAs(w, file);
    }

    // TEditForm::FormCloseQuery and the window's end; false when it stays.
    bool CloseProgram(Window& w)
    {
        if (!w.editor->Saved) {
            const std::string question = platform::Format(platform::LoadStr(916).c_str(), w.editor->FileName.c_str());
            const int answer =
                platform::ShowMessage(question, platform::LoadStr(200), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
            if (answer == platform::IDCANCEL || (answer == platform::IDYES && !SaveProgram(w))) return false;
            if (answer == platform::IDYES) outside_.savedOnClose.insert(platform::SameFileKey(w.editor->FileName));
        }
        for (Drawing& d : drawings_)
            if (d.window == &w) d.window = nullptr;
        if (activeWindow_ == &w) activeWindow_ = nullptr;
        typed_.erase(w.id);
        windows_.erase(std::find_if(windows_.begin(), windows_.end(), [&](const auto& p) { return p.get() == &w; }));
        return true;
    }

    // TMainForm::RenameDrawing
    void RenameDrawing(Drawing& d, const std::string& file)
    {
        Window* w = d.window ? d.window : ProgramWindowOf(d.doc->ProgramFileName);
        SaveDrawingUnder(*d.doc, file, w ? w->editor.get() : nullptr, &lang_, OpenDrawings());
    }

    // TMainForm::SaveUntitledProgramOf: the dialog's proposal taken.
    void SaveUntitledProgramOf(Drawing& d)
    {
        Window* w = d.window;
        if (!w || !w->untitled || !d.doc->ProgramFileName.empty()) return;
        SaveProgramAs(*w, platform::ChangeFileExt(d.doc->FileName, ".gcd"));
    }

    // TMainForm::SaveDrawing; named: the file the save dialog is given
    // (its proposal where empty).
    bool SaveDrawing(Drawing& d, const std::string& named)
    {
        TDrawDocument& doc = *d.doc;
        if (doc.Untitled) {
            if (named.empty()) return false;
            std::filesystem::create_directories(std::filesystem::path(Root() + named).parent_path());
            RenameDrawing(d, Root() + named);
        }
        doc.Untitled = false;
        if (platform::LowerCase(platform::ExtractFileExt(doc.FileName)) != ".qrx") return SaveDrawingAs(d, named);
        SaveUntitledProgramOf(d);
        // A file of other names too is split from them by the save.
        Window* w = d.window ? d.window : ProgramWindowOf(doc.ProgramFileName);
        SplitOffLinkedFile(doc, w ? w->editor.get() : nullptr, &lang_, OpenDrawings());
        const int index = static_cast<int>(&d - drawings_.data());
        std::vector<int> oneFile;
        for (int other = 0; other < DrawingCount(); ++other)
            if (other != index && OneFile(index, other)) oneFile.push_back(other);
        std::string error;
        if (!SaveQrxDrawing(doc, error)) {
            platform::ShowMessage(platform::LoadStr(233) + "\r\n\r\n" + error, platform::AppTitle(),
                                  platform::MB_OK | platform::MB_ICONERROR);
            return false;
        }
        d.file = doc.FileName;
        d.savedAt.push_back(d.file);
        d.fileSaved = d.file;
        const std::string windowFile = w && !w->untitled ? platform::SameFileKey(w->editor->FileName) : std::string();
        for (const int other : oneFile)
            if (!OneFile(index, other)) outside_.linksSplit.push_back({index, other, windowFile});
        return true;
    }

    // TMainForm::SaveDrawingAs. The file the drawing was saved from, where
    // there is one, is a drawing of its own from now on.
    bool SaveDrawingAs(Drawing& d, const std::string& named)
    {
        const std::string from = d.file;
        const int index = static_cast<int>(&d - drawings_.data());
        std::string proposed = d.doc->FileName;
        if (platform::LowerCase(platform::ExtractFileExt(proposed)) != ".qrx")
            proposed = platform::ChangeFileExt(proposed, ".qrx");
        // The dialog may name a folder deleted since: it makes it anew.
        if (!named.empty()) std::filesystem::create_directories(std::filesystem::path(Root() + named).parent_path());
        RenameDrawing(d, named.empty() ? proposed : Root() + named);
        d.doc->Untitled = false;
        const bool saved = SaveDrawing(d, {});
        if (saved && IsDrawingFile(from) && platform::SameFileKey(from) != platform::SameFileKey(d.file) &&
            AddDrawingOfFile(index, from)) {
            const int left = DrawingCount() - 1;
            drawings_.back().variantOf = index;
            // Copies and links made of that file before are of the drawing
            // it stays, not of the variant.
            for (int each = 0; each < left; ++each) {
                Drawing& other = drawings_[std::size_t(each)];
                if (other.copyOf == index) other.copyOf = left;
                if (other.linkOf == index) other.linkOf = left;
            }
        }
        return saved;
    }

    // TDrawForm::FormCloseQuery, then TMainForm::DrawingClosing; named as
    // SaveDrawing takes it. False when it stays open.
    bool CloseDrawing(Drawing& d, const std::string& named)
    {
        if (d.doc->IsModified()) {
            const std::string question = platform::Format(platform::LoadStr(916).c_str(), d.doc->FileName.c_str());
            switch (platform::ShowMessage(question, platform::AppTitle(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
            case platform::IDYES:
                if (!SaveDrawing(d, named)) return false;
                break;
            case platform::IDNO: break;
            default: return false;
            }
        }
        Close(d);
        return true;
    }

    // TMainForm::LeaveProgramWindow
    void LeaveWindow(Window& w, const Drawing& d)
    {
        if (w.linked != &d) return;
        w.linked = nullptr;
        const std::vector<Drawing*> sharing = DrawingsOf(w);
        if (!sharing.empty()) w.linked = sharing.front();
    }

    void Close(Drawing& d)
    {
        d.window = nullptr;
        for (const auto& w : windows_) LeaveWindow(*w, d);
        if (active_ == &d) {
            list_.SetTasks(nullptr, -1);
            active_ = nullptr;
        }
        d.doc.reset();
    }

    // TDrawForm::OpenDrawing of a drawing file.
    void Open(Drawing& d)
    {
        d.doc = std::make_unique<TDrawDocument>();
        d.doc->Untitled = false;
        d.doc->FileName = d.file;
        try {
            TQrxParser parser(*d.doc, d.file, &lang_);
            if (!parser.Parse()) platform::ShowMessage(platform::LoadStr(1003));
        } catch (const std::exception& e) {
            platform::ShowMessage(std::string("the drawing cannot be read: ") + e.what());
        }
        // A drawing of another's file: its tasks' numbers of their own.
        if (d.renumbered)
            for (const auto& task : d.doc->Tasks)
                if (const auto number = d.numbers.find(task->description); number != d.numbers.end())
                    task->description = number->second;
        std::string& program = d.doc->ProgramFileName;
        if (!program.empty() && std::filesystem::path(program).is_relative())
            program = (std::filesystem::path(d.file).parent_path() / program).lexically_normal().string();
        if (!program.empty()) programFiles_.insert(program);
        d.doc->SetModified(false);
        // TMainForm::OpenDrawingFile: the file of an open drawing is a
        // drawing of its own.
        d.doc->SetApartFrom([&](const std::string& identity) {
            return std::any_of(drawings_.begin(), drawings_.end(), [&](const Drawing& other) {
                return &other != &d && other.doc && platform::SameTextNoCase(other.doc->Identity(), identity);
            });
        });
    }

    // --- Files outside the workbench ---------------------------------------------

    // As many drawings as a sequence takes: made from files, or read again.
    static constexpr std::size_t kMostDrawings = 7;

    static bool IsDrawingFile(const std::string& file)
    {
        std::error_code ec;
        return !file.empty() && platform::LowerCase(platform::ExtractFileExt(file)) == ".qrx" &&
               std::filesystem::is_regular_file(file, ec);
    }

    // A drawing of another's file (a copy, or the file a drawing was saved
    // from): its tasks take numbers of their own. False when there are as
    // many drawings as a sequence takes.
    bool AddDrawingOfFile(int from, const std::string& file)
    {
        if (drawings_.size() >= kMostDrawings) return false;
        Drawing d;
        d.file = file;
        d.kind = drawings_[std::size_t(from)].kind;
        d.renumbered = true;
        d.savedAt = drawings_[std::size_t(from)].savedAt;
        TDrawDocument read;
        read.FileName = file;
        TQrxParser parser(read, file, &lang_);
        if (!parser.Parse()) return false;
        for (const auto& task : read.Tasks) d.numbers[task->description] = "task " + std::to_string(nextNumber_++);
        drawings_.push_back(std::move(d));
        return true;
    }

    // The drawing just added is a copy of from's file. A file an earlier
    // version wrote, never saved since, holds nothing that tells where it
    // lay: its copy is a drawing of its own, as any other file is.
    // A copy's or a link's file not saved since it was made tells of the
    // drawing it was made from, so a copy of it is a copy of that drawing.
    void NoteCopied(int from, const std::string& source)
    {
        if (!IdentityKeptIn(source)) return;
        int original = from;
        // Each round goes one copy further back, to one made before it.
        for (int round = 0; round < DrawingCount(); ++round) {
            const Drawing& o = drawings_[std::size_t(original)];
            const bool savedAsItself = !o.fileSaved.empty() && platform::SameFileKey(o.fileSaved) == platform::SameFileKey(o.file);
            // A link whose file a save split from it is the drawing that
            // file was: what is copied of it is copied of it.
            const int before = o.copyOf >= 0 ? o.copyOf : o.linkOf >= 0 && OneFile(original, o.linkOf) ? o.linkOf : -1;
            if (before < 0 || savedAsItself) break;
            original = before;
        }
        drawings_.back().copyOf = original;
        outside_.drawingsCopied.emplace_back(original, DrawingCount() - 1);
    }

    // The drawing's file copied by hand: beside it (how 0) or into a
    // folder of its own under its name.
    bool CopyFile(int from, int how)
    {
        const std::string source = drawings_[std::size_t(from)].file;
        if (!IsDrawingFile(source) || drawings_.size() >= kMostDrawings) return false;
        const std::filesystem::path path(source);
        std::string target;
        // Each round looks at one more name; the folder holds finitely many.
        for (int n = 1; target.empty() || std::filesystem::exists(target); ++n)
            target = how == 0 ? (path.parent_path() / ("Copy" + std::to_string(n) + ".qrx")).string()
                              : Root() + "c" + std::to_string(n) + "/" + path.filename().string();
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::filesystem::copy_file(source, target);
        if (!AddDrawingOfFile(from, target)) return false;
        NoteCopied(from, source);
        return true;
    }

    // The workbench closed, the drawing's folder copied whole to a new
    // folder beside it, with every file in it (its program where it lies
    // there), started again. cp -a keeps the files' times too.
    bool CopyFolder(int from, bool keepTimes)
    {
        Drawing& d = drawings_[std::size_t(from)];
        if (!IsDrawingFile(d.file) || drawings_.size() >= kMostDrawings) return false;
        const std::filesystem::path folder = std::filesystem::path(d.file).parent_path();
        if (!CloseEverything()) return false;
        std::string target;
        // Each round looks at one more name; the folder holds finitely many.
        for (int n = 1; target.empty() || std::filesystem::exists(target); ++n)
            target = Root() + "j" + std::to_string(n);
        std::filesystem::copy(folder, target, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
            const std::filesystem::path source = folder / entry.path().lexically_relative(target);
            if (keepTimes && entry.is_regular_file())
                std::filesystem::last_write_time(entry.path(), std::filesystem::last_write_time(source));
            if (!entry.is_regular_file() || platform::LowerCase(entry.path().extension().string()) != ".gcd") continue;
            programFiles_.insert(entry.path().string());
            const std::string key = platform::SameFileKey(source.string());
            const std::string copyKey = platform::SameFileKey(entry.path().string());
            typedInFile_[copyKey] = TypedInFile(key);
            outside_.programsCopied.emplace_back(key, copyKey);
        }
        const std::string source = d.file;
        const std::string copied = (std::filesystem::path(target) / std::filesystem::path(source).filename()).string();
        if (!AddDrawingOfFile(from, copied)) return false;
        NoteCopied(from, source);
        return true;
    }

    // The workbench closed, the drawing's folder (or its file alone)
    // deleted, started again: every drawing whose file went can no longer
    // be opened.
    bool RemoveOriginal(Drawing& d, bool folder)
    {
        if (!IsDrawingFile(d.file)) return false;
        const std::filesystem::path path(d.file);
        if (folder && platform::SameFileKey(path.parent_path().string()) == platform::SameFileKey(dir_.Path().string()))
            return false;
        if (!CloseEverything()) return false;
        if (folder)
            std::filesystem::remove_all(path.parent_path());
        else
            std::filesystem::remove(path);
        for (std::size_t each = 0; each < drawings_.size(); ++each) {
            Drawing& drawing = drawings_[each];
            if (drawing.file.empty() || std::filesystem::exists(drawing.file)) continue;
            drawing.file.clear();
            drawing.dxf.clear();
            outside_.gone.push_back(static_cast<int>(each));
        }
        return true;
    }

    // The drawing's file hard-linked beside it (ln Plate.qrx Link1.qrx): a
    // drawing of that file, its tasks told apart by numbers of their own.
    bool LinkFile(int from)
    {
        const std::string source = drawings_[std::size_t(from)].file;
        if (!IsDrawingFile(source) || drawings_.size() >= kMostDrawings) return false;
        const std::filesystem::path path(source);
        std::string target;
        // Each round looks at one more name; the folder holds finitely many.
        for (int n = 1; target.empty() || std::filesystem::exists(target); ++n)
            target = (path.parent_path() / ("Link" + std::to_string(n) + ".qrx")).string();
        std::filesystem::create_hard_link(source, target);
        if (!AddDrawingOfFile(from, target)) return false;
        drawings_.back().linkOf = from;
        return true;
    }

    // The workbench closed, every window asked as it closes: false when one
    // stays open.
    bool CloseEverything()
    {
        for (std::size_t d = 0; d < drawings_.size(); ++d)
            if (drawings_[d].doc && !CloseDrawing(drawings_[d], SaveAsFile(static_cast<int>(d)))) return false;
        while (!windows_.empty())
            if (!CloseProgram(*windows_.front())) return false;
        return true;
    }

    static std::string MovedPath(const std::string& path, const std::string& from, const std::string& to)
    {
        return path.rfind(from + "/", 0) == 0 ? to + path.substr(from.size()) : path;
    }

    // The workbench closed, the drawing's folder renamed, started again.
    bool MoveFolder(Drawing& d)
    {
        if (!IsDrawingFile(d.file)) return false;
        const std::string folder = std::filesystem::path(d.file).parent_path().string();
        if (!CloseEverything()) return false;
        std::string moved = folder + "m";
        while (std::filesystem::exists(moved)) moved += "m";
        std::set<std::string> programs;
        for (const std::string& file : programFiles_) {
            const std::string to = MovedPath(file, folder, moved);
            programs.insert(to);
            if (to == file) continue;
            const std::string key = platform::SameFileKey(file);
            outside_.programsMoved.emplace_back(key, platform::SameFileKey(moved) + to.substr(moved.size()));
            if (const auto typed = typedInFile_.find(key); typed != typedInFile_.end())
                typedInFile_[outside_.programsMoved.back().second] = typed->second;
        }
        std::filesystem::rename(folder, moved);
        programFiles_ = std::move(programs);
        for (Drawing& each : drawings_) {
            each.file = MovedPath(each.file, folder, moved);
            each.fileSaved = MovedPath(each.fileSaved, folder, moved);
            each.dxf = MovedPath(each.dxf, folder, moved);
        }
        return true;
    }

    // A new start, and the DXF file the drawing was read from (and saved as
    // a drawing file since) read again: a new drawing with code blocks of
    // its own, naming the first program file.
    bool ReadDxfAgain(Drawing& from)
    {
        if (from.dxf.empty() || !IsDrawingFile(from.file) || drawings_.size() >= kMostDrawings) return false;
        if (!CloseEverything()) return false;
        Drawing reading;
        reading.kind = 3;
        reading.dxf = from.dxf;
        drawings_.push_back(std::move(reading));
        Drawing& d = drawings_.back();
        d.doc = std::make_unique<TDrawDocument>();
        d.doc->Untitled = false;
        d.doc->FileName = d.dxf;
        TDxfParser parser(*d.doc, d.dxf);
        if (parser.ReadFile() != 0) throw std::runtime_error("the DXF drawing cannot be read");
        Activate(d);
        const auto versions = CodeVersions(3, layout_.twin);
        std::vector<std::unique_ptr<TTask>> tasks;
        tasks.push_back(Block("Start", versions.front()));
        tasks.push_back(Block("Side", versions[2]));
        TakeTasks(d, tasks, nextNumber_);
        return true;
    }

    // A task deleted, then a copy of another given its name (the program's
    // window closed unsaved between, how 1).
    bool TakeGoneName(Drawing& d, const Step& s)
    {
        TTaskArray& tasks = d.doc->Tasks;
        const int rows = static_cast<int>(tasks.size());
        if (s.row < 0 || s.row >= rows || s.other < 0 || s.other >= rows || s.other == s.row) return false;
        const std::string gone = tasks[std::size_t(s.row)]->name;
        SelectRow(d, s.row);
        list_.DeleteTask();
        if (static_cast<int>(tasks.size()) == rows) return true;
        if (s.how == 1 && d.window) CloseProgram(*d.window);
        const int source = s.other > s.row ? s.other - 1 : s.other;
        SelectRow(d, source);
        list_.CopyTask();
        if (FindTask(tasks, gone) >= 0 || source + 1 >= static_cast<int>(tasks.size())) return true;
        SelectRow(d, source + 1);
        TTask& copy = *tasks[std::size_t(source + 1)];
        const std::string old = copy.name;
        copy.name = gone;
        d.doc->SetModified(true);
        RenameTaskText(old, gone);
        return true;
    }

    // A blank typed into the start marker of one of the drawing's texts, then
    // a translation (all, how 0), which asks to write the program anew.
    bool WriteAnew(Drawing& d, const Step& s)
    {
        if (!d.window || (s.how != 0 && (s.row < 0 || s.row >= static_cast<int>(d.doc->Tasks.size())))) return false;
        ProgEdit::TProgramEditModel& m = *ProgramEditor();
        for (const auto& task : d.doc->Tasks) {
            unsigned start = 0, end = 0;
            if (!FindTaskText(m, TaskTextNames(*task, &d.doc->Tasks), start, end)) continue;
            const std::size_t at = m.LineText(start).find("^Task Start: ");
            if (at == std::string::npos) continue;
            m.Selected = false;
            m.ReplaceAt(static_cast<unsigned>(at) + 1, start, 0, " ");
            if (s.how != 0) SelectRow(d, s.row);
            Translate(d, s.how == 0 ? TTaskList::TRun::All : TTaskList::TRun::Selected);
            return true;
        }
        return false;
    }

    // --- The steps --------------------------------------------------------------

    bool DoOnDrawing(Drawing& d, const Step& s)
    {
        TTaskArray& tasks = d.doc->Tasks;
        const bool rowFits = s.row >= 0 && s.row < static_cast<int>(tasks.size());
        switch (s.act) {
        case Act::TranslateOne:
            if (!rowFits) return false;
            SelectRow(d, s.row);
            Translate(d, TTaskList::TRun::Selected);
            return true;
        case Act::TranslateAll: Translate(d, TTaskList::TRun::All); return true;
        case Act::RenameInList: {
            if (!rowFits || FindTask(tasks, s.name) >= 0) return false;
            SelectRow(d, s.row);
            // TMainForm::TaskListEdited
            TTask& task = *tasks[std::size_t(s.row)];
            const std::string old = task.name;
            task.name = s.name;
            d.doc->SetModified(true);
            RenameTaskText(old, s.name);
            return true;
        }
        case Act::RenameInDialog:
            if (!rowFits || FindTask(tasks, s.name) >= 0) return false;
            SelectRow(d, s.row);
            TakeTaskName(nullptr, *tasks[std::size_t(s.row)], s.name, {&tasks, this, &lang_});
            d.doc->SetModified(true);
            return true;
        case Act::ChangeTask: {
            if (!rowFits) return false;
            auto* block = dynamic_cast<TCodeBlock*>(tasks[std::size_t(s.row)].get());
            if (!block || s.lines.empty()) return false;
            SelectRow(d, s.row);
            block->lines = s.lines;
            d.doc->SetModified(true);
            return true;
        }
        case Act::Copy:
        case Act::Delete:
            if (!rowFits) return false;
            SelectRow(d, s.row);
            if (s.act == Act::Copy)
                list_.CopyTask();
            else
                list_.DeleteTask();
            return true;
        case Act::SaveDrawing: SaveDrawing(d, s.file); return true;
        case Act::SaveDrawingAs:
            if (s.file.empty()) return false;
            SaveDrawingAs(d, s.file);
            return true;
        case Act::CloseDrawing: CloseDrawing(d, s.file); return true;
        case Act::TakeGoneName: return TakeGoneName(d, s);
        case Act::WriteAnew: return WriteAnew(d, s);
        case Act::ProgramFileName:
            if (s.file.empty()) return false;
            // TMainForm::ProgramFileNameActionExecute: the drawing names the
            // file; a window of another file no longer writes for it.
            d.doc->ProgramFileName = NameProgram(Root() + s.file);
            if (Window* w = d.window;
                w && !w->untitled &&
                platform::SameFileKey(w->editor->FileName) != platform::SameFileKey(d.doc->ProgramFileName)) {
                d.window = nullptr;
                LeaveWindow(*w, d);
            }
            d.doc->SetModified(true);
            return true;
        default: return false;
        }
    }

    bool DoOnProgram(Window& w, const Step& s)
    {
        ProgEdit::TProgramEditModel& m = *w.editor;
        switch (s.act) {
        case Act::SaveProgram: SaveProgram(w); return true;
        case Act::SaveProgramAs: {
            if (s.file.empty()) return false;
            const std::string file = Root() + s.file;
            // Another window's file is that window's to save.
            if (Window* other = ProgramWindowOf(file); other && other != &w) return false;
            SaveProgramAs(w, file);
            return true;
        }
        case Act::CloseProgram: CloseProgram(w); return true;
        case Act::TypeLine:
            // Pasted as a line of its own: Enter would give a numbered
            // first line a second number.
            m.Selected = false;
            m.CaretLine = 0;
            m.CaretCol = 1;
            m.PasteText(s.line + "\r\n");
            typed_[w.id].push_back(s.line);
            return true;
        case Act::RemoveLine: {
            std::vector<std::string>& typed = typed_[w.id];
            if (s.which < 0 || s.which >= static_cast<int>(typed.size())) return false;
            const std::string gone = Bare(typed[std::size_t(s.which)]);
            for (unsigned line = 0; line < m.LineCount(); ++line)
                if (Bare(m.LineText(line)) == gone) {
                    m.Selected = false;
                    m.CaretLine = line;
                    m.CaretCol = 1;
                    m.DeleteLine();
                    typed.erase(typed.begin() + s.which);
                    return true;
                }
            return false;
        }
        case Act::EditMarker: {
            unsigned start = 0, end = 0;
            if (!m.FindTask(s.name, start, end, 0, false)) return false;
            for (unsigned line : {start, end}) {
                const std::string text = m.LineText(line);
                const std::size_t at = text.find(": " + s.name + "^");
                if (at == std::string::npos) return false;
                m.Selected = false;
                m.ReplaceAt(static_cast<unsigned>(at) + 3, line, static_cast<unsigned>(s.name.size()), s.line);
            }
            return true;
        }
        case Act::EditRecord: {
            int seen = 0;
            for (unsigned line = 0; line < m.LineCount(); ++line) {
                if (!IsRecordLine(m.LineText(line)) || seen++ != s.which) continue;
                const std::string text = m.LineText(line);
                m.Selected = false;
                if (s.how == 0) {
                    if (tasktextseq::Unnumbered(text) != text) return false;
                    m.ReplaceAt(1, line, 0, "N5 ");
                } else {
                    m.Selected = true;
                    m.SelStartLine = m.SelEndLine = line;
                    m.SelStartCol = 1;
                    m.SelEndCol = static_cast<unsigned>(text.size()) + 1;
                    m.ChangeCase(s.how == 1);
                    m.Selected = false;
                }
                return true;
            }
            return false;
        }
        case Act::AddBlockNumbers:
            m.Selected = false;
            m.AddBlockNumbers(editorOptions_.BlockNumberFrom, editorOptions_.BlockNumberStep);
            return true;
        default: return false;
        }
    }

    // TMainForm::RunTranslation with AgreeOnProgramDefinition and
    // TranslateProgramAnew.
    void Translate(Drawing& d, TTaskList::TRun run)
    {
        if (!d.window && !d.doc->ProgramFileName.empty()) ShowProgram(d, true);
        if (Window* w = d.window) {
            std::vector<std::string> names;
            for (const auto& task : d.doc->Tasks) names.push_back(task->name);
            const std::string question = shell::WriteAnewQuestion(*ProgramEditor(), lang_, tasktextseq::BundledDefinition(),
                                                                  w->editor->FileName, names, Known());
            if (!question.empty()) {
                if (platform::ShowMessage(question, platform::AppTitle(),
                                          platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
                    platform::IDYES)
                    return;
                UseProgramWindow(d, *w);
                ProgEdit::TProgramEditModel& m = *w->editor;
                const std::vector<std::string> leftOut = list_.AgreeBeforeWritingAnew(m, run);
                // TEditForm::WriteAnew
                const shell::TUsersLines users = shell::UsersLines(m, lang_, Known());
                if (w->linked) TaskTextsGone(w->linked->doc->Tasks, false);
                m.SelectAll();
                m.Cut(false);
                m.CaretLine = 0;
                m.CaretCol = 1;
                const shell::TDrawingFacts facts = Facts(d);
                InsertProgramTemplate(*w, &facts);
                list_.TranslateIntoNewProgram(run, leftOut);
                shell::PutBackUsersLines(m, lang_, users);
                // The lines put back may change tools.
                RefreshTools(d);
                return;
            }
        }
        switch (run) {
        case TTaskList::TRun::Selected: list_.TranslateTask(); break;
        case TTaskList::TRun::Marked: list_.TranslateMarkedTasks(); break;
        case TTaskList::TRun::All: list_.TranslateAllTasks(); break;
        }
    }

    TKnownTexts Known()
    {
        return [this](const std::string& name) { return list_.KnownText(name); };
    }

    // --- TTaskListHost and TTaskProgramHost, for the drawing the list shows ------

    TDrawDocument* GetActiveDrawing() override { return active_ ? active_->doc.get() : nullptr; }
    // TMainForm::OpenDrawings
    std::vector<const TDrawDocument*> OpenDrawings() override
    {
        std::vector<const TDrawDocument*> open;
        for (const Drawing& d : drawings_)
            if (d.doc) open.push_back(d.doc.get());
        return open;
    }
    ProgEdit::TProgramEditModel* GetActiveEditor() override
    {
        if (activeWindow_) return activeWindow_->editor.get();
        return active_ && active_->window ? active_->window->editor.get() : nullptr;
    }
    // TMainForm::OpenProgramForTranslation
    void OpenProgramForTranslation() override
    {
        if (!active_) return;
        if (Window* w = active_->window) {
            UseProgramWindow(*active_, *w);
            PrepareForTranslation(*w, Facts(*active_));
        } else {
            ShowProgram(*active_, true);
        }
    }
    // TMainForm::OpenNamedProgram
    void OpenNamedProgram() override
    {
        if (!active_) return;
        if (Window* w = active_->window)
            UseProgramWindow(*active_, *w);
        else
            ShowProgram(*active_, false);
    }
    // TMainForm::TextsWritten: the tools list names the tools the texts
    // just written change to.
    void TextsWritten() override
    {
        if (active_ && active_->window) RefreshTools(*active_);
    }
    const TLangDefFile& LangDef() override { return lang_; }
    const TTranslateOptions& TaskOptions() override { return options_; }
    bool AutoBlockNumbers() override { return editorOptions_.AutoBlockNumbers; }
    void SetProgress(int) override {}
    // TMainForm::ProgramEditor
    ProgEdit::TProgramEditModel* ProgramEditor() override
    {
        if (!active_ || !active_->window) return nullptr;
        WorkForDrawing(*active_->window->editor, active_->doc.get(), OpenDrawings());
        return active_->window->editor.get();
    }
    // TMainForm::RenameTaskText
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        if (!active_) return;
        if (!active_->window) ShowProgram(*active_, false);
        if (ProgEdit::TProgramEditModel* editor = ProgramEditor())
            ::RenameTaskText(*editor, active_->doc->Tasks, oldName, newName);
    }

    testsupport::TempDir dir_;
    Layout layout_;
    const TLangDefFile& lang_;
    const TEditorOptionsStruct& editorOptions_;
    TTranslateOptions options_;
    progedit_test::FakeClipboard clipboard_;
    std::vector<Drawing> drawings_;  // reserved for kMostDrawings: windows point into it
    int nextNumber_ = 1000;          // the numbers of tasks of drawings made during a sequence
    std::vector<std::unique_ptr<Window>> windows_;
    int windowNumber_ = 0;
    Drawing* active_ = nullptr;
    Window* activeWindow_ = nullptr;
    std::set<std::string> programFiles_;
    std::map<int, std::vector<std::string>> typed_;                  // by window
    std::map<std::string, std::vector<std::string>> typedInFile_;   // by file key
    OutsideSteps outside_;
    tasklisttest::Rows rows_;
    TTaskList list_{rows_, this};
};

} // namespace sharedseq
