/*
 * Opens definition files in the builder window and checks what the three trees and the fields
 * beside them show. The first tests turn subtrees into text with Outline, so that one comparison
 * covers captions, images, nesting and order. The later ones select a node and check which fields
 * are filled and which are enabled: selecting a part of a code still shows that code's own fields,
 * but greyed. Many nodes are reached by child index, so adding or reordering elements in the
 * definition files these tests open means adjusting the indexes and counts here.
 */
#include "BuilderFixture.h"

#include "lexwright/TreeNodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>

using lwtest::BuilderTest;
using lwtest::Child;
using lwtest::EveryElementFile;
using lwtest::Outline;
using lwtest::Root;
using lwtest::Screenshot;
using testsupport::MessageScript;
namespace fs = std::filesystem;

// The number after each slash is the node's image, which tells its kind. In the G-code tree 1 is a
// code, 2 a group, 3 a case and 4 an address; in the M-code tree 1 is a code and 2 an address; in
// the keyword tree 1 is a set, 2 a word and 3 a tag.
TEST_F(BuilderTest, TreesShowTheBundledDefinition)
{
    auto form = Create({QString::fromStdString(lwtest::kBundled)});
    QTreeWidgetItem* gRoot = Root(form->GCodesTreeView);
    EXPECT_EQ(gRoot->text(0), "G-Codes");
    EXPECT_EQ(form->GCodesTreeView->topLevelItemCount(), 1);
    // The counts here and below are those of the bundled definition and must change along with it.
    ASSERT_EQ(gRoot->childCount(), 42);
    EXPECT_EQ(Outline(gRoot->child(0)),
              "G00: Rapid Positioning/1 [X: End point X/4, Y: End point Y/4, Z: End point Z/4]");
    EXPECT_EQ(Outline(gRoot->child(2)),
              "G02: Circular Interpolation CW/1 [X: End point X/4, Y: End point Y/4, Z: End point Z/4, "
              "Arc definition/2 [Radius/3 [R: Radius/4], Center/3 [I: Center X/4, J: Center Y/4, K: Center Z/4]], "
              "F: Feed rate/4]");
    EXPECT_EQ(Outline(Child(form->GCodesTreeView, "G17: XY Plane Selection")), "G17: XY Plane Selection/1");
    const QTreeWidgetItem* g81 = Child(form->GCodesTreeView, "G81: Drilling Cycle");
    ASSERT_NE(g81, nullptr);
    // The repetition group comes last under the code. Its case Once holds no address and still
    // gets a node, which Outline prints without brackets.
    EXPECT_EQ(Outline(g81->child(g81->childCount() - 1)), "Repetition/2 [Once/3, Repeated/3 [K: Number of repeats/4]]");

    QTreeWidgetItem* mRoot = Root(form->MCodesTreeView);
    EXPECT_EQ(mRoot->text(0), "M-Codes");
    ASSERT_EQ(mRoot->childCount(), 13);
    EXPECT_EQ(Outline(mRoot->child(0)), "M00: Program Stop/1");
    EXPECT_EQ(Outline(mRoot->child(3)), "M03: Spindle On CW/1 [S: Spindle speed/2]");

    QTreeWidgetItem* kRoot = Root(form->KeywordsTreeView);
    EXPECT_EQ(kRoot->text(0), "Keywords");
    ASSERT_EQ(kRoot->childCount(), 30);
    EXPECT_EQ(Outline(Child(form->KeywordsTreeView, "Loop")),
              "Loop/1 [WHILE/2, [condition]/3, DO/2, m/3, cr/3, END/2, m/3]");
}

TEST_F(BuilderTest, TreesFollowTheAddressSyntaxOfEveryKindOfGroup)
{
    auto form = Create({QString::fromStdString(EveryElementFile(Dir))});
    QTreeWidgetItem* gRoot = Root(form->GCodesTreeView);
    ASSERT_EQ(gRoot->childCount(), 5);
    // A code without a name shows no colon, only its letter and number.
    EXPECT_EQ(Outline(gRoot->child(0)), "G00/1");
    // Ampersands, angle brackets, quotes, a tab and a line break in names all reach the caption as
    // plain characters. Y has no name, so its caption is the bare letter.
    EXPECT_EQ(Outline(gRoot->child(1)), "G01.1: Feed & <speed> \"fast\"/1 [X: End point X/4, Y/4, "
                                        "F: Feed\trate\nper minute/4]");
    // An unnamed group with an unnamed case, a nested group whose first case is
    // empty, a group without cases (what follows it is at its level), and the
    // address after the last group at the code's level.
    EXPECT_EQ(Outline(gRoot->child(2)),
              "G02.0: Groups/1 [X/4, /2 [/3 [R: Radius/4], Center/3 [I/4, Nested/2 [Empty/3, Full/3 [K/4]]]], "
              "No cases/2, Empty first/2 [Nothing/3, Something/3 [Q: Depth/4]], F: Feed rate/4]");
    // Groups and cases alternate down the tree: a group holds cases, and a case may hold another
    // group, here two levels deep before the address A.
    EXPECT_EQ(Outline(gRoot->child(3)),
              "G-5: Negative/1 [Only group/2 [Only case/3 [Inner/2 [Inner case/3 [A/4]]]]]");
    EXPECT_EQ(Outline(gRoot->child(4)), "G120.35/1");

    EXPECT_EQ(Outline(Root(form->MCodesTreeView)),
              "M-Codes/0 [M03: Spindle CW/1 [S: Speed/2, P/2], M30/1, M06: Tool & change/1]");
    // An unnamed set, an empty word and an empty tag still get their nodes, with nothing before
    // the slash: "/1" is a set with an empty caption, "/2" an empty word and "/3" an empty tag.
    EXPECT_EQ(Outline(Root(form->KeywordsTreeView)),
              "Keywords/0 [Loop/1 [WHILE/2, [condition]/3, DO/2, cr/3, END/2], /1 [IF/2], Empty parts/1 [/2, /3], "
              "No parts/1, Escaped/1 [<=/2, a&b/3, CR/3]]");
}

TEST_F(BuilderTest, SelectingAnAddressShowsItsCodeGreyedAndItsOwnFieldsEditable)
{
    auto form = Create({QString::fromStdString(lwtest::kBundled)});
    form->ViewGCodeAction->trigger();
    EXPECT_EQ(form->PageControl->currentWidget(), form->GCodesTabSheet);
    QTreeWidgetItem* g2 = Root(form->GCodesTreeView)->child(2);
    // The path runs from G02 to its fourth child, Arc definition, then to the second case, Center,
    // and its first address. The caption is asserted next, so a shifted index stops the test here
    // rather than in the field checks.
    QTreeWidgetItem* centreX = g2->child(3)->child(1)->child(0);
    ASSERT_EQ(centreX->text(0), "I: Center X");

    form->GCodesTreeView->setCurrentItem(centreX);
    // Filling must be down again once the selection has filled the fields.
    EXPECT_FALSE(form->Filling);
    EXPECT_FALSE(form->GCodeNumEdit->isEnabled());
    // The number is padded in the field as it is in the caption, and a code without an extension
    // shows an empty field rather than -1.
    EXPECT_EQ(form->GCodeNumEdit->text(), "02");
    EXPECT_EQ(form->GCodeExtEdit->text(), "");
    EXPECT_EQ(form->GCodeNameEdit->text(), "Circular Interpolation CW");
    EXPECT_EQ(form->GCodeFunctionComboBox->currentIndex(), 3);
    // Between the address and its code lie a case and a group, yet their fields stay disabled:
    // only the selected node's own fields can be edited.
    EXPECT_FALSE(form->GroupNameEdit->isEnabled());
    EXPECT_FALSE(form->CaseNameEdit->isEnabled());
    EXPECT_FALSE(form->GCodeGroupLabel->isEnabled());
    EXPECT_TRUE(form->AddressNameEdit->isEnabled());
    EXPECT_TRUE(form->AddressLabel->isEnabled());
    EXPECT_EQ(form->AddressNameEdit->text(), "I");
    EXPECT_EQ(form->AddressDescriptionEdit->text(), "Center X");
    EXPECT_EQ(form->GAddressFunctionComboBox->count(), 13);   // the address functions of circular interpolation
    EXPECT_EQ(form->GAddressFunctionComboBox->currentText(), "Center Point X");

    // A case shows its text, a group its name; the group's caption serves both.
    form->GCodesTreeView->setCurrentItem(g2->child(3)->child(1));
    EXPECT_TRUE(form->CaseNameEdit->isEnabled());
    EXPECT_EQ(form->CaseNameEdit->text(), "Center");
    EXPECT_TRUE(form->GCodeGroupLabel->isEnabled());
    EXPECT_FALSE(form->GroupNameEdit->isEnabled());
    EXPECT_EQ(form->AddressNameEdit->text(), "");
    form->GCodesTreeView->setCurrentItem(g2->child(3));
    // Going from the case up to its group swaps the two fields: the group name is enabled and
    // filled, and the case text is cleared and greyed.
    EXPECT_TRUE(form->GroupNameEdit->isEnabled());
    EXPECT_EQ(form->GroupNameEdit->text(), "Arc definition");
    EXPECT_TRUE(form->GCodeGroupLabel->isEnabled());
    EXPECT_FALSE(form->CaseNameEdit->isEnabled());
    EXPECT_EQ(form->CaseNameEdit->text(), "");

    // The code itself: its group enabled.
    form->GCodesTreeView->setCurrentItem(g2);
    EXPECT_TRUE(form->GCodeNumEdit->isEnabled());
    EXPECT_TRUE(form->GCodeFunctionComboBox->isEnabled());
    EXPECT_EQ(form->GroupNameEdit->text(), "");

    // The root clears and greys everything.
    form->GCodesTreeView->setCurrentItem(Root(form->GCodesTreeView));
    for (QWidget* w : std::initializer_list<QWidget*>{form->GCodeNumEdit, form->GCodeLabel, form->GroupNameEdit,
                                                       form->CaseNameEdit, form->AddressNameEdit,
                                                       form->GCodeLoadBitmapButton})
        EXPECT_FALSE(w->isEnabled());
    for (QLineEdit* e : {form->GCodeNumEdit, form->GCodeExtEdit, form->GCodeNameEdit, form->GroupNameEdit,
                         form->CaseNameEdit, form->AddressNameEdit, form->AddressDescriptionEdit})
        EXPECT_EQ(e->text(), "");
    // isVisible() is also false for a widget on a page that is not shown. The G-Codes page is
    // current here, so the check does speak of the image itself.
    EXPECT_FALSE(form->PreviewImage->isVisible());
}

TEST_F(BuilderTest, SelectingMCodesAndKeywordsShowsTheirFields)
{
    auto form = Create({QString::fromStdString(EveryElementFile(Dir))});
    form->ViewMCodeAction->trigger();
    QTreeWidgetItem* m3 = Root(form->MCodesTreeView)->child(0);
    // An M-code address behaves like a G-code one: its code's number and name stay readable but
    // the number field is disabled, while the address's own fields can be edited.
    form->MCodesTreeView->setCurrentItem(m3->child(0));
    EXPECT_FALSE(form->MCodeNumberEdit->isEnabled());
    EXPECT_EQ(form->MCodeNumberEdit->text(), "03");
    EXPECT_EQ(form->MCodeNameEdit->text(), "Spindle CW");
    EXPECT_EQ(form->MCodeFunctionComboBox->currentText(), "Spindle CW");
    EXPECT_TRUE(form->MAddressNameEdit->isEnabled());
    EXPECT_EQ(form->MAddressNameEdit->text(), "S");
    EXPECT_EQ(form->MAddressDescriptionEdit->text(), "Speed");
    EXPECT_EQ(form->MAddressFunctionComboBox->currentText(), "Spindle Speed");
    form->MCodesTreeView->setCurrentItem(m3);
    EXPECT_TRUE(form->MCodeNumberEdit->isEnabled());
    EXPECT_FALSE(form->MAddressNameEdit->isEnabled());
    EXPECT_EQ(form->MAddressNameEdit->text(), "");
    EXPECT_EQ(form->MCodePictureNameLabel->text(), "m03.bmp");
    // EveryElementFile has put m03.bmp beside the document, so the preview has a picture. It
    // counts as visible only because the M-Codes page was brought up above.
    EXPECT_TRUE(form->MPreviewImage->isVisible());

    form->ViewKeywordsAction->trigger();
    QTreeWidgetItem* loop = Root(form->KeywordsTreeView)->child(0);
    form->KeywordsTreeView->setCurrentItem(loop);
    EXPECT_TRUE(form->KwrdDescriptEdit->isEnabled());
    EXPECT_EQ(form->KwrdDescriptEdit->text(), "Loop");
    EXPECT_EQ(form->KeywordPictureNameLabel->text(), "loop.bmp");
    EXPECT_FALSE(form->KeywordEdit->isEnabled());
    form->KeywordsTreeView->setCurrentItem(loop->child(0));
    // Keyword sets differ from codes here: selecting a part clears the set's name field as well as
    // greying it, instead of still showing the name of the set it belongs to.
    EXPECT_FALSE(form->KwrdDescriptEdit->isEnabled());
    EXPECT_EQ(form->KwrdDescriptEdit->text(), "");
    EXPECT_TRUE(form->KeywordEdit->isEnabled());
    EXPECT_EQ(form->KeywordEdit->text(), "WHILE");
    // A part is either a word or a tag, and only the matching field is filled. For a tag the
    // keyword field is empty and the text appears under Custom.
    form->KeywordsTreeView->setCurrentItem(loop->child(1));
    EXPECT_TRUE(form->CustomRadioButton->isChecked());
    EXPECT_TRUE(form->CustomEdit->isEnabled());
    EXPECT_EQ(form->CustomEdit->text(), "[condition]");
    EXPECT_EQ(form->KeywordEdit->text(), "");

    // A tag whose text is cr in capitals is a new line.
    QTreeWidgetItem* escaped = Root(form->KeywordsTreeView)->child(4);
    form->KeywordsTreeView->setCurrentItem(escaped->child(2));
    EXPECT_TRUE(form->NewLineRadioButton->isChecked());
    EXPECT_EQ(form->CustomEdit->text(), "");
    EXPECT_FALSE(form->CustomEdit->isEnabled());

    // Nothing selected: the tag shows Custom with an empty text, all greyed.
    form->KeywordsTreeView->setCurrentItem(Root(form->KeywordsTreeView));
    EXPECT_TRUE(form->CustomRadioButton->isChecked());
    EXPECT_EQ(form->CustomEdit->text(), "");
    EXPECT_FALSE(form->NewLineRadioButton->isEnabled());
    EXPECT_FALSE(form->SpecLabel->isEnabled());
}

TEST_F(BuilderTest, APictureMissingBesideTheDocumentIsReportedAndTheFieldsStillWork)
{
    // The pictures are there while the file loads, gone when a code is selected.
    const std::string file = EveryElementFile(Dir);
    auto form = Create({QString::fromStdString(file)});
    fs::remove(Dir.File("g01.bmp"));
    form->ViewGCodeAction->trigger();
    // Set up only after the window has opened its file, so the single request counted below comes
    // from selecting the code and not from loading.
    MessageScript script;
    form->GCodesTreeView->setCurrentItem(Root(form->GCodesTreeView)->child(1));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("g01.bmp"), std::string::npos);
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    // A picture that cannot be loaded must not cut the filling short: the flag is down again, the
    // number is filled in, and the label still shows the stored file name. Only the preview stays
    // hidden.
    EXPECT_FALSE(form->Filling);
    EXPECT_EQ(form->GCodePictureNameLabel->text(), "g01.bmp");
    EXPECT_FALSE(form->PreviewImage->isVisible());
    EXPECT_EQ(form->GCodeNumEdit->text(), "01");
}

TEST_F(BuilderTest, ViewCommandsSwitchPages)
{
    auto form = Create();
    // Syntax comes last, so that its command has to leave another page and cannot pass just
    // because the page was already showing.
    const std::pair<QAction*, QWidget*> pages[] = {{form->ViewGCodeAction, form->GCodesTabSheet},
                                                   {form->ViewMCodeAction, form->MCodesTabSheet},
                                                   {form->ViewKeywordsAction, form->KeywordsTabSheet},
                                                   {form->ViewSyntaxAction, form->SyntaxTabSheet}};
    for (const auto& [action, page] : pages) {
        action->trigger();
        EXPECT_EQ(form->PageControl->currentWidget(), page) << action->text().toStdString();
    }
    // The order of the tabs matters beyond their looks: the command walk test picks its pages by
    // these indexes.
    EXPECT_EQ(form->PageControl->tabText(0), "Syntax");
    EXPECT_EQ(form->PageControl->tabText(1), "G-Codes");
    EXPECT_EQ(form->PageControl->tabText(2), "M-Codes");
    EXPECT_EQ(form->PageControl->tabText(3), "Keywords");
}

TEST_F(BuilderTest, PagesAsTheyLook)
{
    auto form = Create({QString::fromStdString(EveryElementFile(Dir))});
    // A fixed size keeps the saved pictures comparable from one run to the next.
    form->resize(900, 640);
    Screenshot(*form, "lexwright-syntax.png");
    form->ViewGCodeAction->trigger();
    form->GCodesTreeView->expandAll();
    form->GCodesTreeView->setCurrentItem(Child(form->GCodesTreeView, "R: Radius"));
    Screenshot(*form, "lexwright-gcodes.png");
    form->ViewMCodeAction->trigger();
    form->MCodesTreeView->expandAll();
    form->MCodesTreeView->setCurrentItem(Root(form->MCodesTreeView)->child(0));
    Screenshot(*form, "lexwright-mcodes.png");
    form->ViewKeywordsAction->trigger();
    form->KeywordsTreeView->expandAll();
    // The parts of Loop are WHILE, [condition], DO, cr and END, so child 3 is the cr tag. That is
    // why the test ends by expecting New line to be checked.
    form->KeywordsTreeView->setCurrentItem(Root(form->KeywordsTreeView)->child(0)->child(3));
    Screenshot(*form, "lexwright-keywords.png");
    EXPECT_TRUE(form->NewLineRadioButton->isChecked());
}
