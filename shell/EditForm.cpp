#include "shell/EditForm.h"

#include "drawing/DrawForm.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEdit.h"

#include <QVBoxLayout>

TEditForm::TEditForm(bool, int untitledNumber, TDrawForm* linkedDrawing, QWidget* owner)
    : QWidget(owner), Editor(new ProgEdit::TProgramEdit(this)), LinkedDrawing(linkedDrawing)
{
    setProperty("Tag", kTag);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Editor);
    if (untitledNumber > 0) Editor->Model().FileName = "Program" + std::to_string(untitledNumber) + ".gcd";
    UpdateCaption();
}

TEditForm::~TEditForm() = default;

bool TEditForm::OpenFile(const std::string& fileName, bool quiet)
{
    if (!Editor->Model().OpenFile(fileName, false, quiet)) return false;
    UpdateCaption();
    return true;
}

const std::string& TEditForm::FileName() const { return Editor->Model().FileName; }

void TEditForm::SetLangDefFile(const TLangDefFile* langDef)
{
    LangDefFile_ = langDef;
    Editor->Model().SetLangDefFile(langDef);
    Editor->Model().InvalidateAll();
}

void TEditForm::UpdateCaption() { setWindowTitle(QString::fromStdString(platform::LoadStr(216) + FileName())); }
