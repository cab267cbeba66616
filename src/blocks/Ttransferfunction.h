#pragma once
#include <optional>
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TDynamic.h"
#include "framework/TElementKinds.h"
#include "platform/Numbers.h"
#include "simulation/TMatrix.h"

class TBlockLabel;
class TBlockShape;

// W(s) = K·N(s)/D(s), coefficients highest power first, realised in observer canonical form.
class TTransferFunction : public TDynamic {
public:
    explicit TTransferFunction(TScheme& scheme);

    void Loaded() override;
    void SetSelected(bool v) override;
    void SaveToStrings(TStringList& lines) override;
    int LoadFromStrings(const char* header, TStringList& lines, int index) override;
    // The block's own dialog; nothing happens while no dialog runner is installed (Ttfparams.h).
    void EditParams() override;

    int GetOrder() override;
    matrix GetA() override;
    matrix GetB() override;
    matrix GetC() override;
    matrix GetD() override;
    double GetInitialState(int i) override;

    // Empty when the block can run; otherwise the reason, naming the block.
    std::string CheckBeforeRun() override;

    // The realisation is a dense Order x Order matrix, and the run's state matrix is the
    // square of all orders together: a damaged file's order must not decide the memory.
    static constexpr int MaxOrder = 1000;

    // "1 1": the entries in the system's number format (or another, such as the file's), one
    // blank between them.
    static std::string FormatCoefficients(const TMatrix<double>& coefficients,
                                          std::string (*number)(double) = FloatToStr);
    // One entry per blank-separated token, each token a whole decimal number; nothing when a
    // token is not one ("1,5", "1x", "0x10") or lies beyond the range of double ("2e308";
    // *outOfRange is then set), with that token in *bad.
    static std::optional<TMatrix<double>> ParseCoefficients(const std::string& text, std::string* bad = nullptr,
                                                            bool* outOfRange = nullptr);

    // The realisation's a_k and b_k. Leading zeros of Den are skipped here, while the field
    // keeps them as typed or read.
    double DenCoefficient(int k) const;
    double NumCoefficient(int k) const;

    // Draws the fraction and sizes the frame.
    void UpdateDisplay();

    double K = 1.0;
    TBlockShape* RectShape = nullptr;
    TBlockShape* LineShape = nullptr;
    TBlockLabel* FactorLabel = nullptr;
    TBlockLabel* NumLabel = nullptr;
    TBlockLabel* DenumLabel = nullptr;
    TMatrix<double> Num;
    TMatrix<double> Den;
    TMatrix<double> IC;

private:
    int LeadingDenZeros() const;
    // Den without its leading zeros has this many entries; 0 means no denominator at all.
    int DenLength() const;
    int Order() const;
};

extern const TFormData TransferFunctionForm;
extern const TElementKind TransferFunctionKind;
