/*
 * Gives each test a fresh temporary folder, optionally made the current directory. The folder is
 * removed on destruction, after the old directory and owner permissions are restored, so folders a
 * test made unreadable can still be deleted. Write and Entries work on files inside it, and
 * ReadWhole reads any file whole.
 */
#include "TTempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TTempFolder::TTempFolder(TUse use)
{
    // mkdtemp fills in the XXXXXX in place, so the buffer becomes the folder's path. On failure
    // the constructor throws before any member is set.
    std::string pattern = (fs::temp_directory_path() / "zem-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    Path = pattern;
    // Another user must be able to look in, for the tests that drop privileges.
    ::chmod(Path.c_str(), 0755);
    // The old directory is saved only for Current; an empty Previous tells the destructor to leave
    // the current directory alone.
    if (use == Current) {
        Previous = fs::current_path().string();
        fs::current_path(Path);
    }
}

TTempFolder::~TTempFolder()
{
    // Every filesystem call here takes an error code, so cleanup never throws from the destructor.
    std::error_code ignored;
    if (!Previous.empty())
        fs::current_path(Previous, ignored);
    // Owner rights go on the top folder first so the iterator can enter it, then on each
    // subfolder, so that remove_all can empty them.
    fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto& entry : fs::recursive_directory_iterator(Path, ignored))
        if (entry.is_directory(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Path, ignored);
}

std::string TTempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::string file = File(name);
    // The temporary stream is closed at the end of the statement, so the file is complete by the
    // time its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::vector<std::string> TTempFolder::Entries(const std::string& sub) const
{
    std::vector<std::string> names;
    std::error_code ignored;
    // An empty sub lists the folder itself. A folder that cannot be read gives an empty list,
    // because the error is ignored.
    for (auto& entry : fs::directory_iterator(sub.empty() ? Path : File(sub), ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
