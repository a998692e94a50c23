#pragma once
// Whether the drawing's safety level and initial point clear the work of
// its tasks: every contour, pocket and procedure goes up to the safety level
// first and moves across there, and a contour then goes down at rapid to
// the initial point; a level in the work would take those rapid moves
// through the part. Translation refuses such a task; the Initial Settings
// dialog warns of it.
#include <memory>
#include <string>
#include <vector>

class TDrawDocument;
class TTask;

// The drawing's levels the rapid moves of its tasks run at.
struct TRapidLevels {
    double safetyLevel = 0;
    double initialZ = 0;  // of the initial point
};
TRapidLevels RapidLevelsOf(const TDrawDocument& drawing);

// Why the level does not clear the task's work, as a clause of a message
// ("the safety level, Z -1, is not above the top of its work, Z 0."); ""
// when it clears it.
std::string SafetyLevelShortfall(const TTask& task, double safetyLevel);

// Why the initial point lies in the work of a task that goes down to it
// ("the initial point, Z -2, is below the top of its work, Z 0."); "" when
// it does not, or when the task never goes there. A point at the top stays
// clear of it.
std::string InitialPointShortfall(const TTask& task, double initialZ);

// Before a task is translated: false, after telling the user why, when
// either level does not clear its work.
bool CheckSafetyLevel(const TTask& task, const TRapidLevels& levels);

// The warning for the first of the tasks whose work either level does not
// clear; "" when they clear them all.
std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, const TRapidLevels& levels);
