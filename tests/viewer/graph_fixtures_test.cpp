#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graph_test_support.h"
#include "viewer/TGraphFile.h"
#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(ZEM_FIXTURES) / "viewer";

void ExpectUsableGraph(const TGraphState& g, const std::string& what)
{
    const float numbers[] = {g.XMin, g.XMax, g.YMin, g.YMax, g.XGridStep, g.YGridStep};
    for (float v : numbers)
        EXPECT_TRUE(std::isfinite(v)) << what;
    EXPECT_TRUE(RangeIsDrawable(g.XMin, g.XMax)) << what;
    EXPECT_TRUE(RangeIsDrawable(g.YMin, g.YMax)) << what;
    EXPECT_GT(g.XGridStep, 0) << what;
    EXPECT_GT(g.YGridStep, 0) << what;
}

// Reads, ranges and lays out a file the way the window and the printer do.
TGraphState OpenAndDraw(const fs::path& path)
{
    TGraphState g;
    LoadGraph(g, ReadGraphFile(path.string()));
    LayoutScreen(g, 294, 198, CountedWidth);
    LayoutPage(g, 4800, 6600, false, g.CaptionText, CountedWidth);
    return g;
}

TEST(GraphFixtures, DegenerateFilesGiveUsableGraphsQuickly)
{
    struct TCase {
        const char* File;
        std::int32_t Curves;
        std::int32_t Points;
        bool Message; // the panel says why the picture is empty
    };
    const TCase cases[] = {
        {"zero_points.grp", 1, 0, false},     {"one_point.grp", 1, 1, false},
        {"stopped_run.grp", 1, 10, false},    {"negative_curves.grp", 0, 0, true},
        {"infinite_value.grp", 1, 4, false},  {"empty.grp", 0, 0, true},
        {"cut_header.grp", 0, 0, true},       {"cut_record.grp", 3, 2, false},
        {"big_announced.grp", 65536, 0, false}, {"no_such_file.grp", 0, 0, false},
    };
    for (const auto& c : cases) {
        const TGraphState g = OpenAndDraw(Fixtures / c.File);
        EXPECT_EQ(g.Curves, c.Curves) << c.File;
        EXPECT_EQ(g.Points, c.Points) << c.File;
        EXPECT_EQ(g.FileMessage.empty(), !c.Message) << c.File;
        ExpectUsableGraph(g, c.File);
    }
}

TEST(GraphFixtures, InfiniteValueBreaksTheCurveAndStaysOutOfTheRange)
{
    const TGraphState g = OpenAndDraw(Fixtures / "infinite_value.grp");
    // Values 1, inf, 2, NaN: the range is 0 … 2.
    EXPECT_FLOAT_EQ(g.YMin, -0.1f);
    EXPECT_FLOAT_EQ(g.YMax, 2.1f);
    const auto curves = LinesOf(LayoutScreen(g, 294, 198, CountedWidth), TGraphRole::Curve);
    EXPECT_TRUE(curves.empty()); // no two finite points in a row
}

// Every file kept here, the fuzzer's finds among them, goes through the reader both ways.
TEST(GraphFixtures, EveryFixtureReadsTheSameFromDiskAndFromBytes)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Fixtures)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const TGraphFile parsed = ParseGraphFile(bytes.str());
        const TGraphFile read = ReadGraphFile(entry.path().string());
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(read.Status, parsed.Status) << name;
        EXPECT_EQ(read.Points, parsed.Points) << name;
        // Bit for bit: the records are read straight into the array, NaNs and all.
        ASSERT_EQ(read.Data.size(), parsed.Data.size()) << name;
        EXPECT_TRUE(read.Data.empty() ||
                    std::memcmp(read.Data.data(), parsed.Data.data(), read.Data.size() * sizeof(float)) == 0)
            << name;
        ExpectUsableGraph(OpenAndDraw(entry.path()), name);
    }
    EXPECT_GT(files, 0) << "no fixtures in " << Fixtures;
}

} // namespace
