// The reader's frame: the XML library's life cycle, the element discipline
// (which element may open where), attributes, text and conversions. The
// elements themselves are read in QrxHeaderReader.cpp, QrxGeometryReader.cpp
// and QrxContourReader.cpp.
#include "drawfiles/QrxParser.h"

#include "tasks/CodeBlock.h"
#include "tasks/Pocket.h"

#include "contour/Contour.h"
#include "drawfiles/DrawingFileIdentity.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "geometry/FaceEntity.h"
#include "langdef/XmlParse.h"
#include "langdef/XmlText.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/Procedure.h"

#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include <cstdio>
#include <set>

using namespace xercesc;

namespace {

// The file's bytes for the parser, counting how far it has read.
class TProgressStream : public BinInputStream {
public:
    TProgressStream(std::FILE* file, XMLFilePos size, const TDxfProgress& progress)
        : file_(file), size_(size), progress_(progress)
    {
    }
    ~TProgressStream() override { std::fclose(file_); }

    XMLFilePos curPos() const override { return position_; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        const std::size_t read = std::fread(toFill, 1, maxToRead, file_);
        position_ += read;
        if (progress_ && size_ > 0) {
            const int percent = int(position_ * 100 / size_);
            if (percent != reported_ && percent < 100) progress_(reported_ = percent);
        }
        return read;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* file_;
    XMLFilePos size_;
    XMLFilePos position_ = 0;
    const TDxfProgress& progress_;
    int reported_ = -1;
};

// An opened file as the parser's input; the name serves its messages.
class TFileSource : public InputSource {
public:
    TFileSource(std::FILE* file, XMLFilePos size, const std::string& name, const TDxfProgress& progress)
        : name_(name), file_(file), size_(size), progress_(progress)
    {
        setSystemId(name_.c_str());
    }
    ~TFileSource() override
    {
        if (file_) std::fclose(file_);
    }
    BinInputStream* makeStream() const override
    {
        std::FILE* file = file_;
        file_ = nullptr;  // the stream closes it
        return file ? new TProgressStream(file, size_, progress_) : nullptr;
    }

private:
    XmlString name_;
    mutable std::FILE* file_;
    XMLFilePos size_;
    const TDxfProgress& progress_;
};

// The name of an element or attribute in lower case; empty for a name with
// characters the format never uses in its names.
std::string LowerAsciiName(const XMLCh* name)
{
    std::string lower;
    for (const XMLCh* c = name; c && *c; ++c) {
        if (*c >= 0x80) return {};
        const char ch = char(*c);
        lower += ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
    }
    return lower;
}

} // namespace

TQrxParser::TQrxParser(TDrawDocument& drawing, std::string fileName, const TLangDefFile* langDef)
    : drawing_(drawing), fileName_(std::move(fileName)), langDef_(langDef)
{
}

TQrxParser::~TQrxParser()
{
    // The faces of a mesh that never reached the drawing belong to no mesh.
    if (mesh_)
        for (TGeomEntity* entity : mesh_->faces)
            if (auto* face = dynamic_cast<TFaceEntity*>(entity)) face->mesh = nullptr;
}

bool TQrxParser::Parse()
{
    std::FILE* file = std::fopen(fileName_.c_str(), "rb");
    if (!file) return false;
    XMLFilePos size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        size = end > 0 ? XMLFilePos(end) : 0;
    }
    std::rewind(file);

    std::optional<TXmlParseFailure> failure;
    try {
        failure = RunSaxParse(*this, false, [&](SAX2XMLReader& reader) {
            TFileSource source(file, size, fileName_, progress_);
            file = nullptr;  // the source owns it now
            reader.parse(source);
        });
    } catch (const EXmlInitError&) {
        if (file) std::fclose(file);
        throw EQrxInitException();
    } catch (...) {
        if (progress_) progress_(100);
        throw;
    }
    if (file) std::fclose(file);
    if (progress_) progress_(100);
    if (failure) throw EQrxParseError(failure->message, failure->line, failure->column);
    // A translated task's text stands under the task's own name unless the
    // file names another (it keeps the name only where it differs), in the
    // program's file as in its window when it opens; a name another task's
    // text is named under there is that task's (this one was not written).
    // A task not translated has no text there unless the file names it: a
    // text under its name is another's, one deleted while the program was
    // elsewhere.
    std::set<std::string> named;
    for (const auto& task : drawing_.Tasks) named.insert(task->writtenName);
    for (const auto& task : drawing_.Tasks) {
        if (task->writtenName.empty() && task->state == TTask::StateTranslated && named.count(task->name) == 0)
            task->writtenName = task->name;
        task->fileTextName = task->writtenName;
    }
    IdentifyTasks();
    SettleIdentityOfFile(drawing_, fileName_);
    return true;
}

void TQrxParser::IdentifyTasks()
{
    // The next identity follows every one the file gives; a task of a file
    // of an earlier version, or one that repeats another's identity (a hand
    // changed the file), takes a new one, in the tasks' order.
    std::uint32_t next = drawing_.NextTaskIdentity;
    for (const auto& task : drawing_.Tasks)
        if (task->identity >= next && task->identity < 0x7FFFFFFF) next = task->identity + 1;
    std::set<std::uint32_t> seen;
    for (const auto& task : drawing_.Tasks)
        if (task->identity == 0 || !seen.insert(task->identity).second) task->identity = next++;
    drawing_.NextTaskIdentity = next;
}

// --- Element discipline ------------------------------------------------------------

void TQrxParser::setDocumentLocator(const Locator* const locator) { locator_ = locator; }

bool TQrxParser::PassedElsewhere(const XMLCh* localname) { return LowerAsciiName(localname) == "tool"; }

void TQrxParser::startDocument()
{
    open_.assign(1, cxDocument);
    passedAt_.clear();
    text_.clear();
    hasText_ = false;
}

void TQrxParser::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                              const Attributes& attrs)
{
    const std::vector<TQrxPlace>* places = FindQrxElement(LowerAsciiName(localname));
    // An element the format does not know is passed over, with its
    // attributes; what it encloses is read as if it stood in its place.
    if (!places) return;
    const TQrxContext current = open_.back();
    const TQrxPlace* place = nullptr;
    for (const TQrxPlace& candidate : *places)
        if (candidate.parent == current) place = &candidate;
    if (!place && PassedElsewhere(localname)) {
        passedAt_.push_back(open_.size());
        return;
    }
    if (!place) Refuse();

    open_.push_back(place->own);
    text_.clear();
    hasText_ = false;
    if (IsHeaderContext(place->own))
        StartHeaderElement(place->own, attrs);
    else if (IsGeometryContext(place->own))
        StartGeometryElement(place->own, attrs);
    else if (IsProcedureContext(place->own))
        StartProcedureElement(place->own, attrs);
    else if (IsPocketContext(place->own))
        StartPocketElement(place->own, attrs);
    else if (IsCodeBlockContext(place->own))
        StartCodeBlockElement(place->own, attrs);
    else if (IsMeshTaskContext(place->own))
        StartMeshTaskElement(place->own, attrs);
    else
        StartTaskElement(place->own, attrs);
}

void TQrxParser::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    const std::vector<TQrxPlace>* places = FindQrxElement(LowerAsciiName(localname));
    if (!places) return;
    // The innermost open element of this name was passed over when no
    // known element has opened since: its end goes with it.
    if (!passedAt_.empty() && passedAt_.back() == open_.size() && PassedElsewhere(localname)) {
        passedAt_.pop_back();
        return;
    }
    const TQrxContext current = open_.back();
    bool own = false;
    for (const TQrxPlace& candidate : *places) own = own || candidate.own == current;
    if (!own) Refuse();

    // A value element takes its whole text; one that delivered none keeps
    // what it had.
    std::string value;
    if (hasText_) value = XmlToUtf8(text_.data(), text_.size());
    const std::string* text = hasText_ ? &value : nullptr;
    if (IsHeaderContext(current))
        EndHeaderElement(current, text);
    else if (IsGeometryContext(current))
        EndGeometryElement(current, text);
    else if (IsProcedureContext(current))
        EndProcedureElement(current, text);
    else if (IsPocketContext(current))
        EndPocketElement(current, text);
    else if (IsCodeBlockContext(current))
        EndCodeBlockElement(current, text);
    else if (IsMeshTaskContext(current))
        EndMeshTaskElement(current, text);
    else
        EndTaskElement(current, text);
    open_.pop_back();
    text_.clear();
    hasText_ = false;
}

void TQrxParser::characters(const XMLCh* const chars, const XMLSize_t length)
{
    // The text of an element passed over goes with it.
    if (!passedAt_.empty() && passedAt_.back() == open_.size()) return;
    text_.append(chars, length);
    hasText_ = hasText_ || length > 0;
}

// --- Attributes and conversions -----------------------------------------------------

void TQrxParser::ReadAttribute(const Attributes& attrs, XMLSize_t index, std::string& name, std::string& value) const
{
    name = LowerAsciiName(attrs.getLocalName(index));
    value = XmlToUtf8(attrs.getValue(index));
}

void TQrxParser::ReadPoint(const Attributes& attrs, TPointEx& point) const
{
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "x")
            point.x = ToNumber(value);
        else if (name == "y")
            point.y = ToNumber(value);
        else if (name == "z")
            point.z = ToNumber(value);
    });
}

int TQrxParser::ToInt(const std::string& text) const { return XmlTextToInt(locator_, text); }

int TQrxParser::ToIntIn(const std::string& text, int low, int high) const
{
    const int value = ToInt(text);
    if (value < low || value > high) Refuse();
    return value;
}

double TQrxParser::ToNumber(const std::string& text) const { return XmlTextToDouble(locator_, text); }

float TQrxParser::ToSingle(const std::string& text) const { return XmlTextToSingle(locator_, text); }

void TQrxParser::Refuse() const { RefuseXml(locator_, "Invalid file format."); }
