#pragma once
// A workbench for the task command tests: the ISO milling language and the
// parameters database installed, with helpers to run a command and read,
// select or rename the task list's rows.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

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
};
