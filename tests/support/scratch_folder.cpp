#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A new empty folder for the running test and the tag, named by them and
// made by mkdtemp, so that no other run, of this suite or another one
// beside it on the machine, has the same.
fs::path MadeFolder(std::string_view tag) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "keldrun-" + std::string(tag);
    if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
        if (c == '/') c = '-';  // a parameterised test's name holds a slash
    std::string pattern = (fs::path(testing::TempDir()) / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no scratch folder could be made as " << pattern << ": " << std::strerror(errno);
        throw std::runtime_error("no scratch folder");
    }
    return pattern;
}

void Remove(const fs::path& path) {
    std::error_code ec;
    // A test may have taken its rights away to see a write fail.
    for (const auto& entry : fs::recursive_directory_iterator(path, ec))
        if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

// The folders ScratchPath made for the running test.
std::vector<std::pair<std::string, fs::path>>& PathFolders() {
    static std::vector<std::pair<std::string, fs::path>> folders;
    return folders;
}

class RemoveAtTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const auto& [tag, path] : PathFolders()) Remove(path);
        PathFolders().clear();
    }
};

[[maybe_unused]] const bool kRemovingAtTestEnd = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
    return true;
}();

}  // namespace

ScratchFolder::ScratchFolder(std::string_view tag) : path_(MadeFolder(tag)) {}

ScratchFolder::~ScratchFolder() { Remove(path_); }

std::string ScratchPath(std::string_view tag, std::string_view name) {
    std::vector<std::pair<std::string, fs::path>>& folders = PathFolders();
    auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == tag; });
    if (it == folders.end()) it = folders.insert(folders.end(), {std::string(tag), MadeFolder(tag)});
    return (it->second / name).string();
}

std::string ScratchFolder::Put(std::string_view name, std::string_view bytes) const {
    const std::string path = In(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

WorkingFolder::WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }

WorkingFolder::~WorkingFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}
