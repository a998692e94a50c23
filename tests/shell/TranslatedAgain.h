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
// names the empty program file Plate.gcd beside it.
inline std::function<void(TDrawDocument&, const TLangDefFile*, const std::function<void(std::unique_ptr<TTask>)>&)>
FourTasks(double depth = 6, double perPass = 2)
{
    return [depth, perPass](TDrawDocument& doc, const TLangDefFile* lang,
                            const std::function<void(std::unique_ptr<TTask>)>& add) {
        const std::string program = (std::filesystem::path(doc.FileName).parent_path() / "Plate.gcd").string();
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

// Each task's text once, in the list's order; the feed moves rs274 makes
// of the program are those of each task cut once (once).
inline void ExpectEachTaskOnce(const Lines& program, int once)
{
    std::vector<std::size_t> starts;
    for (const char* name : Names) {
        SCOPED_TRACE(name);
        const std::string start = std::string("(^Task Start: ") + name + "^)";
        EXPECT_EQ(handchangedmarks::Count(program, start), 1);
        EXPECT_EQ(handchangedmarks::Count(program, std::string("(^Task End: ") + name + "^)"), 1);
        starts.push_back(static_cast<std::size_t>(std::find(program.begin(), program.end(), start) - program.begin()));
    }
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_EQ(handchangedmarks::FeedMoves(program), once);
}

} // namespace translatedagain
