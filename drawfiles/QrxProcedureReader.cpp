// The procedure element of the native file: name and description, state,
// tool, cutting conditions, number and values. Each procedure has only the
// values its own file element gives: params_num announces how many, every
// param fills the next one in order, and slots that no param fills, like an
// empty param, stay empty.
#include "drawfiles/QrxParser.h"

#include "drawing/DrawDocument.h"
#include "tasks/Procedure.h"

#include <algorithm>

using namespace xercesc;

namespace {

// The most values a procedure element may announce.
constexpr int MaxParams = 1000;

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

void TQrxParser::StartProcedureElement(TQrxContext context, const Attributes& attrs)
{
    switch (context) {
    case cxProcedure: {
        std::string name, description;
        ReadTaskTag(attrs, name, description);
        procedure_ = std::make_unique<Plenwork::TProcedure>(name, description, &drawing_, langDef_);
        params_.clear();
        paramsRead_ = 0;
        break;
    }
    case cxProcedureCutCond:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "feed")
                procedure_->cutCond.feed = ToNumber(value);
            else if (name == "spindle")
                procedure_->cutCond.spindle = ToNumber(value);
        });
        break;
    default: break;
    }
}

void TQrxParser::EndProcedureElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxProcedure:
        procedure_->SetParams(std::move(params_));
        params_.clear();
        drawing_.Tasks.push_back(std::move(procedure_));
        return;
    case cxProcedureParam:
        // A value beyond the announced count has no slot.
        if (paramsRead_ >= params_.size()) Refuse();
        params_[paramsRead_++] = !text || IsBlank(*text) ? Plenwork::NotSpecified : ToNumber(*text);
        return;
    default: break;
    }
    if (!text) return;
    switch (context) {
    case cxProcedureState: procedure_->state = TaskState(*text); break;
    case cxProcedureTool: procedure_->toolNumber = ToInt(*text); break;
    case cxProcedureType: {
        // Only the numbers of procedures (and -1 for none) are kept as they
        // are; any other would turn into another procedure in a byte.
        const int number = ToInt(*text);
        if (number < -1 || number > Plenwork::LastProcedure) Refuse();
        procedure_->procedureNumber = static_cast<std::int8_t>(number);
        break;
    }
    case cxProcedureParamsNum: {
        const int count = ToInt(*text);
        if (count < 0 || count > MaxParams) Refuse();
        params_.assign(static_cast<std::size_t>(count), Plenwork::NotSpecified);
        paramsRead_ = 0;
        break;
    }
    default: break;
    }
}
