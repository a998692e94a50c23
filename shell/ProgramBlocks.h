#pragma once
// The NC text that the workbench itself writes into a program: the frame of a
// new program, the initial-settings block and the tools-information block,
// each as its lines in the dialect of a language definition.
#include <functional>
#include <string>
#include <vector>

class TLangDefFile;

namespace shell {

// What the blocks need to know of the drawing a program belongs to.
struct TDrawingFacts {
    std::string FileName;           // path of the drawing file
    int Units = 0;                  // 0 metric, 1 inches
    std::vector<int> ToolNumbers;   // the tool of each task in task order, -1 for none
};

// Nominal diameter and length of a tool in millimetres; 0 and 0 for a tool
// that is unknown.
using ToolSizeLookup = std::function<void(int tCode, float& diameter, float& length)>;

// "^Initial Settings^", absolute mode, the unit system of the drawing, and
// "^End of Initial Settings^"; an empty code gives an empty line.
std::vector<std::string> InitialSettingsLines(const TLangDefFile& lang, int units);

// The codes the initial settings are made of, whatever the units: absolute
// mode and both unit systems, each trimmed.
std::vector<std::string> InitialSettingsCodes(const TLangDefFile& lang);

// The tools of the tasks, each once in ascending order, with their sizes,
// between the comments "Tools Info Start^" and "Tools Info End^". The tools
// database holds millimetres; the list gives them in the program's unit
// (units as in TDrawingFacts), as the program's coordinates are read.
std::vector<std::string> ToolsInfoLines(const TLangDefFile& lang, const std::vector<int>& toolNumbers,
                                        const ToolSizeLookup& toolSize, int units);

// The comment naming the language definition file: remark begin, "Language
// Definition File: ", the file's name (without its folder) as program text,
// remark end. A name that program text cannot hold whole is added to
// unfitNames when given.
std::string LangDefFileComment(const TLangDefFile& lang, const std::string& langDefFileName,
                               std::vector<std::string>* unfitNames = nullptr);

// The comment naming the drawing file: remark begin, "Drawing File: ", the
// file's name (without its folder) as program text, remark end; unfitNames
// as for LangDefFileComment.
std::string DrawingFileComment(const TLangDefFile& lang, const std::string& drawingFileName,
                               std::vector<std::string>* unfitNames = nullptr);

// The frame of a new program: the comments naming the program's origin, the
// program-start line, for a drawing's program its tools and initial settings,
// and the program-end line. drawing: null for a free program. The comments
// name the files as program text: a character that it cannot hold is written
// as '?', and the name of such a file (without its folder) is added to
// unfitNames when given.
std::vector<std::string> ProgramTemplateLines(const TLangDefFile& lang, const std::string& langDefFileName,
                                              const TDrawingFacts* drawing, const ToolSizeLookup& toolSize,
                                              std::vector<std::string>* unfitNames = nullptr);

// What the user is told, once for the whole program, about the file names
// that its comments could not hold whole; "" for none.
std::string UnfitFileNamesMessage(const std::vector<std::string>& unfitNames);

} // namespace shell
