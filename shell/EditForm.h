#pragma once
// The program window: an MDI child (Tag 2) holding one NC program in its
// program editor. It joins the task list, printing and saving as the program
// window grows.
#include <QPointer>
#include <QWidget>

#include <string>

class TDrawForm;
class TLangDefFile;

namespace ProgEdit {
class TProgramEdit;
}

class TEditForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTag = 2;

    // untitledNumber > 0 names an untitled program "Program<n>.gcd"; linkedDrawing
    // is the drawing the program belongs to, or null.
    TEditForm(bool skipTaskListUpdate, int untitledNumber, TDrawForm* linkedDrawing, QWidget* owner = nullptr);
    ~TEditForm() override;

    // Reads the program; false when the file cannot be read (said in a message
    // box unless quiet).
    bool OpenFile(const std::string& fileName, bool quiet = false);

    const std::string& FileName() const;
    // The language definition the program is coloured by (not owned).
    void SetLangDefFile(const TLangDefFile* langDef);
    const TLangDefFile* LangDefFile() const { return LangDefFile_; }

    ProgEdit::TProgramEdit* Editor;
    QPointer<TDrawForm> LinkedDrawing;

private:
    void UpdateCaption();

    const TLangDefFile* LangDefFile_ = nullptr;
};
