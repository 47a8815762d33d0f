#pragma once
// Installed trees for the library loader tests: the loader's test program in
// <root>/TavSNS and the test libraries in whichever folders a case puts them.
#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
    int exitCode; // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

class LoaderTree {
public:
    LoaderTree();
    ~LoaderTree();
    LoaderTree(const LoaderTree&) = delete;
    LoaderTree& operator=(const LoaderTree&) = delete;

    // <root>/ and <root>/TavSNS/ (the program's folder), each ending in '/'.
    const std::string& Root() const { return root_; }
    std::string ProgramFolder() const { return root_ + "TavSNS/"; }

    // Copies test libraries (file names such as "libTavBL80.so") into <root>/<folder>.
    void Install(const std::string& folder, const std::vector<std::string>& libraries) const;

    // Runs the program with the given arguments and only the given environment entries
    // ("NAME=value") plus TAV_SYSTEM_CONFIG_DIR=<root>etc, so the machine's own settings
    // never take part.
    pid_t Start(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) const;
    ProgramRun Finish(pid_t program) const;
    ProgramRun Run(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) const {
        return Finish(Start(arguments, environment));
    }

private:
    std::string root_;
};

// The three libraries of the table the test program uses: base, input method, framework.
extern const std::vector<std::string> kTableLibraries;
