// The main of a fuzz target in the regular build: runs the target's entry point once over each
// file of the seed folders named on the command line, as libFuzzer would over a corpus, so that
// every target is compiled and run by the test suite with the project's usual compiler. A fault
// aborts or is caught by the sanitizers; a folder that is missing or holds no input fails, so
// that no target runs without seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
// Optional in a target, as in libFuzzer: called once before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

namespace fs = std::filesystem;

// The files of one folder, in name order so that a run is repeatable.
std::vector<fs::path> seedFiles(const fs::path &folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (error)
        files.clear();
    std::sort(files.begin(), files.end());
    return files;
}

bool runOne(const fs::path &file)
{
    // A buffer of exactly the input's size, as libFuzzer hands it over, so that a read past its
    // end is caught by AddressSanitizer in an instrumented build.
    std::error_code error;
    const std::size_t size = fs::file_size(file, error);
    const auto data = std::make_unique<std::uint8_t[]>(error ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    if (error || !in.read(reinterpret_cast<char *>(data.get()), std::streamsize(size))) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    std::fflush(stdout); // the last name printed is the input a crash came from
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> folders(argv + 1, argv + argc);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path &folder : folders) {
        const std::vector<fs::path> files = seedFiles(folder);
        if (files.empty()) {
            std::fprintf(stderr, "no seed inputs in %s\n", folder.c_str());
            return 1;
        }
        for (const fs::path &file : files) {
            if (!runOne(file))
                return 1;
        }
        std::printf("%zu inputs from %s\n", files.size(), folder.c_str());
    }
    return 0;
}
