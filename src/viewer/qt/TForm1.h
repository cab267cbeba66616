#pragma once
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "viewer/TCrosshair.h"
#include "viewer/TGraphFile.h"
#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"
#include "viewer/qt/GraphPainter.h"

class QFrame;
class QLabel;
class QMouseEvent;
class TForm2;
class TGraphImage;

// The graph window "График": reads the result file once, at start, and draws its curves. The
// window shows at once; the file is read on a thread of its own and drawn when it is in.
class TForm1 : public QWidget {
public:
    // How the file is read; tests give one that fails.
    using TReader = TGraphFile (*)(const std::string& fileName);

    // The file is looked up in the current folder, where the editor leaves it.
    explicit TForm1(const std::string& fileName = "graf.grp", QWidget* parent = nullptr,
                    TReader reader = ReadGraphFile);
    ~TForm1() override;

    TGraphState Graph;
    TCrosshair Cross;
    TGraphLayout Layout; // of the picture as last drawn: the readout's scales

    QLabel* Panel1 = nullptr; // caption text or readout
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    TGraphImage* Image1 = nullptr;
    TForm2* Form2 = nullptr;

    // Clears the picture and draws all curves.
    void DrawAll();
    // True until the file has been read and drawn.
    bool Loading() const { return FLoading; }
    // Waits for the reading and draws its result now, rather than when the event loop gets it.
    void FinishLoading();
    void Image1DblClick();

private:
    void FormCreate(const std::string& fileName, TReader reader);
    void TakeLoadedGraph();
    void BuildPanels();
    void Image1MouseDown(QMouseEvent* event);
    void Image1MouseMove(QMouseEvent* event);
    void Image1MouseUp(QMouseEvent* event);
    void Perform(const TCrosshair::TAction& action);

    TGraphFonts Fonts;
    bool FLoading = false;
    std::string FileName;
    std::thread Loader;
    std::mutex LoadedMutex;
    std::unique_ptr<TGraphState> LoadedGraph; // the loader's result until the window takes it
    bool LoadedCannotOpen = false;
};
