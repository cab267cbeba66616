#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

TTempDir::TTempDir()
{
    char here[4096];
    if (!::getcwd(here, sizeof here))
        throw std::runtime_error("getcwd");
    Previous = here;
    std::string pattern = (std::filesystem::temp_directory_path() / "zem-sim-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    Dir = pattern;
    if (::chdir(Dir.c_str()) != 0)
        throw std::runtime_error("chdir");
}

TTempDir::~TTempDir()
{
    (void)::chdir(Previous.c_str());
    std::error_code ignored;
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(Dir, ignored);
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
