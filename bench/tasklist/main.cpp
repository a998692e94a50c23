// Translation timings: a contour of 10,000 elements cut in 5 depth passes,
// translated through the task list into a program editor (the shipped
// dialect, block numbers on), once into a fresh program and once again over
// its own text, which goes first.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/TaskList.h"
#include "tasks/TranslateOptions.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

double Millis(std::chrono::steady_clock::time_point since)
{
    // The steady clock never jumps when the system time is set, and the double period keeps
    // fractions of a millisecond.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Stands in for the list's display: drawing calls do nothing, so the timings hold no cost of
// painting rows. Only the selection is kept, since it is read back through SelectedRow; -1 is its
// value before a row is selected.
class Rows : public TTaskRows {
public:
    void ClearRows() override {}
    void InsertRow(int, const TTask&) override {}
    void DeleteRow(int) override {}
    void SetRowImage(int, int) override {}
    void SelectRow(int index) override { selected = index; }
    int SelectedRow() const override { return selected; }
    void EditRowCaption(int) override {}
    void SetStatusText(const std::string&) override {}
    int selected = -1;
};

// Owns the drawing, the dialect and the editor that it hands out by pointer or reference, so it
// has to outlive the task list built on it in main.
class Host : public TTaskListHost {
public:
    TDrawDocument* GetActiveDrawing() override { return &drawing; }
    ProgEdit::TProgramEditModel* GetActiveEditor() override { return &editor; }
    void OpenProgramForTranslation() override {}
    void OpenNamedProgram() override {}
    const TLangDefFile& LangDef() override { return lang; }
    const TTranslateOptions& TaskOptions() override { return options; }
    bool AutoBlockNumbers() override { return true; }
    // Counts the calls and drops the value passed.
    void SetProgress(int) override { ++progressReports; }

    TDrawDocument drawing;
    TLangDefFile lang{std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf"};
    TTranslateOptions options;
    ProgEdit::TProgramEditModel editor;
    int progressReports = 0;
};

} // namespace

int main()
{
    Host host;
    if (!host.lang.Load(nullptr)) {
        std::printf("cannot load the shipped dialect\n");
        return 1;
    }
    host.editor.SetLangDefFile(&host.lang);
    host.editor.BlockNumberFrom = host.editor.BlockNumberStep = 10;
    host.drawing.NewDrawing(1);
    // The skeleton is in the editor before the first translation, so the line counts taken later
    // include it.
    for (const char* line : {"%", "(^Initial Settings^)", "G90", "G21", "(^End of Initial Settings^)", "M30"})
        host.editor.InsertStringEx(line, true, false, false, false);

    // A zigzag of 10,000 lines.
    const int elements = 10000;
    auto contour = std::make_unique<TContour>("Contour1", "", &host.lang, &host.drawing);
    for (int i = 0; i < elements; ++i) {
        // Each line starts where the last one ended: i = 0 runs from (0, 0) to (1, 5), i = 1 from
        // (1, 5) to (2, 0).
        const double x = i, y = (i % 2) * 5.0;
        // The drawing takes ownership of the line; the contour is given a plain pointer to it.
        TGeomEntity* line = host.drawing.AddEntity(std::make_unique<TLineEntity>(x, y, 0, x + 1, 5.0 - y, 0),
                                                   host.drawing.Layers[0].get(), false);
        contour->AppendEntity(line);
    }
    contour->depth = 5;
    // 5 deep at 1 per pass gives the 5 passes that the report below has as fixed text, so change
    // them together.
    contour->depthPerPass = 1;
    contour->RegisterEntities();
    contour->CalcApproach();
    contour->CalcEscape();
    // Read now, because the contour pointer is empty once it is moved into the list.
    const int outputs = contour->GetOutputCount();

    Rows rows;
    TTaskList list(rows, &host);
    list.SetTasks(&host.drawing.Tasks, -1);
    list.AddTask(std::move(contour), -1);

    auto start = std::chrono::steady_clock::now();
    list.TranslateTask();
    const double first = Millis(start);
    const unsigned lines = host.editor.LineCount();
    // The counter is not reset, so it is copied before the second run adds to it.
    const int reports = host.progressReports;
    start = std::chrono::steady_clock::now();
    list.TranslateTask();
    const double again = Millis(start);

    std::printf("contour of %d elements, 5 depth passes (%d output items), into the editor\n", elements, outputs);
    std::printf("  translate:        %8.1f ms  (%u program lines, %d progress reports)\n", first, lines, reports);
    std::printf("  translate again:  %8.1f ms  (old text removed first; %u lines)\n", again,
                host.editor.LineCount());
    // A second run that left old text behind would change the count and fail here; the text itself
    // is not compared.
    return host.editor.LineCount() == lines ? 0 : 1;
}
