// Cutting the frames of one media file with ffmpeg or mplayer into its image names.
// Every work file lies in the temp folder; every tool runs from an argument vector
// with its standard input at end of file.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Runs ffmpeg once on input. With an empty output it only reads input's description
// and returns its length in whole seconds (0 when none is found); otherwise it writes
// one frame (mode CONVERSION_ONE_FRAME) or count + 2 frames, one per step seconds
// (CONVERSION_SERIES), to output, scaled to size when size is not empty, and returns 0.
int ExecFFmpeg(const wxString& input, const wxString& size, long count, long seek,
               const wxString& output, int mode, double step);

// The length in whole seconds that ffmpeg reports in its description of a file.
int ParseDuration(const wxString& ffmpegError);

// Converts a BMP file into a JPEG file at the writer's default quality; a missing or
// unreadable BMP file leaves no JPEG file.
void BMP2JPEG(const wxString& bmpPath, const wxString& jpegPath);

// The length of input in whole seconds, 0 when it cannot be found.
long ProbeDuration(const wxString& input);

// One image from the start of input (a still picture) into image.
void MakeSingleImage(const wxString& input, const wxString& size, const wxString& image);

// images.size() images, step seconds apart, with one ffmpeg run.
void MakeImagesWithFFmpeg(const wxString& input, const wxString& size, double step,
                          const wxArrayString& images);

// images.size() images with one mplayer run that plays a short part from each start.
// When mplayer read the file but could not reach every start (it seeks by an estimate in
// some containers, MPEG program streams among them), the images it missed are cut from
// the frames at their starts with one ffmpeg run.
void MakeImagesWithMplayer(const wxString& input, const wxString& size, double step, long method,
                           const wxArrayString& images);

// Images gaps (numbers from 1) of images, each the frame at the second at which the
// mplayer form starts it, with one ffmpeg run that seeks exactly to each.
void FillImagesWithExactFrames(const wxString& input, const wxString& size, double step,
                               const std::vector<long>& gaps, const wxArrayString& images);
