#pragma once
// A small NC dialect for the writer tests, built in code so that each test
// states the switches it writes under, and a translation target over a bare
// editor model whose view counts the repaints.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"
#include "tasks/NcOutput.h"
#include "tasks/Task.h"
#include "geometry/GeomEntity.h"
#include "geometry/TechCommand.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nctest {

struct Switches {
    bool spaces = true;
    bool decPoint = true;
    bool modalCodes = true;
    bool modalAddresses = true;
};

inline void SetCode(TLangDefFile& lang, int function, std::string code,
                    std::vector<std::pair<int, std::string>> addresses = {})
{
    TPostProcElement& element = lang.PostProcessor.Elements[static_cast<std::size_t>(function)];
    element.Code = std::move(code);
    element.Addresses.clear();
    for (auto& [number, letter] : addresses) element.Addresses.push_back({number, letter});
}

// G00/G01/G02/G03 with X Y Z (and F, I, J for the feed and arc codes), the
// technology codes of a three-axis mill, numbers as "###0.###".
inline std::unique_ptr<TLangDefFile> Dialect(Switches s = {})
{
    auto lang = std::make_unique<TLangDefFile>();
    lang->NumberFormat = "###0.###";
    lang->AddSpaces = s.spaces;
    lang->UseDecPoint = s.decPoint;
    lang->ModalCodes = s.modalCodes;
    lang->ModalAddresses = s.modalAddresses;
    lang->DefaultFeed = 500;
    lang->DefaultSpindle = 1200;
    lang->AuxFunc = "B";
    SetCode(*lang, bfPositioning, "G00", {{1, "X"}, {2, "Y"}, {3, "Z"}});
    SetCode(*lang, bfLinearInterpolation, "G01", {{1, "X"}, {2, "Y"}, {3, "Z"}, {6, "F"}});
    SetCode(*lang, bfCircularCW, "G02", {{1, "X"}, {2, "Y"}, {3, "Z"}, {4, "I"}, {5, "J"}, {12, "F"}});
    SetCode(*lang, bfCircularCCW, "G03", {{1, "X"}, {2, "Y"}, {3, "Z"}, {4, "I"}, {5, "J"}, {12, "F"}});
    SetCode(*lang, bfDwell, "G04", {{1, "P"}});
    SetCode(*lang, bfOptionalStop, "M01");
    SetCode(*lang, bfCutterCompOff, "G40");
    SetCode(*lang, bfCutterCompLeft, "G41", {{1, "D"}});
    SetCode(*lang, bfCutterCompRight, "G42", {{1, "D"}});
    SetCode(*lang, bfChangeTool, "M06", {{1, "T"}});
    SetCode(*lang, bfSpindleOff, "M05");
    SetCode(*lang, bfSpindleCW, "M03", {{1, "S"}});
    SetCode(*lang, bfSpindleCCW, "M04", {{1, "S"}});
    SetCode(*lang, bfCoolantOff, "M09");
    SetCode(*lang, bfCoolantOn, "M08");
    return lang;
}

struct CountingView : ProgEdit::TProgramView {
    void Redraw() override { ++redraws; }
    void LayoutChanged() override { ++layoutChanges; }
    int redraws = 0;
    int layoutChanges = 0;
};

// An editor model showing through a counting view, and the target that
// writes into it.
struct Target {
    explicit Target(const TLangDefFile& lang) : out(editor, lang)
    {
        editor.SetLangDefFile(&lang);
        editor.SetView(&view);
        out.setProgress = [this](int percent) { progress.push_back(percent); };
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (unsigned i = 0; i < editor.LineCount(); ++i) lines.push_back(editor.LineText(i));
        return lines;
    }

    ProgEdit::TProgramEditModel editor;
    CountingView view;
    TNcOutput out;
    std::vector<int> progress;
};

// A kind that writes a generated path in the shared frame, as the path
// kinds do.
class PathTask : public TTask {
public:
    explicit PathTask(const TLangDefFile& lang, std::string name = "Path1") : TTask(std::move(name), "", &lang)
    {
        kind = KindProcedure;
    }
    void Translate(TNcOutput& out, int& done, int total) override
    {
        WriteStartMarker(out, true);
        TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
        double modalFeed = 0;
        WritePath(out, modal, modalFeed, done, total);
        WriteEndMarker(out, true);
        done += GetElementCount();
    }
    // Adds a command after the element's move.
    void Append(int element, const TTechCommand& command)
    {
        GetElement(element)->GetTechCommands(this)->push_back(std::make_unique<TTechCommand>(command));
    }
};

} // namespace nctest
