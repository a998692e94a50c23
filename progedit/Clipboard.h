#pragma once
// The clipboard as the program editor sees it. The editor hands program text
// (Latin-1, lines joined by CR LF) and gets back the clipboard's text as UTF-8
// with any line end, which Paste takes into program text. The windowed
// program plugs in the system clipboard (QtClipboard.h); tests use their own.
#include <optional>
#include <string>

namespace ProgEdit {

class TClipboard {
public:
    virtual ~TClipboard() = default;
    // False when the clipboard cannot take the text.
    virtual bool SetText(const std::string& text) = 0;
    // UTF-8; no value when the clipboard holds no text or cannot be read.
    virtual std::optional<std::string> GetText() = 0;
    virtual void Clear() = 0;
};

} // namespace ProgEdit
