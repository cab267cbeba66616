#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "SchemeChecks.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

using TLines = std::vector<std::string>;

// Damaged schemes, the fuzzer's finds among them: each is read into a fresh scheme as
// far as it goes, leaves every join, net and link whole, and what was read saves and reads
// back as itself.
TEST(SchemeFixtureTest, DamagedFilesLeaveAWholeScheme)
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZEM_FIXTURES "/scheme")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        TStringList lines;
        ASSERT_TRUE(lines.LoadFromFile(entry.path().string()));
        if (!IsSchemeFile(lines))
            lines.Lines.insert(lines.Lines.begin(), std::string(SchemeFileHeader));
        TScheme scheme;
        LoadSchemeFromStrings(scheme, lines, kinds);
        EXPECT_EQ(WiringFaults(scheme, false), TLines{});
        EXPECT_EQ(NetFaults(scheme), TLines{});
        EXPECT_EQ(LinkFaults(scheme), TLines{});
        TStringList saved;
        SaveSchemeToStrings(scheme, saved);
        TScheme again;
        LoadSchemeFromStrings(again, saved, kinds);
        TStringList savedAgain;
        SaveSchemeToStrings(again, savedAgain);
        EXPECT_EQ(savedAgain.Lines, saved.Lines);
    }
    EXPECT_GT(files, 0);
}

} // namespace
