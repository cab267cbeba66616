#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "viewer/TGraphFile.h"
#include "viewer/qt/GraphPrinting.h"

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ViewerPrint, PdfFileGetsOnePageWithoutADialog)
{
    TGraphState graph;
    LoadGraph(graph, ReadGraphFile(std::string(ZEM_FIXTURES) + "/viewer/two_curves.grp"));
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const auto pdf = std::filesystem::temp_directory_path() /
                         ("viewer_print_" + std::to_string(static_cast<int>(orientation)) + ".pdf");
        std::filesystem::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPageOrientation(orientation);
        ASSERT_TRUE(PrintGraph(printer, graph, "Рис. 1"));
        EXPECT_EQ(printer.width() > printer.height(), orientation == QPageLayout::Landscape);
        const std::string bytes = ReadAll(pdf);
        ASSERT_EQ(bytes.rfind("%PDF", 0), 0u) << pdf;
        const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
        EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), 1) << pdf;
        std::filesystem::remove(pdf);
    }
}

// The page as the printer has it, in the fonts it prints in: the grid dotted, thinner than
// the curves and inside the plot, no two texts touching or leaving the page, the caption
// under everything else. With Y from 0 up nothing runs on below the plot.
TEST(ViewerPrint, ThePageKeepsItsGridAndTextsApartAndInside)
{
    TGraphState graph;
    LoadGraph(graph, ReadGraphFile(std::string(ZEM_FIXTURES) + "/viewer/two_curves.grp"));
    for (const bool fromZero : {false, true})
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(testing::Message() << fromZero << " " << orientation);
            TGraphState g = graph;
            if (fromZero)
                g.YMin = 0;
            QPrinter printer(QPrinter::HighResolution);
            PreparePrinter(printer);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageOrientation(orientation);
            ASSERT_EQ(printer.resolution(), 600);
            const TGraphLayout page = PrinterPage(printer, g, "Подрисуночная надпись");
            const QFont normal = [] {
                QFont f("MS Sans Serif");
                f.setPointSize(8);
                return f;
            }();
            const QFontMetrics metrics(normal, &printer);
            QFont captionFont = normal;
            captionFont.setPointSize(14);
            const QFontMetrics captionMetrics(captionFont, &printer);
            int curveWidth = 0;
            int gridLines = 0;
            std::vector<QRect> boxes;
            QRect caption;
            for (const auto& p : page.Primitives) {
                if (const auto* line = std::get_if<TGraphLine>(&p)) {
                    if (line->Role == TGraphRole::Curve)
                        curveWidth = line->Width;
                    if (line->Role != TGraphRole::VerticalGrid && line->Role != TGraphRole::HorizontalGrid)
                        continue;
                    ++gridLines;
                    EXPECT_EQ(line->Pen, TGraphPen::Dot);
                    for (const TGraphPoint& q : line->Points) {
                        EXPECT_TRUE(q.X >= page.Left && q.X <= page.Right + 1 && q.Y >= page.Top - 1 &&
                                    q.Y <= page.Bottom + 1)
                            << q.X << "," << q.Y;
                    }
                    EXPECT_GT(curveWidth, line->Width);
                    continue;
                }
                const auto& t = std::get<TGraphText>(p);
                const QFontMetrics& m = t.Font == TGraphFont::Caption ? captionMetrics : metrics;
                const QRect box(t.At.X, t.At.Y, m.horizontalAdvance(QString::fromStdString(t.Text)), m.height());
                EXPECT_TRUE(QRect(0, 0, page.Width, page.Height).contains(box))
                    << t.Text << " " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << " in " << page.Width << "x" << page.Height;
                if (t.Role == TGraphRole::Caption)
                    caption = box;
                else
                    boxes.push_back(box);
            }
            EXPECT_GT(gridLines, 4);
            ASSERT_FALSE(caption.isNull());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_LT(boxes[i].bottom(), caption.top());
                for (std::size_t k = i + 1; k < boxes.size(); ++k)
                    EXPECT_FALSE(boxes[i].intersects(boxes[k])) << i << " and " << k;
            }
        }
}

// Printing to a file proposes "graf.pdf" beside the results, not in the home folder.
TEST(ViewerPrint, TheFileProposedIsGrafPdfInTheCurrentFolder)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    EXPECT_EQ(QFileInfo(printer.outputFileName()).absoluteFilePath(), QDir::current().absoluteFilePath("graf.pdf"));
}

} // namespace
