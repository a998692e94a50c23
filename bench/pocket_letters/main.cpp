// A sign's field pocketed round its lettering, at a real job's size: 79 x
// 29 in, 370 letters traced in about 31,000 short lines, a 1/4 in tool at
// 80 % of its radius. Its path is built in two passes of 0.3 in and in one
// of 0.6 in, and written: the time of each, the path's elements, the
// program's lines, and how the build and the writing reported progress.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/Pocket.h"
#include "tests/tasks/LetterGrid.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Run(const TLangDefFile& lang, const lettergrid::Sign& sign, std::size_t lines, double depthPerPass)
{
    TDrawDocument doc;
    doc.Units = 1;
    doc.SafetyLevel = 1;
    TPocket pocket("Pocket1", "", &lang, &doc);
    pocket.tool_num = 1;
    pocket.tool_diam = 0.25;
    pocket.cut_width = 80;
    pocket.cut_feed = 60;
    pocket.z_feed = 20;
    pocket.safe_level = 0.2;
    pocket.depth = 0.6;
    pocket.dpp = depthPerPass;
    pocket.boundary = planeshapes::DrawnContour(doc, sign.outline);
    for (const planeshapes::Loop& letter : sign.letters)
        pocket.islands.push_back(planeshapes::DrawnContour(doc, letter));

    const auto t0 = Clock::now();
    // When the build's progress passed each tenth.
    std::string steps;
    int tenth = -1;
    pocket.buildProgress = [&](int percent) {
        if (percent / 10 == tenth) return;
        tenth = percent / 10;
        char step[48];
        std::snprintf(step, sizeof step, " %d %% at %.1f s;", percent, Seconds(t0, Clock::now()));
        steps += step;
    };
    pocket.BuildPath();
    const auto t1 = Clock::now();
    std::printf("%zu letters (%zu lines), passes of %g in: path %s, %d elements, %.1f s\n", sign.letters.size(), lines,
                depthPerPass, pocket.pathBuilt ? "built" : "refused", pocket.GetElementCount(), Seconds(t0, t1));
    std::printf("  build progress:%s\n", steps.c_str());
    if (!pocket.pathBuilt) return;

    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    TNcOutput out(editor, lang);
    out.inches = true;
    int reports = 0;
    out.setProgress = [&reports](int) { ++reports; };
    int done = 0;
    pocket.Translate(out, done, pocket.GetOutputCount());
    const auto t2 = Clock::now();
    std::printf("  written: %u lines in %.1f s, progress reported %d times\n", editor.LineCount(), Seconds(t1, t2),
                reports);
}

} // namespace

int main()
{
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    lang.Load(nullptr);
    const lettergrid::Sign sign = lettergrid::Lettering({.columns = 37, .rows = 10, .pitchX = 2.08, .pitchY = 2.7,
                                                         .height = 2, .stroke = 0.3, .chord = 0.1, .margin = 1});
    std::size_t lines = 0;
    for (const planeshapes::Loop& letter : sign.letters) lines += letter.size();
    Run(lang, sign, lines, 0.3);
    Run(lang, sign, lines, 0.6);
    return 0;
}
