/*
 * Copies a pocket task and writes it out as program text. A copy takes the values and contours but
 * not the path, which it builds again for itself. Translation writes the path already in the
 * element list, so that must be built beforehand.
 */
#include "tasks/Pocket.h"

#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/TechCommand.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"

#include <cmath>

TPocket::TPocket(std::string name, std::string description, const TLangDefFile* langDef, TDrawDocument* drawing)
    : TTask(std::move(name), std::move(description), langDef, UnitsOf(drawing)), drawing(drawing)
{
    kind = KindPocket;
}

TPocket::~TPocket() = default;

void TPocket::Assign(const TPocket& source, bool copyName)
{
    TTask::Assign(source, copyName);
    // The old contours go before the source's are read, so source must be another pocket.
    boundary.reset();
    islands.clear();
    if (source.boundary) {
        boundary = std::make_unique<TContour>("", "", nullptr, source.boundary->drawing);
        boundary->Assign(*source.boundary, false);
    }
    for (const auto& island : source.islands) {
        islands.push_back(std::make_unique<TContour>("", "", nullptr, island->drawing));
        islands.back()->Assign(*island, false);
    }
    tool_num = source.tool_num;
    tool_diam = source.tool_diam;
    cut_width = source.cut_width;
    cut_feed = source.cut_feed;
    fin_all = source.fin_all;
    safe_level = source.safe_level;
    depth = source.depth;
    top = source.top;
    dpp = source.dpp;
    z_feed = source.z_feed;
    fin_bot = source.fin_bot;
    uni_dir = source.uni_dir;
    low = source.low;
    // Set before the build below, which would otherwise repeat a refusal the source has already
    // reported.
    refusalSaid_ = source.refusalSaid_;
    BuildPath();
}

void TPocket::Translate(TNcOutput& out, int& done, int total)
{
    WriteStartMarker(out, false);
    // No position is known yet, so the modal values start at the marker for none.
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double modalFeed = 0;

    TManualApproachElement up;
    // Z alone: the tool rises where it stands, before the tool change.
    up.useX = up.useY = false;
    up.z = CrossingLevel();
    WritePositioning(up, out, modal);

    WriteToolChange(tool_num, out);
    WriteSpindleStart(out);

    WritePath(out, modal, modalFeed, done, total);
    out.editor.InsertStringEx({}, true, false, false, false);
    WriteEndMarker(out, false);
    if (drawing) drawing->SetModified(true);
    done += GetElementCount();
}
