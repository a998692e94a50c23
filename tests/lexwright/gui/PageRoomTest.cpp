// Room for the pages: at the first start every field of every page is in
// view, and a window made smaller than a page lets the page scroll from its
// top, so that no field is ever out of reach.
#include "BuilderFixture.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <tuple>

using lwtest::BuilderTest;

namespace {

// The part of widget that the window shows, in the widget's own frame:
// its rectangle cut by every parent up to the window.
QRect ShownPart(const QWidget* widget)
{
    QRect shown = widget->rect();
    QPoint offset;
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

bool Whole(const QWidget* widget) { return widget->isVisible() && ShownPart(widget) == widget->rect(); }

// The fields of a page: what the user reads, types or clicks there.
QList<QWidget*> Fields(QWidget* page)
{
    QList<QWidget*> fields;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)))
            fields << w;
    return fields;
}

QString Name(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        return button->text();
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

} // namespace

TEST_F(BuilderTest, AtTheFirstStartEveryPageIsWholeInView)
{
    auto form = Create({QString::fromStdString(lwtest::EveryElementFile(Dir))});
    QApplication::processEvents();
    // At least the size the builder has always opened at.
    EXPECT_GE(form->width(), 640);
    EXPECT_GE(form->height(), 480);
    // A code and a keyword set with their pictures shown, the tallest the fields get.
    QTreeWidgetItem* g01 = nullptr;
    for (int i = 0; i < lwtest::Root(form->GCodesTreeView)->childCount(); ++i)
        if (lwtest::Root(form->GCodesTreeView)->child(i)->text(0).startsWith("G01"))
            g01 = lwtest::Root(form->GCodesTreeView)->child(i);
    ASSERT_NE(g01, nullptr);
    const std::tuple<QAction*, QTreeWidget*, QTreeWidgetItem*, const char*> pages[] = {
        {form->ViewSyntaxAction, nullptr, nullptr, "syntax"},
        {form->ViewGCodeAction, form->GCodesTreeView, g01, "gcodes"},
        {form->ViewMCodeAction, form->MCodesTreeView, lwtest::Root(form->MCodesTreeView)->child(0), "mcodes"},
        {form->ViewKeywordsAction, form->KeywordsTreeView, lwtest::Root(form->KeywordsTreeView)->child(0),
         "keywords"}};
    for (const auto& [view, tree, item, name] : pages) {
        SCOPED_TRACE(name);
        view->trigger();
        if (tree) tree->setCurrentItem(item);
        QApplication::processEvents();
        lwtest::Screenshot(*form, (std::string("first-start-") + name + ".png").c_str());
        const QList<QWidget*> fields = Fields(form->PageControl->currentWidget());
        EXPECT_GE(fields.size(), 5);
        for (const QWidget* field : fields) EXPECT_TRUE(Whole(field)) << Name(field).toStdString();
    }
}

TEST_F(BuilderTest, ASyntaxPageLargerThanItsWindowScrollsFromItsTop)
{
    auto form = Create();
    // Shown and placed first: a window manager that maps it after the
    // resize below would give it its first size again.
    ASSERT_TRUE(testsupport::WaitExposed(*form));
    form->ViewSyntaxAction->trigger();
    const QSize needed = form->size();
    const QSize smaller(needed.width() - 200, needed.height() - 200);
    form->resize(smaller);
    // A window manager resizes the window in its own time.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return form->size() == smaller; })) << form->width();
    QApplication::processEvents();
    lwtest::Screenshot(*form, "syntax-small.png");
    auto* area = qobject_cast<QScrollArea*>(form->SyntaxTabSheet);
    ASSERT_NE(area, nullptr);
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_TRUE(down->isVisible());
    EXPECT_EQ(down->value(), 0);
    // From its top: the first group's heading is there, whole.
    auto* program = qobject_cast<QGroupBox*>(form->ProgStartEdit->parentWidget());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->title(), "Program");
    EXPECT_EQ(form->SyntaxPanel->pos(), QPoint(0, 0));
    const QRect shown = ShownPart(program);
    EXPECT_EQ(shown.topLeft(), QPoint(0, 0));
    EXPECT_GE(shown.height(), program->fontMetrics().height() * 2);
    EXPECT_TRUE(Whole(form->ProgStartEdit));
    // And the last switch is reached by scrolling.
    EXPECT_FALSE(Whole(form->ModalAddressesCheckBox));
    down->setValue(down->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(Whole(form->ModalAddressesCheckBox));
    lwtest::Screenshot(*form, "syntax-small-scrolled.png");
}
