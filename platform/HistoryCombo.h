#pragma once
// An editable combo box that offers the last ten entries of a history list
// kept in the registry (ReadHistory/WriteHistory), newest first.
class QComboBox;

#include <string>

namespace platform {

// Fills the box's list from the history under key (relative to the base key).
void LoadHistory(QComboBox& box, const std::string& key);
// Puts the box's current text first in its list, without a second copy and at
// most ten entries, and selects it.
void UpdateHistory(QComboBox& box);
// Writes the box's list as the history under key.
void SaveHistory(const QComboBox& box, const std::string& key);

} // namespace platform
