// The records a program keeps of the drawing that wrote each task text: read
// from their remarks whatever a hand or a file made of them, brought up to
// date by a task command (a text's own record follows a hand's rename by the
// print of its lines, a record whose text is gone goes, another drawing's
// stays), and renamed with a drawing saved under another name.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/TaskTextRecord.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using tasklisttest::BlockTask;
using tasklisttest::Lines;

namespace {

class TaskTextRecord : public testing::Test {
protected:
    TaskTextRecord() { program.SetLangDefFile(&lang); }

    static Lines Text(const std::string& name, const Lines& body)
    {
        Lines text = {"(^Task Start: " + name + "^)"};
        text.insert(text.end(), body.begin(), body.end());
        text.push_back("(^Task End: " + name + "^)");
        return text;
    }
    std::string Print(const Lines& body)
    {
        ProgEdit::TProgramEditModel scratch;
        scratch.SetLangDefFile(&lang);
        progedit_test::SetLines(scratch, Text("x", body));
        return TextPrint(scratch, 0, static_cast<unsigned>(body.size()) + 1);
    }
    std::vector<std::string> Records() const
    {
        std::vector<std::string> read;
        for (const TTextRecord& r : TextRecords(program)) read.push_back(r.drawing + ": " + r.name + " " + r.print);
        return read;
    }

    TLangDefFile lang;
    ProgEdit::TProgramEditModel program;
};

} // namespace

TEST_F(TaskTextRecord, ARecordIsReadOnlyFromALineThatHoldsOneWhole)
{
    struct Case {
        const char* line;
        std::optional<std::string> read;  // drawing, name, print
    };
    const Case cases[] = {
        {"(^Written by Plate.qrx: Square^5D41402A^)", "Plate.qrx|Square|5D41402A"},
        {"N120 (^Written by Plate.qrx: Square^5D41402A^)  ", "Plate.qrx|Square|5D41402A"},
        {"(^WRITTEN BY PLATE.QRX: SQUARE^5D41402A^)", "PLATE.QRX|SQUARE|5D41402A"},
        {"(^Written by Plate.qrx: Task Start: Odd name^ab12^)", "Plate.qrx|Task Start: Odd name|ab12"},
        {"(^Written by Plate.qrx: Square^^)", std::nullopt},
        {"(^Written by Plate.qrx: Square^5D41402Z^)", std::nullopt},
        {"(^Written by Plate.qrx: Square^12345678901234567^)", std::nullopt},
        {"(^Written by Plate.qrx: ^5D41402A^)", std::nullopt},
        {"(^Written by : Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx: Sq^uare^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx: Square^5D41402A^", std::nullopt},
        {"G01 (^Written by Plate.qrx: Square^5D41402A^)", std::nullopt},
        {"(^Written by", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<TTextRecord> record = ReadTextRecordLine(program, c.line);
        ASSERT_EQ(record.has_value(), c.read.has_value());
        if (record) {
            EXPECT_EQ(record->drawing + "|" + record->name + "|" + record->print, *c.read);
        }
    }
    // Written as it is read.
    const TTextRecord record{"Plate.qrx", "Square", "5D41402A"};
    EXPECT_EQ(TextRecordLine(program, record), "(^Written by Plate.qrx: Square^5D41402A^)");
    // A drawing's name holds nothing that breaks the record or the remark.
    EXPECT_EQ(RecordedDrawingName(program, "/plates/A^b:(c).qrx"), "A?b??c?.qrx");
}

TEST_F(TaskTextRecord, TheRecordsFollowTheTextsAndTheDrawingsTasks)
{
    TDrawDocument drawing;
    drawing.FileName = "/plates/Plate.qrx";
    auto a = std::make_unique<BlockTask>("A", 1);
    a->state = TTask::StateTranslated;
    a->writtenName = "A";
    drawing.Tasks.push_back(std::move(a));
    program.DrawingName = DrawingNameForTexts(drawing);
    const Lines cBody = {"C 1", "C 2"};
    Lines lines = {"(Program created by Torvane Plenwork)",
                   "(^Written by Other.qrx: B^00000001^)",
                   "(^Written by Plate.qrx: Gone^00000002^)",
                   "(^Written by Plate.qrx: C^" + Print(cBody) + "^)",
                   "%"};
    for (const Lines& text : {Text("A", {"A 1"}), Text("B", {"B 1"}), Text("C2", cBody)})
        lines.insert(lines.end(), text.begin(), text.end());
    lines.push_back("M02");
    progedit_test::SetLines(program, lines);
    program.CaretLine = 12;  // on "C 1"
    EXPECT_EQ(WriterOfText(program, "B"), TTextWriter::Another);
    EXPECT_EQ(WriterOfText(program, "A"), TTextWriter::Unknown);

    RecordTaskTexts(program, drawing.Tasks);
    // A is the drawing's task's; B another drawing's; C's record follows its
    // text renamed by a hand; Gone's text is gone.
    EXPECT_EQ(Records(), (std::vector<std::string>{"Other.qrx: B 00000001",
                                                   "Plate.qrx: A " + Print({"A 1"}),
                                                   "Plate.qrx: C2 " + Print(cBody)}));
    const Lines recorded = progedit_test::LinesOf(program);
    ASSERT_GE(recorded.size(), 5u);
    EXPECT_EQ(recorded[4], "%");
    EXPECT_EQ(program.LineText(program.CaretLine), "C 1");
    EXPECT_EQ(WriterOfText(program, "A"), TTextWriter::This);
    EXPECT_EQ(WriterOfText(program, "C2"), TTextWriter::This);
    EXPECT_EQ(WriterOfText(program, "B"), TTextWriter::Another);
    // Once up to date, they stay as they are.
    RecordTaskTexts(program, drawing.Tasks);
    EXPECT_EQ(progedit_test::LinesOf(program), recorded);

    // A rename takes its record along; a drawing saved under another name
    // takes its texts' records along.
    RecordRenamedText(program, "C2", "C3");
    RenameRecordedDrawing(program, "/plates/Plate.qrx", "/parts/Plate 2.qrx");
    EXPECT_EQ(Records(), (std::vector<std::string>{"Other.qrx: B 00000001",
                                                   "Plate 2.qrx: A " + Print({"A 1"}),
                                                   "Plate 2.qrx: C3 " + Print(cBody)}));
    // Without a drawing file of its own, a drawing records nothing.
    drawing.Untitled = true;
    EXPECT_EQ(DrawingNameForTexts(drawing), "");
    drawing.Untitled = false;
    drawing.FileName = "/plates/Plate.dxf";
    EXPECT_EQ(DrawingNameForTexts(drawing), "");
}
