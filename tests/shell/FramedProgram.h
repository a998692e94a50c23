#pragma once
// A contour's program as Translate All leaves it in a drawing's program: the
// new program's frame (tools, initial settings, end) in the bundled ISO
// definition, with the task's text before the program end.
#include "contour/Contour.h"
#include "langdef/LangDefFile.h"
#include "shell/ProgramBlocks.h"
#include "tests/tasks/NcTestDialect.h"

#include <string>
#include <vector>

namespace framedprogram {

inline const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// Where the program editor's automatic block numbers start, and their step.
struct Numbering {
    int from = 1;
    int step = 1;
};

inline std::string Program(const TLangDefFile& lang, TContour& contour, Numbering numbering = {})
{
    nctest::Target target(lang);
    target.out.autoBlockNumbers = true;
    target.editor.BlockNumberFirst = target.editor.BlockNumberFrom = numbering.from;
    target.editor.BlockNumberStep = numbering.step;
    int done = 0;
    contour.Translate(target.out, done, contour.GetOutputCount());
    const shell::TDrawingFacts facts{"/parts/Plate.qrx", 0, {contour.GetToolNumber()}};
    std::vector<std::string> lines = shell::ProgramTemplateLines(lang, Bundled, &facts, {});
    const auto task = target.Lines();
    lines.insert(lines.end() - 1, task.begin(), task.end());
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

} // namespace framedprogram
