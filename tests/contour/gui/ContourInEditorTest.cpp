// A contour translated into the program editor control, in the dialect of
// the language definition that ships with the program.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "tasks/NcOutput.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// Builds a closed square with leads, translates it into the editor's model and compares the whole
// text line by line. The numbers set below are mostly different from one another, so each word in
// the expected program can be traced to its setting.
TEST(ContourInEditor, SquareInTheShippedDialect)
{
    testsupport::MessageScript messages;
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    ASSERT_TRUE(lang.Load(nullptr));

    TDrawDocument doc;
    doc.NewDrawing(1);
    // These two settings give the opening moves: up to the safety level, Z50, then across to X-20
    // Y-10, and only then down to Z30.
    doc.InitialPoint = TPointEx(-20, -10, 30);
    doc.SafetyLevel = 50;
    TContour contour("Square", "", &lang, &doc);
    // Each side starts where the last one ended and the fourth returns to (0, 0), so the chain is
    // closed. It runs counter-clockwise, which puts the outside on its right.
    for (auto [x1, y1, x2, y2] : {std::array{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}) {
        TGeomEntity* line =
            doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true);
        ASSERT_TRUE(contour.AddEntity(line, false, true, true));
    }
    contour.RegisterEntities();
    for (TAutoApproachData* r : {&contour.autoApproach, &contour.autoEscape}) {
        // Outside the square: lead in and out on the right, compensation
        // on the right.
        r->type = 2;
        r->normal_dir = 1;
        r->offset_side = 1;
        r->z_safe = 10;
        r->z_feed = 80;
        // The lead length: the approach comes in from Y-5 to the corner at Y0, and the escape goes
        // from Y0 back to Y-5.
        r->param = 5;
        r->feed = 200;
        r->tool_num = 3;
        r->offset_num = 7;
    }
    // One pass of 4 takes the whole depth, yet the square is run twice: first at Z0 in N130 to
    // N160, then at Z-4 in N180 to N210.
    contour.depth = 4;
    contour.depthPerPass = 4;
    // The leads are worked out from the chain and the records, so both calls come after the sides
    // are added and the fields are set, and before the translation.
    contour.CalcApproach();
    contour.CalcEscape();

    ProgEdit::TProgramEdit edit;
    edit.resize(520, 640);
    edit.show();
    QApplication::processEvents();
    ProgEdit::TProgramEditModel& model = edit.Model();
    model.SetLangDefFile(&lang);
    // Only blocks take numbers; the task markers and the section remarks do not. The 25 blocks
    // therefore run from N10 to N250 within 30 lines.
    model.BlockNumberFrom = 10;
    model.BlockNumberStep = 10;
    TNcOutput out(model, lang);
    out.verboseOutput = true;
    out.autoBlockNumbers = true;
    int done = 0;
    contour.Translate(out, done, contour.GetOutputCount());
    QApplication::processEvents();

    Lines lines;
    for (unsigned i = 0; i < model.LineCount(); ++i) lines.push_back(model.LineText(i));
    // Words that still hold are not repeated: N120 has no G1 because N110 set it, and N140 has no
    // feed because F500 stands since N130. A change to one block can therefore alter the words
    // expected in those after it.
    EXPECT_EQ(lines, (Lines{"(^Task Start: Square^)",
                            "N10 G0 Z50. ",
                            "N20 G0 X-20. Y-10. ",
                            "N30 G0 Z30. ",
                            "N40 M6 T3. ",
                            "N50 M3 S3000. ",
                            "(Auto Approach)",
                            "N60 G0 Z10. ",
                            "N70 G42 D7. ",
                            "N80 X0. ",
                            "N90 Y-5. ",
                            "N100 Z5. ",
                            "N110 G1 Z0. F80. ",
                            "N120 Y0. F200. ",
                            "(Contour Body)",
                            "N130 X10. F500. ",
                            "N140 Y10. ",
                            "N150 X0. ",
                            "N160 Y0. ",
                            "N170 Z-4. F80. ",
                            "N180 X10. F500. ",
                            "N190 Y10. ",
                            "N200 X0. ",
                            "N210 Y0. ",
                            // The lead-out turns towards the tool: the tool
                            // goes on to the middle of the first side and
                            // leaves square to it from there.
                            "N220 X5. ",
                            "(Auto Escape)",
                            "N230 Y-5. F200. ",
                            "N240 Z10. F80. ",
                            "N250 G40 ",
                            "(^Task End: Square^)"}));
    // Eight equals the four sides times the two levels.
    EXPECT_EQ(done, 8);
    EXPECT_EQ(contour.state, TTask::StateTranslated);

    // The editor finds the task by its markers.
    unsigned start = 0, end = 0;
    ASSERT_TRUE(model.FindTask("Square", start, end, 0, false));
    EXPECT_EQ(start, 0u);
    // Line indices count from zero, so the end marker, the last of 30 lines, is at 29.
    EXPECT_EQ(end, unsigned(lines.size() - 1));

    // Saves a picture of the editor only when the variable names a file; the checks above do not
    // depend on it.
    if (const char* shot = std::getenv("TORVANE_CONTOUR_SHOT")) edit.grab().save(shot);
}
