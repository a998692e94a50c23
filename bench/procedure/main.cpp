// A face milling near the path bound: about 995,000 elements built, then
// translated into a program editor in the shipped dialect (block numbers
// on); and one just past the bound, which is refused. Prints the time of
// each step and the memory the process holds after it.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/Procedure.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Resident and peak memory of the process, in MiB.
void PrintMemory(const char* step)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    long rss = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    }
    std::printf("  %-28s resident %7.1f MiB, peak %7.1f MiB\n", step, rss / 1024.0, peak / 1024.0);
}

} // namespace

int main()
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.SafetyLevel = 50;
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    if (!lang.Load(nullptr)) return 1;
    PrintMemory("start");

    // Tool 10 at 50 %: passes 5 apart, five elements a pass (up to the
    // safety level, across, down to the clearance, down at the feed, the
    // pass).
    const double passes = 199000;
    Plenwork::TProcedure face("Face", "", &drawing, &lang);
    face.procedureNumber = 0;
    face.toolNumber = 1;
    face.cutCond.spindle = 3000;
    face.SetParams({0, 0, 100, passes * 5, 0, 2, 10, 50, 20, 0, 2, 400});

    auto start = std::chrono::steady_clock::now();
    const bool built = face.BuildPath(true, &lang);
    std::printf("build: %s, %d elements in %.0f ms\n", built ? "built" : "REFUSED", face.GetElementCount(),
                Millis(start));
    PrintMemory("after the build");

    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    TNcOutput out(editor, lang);
    out.autoBlockNumbers = true;
    int reports = 0;
    out.setProgress = [&reports](int) { ++reports; };
    start = std::chrono::steady_clock::now();
    int done = 0;
    face.Translate(out, done, face.GetOutputCount());
    std::printf("translation: %u lines in %.0f ms, %d progress reports\n", editor.LineCount(), Millis(start),
                reports);
    PrintMemory("after the translation");

    face.SetParams({0, 0, 100, 200001 * 5.0, 0, 2, 10, 50, 20, 0, 2, 400});
    start = std::chrono::steady_clock::now();
    const bool over = face.BuildPath(true, &lang);
    std::printf("past the bound: %s, %d elements in %.0f ms\n", over ? "BUILT" : "refused", face.GetElementCount(),
                Millis(start));
    PrintMemory("after the refusal");
    return built && !over ? 0 : 1;
}
