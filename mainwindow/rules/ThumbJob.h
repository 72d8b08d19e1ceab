// One job of the thumbnail queue: the folders, the command line, the info file and the
// command log of one Framepick run for one movie, and the placeholders of a run that
// left images missing.
#pragma once

#include "MovieRec.h"
#include "ThumbStyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

class ThumbJob {
public:
    ThumbJob() = default;
    // The job of a catalogued movie: its path, fingerprint and length (MOVIE_LENGTH in
    // seconds: -1 when unknown, 0 for a still picture), in the images of the style.
    static ThumbJob FromRecord(const MovieRec& rec, const ThumbStyle& style,
                               const wxString& thumbRoot, const wxString& programDir, int method);
    // A stored length as Framepick's duration; "-1" stays -1, a text that is no number is 0.
    static double ParseLength(const wxString& length);

    const wxString& MoviePath() const { return m_movie_path; }
    const wxString& Fingerprint() const { return m_fingerprint; }
    int Count() const { return m_style.number; }

    // "80x60": width and height of the style for Framepick's -s.
    wxString SizeText() const;
    // The style folder under the thumbnail root ("<root>/80x60x7").
    wxString StyleDir() const;
    // The fingerprint's folder in the style folder, without a trailing separator.
    wxString OutputDir() const;
    // The folder that holds the movie, with a trailing separator.
    wxString MovieFolder() const;
    // Image k (1 to Count()); only the number is formatted into the name.
    wxString ImagePath(int k) const;
    // Whether the last image exists.
    bool IsComplete() const;

    // The tool: "cores/Framepick.exe" in the program folder.
    wxString ProgramPath() const;
    // The program that runs for it (the platform's resolution of ProgramPath).
    wxString ProgramToRun() const;
    // The duration cut toward zero, as Framepick's -d takes it.
    long DurationArgument() const;
    // The tool's argument vector, ProgramToRun() first:
    // -a Clipfolio.app -m <m> -d <d> -c <N> -s <W>x<H> -o <out> -i <fp> <path>
    wxArrayString Arguments() const;
    // The same command as one line for the log: program, output folder and movie path
    // in double quotes, single blanks between the pieces. Never run.
    wxString CommandText() const;

    // "_info.Clipfolio.utf8.txt": the output folder and the movie path, each ended by
    // CRLF, in UTF-8 without a byte-order mark.
    std::string InfoFileBytes() const;
    // "CommandLog.txt": the command line and CRLF, in UTF-8 without a byte-order mark.
    std::string CommandLogBytes() const;

    // Copies "error.jpg" of the program folder into the place of every missing image,
    // never over an image that exists. Returns the number of images still missing.
    int FillMissingImages() const;

private:
    wxString m_movie_path;
    wxString m_fingerprint;
    double m_duration = -1;
    ThumbStyle m_style;
    wxString m_thumb_root;
    wxString m_program_dir;
    int m_method = 0;
};

// A job as the run that started it knows it: the process end of a job concerns that job
// and that run only, whatever the queue holds by then.
struct ThumbTicket {
    unsigned run = 0; // the queue's run id; 0 belongs to no run
    ThumbJob job;
    bool killed = false; // Stop killed its process: its images are not judged
    wxArrayString missingTools; // the tool's lines naming programs it could not find
};

// The info file's bytes: the output folder and the movie path, each ended by CRLF, in
// UTF-8 without a byte-order mark.
std::string InfoFileBytes(const wxString& outputFolder, const wxString& moviePath);

// The file names of the tool's run in the temp folder.
extern const char* const kInfoFileName; // "_info.Clipfolio.utf8.txt"
extern const char* const kCommandLogName; // "CommandLog.txt"
