#pragma once
// The printer a program goes to: whether a job can start on it at all, and
// a fresh printer to take the place of one a job failed to start on.
#include <memory>
#include <string>

class QPrinter;

namespace ProgEdit {

// Why no job can start on the printer, as the message that says so; empty
// when one may (the printer may still refuse it). No printer set up (no
// printer chosen, and no file): message 1550, saying how to print into a PDF
// file instead. A file in a folder that cannot be written: the job-not-started
// message naming the file.
std::string PrinterFault(const QPrinter& printer);

// The message of a job that the printer did not start, naming the printer or file.
std::string JobNotStarted(const QPrinter& printer);

// A printer in no job with the choices of `used`: its printer or file, paper,
// orientation, margins, copies and colour. A printer whose job failed to
// start stays busy with that job and takes no new choice, so the next print
// goes to a printer like it instead.
std::unique_ptr<QPrinter> PrinterLike(const QPrinter& used);

} // namespace ProgEdit
