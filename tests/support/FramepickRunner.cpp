// Runs the snapshot tool Framepick for the tests.
#include "FramepickRunner.h"

#include "SyncExecute.h"
#include "TestPaths.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

// The trailing "/" lets a caller append a file name directly.
wxString FramepickTempDir(const wxString& home) { return home + "/.Reelkeep10.dir/temp/"; }

FramepickResult RunFramepick(const FramepickRun& run, const wxArrayString& args)
{
    wxFileName::Mkdir(FramepickTempDir(run.home), 0700, wxPATH_MKDIR_FULL);
    wxArrayString argv;
    // Starting through env applies the working folder (-C), HOME, PATH and extra settings to the
    // child alone; every NAME=value word must come before the program path, because env takes the
    // first other word as the command.
    argv.Add("env");
    if (!run.folder.empty()) {
        argv.Add("-C");
        argv.Add(run.folder);
    }
    argv.Add("HOME=" + run.home);
    if (run.replacePath)
        argv.Add("PATH=" + run.path);
    for (const wxString& setting : run.environment)
        argv.Add(setting);
    argv.Add(run.program.empty() ? ProgramDir() + "/cores/Framepick" : run.program);
    for (const wxString& a : args)
        argv.Add(a);
    FramepickResult result;
    result.code = SyncExecute(argv, &result.out, &result.err, true);
    return result;
}

double MeanLuma(const wxString& path)
{
    // ffmpeg decodes the picture to raw 8-bit gray, one byte per pixel, in a side file removed
    // afterwards; for example, a 2x2 picture with bytes 0, 0, 255, 255 gives 127.5.
    const wxString raw = path + ".gray";
    wxArrayString argv;
    for (const char* a : {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i"})
        argv.Add(a);
    argv.Add(path);
    for (const char* a : {"-f", "rawvideo", "-pix_fmt", "gray"})
        argv.Add(a);
    argv.Add(raw);
    wxString out, err;
    if (SyncExecute(argv, &out, &err, true) != 0)
        return -1;
    std::string bytes;
    {
        wxFFile file(raw, "rb");
        if (!file.IsOpened())
            return -1;
        char buf[65536];
        size_t n;
        while ((n = file.Read(buf, sizeof buf)) > 0)
            bytes.append(buf, n);
    }
    wxRemoveFile(raw);
    // An empty file returns -1 instead of dividing by zero.
    if (bytes.empty())
        return -1;
    double sum = 0;
    for (unsigned char c : bytes)
        sum += c;
    return sum / static_cast<double>(bytes.size());
}
