#pragma once
// One SAX2 parse with the XML platform's whole life around it: initialise,
// make the reader, parse, delete the reader, terminate. Every XML file the
// programs read goes through here, so that they set Xerces up alike and
// never let its exceptions (whose memory belongs to the platform) outlive it.
#include <xercesc/util/XercesDefs.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DefaultHandler;
class Locator;
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

// The XML platform could not be initialised.
class EXmlInitError : public std::runtime_error {
public:
    EXmlInitError() : std::runtime_error("") {}
};

// Why a document was refused: the parser's or the handler's message and
// where it stood (0 when unknown).
struct TXmlParseFailure {
    std::string message;
    long line = 0;
    long column = 0;
};

// Parses with handler as content and error handler: parse is called with
// the reader set up (no outside DTD is ever fetched, entity expansion is
// limited) and starts the parse on its input. With validate a document that
// brings a grammar is checked against it; validity errors go to the
// handler's error callback. A SAX, SAX parse or XML exception comes back as
// the failure; any other exception passes through once the platform is
// gone. Throws EXmlInitError when the platform cannot be initialised.
std::optional<TXmlParseFailure> RunSaxParse(xercesc::DefaultHandler& handler, bool validate,
                                            const std::function<void(xercesc::SAX2XMLReader&)>& parse);

// The same for a file given by name.
std::optional<TXmlParseFailure> RunSaxParse(xercesc::DefaultHandler& handler, bool validate,
                                            const std::string& fileName);

// For handlers during a parse: refuses the document where the locator
// stands (a SAX parse exception with the message, line and column), and
// the number conversions that refuse it with the conversion error (a real
// that is infinite or not a number is no number; for a float field, nor is
// one beyond a float's range).
[[noreturn]] void RefuseXml(const xercesc::Locator* locator, const std::string& message);
int XmlTextToInt(const xercesc::Locator* locator, const std::string& text);
double XmlTextToDouble(const xercesc::Locator* locator, const std::string& text);
float XmlTextToSingle(const xercesc::Locator* locator, const std::string& text);
