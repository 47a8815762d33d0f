/*
 * Builds a throwaway installed tree for each loader test and runs the probe program inside it. The
 * constructor makes a unique root under the temporary folder and copies the program into TavSNS.
 * Install then puts test libraries into whichever folders a case needs. Start spawns the program
 * with the tree's root as working directory, sending its standard output and error to the files
 * out and err in the root. Finish must follow each Start: it reaps the process and reads both
 * files back. The destructor deletes the whole tree.
 */
#include "LoaderTrees.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

const std::vector<std::string> kTableLibraries = {"libTavBL80.so", "libTavIMM80.so",
                                                  "libTavAtlExt80.so"};

namespace {

// Returns the whole file; a file that could not be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

LoaderTree::LoaderTree() {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable buffer; each tree
    // gets its own folder.
    std::string pattern = (fs::temp_directory_path() / "tav-loader-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no temporary folder");
    }
    // The trailing '/' lets callers append names directly, as in root_ + "out".
    root_ = pattern + '/';
    fs::create_directories(ProgramFolder());
    // A copy, not a link: the program finds its folder through its own resolved path.
    fs::copy_file(fs::path(TAV_LOADER_PARTS) / TAV_LOADER_PROBE,
                  ProgramFolder() + TAV_LOADER_PROBE);
}

LoaderTree::~LoaderTree() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(root_, ignored);
}

void LoaderTree::Install(const std::string& folder,
                         const std::vector<std::string>& libraries) const {
    fs::create_directories(root_ + folder);
    for (const std::string& library : libraries) {
        // Overwriting lets a case install the same library into a folder a second time without
        // copy_file throwing.
        fs::copy_file(fs::path(TAV_LOADER_PARTS) / library, fs::path(root_ + folder) / library,
                      fs::copy_options::overwrite_existing);
    }
}

pid_t LoaderTree::Start(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment) const {
    const std::string program = ProgramFolder() + TAV_LOADER_PROBE;
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts(environment);
    // Added after the caller's entries, so this setting is always present even when the given
    // environment is empty.
    environmentTexts.push_back("TAV_SYSTEM_CONFIG_DIR=" + root_ + "etc");
    std::vector<char*> argv;
    // argv and envp point into the strings of argumentTexts and environmentTexts, which must not
    // change until posix_spawn returns.
    for (std::string& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Started in the tree's root, so a folder named relative to it could be found there.
    posix_spawn_file_actions_addchdir_np(&files, root_.c_str());
    // Truncating on each open means Finish reads only the current run's output.
    posix_spawn_file_actions_addopen(&files, 1, (root_ + "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (root_ + "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int started =
        posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn reports failure through its return value, not through -1 and errno.
    if (started != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return pid;
}

ProgramRun LoaderTree::Finish(pid_t program) const {
    int status = 0;
    // Waits for the program to end before reading out and err, so both files are complete; a
    // program killed by a signal gives an exit code of -1.
    waitpid(program, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(root_ + "out"),
            ReadWhole(root_ + "err")};
}
