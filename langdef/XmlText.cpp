/*
 * Converts text both ways between Xerces' UTF-16 and UTF-8: plain ASCII is narrowed directly,
 * anything else goes through Xerces' transcoders.
 */
#include "langdef/XmlText.h"

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

std::string XmlToUtf8(const XMLCh* text)
{
    return text ? XmlToUtf8(text, xercesc::XMLString::stringLen(text)) : std::string();
}

std::string XmlToUtf8(const XMLCh* text, XMLSize_t length)
{
    if (!text || length == 0) return {};
    // Most text is ASCII, which needs no transcoder.
    std::string ascii(length, '\0');
    XMLSize_t i = 0;
    for (; i < length && text[i] < 0x80; ++i) ascii[i] = char(text[i]);
    if (i == length) return ascii;
    // One unit of 0x80 or above sends the whole text here from its start; the partly filled ascii
    // copy is dropped.
    xercesc::TranscodeToStr utf8(text, length, "UTF-8");
    return std::string(reinterpret_cast<const char*>(utf8.str()), utf8.length());
}

XmlString::XmlString(std::string_view utf8)
{
    if (utf8.empty()) return;
    xercesc::TranscodeFromStr utf16(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), "UTF-8");
    text_.assign(utf16.str(), utf16.length());
}
