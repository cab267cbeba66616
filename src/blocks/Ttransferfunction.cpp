#include "blocks/Ttransferfunction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "blocks/BlockTexts.h"
#include "blocks/ExplicitStepBound.h"
#include "blocks/SignalBlockSupport.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "blocks/Ttfparams.h"
#include "framework/FrameworkTexts.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

const TFormPart TransferFunctionParts[] = {
    ImagePart(12, fdKeep, 39, 37),
    InputPart(&TTransferFunction::Input, "Input", 0, -1),
    OutputPart(&TTransferFunction::Output, "Output", 50, -1),
};

TMatrix<double> Column(std::initializer_list<double> values)
{
    TMatrix<double> v(static_cast<int>(values.size()), 1);
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ')
        ++p;
    return p;
}

const char* SkipToken(const char* p)
{
    p = SkipBlanks(p);
    while (*p && *p != ' ')
        ++p;
    return p;
}

int CountTokens(const char* p)
{
    int count = 0;
    for (p = SkipBlanks(p); *p; p = SkipBlanks(p)) {
        ++count;
        p = SkipToken(p);
    }
    return count;
}

bool AllFinite(const TMatrix<double>& v)
{
    for (int i = 0; i < v.Count(); ++i)
        if (!std::isfinite(v(i)))
            return false;
    return true;
}

// The same number to the bit: what the file would hold does not change.
bool SameValue(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameColumn(const TMatrix<double>& a, const TMatrix<double>& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!SameValue(a(i), b(i)))
            return false;
    return true;
}

} // namespace

const TFormData TransferFunctionForm{.Parent = &DynamicForm, .ObjectName = "TransferFunction",
                                     .Parts = TransferFunctionParts,
                                     .PartCount = static_cast<int>(std::size(TransferFunctionParts))};

const TElementKind TransferFunctionKind{"TTransferFunction", "TransferFunction", &NewElement<TTransferFunction>,
                                        &TransferFunctionForm};

TTransferFunction::TTransferFunction(TScheme& scheme)
    : TDynamic(scheme), RectShape(new TBlockShape(*this, "RectShape", 12, 0, 39, 37)),
      LineShape(new TBlockShape(*this, "LineShape", 24, 18, 22, 1)),
      FactorLabel(new TBlockLabel(*this, "FactorLabel", 18, 12, 10, 17, "1")),
      NumLabel(new TBlockLabel(*this, "NumLabel", 28, 2, 10, 14, "1")),
      DenumLabel(new TBlockLabel(*this, "DenumLabel", 28, 21, 19, 14, "1 1")), Num(Column({1.0})),
      Den(Column({1.0, 1.0}))
{
    NumLabel->AutoSize = false;
    DenumLabel->AutoSize = false;
}

// A block just placed shows its fraction at once, not only after its first selection.
void TTransferFunction::Loaded()
{
    TDynamic::Loaded();
    if (FactorLabel)
        UpdateDisplay();
}

void TTransferFunction::SetSelected(bool v)
{
    TDynamic::SetSelected(v);
    RectShape->ShowSelected(v);
    UpdateDisplay();
}

void TTransferFunction::SaveToStrings(TStringList& lines)
{
    TDynamic::SaveToStrings(lines);
    lines.Add("K=" + FloatToFileStr(K));
    lines.Add("Num=" + FormatCoefficients(Num, FloatToFileStr));
    lines.Add("Den=" + FormatCoefficients(Den, FloatToFileStr));
    lines.Add("IC=" + FormatCoefficients(IC, FloatToFileStr));
}

int TTransferFunction::LoadFromStrings(const char* header, TStringList& lines, int index)
{
    int i = TDynamic::LoadFromStrings(header, lines, index);
    // Every "key=value" line belongs to the block, and keys it does not know are passed over.
    // A line whose ":" comes before its "=" is the next element's header (a database type
    // text may hold a "="), as the reader of the blocks tells them.
    for (; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.find(':') < equals)
            break;
        const std::string_view key(line.data(), equals);
        const std::string value = line.substr(equals + 1);
        TMatrix<double>* column = key == "Num" ? &Num : key == "Den" ? &Den : key == "IC" ? &IC : nullptr;
        if (key == "K") {
            if (!StrToDInRange(value.c_str(), K))
                Scheme.ReportSkipped(GainOutOfRangeText(Name, value), i);
        } else if (column) {
            std::string bad;
            bool outOfRange = false;
            if (std::optional<TMatrix<double>> read = ParseCoefficients(value, &bad, &outOfRange))
                *column = std::move(*read);
            else
                Scheme.ReportSkipped(outOfRange ? CoefficientsOutOfRangeText(Name, bad, key)
                                                : CoefficientsSkippedText(Name, bad, key),
                                     i);
        }
    }
    UpdateDisplay();
    return i;
}

void TTransferFunction::EditParams()
{
    // Without the dialog (no window) the block stays as it is.
    if (!Scheme.Dialogs.Has<TTFParams>() || !Scheme.Gate.Open())
        return;
    TTFParams params;
    params.Fill(*this);
    if (!Scheme.Dialogs.Run(params) || !params.Accepted)
        return;
    Scheme.Gate.Gesture([&] {
        const bool same = SameValue(K, params.K) && SameColumn(Num, params.Num) && SameColumn(Den, params.Den) &&
                          SameColumn(IC, params.IC);
        K = params.K;
        Num = params.Num;
        Den = params.Den;
        IC = params.IC;
        UpdateDisplay();
        return !same;
    });
}

int TTransferFunction::LeadingDenZeros() const
{
    int i = 0;
    while (i < Den.Count() && Den(i) == 0.0)
        ++i;
    return i;
}

int TTransferFunction::DenLength() const
{
    return Den.Count() - LeadingDenZeros();
}

int TTransferFunction::Order() const
{
    return DenLength() > 1 ? DenLength() - 1 : 0;
}

double TTransferFunction::DenCoefficient(int k) const
{
    const int i = LeadingDenZeros() + k;
    return i >= 0 && i < Den.Count() ? Den(i) : 0.0;
}

double TTransferFunction::NumCoefficient(int k) const
{
    const int i = k + Num.Count() - (Order() + 1);
    return i >= 0 && i < Num.Count() ? Num(i) : 0.0;
}

int TTransferFunction::GetOrder()
{
    return Order();
}

// Without a denominator (refused before a run) the realisation is the zero gain.
matrix TTransferFunction::GetA()
{
    const int n = Order();
    matrix A(n, n);
    const double a0 = DenCoefficient(0);
    for (int i = 0; i + 1 < n; ++i)
        A[i + 1][i] = 1.0;
    for (int j = 0; j < n; ++j)
        A[j][n - 1] = -DenCoefficient(n - j) / a0;
    return A;
}

matrix TTransferFunction::GetB()
{
    const int n = Order();
    matrix B(n, 1);
    const double a0 = DenCoefficient(0);
    const double b0 = NumCoefficient(0);
    for (int j = 0; j < n; ++j)
        B[j][0] = NumCoefficient(n - j) - b0 * DenCoefficient(n - j) / a0;
    return B;
}

matrix TTransferFunction::GetC()
{
    const int n = Order();
    matrix C(1, n);
    if (n > 0)
        C[0][n - 1] = K / DenCoefficient(0);
    return C;
}

matrix TTransferFunction::GetD()
{
    matrix D(1, 1);
    if (DenLength() > 0)
        D[0][0] = K * NumCoefficient(0) / DenCoefficient(0);
    return D;
}

double TTransferFunction::GetInitialState(int i)
{
    return i >= 0 && i < IC.Count() ? IC(i) : 0.0;
}

std::string TTransferFunction::CheckBeforeRun()
{
    const std::string block = ElementTitle(*this, TransferFunctionCaption);
    if (DenLength() == 0)
        return block + DenominatorZeroText;
    if (Order() > MaxOrder)
        return block + OrderTooHighText(Order(), MaxOrder);
    if (!std::isfinite(K) || !AllFinite(Num) || !AllFinite(Den) || !AllFinite(IC))
        return block + CoefficientsNotFiniteText;
    // The states take explicit Euler steps: beyond the bound of its poles a decaying response
    // grows without bound, and the run would record garbage or stop in Newton's iteration far
    // from the cause. A step the run parameters refuse is theirs to name.
    const double h = Scheme.Simulator().h;
    if (Order() > 0 && std::isfinite(h) && h > 0.0) {
        std::vector<double> denominator;
        for (int k = 0; k <= Order(); ++k)
            denominator.push_back(DenCoefficient(k));
        const double largest = LargestExplicitStep(denominator);
        if (h > largest * (1.0 + ExplicitStepSlack))
            return block + StepBeyondStabilityText(h, largest);
    }
    return {};
}

std::string TTransferFunction::FormatCoefficients(const TMatrix<double>& coefficients, std::string (*number)(double))
{
    std::string text;
    for (int i = 0; i < coefficients.Count(); ++i) {
        if (i > 0)
            text += ' ';
        text += number(coefficients(i));
    }
    return text;
}

std::optional<TMatrix<double>> TTransferFunction::ParseCoefficients(const std::string& text, std::string* bad,
                                                                    bool* outOfRange)
{
    TMatrix<double> v(CountTokens(text.c_str()), 1);
    const char* p = SkipBlanks(text.c_str());
    for (int i = 0; i < v.Count(); ++i, p = SkipBlanks(p)) {
        const char* stop = SkipToken(p);
        const std::string token(p, stop);
        // The file is decimal: the hexadecimal and the named forms of strtod are no numbers here.
        const bool decimal = token.find_first_not_of("0123456789+-.eE") == std::string::npos;
        const char* end = p;
        double x = 0.0;
        const bool inRange = !decimal || StrToDInRange(p, x, &end);
        if (!decimal || !inRange || end != stop) {
            if (bad)
                *bad = token;
            if (outOfRange)
                *outOfRange = !inRange;
            return std::nullopt;
        }
        v(i) = x;
        p = stop;
    }
    return v;
}

void TTransferFunction::UpdateDisplay()
{
    // The first call after the form was laid out puts the frame level with the pins.
    if (RectShape->Top() == 0) {
        for (TControl* part : {static_cast<TControl*>(RectShape), static_cast<TControl*>(LineShape)})
            part->SetTop(part->Top() + 12);
        for (TInfoOutput* pin : InfoOutputs)
            pin->SetTop(pin->Top() + 12);
        for (TInfoInput* pin : InfoInputs)
            pin->SetTop(pin->Top() + 12);
        for (TBlockLabel* label : {FactorLabel, NumLabel, DenumLabel})
            label->SetTop(label->Top() + 12);
    }
    const int oldWidth = RectShape->Width();
    const int lineGap = LineShape->Left() - FactorLabel->Width();
    const int textGap = NumLabel->Left() - FactorLabel->Width();
    const int lineExtra = LineShape->Width() - std::max(NumLabel->Width(), DenumLabel->Width());
    const int rightGap = RectShape->Width() - LineShape->Left() - LineShape->Width();

    FactorLabel->SetCaption(FloatToStr(K));
    LineShape->SetLeft(FactorLabel->Width() + lineGap);
    NumLabel->SetLeft(FactorLabel->Width() + textGap);
    DenumLabel->SetLeft(FactorLabel->Width() + textGap);

    // The fraction's texts keep their height whatever their width.
    const int textHeight = NumLabel->Height();
    for (TBlockLabel* label : {NumLabel, DenumLabel}) {
        label->SetCaption(FormatCoefficients(label == NumLabel ? Num : Den));
        label->FitToCaption();
        label->SetHeight(textHeight);
    }

    LineShape->SetWidth(std::max(NumLabel->Width(), DenumLabel->Width()) + lineExtra);
    RectShape->SetWidth(LineShape->Left() + LineShape->Width() + rightGap);

    KeepPinsAtFrame(*this, *Input, *Output, *RectShape, oldWidth);
}
