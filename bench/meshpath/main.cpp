// A mesh of 100 x 100 points (a wavy surface, 1 unit apart) made into its
// grid, its surface path built and translated: the time of each, and the
// points per second of the path.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/NcOutput.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Fills the points row by row and numbers them from 1 in that order, so with 100 columns the point
// at m = 2, n = 3 gets number 2 * 100 + 3 + 1 = 204. The grid is built from the same row and
// column counts, so the loop order and the arguments must stay in step.
std::unique_ptr<TMesh> WavyMesh(int rows, int columns, double spacing)
{
    auto mesh = std::make_unique<TMesh>();
    int number = 1;
    for (int m = 0; m < rows; ++m)
        for (int n = 0; n < columns; ++n) {
            TTopData top;
            top.x = n * spacing;
            top.y = m * spacing;
            top.z = 5 * std::sin(top.x / 15) * std::cos(top.y / 20);
            top.number = number++;
            mesh->tops.push_back(top);
        }
    // The points were pushed straight into the list, so the separate count has to be brought up to
    // date before it is passed on.
    mesh->topCount = int(mesh->tops.size());
    mesh->BuildGrid(rows, columns, mesh->topCount);
    return mesh;
}

} // namespace

int main()
{
    // The definition is loaded once, outside the intervals, and shared by all runs.
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    lang.Load(nullptr);
    TDrawDocument doc;
    doc.SafetyLevel = 20;

    const int runs = 5;
    double grid = 0, build = 0, translate = 0;
    int elements = 0;
    unsigned lines = 0;
    std::size_t tips = 0;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = Clock::now();
        // The first interval covers computing the points as well as building the grid. The task
        // gets only a plain pointer, so `mesh` has to live until the end of the run.
        auto mesh = WavyMesh(100, 100, 1.0);
        const auto t1 = Clock::now();
        TMeshTask task("Mesh1", "", mesh.get(), &doc, &lang);
        task.BuildPath();
        const auto t2 = Clock::now();
        // Setting up the editor and the output counts towards the translation, and constructing
        // the task towards the path.
        ProgEdit::TProgramEditModel editor;
        editor.SetLangDefFile(&lang);
        TNcOutput out(editor, lang);
        int done = 0;
        task.Translate(out, done, task.GetOutputCount());
        const auto t3 = Clock::now();
        grid += Ms(t0, t1);
        build += Ms(t1, t2);
        translate += Ms(t2, t3);
        // The times are summed over the runs, but the counts are overwritten, so the last run's
        // are printed. `tips` is set to zero first for the same reason; otherwise it would come
        // out five times too large.
        elements = task.GetElementCount();
        lines = editor.LineCount();
        tips = 0;
        for (const TPoints& row : mesh->tipRows) tips += row.size();
    }
    // The sums become means here, before any rate is worked out. Dividing by 1000 then turns
    // milliseconds into seconds: 20,000 path points in 50 ms give 400,000 per second.
    grid /= runs;
    build /= runs;
    translate /= runs;
    std::printf("mesh 100 x 100 points, 1 unit apart: %zu tip points, %d path points, %u program lines (mean of %d)\n",
                tips, elements, lines, runs);
    std::printf("  grid from the tops           %8.1f ms\n", grid);
    std::printf("  surface path                 %8.1f ms  (%.0f path points per second)\n", build,
                elements / (build / 1000));
    std::printf("  translation                  %8.1f ms  (%.0f path points per second)\n", translate,
                elements / (translate / 1000));
    std::printf("  built and translated         %8.1f ms  (%.0f path points per second)\n", build + translate,
                elements / ((build + translate) / 1000));
    return 0;
}
