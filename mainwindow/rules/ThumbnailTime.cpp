// Mapping a click on a thumbnail strip to a time in the movie.
#include "ThumbnailTime.h"

double ThumbnailStartTime(double duration, int x, const ThumbStyle& style)
{
    const int n = style.number;
    const int w = style.width;
    if (duration <= 0 || n <= 0 || w <= 0 || x < 0 || x > n * w)
        return 0;
    const int index = (x * n) / (n * w);
    return duration / n * index;
}
