#pragma once
// The native drawing reader: reads a drawing file (XML, Xerces-C SAX2) into
// a drawing document. It walks the file once and builds line types, layers,
// entities, meshes and tasks as their elements close, handing each finished
// object to the drawing. Every element may stand only in its own parent;
// element and attribute names match in any case; references (line types by
// name, layers by name, entities and meshes by position) are resolved as
// the file is read, so they must follow what they name.
//
// A refused file stops the reading with EQrxParseError, carrying the
// message ("Invalid file format." for what the format refuses, the
// conversion error for a number that is not one) and the line. The drawing
// then holds what was handed over before the stop, and nothing else: the
// caller reads into a drawing of its own and drops it on failure.
#include "drawfiles/DxfGroupReader.h"
#include "drawfiles/QrxElements.h"
#include "geometry/PointEx.h"
#include "geometry/TechCommand.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class TCodeBlock;
class TContour;
class TPocket;
class TDrawDocument;
namespace Plenwork {
class TProcedure;
}
class TGeomEntity;
class TLangDefFile;
class TLayer;
class TMesh;
class TMeshTask;
class TTask;
struct TLineTypeStruct;
struct TManualApproachElement;
struct TTopData;

// The XML parser could not be set up.
class EQrxInitException : public std::runtime_error {
public:
    EQrxInitException() : std::runtime_error("") {}
};

class EQrxParseError : public std::runtime_error {
public:
    EQrxParseError(const std::string& message, long line, long column)
        : std::runtime_error(message), Line(line), Column(column) {}
    long Line;
    long Column;
};

class TQrxParser : public xercesc::DefaultHandler {
public:
    // The language definition gives new contours and commands their
    // default feeds; it may be null.
    TQrxParser(TDrawDocument& drawing, std::string fileName, const TLangDefFile* langDef);
    // Frees whatever was still being built.
    ~TQrxParser() override;
    TQrxParser(const TQrxParser&) = delete;
    TQrxParser& operator=(const TQrxParser&) = delete;

    // Called with 0 ... 99 while reading, whenever the percentage of the
    // file read changes, and with 100 at the end (also after a failure).
    void SetProgress(TDxfProgress progress) { progress_ = std::move(progress); }

    // Reads the whole file into the drawing. False when the file cannot be
    // opened (the drawing is untouched); throws EQrxInitException or
    // EQrxParseError.
    bool Parse();

    // SAX2 callbacks.
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startDocument() override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;

private:
    // Header, views, workpiece, line types and layers (QrxHeaderReader.cpp).
    void StartHeaderElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndHeaderElement(TQrxContext context, const std::string* text);
    void ReadViewData(const xercesc::Attributes& attrs);
    // Entities and meshes (QrxGeometryReader.cpp).
    void StartGeometryElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndGeometryElement(TQrxContext context, const std::string* text);
    void AddEntity();
    void AttachFaces(const xercesc::Attributes& attrs);
    // Tasks (QrxContourReader.cpp).
    void StartTaskElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndTaskElement(TQrxContext context, const std::string* text);
    void BindElement(const std::string& text);
    void ReadTechCommand(const xercesc::Attributes& attrs);
    // The procedure element (QrxProcedureReader.cpp).
    void StartProcedureElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndProcedureElement(TQrxContext context, const std::string* text);
    // The pocket element (QrxPocketReader.cpp).
    void StartPocketElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndPocketElement(TQrxContext context, const std::string* text);
    bool InPocketList() const;
    void AdoptPocketContour();
    void CheckSecondBoundary() const;
    // The code block element (QrxCodeBlockReader.cpp).
    void StartCodeBlockElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndCodeBlockElement(TQrxContext context, const std::string* text);
    // The mesh task element (QrxMeshTaskReader.cpp).
    void StartMeshTaskElement(TQrxContext context, const xercesc::Attributes& attrs);
    void EndMeshTaskElement(TQrxContext context, const std::string* text);
    // An element that is read in one place only and passed over, with its
    // text, anywhere else: a procedure's tool.
    static bool PassedElsewhere(const XMLCh* localname);
    // Registers the contour on the entities bound since the last time and
    // gives each its direction and commands from the file.
    void RegisterPending();
    // Hands the commands of the pending elements left out of the chain to
    // the elements beside them.
    void CarryLeftOutCommands();
    std::int8_t TaskState(const std::string& text) const;
    // Every task of the drawing with an identity of its own.
    void IdentifyTasks();
    // The task whose element encloses the innermost open one.
    TTask& EnclosingTask() const;
    // The name and description attributes of a task element.
    void ReadTaskTag(const xercesc::Attributes& attrs, std::string& name, std::string& description) const;

    // Attribute number index of the element being started: its name in
    // lower case, its value as written.
    void ReadAttribute(const xercesc::Attributes& attrs, XMLSize_t index, std::string& name,
                       std::string& value) const;
    template <class Visit>
    void ForEachAttribute(const xercesc::Attributes& attrs, Visit visit) const
    {
        std::string name, value;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            ReadAttribute(attrs, i, name, value);
            visit(name, value);
        }
    }
    void ReadPoint(const xercesc::Attributes& attrs, TPointEx& point) const;

    // Conversions: a text that does not convert stops the reading with the
    // conversion error at the current line.
    int ToInt(const std::string& text) const;
    double ToNumber(const std::string& text) const;
    float ToSingle(const std::string& text) const;
    bool ToFlag(const std::string& text) const { return ToInt(text) != 0; }
    // A whole number that must lie in low ... high; "Invalid file format."
    // for one outside.
    int ToIntIn(const std::string& text, int low, int high) const;
    // A whole number for a narrow field: one the field cannot hold is
    // refused as above, never cut to its low bits.
    template <class Field>
    Field ToField(const std::string& text) const
    {
        using Limits = std::numeric_limits<Field>;
        return static_cast<Field>(ToIntIn(text, Limits::min(), Limits::max()));
    }

    // "Invalid file format." at the current line.
    [[noreturn]] void Refuse() const;

    TDrawDocument& drawing_;
    std::string fileName_;
    const TLangDefFile* langDef_;
    TDxfProgress progress_;
    const xercesc::Locator* locator_ = nullptr;

    // Where the reader stands: the known elements open around it, innermost
    // last (unknown elements are passed over and not recorded).
    std::vector<TQrxContext> open_;
    // The text of the innermost known element, joined across calls, and
    // whether any came.
    std::basic_string<XMLCh> text_;
    bool hasText_ = false;

    std::string version_;
    // Whether the workpiece gave its safety level and initial Z: an inch
    // drawing that leaves them out starts at its own default.
    bool safetyLevelGiven_ = false;
    bool initialZGiven_ = false;
    std::unique_ptr<TLineTypeStruct> lineType_;
    std::unique_ptr<TLayer> newLayer_;
    // The layer being read, the last one read, or the one an entity named.
    TLayer* currentLayer_ = nullptr;
    int viewIndex_ = 0;

    TPointEx p0_, p1_, p2_, p3_;
    std::uint8_t plane_ = 3;
    std::int8_t direction_ = 1;
    double radius_ = 0;
    std::uint8_t entityKind_ = 0xFF;  // none until an entity names its kind
    std::unique_ptr<TMesh> mesh_;
    std::unique_ptr<TTopData> node_;

    std::unique_ptr<TContour> contour_;
    // Entities of the contour's chain not yet registered on, with what the
    // file gives them.
    struct TPendingElement {
        TGeomEntity* entity;
        std::optional<std::uint8_t> swap;
        TTechCommandArray commands;
        bool inChain = true;  // false: an element of no length an earlier version kept
    };
    std::vector<TPendingElement> pending_;
    int currentElement_ = -1;  // in pending_, while an element of the chain is open
    std::unique_ptr<TManualApproachElement> move_;
    bool manualApproach_ = true;  // the manual list being read is the approach
    bool autoApproach_ = true;    // the automatic block being read is the approach
    // Elements passed over where they do not belong, still open: for each,
    // how many known elements were open around it.
    std::vector<std::size_t> passedAt_;
    // The procedure being read and the values its params_num announced
    // (none before it), filled by its param elements in order.
    std::unique_ptr<Plenwork::TProcedure> procedure_;
    std::unique_ptr<TPocket> pocket_;
    std::unique_ptr<TCodeBlock> codeBlock_;
    std::unique_ptr<TMeshTask> meshTask_;
    std::vector<double> params_;
    std::size_t paramsRead_ = 0;
};
