#include "viewer/qt/GraphPrinting.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Messages.h"
#include "viewer/TGraphPicture.h"
#include "viewer/ViewerTexts.h"
#include "viewer/qt/GraphPainter.h"

namespace {

// The printer's canvas starts in the form's font of 8 points; the caption goes in 14.
QFont PrinterFont(int points)
{
    QFont font("MS Sans Serif");
    font.setPointSize(points);
    return font;
}

TGraphFonts PrinterFonts() { return {PrinterFont(8), PrinterFont(14)}; }

} // namespace

void PreparePrinter(QPrinter& printer)
{
    printer.setResolution(600);
    printer.setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("graf.pdf")));
    // Naming the printer takes the output off the file again; the dialog keeps the name.
    const QString printerName = QPrinterInfo::defaultPrinterName();
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
}

TGraphLayout PrinterPage(QPrinter& printer, const TGraphState& graph, const std::string& caption)
{
    const TGraphFonts fonts = PrinterFonts();
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return LayoutPage(graph, printer.width(), printer.height(), landscape, caption, GraphTextWidth(fonts, &printer),
                      GraphTextHeight(fonts, &printer), printer.resolution());
}

bool PrintGraph(QPrinter& printer, const TGraphState& graph, const std::string& caption)
{
    const TGraphLayout layout = PrinterPage(printer, graph, caption);
    QPainter painter;
    if (!painter.begin(&printer)) {
        AppMessageBox(CannotPrintText, MB_ICONERROR);
        return false;
    }
    PaintGraph(painter, layout, PrinterFonts());
    return painter.end();
}
