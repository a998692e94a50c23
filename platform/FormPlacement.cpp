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

void WriteFormPlacement(const std::string& subKey, const QWidget& window)
{
    try {
        Registry reg;
        if (reg.OpenKey(SettingsKey(subKey), true)) {
            reg.WriteInteger("Top", window.y());
            reg.WriteInteger("Left", window.x());
            reg.CloseKey();
        }
    } catch (const RegistryError&) {
        // The place is a convenience.
    }
}

} // namespace platform
