#pragma once
// Technology commands: what a task attaches to one entity of its path
// (feed, coolant, tool change, ...), one list per task using the entity.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTask;

struct TTechCommand {
    enum : uint8_t {
        Motion = 0,
        AuxFunc = 1,
        ChangeTool = 2,
        Coolant = 3,
        CutComp = 4,
        CanCycle = 5,
        Dwell = 6,
        OptStop = 7,
        Spindle = 8,
        ZAxis = 9,
        Custom = 10,
    };
    static constexpr int TypeCount = 11;

    uint8_t type = Motion;
    int32_t prm1 = 0;  // the "Action"
    double prm2 = 0;   // the "Value"
    std::string text;  // the code of a custom command
    uint8_t nf = 0;    // "New frame": 1 yes, 0 no

    // A motion command whose value is the current language definition's
    // default feed.
    explicit TTechCommand(double defaultFeed) : prm2(defaultFeed) {}
};

// The command types' words in the native drawing file, indexed by type.
inline constexpr const char* TechCommandWords[TTechCommand::TypeCount] = {
    "motion", "aux_func", "change_tool", "coolant", "cut_comp", "can_cycle",
    "dwell", "opt_stop", "spindle", "z_axis", "custom",
};

using TTechCommandArray = std::vector<std::unique_ptr<TTechCommand>>;

// One task's record on an entity: the entity's direction within the task
// and the task's commands on it.
struct TTechCommandArrayStruct {
    TTask* owner;  // not owned
    TTechCommandArray commands;
    uint8_t swap;  // 1: the entity runs from its end to its start in this task

    // Empty commands; with seed, one motion command with nf 1.
    TTechCommandArrayStruct(TTask* owner, uint8_t swap, bool seed, double defaultFeed);
    // A copy of every given command, in order (when a contour is copied).
    TTechCommandArrayStruct(TTask* owner, uint8_t swap, const TTechCommandArray& commands);
};

using TArrayOfTechCommandArrays = std::vector<std::unique_ptr<TTechCommandArrayStruct>>;
