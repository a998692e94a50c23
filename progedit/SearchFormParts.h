#pragma once
// What the find and the replace dialog share: the text box with its history,
// the search options read from and written to the Search key, the buttons.
#include <QObject>

#include <functional>

#include <string>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace platform {
class TRadioGroup;
}

namespace ProgEdit {

// Registry keys of the dialogs' histories, absolute.
std::string FindHistoryKey();
std::string ReplaceHistoryKey();
std::string GoToHistoryKey();

// An editable box whose list is a history: typing never adds to the list by
// itself nor completes the text from it, and a focused box shows its whole
// text selected.
QComboBox* NewHistoryBox(const char* name, QWidget* parent);
// Calls onExit when the box loses the focus to another control of the dialog.
void OnBoxExit(QComboBox* box, QObject* context, std::function<void()> onExit);

// The options of a search: case, whole words, direction and origin.
struct TSearchOptions {
    QCheckBox* CaseCheckBox = nullptr;
    QCheckBox* WordCheckBox = nullptr;
    platform::TRadioGroup* DirectionGroup = nullptr;
    platform::TRadioGroup* OriginGroup = nullptr;

    void Create(QWidget* parent);
    // From the Search key; when a value cannot be read: case sensitive,
    // backward, entire scope, the whole-word box as it was.
    void Read();
    // The find text and the options to the Search key.
    void Write(const std::string& findText) const;
};

// OK, Cancel and Help, the plain-button rule applied; Cancel rejects.
struct TDialogButtons {
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    void Create(QDialog* dialog, const char* helpPage);
};

// Gives a dialog's first box the focus with its text selected.
void FocusBox(QComboBox* box);

// Whether the box's text may be looked for in or written into a program.
// A text holding a character that program text cannot hold is refused: a
// message over the dialog names it and the box gets the focus.
bool ProgramTextAccepted(QComboBox* box, QWidget* dialog);

} // namespace ProgEdit
