// The code block element of the native file: name and description, state,
// and the code text, whose lines become the block's lines.
#include "drawfiles/QrxParser.h"

#include "drawing/DrawDocument.h"
#include "tasks/CodeBlock.h"

using namespace xercesc;

void TQrxParser::StartCodeBlockElement(TQrxContext context, const Attributes& attrs)
{
    if (context != cxCodeBlock) return;
    std::string name, description;
    ReadTaskTag(attrs, name, description);
    codeBlock_ = std::make_unique<TCodeBlock>(name, description, langDef_);
}

void TQrxParser::EndCodeBlockElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxCodeBlock: drawing_.Tasks.push_back(std::move(codeBlock_)); return;
    case cxCodeBlockState:
        if (!text) Refuse();
        codeBlock_->state = TaskState(*text);
        return;
    // Each code element replaces the lines; one with no text leaves none.
    case cxCodeBlockCode: codeBlock_->SetText(text ? *text : std::string()); return;
    default: break;
    }
}
