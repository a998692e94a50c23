#include "drawing/NumberEdit.h"

#include "platform/MessageService.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>
#include <QWidget>

bool ConvertNumberEdit(QLineEdit* edit, double& value, QWidget* dialog)
{
    try {
        value = platform::StrToFloat(edit->text().toStdString());
        return true;
    } catch (const platform::ConvertError& e) {
        edit->setFocus();
        platform::ShowMessage(e.what(), dialog->windowTitle().toStdString(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog);
        return false;
    }
}
