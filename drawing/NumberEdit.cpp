/*
 * Turns a field's text into a number through one shared template; the two overloads differ in the
 * conversion function they pass, and a ConvertError becomes a message and a false return.
 */
#include "drawing/NumberEdit.h"

#include "platform/MessageService.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>
#include <QWidget>

#include <string_view>

namespace {

template <class Value>
bool Convert(QLineEdit* edit, Value& value, QWidget* dialog, Value (*convert)(std::string_view))
{
    try {
        // If convert throws, the assignment never happens, so value keeps its old content.
        value = convert(edit->text().toStdString());
        return true;
    } catch (const platform::ConvertError& e) {
        edit->setFocus();
        platform::ShowMessage(e.what(), dialog->windowTitle().toStdString(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog);
        return false;
    }
}

} // namespace

bool ConvertNumberEdit(QLineEdit* edit, double& value, QWidget* dialog)
{
    return Convert(edit, value, dialog, platform::StrToFloat);
}

bool ConvertNumberEdit(QLineEdit* edit, float& value, QWidget* dialog)
{
    return Convert(edit, value, dialog, platform::StrToSingle);
}
