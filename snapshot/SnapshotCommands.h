// The argument vectors Framepick gives ffmpeg and mplayer, and the numbers in them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// What ffmpeg is asked to write: one frame from the start, or a series of frames.
enum _conversion_mode { CONVERSION_ONE_FRAME = 0, CONVERSION_SERIES = 1 };

// 1 / step with six decimals and a decimal point ("0.080000" for 12.5 s): the number
// locale is the C one, which Framepick never changes.
wxString FrameRateText(double step);

// The second at which mplayer starts image j (counted from 0): the first image skips
// the first four seconds when the images lie more than four seconds apart.
long MplayerStartSecond(long j, double step);

// ffmpeg's arguments after the program name. An empty output asks only for the
// input's description (the length probe).
wxArrayString FFmpegArguments(const wxString& input, const wxString& size, long count, long seek,
                              const wxString& output, int mode, double step);

struct SeriesClock;

// ffmpeg's arguments for the seeked form of the series: one run with one input per image,
// each seeked to shortly before the image's time, and one output per image that takes
// exactly the frame the full series would write as thumb(k+2), scaled to size when size
// is not empty, to folder + "thumb%02d.bmp" with k + 2. An image whose frame cannot be
// proved to be that one gets no file.
wxArrayString SeekedSeriesArguments(const wxString& input, const wxString& size, long count,
                                    const SeriesClock& clock, const wxString& folder);

// ffmpeg's arguments for exact frames: one run with one input per time, each seeked
// exactly to its time in seconds, and one output per time that takes the first frame
// there, scaled to size when size is not empty, to folder + names[i] (a plain name).
wxArrayString ExactFrameArguments(const wxString& input, const wxString& size,
                                  const std::vector<long>& seconds, const wxArrayString& names,
                                  const wxString& folder);

// mplayer's arguments after the program name: one run that plays count short parts of
// input, each from its own start second, and writes one JPEG of each into folder.
wxArrayString MplayerArguments(const wxString& input, const wxString& size, long count, double step,
                               long method, const wxString& folder);

// A sub-option value in mplayer's length-prefixed form "%N%value" (N the byte
// length), so that ':', quotes and blanks in it stay part of the value.
wxString MplayerQuotedValue(const wxString& value);

// text with every '%' doubled, so that ffmpeg's image2 output names keep it literal.
wxString EscapePercent(const wxString& text);
