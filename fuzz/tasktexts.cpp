// A drawing's program of any bytes, as a translation reads it: the records
// of the drawings that wrote its task texts, the texts no task claims, and
// the user's lines kept when the program is written anew. Every record read
// names a text; the records brought up to date name only whole texts, and
// bringing them up to date again changes nothing; the lines kept that may be
// a task's stand in the program as they read; the tools list is brought up
// to date.
#include "FuzzFile.h"

#include "drawing/DrawDocument.h"
#include "langdef/BuiltInFunctions.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "shell/ProgramBlocksRefresh.h"
#include "shell/ProgramUsersLines.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const ProgEdit::TProgramEditModel& program)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < program.LineCount(); ++i) lines.push_back(program.LineText(i));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzfile::Write("input.gcd", data, size);
    TLangDefFile lang;
    lang.ProgEnd = "M30";
    TDrawDocument drawing;
    drawing.FileName = "/plates/Plate.qrx";
    for (const char* name : {"Start", "Square", "Park"}) {
        auto block = std::make_unique<TCodeBlock>(name, "", &lang);
        block->lines = {"G00 X1.", "M05"};
        block->state = TTask::StateTranslated;
        block->writtenName = name;
        block->writtenLines = {"G00 X1.", "M05", ""};
        drawing.Tasks.push_back(std::move(block));
    }
    ProgEdit::TProgramEditModel program;
    program.SetLangDefFile(&lang);
    if (!program.OpenFile(path, false, true)) return 0;
    WorkForDrawing(program, &drawing);

    for (const TTextRecord& record : TextRecords(program))
        if (record.name.empty() || record.drawing.empty()) std::abort();
    // (A line may hold a text's both markers, as the editor finds them.)
    for (const TUnclaimedText& text : UnclaimedTaskTexts(program, drawing.Tasks))
        if (text.start > text.end || text.end >= program.LineCount() || text.writer == TTextWriter::Another)
            std::abort();

    // The user's lines as writing anew keeps them, the tasks told by what was
    // written for them.
    const TKnownTexts known = [&](const std::string& name) -> std::optional<TKnownText> {
        for (const auto& task : drawing.Tasks)
            if (task->name == name) return TKnownText{task->name, {task->writtenLines}};
        return std::nullopt;
    };
    const shell::TUsersLines users = shell::UsersLines(program, lang, known);
    for (const shell::TUsersLines::TUntold& line : users.untold)
        if (line.line >= program.LineCount() || program.LineText(line.line) != line.text) std::abort();
    shell::WriteAnewQuestion(program, lang, "IsoMilling.ldf", path, {"Start", "Square", "Park"}, known);

    RecordTaskTexts(program, drawing.Tasks);
    const std::vector<std::string> recorded = LinesOf(program);
    // A record whose text is gone stays only for texts in doubt.
    const bool inDoubt = !OtherDrawingsTextsInDoubt(program).empty();
    for (const TTextRecord& record : TextRecords(program)) {
        unsigned start = 0, end = 0;
        if (!program.FindTask(record.name, start, end, 0, false) && !inDoubt) std::abort();
    }
    RecordTaskTexts(program, drawing.Tasks);
    if (LinesOf(program) != recorded) std::abort();

    // The tools list brought up to date from every line that calls a tool;
    // the caret stays within the text.
    lang.PostProcessor.Elements[bfChangeTool].Code = "M6";
    lang.PostProcessor.Elements[bfChangeTool].Addresses = {{1, "T"}};
    shell::RefreshToolsList(program, lang, {drawing.FileName, 0, {3}}, {});
    if (program.CaretLine >= program.LineCount()) std::abort();

    // Put back into a program written anew.
    ProgEdit::TProgramEditModel anew;
    anew.SetLangDefFile(&lang);
    for (const char* line : {"%", "(^Initial Settings^)", "G90", "(^End of Initial Settings^)", "M30"})
        anew.InsertStringEx(line, true, false, false, false);
    shell::PutBackUsersLines(anew, lang, users);
    return 0;
}
