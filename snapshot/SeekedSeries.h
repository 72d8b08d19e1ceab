// The seeked form of Framepick's ffmpeg series: the frames of the series that decodes the
// whole file, from one ffmpeg run that decodes only a short stretch before each image.
#pragma once

#include <wx/string.h>

// Whether the seeked form pays for count images step seconds apart. Below 4 seconds a
// step, decoding the whole file costs about as much as decoding from the key frame before
// each image; above 20 images, the seeked inputs hold too many decoders at once.
bool SeekedSeriesPays(double step, long count);

// Writes the frames of images 1 ... count, step seconds apart, into folder as the full
// series names them (thumb03.bmp ...), scaled to size when size is not empty. False, after
// a line on standard error, when a frame is missing or the file's video could be read in
// more than one way; the files already written then stay for the caller to delete. True
// also when ffmpeg cannot be started at all, as the full series could not start it either.
bool MakeSeekedSeries(const wxString& input, const wxString& size, long count, double step,
                      const wxString& folder);

// The number of video streams, attached pictures aside, in ffmpeg's description of its
// first input. The full series takes the largest of several; the seeked one takes the
// first, so only a file with one can be cut seeked.
int VideoStreamsOfFirstInput(const wxString& ffmpegError);
