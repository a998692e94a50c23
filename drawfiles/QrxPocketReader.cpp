// The pocket element of the native file: name and description, state,
// parameters, cutting conditions, and the boundary and island contours,
// read through the contour element. The path is built when it is needed.
#include "drawfiles/QrxParser.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "tasks/Pocket.h"

using namespace xercesc;

// Only the flag text "1" sets a flag; the constructor sets both, so "0",
// "true" or anything else clears them.
void TQrxParser::StartPocketElement(TQrxContext context, const Attributes& attrs)
{
    switch (context) {
    case cxPocket: {
        std::string name, description;
        ReadTaskTag(attrs, name, description);
        pocket_ = std::make_unique<TPocket>(name, description, langDef_, &drawing_);
        break;
    }
    case cxPocketParams:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            TPocket& p = *pocket_;
            if (name == "tool_diam")
                p.tool_diam = ToNumber(value);
            else if (name == "tool_num")
                p.tool_num = ToInt(value);
            else if (name == "cut_width")
                p.cut_width = ToInt(value);
            else if (name == "cut_feed")
                p.cut_feed = ToNumber(value);
            else if (name == "z_feed")
                p.z_feed = ToNumber(value);
            else if (name == "fin_all")
                p.fin_all = ToNumber(value);
            else if (name == "safe_level")
                p.safe_level = ToNumber(value);
            else if (name == "depth")
                p.depth = ToNumber(value);
            else if (name == "top")
                p.top = ToNumber(value);
            else if (name == "fin_bot")
                p.fin_bot = ToNumber(value);
            else if (name == "dpp")
                p.dpp = ToNumber(value);
            else if (name == "uni_dir")
                p.uni_dir = value == "1";
            else if (name == "low")
                p.low = value == "1";
            else
                Refuse();  // every attribute of the parameters is known
        });
        break;
    case cxPocketCutCond:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "feed")
                pocket_->cutCond.feed = ToNumber(value);
            else if (name == "spindle")
                pocket_->cutCond.spindle = ToNumber(value);
        });
        break;
    default: break;
    }
}

void TQrxParser::EndPocketElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxPocket: drawing_.Tasks.push_back(std::move(pocket_)); return;
    case cxPocketState:
        if (!text) Refuse();
        pocket_->state = TaskState(*text);
        return;
    default: break;
    }
}

// A contour read inside a pocket's external or internal list belongs to the
// pocket; it keeps each entity's direction and commands as a named one does.
bool TQrxParser::InPocketList() const
{
    if (open_.size() < 2) return false;
    const TQrxContext parent = open_[open_.size() - 2];
    return parent == cxPocketExternal || parent == cxPocketInternal;
}

void TQrxParser::AdoptPocketContour()
{
    if (open_[open_.size() - 2] == cxPocketExternal)
        pocket_->boundary = std::move(contour_);
    else
        pocket_->islands.push_back(std::move(contour_));
}

// A pocket has one boundary: a second contour in its external list would
// leave the first one holding its entities for nothing.
void TQrxParser::CheckSecondBoundary() const
{
    if (open_.size() >= 2 && open_[open_.size() - 2] == cxPocketExternal && pocket_->boundary) Refuse();
}
