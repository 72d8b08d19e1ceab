// The time of the thumbnail under the pointer in an album row.
#pragma once

#include "ThumbStyle.h"

// The start in seconds for a double click at x (pixels from the row's left edge) on a
// movie of duration seconds whose row shows the style's number of thumbnails, each
// of the style's width: duration / N times the index of the thumbnail under x. A click
// past the strip (x > N x W), an unknown length (0 or less) or a style without
// thumbnails gives 0; x = N x W, the strip's very edge, gives the whole duration.
double ThumbnailStartTime(double duration, int x, const ThumbStyle& style);
