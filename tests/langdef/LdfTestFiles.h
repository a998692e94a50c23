#pragma once
// Language definition files for the tests: a document around some body text,
// loaded with its message boxes recorded.
#include "langdef/LangDefFile.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace ldftest {

// The document frame as the builder writes it, with content inside <body>.
inline std::string Document(const std::string& content)
{
    return "<?xml version=\"1.0\"?>\r\n<!DOCTYPE LDF>\r\n\r\n<body>\r\n" + content + "</body>\r\n";
}

struct Loaded {
    std::unique_ptr<TLangDefFile> lang;
    bool ok = false;
    std::vector<platform::MessageRequest> messages;
};

inline Loaded LoadFile(const std::string& path)
{
    testsupport::MessageScript script;
    Loaded result;
    result.lang = std::make_unique<TLangDefFile>(path);
    result.ok = result.lang->Load(nullptr);
    result.messages = script.Requests();
    return result;
}

inline Loaded LoadText(const testsupport::TempDir& dir, const std::string& bytes, const std::string& name = "test.ldf")
{
    return LoadFile(dir.Write(name, bytes));
}

// The parse error box for a message at a line of a file.
inline std::string ParseErrorText(const std::string& message, const std::string& file, int line)
{
    return "Language Definition File Parsing Error:\r\n" + message + "\r\nFile: " + file + "\r\nLine: " +
           std::to_string(line) + ".";
}

} // namespace ldftest
