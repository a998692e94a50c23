// Every Help button of every dialog opens a help page that is there. Each
// dialog that makes a Help button is made here on the workbench's data, and
// its Help button is pressed on each of its pages (tabs and steps). A dialog
// whose source makes a Help button and is missing from the table fails the
// test, so that a new dialog cannot slip past it. Some dialogs draw OpenGL
// previews: the test runs under Xvfb.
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
#include "drawing/VertexTree.h"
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
#include "platform/HelpKey.h"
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
#include "tests/platform/SourceTree.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "wizards/CuttingWizardForm.h"
#include "wizards/LangWizardForm.h"
#include "wizards/MacroWizardForm.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A dialog of the table: the source file that makes it, and how.
struct DialogMaker {
    const char* source;  // "drawing/AddEntityForm.cpp"
    std::function<std::unique_ptr<QWidget>()> make;
};

// The source files whose dialogs make a Help button: those that make one
// themselves, and those that take the button row of a shared maker.
std::set<std::string> SourcesWithHelpButtons()
{
    static const std::set<std::string> makers{"platform/BitmapButtons.cpp", "platform/HelpKey.cpp",
                                              "progedit/SearchFormParts.cpp", "tasks/TaskPropsSteps.cpp"};
    std::set<std::string> sources;
    for (const fs::path& file : testsupport::ProgramSourceFiles()) {
        if (file.extension() != ".cpp") continue;
        const std::string text = testsupport::TempDir::Read(file.string());
        const bool own = text.find("ButtonKind::Help") != std::string::npos ||
                         text.find("MarkHelpButton(") != std::string::npos;
        const bool shared = text.find("Buttons.Create(") != std::string::npos ||
                            text.find("parts_.AddButtons(") != std::string::npos;
        const std::string name = fs::relative(file, TORVANE_SOURCE_DIR).generic_string();
        if ((own || shared) && !makers.contains(name)) sources.insert(name);
    }
    return sources;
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

class DialogHelpButtonsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        const fs::path install = dir_.File("Install");
        fs::create_directories(install);
        for (const char* folder : {"Help", "Macros", "Params"})
            fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data" / folder, install / folder, fs::copy_options::recursive);
        doc_.NewDrawing(1);
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 0, 20}, {0, 20, 0, 0}})
            lines_.push_back(doc_.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc_.Layers[0].get(), true));
        for (TGeomEntity* line : lines_) tree_.AddEntity(line);
        auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc_);
        for (TGeomEntity* line : lines_) contour->AppendEntity(line);
        contour->RegisterEntities();
        // Tasks with the first tool of the installed tools database, so that
        // no dialog asks to add one.
        contour->autoApproach.tool_num = 1;
        contour_ = contour.get();
        doc_.Tasks.push_back(std::move(contour));
        auto pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &doc_);
        pocket->tool_num = 1;
        procedure_.toolNumber = 1;
        pocket_ = pocket.get();
        doc_.Tasks.push_back(std::move(pocket));
    }
    void TearDown() override
    {
        if (platform::THelpWindow* help = platform::FindHelpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WorkbenchTest::TearDown();
    }

    std::vector<DialogMaker> Dialogs(TMainForm& main)
    {
        TMacrosDataModule& macros = *MacrosDataModule;
        using Made = std::unique_ptr<QWidget>;
        return {
            {"langdef/LangDefFileForm.cpp", [] { return Made(new TLangDefFileForm(nullptr)); }},
            {"tasks/TranslateOptionsForm.cpp", [this] { return Made(new TTranslateOptionsForm(nullptr, translate_)); }},
            {"tasks/PocketPropsForm.cpp", [this] { return Made(new TPocketPropsForm(nullptr, *pocket_, &taskHost_)); }},
            {"tasks/ProcedurePropsForm.cpp",
             [this] { return Made(new TProcedurePropsForm(nullptr, procedure_, &taskHost_)); }},
            {"tasks/CodeBlockPropsForm.cpp",
             [this] { return Made(new TCodeBlockPropsForm(nullptr, block_, {{&doc_.Tasks, nullptr, nullptr}, {}})); }},
            {"tasks/MeshPropsForm.cpp",
             [this] { return Made(new TMeshPropsForm(nullptr, mesh_, {&doc_.Tasks, nullptr, nullptr})); }},
            {"machdata/BrowseMacroForm.cpp", [&] { return Made(new TBrowseMacroForm(nullptr, macros, main)); }},
            {"machdata/NewToolForm.cpp", [] { return Made(new TNewToolForm(nullptr, ParamsDataModule)); }},
            {"machdata/AddGroupForm.cpp", [&] { return Made(new TAddGroupForm(nullptr, macros)); }},
            {"machdata/MacroRegForm.cpp", [&] { return Made(new TMacroRegForm(nullptr, macros, main)); }},
            {"progedit/FindForm.cpp", [] { return Made(new ProgEdit::TFindForm(nullptr, "G01")); }},
            {"progedit/ReplaceForm.cpp", [] { return Made(new ProgEdit::TReplaceForm(nullptr, "G01")); }},
            {"progedit/GotoForm.cpp", [] { return Made(new ProgEdit::TGotoForm(nullptr, 100)); }},
            {"progedit/BlockNumbersForm.cpp", [] { return Made(new ProgEdit::TBlockNumbersForm(nullptr)); }},
            {"progedit/PrintOptionsForm.cpp", [this] { return Made(new ProgEdit::TPrintOptionsForm(nullptr, printer_)); }},
            {"progedit/EditorOptionsForm.cpp",
             [this] { return Made(new ProgEdit::TEditorOptionsForm(nullptr, editorOptions_, nullptr)); }},
            {"drawing/EditLinetypesForm.cpp", [this] { return Made(new TEditLinetypesForm(nullptr, doc_)); }},
            {"drawing/AddEntityForm.cpp", [] { return Made(new TAddEntityForm(nullptr)); }},
            {"drawing/DrawLimitForm.cpp", [this] { return Made(new TDrawLimitForm(nullptr, doc_)); }},
            {"drawing/DisplaySettingsForm.cpp",
             [this] { return Made(new TDisplaySettingsForm(nullptr, &displaySettings_, true)); }},
            {"drawing/ViewSettingsForm.cpp", [] { return Made(new TViewSettingsForm(nullptr, false)); }},
            {"drawing/SplinePropsForm.cpp",
             [this] { return Made(new TSplinePropsForm(nullptr, spline_, &doc_, "0", false)); }},
            {"drawing/DisplayRangeForm.cpp", [this] { return Made(new TDisplayRangeForm(nullptr, &range_)); }},
            {"drawing/FilletOptionsForm.cpp",
             [this] { return Made(new TFilletOptionsForm(nullptr, true, "0", &doc_, filletValue_)); }},
            {"drawing/DrawOptionsForm.cpp",
             [this] { return Made(new TDrawOptionsForm(nullptr, drawingOptions_, drawingColors_, &doc_)); }},
            {"drawing/WorkpieceParamsForm.cpp",
             [this] { return Made(new TWorkpieceParamsForm(nullptr, doc_, autoDisplay_)); }},
            {"drawing/EditLayersForm.cpp", [this] { return Made(new TEditLayersForm(nullptr, doc_)); }},
            {"contour/ContourTransformForm.cpp",
             [this] { return Made(new TContourTransformForm(nullptr, transform_, doc_, "0", false)); }},
            {"contour/NextEntityForm.cpp",
             [this] {
                 return Made(new TNextEntityForm(nullptr, *tree_.FindVertex(TPointEx(0, 0, 0)), lines_.back(),
                                                 [](TGeomEntity*, bool) {}));
             }},
            {"contour/ContourPropsForm.cpp",
             [this] {
                 auto form = std::make_unique<TContourPropsForm>(nullptr, &contourHost_);
                 form->SetContour(contour_);
                 return Made(form.release());
             }},
            {"contour/NewContourForm.cpp", [this] { return Made(new TNewContourForm(nullptr, doc_.Tasks)); }},
            {"wizards/CuttingWizardForm.cpp", [&] { return Made(new TCuttingWizardForm(main, nullptr, &cutCond_)); }},
            {"wizards/MacroWizardForm.cpp", [&] { return Made(new TMacroWizardForm(main, macros, nullptr)); }},
            {"wizards/LangWizardForm.cpp", [&] { return Made(new TLangWizardForm(main, nullptr)); }},
        };
    }

    TDrawDocument doc_;
    std::vector<TGeomEntity*> lines_;
    TVertexTree tree_;
    TContour* contour_ = nullptr;
    TPocket* pocket_ = nullptr;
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

} // namespace

TEST_F(DialogHelpButtonsTest, EveryHelpButtonOpensAPageThatIsThere)
{
    TMainForm& main = Start();
    testsupport::MessageScript messages;
    // A dialog that one of them would open on its own is no help's: closed.
    const auto unexpected = testsupport::OnEachModal<QDialog>([](QDialog& d) {
        ADD_FAILURE() << "a dialog opened: " << d.windowTitle().toStdString();
        d.reject();
    });
    const std::vector<DialogMaker> dialogs = Dialogs(main);

    std::set<std::string> covered;
    for (const DialogMaker& maker : dialogs) covered.insert(maker.source);
    for (const std::string& source : SourcesWithHelpButtons())
        EXPECT_TRUE(covered.contains(source)) << source << " makes a Help button that this test does not press";

    const fs::path help = fs::path(dir_.File("Install")) / "Help";
    int pressed = 0;
    for (const DialogMaker& maker : dialogs) {
        SCOPED_TRACE(maker.source);
        std::unique_ptr<QWidget> dialog = maker.make();
        dialog->show();
        QApplication::processEvents();
        // Each page of a dialog with pages may name its own page.
        std::vector<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs, i});
        std::set<std::string> shown;
        for (const auto& [tabs, index] : pages) {
            if (tabs) tabs->setCurrentIndex(index);
            QApplication::processEvents();
            QAbstractButton* button = platform::HelpButtonOf(dialog.get());
            ASSERT_NE(button, nullptr) << "no Help button that can be pressed";
            // What the dialog asked on opening (a missing tool) is not the help's.
            messages.Clear();
            button->click();
            ++pressed;
            QApplication::processEvents();
            ASSERT_TRUE(messages.Requests().empty()) << messages.Requests().front().text;
            platform::THelpWindow* window = platform::FindHelpWindow();
            ASSERT_NE(window, nullptr);
            const fs::path page = window->Page().toLocalFile().toStdString();
            EXPECT_TRUE(fs::is_regular_file(page)) << page;
            EXPECT_EQ(page.parent_path().parent_path(), help) << page;
            EXPECT_FALSE(window->Browser->toPlainText().contains("Missing page")) << page;
            shown.insert(page.filename().string());
            // Beside the dialog, not over it, where the screen leaves room beside it.
            const QRect area = dialog->screen()->availableGeometry();
            const QRect asking = dialog->frameGeometry();
            const bool room = asking.left() - area.left() >= 380 || area.right() - asking.right() >= 380;
            if (room) {
                EXPECT_FALSE(window->frameGeometry().intersects(asking))
                    << "the help covers the dialog: " << window->frameGeometry().x() << "," << window->frameGeometry().y();
            }
            // With TORVANE_TEST_SHOTS=DIR: the screen with the dialog and its help beside it.
            if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"); shots && !tabs)
                window->screen()->grabWindow(0).save(QString::fromStdString(
                    std::string(shots) + "/help-beside-" + fs::path(maker.source).stem().string() + ".png"));
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(shown.empty());
        dialog->close();
    }
    // Every dialog, and the pages of those with pages.
    EXPECT_GT(pressed, static_cast<int>(dialogs.size()) + 15);
    Finish();
}
