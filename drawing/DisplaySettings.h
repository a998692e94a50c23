#pragma once
// A drawing's view layout under the name the drawing files give one view's
// record: TViewData is TViewSettings.
#include "drawing/ViewSettings.h"

using TViewData = TViewSettings;
