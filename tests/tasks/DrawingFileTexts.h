#pragma once
// Drawings saved into drawing files and read from them as the workbench does,
// writing into one program without windows: Plate's tasks (Start, Square,
// Pocket1, Stop), the questions a translation asks, the program's lines.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/DrawingFileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/tasks/SharedProgramDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace drawingfiletexts {

using sharedtexts::Drawing;
using Lines = std::vector<std::string>;

class DrawingFileTexts : public testing::Test {
protected:
    DrawingFileTexts()
    {
        program.SetLangDefFile(&lang);
        program.SetClipboard(&clipboard);
        progedit_test::SetLines(program, frame);
    }

    // Plate's tasks: Start, Square, Pocket1 and Stop.
    void PlateTasks(Drawing& plate, const std::string& speed = "1000")
    {
        plate.Block("Start", {"G90", "M03 S" + speed});
        plate.Block("Square", {"G01 X10. Y0. F300", "G01 X10. Y10."});
        plate.Block("Pocket1", {"G01 Z-2.", "G01 X5. Y5."});
        plate.Block("Stop", {"M05"});
    }
    // A new drawing of Plate's tasks saved as file, translated into the
    // program.
    std::unique_ptr<Drawing> SavedPlate(const std::string& file)
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        auto plate = std::make_unique<Drawing>(file, program, lang);
        plate->document.NewDrawing(1);
        plate->document.FileName = file;
        plate->document.Untitled = false;
        PlateTasks(*plate);
        plate->list.TranslateAllTasks();
        plate->Save();
        return plate;
    }
    std::unique_ptr<Drawing> Read(const std::string& file) { return Drawing::Read(file, program, lang); }

    Lines Text() const { return progedit_test::LinesOf(program); }
    long Count(const std::string& line) const
    {
        const Lines text = Text();
        return std::count(text.begin(), text.end(), line);
    }
    bool Holds(const Lines& part) const
    {
        const Lines text = Text();
        return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
    }
    // A code block's text: its lines, then the frame's empty line.
    static Lines TextOf(const std::string& name, const Lines& body)
    {
        Lines text = {"(^Task Start: " + name + "^)"};
        text.insert(text.end(), body.begin(), body.end());
        text.push_back("");
        text.push_back("(^Task End: " + name + "^)");
        return text;
    }
    // The question of another drawing's texts under these names.
    static std::string OthersTexts(const std::vector<std::string>& names, const std::string& writer)
    {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") +
                    platform::Format(platform::LoadStr(1547).c_str(), name.c_str(), writer.c_str());
        return platform::Format(platform::LoadStr(1546).c_str(), list.c_str());
    }
    // The task at the row renamed in the task list.
    void Rename(Drawing& drawing, int row, const std::string& name)
    {
        TTask& task = *drawing.document.Tasks[static_cast<std::size_t>(row)];
        const std::string old = task.name;
        task.name = name;
        WorkForDrawing(program, &drawing.document);
        RenameTaskText(program, drawing.document.Tasks, old, name);
    }

    testsupport::TempDir dir;
    TLangDefFile lang;
    progedit_test::FakeClipboard clipboard;
    ProgEdit::TProgramEditModel program;
    const Lines frame = {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90",
                         "G21", "(^End of Initial Settings^)", "M30"};
};


} // namespace drawingfiletexts
