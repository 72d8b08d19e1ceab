// Time of the fingerprint per file on large files: sparse ones of 8 and 80 GiB and a
// real 512 MiB file (also with its pages dropped from the cache before each run), with
// the main program's sampling form and with the snapshot tool's one.
#include "CreateID128.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string g_folder;
std::vector<std::string> g_files;

// A file of size; sparse files get only a byte here and there, the others real data.
bool MakeFile(const std::string& name, uint64_t size, bool sparse)
{
    const std::string path = g_folder + "/" + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    g_files.push_back(path);
    bool ok = true;
    if (sparse) {
        ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        for (uint64_t at = 0; ok && at < size; at += size / 97)
            ok = ::pwrite(fd, "x", 1, static_cast<off_t>(at)) == 1;
    } else {
        std::string block(1 << 20, '\0');
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 31 + 7);
        for (uint64_t written = 0; ok && written < size; written += block.size())
            ok = ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
        ok = ok && ::fsync(fd) == 0; // clean pages, so that they can be dropped from the cache
    }
    ::close(fd);
    return ok;
}

// Asks the kernel to forget the file's cached pages, so that the next reads go to the disk.
void DropFromCache(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void Fingerprint(benchmark::State& state, size_t file, bool halfStep, bool cold)
{
    const wxString path = wxString::FromUTF8(g_files[file].c_str());
    unsigned char bytes[16];
    uint64_t size = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            DropFromCache(g_files[file]);
            state.ResumeTiming();
        }
        wxString id = halfStep ? CreateID128::CreateID(path, bytes, 16, &size)
                               : CreateID128::CreateIDFromStart(path, bytes, 16, &size);
        if (id.length() != 32) {
            state.SkipWithError("no fingerprint");
            break;
        }
        benchmark::DoNotOptimize(id);
    }
    state.counters["GiB"] = static_cast<double>(size) / (1ull << 30);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    char pattern[] = "/tmp/reelkeep-bench-fingerprint-XXXXXX";
    if (!wx.IsOk() || !::mkdtemp(pattern))
        return 1;
    g_folder = pattern;
    const struct {
        const char* name;
        uint64_t size;
        bool sparse;
    } files[] = {
        {"sparse-8GiB.mkv", 8ull << 30, true},
        {"sparse-80GiB.mkv", 80ull << 30, true},
        {"real-512MiB.mkv", 512ull << 20, false},
    };
    bool ok = true;
    for (size_t i = 0; ok && i < sizeof files / sizeof files[0]; ++i) {
        ok = MakeFile(files[i].name, files[i].size, files[i].sparse);
        if (ok) {
            const std::string name = files[i].name;
            benchmark::RegisterBenchmark(("CreateID/" + name).c_str(), Fingerprint, i, true, false);
            benchmark::RegisterBenchmark(("CreateIDFromStart/" + name).c_str(), Fingerprint, i,
                                         false, false);
            if (!files[i].sparse)
                benchmark::RegisterBenchmark(("CreateID/" + name + "/uncached").c_str(),
                                             Fingerprint, i, true, true)
                    ->UseRealTime();
        }
    }
    if (ok) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } else {
        std::fprintf(stderr, "Cannot make the files in %s\n", pattern);
    }
    for (const std::string& file : g_files)
        ::unlink(file.c_str());
    ::rmdir(pattern);
    return ok ? 0 : 1;
}
