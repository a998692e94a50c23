/*
 * Runs a SAX2 parse between starting and stopping the XML platform, and gives handlers the means
 * to refuse a document. A refusal from RefuseXml or a number conversion is thrown through the
 * reader and caught in RunSaxParse, just like the parser's own errors. There it is copied into a
 * TXmlParseFailure, so the result stays usable after the platform has gone.
 */
#include "langdef/XmlParse.h"

#include "langdef/XmlText.h"
#include "platform/NumberFormat.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <exception>
#include <memory>

using namespace xercesc;

std::optional<TXmlParseFailure> RunSaxParse(DefaultHandler& handler, bool validate,
                                            const std::function<void(SAX2XMLReader&)>& parse)
{
    try {
        XMLPlatformUtils::Initialize();
    } catch (const XMLException&) {
        // Nothing was started, so Terminate must not be called on this path.
        throw EXmlInitError();
    }
    // What leaves is our own copy, made before the reader and then the
    // platform go.
    std::optional<TXmlParseFailure> failure;
    // Holds a foreign exception, such as one thrown by the handler, until Terminate has run.
    std::exception_ptr other;
    {
        SecurityManager limits;  // outlives the reader that refers to it
        std::unique_ptr<SAX2XMLReader> reader;
        try {
            reader.reset(XMLReaderFactory::createXMLReader());
            reader->setFeature(XMLUni::fgSAX2CoreValidation, validate);
            reader->setFeature(XMLUni::fgXercesDynamic, true);
            reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
            reader->setProperty(XMLUni::fgXercesSecurityManager, &limits);
            reader->setContentHandler(&handler);
            // DefaultHandler throws on a fatal error unless overridden, which brings malformed XML
            // to the catches below.
            reader->setErrorHandler(&handler);
            parse(*reader);
        } catch (const SAXParseException& e) {
            // Must precede the SAXException catch: this type derives from it, and its line and
            // column would be lost there.
            failure = TXmlParseFailure{XmlToUtf8(e.getMessage()), static_cast<long>(e.getLineNumber()),
                                       static_cast<long>(e.getColumnNumber())};
        } catch (const SAXException& e) {
            failure = TXmlParseFailure{XmlToUtf8(e.getMessage()), 0, 0};
        } catch (const XMLException& e) {
            failure = TXmlParseFailure{XmlToUtf8(e.getMessage()), 0, 0};
        } catch (...) {
            other = std::current_exception();
        }
    }
    // The inner block has ended, so the reader and the caught exceptions are already destroyed;
    // their memory comes from the platform.
    XMLPlatformUtils::Terminate();
    if (other) std::rethrow_exception(other);
    return failure;
}

std::optional<TXmlParseFailure> RunSaxParse(DefaultHandler& handler, bool validate, const std::string& fileName)
{
    return RunSaxParse(handler, validate, [&](SAX2XMLReader& reader) { reader.parse(fileName.c_str()); });
}

void RefuseXml(const Locator* locator, const std::string& message)
{
    // The exception takes UTF-16 text, and copies it before this local is destroyed.
    const XmlString text(message);
    const XMLFileLoc line = locator ? locator->getLineNumber() : 0;
    const XMLFileLoc column = locator ? locator->getColumnNumber() : 0;
    throw SAXParseException(text.c_str(), u"", u"", line, column);
}

namespace {

// The text converted, or the document refused with the conversion's error.
template <class Value>
Value Converted(const Locator* locator, const std::string& text, Value (*convert)(std::string_view))
{
    // A conversion error would otherwise pass through as a foreign exception and lose its line.
    // RefuseXml never returns, so the catch needs no value.
    try {
        return convert(text);
    } catch (const platform::ConvertError& e) {
        RefuseXml(locator, e.what());
    }
}

} // namespace

int XmlTextToInt(const Locator* locator, const std::string& text)
{
    return Converted(locator, text, platform::StrToInt);
}

double XmlTextToDouble(const Locator* locator, const std::string& text)
{
    return Converted(locator, text, platform::StrToFloat);
}

float XmlTextToSingle(const Locator* locator, const std::string& text)
{
    // Converts directly to float, so a value such as 1e39 is refused here though XmlTextToDouble
    // takes it.
    return Converted(locator, text, platform::StrToSingle);
}
