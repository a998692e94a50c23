#pragma once
// Every dialog that has a Help button, made on a small drawing of the
// workbench (a square contour and a pocket, with the installed tools and
// macro-programs), and the help page that each of its pages (tabs and steps)
// must show. The pages are written here as read from the help pages' titles
// and texts, not taken from the dialogs' code, so that a dialog that shows
// another dialog's page, or the contents, is caught. Some dialogs draw
// OpenGL previews: the tests run under Xvfb.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "contour/ContourTransform.h"
#include "contour/ContourTransformForm.h"
#include "contour/NewContourForm.h"
#include "contour/NextEntityForm.h"
#include "drawing/AddEntityForm.h"
#include "drawing/DisplayRangeForm.h"
#include "drawing/DisplaySettingsForm.h"
#include "drawing/DrawDocument.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/DrawOptionsForm.h"
#include "drawing/DrawingSettings.h"
#include "drawing/EditLayersForm.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/FilletOptionsForm.h"
#include "drawing/SplinePropsForm.h"
#include "drawing/ViewSettings.h"
#include "drawing/ViewSettingsForm.h"
#include "drawing/WorkpieceParamsForm.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFileForm.h"
#include "machdata/AddGroupForm.h"
#include "machdata/BrowseMacroForm.h"
#include "machdata/MacroRegForm.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/NewToolForm.h"
#include "machdata/ParamsDataModule.h"
#include "platform/HelpWindow.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/EditorOptions.h"
#include "progedit/EditorOptionsForm.h"
#include "progedit/FindForm.h"
#include "progedit/GotoForm.h"
#include "progedit/PrintOptionsForm.h"
#include "progedit/ReplaceForm.h"
#include "tasks/CodeBlock.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tasks/MeshPropsForm.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/PocketPropsForm.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedurePropsForm.h"
#include "tasks/TranslateOptions.h"
#include "tasks/TranslateOptionsForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "wizards/CuttingWizardForm.h"
#include "wizards/LangWizardForm.h"
#include "wizards/MacroWizardForm.h"

#include <QPrinter>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTabWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace helpdialogs {

// A page of a dialog and the help page it names: the tab's or step's caption
// ("" for a dialog without pages) and the page's file below the installed
// Help folder, its book's folder first.
struct HelpPage {
    const char* tab;   // "Manual approach"
    const char* file;  // "Plenwork/TransContPropsManApp.htm"
};

// A dialog of the table: the source file that makes it, how, and its pages
// in the order the dialog shows them.
struct DialogMaker {
    const char* source;  // "drawing/AddEntityForm.cpp"
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<HelpPage> pages;
};

// The tab widget of the dialog's own pages (not one of a window it owns), or nullptr.
inline QTabWidget* OwnTabs(QWidget& dialog)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        if (tabs->window() == &dialog) return tabs;
    return nullptr;
}

// A caption as the user reads it: without the '&' of its key and the colon.
inline QString Caption(QString text)
{
    text.remove(QRegularExpression("&(?!&)"));
    text = text.trimmed();
    if (text.endsWith(':')) text.chop(1);
    return text;
}

struct ContourHost : TContourPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    void ShowContour(TContour*) override {}
    void Redraw() override {}
    void ContourApplied(TContour&, bool) override {}
    void StartLocate(const TContour&, TContour*, int, bool) override {}
    const TLangDefFile* LangDef() override { return nullptr; }
};

struct TaskHost : TPocketPropsHost, TProcedurePropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    const TLangDefFile* LangDef() override { return nullptr; }
    void Redraw() override {}
    void TasksReplaced(int) override {}
    void TaskChanged(TTask&) override {}
};

class HelpDialogsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        const std::filesystem::path install = dir_.File("Install");
        std::filesystem::create_directories(install);
        for (const char* folder : {"Help", "Macros", "Params"})
            std::filesystem::copy(std::filesystem::path(TORVANE_SOURCE_DIR) / "data" / folder, install / folder,
                                  std::filesystem::copy_options::recursive);
        doc_.NewDrawing(1);
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 0, 20}, {0, 20, 0, 0}})
            lines_.push_back(doc_.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc_.Layers[0].get(), true));
        auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc_);
        for (TGeomEntity* line : lines_) contour->AppendEntity(line);
        contour->RegisterEntities();
        // Tasks with the first tool of the installed tools database, so that
        // no dialog asks to add one; the contour with an offset number of
        // its own, so that its field is open.
        contour->autoApproach.tool_num = 1;
        contour->autoApproach.offset_num = 1;
        contour_ = contour.get();
        doc_.Tasks.push_back(std::move(contour));
        // A pocket whose values OK takes, so that a value typed into one
        // field is the only one OK may refuse.
        auto pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &doc_);
        pocket->tool_num = 1;
        pocket->tool_diam = 5;
        pocket->cut_width = 50;
        pocket->safe_level = 5;
        pocket->depth = 6;
        pocket->dpp = 2;
        procedure_.toolNumber = 1;
        doc_.Tasks.push_back(std::move(pocket));
    }
    void TearDown() override
    {
        if (platform::THelpWindow* help = platform::FindHelpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WorkbenchTest::TearDown();
    }

    // The pocket as the drawing holds it now: OK in its dialog puts a new one in its place.
    TPocket& Pocket()
    {
        for (const auto& task : doc_.Tasks)
            if (auto* pocket = dynamic_cast<TPocket*>(task.get()); pocket && pocket->name == "Pocket1") return *pocket;
        throw std::logic_error("the drawing lost its pocket");
    }

    std::vector<DialogMaker> Dialogs(TMainForm& main)
    {
        TMacrosDataModule& macros = *MacrosDataModule;
        using Made = std::unique_ptr<QWidget>;
        return {
            {"langdef/LangDefFileForm.cpp", [] { return Made(new TLangDefFileForm(nullptr)); },
             {{"", "Plenwork/TransTransLDF.htm"}}},
            {"tasks/TranslateOptionsForm.cpp", [this] { return Made(new TTranslateOptionsForm(nullptr, translate_)); },
             {{"", "Plenwork/TransTaskOptions.htm"}}},
            {"tasks/PocketPropsForm.cpp", [this] { return Made(new TPocketPropsForm(nullptr, Pocket(), &taskHost_)); },
             {{"General", "Plenwork/TransPockPropsGen.htm"}, {"Contents", "Plenwork/TransPockPropsCont.htm"}}},
            {"tasks/ProcedurePropsForm.cpp",
             [this] { return Made(new TProcedurePropsForm(nullptr, procedure_, &taskHost_)); },
             {{"General", "Plenwork/TransProcPropsGen.htm"},
              {"Procedure Parameters", "Plenwork/TransProcPropsParams.htm"}}},
            {"tasks/CodeBlockPropsForm.cpp",
             [this] { return Made(new TCodeBlockPropsForm(nullptr, block_, {{&doc_.Tasks, nullptr, nullptr}, {}})); },
             {{"", "Plenwork/TransCBProps.htm"}}},
            {"tasks/MeshPropsForm.cpp",
             [this] { return Made(new TMeshPropsForm(nullptr, mesh_, {&doc_.Tasks, nullptr, nullptr})); },
             {{"", "Plenwork/TransMeshProps.htm"}}},
            {"machdata/BrowseMacroForm.cpp", [&] { return Made(new TBrowseMacroForm(nullptr, macros, main)); },
             {{"", "Plenwork/ProgBrowseMacro.htm"}}},
            {"machdata/NewToolForm.cpp", [] { return Made(new TNewToolForm(nullptr, ParamsDataModule)); },
             {{"", "Plenwork/ParamTools.htm"}}},
            {"machdata/AddGroupForm.cpp", [&] { return Made(new TAddGroupForm(nullptr, macros)); },
             {{"", "Plenwork/ProgAddGroup.htm"}}},
            // The program editor's book "vedidide.chm" stands in the workbench's folder.
            {"machdata/MacroRegForm.cpp", [&] { return Made(new TMacroRegForm(nullptr, macros, main)); },
             {{"", "Plenwork/PE Registering Custom Macro.htm"}}},
            {"progedit/FindForm.cpp", [] { return Made(new ProgEdit::TFindForm(nullptr, "G01")); },
             {{"", "Plenwork/ProgFind.htm"}}},
            {"progedit/ReplaceForm.cpp", [] { return Made(new ProgEdit::TReplaceForm(nullptr, "G01")); },
             {{"", "Plenwork/ProgReplace.htm"}}},
            {"progedit/GotoForm.cpp", [] { return Made(new ProgEdit::TGotoForm(nullptr, 100)); },
             {{"", "Plenwork/ProgGoto.htm"}}},
            {"progedit/BlockNumbersForm.cpp", [] { return Made(new ProgEdit::TBlockNumbersForm(nullptr)); },
             {{"", "Plenwork/ProgAddNumbers.htm"}}},
            {"progedit/PrintOptionsForm.cpp", [this] { return Made(new ProgEdit::TPrintOptionsForm(nullptr, printer_)); },
             {{"", "Plenwork/ProgFilePrint.htm"}}},
            {"progedit/EditorOptionsForm.cpp",
             [this] { return Made(new ProgEdit::TEditorOptionsForm(nullptr, editorOptions_, nullptr)); },
             {{"Editor", "Plenwork/ProgOptionsEditor.htm"}, {"Colors", "Plenwork/ProgOptionsColors.htm"}}},
            // With the first line type chosen, so that its fields are open.
            {"drawing/EditLinetypesForm.cpp",
             [this] {
                 auto form = std::make_unique<TEditLinetypesForm>(nullptr, doc_);
                 form->LinetypeListView->setCurrentItem(form->LinetypeListView->topLevelItem(0));
                 return Made(form.release());
             },
             {{"", "Plenwork/DrawModifyLinetype.htm"}}},
            {"drawing/AddEntityForm.cpp", [] { return Made(new TAddEntityForm(nullptr)); },
             {{"", "Plenwork/DrawModifyAdd.htm"}}},
            // Drawing Limits and Display Range share one page.
            {"drawing/DrawLimitForm.cpp", [this] { return Made(new TDrawLimitForm(nullptr, doc_)); },
             {{"", "Plenwork/DrawDisplayLimits.htm"}}},
            {"drawing/DisplayRangeForm.cpp", [this] { return Made(new TDisplayRangeForm(nullptr, &range_)); },
             {{"", "Plenwork/DrawDisplayLimits.htm"}}},
            {"drawing/DisplaySettingsForm.cpp",
             [this] { return Made(new TDisplaySettingsForm(nullptr, &displaySettings_, true)); },
             {{"", "Plenwork/DrawDisplaySet.htm"}}},
            {"drawing/ViewSettingsForm.cpp", [] { return Made(new TViewSettingsForm(nullptr, false)); },
             {{"Display", "Plenwork/DrawDisplayView.htm"},
              {"Rotation", "Plenwork/DrawDisplayView.htm"},
              {"Scale", "Plenwork/DrawDisplayView.htm"}}},
            {"drawing/SplinePropsForm.cpp",
             [this] { return Made(new TSplinePropsForm(nullptr, spline_, &doc_, "0", false)); },
             {{"", "Plenwork/DrawModifySpline.htm"}}},
            {"drawing/FilletOptionsForm.cpp",
             [this] { return Made(new TFilletOptionsForm(nullptr, true, "0", &doc_, filletValue_)); },
             {{"", "Plenwork/DrawModifyFillet.htm"}}},
            {"drawing/FilletOptionsForm.cpp",
             [this] { return Made(new TFilletOptionsForm(nullptr, false, "0", &doc_, filletValue_)); },
             {{"", "Plenwork/DrawModifyChamfer.htm"}}},
            {"drawing/DrawOptionsForm.cpp",
             [this] { return Made(new TDrawOptionsForm(nullptr, drawingOptions_, drawingColors_, &doc_)); },
             {{"Display", "Plenwork/DrawOptions.htm"}, {"Colors", "Plenwork/DrawOptions.htm"}}},
            {"drawing/WorkpieceParamsForm.cpp",
             [this] { return Made(new TWorkpieceParamsForm(nullptr, doc_, autoDisplay_)); },
             {{"", "Plenwork/TransInitSet.htm"}}},
            {"drawing/EditLayersForm.cpp", [this] { return Made(new TEditLayersForm(nullptr, doc_)); },
             {{"", "Plenwork/DrawModifyLayers.htm"}}},
            {"contour/ContourTransformForm.cpp",
             [this] { return Made(new TContourTransformForm(nullptr, transform_, doc_, "0", false)); },
             {{"", "Plenwork/DrawModifyTransform.htm"}}},
            {"contour/NextEntityForm.cpp",
             [this] {
                 return Made(new TNextEntityForm(nullptr, {lines_.front()}, [](TGeomEntity*, bool) {}));
             },
             {{"", "Plenwork/DrawSelectAuto.htm"}}},
            {"contour/ContourPropsForm.cpp",
             [this] {
                 auto form = std::make_unique<TContourPropsForm>(nullptr, &contourHost_);
                 form->SetContour(contour_);
                 return Made(form.release());
             },
             {{"General", "Plenwork/TransContPropsGen.htm"},
              {"Manual approach", "Plenwork/TransContPropsManApp.htm"},
              {"Auto approach", "Plenwork/TransContPropsAutoApp.htm"},
              {"Auto escape", "Plenwork/TransContPropsAutoEsc.htm"},
              {"Manual escape", "Plenwork/TransContPropsManEsc.htm"},
              {"Technologic commands", "Plenwork/TransContPropsTech.htm"}}},
            {"contour/NewContourForm.cpp", [this] { return Made(new TNewContourForm(nullptr, doc_.Tasks)); },
             {{"", "Plenwork/TransContNew.htm"}}},
            {"wizards/CuttingWizardForm.cpp", [&] { return Made(new TCuttingWizardForm(main, nullptr, &cutCond_)); },
             {{"General", "Plenwork/ProgCutWizard1.htm"},
              {"Tool", "Plenwork/ProgCutWizard2.htm"},
              {"Machining", "Plenwork/ProgCutWizard3.htm"},
              {"Machine", "Plenwork/ProgCutWizard4.htm"},
              {"Finish", "Plenwork/ProgCutWizard5.htm"}}},
            {"wizards/MacroWizardForm.cpp", [&] { return Made(new TMacroWizardForm(main, macros, nullptr)); },
             {{"", "Plenwork/ProgMacroWizard.htm"}}},
            {"wizards/LangWizardForm.cpp", [&] { return Made(new TLangWizardForm(main, nullptr)); },
             {{"G-Codes", "Plenwork/ProgLangWizardGM.htm"},
              {"M-Codes", "Plenwork/ProgLangWizardGM.htm"},
              {"Keywords", "Plenwork/ProgLangWizardKeywords.htm"}}},
        };
    }

    TDrawDocument doc_;
    std::vector<TGeomEntity*> lines_;
    TContour* contour_ = nullptr;
    Plenwork::TProcedure procedure_{"Procedure1", "", &doc_, nullptr};
    TCodeBlock block_{"CodeBlock1", ""};
    TMeshTask mesh_{"Mesh1", "", nullptr, &doc_};
    ContourHost contourHost_;
    TaskHost taskHost_;
    TTranslateOptions translate_;
    QPrinter printer_;
    TEditorOptionsStruct editorOptions_;
    TDisplaySettings displaySettings_;
    TViewportRange range_;
    TSplineProperties spline_;
    TTransform transform_;
    TDrawingOptions drawingOptions_;
    TDrawingColors drawingColors_;
    double filletValue_ = 2;
    bool autoDisplay_ = false;
    TCutCond cutCond_;
};

} // namespace helpdialogs
