#pragma once
// The machining values the pocket tests start from: tool 1 of diameter 10,
// cuts 40 % of its radius apart at feed 300, plunges at 100, a safety level
// of 5 over the workpiece level 0, 6 deep in passes of 3.
#include "tasks/Pocket.h"

namespace pockettest {

inline void Configure(TPocket& p, double finAll)
{
    p.tool_num = 1;
    p.tool_diam = 10;
    p.cut_width = 40;
    p.cut_feed = 300;
    p.z_feed = 100;
    p.safe_level = 5;
    p.depth = 6;
    p.dpp = 3;
    p.top = 0;
    p.fin_all = finAll;
}

} // namespace pockettest
