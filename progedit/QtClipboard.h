#pragma once
// The system clipboard for the program editor. The editor joins lines with
// CR LF; other programs on this desktop expect LF, so the text goes out with LF.
#include "progedit/Clipboard.h"

namespace ProgEdit {

class TQtClipboard : public TClipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
    void Clear() override;
};

} // namespace ProgEdit
