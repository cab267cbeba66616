#include "viewer/qt/TForm1.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScreen>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/qt/QtText.h"
#include "viewer/TGraphFile.h"
#include "viewer/ViewerTexts.h"
#include "viewer/qt/TForm2.h"
#include "viewer/qt/TGraphImage.h"

TForm1::TForm1(const std::string& fileName, QWidget* parent, TReader reader) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle(ToQt(Graph.Caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    Fonts = {font, font};
    BuildPanels();
    resize(327, 223);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormCreate(fileName, reader);
    Form2 = new TForm2(Graph, this);
}

TForm1::~TForm1()
{
    StopDrawing();
    if (Loader.joinable())
        Loader.join();
}

void TForm1::BuildPanels()
{
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFixedHeight(23);
    // A long caption text or readout is cut at the panel's edges; it must not widen the window,
    // least of all in the middle of a drag.
    Panel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont panelFont = font();
    panelFont.setPixelSize(13);
    Panel1->setFont(panelFont);

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setFixedWidth(33);

    Panel3 = new QFrame(this);
    Panel3->setObjectName("Panel3");
    Panel3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1 = new TGraphImage(Panel3);
    Image1->setObjectName("Image1");
    auto* inside = new QVBoxLayout(Panel3);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->addWidget(Image1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(Panel2, 0, 0);
    grid->addWidget(Panel3, 0, 1);
    grid->addWidget(Panel1, 1, 0, 1, 2);

    Image1->OnResize = [this] { DrawAll(); };
    Image1->OnDblClick = [this] { Image1DblClick(); };
    Image1->OnMouseDown = [this](QMouseEvent* e) { Image1MouseDown(e); };
    Image1->OnMouseMove = [this](QMouseEvent* e) { Image1MouseMove(e); };
    Image1->OnMouseUp = [this](QMouseEvent* e) { Image1MouseUp(e); };
}

void TForm1::FormCreate(const std::string& fileName, TReader reader)
{
    FileName = fileName;
    FLoading = true;
    ShowPanelLine(ToQt(ReadingFileText(fileName)));
    Loader = std::thread([this, fileName, reader] {
        auto graph = std::make_unique<TGraphState>();
        bool cannotOpen = false;
        try {
            TGraphFile file = reader(fileName);
            cannotOpen = file.Status == TGraphFileStatus::CannotOpen;
            LoadGraph(*graph, std::move(file), fileName);
        } catch (...) {
            // Nothing the reading throws may end the viewer (a thread's exception would): the
            // window stays, empty, and says why.
            *graph = TGraphState();
            graph->FileMessage = CurrentErrorText();
        }
        {
            std::lock_guard lock(LoadedMutex);
            LoadedGraph = std::move(graph);
            LoadedCannotOpen = cannotOpen;
        }
        // Dropped by Qt when the window is gone first.
        QMetaObject::invokeMethod(this, [this] { TakeLoadedGraph(); }, Qt::QueuedConnection);
    });
    DrawAll();
}

void TForm1::FinishLoading()
{
    if (Loader.joinable())
        Loader.join();
    TakeLoadedGraph();
}

void TForm1::TakeLoadedGraph()
{
    std::unique_ptr<TGraphState> loaded;
    bool cannotOpen = false;
    {
        std::lock_guard lock(LoadedMutex);
        loaded = std::move(LoadedGraph);
        cannotOpen = LoadedCannotOpen;
    }
    if (!loaded)
        return;
    if (Loader.joinable())
        Loader.join();
    StopDrawing();
    // Assigned in place: the settings dialog holds this object.
    Graph = std::move(*loaded);
    FLoading = false;
    ShowPanelText();
    if (cannotOpen)
        AppMessageBox(Graph.FileMessage, MB_ICONERROR);
    DrawAll();
}

void TForm1::DrawAll()
{
    StopDrawing();
    const QSize size = Image1->size();
    const std::size_t values = static_cast<std::size_t>(std::max(0, Graph.Curves)) *
                               static_cast<std::size_t>(std::max(0, Graph.Points));
    if (values <= BackgroundValues) {
        Image1->Picture = QImage(size, QImage::Format_RGB32);
        Image1->Picture.fill(Qt::white);
        Cross.Forget();
        Layout = LayoutScreen(Graph, size.width(), size.height(), GraphTextWidth(Fonts, &Image1->Picture),
                              GraphTextHeight(Fonts, &Image1->Picture));
        PaintPicture(Image1->Picture, Layout, Fonts);
        Image1->update();
        return;
    }
    // The thread reads the graph, which nothing changes until it is stopped; the fonts it
    // gets as copies of its own.
    FDrawing = true;
    DrawCancelled = false;
    const unsigned generation = ++DrawGeneration;
    Drawer = std::thread([this, size, generation, fonts = Fonts] {
        if (BeforeDrawing)
            BeforeDrawing(DrawCancelled);
        auto drawn = std::make_unique<TDrawn>();
        drawn->Generation = generation;
        drawn->Picture = QImage(size, QImage::Format_RGB32);
        drawn->Picture.fill(Qt::white);
        drawn->Layout = LayoutScreen(Graph, size.width(), size.height(), GraphTextWidth(fonts, &drawn->Picture),
                                     GraphTextHeight(fonts, &drawn->Picture), [this] { return DrawCancelled.load(); });
        if (DrawCancelled)
            return;
        PaintPicture(drawn->Picture, drawn->Layout, fonts);
        {
            std::lock_guard lock(DrawnMutex);
            Drawn = std::move(drawn);
        }
        // Dropped by Qt when the window is gone first.
        QMetaObject::invokeMethod(this, [this] { TakeDrawn(); }, Qt::QueuedConnection);
    });
}

void TForm1::StopDrawing()
{
    if (!Drawer.joinable())
        return;
    DrawCancelled = true;
    Drawer.join();
    FDrawing = false;
}

void TForm1::FinishDrawing()
{
    if (Drawer.joinable())
        Drawer.join();
    TakeDrawn();
}

void TForm1::TakeDrawn()
{
    std::unique_ptr<TDrawn> drawn;
    {
        std::lock_guard lock(DrawnMutex);
        drawn = std::move(Drawn);
    }
    // A picture of a size or a graph since given up is not shown.
    if (!drawn || drawn->Generation != DrawGeneration)
        return;
    if (Drawer.joinable())
        Drawer.join();
    FDrawing = false;
    Image1->Picture = std::move(drawn->Picture);
    Layout = std::move(drawn->Layout);
    Cross.Forget();
    Image1->update();
}

void TForm1::Image1DblClick()
{
    // The settings would be overwritten by the file still being read.
    if (FLoading)
        return;
    // The dialog changes the graph the drawing reads; it opens at once all the same.
    StopDrawing();
    // Whatever closed the dialog, the ranges or the scale flag may have changed.
    if (Form2->exec() == QDialog::Accepted) {
        setWindowTitle(ToQt(Graph.Caption));
        ShowPanelText();
    }
    DrawAll();
}

void TForm1::Perform(const TCrosshair::TAction& action)
{
    QImage& picture = Image1->Picture;
    if (!action.Xor.empty() && !picture.isNull()) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(picture.bits());
        const auto stride = static_cast<std::ptrdiff_t>(picture.bytesPerLine() / 4);
        for (const auto& p : action.Xor)
            XorCrosshair(pixels, picture.width(), picture.height(), stride, p.X, p.Y, ColourToRgb(clGreen));
        Image1->update();
    }
    if (action.ShowReadout)
        ShowPanelLine(ToQt(CursorValues(Layout, action.ReadoutAt.X, action.ReadoutAt.Y)));
    if (action.ShowPanelText)
        ShowPanelText();
}

void TForm1::ShowPanelText()
{
    if (Graph.FileMessage.empty()) {
        ShowPanelLine(ToQt(Graph.PanelText()));
        return;
    }
    Panel1->setWordWrap(true);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setText(ToQt(Graph.FileMessage));
    Panel1->setToolTip(QString());
    FitPanel();
}

// A line wider than the panel shows its beginning, the whole of it as the hint.
void TForm1::ShowPanelLine(const QString& text)
{
    Panel1->setWordWrap(false);
    Panel1->setText(text);
    const bool fits = Panel1->fontMetrics().horizontalAdvance(text) <= Panel1->contentsRect().width();
    Panel1->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->setToolTip(fits ? QString() : text);
    FitPanel();
}

void TForm1::FitPanel()
{
    const int lines = Panel1->wordWrap() ? Panel1->heightForWidth(Panel1->width()) : 0;
    const int height = std::max(23, lines);
    if (Panel1->height() != height)
        Panel1->setFixedHeight(height);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Panel1->wordWrap())
        FitPanel();
    else
        ShowPanelLine(Panel1->text());
}

void TForm1::Image1MouseDown(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Perform(Cross.MouseDown(event->button() == Qt::RightButton, p.x(), p.y()));
}

void TForm1::Image1MouseMove(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Perform(Cross.MouseMove((event->buttons() & Qt::RightButton) != 0, p.x(), p.y()));
}

void TForm1::Image1MouseUp(QMouseEvent* event)
{
    Perform(Cross.MouseUp(event->button() == Qt::RightButton));
}
