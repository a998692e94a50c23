#pragma once
// The program window: an MDI child (Tag 2) holding one NC program. For now it
// shows the program's text read-only; the program editor takes its place as
// the editor grows.
#include <QPointer>
#include <QWidget>

#include <string>

class QPlainTextEdit;
class TDrawForm;
class TLangDefFile;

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

    const std::string& FileName() const { return FileName_; }
    // The language definition the program is coloured by (not owned).
    void SetLangDefFile(TLangDefFile* langDef) { LangDefFile_ = langDef; }
    TLangDefFile* LangDefFile() const { return LangDefFile_; }

    QPointer<TDrawForm> LinkedDrawing;

private:
    void UpdateCaption();

    QPlainTextEdit* Text_;
    std::string FileName_;
    TLangDefFile* LangDefFile_ = nullptr;
};
