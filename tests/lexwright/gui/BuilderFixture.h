#pragma once
// A builder window as the program makes it, with its file dialogs answered
// by the test, and a folder for the files it opens and writes.
#include "langdef/LangDefFile.h"
#include "lexwright/MainForm.h"
#include "lexwright/ProgramStrings.h"
#include "lexwright/TreeNodes.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

namespace lwtest {

inline const std::string kBundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
inline const std::string kData = TORVANE_TEST_DATA_DIR;

// A subtree as text: "caption/image" and the children in brackets.
inline std::string Outline(const QTreeWidgetItem* node)
{
    std::string text = node->text(0).toStdString() + "/" + std::to_string(Lexwright::NodeImage(node));
    if (node->childCount() == 0) return text;
    text += " [";
    for (int i = 0; i < node->childCount(); ++i) text += (i ? ", " : "") + Outline(node->child(i));
    return text + "]";
}

inline QTreeWidgetItem* Root(QTreeWidget* tree) { return tree->topLevelItem(0); }

inline QTreeWidgetItem* Child(QTreeWidget* tree, const QString& caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// A copy of the definition that uses every element, with its pictures beside it.
inline std::string EveryElementFile(const testsupport::TempDir& dir, bool withPictures = true)
{
    if (withPictures) {
        for (const char* picture : {"g01.bmp", "m03.bmp", "loop.bmp"}) {
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(QString::fromStdString(dir.File(picture)), "BMP");
        }
    }
    return dir.Write("every.ldf", testsupport::TempDir::Read(kData + "/EveryElement.ldf"));
}

// With TORVANE_TEST_SHOTS=DIR set, saves a picture of the window there to look at.
inline void Screenshot(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"); dir && *dir)
        window.grab().save(QString::fromStdString(std::string(dir) + "/" + name));
}

// What a file dialog was shown with.
struct DialogSeen {
    std::string title;
    std::string folder;
    std::string proposed;   // the file name in the dialog's name field
};

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override { Lexwright::RegisterProgramStrings(); }

    std::unique_ptr<Lexwright::TMainForm> Create(const QStringList& files = {})
    {
        auto form = std::make_unique<Lexwright::TMainForm>();
        form->CommandLineFiles = files;
        form->RunFileDialog = [this](QFileDialog& dialog) {
            const QStringList selected = dialog.selectedFiles();
            const QString proposed = selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName();
            Dialogs.push_back({dialog.windowTitle().toStdString(), dialog.directory().absolutePath().toStdString(),
                               proposed.toStdString()});
            if (Answers.empty()) return std::string();
            std::string answer = Answers.front();
            Answers.pop_front();
            return answer;
        };
        form->FormCreate();
        form->show();
        return form;
    }

    // A copy of a file in the test folder.
    std::string Copy(const std::string& from, const std::string& name) const
    {
        return Dir.Write(name, testsupport::TempDir::Read(from));
    }

    // A change to the document as the pages make one: a value, then the modified flag.
    static void Change(Lexwright::TMainForm& form)
    {
        form.LangDefFile->ProgEnd = "M99";
        form.SetModified(true);
    }

    static std::string Title(const Lexwright::TMainForm& form) { return form.windowTitle().toStdString(); }
    static std::string Status(const Lexwright::TMainForm& form) { return form.StatusPanel->text().toStdString(); }

    testsupport::TempDir Dir;
    std::deque<std::string> Answers;   // the files the dialogs choose, "" to cancel
    std::vector<DialogSeen> Dialogs;
};

} // namespace lwtest
