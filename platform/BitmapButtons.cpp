/*
 * Builds dialog buttons and strips their pictures according to a registry setting. NewKindButton
 * makes the full form, and ApplyPlainButtonRule passes the finished buttons to MakePlainButtons
 * unless the setting reads true.
 */
#include "platform/BitmapButtons.h"

#include "platform/HelpKey.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace platform {

QPushButton* NewKindButton(ButtonKind kind, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    QStyle::StandardPixmap picture = QStyle::SP_DialogOkButton;
    switch (kind) {
    case ButtonKind::Ok: picture = QStyle::SP_DialogOkButton; break;
    case ButtonKind::Cancel: picture = QStyle::SP_DialogCancelButton; break;
    case ButtonKind::Help: picture = QStyle::SP_DialogHelpButton; break;
    }
    button->setIcon(QApplication::style()->standardIcon(picture));
    button->setFixedHeight(kDialogButtonHeight);
    // An auto-default button would become the default on gaining focus; with this off, Enter stays
    // with OK.
    button->setAutoDefault(false);
    if (kind == ButtonKind::Ok) button->setDefault(true);
    if (kind == ButtonKind::Help) MarkHelpButton(button);
    return button;
}

std::optional<bool> BitmapButtonsSetting()
{
    try {
        Registry reg;
        // A key that does not open and a RegistryError both end as nullopt, which
        // BitmapButtonsWanted turns into false.
        if (!reg.OpenKeyReadOnly(kBaseKey)) return std::nullopt;
        const bool wanted = reg.ReadBool("BitmapButtons");
        reg.CloseKey();
        return wanted;
    } catch (const RegistryError&) {
        return std::nullopt;
    }
}

bool BitmapButtonsWanted() { return BitmapButtonsSetting().value_or(false); }

void ApplyPlainButtonRule(std::initializer_list<QPushButton*> buttons)
{
    if (!BitmapButtonsWanted()) MakePlainButtons(buttons);
}

void MakePlainButtons(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        if (!button) continue;
        // Equal limits mean a fixed height, which is used as it stands; otherwise the size hint is
        // taken while the picture still counts. 25 becomes 23, and a second call would make it 21.
        const int height = button->minimumHeight() == button->maximumHeight() ? button->minimumHeight()
                                                                              : button->sizeHint().height();
        button->setIcon(QIcon());
        button->setFixedHeight(height - 2);
    }
}

QHBoxLayout* NewButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, pushing the buttons right.
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

} // namespace platform
