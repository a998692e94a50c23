#pragma once
// The clipboard as the program editor sees it: plain 8-bit text. The editor
// hands lines joined by CR LF; pasted text may use any line end. The windowed
// program plugs in the system clipboard (QtClipboard.h); tests use their own.
#include <optional>
#include <string>

namespace ProgEdit {

class TClipboard {
public:
    virtual ~TClipboard() = default;
    // False when the clipboard cannot take the text.
    virtual bool SetText(const std::string& text) = 0;
    // No value when the clipboard holds no text or cannot be read.
    virtual std::optional<std::string> GetText() = 0;
    virtual void Clear() = 0;
};

} // namespace ProgEdit
