// Printing a program into a PDF file, read back with pdfinfo and pdftotext.
#include "langdef/LangDefFile.h"
#include "platform/Registry.h"
#include "progedit/PrintLayout.h"
#include "progedit/PrintOptionsForm.h"
#include "progedit/ProgramEdit.h"
#include "platform/StringTable.h"
#include "progedit/PrintDevice.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QPrinter>
#include <QProcess>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ProgEdit;

namespace {

// Prints programs from the editor into a PDF in a temporary folder and checks the result by
// parsing what command line tools say about that file. A test loads a text into the editor, writes
// the print options, calls Print and then asks for the page count, the text or the word positions.
// The options pass through the registry, not through arguments, so they must be written before
// Print. The fixture points the registry at a file in the temporary folder, and each print to the
// same path replaces the PDF that the helpers read.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::getenv("TORVANE_REGISTRY");
        ::setenv("TORVANE_REGISTRY", dir_.File("registry.reg").c_str(), 1);
        edit_.Model().SetLangDefFile(&lang_);
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(Pdf()));
    }
    void TearDown() override { ::setenv("TORVANE_REGISTRY", previous_.c_str(), 1); }
    std::string Pdf() const { return dir_.File("out.pdf"); }
    // Joins the lines with CR LF and puts no break after the last, so the text has exactly the
    // number of lines asked for. Numbers start at 0: Load(3) gives G01 X0, G01 X1 and G01 X2.
    void Load(unsigned lines)
    {
        std::string text;
        for (unsigned i = 0; i < lines; ++i) text += (i ? "\r\n" : "") + ("G01 X" + std::to_string(i));
        edit_.Model().OpenFile(dir_.Write("prog.gcd", text), false, true);
    }
    // Measures the editor's font at the printer's resolution and divides the paintable height by
    // it, as the page tests need a text that just fills a page. It has to use the same font and
    // page layout as the print itself, or those tests would break at the wrong line.
    int LinesPerPage()
    {
        const QFontMetrics metrics(edit_.font(), &printer_);
        const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
        return PrintLayout(page.height(), metrics.height(), 1).LinesPerPage;
    }
    // Returns standard output only and waits up to 20 seconds. A program that cannot be started
    // gives an empty string, which the callers see as a missing word or a page count of -1.
    static std::string Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(20000);
        return p.readAllStandardOutput().toStdString();
    }
    int Pages()
    {
        const std::string info = Run("pdfinfo", {QString::fromStdString(Pdf())});
        const auto at = info.find("Pages:");
        // The 6 skips "Pages:" itself; stoi passes over the padding blanks and stops after the
        // digits.
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    std::string Text() { return Run("pdftotext", {"-layout", QString::fromStdString(Pdf()), "-"}); }
    // The top of the first word on the first page, in PDF points.
    double FirstWordTop(const std::string& word) { return WordBox(word, "yMin"); }
    // Looks for the word as the whole content of an element, so "X1" does not match "X10", then
    // goes back to the start of its tag to read the attribute. Takes the first match on page one
    // and gives -1 if there is none.
    double WordBox(const std::string& word, const std::string& edge)
    {
        const std::string xml = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(Pdf()), "-"});
        const auto at = xml.find(">" + word + "<");
        if (at == std::string::npos) return -1;
        const auto line = xml.rfind("<word", at);
        const auto y = xml.find(edge + "=\"", line);
        // The 2 skips the equals sign and the opening quote after the attribute's name.
        return std::stod(xml.substr(y + edge.size() + 2));
    }

    struct Word {
        std::string text;
        double xMin = 0, xMax = 0, yMin = 0;
    };
    // The words of the first page's top line, left to right.
    std::vector<Word> HeaderWords()
    {
        const std::string xml = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(Pdf()), "-"});
        std::vector<Word> words;
        const auto number = [&](std::size_t word, const std::string& edge) {
            const auto at = xml.find(edge + "=\"", word);
            return std::stod(xml.substr(at + edge.size() + 2));
        };
        // A closing tag starts with "</", so the search meets each word once.
        for (auto at = xml.find("<word"); at != std::string::npos; at = xml.find("<word", at + 1)) {
            const auto open = xml.find('>', at) + 1;
            words.push_back({xml.substr(open, xml.find('<', open) - open), number(at, "xMin"), number(at, "xMax"),
                             number(at, "yMin")});
        }
        // min_element of an empty list gives end(), which must not be dereferenced below.
        if (words.empty()) return words;
        const double top = std::min_element(words.begin(), words.end(), [](const Word& a, const Word& b) {
                               return a.yMin < b.yMin;
                           })->yMin;
        // Vertical positions grow downwards, so the smallest yMin is the top line. One point of
        // tolerance keeps words whose boxes differ slightly on that line.
        std::erase_if(words, [&](const Word& w) { return w.yMin > top + 1.0; });
        std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        return words;
    }

    testsupport::TempDir dir_;
    std::string previous_;
    // Declared before edit_, whose model is given its address in SetUp: members are destroyed in
    // reverse order, so the definition outlives the editor.
    TLangDefFile lang_;
    TProgramEdit edit_;
    QPrinter printer_{QPrinter::HighResolution};
};

} // namespace

TEST_F(PrintTest, PagesHeaderAndColouring)
{
    const int perPage = LinesPerPage();
    ASSERT_GT(perPage, 10);
    // The first value is the use of colour, the second the header.
    WritePrintOptions({false, true});
    Load(static_cast<unsigned>(perPage));
    edit_.Model().SyntaxColoring = true;
    ASSERT_TRUE(edit_.Print(printer_));
    EXPECT_EQ(Pages(), 1);
    std::string text = Text();
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(text.find("prog.gcd"), std::string::npos);
    EXPECT_NE(text.find("G01 X0"), std::string::npos);
    EXPECT_TRUE(edit_.Model().SyntaxColoring);   // colour off for the print only
    const double withHeader = FirstWordTop("X0");

    // One line more than fits must start a second page. Its number equals perPage, since counting
    // starts at 0.
    Load(static_cast<unsigned>(perPage) + 1);
    ASSERT_TRUE(edit_.Print(printer_));
    EXPECT_EQ(Pages(), 2);
    text = Text();
    EXPECT_NE(text.find("Page 2 of 2"), std::string::npos);
    EXPECT_NE(text.find("G01 X" + std::to_string(perPage)), std::string::npos);

    // Without the header the text still starts two lines down.
    WritePrintOptions({true, false});
    ASSERT_TRUE(edit_.Print(printer_));
    EXPECT_EQ(Text().find("Page"), std::string::npos);
    EXPECT_NEAR(FirstWordTop("X0"), withHeader, 0.5);

    // An empty text (one empty line) prints one page.
    TProgramEdit empty;
    ASSERT_EQ(empty.Model().LineCount(), 1u);
    ASSERT_TRUE(empty.Print(printer_));
    EXPECT_EQ(Pages(), 1);
}

TEST_F(PrintTest, APrinterThatCannotStartSaysSo)
{
    Load(3);
    printer_.setOutputFileName(QString::fromStdString(dir_.File("no/such/folder/out.pdf")));
    WritePrintOptions({false, false});
    // With colour off in the options, Print switches this flag for the job; it must be put back on
    // the failing path too.
    edit_.Model().SyntaxColoring = true;
    testsupport::MessageScript script;
    EXPECT_FALSE(edit_.Print(printer_));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("no/such/folder/out.pdf"), std::string::npos);
    EXPECT_TRUE(edit_.Model().SyntaxColoring);
}

// A print that fails says why, leaves the printer as it was and warns of
// nothing; the printer then chosen, a PDF file, prints.
TEST_F(PrintTest, AFailedPrintLeavesThePrinterForTheNextOne)
{
    struct Case {
        const char* what;
        std::function<void(QPrinter&)> setUp;
        std::string message;
    };
    const std::string noFolder = dir_.File("no/such/folder/out.pdf");
    const Case cases[] = {
        {"no printer and no file", [](QPrinter& p) { p.setOutputFormat(QPrinter::PdfFormat); },
         platform::LoadStr(1550)},
        {"a file in no folder", [&](QPrinter& p) { p.setOutputFileName(QString::fromStdString(noFolder)); },
         "Cannot print on \"" + noFolder + "\": the printer did not start the job."},
    };
    Load(3);
    WritePrintOptions({false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new printer for each case, because printer_ already has a file name from SetUp, which
        // would spoil the case without one.
        QPrinter printer(QPrinter::HighResolution);
        c.setUp(printer);
        testsupport::QtWarnings warnings;
        testsupport::MessageScript script;
        EXPECT_FALSE(edit_.Print(printer));
        EXPECT_EQ(script.Texts(), std::vector<std::string>{c.message});
        // Setup's choice of a file, then the print again.
        std::filesystem::remove(Pdf());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(Pdf()));
        EXPECT_TRUE(edit_.Print(printer));
        // The PDF of the case before was removed above, so this count can only come from the print
        // just made.
        EXPECT_EQ(Pages(), 1);
        // Still the one message of the failed print: the second print added none.
        EXPECT_EQ(script.Texts().size(), 1u);
        EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
    }
}

// A printer whose job did not start stays in it and takes no new choice; a
// printer like it has its choices and prints where the next is chosen.
TEST_F(PrintTest, APrinterLikeOneAJobFailedOnPrints)
{
    QPrinter stuck(QPrinter::HighResolution);
    stuck.setOutputFormat(QPrinter::PdfFormat);
    // Paper, orientation, margins and copies are set to distinctive values so that a copy left at
    // its defaults would show.
    stuck.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
    stuck.setCopyCount(2);
    {
        QPainter painter;
        ASSERT_FALSE(painter.begin(&stuck));   // no file: the framework's warning
    }
    ASSERT_EQ(stuck.printerState(), QPrinter::Active);

    // Starts collecting only after the failed begin, whose own warning is expected and must not
    // count.
    testsupport::QtWarnings warnings;
    const std::unique_ptr<QPrinter> like = PrinterLike(stuck);
    EXPECT_EQ(like->printerState(), QPrinter::Idle);
    EXPECT_EQ(like->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(like->pageLayout().isEquivalentTo(stuck.pageLayout()));
    EXPECT_EQ(like->copyCount(), 2);
    like->setOutputFileName(QString::fromStdString(Pdf()));
    Load(3);
    WritePrintOptions({false, false});
    ASSERT_TRUE(edit_.Print(*like));
    EXPECT_NE(Run("pdfinfo", {QString::fromStdString(Pdf())}).find("(A5)"), std::string::npos);
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}

// A name too long for the header is shortened in its middle: it keeps clear
// of "Page 1 of 2", and both stay on the page.
TEST_F(PrintTest, ALongNameInTheHeaderKeepsClearOfThePageNumber)
{
    // 159 characters without a blank: too wide for the header, yet still a single word in the list
    // read back.
    const std::string longName = std::string(150, 'n') + "_prog.gcd";
    const int perPage = LinesPerPage();
    std::string text;
    // Runs to perPage inclusive, one line too many for a page, so the header reads "Page 1 of 2".
    for (int i = 0; i <= perPage; ++i) text += (i ? "\r\n" : "") + ("G01 X" + std::to_string(i));
    edit_.Model().OpenFile(dir_.Write(longName, text), false, true);
    WritePrintOptions({false, true});
    ASSERT_TRUE(edit_.Print(printer_));

    const std::vector<Word> header = HeaderWords();
    // The name, then "Page", "1", "of" and "2"; the indexes below rely on this count.
    ASSERT_EQ(header.size(), 5u) << Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(Pdf()), "-"});
    const Word& name = header[0];
    EXPECT_TRUE(name.text.ends_with("_prog.gcd")) << name.text;
    EXPECT_LT(name.text.size(), longName.size());
    EXPECT_EQ(header[1].text, "Page");
    EXPECT_EQ(header[4].text, "2");
    EXPECT_LT(name.xMax, header[1].xMin);
    // Asked for in points, the unit of the word boxes it is compared with.
    const QRectF paper = printer_.pageLayout().fullRect(QPageLayout::Point);
    EXPECT_GE(name.xMin, 0.0);
    EXPECT_LE(header[4].xMax, paper.width());
}

TEST_F(PrintTest, OptionsDialogStoresOnOkOnly)
{
    {
        TPrintOptionsForm form(nullptr, printer_);
        // The registry file is new for this test, so both boxes show the defaults.
        EXPECT_FALSE(form.ColorCheckBox->isChecked());
        EXPECT_FALSE(form.HeaderPageCheckBox->isChecked());
        EXPECT_EQ(form.SetupButton->height(), 23);
        form.ColorCheckBox->setChecked(true);
        form.Buttons.OkBtn->click();
    }
    EXPECT_TRUE(ReadPrintOptions().UseColor);
    EXPECT_FALSE(ReadPrintOptions().HeaderPage);
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(std::string("\\") + platform::kBaseKey + "\\ProgEdit\\PrintOptionsDlg"));
        EXPECT_EQ(reg.GetDataType("Use color"), platform::RegDataType::Integer);
        EXPECT_EQ(reg.GetDataType("Print header/page"), platform::RegDataType::Integer);
    }
    {
        TPrintOptionsForm form(nullptr, printer_);
        EXPECT_TRUE(form.ColorCheckBox->isChecked());
        // Both boxes are turned round before Cancel, so storing either of them would change a
        // value checked below.
        form.ColorCheckBox->setChecked(false);
        form.HeaderPageCheckBox->setChecked(true);
        form.Buttons.CancelBtn->click();
    }
    EXPECT_TRUE(ReadPrintOptions().UseColor);
    EXPECT_FALSE(ReadPrintOptions().HeaderPage);
}

TEST_F(PrintTest, ATabTakesTabSizeCellsOnPaper)
{
    WritePrintOptions({false, false});
    edit_.Model().TabSize = 4;
    edit_.Model().OpenFile(dir_.Write("tab.gcd", "G01\tX10"), false, true);
    ASSERT_TRUE(edit_.Print(printer_));
    // "G01" is three characters wide, so a third of its box is one cell; this holds for a font of
    // fixed pitch.
    const double cell = (WordBox("G01", "xMax") - WordBox("G01", "xMin")) / 3;
    ASSERT_GT(cell, 0);
    // Three cells for "G01" and four for the tab put X10 seven cells along. A tab that only ran to
    // the next multiple of four would put it at four.
    EXPECT_NEAR((WordBox("X10", "xMin") - WordBox("G01", "xMin")) / cell, 7.0, 0.3);
}
