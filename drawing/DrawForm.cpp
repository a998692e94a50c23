#include "drawing/DrawForm.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <fstream>

TDrawForm::TDrawForm(QWidget* owner) : QWidget(owner)
{
    setProperty("Tag", kTag);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 150);
}

TDrawForm::~TDrawForm() = default;

bool TDrawForm::OpenDrawing(const std::string& path)
{
    // The file must be readable; its contents are read once the drawing
    // readers are in place.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::ShowMessage("Cannot open file", "File Error", platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    FileName = path;
    Untitled = false;
    setWindowTitle(QString::fromStdString(platform::LoadStr(232) + path));
    return true;
}

void TDrawForm::SetMouseMode(std::uint8_t mode)
{
    MouseMode_ = mode;
    emit MouseModeChanged();
}
