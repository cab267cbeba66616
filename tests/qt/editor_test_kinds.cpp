#include "editor_test_kinds.h"

#include <iterator>
#include <limits>
#include <stdexcept>

#include "framework/TElementKinds.h"
#include "framework/TFormData.h"

namespace {

const TFormPart BoxParts[] = {ImagePart(0, 0, 68, 16)};
const TFormData BoxForm{.Parent = &BaseElementForm, .ObjectName = "TestBox", .Parts = BoxParts,
                        .PartCount = static_cast<int>(std::size(BoxParts))};

const TBranchTemplate SourceBranches[] = {
    TBranchTemplate(&TTestCurrentSource::Connector1, &TTestCurrentSource::Connector2, 1.0, 0.0, 1.5),
    TBranchTemplate(),
};
const TBranchTemplate NanBranches[] = {
    TBranchTemplate(&TTestCurrentSource::Connector1, &TTestCurrentSource::Connector2, 1.0, 0.0,
                    std::numeric_limits<double>::quiet_NaN()),
    TBranchTemplate(),
};
const TFormPart SourceParts[] = {
    ImagePart(4, 0, 40, 16),
    TerminalPart(&TTestCurrentSource::Connector1, "Connector1", 0, 4),
    TerminalPart(&TTestCurrentSource::Connector2, "Connector2", 40, 4),
};
const TFormData SourceForm{.Parent = &BaseElementForm, .ObjectName = "TestCurrentSource", .Parts = SourceParts,
                           .PartCount = static_cast<int>(std::size(SourceParts))};

const TFormData NanForm{.Parent = &BaseElementForm, .ObjectName = "TestNanSource", .Parts = SourceParts,
                        .PartCount = static_cast<int>(std::size(SourceParts))};
const TFormData FaultyForm{.Parent = &BaseElementForm, .ObjectName = "TestFaulty", .Parts = BoxParts,
                           .PartCount = static_cast<int>(std::size(BoxParts))};

const TElementKind BoxKind{"TTestBox", "TestBox", &NewElement<TTestBox>, &BoxForm};
const TElementKind SourceKind{"TTestCurrentSource", "TestCurrentSource", &NewElement<TTestCurrentSource>,
                              &SourceForm};
const TElementKind NanKind{"TTestNanSource", "TestNanSource", &NewElement<TTestNanSource>, &NanForm};
const TElementKind FaultyKind{"TTestFaulty", "TestFaulty", &NewElement<TTestFaulty>, &FaultyForm};

} // namespace

const TBranchTemplate* TTestCurrentSource::GetBranches() { return SourceBranches; }
const TBranchTemplate* TTestNanSource::GetBranches() { return NanBranches; }

void TTestFaulty::EditParams()
{
    throw std::runtime_error("Сбой обработчика мыши");
}

void RegisterEditorTestKinds(TElementKinds& kinds)
{
    kinds.Register(BoxKind);
    kinds.Register(SourceKind);
    kinds.Register(FaultyKind);
    kinds.Register(NanKind);
}
