#pragma once
// The number fields of the view dialogs: a text that is no number is
// reported with the conversion error's own message, captioned as the dialog
// that asks, and the field gets the focus back.
class QLineEdit;
class QWidget;

// Converts the edit's text into value; false (value unchanged) after the
// report when it is no number.
bool ConvertNumberEdit(QLineEdit* edit, double& value, QWidget* dialog);
// The same for a float field, where a number beyond a float's range is none.
bool ConvertNumberEdit(QLineEdit* edit, float& value, QWidget* dialog);
