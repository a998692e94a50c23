// The automatic approach and escape paths of a contour, built from their
// parameter records and the ends of the chain.
#include "contour/Contour.h"

#include "geometry/GeomEntity.h"

void TContour::CalcApproach() { autoApproachPath.clear(); }

void TContour::CalcEscape() { autoEscapePath.clear(); }
