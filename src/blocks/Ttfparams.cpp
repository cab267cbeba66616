/*
 * Checks and normalises the four texts of the transfer function dialog. Fill writes a block's K,
 * Num, Den and IC into the edits. Accept parses the factor, then each coefficient list, and
 * refuses an all-zero denominator. Only after all checks pass does it run Normalise and store the
 * results, so a refusal leaves K, Num, Den and IC as they were.
 */
#include "blocks/Ttfparams.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "blocks/BlockTexts.h"
#include "blocks/Ttransferfunction.h"
#include "framework/FrameworkTexts.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace {

// One display name per field, so TransferFieldNames[field] in NotANumber stays in range.
static_assert(std::size(TransferFieldNames) == TTFParams::FieldCount);

// Splits on the space character only. Runs of spaces collapse, and an empty or blank text gives no
// tokens.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = text.find(' ', i);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        tokens.push_back(text.substr(i, stop - i));
        i = stop;
    }
    return tokens;
}

// Every token must be a whole, finite number; *bad names the first that is not.
bool ParseStrict(const std::string& text, TMatrix<double>& out, std::string* bad)
{
    // An empty text yields a matrix with no entries and returns true. On failure, out is left
    // untouched and bad must point to a string.
    const std::vector<std::string> tokens = Tokens(text);
    TMatrix<double> v(static_cast<int>(tokens.size()), 1);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        double x = 0.0;
        if (!TryStrToFloat(tokens[i], x) || !std::isfinite(x)) {
            *bad = tokens[i];
            return false;
        }
        v(static_cast<int>(i)) = x;
    }
    out = v;
    return true;
}

// Copies entries from index from up to, but not including, to into a new column.
TMatrix<double> Slice(const TMatrix<double>& v, int from, int to)
{
    TMatrix<double> r(to - from, 1);
    for (int i = from; i < to; ++i)
        r(i - from) = v(i);
    return r;
}

// Counts exact zeros at the front; an all-zero or empty list returns its whole count.
int LeadingZeros(const TMatrix<double>& v)
{
    int i = 0;
    while (i < v.Count() && v(i) == 0.0)
        ++i;
    return i;
}

bool Refuse(TTFParams::TField field, const std::string& text, TTFParams::TField* badField)
{
    AppMessageBox(text, MB_ICONERROR);
    if (badField)
        *badField = field;
    return false;
}

std::string NotANumber(TTFParams::TField field, const std::string& token)
{
    return NotANumberText(TransferFieldNames[field], token);
}

} // namespace

void TTFParams::Fill(const TTransferFunction& block)
{
    Edits[tfFactor] = FloatToStr(block.K);
    Edits[tfNumerator] = TTransferFunction::FormatCoefficients(block.Num);
    Edits[tfDenumerator] = TTransferFunction::FormatCoefficients(block.Den);
    Edits[tfIC] = TTransferFunction::FormatCoefficients(block.IC);
}

bool TTFParams::Accept(TField* badField)
{
    // Cleared first, so any refusal below leaves Accepted false.
    Accepted = false;
    double k = 0.0;
    if (!TryStrToFloat(Edits[tfFactor], k) || !std::isfinite(k))
        return Refuse(tfFactor, NotANumber(tfFactor, Edits[tfFactor]), badField);
    // Indexed by TField; the tfFactor slot is never filled.
    TMatrix<double> lists[FieldCount];
    for (TField field : {tfNumerator, tfDenumerator, tfIC}) {
        std::string bad;
        if (!ParseStrict(Edits[field], lists[field], &bad))
            return Refuse(field, NotANumber(field, bad), badField);
    }
    // An empty denominator is refused too, because LeadingZeros then equals Count.
    if (LeadingZeros(lists[tfDenumerator]) == lists[tfDenumerator].Count())
        return Refuse(tfDenumerator, DenominatorRefusedText, badField);
    Normalise(lists[tfNumerator], lists[tfDenumerator], lists[tfIC]);
    K = k;
    Num = lists[tfNumerator];
    Den = lists[tfDenumerator];
    IC = lists[tfIC];
    Accepted = true;
    return true;
}

void TTFParams::Normalise(TMatrix<double>& num, TMatrix<double>& den, TMatrix<double>& ic)
{
    den = Slice(den, LeadingZeros(den), den.Count());
    // den is trimmed first because the surplus is measured against its trimmed length. For
    // example, num 0 0 1 2 3 and den 0 1 4 give den 1 4, a surplus of 3 and num 2 3; ic 5 6 7 then
    // becomes 5 6.
    const int surplus = num.Count() > den.Count() ? num.Count() - den.Count() : 0;
    num = Slice(num, surplus, num.Count());
    const int zeros = LeadingZeros(num);
    // W = 0 still shows a 0 over the fraction bar.
    num = zeros == num.Count() ? TMatrix<double>(1, 1) : Slice(num, zeros, num.Count());
    if (ic.Count() > den.Count())
        ic = Slice(ic, 0, den.Count());
}
