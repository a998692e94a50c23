#pragma once
// A drawing translated into its empty program, the program saved and the
// drawing closed without saving, so that it opens again knowing nothing of
// its translation: its tasks (code block Start, the square contour Square 6
// deep in three passes, the pocket Pocket1, code block Stop) translated again,
// one of them changed. For the tests that carry it out without windows and
// on the workbench: the drawing, the change, and the program as it should
// end.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "tasks/CodeBlock.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/HandChangedMarks.h"
#include "tests/shell/SampleTasks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace translatedagain {

using Lines = std::vector<std::string>;

inline const char* const Names[] = {"Start", "Square", "Pocket1", "Stop"};

// The four tasks; the square depth deep in passes of perPass. The drawing
// names the empty program file programFile (Plate.gcd beside the drawing
// when empty); Stop ends the program.
inline std::function<void(TDrawDocument&, const TLangDefFile*, const std::function<void(std::unique_ptr<TTask>)>&)>
FourTasks(double depth = 6, double perPass = 2, const std::string& programFile = {})
{
    return [depth, perPass, programFile](TDrawDocument& doc, const TLangDefFile* lang,
                                         const std::function<void(std::unique_ptr<TTask>)>& add) {
        const std::string program =
            programFile.empty() ? (std::filesystem::path(doc.FileName).parent_path() / "Plate.gcd").string()
                                : programFile;
        std::ofstream(program, std::ios::binary).flush();
        doc.ProgramFileName = program;
        auto start = std::make_unique<TCodeBlock>("Start", "", lang);
        start->lines = {"G90 M03 S1000"};
        add(std::move(start));
        contourdrawings::Builder contours(doc);
        add(contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal,
                           contourdrawings::CompOff, depth, perPass},
                          lang, "Square"));
        add(sampletasks::Pocket(doc, lang, "Pocket1"));
        auto stop = std::make_unique<TCodeBlock>("Stop", "", lang);
        stop->lines = {"G00 Z50.", "M05", "M30"};
        add(std::move(stop));
    };
}

// Each task's text once, in the list's order, and no other; the feed moves
// rs274 makes of the program are those of each task cut once (once; -1:
// the program runs).
inline void ExpectEachTaskOnce(const Lines& program, int once)
{
    EXPECT_EQ(std::count_if(program.begin(), program.end(),
                            [](const std::string& line) { return line.rfind("(^Task Start: ", 0) == 0; }),
              4);
    std::vector<std::size_t> starts;
    for (const char* name : Names) {
        SCOPED_TRACE(name);
        const std::string start = std::string("(^Task Start: ") + name + "^)";
        EXPECT_EQ(handchangedmarks::Count(program, start), 1);
        EXPECT_EQ(handchangedmarks::Count(program, std::string("(^Task End: ") + name + "^)"), 1);
        starts.push_back(static_cast<std::size_t>(std::find(program.begin(), program.end(), start) - program.begin()));
    }
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    const int moves = handchangedmarks::FeedMoves(program);
    if (once >= 0) {
        EXPECT_EQ(moves, once);
    }
}

// The lines of the task's text between its markers.
inline Lines Body(const Lines& program, const std::string& name)
{
    const auto start = std::find(program.begin(), program.end(), "(^Task Start: " + name + "^)");
    const auto end = std::find(start, program.end(), "(^Task End: " + name + "^)");
    return start == program.end() || end == program.end() ? Lines() : Lines(start + 1, end);
}

} // namespace translatedagain
