/*
 * Creates a task's record on an entity, either empty, seeded with one default motion command, or
 * filled from another list.
 */
#include "geometry/TechCommand.h"

TTechCommandArrayStruct::TTechCommandArrayStruct(TTask* owner, uint8_t swap, bool seed, double defaultFeed)
    : owner(owner), swap(swap)
{
    if (seed) {
        auto command = std::make_unique<TTechCommand>(defaultFeed);
        command->nf = 1;
        commands.push_back(std::move(command));
    }
}

TTechCommandArrayStruct::TTechCommandArrayStruct(TTask* owner, uint8_t swap, const TTechCommandArray& source)
    : owner(owner), swap(swap)
{
    commands.reserve(source.size());
    // Each command is cloned, so the new record and the source own separate objects.
    for (const auto& command : source) commands.push_back(std::make_unique<TTechCommand>(*command));
}
