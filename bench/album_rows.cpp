// How long building the album rows and "files-utf8.txt" takes for a large album,
// next to the album query that reads the same rows, and the compact records with the
// rows of one screen that the album page makes instead.
#include "AlbumRecords.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

const int kRows = 10000;
const wxString kFolder = "/srv/videos/";

struct Catalogue {
    wxString folder;
    std::unique_ptr<DbAccessor> db;
    wxString thumbRoot;

    Catalogue()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/album-rows-XXXXXX").utf8_string();
        folder = wxString::FromUTF8(mkdtemp(pattern.data()));
        thumbRoot = folder + "/thum";
        wxMkdir(thumbRoot);
        const wxString dbPath = folder + "/Reelkeep.db";
        wxCopyFile(wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db", dbPath);
        db = std::make_unique<DbAccessor>(dbPath);
        db->UpdateMovie("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            MovieRec rec;
            rec[MovieRec::MOVIE_NAME] = wxString::Format("%032x", i * 2654435761u);
            rec[MovieRec::MOVIE_PATH] = kFolder + wxString::Format("holiday clip %05d.mp4", i);
            rec[MovieRec::MOVIE_LENGTH] = wxString::Format("%d", 30 + i % 7200);
            rec[MovieRec::MOVIE_SIZE] = wxString::Format("%d", 1000 + i * 104729);
            rec[MovieRec::LAST_DATE] = "2010-05-03 12:00:00";
            rec[MovieRec::FILE_DATE] = wxString::Format("2010-05-%02d 12:00:00", 1 + i % 28);
            rec[MovieRec::REGIST_DATE] = "2011-01-01 09:00:00";
            rec[MovieRec::VIDEO] = "h264 (High), yuv420p, 1280x720, 25 fps";
            rec[MovieRec::AUDIO] = "aac (LC), 48000 Hz, stereo";
            db->InsertIntoMovieRec(rec);
            if (i % 3 == 0)
                db->UpdateMovieComment(rec[MovieRec::MOVIE_PATH], "seen it & liked <it>");
        }
        db->UpdateMovie("COMMIT");
    }
    ~Catalogue()
    {
        db.reset();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
};

Catalogue& TheCatalogue()
{
    static Catalogue catalogue;
    return catalogue;
}

void AlbumQuery(benchmark::State& state)
{
    Catalogue& c = TheCatalogue();
    {
        MovieRecList warmUp;
        c.db->SelectFromMovie(warmUp, kFolder, "", SortMovie::SORT_ACCESS_D, 0);
    }
    for (auto _ : state) {
        MovieRecList list;
        c.db->SelectFromMovie(list, kFolder, "", SortMovie::SORT_ACCESS_D, 0);
        if (list.GetCount() != kRows)
            state.SkipWithError("the album query did not return every row");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(AlbumQuery)->Unit(benchmark::kMillisecond);

void AlbumRowsAndFileList(benchmark::State& state)
{
    Catalogue& c = TheCatalogue();
    DataRecordParser::m_style_movie = ThumbStyle::FromSettingTexts("80", "60", "7", "300");
    MovieRecList list;
    c.db->SelectFromMovie(list, kFolder, "", SortMovie::SORT_ACCESS_D, 0);
    {
        wxArrayString warmUp;
        DataRecordParser::QueryHtmlFromWatch(list, warmUp, c.thumbRoot,
                                             DataRecordParser::VIEW_THUMBNAIL);
    }
    for (auto _ : state) {
        wxArrayString rows;
        DataRecordParser::QueryHtmlFromWatch(list, rows, c.thumbRoot,
                                             DataRecordParser::VIEW_THUMBNAIL);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(AlbumRowsAndFileList)->Unit(benchmark::kMillisecond);

// What the album page does now in place of the two above: the query into compact
// records, the file list, and the rows of one screen (24 rows) made from them.
void AlbumRecordsAndOneScreen(benchmark::State& state)
{
    Catalogue& c = TheCatalogue();
    DataRecordParser::m_style_movie = ThumbStyle::FromSettingTexts("80", "60", "7", "300");
    const AlbumRowMaker maker(c.thumbRoot, DataRecordParser::VIEW_THUMBNAIL);
    for (auto _ : state) {
        AlbumRecords records;
        c.db->SelectAlbumRecords(records, kFolder, "", SortMovie::SORT_ACCESS_D, 0, false);
        if (records.size() != size_t(kRows))
            state.SkipWithError("the album query did not return every row");
        DataRecordParser::WriteAlbumFileList(records, c.thumbRoot);
        for (size_t row = 0; row < 24; ++row)
            benchmark::DoNotOptimize(maker.Row(records, row));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(AlbumRecordsAndOneScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A running program draws its album again and again and reuses the memory of the
    // previous rows; keep freed memory in the process so that every iteration measures
    // that, not the system's cost of handing out fresh pages (see bench/README.md).
    if (!std::getenv("ALBUM_ROWS_FRESH_MEMORY"))
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
