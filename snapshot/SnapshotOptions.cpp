// Framepick's option table and the values it yields.
#include "SnapshotOptions.h"

#include "FilePath.h"

#include <wx/filename.h>

#include <sys/stat.h>

// ReadOptions looks options up by these short names, so a name changed here and not there leaves
// that option at its default. The one parameter is mandatory, so Parse fails without an input
// file, and GetParam(0) can rely on it.
const wxCmdLineEntryDesc cmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help message", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "d", "duration", "input movie duration(sec)", wxCMD_LINE_VAL_NUMBER, 0},
    {wxCMD_LINE_OPTION, "a", "appname", "application name", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "o", "output", "output dir", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "i", "id", "output image id", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "s", "size", "output image size (WxH)", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "c", "counts", "output image counts", wxCMD_LINE_VAL_NUMBER, 0},
    {wxCMD_LINE_OPTION, "m", "method", "snapshot method number", wxCMD_LINE_VAL_NUMBER, 0},
    {wxCMD_LINE_SWITCH, "y", "yes", "overwrite exist output file", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_OPTION_MANDATORY},
    wxCMD_LINE_DESC_END};

SnapshotOptions ReadOptions(const wxCmdLineParser& parser)
{
    SnapshotOptions options;
    options.input = parser.GetParam(0);
    // Found writes through the pointer only when the option was given, so absent options keep the
    // struct's defaults (duration -1, output ".", counts 1).
    parser.Found("d", &options.duration);
    parser.Found("a", &options.appname);
    parser.Found("o", &options.output);
    parser.Found("i", &options.id);
    parser.Found("s", &options.size);
    parser.Found("c", &options.counts);
    parser.Found("m", &options.method);
    return options;
}

wxString RefusalOfOptions(const SnapshotOptions& options)
{
    // The count limit is checked before the identifier, and only the first refusal found is
    // returned.
    if (options.counts > kMaxImageCount)
        return wxString::Format("output image counts: %ld is more than a strip holds (%ld); no "
                                "images are made.",
                                options.counts, kMaxImageCount);
    if (options.id.Contains("/"))
        return "output image id: " + options.id +
            " holds a '/' and would name images outside the output dir; no images are made.";
    return wxString();
}

wxString RefusalOfInput(const wxString& input)
{
    if (input.empty())
        return "input file is empty; no images are made.";
    struct stat st;
    // Any stat failure, not only a missing file, passes here, as does an existing regular file;
    // only an existing non-regular entry is refused.
    if (::stat(input.fn_str(), &st) != 0 || S_ISREG(st.st_mode))
        return wxString();
    return input + " is not a regular file; no images are made.";
}

wxString ImageName(const wxString& output, const wxString& id, long k)
{
    // "%02ld" pads to at least two digits: id "ab" with k = 7 gives "ab_07.jpg", and k = 123 gives
    // "ab_123.jpg".
    return AddSep(output) + id + "_" + wxString::Format("%02ld", k) + ".jpg";
}

wxArrayString ImageNames(const wxString& output, const wxString& id, long count)
{
    wxArrayString images;
    // Entry i holds image i + 1; a count of 0 or less gives an empty list.
    for (long k = 1; k <= count; ++k)
        images.Add(ImageName(output, id, k));
    return images;
}

long MethodForInput(const wxString& input, long method)
{
    // The extension is lowered first, so "MTS" or "Wmv" match too. A name without an extension
    // gives an empty one and keeps the method as given.
    const wxString ext = wxFileName(input).GetExt().Lower();
    // 10 is the first method that RunSnapshot sends to ffmpeg (method >= 10).
    if (ext == "m2ts" || ext == "mts")
        method = 10;
    if (ext == "wmv")
        method = 0;
    return method;
}
