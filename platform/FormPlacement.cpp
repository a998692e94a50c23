#include "platform/FormPlacement.h"

#include "platform/Registry.h"
#include "platform/SettingsKey.h"

#include <QWidget>

namespace platform {

QPoint ReadFormPlacement(const std::string& subKey)
{
    try {
        Registry reg;
        if (reg.OpenKeyReadOnly(SettingsKey(subKey))) {
            const int top = reg.ReadInteger("Top");
            const int left = reg.ReadInteger("Left");
            return {left, top};
        }
    } catch (const RegistryError&) {
        // Either value missing: the default place.
    }
    return {150, 150};
}

namespace {

void Write(const std::string& subKey, const QWidget& window, bool withSize)
{
    try {
        Registry reg;
        if (reg.OpenKey(SettingsKey(subKey), true)) {
            // A place alone is where the frame goes (move()); with the size,
            // the window's own rectangle inside the frame (setGeometry()).
            const QRect rect = withSize ? window.geometry() : QRect(window.pos(), window.size());
            reg.WriteInteger("Top", rect.y());
            reg.WriteInteger("Left", rect.x());
            if (withSize) {
                reg.WriteInteger("Width", rect.width());
                reg.WriteInteger("Height", rect.height());
            }
            reg.CloseKey();
        }
    } catch (const RegistryError&) {
        // The place is a convenience.
    }
}

} // namespace

void ApplyFormPlacement(const std::string& subKey, QWidget& window)
{
    // A window that takes its size from its layout only when shown is placed
    // by its inner rectangle instead of its frame under a window manager, and
    // every opening would put it a frame's width and a title bar's height
    // further up and left than where it was left. Sized first, it is placed
    // by its frame.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    window.move(ReadFormPlacement(subKey));
}

void WriteFormPlacement(const std::string& subKey, const QWidget& window) { Write(subKey, window, false); }

void WriteFormGeometry(const std::string& subKey, const QWidget& window) { Write(subKey, window, true); }

std::optional<QRect> ReadFormGeometry(const std::string& subKey)
{
    try {
        Registry reg;
        if (reg.OpenKeyReadOnly(SettingsKey(subKey)))
            return QRect(reg.ReadInteger("Left"), reg.ReadInteger("Top"), reg.ReadInteger("Width"),
                         reg.ReadInteger("Height"));
    } catch (const RegistryError&) {
        // A value missing: no stored geometry.
    }
    return std::nullopt;
}

} // namespace platform
