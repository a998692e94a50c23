#pragma once
// How a program is cut into printed pages: the text starts two line heights
// below the top of each page (the header line stands above it), and every
// page but the last is full.
#include <string>

namespace ProgEdit {

struct TPrintLayout {
    int LinesPerPage = 1;
    int PageCount = 1;
};

// pageHeight and lineHeight in the printer's units. At least one line goes on
// a page, however large the font, and an empty text still prints one page.
TPrintLayout PrintLayout(int pageHeight, int lineHeight, unsigned lineCount);

// The header's page part: "Page 2 of 5".
std::string PageHeader(int page, int pageCount);

// The print options stored by the print options dialog; both off when they
// cannot be read.
struct TPrintOptions {
    bool UseColor = false;
    bool HeaderPage = false;
};
TPrintOptions ReadPrintOptions();
void WritePrintOptions(const TPrintOptions& options);

} // namespace ProgEdit
