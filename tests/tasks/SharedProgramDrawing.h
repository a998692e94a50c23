#pragma once
// One drawing's task list on a program that drawings share, without windows:
// the drawing made here, or read from its drawing file as the workbench
// opens it, and saved into it as the workbench saves it.
#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskList.h"
#include "tasks/TranslateOptions.h"
#include "tests/tasks/TaskListFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sharedtexts {

class Drawing : public TTaskListHost {
public:
    Drawing(const std::string& file, ProgEdit::TProgramEditModel& program, const TLangDefFile& lang)
        : program_(program), lang_(lang)
    {
        document.FileName = file;
        list.SetTasks(&document.Tasks, -1);
    }
    ~Drawing() { list.SetTasks(nullptr, -1); }

    // The drawing read from its drawing file or DXF file.
    static std::unique_ptr<Drawing> Read(const std::string& file, ProgEdit::TProgramEditModel& program,
                                         const TLangDefFile& lang)
    {
        auto drawing = std::make_unique<Drawing>(file, program, lang);
        TDrawDocument& document = drawing->document;
        document.Untitled = false;
        if (file.size() > 4 && file.substr(file.size() - 4) == ".dxf") {
            TDxfParser parser(document, file);
            if (parser.ReadFile() != 0) throw std::runtime_error("cannot read " + file);
        } else {
            TQrxParser parser(document, file, &lang);
            if (!parser.Parse()) throw std::runtime_error("cannot read " + file);
        }
        document.SetModified(false);
        drawing->list.SetTasks(&document.Tasks, -1);
        return drawing;
    }
    // Saved into its drawing file.
    void Save()
    {
        std::string error;
        if (!SaveQrxDrawing(document, error)) throw std::runtime_error(error);
    }

    void Block(const std::string& name, std::vector<std::string> lines)
    {
        auto block = std::make_unique<TCodeBlock>(name, "", &lang_);
        block->lines = std::move(lines);
        list.AddTask(std::move(block), -1);
    }
    void Blocks(const std::string& name, int count)
    {
        list.AddTask(std::make_unique<tasklisttest::BlockTask>(name, count), -1);
    }
    void Translate(int row)
    {
        rows.selected = row;
        list.TranslateTask();
    }

    TDrawDocument* GetActiveDrawing() override { return &document; }
    ProgEdit::TProgramEditModel* GetActiveEditor() override { return &program_; }
    void OpenProgramForTranslation() override {}
    void OpenNamedProgram() override {}
    const TLangDefFile& LangDef() override { return lang_; }
    const TTranslateOptions& TaskOptions() override { return options_; }
    bool AutoBlockNumbers() override { return false; }
    void SetProgress(int) override {}
    std::vector<const TDrawDocument*> OpenDrawings() override { return openDrawings; }

    TDrawDocument document;
    // The drawings open beside this one in the workbench.
    std::vector<const TDrawDocument*> openDrawings;
    tasklisttest::Rows rows;
    TTaskList list{rows, this};

private:
    ProgEdit::TProgramEditModel& program_;
    const TLangDefFile& lang_;
    TTranslateOptions options_;
};

} // namespace sharedtexts
