/*
 * Divides a program into printed pages, words the page header and keeps the print choices in the
 * registry. PrintLayout works from sizes and counts alone and needs no printer. ReadPrintOptions
 * and WritePrintOptions share one key and the same value names, so a name has to change in both.
 */
#include "progedit/PrintLayout.h"

#include "platform/Registry.h"
#include "platform/SettingsKey.h"

#include <algorithm>

namespace ProgEdit {

namespace {

std::string PrintOptionsKey() { return platform::SettingsKey("ProgEdit\\PrintOptionsDlg"); }

} // namespace

TPrintLayout PrintLayout(int pageHeight, int lineHeight, unsigned lineCount)
{
    TPrintLayout layout;
    // A font too large for the page would leave no line, and no page count.
    layout.LinesPerPage = std::max(1, pageHeight / std::max(lineHeight, 1) - 2);
    const unsigned lines = std::max(lineCount, 1u);
    const unsigned perPage = static_cast<unsigned>(layout.LinesPerPage);
    // Rounds up: a page height of 1000 and a line height of 16 give 62 - 2 = 60 lines, so 61 lines
    // take 2 pages. An empty program counts as one line and gets one page.
    layout.PageCount = static_cast<int>(lines / perPage + (lines % perPage ? 1 : 0));
    return layout;
}

std::string PageHeader(int page, int pageCount)
{
    return "Page " + std::to_string(page) + " of " + std::to_string(pageCount);
}

TPrintOptions ReadPrintOptions()
{
    TPrintOptions options;
    try {
        platform::Registry reg;
        if (!reg.OpenKeyReadOnly(PrintOptionsKey())) return options;
        options.UseColor = reg.ReadBool("Use color");
        options.HeaderPage = reg.ReadBool("Print header/page");
    } catch (const platform::RegistryError&) {
        // The first value may already be read when the second fails, so both go back to their
        // defaults.
        options = TPrintOptions{};
    }
    return options;
}

void WritePrintOptions(const TPrintOptions& options)
{
    platform::Registry reg;
    reg.OpenKey(PrintOptionsKey(), true);
    reg.WriteBool("Use color", options.UseColor);
    reg.WriteBool("Print header/page", options.HeaderPage);
    reg.CloseKey();
}

} // namespace ProgEdit
