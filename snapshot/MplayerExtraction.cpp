// Frames cut with mplayer: one run that plays a short part from each start second and
// writes one numbered JPEG file of each part.
#include "FrameExtraction.h"

#include "FilePath.h"
#include "SnapshotCommands.h"
#include "TempDir.h"
#include "WorkFiles.h"

#include <vector>

void MakeImagesWithMplayer(const wxString& input, const wxString& size, double step, long method,
                           const wxArrayString& images)
{
    const long count = static_cast<long>(images.size());
    if (count <= 0)
        return;
    const wxString temp = AddSep(TempDir());
    wxString folder = temp;
    folder.RemoveLast();
    // mplayer splits its list of video outputs at every ',' before it reads a value,
    // so such a folder would send the frames somewhere else.
    if (folder.Contains(",")) {
        PrintError("mplayer cannot write into the temp folder " + folder +
                   " because its path holds a ','; no images are made.");
        return;
    }
    if (!DeleteWorkFiles(WorkFileForm::Mplayer, temp))
        return;
    wxString err;
    if (RunTool("mplayer", MplayerArguments(input, size, count, step, method, folder), &err) == -1)
        return; // no mplayer: said so, and no images
    std::vector<long> gaps; // the images whose start mplayer did not reach
    for (long k = 1; k <= count; ++k)
        if (!MoveReplacing(temp + wxString::Format("%08ld.jpg", k), images[k - 1]))
            gaps.push_back(k);
    // A file that mplayer read at all, but not at every start: the frames at the starts it
    // missed come from ffmpeg. One that it could not read gets no second tool.
    if (!gaps.empty() && static_cast<long>(gaps.size()) < count)
        FillImagesWithExactFrames(input, size, step, gaps, images);
}
