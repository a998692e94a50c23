#pragma once
// The levels a task's rapid moves run at, held against the top of its work.
// One place knows them for every kind:
// - a contour crosses to the drawing's initial point at the drawing's safety
//   level, goes down at rapid to that point (where the tool is changed and
//   the spindle started), crosses to its lead at the Safe level of its Auto
//   approach page and leaves its cut up to the Safe level of its Auto escape
//   page, whatever its kinds of approach and escape;
// - a pocket goes up to the drawing's safety level and crosses between its
//   regions and strips at its own safety level;
// - a procedure crosses at the drawing's safety level and comes down at
//   rapid to its clearance C (crossing there where C is higher);
// - a drilling cycle, and the position pattern that continues it, crosses at
//   the drawing's safety level and returns to its initial level I where the
//   dialect writes I; its work lies under its retract plane R, so a level at
//   R clears it;
// - a mesh task crosses above the highest point of its surface whatever the
//   levels are, and a code block writes what it holds: neither is held.
// Each level must lie above the top of the work (a contour's or a pocket's
// workpiece level, a procedure's top T, or where it has none the machining
// Z it cuts at), as the program prints them both: a level a hair above the
// top that prints as the top runs at the top. Translation refuses a task with a level that does not,
// naming each such level, its field and its value; Initial Settings and
// the task's own dialog warn of one when OK takes it.
#include <memory>
#include <string>
#include <vector>

class TDrawDocument;
class TLangDefFile;
class TTask;

// The drawing's levels the rapid moves of its tasks run at, and the dialect
// they are written in, which decides whether a drilling cycle writes its
// initial level (null: every word of the cycle) and how levels print (null:
// to every digit); the program's unit.
struct TRapidLevels {
    double safetyLevel = 0;
    double initialZ = 0;  // of the initial point
    const TLangDefFile* lang = nullptr;
    bool inches = false;
};
TRapidLevels RapidLevelsOf(const TDrawDocument& drawing, const TLangDefFile* lang = nullptr);

// Before a task is translated: false, after telling the user why, when a
// level its rapid moves run at does not clear its work.
bool CheckSafetyLevel(const TTask& task, const TRapidLevels& levels);

// Initial Settings: the warning for the first of the tasks whose work the
// drawing's safety level or initial point does not clear; "" when they
// clear them all.
std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, const TRapidLevels& levels);

// The task's own dialog, on OK: the warning when a level of the task does
// not clear its work, saying where the drawing's levels are raised; "" when
// they all clear it.
std::string TaskLevelWarning(const TTask& task, const TRapidLevels& levels);
