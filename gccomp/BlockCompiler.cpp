// NC blocks (address words and the program calls G65, G66, G67, M98, M99, M02,
// M30).
#include "gccomp/IsoComp.h"

namespace GCComp {

// NC blocks are not compiled yet: a block is refused as an undefined
// statement, so that no program compiles without the code of its blocks.
void TIsoComp::CompileBlock() { ReportError(1); }

} // namespace GCComp
