#pragma once
// A drawing with its task list and program, translated through the task
// list in the bundled ISO dialect: the initial point at (10, 20, 100), the
// safety level as the test gives it.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "tasks/Procedure.h"
#include "tasks/TaskList.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tasklisttest {

struct IsoWorkbench {
    explicit IsoWorkbench(double safetyLevel)
    {
        host.lang = TLangDefFile(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        EXPECT_TRUE(host.lang.Load(nullptr));
        host.editor.SetLangDefFile(&host.lang);
        host.drawing.NewDrawing(1);
        host.drawing.InitialPoint = TPointEx(10, 20, 100);
        host.drawing.SafetyLevel = safetyLevel;
        list.SetTasks(&host.drawing.Tasks, -1);
    }
    // A procedure of these values at the end of the task list; tool -1
    // changes no tool, spindle 0 starts none.
    Plenwork::TProcedure& AddProcedure(const std::string& name, int number, std::vector<double> values, int tool = -1,
                                       double spindle = 0)
    {
        auto p = std::make_unique<Plenwork::TProcedure>(name, "", &host.drawing, &host.lang);
        p->procedureNumber = static_cast<int8_t>(number);
        p->SetParams(std::move(values));
        p->toolNumber = tool;
        p->cutCond.spindle = spindle;
        Plenwork::TProcedure& added = *p;
        list.AddTask(std::move(p), -1);
        return added;
    }
    void TranslateTask(int row)
    {
        rows.selected = row;
        list.TranslateTask();
    }
    Lines Text() const { return progedit_test::LinesOf(host.editor); }
    // The task's lines, markers included; empty when it is not in the text.
    Lines TaskText(const std::string& name) const
    {
        const Lines text = Text();
        const auto start = std::find(text.begin(), text.end(), "(^Task Start: " + name + "^)");
        const auto end = std::find(start, text.end(), "(^Task End: " + name + "^)");
        return end == text.end() ? Lines{} : Lines(start, end + 1);
    }
    std::string Program() const
    {
        std::string text;
        for (const std::string& line : Text()) text += line + "\r\n";
        return text;
    }

    Host host;
    Rows rows;
    TTaskList list{rows, &host};
};

} // namespace tasklisttest
