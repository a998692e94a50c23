#include "progedit/PrintDevice.h"

#include "platform/StringTable.h"

#include <QFileInfo>
#include <QPrinter>

namespace ProgEdit {

std::string JobNotStarted(const QPrinter& printer)
{
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return "Cannot print on \"" + name.toStdString() + "\": the printer did not start the job.";
}

std::string PrinterFault(const QPrinter& printer)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (toFile ? printer.outputFileName().isEmpty() : printer.printerName().isEmpty()) return platform::LoadStr(1550);
    if (toFile) {
        // Found before the job starts: a job that cannot open its file leaves
        // only a warning of the framework's behind.
        const QFileInfo folder(QFileInfo(printer.outputFileName()).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) return JobNotStarted(printer);
    }
    return {};
}

std::unique_ptr<QPrinter> PrinterLike(const QPrinter& used)
{
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (used.outputFormat() == QPrinter::NativeFormat && !used.printerName().isEmpty())
        fresh->setPrinterName(used.printerName());
    // A file name sets the format by its extension: the format comes after it.
    if (!used.outputFileName().isEmpty()) fresh->setOutputFileName(used.outputFileName());
    fresh->setOutputFormat(used.outputFormat());
    fresh->setResolution(used.resolution());
    fresh->setPageLayout(used.pageLayout());
    fresh->setFullPage(used.fullPage());
    fresh->setCopyCount(used.copyCount());
    fresh->setCollateCopies(used.collateCopies());
    fresh->setColorMode(used.colorMode());
    fresh->setDuplex(used.duplex());
    fresh->setPageOrder(used.pageOrder());
    fresh->setDocName(used.docName());
    return fresh;
}

} // namespace ProgEdit
