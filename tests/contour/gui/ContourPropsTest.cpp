// The contour properties dialog on a square contour of a drawing, with a
// host of the test's own standing in for the drawing window.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "contour/ContourRowPictures.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "geometry/TechCommand.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CuttingWizardRunner.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ScriptedCuttingWizard.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/support/WholeText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::MessageScript;
using Texts = std::vector<std::string>;

namespace {

struct Host : TContourPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return editor; }
    void ShowContour(TContour* contour) override { shown = contour; }
    void Redraw() override { ++redraws; }
    void ContourApplied(TContour&, bool row) override
    {
        ++applied;
        rows += row ? 1 : 0;
    }
    void StartLocate(const TContour& work, TContour* real, int index, bool approach) override
    {
        parked = std::make_unique<TContour>("", "", lang, work.drawing);
        parked->Assign(work, false);
        locateTask = real;
        locateIndex = index;
        locateApproach = approach;
    }
    const TLangDefFile* LangDef() override { return lang; }
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }

    const TLangDefFile* lang = nullptr;
    TCuttingWizardRunner* wizard = nullptr;
    ProgEdit::TProgramEditModel* editor = nullptr;
    TContour* shown = nullptr;
    int redraws = 0, applied = 0, rows = 0;
    std::unique_ptr<TContour> parked;
    TContour* locateTask = nullptr;
    int locateIndex = -2;
    bool locateApproach = false;
};

class ContourProps : public ::testing::Test {
protected:
    ContourProps()
    {
        lang.DefaultFeed = 500;
        host.lang = &lang;
        doc.NewDrawing(1);
        auto square = std::make_unique<TContour>("Contour1", "Outline", &lang, &doc);
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 0, 20}, {0, 20, 0, 0}})
            EXPECT_TRUE(square->AddEntity(
                doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true), false,
                true, true));
        square->RegisterEntities();
        square->depth = 4;
        square->depthPerPass = 2;
        square->cutCond.feed = 250;
        square->cutCond.spindle = 1200;
        square->autoApproach = {1, 10, 0, 100, 4, 0, 150, 0, 3, 7};
        square->autoEscape = {1, 10, 0, 100, 4, 0, 150, 0, 3, 7};
        contour = square.get();
        doc.Tasks.push_back(std::move(square));
        doc.Tasks.push_back(std::make_unique<TContour>("Other", "", &lang, &doc));
    }
    // A dialog on the contour, shown.
    std::unique_ptr<TContourPropsForm> Open()
    {
        auto form = std::make_unique<TContourPropsForm>(nullptr, &host);
        form->SetContour(contour);
        form->show();
        EXPECT_TRUE(testsupport::WaitActive(*form));
        return form;
    }
    // The messages that pressing the button shows.
    static Texts Press(QAbstractButton* button, std::vector<int> answers = {})
    {
        MessageScript messages(std::move(answers));
        button->click();
        QApplication::processEvents();
        return messages.Texts();
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    const TTechCommandArray& Commands(int element) const
    {
        return *contour->GetElement(element)->GetTechCommands(contour);
    }

    TLangDefFile lang;
    TDrawDocument doc;
    TContour* contour = nullptr;
    Host host;
};

} // namespace

TEST_F(ContourProps, LoadsEveryPageAndShowsTheWorkingCopy)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Contour Properties");
    EXPECT_EQ(form->PageControl->currentWidget(), form->GeneralTabSheet);
    QStringList tabs;
    for (int i = 0; i < form->PageControl->count(); ++i) tabs << form->PageControl->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"General", "Manual approach", "Auto approach", "Auto escape", "Manual escape",
                                 "Technologic commands"}));
    EXPECT_EQ(form->ContourNameEdit->text(), "Contour1");
    EXPECT_EQ(form->ContourDescriptEdit->text(), "Outline");
    EXPECT_EQ(form->ContourDepthEdit->text(), "4");
    EXPECT_EQ(form->DepthPerPassEdit->text(), "2");
    EXPECT_EQ(form->DefaultFeedEdit->text(), "250");
    EXPECT_EQ(form->DefaultSpindleEdit->text(), "1200");
    EXPECT_FALSE(form->CuttingWizardButton->isEnabled());
    EXPECT_EQ(form->AutoAppTypeListBox->currentRow(), 1);
    EXPECT_EQ(form->AutoAppParamLabel->text(), "Tangent &length:");
    EXPECT_EQ(form->AutoAppOffsetNumberEdit->text(), "7");
    EXPECT_TRUE(form->AutoAppOffsetCheckBox->isChecked());
    EXPECT_EQ(host.shown, form->WorkContour.get());
    EXPECT_TRUE(form->WorkContour->GetElement(0)->highlighted);
    // Closing gives the drawing its contour back, without the highlight.
    form->reject();
    EXPECT_EQ(host.shown, contour);
    EXPECT_EQ(host.applied, 0);
}

TEST_F(ContourProps, GeneralPageChecksAndStores)
{
    struct Case {
        const char* name;
        QString depth, pass, feed, spindle;
        Texts messages;
        bool closes;
    };
    const std::string positive = platform::LoadStr(274);
    const Case cases[] = {
        {"depth 0, pass 0", "0", "0", "250", "1200", {}, true},
        {"depth 5, pass 0", "5", "0", "250", "1200", {positive}, false},
        {"pass -1", "0", "-1", "250", "1200", {positive}, false},
        {"depth -1", "-1", "1", "250", "1200", {positive}, false},
        {"feed -3", "4", "2", "-3", "1200", {positive}, false},
        {"no number", "x", "2", "250", "1200", {"'x' is not a valid floating point value"}, false},
        {"spindle ccw", "4", "2", "250", "-800", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Open();
        form->ContourDepthEdit->setText(c.depth);
        form->DepthPerPassEdit->setText(c.pass);
        form->DefaultFeedEdit->setText(c.feed);
        form->DefaultSpindleEdit->setText(c.spindle);
        EXPECT_EQ(Press(form->OkBtn), c.messages);
        EXPECT_EQ(form->isVisible(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(form->PageControl->currentWidget(), form->GeneralTabSheet);
            continue;
        }
        EXPECT_EQ(contour->depth, c.depth.toDouble());
        EXPECT_EQ(contour->depthPerPass, c.pass.toDouble());
        EXPECT_EQ(contour->cutCond.spindle, c.spindle.toDouble());
        EXPECT_EQ(host.rows, host.applied);
    }
}

// A depth per pass so thin that the contour could not be translated is
// refused on OK and on Apply as 0 is: its own message, the field focused,
// the dialog open and the contour unchanged.
TEST_F(ContourProps, ADepthPerPassTooThinToTranslateIsRefused)
{
    struct Case {
        const char* name;
        QString depth, pass;
        std::string message;  // empty: taken
    };
    const Case cases[] = {
        {"1e-9", "10", "1e-9",
         "This depth per pass makes 10000000001 depth passes for the depth of 10: the contour's path would have "
         "more than 1000000 elements. Please enter a larger depth per pass."},
        {"1e-17", "10", "1e-17",
         "This depth per pass makes 1E18 depth passes for the depth of 10: the contour's path would have more "
         "than 1000000 elements. Please enter a larger depth per pass."},
        {"1e-6", "10", "0.000001",
         "This depth per pass makes 10000001 depth passes for the depth of 10: the contour's path would have "
         "more than 1000000 elements. Please enter a larger depth per pass."},
        {"0.001", "10", "0.001", ""},
        {"depth 0", "0", "1e-17", ""},
    };
    for (const Case& c : cases) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Apply"));
            contour->depth = 4;
            contour->depthPerPass = 2;
            auto form = Open();
            form->activateWindow();
            form->ContourDepthEdit->setText(c.depth);
            form->DepthPerPassEdit->setText(c.pass);
            if (!ok) form->PageControl->setCurrentWidget(form->GeneralTabSheet);
            const Texts shown = Press(ok ? form->OkBtn : form->ApplyBtn);
            if (c.message.empty()) {
                EXPECT_TRUE(shown.empty());
                EXPECT_EQ(contour->depth, c.depth.toDouble());
                EXPECT_EQ(contour->depthPerPass, c.pass.toDouble());
                continue;
            }
            EXPECT_EQ(shown, Texts{c.message});
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->PageControl->currentWidget(), form->GeneralTabSheet);
            EXPECT_EQ(QApplication::focusWidget(), form->DepthPerPassEdit);
            EXPECT_EQ(contour->depth, 4);
            EXPECT_EQ(contour->depthPerPass, 2);
        }
    }
}

// "inf", "nan" and numbers beyond a double are no numbers, as letters are not:
// each field answers with its own message, by OK and by Apply, and the
// contour keeps every value it had.
TEST_F(ContourProps, NumbersThatAreNotFiniteAreRefusedLikeLetters)
{
    struct Case {
        QLineEdit* TContourPropsForm::*field;
        const char* text;
    };
    const Case cases[] = {
        {&TContourPropsForm::ContourDepthEdit, "inf"},
        {&TContourPropsForm::ContourDepthEdit, "1e999"},
        {&TContourPropsForm::DepthPerPassEdit, "nan"},
        {&TContourPropsForm::DefaultFeedEdit, "-Infinity"},
        {&TContourPropsForm::DefaultSpindleEdit, "NAN"},
    };
    for (const Case& c : cases) {
        for (bool apply : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (apply ? " by Apply" : " by OK"));
            auto form = Open();
            QLineEdit* edit = (*form).*c.field;
            edit->setText(c.text);
            EXPECT_EQ(Press(apply ? form->ApplyBtn : form->OkBtn),
                      Texts{"'" + std::string(c.text) + "' is not a valid floating point value"});
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->PageControl->currentWidget(), form->GeneralTabSheet);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(contour->depth, 4);
            EXPECT_EQ(contour->depthPerPass, 2);
            EXPECT_EQ(contour->cutCond.feed, 250);
            EXPECT_EQ(contour->cutCond.spindle, 1200);
            EXPECT_EQ(host.applied, 0);
        }
    }
}

TEST_F(ContourProps, EmptyFeedGivesZeroFeedMovesTheLanguagesFeed)
{
    for (const QString& feed : {QString(), QString("0")}) {
        SCOPED_TRACE(feed.toStdString());
        contour->GetElement(1)->GetTechCommands(contour)->front()->prm2 = 0;
        auto form = Open();
        form->DefaultFeedEdit->setText(feed);
        form->DefaultSpindleEdit->clear();
        EXPECT_TRUE(Press(form->OkBtn).empty());
        EXPECT_EQ(contour->cutCond.feed, 0);
        EXPECT_EQ(contour->cutCond.spindle, 0);
        EXPECT_EQ(Commands(1).front()->prm2, 500);
        EXPECT_EQ(Commands(0).front()->prm2, lang.DefaultFeed);
    }
    // A feed of its own reaches every motion command.
    auto form = Open();
    form->DefaultFeedEdit->setText("300");
    Press(form->OkBtn);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Commands(i).front()->prm2, 300);
}

// A feed too small for the program to print is still the contour's own:
// every move takes it (the translation writes it at the smallest feed the
// program prints, and says so), none keeps the feed it had.
TEST_F(ContourProps, AFeedTooSmallToPrintIsTheContoursOwn)
{
    for (const QString& feed : {QString("0.0001"), QString("0.0005")}) {
        SCOPED_TRACE(feed.toStdString());
        auto form = Open();
        form->DefaultFeedEdit->setText(feed);
        EXPECT_TRUE(Press(form->OkBtn).empty());
        EXPECT_EQ(contour->cutCond.feed, feed.toDouble());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Commands(i).front()->prm2, feed.toDouble());
    }
}

// The language's feed is in millimetres a minute: in an inch drawing the
// motion commands of an empty feed take it in inches a minute.
TEST_F(ContourProps, InAnInchDrawingAnEmptyFeedGivesZeroFeedMovesTheLanguagesFeedInInches)
{
    doc.Units = 1;
    contour->GetElement(1)->GetTechCommands(contour)->front()->prm2 = 0;
    auto form = Open();
    form->DefaultFeedEdit->clear();
    EXPECT_TRUE(Press(form->OkBtn).empty());
    EXPECT_EQ(contour->cutCond.feed, 0);
    EXPECT_DOUBLE_EQ(Commands(1).front()->prm2, 19.685);
    EXPECT_EQ(Commands(0).front()->prm2, 500);
}

// Every number shows whole, to the digits of the drawing's unit: in inches
// a length to the tenth of a thousandth, a feed or a speed to the thousandth.
// The values are not rounded by it: OK with the fields as shown keeps them.
TEST_F(ContourProps, InAnInchDrawingEveryNumberShowsWholeAndStaysAsItWas)
{
    doc.Units = 1;
    TContour& c = *contour;
    c.depth = 4 / 25.4;
    c.depthPerPass = 2 / 25.4;
    c.cutCond.feed = 300 / 25.4;
    c.cutCond.spindle = 12345.6789;
    for (TAutoApproachData* lead : {&c.autoApproach, &c.autoEscape}) {
        lead->z_safe = 10 / 25.4;
        lead->z_work = 0;
        lead->z_feed = 100 / 25.4;
        lead->param = 3 / 25.4;
        lead->feed = 1234.56789 / 25.4;
    }
    auto form = Open();
    struct Field {
        QLineEdit* edit;
        QWidget* page;
        const char* text;
    };
    const Field fields[] = {
        {form->ContourDepthEdit, form->GeneralTabSheet, "0.1575"},
        {form->DepthPerPassEdit, form->GeneralTabSheet, "0.0787"},
        {form->DefaultFeedEdit, form->GeneralTabSheet, "11.811"},
        {form->DefaultSpindleEdit, form->GeneralTabSheet, "12345.679"},
        {form->AutoAppSafeEdit, form->AutoApproachTabSheet, "0.3937"},
        {form->AutoAppWorkEdit, form->AutoApproachTabSheet, "0"},
        {form->AutoAppZFeedEdit, form->AutoApproachTabSheet, "3.937"},
        {form->AutoAppParamEdit, form->AutoApproachTabSheet, "0.1181"},
        {form->AutoAppFeedEdit, form->AutoApproachTabSheet, "48.605"},
        {form->AutoEscSafeEdit, form->AutoEscapeTabSheet, "0.3937"},
        {form->AutoEscZFeedEdit, form->AutoEscapeTabSheet, "3.937"},
        {form->AutoEscParamEdit, form->AutoEscapeTabSheet, "0.1181"},
        {form->AutoEscFeedEdit, form->AutoEscapeTabSheet, "48.605"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.text);
        form->PageControl->setCurrentWidget(f.page);
        EXPECT_EQ(f.edit->text().toStdString(), f.text);
        EXPECT_TRUE(testsupport::ShowsWholeText(*f.edit));
    }
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) {
        form->PageControl->setCurrentWidget(form->AutoApproachTabSheet);
        form->grab().save(QString(shots) + "/contour-props-inches-approach.png");
        form->PageControl->setCurrentWidget(form->GeneralTabSheet);
        form->grab().save(QString(shots) + "/contour-props-inches-general.png");
    }
    Press(form->OkBtn);
    ASSERT_FALSE(form->isVisible());
    EXPECT_EQ(c.depth, 4 / 25.4);
    EXPECT_EQ(c.depthPerPass, 2 / 25.4);
    EXPECT_EQ(c.cutCond.feed, 300 / 25.4);
    EXPECT_EQ(c.cutCond.spindle, 12345.6789);
    for (const TAutoApproachData* lead : {&c.autoApproach, &c.autoEscape}) {
        EXPECT_EQ(lead->z_safe, 10 / 25.4);
        EXPECT_EQ(lead->z_feed, 100 / 25.4);
        EXPECT_EQ(lead->param, 3 / 25.4);
        EXPECT_EQ(lead->feed, 1234.56789 / 25.4);
    }
}

TEST_F(ContourProps, RenamingAndDescribing)
{
    struct Case {
        QString name, description;
        Texts messages;
        std::string nameAfter, descriptionAfter;
    };
    const Case cases[] = {
        {"Other", "Outline", {platform::Format(platform::LoadStr(239).c_str(), "Other")}, "Contour1", "Outline"},
        {"Contour1", "Outline", {}, "Contour1", "Outline"},
        {"A&B", "x&y", {platform::LoadStr(272), platform::LoadStr(273)}, "Contour1", "Outline"},
        {"Side (a)", "Outline", {"Task name cannot contain '(': the program text marks its tasks with it."},
         "Contour1", "Outline"},
        {"Rim", "Outer rim", {}, "Rim", "Outer rim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto form = Open();
        form->ContourNameEdit->setText(c.name);
        form->ContourDescriptEdit->setText(c.description);
        form->DepthPerPassEdit->setText("1");
        EXPECT_EQ(Press(form->OkBtn), c.messages);
        EXPECT_EQ(contour->name, c.nameAfter);
        EXPECT_EQ(contour->description, c.descriptionAfter);
        // The rest of the page is taken all the same.
        EXPECT_EQ(contour->depthPerPass, 1);
        contour->depthPerPass = 2;
    }
}

TEST_F(ContourProps, TranslatedToNotMarkedAsksAboutTheText)
{
    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    editor.InsertStringEx("(^Task Start: Contour1^)", true, false, false, false);
    editor.InsertStringEx("G1 X1", true, false, false, false);
    editor.InsertStringEx("(^Task End: Contour1^)", true, false, false, false);
    auto taskLines = [&] {
        unsigned start = 0, end = 0;
        return editor.FindTask("Contour1", start, end, 0, false);
    };
    struct Case {
        bool withEditor;
        int answer;
        int expectedMessage;
        int stateAfter;
        bool textStays;
    };
    for (const Case& c : {Case{true, platform::IDNO, 258, 2, true}, Case{false, platform::IDYES, 260, 0, true},
                          Case{false, platform::IDNO, 260, 2, true}, Case{true, platform::IDYES, 258, 0, false}}) {
        SCOPED_TRACE(c.expectedMessage);
        contour->state = TTask::StateTranslated;
        host.editor = c.withEditor ? &editor : nullptr;
        auto form = Open();
        form->ContourStateComboBox->setCurrentIndex(0);
        EXPECT_EQ(Press(form->ApplyBtn, {c.answer}), Texts{platform::LoadStr(c.expectedMessage)});
        EXPECT_EQ(contour->state, c.stateAfter);
        EXPECT_EQ(taskLines(), c.textStays);
        EXPECT_TRUE(form->isVisible());   // Apply keeps the dialog open
    }
}

TEST_F(ContourProps, CancelChangesNothingApplyMarksTheDrawing)
{
    auto form = Open();
    form->ContourDepthEdit->setText("9");
    form->PageControl->setCurrentWidget(form->ManApproachTabSheet);
    form->ManApproach.AddButton->click();
    form->CancelBtn->click();
    EXPECT_EQ(contour->depth, 4);
    EXPECT_TRUE(contour->manualApproach.empty());
    EXPECT_EQ(host.applied, 0);

    form = Open();
    form->ContourDepthEdit->setText("9");
    form->DepthPerPassEdit->setText("3");
    Press(form->ApplyBtn);
    EXPECT_EQ(contour->depth, 9);
    EXPECT_EQ(host.applied, 1);
    form->CancelBtn->click();
    EXPECT_EQ(contour->depth, 9);
}

TEST_F(ContourProps, ManualMoves)
{
    auto form = Open();
    form->PageControl->setCurrentWidget(form->ManApproachTabSheet);
    auto& page = form->ManApproach;
    EXPECT_FALSE(page.XEdit->isEnabled());
    page.AddButton->click();
    ASSERT_EQ(page.List->topLevelItemCount(), 1);
    QTreeWidgetItem* row = page.List->topLevelItem(0);
    EXPECT_EQ(row->text(0), "0, 0, 0");
    EXPECT_EQ(row->text(1), "Rapid");
    EXPECT_EQ(row->text(2), "N/A");
    EXPECT_TRUE(page.XEdit->isEnabled());
    EXPECT_FALSE(page.FeedEdit->isEnabled());

    page.TypeComboBox->setCurrentIndex(1);
    Type(page.FeedEdit, "120");
    Type(page.XEdit, "5");
    EXPECT_EQ(row->text(0), "5, 0, 0");
    EXPECT_EQ(row->text(2), "120");
    // Back to rapid: feed 0, shown as N/A.
    page.TypeComboBox->setCurrentIndex(0);
    EXPECT_EQ(form->WorkContour->manualApproach[0].feedRate, 0);
    EXPECT_TRUE(form->WorkContour->manualApproach[0].rapid);
    EXPECT_EQ(row->text(2), "N/A");
    {
        MessageScript messages;
        Type(page.XEdit, "abc");
        EXPECT_EQ(messages.Texts(), Texts{"'abc' is not a valid floating point value"});
    }
    EXPECT_EQ(form->WorkContour->manualApproach[0].x, 5);

    // OK with a field that holds no number keeps the dialog open on it.
    {
        MessageScript messages;
        form->OkBtn->click();
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(contour->manualApproach.empty());
    Type(page.XEdit, "6");
    EXPECT_TRUE(Press(form->OkBtn).empty());
    ASSERT_EQ(contour->manualApproach.size(), 1u);
    EXPECT_EQ(contour->manualApproach[0].x, 6);
}

TEST_F(ContourProps, DeletingMoves)
{
    contour->manualEscape = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    auto form = Open();
    auto& page = form->ManEscape;
    page.List->setCurrentItem(page.List->topLevelItem(2));
    page.DeleteButton->click();
    ASSERT_EQ(page.List->topLevelItemCount(), 2);
    EXPECT_EQ(page.List->currentItem(), page.List->topLevelItem(1));
    EXPECT_EQ(page.XEdit->text(), "2");
    page.DeleteButton->click();
    page.DeleteButton->click();
    EXPECT_EQ(page.List->topLevelItemCount(), 0);
    EXPECT_FALSE(page.XEdit->isEnabled());
    Type(page.XEdit, "7");   // nothing selected: nothing stored
    EXPECT_TRUE(form->WorkContour->manualEscape.empty());
}

TEST_F(ContourProps, ALocatedPointKeepsTheUnappliedEdits)
{
    contour->manualApproach = {{1, 2, 3, true, true, true, false, 80}};
    auto form = Open();
    form->ContourDepthEdit->setText("6");
    form->DepthPerPassEdit->setText("3");
    form->PageControl->setCurrentWidget(form->ManApproachTabSheet);
    form->ManApproach.List->setCurrentItem(form->ManApproach.List->topLevelItem(0));
    form->ManApproach.SelectButton->click();
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(host.parked, nullptr);
    EXPECT_EQ(host.locateTask, contour);
    EXPECT_EQ(host.locateIndex, 0);
    EXPECT_TRUE(host.locateApproach);

    // The click opens a new dialog on the parked copy.
    TContourPropsForm again(nullptr, &host);
    again.SetContour(host.parked.get());
    again.SetRealContour(host.locateTask);
    again.SetLocatedPoint(true, host.locateIndex, 12.34567, -8);
    again.show();
    EXPECT_EQ(again.PageControl->currentWidget(), again.ManApproachTabSheet);
    EXPECT_EQ(again.ManApproach.XEdit->text(), "12.346");
    EXPECT_EQ(again.ManApproach.ZEdit->text(), "0");
    EXPECT_EQ(again.ContourDepthEdit->text(), "6");
    const int applied = host.applied;
    EXPECT_TRUE(Press(again.OkBtn).empty());
    ASSERT_EQ(contour->manualApproach.size(), 1u);
    EXPECT_DOUBLE_EQ(contour->manualApproach[0].x, 12.346);
    EXPECT_EQ(contour->manualApproach[0].y, -8);
    EXPECT_EQ(contour->manualApproach[0].z, 0);
    EXPECT_EQ(contour->manualApproach[0].feedRate, 80);
    EXPECT_EQ(contour->depth, 6);
    EXPECT_EQ(contour->depthPerPass, 3);
    EXPECT_GT(host.applied, applied);
}

TEST_F(ContourProps, AutomaticPagesFollowTheType)
{
    auto form = Open();
    struct Case {
        int type;
        bool param, side;
        QString caption;
    };
    for (const Case& c : {Case{0, false, false, "Tangent &length:"}, Case{1, true, false, "Tangent &length:"},
                          Case{2, true, true, "Normal &length:"}, Case{3, true, true, "Arc &radius:"}}) {
        SCOPED_TRACE(c.type);
        form->AutoAppTypeListBox->setCurrentRow(c.type);
        EXPECT_EQ(form->WorkContour->autoApproach.type, c.type);
        EXPECT_EQ(!form->AutoAppParamEdit->isHidden(), c.param);
        EXPECT_EQ(!form->AutoAppNormalComboBox->isHidden(), c.side);
        EXPECT_FALSE(form->AutoAppSafeEdit->isHidden());
        EXPECT_FALSE(form->AutoAppFeedEdit->isHidden());
        if (c.type > 0) {
            EXPECT_EQ(form->AutoAppParamLabel->text(), c.caption);
        }
        form->AutoEscTypeListBox->setCurrentRow(c.type);
        // "No escape" keeps its Safe level in sight: the tool still rises
        // to it, and translation holds it against the work.
        EXPECT_FALSE(form->AutoEscSafeEdit->isHidden());
        for (QWidget* field : {form->AutoEscZFeedEdit, form->AutoEscParamEdit, form->AutoEscFeedEdit})
            EXPECT_EQ(!field->isHidden(), c.type > 0);
        EXPECT_EQ(!form->AutoEscNormalComboBox->isHidden(), c.side);
    }
    // The escape's offset side is Left or Right and stored when it changes.
    EXPECT_EQ(form->AutoEscOffsetSideComboBox->count(), 2);
    form->AutoEscOffsetSideComboBox->setCurrentIndex(1);
    EXPECT_EQ(form->WorkContour->autoEscape.offset_side, 1);

    // Clearing the offset box stores -1; a negative own offset keeps the dialog open.
    form->AutoAppOffsetCheckBox->click();
    EXPECT_EQ(form->WorkContour->autoApproach.offset_num, -1);
    form->AutoAppOffsetCheckBox->click();
    form->AutoAppOffsetNumberEdit->setText("-2");
    form->PageControl->setCurrentWidget(form->GeneralTabSheet);
    EXPECT_EQ(Press(form->OkBtn), Texts{platform::LoadStr(265)});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->PageControl->currentWidget(), form->AutoApproachTabSheet);
    form->AutoAppOffsetNumberEdit->setText("5");
    EXPECT_TRUE(Press(form->OkBtn).empty());
    EXPECT_EQ(contour->autoApproach.offset_num, 5);
    EXPECT_EQ(contour->autoApproach.type, 3);
    EXPECT_EQ(contour->autoEscape.offset_side, 1);
}

TEST_F(ContourProps, TechnologyCommands)
{
    auto form = Open();
    form->PageControl->setCurrentWidget(form->TechnologyTabSheet);
    QTreeWidget* list = form->TechListView;
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Motion");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "500");   // seeded with the language's feed
    EXPECT_EQ(list->topLevelItem(0)->text(3), "Yes");
    EXPECT_TRUE(form->TechCommandComboBox->isHidden());

    // Add with no row: before the motion command.
    form->TechAddButton->click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Aux function");
    EXPECT_FALSE(form->TechParam2Edit->isHidden());
    // An aux function's value is the number written after its letter.
    Type(form->TechParam2Edit, "8");
    EXPECT_EQ(form->WorkContour->GetElement(0)->GetTechCommands(form->WorkContour.get())->front()->prm1, 8);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "8");
    form->TechCommandComboBox->setCurrentIndex(TTechCommand::Coolant - 1);
    EXPECT_TRUE(form->TechParam2Edit->isHidden());
    EXPECT_FALSE(form->TechParam1ComboBox->isHidden());
    form->TechParam1ComboBox->setCurrentIndex(1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Coolant");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "On");
    // Down, so the coolant follows the move.
    form->TechDownButton->click();
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Coolant");

    // The motion command: its empty feed is -1; it cannot be deleted.
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(form->TechParam2Label->text(), "&Feed:");
    Type(form->TechParam2Edit, "");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "-1");
    EXPECT_EQ(Press(form->TechDeleteButton), Texts{platform::LoadStr(240)});
    Type(form->TechParam2Edit, "180");

    // Prev on the first element shows the last; Next wraps back.
    form->TechPrevButton->click();
    EXPECT_EQ(form->TechElementIndex, 3);
    EXPECT_TRUE(form->WorkContour->GetElement(3)->highlighted);
    EXPECT_FALSE(form->WorkContour->GetElement(0)->highlighted);
    form->TechNextButton->click();
    EXPECT_EQ(form->TechElementIndex, 0);
    EXPECT_EQ(list->topLevelItemCount(), 2);

    // A default feed on the General page would be given to every move.
    form->DefaultFeedEdit->clear();
    form->PageControl->setCurrentWidget(form->TechnologyTabSheet);
    EXPECT_TRUE(Press(form->OkBtn).empty());
    ASSERT_EQ(Commands(0).size(), 2u);
    EXPECT_EQ(Commands(0)[0]->type, TTechCommand::Motion);
    EXPECT_EQ(Commands(0)[0]->prm2, 180);
    EXPECT_EQ(Commands(0)[1]->type, TTechCommand::Coolant);
    EXPECT_EQ(Commands(0)[1]->prm1, 1);
}

// A custom code goes into the program as it stands: a character that
// program text cannot hold is refused and named, and the code kept is the
// one before; every Latin-1 character passes.
TEST_F(ContourProps, ACustomCodeProgramTextCannotHoldIsRefused)
{
    auto form = Open();
    form->PageControl->setCurrentWidget(form->TechnologyTabSheet);
    form->TechAddButton->click();
    form->TechCommandComboBox->setCurrentIndex(TTechCommand::Custom - 1);
    ASSERT_EQ(form->TechParam2Label->text(), "Co&de:");
    const auto stored = [&] {
        return form->WorkContour->GetElement(0)->GetTechCommands(form->WorkContour.get())->front()->text;
    };
    Type(form->TechParam2Edit, QString::fromUtf8("(Ma\xC3\x9F)"));
    EXPECT_EQ(stored(), "(Ma\xC3\x9F)");
    MessageScript messages;
    Type(form->TechParam2Edit, QString::fromUtf8("(\xCE\xA9)"));
    EXPECT_EQ(messages.Texts(), Texts{"'\xCE\xA9' (U+03A9) cannot be written into a program: program text holds "
                                      "Latin-1 characters only."});
    EXPECT_EQ(stored(), "(Ma\xC3\x9F)");
    // OK refuses it too and keeps the dialog open; changed, the code is taken.
    EXPECT_EQ(Press(form->OkBtn).size(), 1u);
    EXPECT_TRUE(form->isVisible());
    form->TechParam2Edit->setText(QString::fromUtf8("(Gr\xC3\xBC\xC3\x9F" "e)"));
    EXPECT_TRUE(Press(form->OkBtn).empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Commands(0).front()->text, "(Gr\xC3\xBC\xC3\x9F" "e)");
}

// Every row of the move lists and of the technology list shows the picture
// of its index: the move's type, the command's kind and action.
TEST_F(ContourProps, RowsShowTheirPicturesByIndex)
{
    ASSERT_EQ(ManualImageList().size(), 2);
    ASSERT_EQ(TechImageList().size(), 15);
    for (const QList<QIcon>* list : {&ManualImageList(), &TechImageList()})
        for (const QIcon& picture : *list) EXPECT_FALSE(picture.pixmap(16, 16).isNull());
    const auto expectPicture = [](const QTreeWidgetItem* row, const QList<QIcon>& list, int index) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->data(0, RowImageIndexRole).toInt(), index) << row->text(0).toStdString();
        if (index < 0)
            EXPECT_TRUE(row->icon(0).isNull());
        else
            EXPECT_EQ(row->icon(0).cacheKey(), list[index].cacheKey()) << row->text(0).toStdString();
    };

    // Loaded rows show their type as well as stored ones.
    contour->manualApproach = {{0, -10, 50}, {0, -10, 5, true, true, true, false, 100}};
    contour->manualEscape = {{0, -10, 5, true, true, true, false, 100}};
    struct Command {
        uint8_t type;
        int32_t action;
        int picture;
    };
    const Command commands[] = {
        {TTechCommand::AuxFunc, 0, 1},   {TTechCommand::ChangeTool, 0, 7}, {TTechCommand::Coolant, 0, 12},
        {TTechCommand::Coolant, 1, 13},  {TTechCommand::CutComp, 0, 2},    {TTechCommand::CutComp, 1, 3},
        {TTechCommand::CutComp, 2, 4},   {TTechCommand::CanCycle, 0, 5},   {TTechCommand::Dwell, 0, 6},
        {TTechCommand::OptStop, 0, 8},   {TTechCommand::Spindle, 0, 9},    {TTechCommand::Spindle, 1, 10},
        {TTechCommand::Spindle, 2, 11},  {TTechCommand::ZAxis, 0, 14},     {TTechCommand::Custom, 0, -1},
    };
    TTechCommandArray& own = *contour->GetElement(0)->GetTechCommands(contour);
    for (const Command& c : commands) {
        own.push_back(std::make_unique<TTechCommand>(0.0));
        own.back()->type = c.type;
        own.back()->prm1 = c.action;
    }
    auto form = Open();
    auto& approach = form->ManApproach;
    expectPicture(approach.List->topLevelItem(0), ManualImageList(), 0);
    expectPicture(approach.List->topLevelItem(1), ManualImageList(), 1);
    expectPicture(form->ManEscape.List->topLevelItem(0), ManualImageList(), 1);
    // A new move is rapid; made a feed move, its picture follows.
    approach.AddButton->click();
    expectPicture(approach.List->topLevelItem(2), ManualImageList(), 0);
    approach.TypeComboBox->setCurrentIndex(1);
    expectPicture(approach.List->topLevelItem(2), ManualImageList(), 1);

    form->PageControl->setCurrentWidget(form->TechnologyTabSheet);
    QTreeWidget* list = form->TechListView;
    ASSERT_EQ(list->topLevelItemCount(), 1 + int(std::size(commands)));
    expectPicture(list->topLevelItem(0), TechImageList(), 0);
    for (std::size_t i = 0; i < std::size(commands); ++i)
        expectPicture(list->topLevelItem(int(i) + 1), TechImageList(), commands[i].picture);
    // A changed command changes its picture.
    list->setCurrentItem(list->topLevelItem(1));
    form->TechCommandComboBox->setCurrentIndex(TTechCommand::Spindle - 1);
    form->TechParam1ComboBox->setCurrentIndex(2);
    expectPicture(list->topLevelItem(1), TechImageList(), 11);

    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) {
        // The pictures large and at their size, to look at.
        const QList<QIcon> all = ManualImageList() + TechImageList();
        QImage sheet(int(all.size()) * 72, 96, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < all.size(); ++i) {
            painter.drawPixmap(i * 72 + 4, 4, all[i].pixmap(64, 64));
            painter.drawPixmap(i * 72 + 28, 74, all[i].pixmap(16, 16));
        }
        painter.end();
        sheet.save(QString::fromUtf8(dir) + "/contour-row-pictures.png");
        form->grab().save(QString::fromUtf8(dir) + "/contour-props-technology-rows.png");
        form->PageControl->setCurrentWidget(form->ManApproachTabSheet);
        form->grab().save(QString::fromUtf8(dir) + "/contour-props-approach-rows.png");
    }
}

TEST_F(ContourProps, APocketMemberShowsItsNameAndStateOnly)
{
    contour->pocketMember = true;
    auto form = Open();
    EXPECT_FALSE(form->ContourStateComboBox->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->ContourDepthEdit, form->DepthPerPassEdit,
                                                      form->DefaultFeedEdit, form->DefaultSpindleEdit})
        EXPECT_TRUE(w->isHidden());
    for (QWidget* tab : {form->ManApproachTabSheet, form->ManEscapeTabSheet, form->AutoApproachTabSheet,
                         form->AutoEscapeTabSheet})
        EXPECT_FALSE(form->PageControl->isTabVisible(form->PageControl->indexOf(tab)));
    EXPECT_TRUE(Press(form->OkBtn).empty());
    EXPECT_EQ(contour->depth, 4);
    EXPECT_EQ(host.rows, 0);
}

TEST_F(ContourProps, TheWindowReopensWhereItWasLeft)
{
    {
        auto form = Open();
        // A window manager places the framed window in its own time.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return form->pos() == QPoint(150, 150); })) << form->pos().x();
        form->move(210, 170);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return form->pos() == QPoint(210, 170); })) << form->pos().x();
        form->reject();
    }
    auto form = Open();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return form->pos() == QPoint(210, 170); })) << form->pos().x();
}

// With TORVANE_TEST_SHOTS=DIR each page is saved there as a picture to look at.
TEST_F(ContourProps, PagesAsTheyLook)
{
    contour->manualApproach = {{0, -10, 50}, {0, -10, 5, true, true, true, false, 100}};
    auto form = Open();
    for (int i = 0; i < form->PageControl->count(); ++i) {
        form->PageControl->setCurrentIndex(i);
        QApplication::processEvents();
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            form->grab().save(QString::fromUtf8(dir) + QString("/contour-props-%1.png").arg(i));
        EXPECT_FALSE(form->PageControl->currentWidget()->isHidden());
    }
    // "No escape": its Safe level alone.
    form->PageControl->setCurrentWidget(form->AutoEscapeTabSheet);
    form->AutoEscTypeListBox->setCurrentRow(0);
    QApplication::processEvents();
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
        form->grab().save(QString::fromUtf8(dir) + "/contour-props-no-escape.png");
}

TEST_F(ContourProps, KeysTurnPagesAndReachFields)
{
    auto form = Open();
    form->activateWindow();
    form->ContourNameEdit->setFocus();
    QTest::keyClick(form->ContourNameEdit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->PageControl->currentWidget(), form->ManApproachTabSheet);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->PageControl->currentWidget(), form->GeneralTabSheet);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->ContourDepthEdit);
}

namespace {

// The tools database of a fresh installation: tool 1 has offset 1, there is
// no tool 77.
struct ContourPropsWithTools : ContourProps {
    ContourPropsWithTools()
    {
        std::filesystem::create_directories(install.Path() / "Params");
        std::filesystem::copy_file(std::filesystem::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql",
                                   install.Path() / "Params/params.sql");
        tools = std::make_unique<TParamsDataModule>(nullptr, install.Path().string());
        tools->SetToolEditor([] { return true; });
    }
    ~ContourPropsWithTools() override { tools.reset(); }

    testsupport::TempDir install;
    std::unique_ptr<TParamsDataModule> tools;
};

} // namespace

TEST_F(ContourPropsWithTools, TheToolOfTheApproach)
{
    const std::string question77 = "Tool number 77 used by task 'Contour1' cannot be found in the tools database. "
                                   "Do you want to add this tool to the database and use it?";
    {
        // No tool: the list offers the database's tools, selects none and
        // asks nothing; the offset shown is that of no tool. OK keeps the
        // contour without one.
        contour->autoApproach.tool_num = -1;
        contour->autoApproach.offset_num = -1;
        MessageScript messages;
        auto form = Open();
        EXPECT_TRUE(messages.Texts().empty());
        ASSERT_GT(form->AutoAppToolComboBox->count(), 0);
        EXPECT_EQ(form->AutoAppToolComboBox->currentIndex(), -1);
        EXPECT_EQ(form->AutoAppToolComboBox->currentText(), "");
        EXPECT_EQ(form->AutoAppOffsetNumberEdit->text(), "-1");
        EXPECT_TRUE(Press(form->OkBtn).empty());
        EXPECT_EQ(contour->autoApproach.tool_num, -1);
        EXPECT_EQ(contour->autoApproach.offset_num, -1);
    }
    {
        // A tool the database lacks: asked; No leaves the contour without
        // one, and the list shows none.
        contour->autoApproach.tool_num = 77;
        MessageScript messages({platform::IDNO});
        auto form = Open();
        EXPECT_EQ(messages.Texts(), Texts{question77});
        EXPECT_EQ(form->WorkContour->autoApproach.tool_num, -1);
        EXPECT_EQ(form->AutoAppToolComboBox->currentIndex(), -1);
        // Choosing one from the list then gives the contour that tool.
        form->AutoAppToolComboBox->setCurrentIndex(0);
        EXPECT_EQ(form->WorkContour->autoApproach.tool_num, form->AutoAppToolComboBox->currentText().toInt());
    }
    {
        // Yes adds it; a contour that takes the tool's offset gives it its
        // own number as offset, not -1, which would read as "no tool".
        contour->autoApproach.tool_num = 77;
        contour->autoApproach.offset_num = -1;
        MessageScript messages({platform::IDYES});
        auto form = Open();
        EXPECT_EQ(messages.Texts(), Texts{question77});
        EXPECT_EQ(form->WorkContour->autoApproach.tool_num, 77);
        EXPECT_EQ(tools->GetToolOffsetNumber(77), 77);
        EXPECT_EQ(form->AutoAppOffsetNumberEdit->text(), "77");
        EXPECT_FALSE(form->AutoAppOffsetCheckBox->isChecked());
    }
    {
        // Ticking the offset box takes the database's offset of the tool shown.
        contour->autoApproach.tool_num = 1;
        contour->autoApproach.offset_num = -1;
        auto form = Open();
        EXPECT_FALSE(form->AutoAppOffsetCheckBox->isChecked());
        EXPECT_FALSE(form->AutoAppOffsetNumberEdit->isEnabled());
        EXPECT_EQ(form->AutoAppOffsetNumberEdit->text(), "1");
        form->AutoAppOffsetCheckBox->click();
        EXPECT_EQ(form->WorkContour->autoApproach.offset_num, 1);
        EXPECT_TRUE(form->AutoAppOffsetNumberEdit->isEnabled());
        form->AutoAppOffsetCheckBox->click();
        EXPECT_EQ(form->WorkContour->autoApproach.offset_num, -1);
    }
}

TEST_F(ContourProps, TheWizardButtonTakesWhatTheWizardInserts)
{
    // Without a wizard behind it the button does nothing and says so by being grey.
    EXPECT_FALSE(Open()->CuttingWizardButton->isEnabled());

    testsupport::ScriptedCuttingWizard wizard;
    host.wizard = &wizard;
    auto form = Open();
    ASSERT_TRUE(form->CuttingWizardButton->isEnabled());
    // Cancelled: the fields stay.
    wizard.answer = 2;
    form->CuttingWizardButton->click();
    EXPECT_EQ(form->DefaultFeedEdit->text(), "250");
    EXPECT_EQ(form->DefaultSpindleEdit->text(), "1200");
    // The wizard starts from the definition's default feed; Insert brings its estimate.
    wizard.answer = 1;
    wizard.inserted.feed = 7556.79;
    wizard.inserted.spindle = -2185;
    form->CuttingWizardButton->click();
    EXPECT_EQ(wizard.offered.front().feed, 500);
    EXPECT_EQ(wizard.owners.back(), form.get());
    EXPECT_EQ(form->DefaultFeedEdit->text(), "7556.79");
    EXPECT_EQ(form->DefaultSpindleEdit->text(), "-2185");
    form->OkBtn->click();
    EXPECT_DOUBLE_EQ(contour->cutCond.feed, 7556.79);
    EXPECT_DOUBLE_EQ(contour->cutCond.spindle, -2185);
}

// A lead picked while its length or radius is 0 would be no lead, and the
// contour was refused at every translation: picked, it starts at the
// diameter of the contour's tool (tool 1, 10 mm; in an inch drawing in
// inches), and the contour translates. A 0 typed after that, or read from a
// file, stays, and is refused.
TEST_F(ContourPropsWithTools, APickedLeadStartsAtTheToolsDiameterAndTranslates)
{
    for (const auto& [units, size] : {std::pair{0, QString("10")}, std::pair{1, QString("0.394")}}) {
        doc.Units = std::uint8_t(units);
        for (int type = 1; type <= 3; ++type) {
            SCOPED_TRACE("type " + std::to_string(type) + (units ? ", inch" : ", metric"));
            for (TAutoApproachData* lead : {&contour->autoApproach, &contour->autoEscape}) {
                lead->type = 0;
                lead->param = 0;
                lead->offset_side = lead->normal_dir = 1;   // outside the square
                lead->z_safe = 10 / (units ? 25.4 : 1);
            }
            contour->autoApproach.tool_num = 1;
            contour->autoApproach.offset_num = -1;
            auto form = Open();
            form->AutoAppTypeListBox->setCurrentRow(type);
            form->AutoEscTypeListBox->setCurrentRow(type);
            EXPECT_EQ(form->AutoAppParamEdit->text(), size);
            EXPECT_EQ(form->AutoEscParamEdit->text(), size);
            EXPECT_TRUE(Press(form->OkBtn).empty());
            EXPECT_DOUBLE_EQ(contour->autoApproach.param, size.toDouble());
            EXPECT_DOUBLE_EQ(contour->autoEscape.param, size.toDouble());
            MessageScript messages;
            EXPECT_TRUE(contour->CheckTranslation());
            EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        }
    }
    // A size of the user's own stays when the kind changes.
    auto form = Open();
    Type(form->AutoAppParamEdit, "7");
    form->AutoAppTypeListBox->setCurrentRow(1);
    EXPECT_EQ(form->AutoAppParamEdit->text(), "7");
    // 0 typed after the pick is the user's: refused at translation.
    Type(form->AutoAppParamEdit, "0");
    EXPECT_TRUE(Press(form->OkBtn).empty());
    EXPECT_EQ(contour->autoApproach.param, 0);
    {
        MessageScript messages;
        EXPECT_FALSE(contour->CheckTranslation());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts().front().find("which makes no lead-in"), std::string::npos);
    }
    // Opening the dialog on a lead of 0 changes nothing by itself.
    auto again = Open();
    EXPECT_EQ(again->AutoAppParamEdit->text(), "0");
    EXPECT_EQ(again->WorkContour->autoApproach.param, 0);
}

// A level the contour's rapid moves run at that does not clear its
// Workpiece level (a Safe level on either page, or the drawing's safety
// level or initial point under a Workpiece level raised here) is taken on
// OK, with a warning naming each such level and its value; the drawing's
// are said to be raised in Initial Settings. Levels above it say nothing.
TEST_F(ContourProps, OkTakesALevelInTheWorkWithAWarningNamingIt)
{
    doc.SafetyLevel = 5;
    doc.InitialPoint.z = 5;
    const auto line = [](int level, const char* z, const char* work, bool drawing) {
        std::string text = platform::Format(platform::LoadStr(1662).c_str(), platform::LoadStr(level).c_str(), z,
                                                   platform::LoadStr(1673).c_str(), work);
        return drawing ? text + " " + platform::LoadStr(1678) : text;
    };
    const auto warning = [](const std::string& lines) {
        return platform::Format(platform::LoadStr(1664).c_str(), "Contour1", lines.c_str());
    };
    struct Case {
        const char* what;
        QString approach, work, escape;
        Texts messages;
    };
    const Case cases[] = {
        {"the approach's at the work", "0", "0", "10", {warning(line(1668, "0", "0", false))}},
        {"the escape's below it", "10", "0", "-2", {warning(line(1669, "-2", "0", false))}},
        {"both a hair above it", "0.001", "0", "0.001", {}},
        {"the work raised to the drawing's levels", "10", "5", "10",
         {warning(line(1666, "5", "5", true) + "\n" + line(1667, "5", "5", true))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = Open();
        form->PageControl->setCurrentWidget(form->AutoApproachTabSheet);
        Type(form->AutoAppSafeEdit, c.approach);
        Type(form->AutoAppWorkEdit, c.work);
        form->PageControl->setCurrentWidget(form->AutoEscapeTabSheet);
        Type(form->AutoEscSafeEdit, c.escape);
        EXPECT_EQ(Press(form->OkBtn), c.messages);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(contour->autoApproach.z_safe, c.approach.toDouble());
        EXPECT_EQ(contour->autoApproach.z_work, c.work.toDouble());
        EXPECT_EQ(contour->autoEscape.z_safe, c.escape.toDouble());
    }
}
