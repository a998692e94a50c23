#pragma once
// Text between Xerces-C (UTF-16 XMLCh) and the program's UTF-8 strings.
// Only valid while the XML platform is initialised.
#include <xercesc/util/XercesDefs.hpp>

#include <string>
#include <string_view>

std::string XmlToUtf8(const XMLCh* text);
std::string XmlToUtf8(const XMLCh* text, XMLSize_t length);

// A UTF-8 text as a zero-terminated XMLCh string.
class XmlString {
public:
    explicit XmlString(std::string_view utf8);
    const XMLCh* c_str() const { return text_.c_str(); }

private:
    std::basic_string<XMLCh> text_;
};
