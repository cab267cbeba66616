#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

} // namespace
