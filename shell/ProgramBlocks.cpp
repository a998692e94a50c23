/*
 * Builds NC program text, line by line, from the remark marks and codes of a language definition.
 * ProgramTemplateLines joins the pieces into a new program, while the refresh of an existing
 * program calls the block functions singly and compares their lines with what it finds. File names
 * pass through FileNameComment, which collects those that do not fit, and UnfitFileNamesMessage
 * turns the collected names into one message. The functions share no state.
 */
#include "shell/ProgramBlocks.h"

#include "langdef/LangDefFile.h"
#include "machdata/ToolUnits.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>

namespace shell {

namespace {

std::string Remark(const TLangDefFile& lang, const std::string& text)
{
    return lang.RemarkBegin + text + lang.RemarkEnd;
}

// Padded on the right to 8 characters; a longer text stands whole.
std::string Column(std::string text)
{
    if (text.size() < 8) text.append(8 - text.size(), ' ');
    return text;
}

// A file name is model text; the comment holds it as program text.
std::string FileNameComment(const TLangDefFile& lang, int caption, const std::string& path,
                            std::vector<std::string>* unfitNames)
{
    const std::string name = platform::ExtractFileName(path);
    char32_t unfit = 0;
    std::string written = platform::ToProgramText(name, &unfit);
    // The list gets the name as it was, not the written form with its replacements.
    if (unfit != 0 && unfitNames) unfitNames->push_back(name);
    // A remark mark inside the name would end the comment early or open a
    // nested one, which a control refuses: it stands as '?'.
    for (const std::string& mark : {lang.RemarkBegin, lang.RemarkEnd}) {
        // An empty mark is found at every position, and each replacement would then insert a '?'
        // and lengthen the text, so the loop would not end.
        if (mark.empty()) continue;
        // With "(" and ")" as marks, "part(2).nc" becomes "part?2?.nc". The search goes on past
        // the '?' just written, so a mark that is itself "?" cannot hold it in place.
        for (std::size_t at = written.find(mark); at != std::string::npos; at = written.find(mark, at + 1))
            written.replace(at, mark.size(), "?");
    }
    return Remark(lang, platform::LoadStr(caption) + written);
}

} // namespace

std::vector<std::string> InitialSettingsLines(const TLangDefFile& lang, int units)
{
    const auto& codes = lang.PostProcessor.Elements;
    // The end comment must stay last: RefreshInitialSettings puts the user's own lines just before
    // it.
    return {Remark(lang, "^Initial Settings^"), codes[bfAbsoluteMode].Code,
            units != 0 ? codes[bfInchSystem].Code : codes[bfMetricSystem].Code,
            Remark(lang, "^End of Initial Settings^")};
}

std::vector<std::string> InitialSettingsCodes(const TLangDefFile& lang)
{
    const auto& codes = lang.PostProcessor.Elements;
    // Both unit codes are listed so that, after a change of units, RefreshInitialSettings drops
    // the former code instead of keeping it as a user's line. It compares them with trimmed
    // program lines.
    return {platform::Trim(codes[bfAbsoluteMode].Code), platform::Trim(codes[bfInchSystem].Code),
            platform::Trim(codes[bfMetricSystem].Code)};
}

std::vector<std::string> ToolsInfoLines(const TLangDefFile& lang, const std::vector<int>& toolNumbers,
                                        const ToolSizeLookup& toolSize, int units)
{
    std::vector<int> tools;
    for (int t : toolNumbers)
        if (t != -1) tools.push_back(t);
    // unique drops only equal neighbours, so the sort comes first: 5, -1, 2, 5 ends as 2, 5.
    std::sort(tools.begin(), tools.end());
    tools.erase(std::unique(tools.begin(), tools.end()), tools.end());

    std::vector<std::string> lines;
    // MarkInOtherForm compares this mark and the end mark letter for letter, so their wording must
    // change in both places.
    lines.push_back(Remark(lang, "^Tools Info Start^"));
    // After two blanks each caption fills 8 characters, the width Column gives the values below.
    lines.push_back(Remark(lang, "^  T-Code  Diam.   Length  ^"));
    const auto size = [units](float millimetres) {
        return Column(platform::FormatFloat("0.###", ToolSizeInUnits(millimetres, units)));
    };
    for (int t : tools) {
        // The zeros stand in the row when there is no lookup or it leaves them untouched.
        float diameter = 0, length = 0;
        if (toolSize) toolSize(t, diameter, length);
        lines.push_back(Remark(lang, "^  " + Column(std::to_string(t)) + size(diameter) + size(length) + "^"));
    }
    lines.push_back(Remark(lang, "^Tools Info End^"));
    return lines;
}

std::string LangDefFileComment(const TLangDefFile& lang, const std::string& langDefFileName,
                               std::vector<std::string>* unfitNames)
{
    // RefreshFileComments finds the comment again by this same caption number, as it does with 267
    // for the drawing.
    return FileNameComment(lang, 268, langDefFileName, unfitNames);
}

std::string DrawingFileComment(const TLangDefFile& lang, const std::string& drawingFileName,
                               std::vector<std::string>* unfitNames)
{
    return FileNameComment(lang, 267, drawingFileName, unfitNames);
}

std::vector<std::string> ProgramTemplateLines(const TLangDefFile& lang, const std::string& langDefFileName,
                                              const TDrawingFacts* drawing, const ToolSizeLookup& toolSize,
                                              std::vector<std::string>* unfitNames)
{
    std::vector<std::string> lines;
    lines.push_back(Remark(lang, platform::LoadStr(266)));
    if (drawing) lines.push_back(DrawingFileComment(lang, drawing->FileName, unfitNames));
    lines.push_back(LangDefFileComment(lang, langDefFileName, unfitNames));
    lines.push_back(lang.ProgStart);
    if (drawing) {
        // The tools list directly follows the program start, where RefreshInitialSettings looks
        // for it when it places a missing settings block.
        for (std::string& l : ToolsInfoLines(lang, drawing->ToolNumbers, toolSize, drawing->Units)) lines.push_back(std::move(l));
        for (std::string& l : InitialSettingsLines(lang, drawing->Units)) lines.push_back(std::move(l));
    }
    lines.push_back(lang.ProgEnd);
    return lines;
}

std::string UnfitFileNamesMessage(const std::vector<std::string>& unfitNames)
{
    std::string message;
    for (const std::string& name : unfitNames) {
        if (!message.empty()) message += "\n";
        // Passes the name as it is and as it reads after the way through program text.
        message += platform::Format(platform::LoadStr(1350).c_str(), name.c_str(),
                                    platform::FromProgramText(platform::ToProgramText(name)).c_str());
    }
    return message;
}

} // namespace shell
