// The frame of each image of ffmpeg's series, as a filter for a seeked input.
#include "SeriesFrameChoice.h"

#include <algorithm>
#include <numeric>

namespace {

// floor(log2(n)) for n > 0, as ffmpeg's av_log2.
int Log2(long long n)
{
    int bits = 0;
    while (n > 1) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

wxString Number(long long n) { return wxString::Format("%lld", n); }

// 1 when the frame's end reaches output frame m; the frame's start in ticks is in
// variable 3, its length in ticks in variable 4.
wxString ReachesOutput(long m) { return "gte((ld(3)-" + Number(m) + ")+ld(4),-1.1)"; }

} // namespace

SeriesClock SeriesClock::FromRateText(const wxString& rate)
{
    SeriesClock clock;
    const wxString whole = rate.BeforeFirst('.');
    const wxString fraction = rate.AfterFirst('.');
    unsigned long long w = 0, f = 0;
    if (whole.length() > 9 || fraction.length() > 9 || !whole.ToULongLong(&w) ||
        (!fraction.empty() && !fraction.ToULongLong(&f)))
        return clock;
    long long den = 1;
    for (size_t i = 0; i < fraction.length(); ++i)
        den *= 10;
    const long long num = static_cast<long long>(w) * den + static_cast<long long>(f);
    if (num <= 0)
        return clock;
    const long long g = std::gcd(num, den);
    clock.rateNum = num / g;
    clock.rateDen = den / g;
    // The encoder's time base is 1 / RATE, so its denominator is the rate's numerator.
    clock.extraBits = std::clamp(29 - Log2(clock.rateNum), 0, 16);
    return clock;
}

double SeriesClock::ImageTime(long k) const
{
    return (static_cast<double>(k) - 0.1) * static_cast<double>(rateDen) /
        static_cast<double>(rateNum);
}

wxString ImageFrameFilter(const SeriesClock& clock, long k, double until)
{
    const long output = k + 1;
    // Variables: 0 and 1 whether the previous frame reached outputs m and m - 1, 2 the
    // verdict, 3 the frame's start in ticks, 4 its length in ticks, 5 whether it reaches m.
    wxString setpts;
    setpts << "st(3,round(PTS*TB*" << Number(clock.rateNum << clock.extraBits) << "/"
           << Number(clock.rateDen) << ")/" << Number(1LL << clock.extraBits) << ");"
           << "st(3,ld(3)+(2*gt(ld(3),0)-1)/131072);"
           << "st(4,1/(FRAME_RATE*(" << Number(clock.rateDen) << "/" << Number(clock.rateNum)
           << ")));"
           << "st(5," << ReachesOutput(output) << ");"
           << "st(2,ld(5)*(1-ld(0))*" << (k > 1 ? "ld(1)" : "gte(N,2)") << "*lt(ld(4),0.4));"
           << "st(0,ld(5));"
           << "st(1," << ReachesOutput(output - 1) << ");"
           << "if(ld(2),PTS,-1)";
    // A frame that passed keeps its time; the others carry -1. Only a frame after a key
    // frame may pass; key frames are counted as they go by.
    const wxString select = "if(gte(pts,0)*ld(0),1,0*st(0,max(ld(0),key)))";
    return "trim=end=" + wxString::FromCDouble(until, 6) + ",setpts='" + setpts + "',select='" +
        select + "'";
}
