#pragma once
// A workbench for the task command tests: the ISO milling language and the
// parameters database installed, with helpers to run a command, read,
// select or rename the task list's rows, make a small job's drawing and
// work with its windows as a user does.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlock.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace taskworkbench {

// Renames the task list's selected row in place, as the user types it: Rename
// Task, the name, Return. settle lets the events of each step run.
inline void RenameInPlace(TMainForm& main, const QString& name, const std::function<void()>& settle)
{
    main.Action(shell::ActionId::RenameTaskAction)->trigger();
    settle();
    QLineEdit* editor = nullptr;
    for (QLineEdit* edit : main.TaskList->findChildren<QLineEdit*>())
        if (edit->isVisible()) editor = edit;
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The focused widget of the dialog, else the dialog.
inline QWidget* Focused(QWidget& dialog)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
}

// Types text into the field that the Alt key of its caption reaches.
inline void KeyIn(QWidget& dialog, Qt::Key key, const QString& text)
{
    QTest::keyClick(Focused(dialog), key, Qt::AltModifier);
    QWidget* field = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);   // leaving the field stores it
    }
}

} // namespace taskworkbench

class TaskWorkbenchTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        Put("LDF History", [](platform::Registry& r) {
            r.WriteInteger("Count", 1);
            r.WriteString("0", std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        });
        std::filesystem::create_directories(dir_.File("Install") + "/Params");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Params/params.sql",
                                   dir_.File("Install") + "/Params/params.sql");
    }
    // The patterns of the procedure dialog.
    void InstallProcedurePatterns()
    {
        std::filesystem::create_directories(dir_.File("Install") + "/Macros");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Macros/macros.sql",
                                   dir_.File("Install") + "/Macros/macros.sql");
    }
    TMainForm& Main() { return workbench_->Main(); }
    void Trigger(shell::ActionId id)
    {
        Main().Action(id)->trigger();
        Settle();
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Main().TaskList->topLevelItemCount(); ++i) rows << Main().TaskList->topLevelItem(i)->text(0);
        return rows;
    }
    void SelectRow(int row)
    {
        Main().TaskList->setCurrentItem(Main().TaskList->topLevelItem(row));
        Settle();
    }
    // The active drawing window shown maximised; null without it or
    // without OpenGL.
    TDrawForm* ShownDrawing()
    {
        TDrawForm* form = Main().ActiveDrawing();
        if (!form) return nullptr;
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
        Settle();
        if (!form->GLBox->MakeCurrent()) return nullptr;
        form->GLBox->MakeUncurrent();
        return form;
    }
    // The drawing's program window; null while it has none.
    static TEditForm* ProgramOf(TDrawForm& drawing) { return qobject_cast<TEditForm*>(drawing.ProgramWindow.data()); }
    // The window made the active one, as a click on it does.
    void Activate(QWidget& form)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showNormal();
        Main().MdiArea->setActiveSubWindow(sub);
        Settle();
        ASSERT_EQ(Main().MdiArea->activeSubWindow(), sub);
    }
    // The window closed, No to saving what it holds.
    void CloseUnsaved(QWidget& window)
    {
        testsupport::MessageScript no({platform::IDNO});
        QPointer<QWidget> closing = &window;
        qobject_cast<QMdiSubWindow*>(window.parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return closing.isNull(); }));
    }
    // How often line stands in text.
    static long Count(const std::string& text, const std::string& line)
    {
        long n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // A new drawing holding a small job, its tasks' names prefixed: a code
    // block Start (G90 M03 S1000), a square contour Square and a code block
    // Stop (M05). Null when no drawing opens.
    TDrawForm* NewJobDrawing(const std::string& prefix)
    {
        TMainForm& main = Main();
        main.NewDrawingActionExecute();
        Settle();
        TDrawForm* form = main.ActiveDrawing();
        if (!form) return nullptr;
        auto start = std::make_unique<TCodeBlock>(prefix + "Start", "", main.LangDefFile());
        start->lines = {"G90 M03 S1000"};
        main.AddTask(*form, std::move(start), -1);
        contourdrawings::Builder contours(form->Document);
        main.AddTask(*form,
                     contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal,
                                    contourdrawings::CompOff, 2, 0},
                                   main.LangDefFile(), prefix + "Square"),
                     -1);
        auto stop = std::make_unique<TCodeBlock>(prefix + "Stop", "", main.LangDefFile());
        stop->lines = {"M05"};
        main.AddTask(*form, std::move(stop), -1);
        return form;
    }
};
