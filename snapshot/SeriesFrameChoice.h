// Which decoded frame becomes each image of ffmpeg's series, written as a filter that lets
// exactly that frame through from an input seeked to shortly before it.
//
// The series "ffmpeg -i FILE -vframes N+2 -f image2 -r RATE thumb%02d.bmp" goes through
// ffmpeg 5.1's constant-rate output. With one output tick = 1 / RATE seconds, output frame
// m (m = 0, 1, ...; written as thumb(m+1)) is the first decoded frame after that of output
// m - 1 whose
//
//     delta = (T - m) + D
//
// is not below -1.1, where, for a frame starting t seconds after the start of the file and
// lasting 1 / fps seconds (fps: the stream's frame rate as ffmpeg guesses it),
//
//     T = round(t * RATE * 2^b) / 2^b  +  2^-17  (minus 2^-17 while that rounded value is 0)
//     D = 1 / (fps * (1 / RATE))
//
// round() being ffmpeg's rescaling (to nearest, halves away from zero) and b the extra bits
// it gives the encoder's time base: clamp(29 - floor(log2(numerator of RATE)), 0, 16).
// RATE itself is the exact fraction of its six-decimal text.
//
// So frames 01 and 02 are the file's first two frames, and image k (thumb(k+2), output
// k + 1) is the first frame whose end t + 1/fps reaches (k - 0.1) ticks, with the rounding
// above: a frame that ends exactly there is taken. This holds while frames last less than
// half a tick and none covers a whole tick on its own; beyond that ffmpeg repeats frames
// and rounds durations differently. The filter proves each frame it lets through against
// the frame decoded before it, so that outside those bounds, or when a seek lands badly,
// it lets nothing through and the image's frame is simply missing.
#pragma once

#include <wx/string.h>

// The output clock of a series, from its rate text.
struct SeriesClock {
    long long rateNum = 0; // the rate is rateNum / rateDen frames per second, reduced
    long long rateDen = 1;
    int extraBits = 0; // frame times are kept to 1 / 2^extraBits of a tick

    // The clock of a rate text such as "0.011667"; not valid for a text that is no
    // positive decimal number.
    static SeriesClock FromRateText(const wxString& rate);

    bool IsValid() const { return rateNum > 0; }
    // The time, in seconds from the start of the file, that the end of image k's frame
    // reaches first: (k - 0.1) ticks.
    double ImageTime(long k) const;
};

// The filter chain (a -vf value) that lets through only image k's frame, for an input
// read with -copyts -start_at_zero -noaccurate_seek from before ImageTime(k), and ends the
// input at until seconds. A frame passes only when
// - its end reaches image k and the end of the frame decoded before it does not,
// - that earlier frame reaches image k - 1, so that no frame serves two images (for
//   image 1: at least two frames came before it),
// - a key frame was decoded before it, so that it was decoded from a key frame on,
// - and the frames last less than 0.4 ticks.
wxString ImageFrameFilter(const SeriesClock& clock, long k, double until);
