/*
 * Tests that block elements lay out their parts where the forms and the label rules put them, and
 * that they keep that layout through label updates, selection, turning, painting and changes in
 * input count. Each fixture test builds blocks in its own scheme, sets parameters, runs
 * UpdateLabel or UpdateDisplay, and compares the controls' bounds with positions worked by hand.
 * Text sizes come from a measure the fixture installs before each test and clears after it. The
 * last test builds a scheme of its own per case and checks lit pixels instead of bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KindForms.h"
#include "BlockTestKit.h"
#include "PaintedPixels.h"
#include "blocks/Tlimit.h"
#include "blocks/Tsinusoid.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "blocks/Tconst.h"
#include "blocks/Tgain.h"
#include "blocks/Tsummingjunction.h"
#include "blocks/Tstep.h"
#include "blocks/Ttransferfunction.h"
#include "SchemeBuilder.h"
#include "framework/TInfoConnection.h"
#include "framework/TInfoLine.h"
#include "framework/TElementImage.h"
#include "framework/TElementKinds.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "platform/TRecordingCanvas.h"
#include "platform/TStringList.h"

namespace {

// Positions worked by hand from the forms, the pin layout of the element base (one-sided
// blocks grow by 10 and 24, pins move down 13) and the label rules, with texts measured
// at 6 pixels a character and 13 high.
class BlockLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts characters rather than bytes: every byte that is not a UTF-8 continuation byte
        // (10xxxxxx) counts once, so the two-byte "Σ" measures 6 wide and "-12.25" measures 36.
        SetBlockTextMeasure([](const std::string& text, const TFont&) {
            int chars = 0;
            for (unsigned char c : text)
                chars += (c & 0xC0) != 0x80;
            return TSize{6 * chars, 13};
        });
    }
    // Clears the measure installed in SetUp so it does not carry into later tests.
    void TearDown() override { SetBlockTextMeasure(nullptr); }

    // gtest builds a new fixture for every test, so each test starts with an empty scheme that
    // owns the blocks it creates.
    TScheme scheme;
};

// Shorthand so expectations compare whole rectangles; Bounds(...) takes left, top, width and
// height, while TRect{...} takes left, top, right and bottom.
TRect Rect(const TControl* c)
{
    return c->BoundsRect();
}

TEST_F(BlockLayoutTest, FormsGiveTheBoxesOfTheParts)
{
    struct Case {
        const char* ClassName;
        TSize Element;
        TRect Image;
        TRect Output;
        std::vector<TRect> Inputs;
    };
    const Case cases[] = {
        {"TSinusoid", {60, 50}, Bounds(10, 12, 40, 26), Bounds(48, 19, 12, 12), {}},
        {"TStep", {60, 50}, Bounds(10, 12, 40, 26), Bounds(48, 19, 12, 12), {}},
        {"TRamp", {60, 50}, Bounds(10, 12, 40, 26), Bounds(48, 19, 12, 12), {}},
        {"TGPSP", {106, 67}, Bounds(58, 28, 38, 27), Bounds(94, 36, 12, 12), {}},
        {"TIntegrator", {50, 54}, Bounds(10, 12, 30, 30), Bounds(38, 19, 12, 11), {Bounds(0, 19, 12, 12)}},
        // Two inputs: the form's layout stays.
        {"TSummingJunction", {52, 30}, Bounds(12, 0, 30, 30), Bounds(40, 8, 12, 12),
         {Bounds(0, 0, 12, 12), Bounds(0, 16, 12, 12)}},
        {"TDivideningJunction", {52, 30}, Bounds(12, 0, 30, 30), Bounds(40, 8, 12, 12),
         {Bounds(0, 0, 12, 12), Bounds(0, 16, 12, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        // A null result means the class name is not registered in BlockKinds, and the ASSERT stops
        // that case.
        TBaseElement* block = CreateElementByClassName(scheme, c.ClassName, BlockKinds());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Width(), c.Element.cx);
        EXPECT_EQ(block->Height(), c.Element.cy);
        ASSERT_NE(block->Image, nullptr);
        EXPECT_EQ(Rect(block->Image), c.Image);
        ASSERT_EQ(block->InfoOutputs.Count(), 1);
        EXPECT_EQ(Rect(block->InfoOutputs[0]), c.Output);
        // Sources have no inputs, so their empty Inputs list also checks that none were created.
        ASSERT_EQ(block->InfoInputs.Count(), static_cast<int>(c.Inputs.size()));
        for (std::size_t i = 0; i < c.Inputs.size(); ++i)
            EXPECT_EQ(Rect(block->InfoInputs[static_cast<int>(i)]), c.Inputs[i]);
    }
}

TEST_F(BlockLayoutTest, ConstantKeepsItsFrameAroundTheValue)
{
    // Before any label update the frame sits at top 0; the first UpdateLabel moves it to 12.
    auto* block = Make<TConst>(scheme, "TConst");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Rect(block->RectShape), Bounds(10, 0, 26, 24));
    EXPECT_EQ(Rect(block->Output), Bounds(35, 6, 12, 12));

    struct Step {
        double K;
        const char* Caption;
        int FrameWidth;
        int OutputLeft;
        int Width;
    };
    // The frame is the text width plus 16, so "1" gives 6 + 16 = 22; the output's left edge is 10
    // + frame width (32), and the block ends 12 past it (44). The last step brings the frame back
    // to 22, so it must shrink as well as grow.
    const Step steps[] = {
        {1, "1", 22, 32, 44},
        {0.5, "0.5", 34, 44, 56},  // 12 more pixels of text, 12 more of frame
        {-12.25, "-12.25", 52, 62, 74},
        {7, "7", 22, 32, 44},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Caption);
        SetParam(*block, "K", s.K);
        block->UpdateLabel();
        EXPECT_EQ(block->NumLabel->Caption(), s.Caption);
        // Moved down level with the pins once, on the first update only.
        EXPECT_EQ(Rect(block->RectShape), Bounds(10, 12, s.FrameWidth, 24));
        // Caption width is counted in bytes here, which is only right because every caption in the
        // table is ASCII.
        EXPECT_EQ(Rect(block->NumLabel), Bounds(19, 17, 6 * static_cast<int>(std::string(s.Caption).size()), 13));
        EXPECT_EQ(Rect(block->Output), Bounds(s.OutputLeft, 18, 12, 12));
        EXPECT_EQ(block->Width(), s.Width);
        EXPECT_EQ(block->Height(), 48);
    }
}

TEST_F(BlockLayoutTest, ConstantShowsTheValueReadFromTheFile)
{
    auto* block = Make<TConst>(scheme, "TConst");
    TStringList lines;
    lines.Lines = {"Const:40,50,0,0,0", " K=0.5", "EOE"};
    // Passes the header from its sixth character on, skipping the "Const" tag; the parameter line
    // must reach K.
    EXPECT_EQ(block->LoadFromStrings(lines[0].c_str() + 5, lines, 0), 2);
    EXPECT_EQ(block->NumLabel->Caption(), "0.5");
    // 34 is "0.5" at 18 px plus 16, the same frame as the 0.5 step of the previous test.
    EXPECT_EQ(block->RectShape->Width(), 34);
}

TEST_F(BlockLayoutTest, GainKeepsItsPinsAtTheSidesOfTheFrame)
{
    struct Case {
        int Angle;
        double K;
        TRect Frame;
        TRect Input;
        TRect Output;
        int Width;
    };
    // "-0.25" is 30 px, so the frame is 46 and the output moves to 10 + 46 = 56. At 90 degrees the
    // pins centre on the frame: 10 + 46 / 2 - 6 = 27.
    const Case cases[] = {
        {0, 1, Bounds(10, 12, 22, 24), Bounds(0, 18, 12, 12), Bounds(32, 18, 12, 12), 44},
        {0, 2, Bounds(10, 12, 22, 24), Bounds(0, 18, 12, 12), Bounds(32, 18, 12, 12), 44},
        {0, -0.25, Bounds(10, 12, 46, 24), Bounds(0, 18, 12, 12), Bounds(56, 18, 12, 12), 68},
        // Turned half round: the input is on the right and follows the frame.
        {180, -0.25, Bounds(10, 12, 46, 24), Bounds(56, 30, 12, 12), Bounds(0, 30, 12, 12), 68},
        // A quarter turn puts the pins on the top and bottom edges; they keep to the middle.
        {90, -0.25, Bounds(10, 12, 46, 24), Bounds(27, 14, 12, 12), Bounds(27, 46, 12, 12), 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Angle) + " " + std::to_string(c.K));
        // A fresh gain per case keeps one case's angle from adding to the next.
        auto* gain = Make<TGain>(scheme, "TGain");
        ASSERT_NE(gain, nullptr);
        // Before UpdateLabel the gain keeps its form size; the later Width check sees what the
        // update made of it.
        EXPECT_EQ(gain->Width(), 47);
        EXPECT_EQ(gain->Height(), 48);
        if (c.Angle)
            gain->SetAngle(c.Angle);
        SetParam(*gain, "K", c.K);
        gain->UpdateLabel();
        EXPECT_EQ(Rect(gain->Shape), c.Frame);
        EXPECT_EQ(Rect(gain->Input), c.Input);
        EXPECT_EQ(Rect(gain->Output), c.Output);
        EXPECT_EQ(gain->Width(), c.Width);
    }
}

TEST_F(BlockLayoutTest, LinksFollowThePinsThatTheFirstLabelUpdateMoves)
{
    auto* step = Make<TStep>(scheme, "TStep");
    auto* gain = Make<TGain>(scheme, "TGain");
    auto* next = Make<TGain>(scheme, "TGain");
    ASSERT_TRUE(step && gain && next);
    // Placing the gains away from the step and from each other gives the links routes with bends
    // to compare.
    gain->SetBounds(150, 100, gain->Width(), gain->Height());
    next->SetBounds(300, 40, next->Width(), next->Height());
    LinkPins(step->Output, gain->Input);
    LinkPins(gain->Output, next->Input);
    gain->UpdateLabel();  // moves the frame and both pins down 12

    auto routeOf = [](TInfoInput* input) {
        std::vector<TRect> rects;
        for (TInfoLine* segment : input->Link->Segments)
            rects.push_back(Rect(segment));
        return rects;
    };
    // Routes are taken right after the label update and before any explicit redraw, so equality
    // after RedrawConnection shows the update already rerouted both links.
    const auto into = routeOf(gain->Input);
    const auto outOf = routeOf(next->Input);
    gain->Input->RedrawConnection();
    next->Input->RedrawConnection();
    EXPECT_EQ(routeOf(gain->Input), into);
    EXPECT_EQ(routeOf(next->Input), outOf);
}

TEST_F(BlockLayoutTest, SelectionShowsOnTheFrameAndTheSymbol)
{
    auto* gain = Make<TGain>(scheme, "TGain");
    auto* sum = Make<TSummingJunction>(scheme, "TSummingJunction");
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        gain->SetSelected(selected);
        sum->SetSelected(selected);
        // Selected frames draw with a red pen 2 wide, others with a black pen 1 wide; both blocks
        // are toggled together, so the selection count is 2 or 0.
        const TPen expected{selected ? clRed : clBlack, selected ? 2 : 1};
        EXPECT_EQ(gain->Shape->Pen(), expected);
        EXPECT_EQ(sum->Shape->Pen(), expected);
        EXPECT_EQ(sum->SymbolLabel->Font().Color, selected ? clRed : clBlack);
        EXPECT_EQ(scheme.SelectedElements.Count(), selected ? 2 : 0);
    }
    // The value label already shows "1" with no UpdateLabel call, so a new gain starts with K at
    // 1.
    EXPECT_EQ(gain->ValueLabel->Caption(), "1");
}

TEST_F(BlockLayoutTest, EveryFramedBlockShowsItsSelectionAndRefreshesItsText)
{
    struct Case {
        const char* ClassName;
        const char* Frame;
        const char* Symbol;  // null: the block shows a value instead
        int FrameTop;        // 12 once the value's layout has run
    };
    const Case cases[] = {
        {"TConst", "RectShape", nullptr, 12},
        {"TGain", "Shape", nullptr, 12},
        {"TSummingJunction", "Shape", "Sigma", 0},
        {"TMultiplyingJunction", "Shape", "Multi", 0},
        {"TDivideningJunction", "Shape", "Divid", 0},
        {"TTransferFunction", "RectShape", nullptr, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TBaseElement* block = CreateElementByClassName(scheme, c.ClassName, BlockKinds());
        ASSERT_NE(block, nullptr);
        // Child finds a part by its name; the names in the table must match the parts the blocks
        // create.
        const TControl* frame = Child(*block, c.Frame);
        ASSERT_NE(frame, nullptr);
        const TControl* symbol = c.Symbol ? Child(*block, c.Symbol) : nullptr;
        if (c.Symbol) {
            ASSERT_NE(symbol, nullptr);
        }
        for (bool selected : {true, false}) {
            SCOPED_TRACE(selected);
            block->SetSelected(selected);
            EXPECT_EQ(frame->Pen(), (TPen{selected ? clRed : clBlack, selected ? 2 : 1}));
            if (symbol) {
                EXPECT_EQ(symbol->Font().Color, selected ? clRed : clBlack);
            }
            // Checked after each SetSelected call: selecting must leave value blocks' frames at 12
            // and junction frames at 0.
            EXPECT_EQ(frame->Top(), c.FrameTop);
        }
    }
}

TEST_F(BlockLayoutTest, FrameAndValueAreDrawnWhereTheLayoutPutsThem)
{
    auto* gain = Make<TGain>(scheme, "TGain");
    auto* sum = Make<TSummingJunction>(scheme, "TSummingJunction");
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        gain->SetSelected(selected);
        TRecordingCanvas canvas;
        gain->PaintTree(canvas);
        // Only one frame rectangle may be drawn, so a selected block must not paint a second
        // outline.
        const auto frames = canvas.Only(TCanvasOp::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        // A two-pixel pen keeps inside the frame: the box starts one pixel in.
        const TRect box = selected ? TRect{11, 13, 32, 36} : TRect{10, 12, 32, 36};
        EXPECT_EQ(TRect(frames[0].Device(0).x, frames[0].Device(0).y, frames[0].Device(1).x, frames[0].Device(1).y),
                  box);
        EXPECT_EQ(frames[0].Pen.Color, selected ? clRed : clBlack);
        EXPECT_EQ(frames[0].Pen.Width, selected ? 2 : 1);
        const auto texts = canvas.Only(TCanvasOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "1");
        // The text is drawn at 19, 17, the value label's own position from the layout tests.
        EXPECT_EQ(texts[0].Device(0), (TPoint{19, 17}));

        sum->SetSelected(selected);
        TRecordingCanvas junction;
        sum->PaintTree(junction);
        const auto symbols = junction.Only(TCanvasOp::TextOut);
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].Text, "Σ");
        // The junction symbol is drawn in a font of height -20, whatever text measure is
        // installed.
        EXPECT_EQ(symbols[0].Font.Height, -20);
        EXPECT_EQ(symbols[0].Font.Color, selected ? clRed : clBlack);
    }
}

TEST_F(BlockLayoutTest, JunctionInputsStandTwelvePixelsApart)
{
    auto* sum = Make<TSummingJunction>(scheme, "TSummingJunction");
    struct Step {
        int Pins;
        int Height;
        int OutputTop;
        int SymbolTop;
    };
    // Input tops step by 12 and the height is 12 per pin; the output is centred (height / 2 - 6,
    // e.g. 36 gives 12), and the 25-high symbol sits at (height - 25) / 2, so 24 gives -1 / 2,
    // which truncates to 0.
    const Step steps[] = {{3, 36, 12, 5}, {4, 48, 18, 11}, {3, 36, 12, 5}, {2, 24, 6, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Pins);
        // Each step changes the count by exactly one, adding an input or deleting the last one, so
        // the table must move by single pins.
        if (s.Pins > sum->InfoInputs.Count())
            sum->AddInput();
        else
            sum->DeleteInput(sum->InfoInputs.Last());
        ASSERT_EQ(sum->InfoInputs.Count(), s.Pins);
        for (int i = 0; i < s.Pins; ++i)
            EXPECT_EQ(Rect(sum->InfoInputs[i]), Bounds(0, 12 * i, 12, 12));
        EXPECT_EQ(sum->Height(), s.Height);
        EXPECT_EQ(Rect(sum->Shape), Bounds(12, 0, 30, s.Height));
        EXPECT_EQ(Rect(sum->Output), Bounds(40, s.OutputTop, 12, 12));
        // Going back to two pins gives height 24, not the form's 30, so the form's layout holds
        // only until the first change.
        EXPECT_EQ(Rect(sum->SymbolLabel), Bounds(20, s.SymbolTop, 18, 25));
        EXPECT_EQ(sum->Width(), 52);
    }
}

TEST_F(BlockLayoutTest, TransferFunctionDrawsTheFractionAndSizesTheFrame)
{
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    ASSERT_NE(tf, nullptr);
    // A block just created already shows its fraction in a sized frame.
    EXPECT_EQ(tf->DenumLabel->Caption(), "1 1");
    EXPECT_EQ(Rect(tf->RectShape), Bounds(12, 12, 34, 37));
    EXPECT_EQ(tf->Width(), 58);
    struct Step {
        double K;
        const char* Num;
        const char* Den;
        TRect Frame, Line, Factor, NumText, DenText, Output;
        int Width;
    };
    // The fraction line is 3 wider than the wider of numerator and denominator ("1 2 1" at 30
    // gives 33), and numerator and denominator start where the factor ends (18 + 18 = 36); the
    // frame is factor plus line plus 7 (18 + 33 + 7 = 58), and the output starts at 12 + frame.
    const Step steps[] = {
        {1, "1", "1 1", Bounds(12, 12, 34, 37), Bounds(20, 30, 21, 1), Bounds(18, 24, 6, 13),
         Bounds(24, 14, 6, 14), Bounds(24, 33, 18, 14), Bounds(46, 24, 12, 12), 58},
        {2.5, "1 0.5", "1 2 1", Bounds(12, 12, 58, 37), Bounds(32, 30, 33, 1), Bounds(18, 24, 18, 13),
         Bounds(36, 14, 30, 14), Bounds(36, 33, 30, 14), Bounds(70, 24, 12, 12), 82},
        {1, "1", "1 1", Bounds(12, 12, 34, 37), Bounds(20, 30, 21, 1), Bounds(18, 24, 6, 13),
         Bounds(24, 14, 6, 14), Bounds(24, 33, 18, 14), Bounds(46, 24, 12, 12), 58},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.Num) + " / " + s.Den);
        tf->K = s.K;
        // The dereference assumes each test string parses.
        tf->Num = *TTransferFunction::ParseCoefficients(s.Num);
        tf->Den = *TTransferFunction::ParseCoefficients(s.Den);
        // K, Num and Den are set directly on the fields, so the display only changes when
        // UpdateDisplay runs.
        tf->UpdateDisplay();
        EXPECT_EQ(tf->NumLabel->Caption(), s.Num);
        EXPECT_EQ(tf->DenumLabel->Caption(), s.Den);
        EXPECT_EQ(Rect(tf->RectShape), s.Frame);
        EXPECT_EQ(Rect(tf->LineShape), s.Line);
        EXPECT_EQ(Rect(tf->FactorLabel), s.Factor);
        EXPECT_EQ(Rect(tf->NumLabel), s.NumText);
        EXPECT_EQ(Rect(tf->DenumLabel), s.DenText);
        EXPECT_EQ(Rect(tf->Input), Bounds(0, 24, 12, 12));
        EXPECT_EQ(Rect(tf->Output), s.Output);
        EXPECT_EQ(tf->Width(), s.Width);
        EXPECT_EQ(tf->Height(), 61);
    }
}

TEST_F(BlockLayoutTest, TransferFunctionPinsFollowTheFrameWhenTurned)
{
    // A turned block keeps its pins where turning put them while the frame keeps its width;
    // when the denominator "1 2 1" (30 px of text, line 33) widens the frame from 34 to 46, the
    // pin on the right follows the frame's right edge (12 + 46 = 58) and pins on the top and
    // bottom move by half the change.
    struct Case {
        int Angle;
        bool InputOnRight;
        int Shift;
    };
    // For 90 degrees the shift is half the frame's growth: (46 - 34) / 2 = 6.
    const Case cases[] = {{0, false, 0}, {180, true, 0}, {90, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
        ASSERT_NE(tf, nullptr);
        if (c.Angle)
            tf->SetAngle(c.Angle);
        const TRect input = Rect(tf->Input);
        const TRect output = Rect(tf->Output);
        // The default coefficients leave the frame at 34, so this update must not move pins placed
        // by turning.
        tf->UpdateDisplay();
        EXPECT_EQ(Rect(tf->Input), input);
        EXPECT_EQ(Rect(tf->Output), output);
        EXPECT_EQ(Rect(tf->RectShape), Bounds(12, 12, 34, 37));

        tf->Den = *TTransferFunction::ParseCoefficients("1 2 1");
        tf->UpdateDisplay();
        EXPECT_EQ(Rect(tf->RectShape), Bounds(12, 12, 46, 37));
        if (c.Angle == 90) {
            EXPECT_EQ(tf->Input->Left(), input.Left + c.Shift);
            EXPECT_EQ(tf->Output->Left(), output.Left + c.Shift);
        } else {
            // 58 is the widened frame's right edge (12 + 46); the left pin stays at 0.
            EXPECT_EQ(tf->Input->Left(), c.InputOnRight ? 58 : 0);
            EXPECT_EQ(tf->Output->Left(), c.InputOnRight ? 0 : 58);
        }
        // 70 is the right pin's left edge, 58, plus its width of 12.
        EXPECT_EQ(tf->Width(), 70);
    }
}

TEST_F(BlockLayoutTest, LabelsMeasureTheirTextInTheirFont)
{
    std::vector<int> heights;
    // Replaces the fixture's measure: 3 px per byte and as high as the font's height with its sign
    // dropped, logging the height of every font it is asked about.
    SetBlockTextMeasure([&](const std::string& text, const TFont& font) {
        heights.push_back(font.Height);
        return TSize{static_cast<int>(text.size()) * 3, -font.Height};
    });
    auto* gain = Make<TGain>(scheme, "TGain");
    gain->ValueLabel->Font().Height = -16;
    SetParam(*gain, "K", 100);
    gain->UpdateLabel();
    // Only the measurement made by UpdateLabel is expected, so neither creating the gain nor
    // setting its font or K may measure text.
    EXPECT_EQ(heights, std::vector<int>{-16});
    // "100" at 3 px a byte is 9 wide, and the -16 font gives 16 high.
    EXPECT_EQ(Rect(gain->ValueLabel), Bounds(19, 17, 9, 16));
}

// Mirroring a block turns its picture over while its pins stay: the frame stays on the
// picture's edges and the axis drawn at the pins' height stays on their centres.
TEST(BlockPictureTest, MirroredPictureKeepsItsFrameAndItsAxisOnThePins)
{
    // Each flips value 0 to 3 sets the X flip from bit 0 and the Y flip from bit 1, so every
    // mirror combination is tried for both kinds.
    for (const TElementKind* kind : {&SinusoidKind, &LimitKind})
        for (int flips = 0; flips < 4; ++flips) {
            SCOPED_TRACE(testing::Message() << kind->ClassName << " flips " << flips);
            TScheme scheme;
            TBaseElement* block = CreateElement(scheme, *kind);
            ASSERT_NE(block, nullptr);
            block->SetXFlip(flips & 1);
            block->SetYFlip(flips & 2);
            // Records which pixels the picture alone paints, so the corner and axis checks see the
            // picture and not other parts of the block.
            const TPixelSet pixels = PaintedPixels(*block->Image);
            const TRect box = block->Image->BoundsRect();
            // All four corner pixels of the picture's box must be lit, whichever way it is
            // flipped.
            for (TPoint corner : {box.TopLeft(), TPoint{box.Right - 1, box.Top}, TPoint{box.Left, box.Bottom - 1},
                                  TPoint{box.Right - 1, box.Bottom - 1}})
                EXPECT_TRUE(Lit(pixels, corner)) << corner.x << ", " << corner.y;
            // Outputs and inputs are checked alike; each pin's vertical centre gives a row the
            // axis must fill.
            std::vector<TInfoConnector*> pins(block->InfoOutputs.begin(), block->InfoOutputs.end());
            pins.insert(pins.end(), block->InfoInputs.begin(), block->InfoInputs.end());
            ASSERT_FALSE(pins.empty());
            for (TInfoConnector* pin : pins) {
                // The axis runs 3 px in from either side of the 40 px picture.
                const int y = pin->BoundsRect().Top + pin->Height() / 2;
                std::vector<int> gaps;
                // Starting 4 in and stopping 4 short of the right edge leaves one pixel of margin
                // beyond the axis's 3 px inset on each side.
                for (int x = box.Left + 4; x < box.Right - 4; ++x)
                    if (!Lit(pixels, {x, y}))
                        gaps.push_back(x);
                EXPECT_EQ(gaps, std::vector<int>{}) << pin->Name() << ": columns of row " << y << " left blank";
            }
        }
}

} // namespace
