#pragma once
// Reads one language definition file into a TLangDefFile (SAX2 handler).
// A refused or malformed document ends the parse with ELdfParseError, which
// carries the message and the line; the model keeps what was appended before
// the stop, so callers parse into an object of their own.
#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class TLangDefFile;
class TGCodeBuilder;
struct TMCodeDescriptor;
struct TKeywordSet;

// The XML platform could not be initialised.
class ELdfInitException : public std::runtime_error {
public:
    ELdfInitException() : std::runtime_error("") {}
};

// The document is malformed or holds what the format refuses ("Invalid file
// format.", a number that is not a number, a picture that cannot be read).
class ELdfParseError : public std::runtime_error {
public:
    ELdfParseError(const std::string& message, long line, long column)
        : std::runtime_error(message), Line(line), Column(column) {}
    long Line;
    long Column;
};

// The first character of a file's program texts that program text cannot
// hold (it was read as '?'), and the line that holds it.
struct TUnfitCharacter {
    long Line = 0;
    char32_t Character = 0;
};

class TLdfParser : public xercesc::DefaultHandler {
public:
    TLdfParser(TLangDefFile* langDef, std::string fileName);
    ~TLdfParser() override;
    TLdfParser(const TLdfParser&) = delete;
    TLdfParser& operator=(const TLdfParser&) = delete;

    // Reads the whole file. Throws ELdfInitException or ELdfParseError.
    void Parse();
    // After Parse: the first character that became '?'; Character 0 when
    // every text fits.
    const TUnfitCharacter& FirstUnfit() const { return Unfit; }

    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void startDocument() override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;

private:
    void StartGCode(const xercesc::Attributes& attrs);
    void StartMCode(const xercesc::Attributes& attrs);
    void StartKeywordSet(const xercesc::Attributes& attrs);
    void StartGCodeAddress(const xercesc::Attributes& attrs);
    void StartMCodeAddress(const xercesc::Attributes& attrs);
    void StartGroup(const xercesc::Attributes& attrs);
    void StartCase(const xercesc::Attributes& attrs);
    void ReadRemark(const xercesc::Attributes& attrs);
    void ApplySyntaxText();

    void AddMatch(int codeFunction, int addressFunction, char letter);
    // Loads a picture named in the file into Images (large) or Buttons and
    // sets the code's picture file and index.
    void ReadPicture(bool large, const std::string& value, std::string& file, int& index, bool refuseWrongSize);
    // A text that goes into programs (syntax strings, remark delimiters,
    // keyword parts, address letters) as program text; notes the first
    // character it cannot hold.
    std::string ToProgramText(const std::string& text);
    std::int16_t ToInt16(const std::string& text) const;
    int ToInt(const std::string& text) const;
    double ToDouble(const std::string& text) const;
    bool ToFlag(const std::string& text) const;
    int ToFunction(const std::string& text) const;

    [[noreturn]] void Refuse() const;
    [[noreturn]] void Fail(const std::string& message) const;

    TLangDefFile* LangDef;
    std::uint8_t State = 0;
    std::unique_ptr<TGCodeBuilder> GCodeBuilder;
    std::unique_ptr<TMCodeDescriptor> MCode;
    std::unique_ptr<TKeywordSet> KeywordSet;
    std::string Folder;      // folder of the file with its separator; "" for a bare name
    std::string FileName;
    std::string Text;        // character data of the open syntax element, joined
    const xercesc::Locator* Locator = nullptr;
    TUnfitCharacter Unfit;
};
