#include "viewer/qt/GraphPrinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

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

} // namespace

bool PrintGraph(QPrinter& printer, const TGraphState& graph, const std::string& caption)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        AppMessageBox(CannotPrintText, MB_ICONERROR);
        return false;
    }
    const TGraphFonts fonts{PrinterFont(8), PrinterFont(14)};
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    const TGraphLayout layout =
        LayoutPage(graph, printer.width(), printer.height(), landscape, caption, GraphTextWidth(fonts, &printer),
                   GraphTextHeight(fonts, &printer));
    PaintGraph(painter, layout, fonts);
    return painter.end();
}
