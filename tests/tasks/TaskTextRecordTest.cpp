// The records a program keeps of the drawing that wrote each task text: read
// from their remarks whatever a hand or a file made of them (the drawing's
// identity beside its file name, or its file name alone in older records),
// wherever the user's lines put them above the first text, brought up to
// date by a task command (a text's own record follows a hand's rename by the
// print of its lines, a record whose text is gone goes, another drawing's
// stays), and renamed with a drawing saved under another name.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/FileStamp.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/TaskTextRecord.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    // A program of the head's lines, then a text of the body under each
    // name.
    static Lines WithTexts(Lines lines, const std::vector<std::string>& names, const Lines& body)
    {
        lines.push_back("%");
        for (const std::string& name : names) {
            const Lines text = Text(name, body);
            lines.insert(lines.end(), text.begin(), text.end());
        }
        lines.push_back("M30");
        return lines;
    }
    std::string Print(const Lines& body)
    {
        ProgEdit::TProgramEditModel scratch;
        scratch.SetLangDefFile(&lang);
        progedit_test::SetLines(scratch, Text("x", body));
        return TextPrint(scratch, 0, static_cast<unsigned>(body.size()) + 1);
    }
    // The drawing /plates/Plate.qrx with its tasks A and B translated.
    static void TranslatedAB(TDrawDocument& drawing)
    {
        drawing.FileName = "/plates/Plate.qrx";
        for (const char* name : {"A", "B"}) {
            auto task = std::make_unique<BlockTask>(name, 1);
            task->state = TTask::StateTranslated;
            task->writtenName = name;
            drawing.Tasks.push_back(std::move(task));
        }
    }
    // An older record of a text of Plate.qrx: the file's name alone.
    std::string RecordLine(const std::string& name, const Lines& body)
    {
        return "(^Written by Plate.qrx: " + name + "^" + Print(body) + "^)";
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
        std::optional<std::string> read;  // drawing, its identity, name, print, task
    };
    const Case cases[] = {
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^7^)",
         "Plate.qrx|3F09A6C2D41E7B58|Square|9E0C4D2B7A61F385|7"},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^2147483647^)",
         "Plate.qrx|3F09A6C2D41E7B58|Square|9E0C4D2B7A61F385|2147483647"},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^2147483648^)", std::nullopt},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^07^)", std::nullopt},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^^)", std::nullopt},
        {"(^Written by Plate.qrx: Square^5D41402A^x7^)", std::nullopt},
        {"(^Written by Plate.qrx: Square^5D41402A^7^8^)", std::nullopt},
        // Written before records held the task's identity.
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^)",
         "Plate.qrx|3F09A6C2D41E7B58|Square|9E0C4D2B7A61F385|"},
        {"N10 (^written by plate.qrx^3f09a6c2d41e7b58: square^9e0c4d2b7a61f385^)",
         "plate.qrx|3f09a6c2d41e7b58|square|9e0c4d2b7a61f385|"},
        {"(^Written by Plate.qrx^3F09A6C2: Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B5G: Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B580: Square^5D41402A^)", std::nullopt},
        {"(^Written by ^3F09A6C2D41E7B58: Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx^^3F09A6C2D41E7B58: Square^5D41402A^)", std::nullopt},
        {"(^Written by Plate.qrx^: Square^5D41402A^)", std::nullopt},
        // Written before records held the drawing's identity.
        {"(^Written by Plate.qrx: Square^5D41402A^)", "Plate.qrx||Square|5D41402A|"},
        {"N120 (^Written by Plate.qrx: Square^5D41402A^)  ", "Plate.qrx||Square|5D41402A|"},
        {"(^WRITTEN BY PLATE.QRX: SQUARE^5D41402A^)", "PLATE.QRX||SQUARE|5D41402A|"},
        {"(^Written by Plate.qrx: Task Start: Odd name^ab12^)", "Plate.qrx||Task Start: Odd name|ab12|"},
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
            EXPECT_EQ(record->drawing + "|" + record->identity + "|" + record->name + "|" + record->print + "|" +
                          record->task,
                      *c.read);
        }
    }
    // Written as it is read.
    EXPECT_EQ(TextRecordLine(program, {"Plate.qrx", "3F09A6C2D41E7B58", "Square", "9E0C4D2B7A61F385", "7"}),
              "(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^9E0C4D2B7A61F385^7^)");
    EXPECT_EQ(TextRecordLine(program, {"Plate.qrx", "", "Square", "5D41402A", ""}),
              "(^Written by Plate.qrx: Square^5D41402A^)");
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
    WorkForDrawing(program, &drawing);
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
    const std::string old = drawing.FileName;
    drawing.Rename("/parts/Plate 2.qrx");
    RenameRecordedDrawing(program, old, drawing);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Other.qrx: B 00000001",
                                                   "Plate 2.qrx: A " + Print({"A 1"}),
                                                   "Plate 2.qrx: C3 " + Print(cBody)}));
}

// The print tells two texts apart whatever byte they differ in: each byte
// of a text changed in turn gives another print. Block numbers, letter case
// and trailing blanks are no part of a text as a control reads it.
TEST_F(TaskTextRecord, ThePrintSeesEveryByteOfTheText)
{
    const Lines texts[] = {{"G0 Z25", "M05"},
                           {"G01 X12.5 Y-3.25 F300", "G02 X20. Y0. I5. J0.", "M30"},
                           {"(ROUGH)", "T2 M06", "S1200 M03"}};
    for (const Lines& body : texts) {
        SCOPED_TRACE(body.front());
        const std::string print = Print(body);
        for (std::size_t line = 0; line < body.size(); ++line)
            for (std::size_t at = 0; at < body[line].size(); ++at) {
                Lines changed = body;
                changed[line][at] = changed[line][at] == '#' ? '$' : '#';
                EXPECT_NE(Print(changed), print) << "line " << line << ", byte " << at;
            }
        Lines read = body;
        for (std::string& line : read) line = "N120 " + platform::LowerCase(line) + "  ";
        EXPECT_EQ(Print(read), print);
    }
    EXPECT_NE(Print({"G0 Z25", "M05"}), Print({"G0 Z20", "M05"}));
}

// The records stand among the lines the user keeps above the first task's
// text: a line of code or a program number typed above them, a remark, a
// block number the editor gave a record. Each is read where it stands and
// brought up to date there; none is left behind as a remark that no longer
// counts, none is written twice.
TEST_F(TaskTextRecord, RecordsAreFoundWhereverTheUsersLinesPutThemBeforeTheFirstText)
{
    TDrawDocument drawing;
    TranslatedAB(drawing);
    const std::string a = RecordLine("A", {"A 1"}), b = RecordLine("B", {"B 2"});
    struct Case {
        const char* what;
        Lines head;  // before the texts
    };
    const Case cases[] = {
        {"a line of code typed first", {"G21", "(Program created by Torvane Plenwork)", a, b, "%"}},
        {"a program number first", {"O0001", "(Program created by Torvane Plenwork)", a, b, "%"}},
        {"a remark first", {"(FIXTURE 2)", "(Program created by Torvane Plenwork)", a, b, "%"}},
        {"numbered records", {"(Program created by Torvane Plenwork)", "N10 " + a, "N20 " + b, "%"}},
        {"code between them", {"(Program created by Torvane Plenwork)", a, "G17", b, "%"}},
        {"after the program start and the settings",
         {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90", "(^End of Initial Settings^)",
          "G21", a, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = c.head;
        for (const Lines& text : {Text("A", {"A 1"}), Text("B", {"B 1"})})
            lines.insert(lines.end(), text.begin(), text.end());
        lines.push_back("M30");
        progedit_test::SetLines(program, lines);
        WorkForDrawing(program, &drawing);
        EXPECT_EQ(Records().size(), 2u);
        EXPECT_EQ(WriterOfText(program, "B"), TTextWriter::This);

        // B's text changed: its record is written anew, in the records' place.
        RecordTaskTexts(program, drawing.Tasks);
        const Lines now = progedit_test::LinesOf(program);
        long records = 0;
        for (const std::string& line : now)
            if (line.find("^Written by ") != std::string::npos) ++records;
        EXPECT_EQ(records, 2);
        EXPECT_EQ(Records(), (std::vector<std::string>{"Plate.qrx: A " + Print({"A 1"}),
                                                       "Plate.qrx: B " + Print({"B 1"})}));
        // Every line of the user's stays, in its order.
        Lines users, usersNow;
        for (const std::string& line : lines)
            if (line.find("^Written by ") == std::string::npos) users.push_back(line);
        for (const std::string& line : now)
            if (line.find("^Written by ") == std::string::npos) usersNow.push_back(line);
        EXPECT_EQ(usersNow, users);
    }
    // A remark that reads as a record below the first task's text is none.
    Lines lines = {"(Program created by Torvane Plenwork)", a, "%"};
    for (const Lines& text : {Text("A", {"A 1"}), Lines{b}, Text("B", {"B 1"})})
        lines.insert(lines.end(), text.begin(), text.end());
    progedit_test::SetLines(program, lines);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Plate.qrx: A " + Print({"A 1"})}));
}

// Written anew, the records leave the caret on the line of text it stood on
// and at its column: above them, right below them, further down; the
// records growing, changing or shrinking.
TEST_F(TaskTextRecord, TheCaretStaysOnItsLineWhenTheRecordsAreWrittenAgain)
{
    TDrawDocument drawing;
    TranslatedAB(drawing);
    const std::string a = RecordLine("A", {"A 1"}), b = RecordLine("B", {"B 1"});
    const std::string gone = RecordLine("Gone", {"Gone 1"});
    struct Before {
        const char* what;
        Lines records;
    };
    const Before before[] = {{"one to add", {a}}, {"one to change", {a, "(^Written by Plate.qrx: B^0^)"}},
                              {"one to drop", {a, b, gone}}, {"none yet", {}}};
    const char* caretLines[] = {"(Program created by Torvane Plenwork)", "%", "(^Task Start: A^)", "B 1", "M30"};
    for (const Before& r : before)
        for (const char* caretLine : caretLines) {
            SCOPED_TRACE(std::string(r.what) + ", caret on " + caretLine);
            Lines lines = {"(Program created by Torvane Plenwork)"};
            lines.insert(lines.end(), r.records.begin(), r.records.end());
            lines.push_back("%");
            for (const Lines& text : {Text("A", {"A 1"}), Text("B", {"B 1"})})
                lines.insert(lines.end(), text.begin(), text.end());
            lines.push_back("M30");
            progedit_test::SetLines(program, lines);
            WorkForDrawing(program, &drawing);
            program.CaretLine =
                static_cast<unsigned>(std::find(lines.begin(), lines.end(), caretLine) - lines.begin());
            program.CaretCol = 2;
            RecordTaskTexts(program, drawing.Tasks);
            ASSERT_EQ(Records().size(), 2u);
            EXPECT_EQ(program.LineText(program.CaretLine), caretLine);
            EXPECT_EQ(program.CaretCol, 2u);
        }
}

// Whose a recorded text is: the drawing of the identity the record holds,
// whatever its file is called now and wherever it lies, in whatever letters
// a case command left the record; an older record without one names its
// drawing by the file's name, in any letters.
TEST_F(TaskTextRecord, ARecordTellsItsDrawingByItsIdentityWhateverItsFileIsCalled)
{
    const std::string identity = "3F09A6C2D41E7B58", other = "0123456789ABCDEF";
    struct Case {
        const char* record;
        const char* file;
        std::string identity;
        TTextWriter writer;
    };
    const Case cases[] = {
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^1^)", "/d1/Plate.qrx", identity, TTextWriter::This},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^1^)", "/parts/Part.qrx", identity, TTextWriter::This},
        {"(^WRITTEN BY PLATE.QRX^3f09a6c2d41e7b58: Square^1^)", "/d1/Plate.qrx", identity, TTextWriter::This},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^1^)", "/d2/Plate.qrx", other, TTextWriter::Another},
        {"(^Written by Plate.qrx^3F09A6C2D41E7B58: Square^1^)", "/d1/PLATE.QRX", other, TTextWriter::Another},
        {"(^Written by Plate.qrx: Square^1^)", "/d2/Plate.qrx", other, TTextWriter::This},
        {"(^Written by PLATE.QRX: Square^1^)", "/d2/plate.qrx", other, TTextWriter::This},
        {"(^Written by Plate.qrx: Square^1^)", "/d2/Part.qrx", identity, TTextWriter::Another},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " for " + c.file + " of " + c.identity);
        progedit_test::SetLines(program, {c.record, "%", "M30"});
        TDrawDocument drawing;
        drawing.FileName = c.file;
        drawing.KeptIdentity = c.identity;
        WorkForDrawing(program, &drawing);
        EXPECT_EQ(WriterOfText(program, "Square"), c.writer);
    }
    // Working for no drawing, none is known.
    WorkForDrawing(program, nullptr);
    EXPECT_EQ(WriterOfText(program, "Square"), TTextWriter::Unknown);
}

// A record line whose letters a case command changed names its text in other
// letters: it stays with that text, though another drawing's record of the
// same print lost its own text (a blank typed into its marker) and would
// follow it by the print, and though a hand changed the text's lines since.
// A text recorded under its own name is not taken by a record naming it in
// other letters: two tasks' names may differ in letters alone.
TEST_F(TaskTextRecord, ARecordWhoseLettersACaseCommandChangedStaysWithTheTextItNames)
{
    const Lines body = {"G90", "M03 S1000"}, changedBody = {"G90", "M03 S1200"};
    const std::string print = Print(body);
    const std::string a = "C39275229871A6DF", b = "AB4541A2D20DB5B4", c = "0123456789ABCDEF";
    const std::string bStart = "(^Written by Plate.qrx^" + b + ": BStart^" + print + "^1^)";
    const std::string capitals = "(^WRITTEN BY PLATE.QRX^" + a + ": START^" + print + "^1^)";
    struct Case {
        const char* what;
        Lines records;
        Lines startBody;     // the lines of the text under "Start"
        std::string writer;  // the identity of the drawing whose text it is
    };
    const Case cases[] = {
        {"in capitals", {bStart, capitals}, body, a},
        {"in small letters",
         {bStart, "(^written by plate.qrx^" + platform::LowerCase(a) + ": start^" + platform::LowerCase(print) + "^1^)"},
         body, a},
        {"in capitals, the text's lines changed since", {bStart, capitals}, changedBody, a},
        {"beside the record of the text's own name", {capitals, "(^Written by Other.qrx^" + c + ": Start^" + print + "^2^)"},
         body, c},
    };
    TDrawDocument drawing;
    drawing.FileName = "/d2/Plate.qrx";
    drawing.KeptIdentity = b;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Lines lines = k.records;
        lines.push_back("%");
        for (const Lines& text : {Text("BStart", body), Text("Start", k.startBody)})
            lines.insert(lines.end(), text.begin(), text.end());
        lines.push_back("M30");
        const auto broken = std::find(lines.begin(), lines.end(), "(^Task Start: BStart^)");
        ASSERT_NE(broken, lines.end());
        *broken = "( ^Task Start: BStart^)";
        progedit_test::SetLines(program, lines);
        WorkForDrawing(program, &drawing);

        const std::vector<TTextRecord> followed = FollowedTextRecords(program);
        const TTextRecord* record = RecordOfText(followed, "Start");
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(platform::SameTextNoCase(record->identity, k.writer)) << record->identity;
        EXPECT_EQ(WriterOfText(program, followed, "Start"), TTextWriter::Another);
        // Brought up to date, the record names the text in its own letters.
        RecordTaskTexts(program, drawing.Tasks);
        const std::vector<TTextRecord> records = TextRecords(program);
        record = RecordOfText(records, "Start");
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(platform::SameTextNoCase(record->identity, k.writer)) << record->identity;
        EXPECT_EQ(WriterOfText(program, "Start"), TTextWriter::Another);
    }
}

// A record written before every byte counted in a print carries 8 digits,
// the low half of the print a text had then: it still follows its text
// renamed by a hand, whatever letters its digits stand in.
TEST_F(TaskTextRecord, ARecordOfAnEarlierPrintStillFollowsItsText)
{
    const Lines body = {"C 1", "C 2"};
    platform::ContentHash earlier;
    earlier.Add("c 1\nc 2\n");
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(earlier.Value() & 0xFFFFFFFFu));
    struct Case {
        const char* what;
        std::string print;
        bool follows;
    };
    const Case cases[] = {
        {"a print of now", Print(body), true},
        {"an earlier print", digits, true},
        {"an earlier print in small letters", platform::LowerCase(digits), true},
        {"the earlier print of other lines", "00000000", false},
        {"the low half of a print of now", Print(body).substr(8), false},
    };
    TDrawDocument drawing;
    drawing.FileName = "/plates/Plate.qrx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = {"(^Written by Plate.qrx: C^" + c.print + "^)", "%"};
        const Lines text = Text("C2", body);
        lines.insert(lines.end(), text.begin(), text.end());
        lines.push_back("M30");
        progedit_test::SetLines(program, lines);
        WorkForDrawing(program, &drawing);
        RecordTaskTexts(program, drawing.Tasks);
        EXPECT_EQ(Records(), c.follows ? std::vector<std::string>{"Plate.qrx: C2 " + c.print}
                                       : std::vector<std::string>{});
    }
}

// Two texts that read alike (a task and its copy), both renamed by a hand:
// which record follows which text the print cannot tell, but where every
// record that lost its text to them is one drawing's, both are that
// drawing's. Where the records are two drawings', neither is taken; the
// other drawing's record stays for its text, which is one of them.
TEST_F(TaskTextRecord, RecordsFollowTextsThatReadAlikeWhereTheyAreOneDrawings)
{
    const Lines body = {"G1 X10.", "Y10."};
    const std::string print = Print(body);
    const std::string mine = "3F09A6C2D41E7B58", other = "0123456789ABCDEF";
    struct Case {
        const char* what;
        std::string secondIdentity;  // of the record of the copy's text
        std::vector<std::string> records;
        TTextWriter writer;  // of the texts
    };
    const Case cases[] = {
        {"both the drawing's", mine,
         {"Plate.qrx: H1 " + print, "Plate.qrx: H2 " + print}, TTextWriter::This},
        {"one of another drawing", other, {"Plate.qrx: Copy of Outline " + print}, TTextWriter::Unknown},
    };
    TDrawDocument drawing;
    drawing.FileName = "/plates/Plate.qrx";
    drawing.KeptIdentity = mine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progedit_test::SetLines(program,
                                WithTexts({"(^Written by Plate.qrx^" + mine + ": Outline^" + print + "^)",
                                           "(^Written by Plate.qrx^" + c.secondIdentity + ": Copy of Outline^" +
                                               print + "^)"},
                                          {"H1", "H2"}, body));
        WorkForDrawing(program, &drawing);
        RecordTaskTexts(program, drawing.Tasks);
        EXPECT_EQ(Records(), c.records);
        EXPECT_EQ(WriterOfText(program, "H1"), c.writer);
        EXPECT_EQ(WriterOfText(program, "H2"), c.writer);
    }
}

// Texts that read alike, renamed by a hand, whose records are of drawings
// other than the one a task command works for: which text is whose no
// record tells, but they are those drawings' texts, and their records stay
// for them. The drawing's own record that lost its text goes, and so does
// another's whose name a task of the drawing goes by: what is written
// under it is this drawing's. A record a case command put in capitals
// follows the text of its name in other letters.
TEST_F(TaskTextRecord, RecordsOfOtherDrawingsStayForTextsReadingAlikeThatAHandRenamed)
{
    const Lines body = {"M05"};
    const std::string print = Print(body);
    const std::string mine = "3F09A6C2D41E7B58", one = "0123456789ABCDEF", two = "FEDCBA9876543210";
    struct Case {
        const char* what;
        Lines records;       // the program's
        const char* task;    // the drawing's one task
        std::vector<std::string> texts;  // the names of the texts of those lines
        std::vector<std::string> after;  // the records after a task command
    };
    const Case cases[] = {
        {"both of other drawings",
         {"(^Written by B.qrx^" + one + ": BStop^" + print + "^)", "(^Written by A.qrx^" + two + ": Stop^" + print + "^)"},
         "Outline", {"H1", "H2"},
         {"A.qrx: Stop " + print, "B.qrx: BStop " + print}},
        {"one of them the drawing's",
         {"(^Written by Plate.qrx^" + mine + ": BStop^" + print + "^)",
          "(^Written by A.qrx^" + two + ": Stop^" + print + "^)"},
         "Outline", {"H1", "H2"},
         {"A.qrx: Stop " + print}},
        {"a task of the drawing going by the name of one",
         {"(^Written by B.qrx^" + one + ": BStop^" + print + "^)", "(^Written by A.qrx^" + two + ": Stop^" + print + "^)"},
         "Stop", {"H1", "H2"},
         {"B.qrx: BStop " + print}},
        {"one in capitals, whose text keeps its name",
         {"(^Written by B.qrx^" + one + ": BStop^" + print + "^)",
          "(^WRITTEN BY A.QRX^" + two + ": STOP^" + print + "^)"},
         "Outline", {"Stop", "H1"},
         {"A.QRX: Stop " + print, "B.qrx: H1 " + print}},
    };
    TDrawDocument drawing;
    drawing.FileName = "/plates/Plate.qrx";
    drawing.KeptIdentity = mine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawing.Tasks.clear();
        drawing.Tasks.push_back(std::make_unique<BlockTask>(c.task, 1));
        progedit_test::SetLines(program, WithTexts(c.records, c.texts, body));
        WorkForDrawing(program, &drawing);
        RecordTaskTexts(program, drawing.Tasks);
        EXPECT_EQ(Records(), c.after);
        // Again: nothing changes.
        RecordTaskTexts(program, drawing.Tasks);
        EXPECT_EQ(Records(), c.after);
    }
}

// Records a user numbered (Add Block Numbers, or by hand) that are up to
// date stay as they stand: every command reads them past their numbers,
// finds nothing to change and writes nothing, so the numbers stay.
TEST_F(TaskTextRecord, NumberedRecordsThatAreUpToDateStayAsTheUserNumberedThem)
{
    TDrawDocument drawing;
    TranslatedAB(drawing);
    Lines lines = {"(Program created by Torvane Plenwork)", "%"};
    for (const Lines& text : {Text("A", {"A 1"}), Text("B", {"B 1"})})
        lines.insert(lines.end(), text.begin(), text.end());
    lines.push_back("M30");
    progedit_test::SetLines(program, lines);
    WorkForDrawing(program, &drawing);
    RecordTaskTexts(program, drawing.Tasks);
    Lines numbered = progedit_test::LinesOf(program);
    int number = 10;
    for (std::string& line : numbered)
        if (ReadTextRecordLine(program, line)) {
            line = "N" + std::to_string(number) + " " + line;
            number += 10;
        }
    ASSERT_EQ(number, 30);
    progedit_test::SetLines(program, numbered);
    for (int command = 0; command < 3; ++command) RecordTaskTexts(program, drawing.Tasks);
    EXPECT_EQ(progedit_test::LinesOf(program), numbered);
    EXPECT_EQ(Records().size(), 2u);
}
