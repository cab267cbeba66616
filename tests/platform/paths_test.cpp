#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(Paths, ProgramFileIsThisTestProgramWhereverWeRunFrom)
{
    const std::string argv0 = testing::internal::GetArgvs().at(0);
    const std::string expected = std::filesystem::canonical(argv0).string();
    EXPECT_EQ(ProgramFile(), expected);
    EXPECT_EQ(ProgramFolder(), std::filesystem::path(expected).parent_path().string());
    EXPECT_NE(ProgramFolder().back(), '/');

    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(ProgramFile(), expected) << "not relative to the current folder";
    ASSERT_EQ(chdir(here.c_str()), 0);
}

TEST(Paths, JoinPathUsesOneSlash)
{
    const struct {
        const char* Folder;
        const char* Name;
        const char* Joined;
    } cases[] = {
        {"/opt/zem", "Diodes.edb", "/opt/zem/Diodes.edb"},
        {"/opt/zem/", "Diodes.edb", "/opt/zem/Diodes.edb"},
        {"/opt/zem//", "/Diodes.edb", "/opt/zem/Diodes.edb"},
        {"/", "kurvex", "/kurvex"},
        {"", "graf.grp", "graf.grp"},
        {"папка", "Диоды.edb", "папка/Диоды.edb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.Folder, c.Name), c.Joined) << c.Folder << " + " << c.Name;
}

} // namespace
