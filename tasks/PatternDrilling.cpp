// A drilling cycle followed in the task list by a position pattern drills a
// hole at each of the pattern's positions. On an ISO control a cycle stays in
// force for every later block that names a position, and any rapid or feed
// code ends it. So the cycle goes to the pattern's first position in the
// plane before its block, and the pattern, written directly below the
// cycle's text, names its other positions alone, without a motion code and
// without a move up, and cancels the cycle after its last one.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "tasks/NcOutput.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Plenwork {

namespace {

// Address functions of the positioning code.
enum : int { EndX = 1, EndY = 2 };

// Where a pattern's element leaves the tool: one position of the pattern.
TPointEx PositionOf(const TGeomEntity* element)
{
    return dynamic_cast<const TGeomObject&>(*element).end;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

} // namespace

TProcedure* TProcedure::Neighbour(int offset) const
{
    if (!drawing) return nullptr;
    const TTaskArray& tasks = drawing->Tasks;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].get() != this) continue;
        const long long j = static_cast<long long>(i) + offset;
        if (j < 0 || j >= static_cast<long long>(tasks.size())) return nullptr;
        return dynamic_cast<TProcedure*>(tasks[static_cast<std::size_t>(j)].get());
    }
    return nullptr;
}

TProcedure* TProcedure::FollowingPattern() const
{
    if (!IsCycle()) return nullptr;
    TProcedure* next = Neighbour(1);
    return next && next->IsPattern() ? next : nullptr;
}

TProcedure* TProcedure::PrecedingCycle() const
{
    if (!IsPattern()) return nullptr;
    TProcedure* before = Neighbour(-1);
    return before && before->IsCycle() ? before : nullptr;
}

bool TProcedure::WritesCycleBlock(const TLangDefFile& lang) const
{
    // A refused cycle writes nothing, as a refused path has no element: its
    // block would carry values that are not there. The dialect it is written
    // in may ask for words its build did not.
    return lastBuilt_ && CheckCannedCycle(*this, &lang);
}

void TProcedure::WriteCycle(TNcOutput& out, TPointEx& modal)
{
    if (!WritesCycleBlock(out.lang)) return;
    if (TProcedure* pattern = FollowingPattern()) {
        pattern->UpdatePath(&out.lang, true);
        // A pattern that has no position leaves nowhere to drill: the tool
        // would drill wherever the task before left it.
        if (pattern->elements.Count() == 0) return;
        const TPointEx first = PositionOf(pattern->elements[0]);
        TManualApproachElement across;
        across.x = first.x;
        across.y = first.y;
        across.useZ = false;
        WritePositioning(across, out, modal);
    }
    WriteCannedCycle(out);
}

bool TProcedure::ContinuesCycle(const TNcOutput& out) const
{
    const TProcedure* cycle = PrecedingCycle();
    if (!cycle || elements.Count() == 0 || !cycle->WritesCycleBlock(out.lang)) return false;
    // The cycle's end marker is the first text above the caret: nothing
    // that could end the cycle or move the machine stands between them.
    const ProgEdit::TProgramEditModel& editor = out.editor;
    if (editor.CaretLine >= editor.LineCount()) return false;
    const std::string& caretLine = editor.LineText(editor.CaretLine);
    const std::size_t before = editor.CaretCol > 0 ? editor.CaretCol - 1 : 0;
    if (!IsBlank(caretLine.substr(0, std::min(caretLine.size(), before)))) return false;
    const std::string endMarker = ProgEdit::TaskEndMarker(&out.lang, cycle->name);
    for (unsigned line = editor.CaretLine; line-- > 0;) {
        const std::string& text = editor.LineText(line);
        if (IsBlank(text)) continue;
        return text.find(endMarker) != std::string::npos;
    }
    return false;
}

void TProcedure::WriteCycleContinuation(TNcOutput& out, int& done, int total) const
{
    const TLangDefFile& lang = out.lang;
    const TPostProcElement& code = lang.PostProcessor.Elements[bfPositioning];
    // Where the control stands: the cycle's own block drilled the first
    // position.
    TPointEx at = PositionOf(elements[0]);
    auto word = [&](TNcBlock& block, const std::string& letter, double value, double& modal) {
        block.ModalLength(letter, value, modal, !lang.ModalAddresses);
    };
    for (int i = 0; i < elements.Count(); ++i) {
        const TPointEx next = PositionOf(elements[i]);
        // A position the tool stands at already is not drilled twice.
        if (i > 0 && !PointsEqual(next, at)) {
            TNcBlock block(out);
            for (const TPostProcAddressMatch& address : code.Addresses) {
                if (address.Function == EndX) word(block, address.Letter, next.x, at.x);
                if (address.Function == EndY) word(block, address.Letter, next.y, at.y);
            }
            if (block.HasWords()) out.WriteBlock(block.Text(), true);
        }
        if (i % 10 == 0) out.Progress(static_cast<long long>(done) + i, total);
    }
    done += elements.Count();
    WriteCycleCancel(out);
}

} // namespace Plenwork
