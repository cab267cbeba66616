#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/TGraphFile.h"
#include "viewer/ViewerTexts.h"

// Everything the graph window draws from; it lives in memory until the viewer closes.
struct TGraphState {
    std::int32_t Curves = 0;
    std::int32_t Points = 0; // the points present, see TGraphFile::Points
    float TimeStep = 0;
    std::vector<float> Data; // Points records: the time, then one value per curve

    float ValueMin = 0;
    float ValueMax = 0;
    float XMin = 0;
    float XMax = 1;
    float YMin = -1.1f;
    float YMax = 1.1f;
    float XGridStep = 0.1f;
    float YGridStep = 0.2f;
    float DefXMax = 1;
    float DefXMin = 0;
    float DefYMax = 1.1f;
    float DefYMin = -1.1f;
    float DefXGridStep = 0.1f;
    float DefYGridStep = 0.2f;

    bool ShowScale = true;
    std::string Caption = DefaultGraphCaption;
    std::string CaptionText = DefaultCaptionText;
    std::string YTitle = "Y";
    std::string XTitle = "X";
    // Why the picture is empty although a file was there; shown in place of CaptionText
    // until the settings dialog sets a caption text.
    std::string FileMessage;

    float Time(std::int32_t point) const;
    float Value(std::int32_t point, std::int32_t curve) const;
    // What the bottom panel shows when it shows no readout.
    const std::string& PanelText() const;
};

// A range the picture can be drawn with: finite ends that differ as float32, and a scale that
// stays finite in float32 for any picture or printer page up to this many pixels.
constexpr double DrawableExtent = 65536;
bool RangeIsDrawable(float low, float high);

// Takes the file's data and computes the ranges and grid steps that "По умолчанию" restores.
void LoadGraph(TGraphState& graph, TGraphFile file, const std::string& fileName = "graf.grp");

// Curve i's colour as a 0x00BBGGRR number: 64 shifted left by i mod 32 bits in 32 bits, of
// which the screen uses the low 24. Curves 2-6 and 10-14 come out practically black, and from
// curve 18 on the low 24 bits are zero, so those are black.
std::uint32_t CurveColour(std::int32_t curve);
