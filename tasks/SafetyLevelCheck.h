#pragma once
// Whether the drawing's safety level clears the work of its tasks: every
// contour, pocket and procedure goes up to that level first and moves
// across there, so a level in the work would take its rapid moves through
// the part. Translation refuses such a task; the Initial Settings dialog
// warns of it.
#include <memory>
#include <string>
#include <vector>

class TTask;

// Why the level does not clear the task's work, as a clause of a message
// ("the safety level, Z -1, is not above the top of its work, Z 0."); ""
// when it clears it.
std::string SafetyLevelShortfall(const TTask& task, double safetyLevel);

// Before a task is translated: false, after telling the user why, when the
// level does not clear its work.
bool CheckSafetyLevel(const TTask& task, double safetyLevel);

// The warning for the first of the tasks whose work the level does not
// clear; "" when it clears them all.
std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, double safetyLevel);
