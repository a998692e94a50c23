#pragma once
// The machining task base: what the geometry kernel needs of a task so far.
#include <cstdint>
#include <string>

class TTask {
public:
    enum : int8_t { KindContour = 0, KindProcedure = 1, KindPocket = 2, KindCodeBlock = 3, KindMeshTask = 4 };

    TTask(std::string name, std::string description);
    virtual ~TTask();

    // The kind byte: -1 until the kind's constructor sets it.
    virtual int8_t GetKind() const;

    std::string name;
    std::string description;
    int8_t state = 0;  // 0 not marked, 1 marked for translation, 2 translated
    int8_t kind = -1;
};
