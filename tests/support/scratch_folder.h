// A folder of one test's own for the files it writes, and the working folder
// moved into such a folder while a test runs the program (which saves
// Ctrl+S's new decks and Print Screen's pictures there).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Under the test framework's temporary folder, named by the tag and the
// running test and made new (mkdtemp), so that two suites running at once
// never share one; removed, whatever permissions the test left on it, when
// destroyed.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of a file in the folder.
    std::string In(std::string_view name) const { return (path_ / name).string(); }
    // Writes the bytes to a file in the folder and returns its path.
    std::string Put(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The path of a file in a folder of the running test's own, named and made
// like a ScratchFolder's by the tag at the first call in a test, and removed
// when the test ends.
std::string ScratchPath(std::string_view tag, std::string_view name);

// The working folder is the given one for as long as this lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};
