#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "circuit/Ttransformer.h"
#include "circuit/Ttvf.h"
#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "PaletteKinds.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

template <class T>
T* Put(TScheme& scheme, const char* className, int left, int top)
{
    auto* e = PutPaletteElement<T>(scheme, className, left, top);
    EXPECT_NE(e, nullptr) << className;
    return e;
}

// What was entered in each of the new kinds comes back from a scheme file: reference and
// model rows, the model type and AutoCalc, and the transformer's wires.
TEST(SupplySchemeFileTest, EnteredValuesAndWiresComeBack)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    auto* source = Put<TVoltageSin>(scheme, "TVoltageSin", 100, 100);
    source->FindParam("E")->Value = 311.127;
    source->FindParam("phi")->Gain = 1;
    auto* transformer = Put<TTransformer>(scheme, "TTransformer", 300, 100);
    transformer->AutoCalc = false;
    transformer->FindParam("r2")->Value = 0.6;
    auto* load = Put<TResistor>(scheme, "TResistor", 500, 100);
    load->FindParam("R")->Value = 2.5;
    ConnectTerminals(source->Plus, transformer->in);
    ConnectTerminals(transformer->out, load->Connector1);
    JoinNet({source->Minus, transformer->z1, transformer->z2, load->Connector2});
    auto* tvf = Put<TTvf>(scheme, "TTvf", 100, 400);
    tvf->ModelType = 1;
    tvf->AutoCalc = false;
    tvf->Params[5].Value = 2.5;
    auto* full = Put<TBaseElement>(scheme, "TTransformator", 300, 400);
    full->AutoCalc = false;
    full->FindParam("Ls1")->Value = 0.02;
    Put<TBaseElement>(scheme, "TAin", 500, 400);

    TStringList written;
    SaveSchemeToStrings(scheme, written);
    TScheme copy;
    LoadSchemeFromStrings(copy, written, PaletteKinds());
    EXPECT_EQ(messages.Count(), 0);
    ASSERT_EQ(copy.Elements.Count(), scheme.Elements.Count());
    for (int i = 0; i < scheme.Elements.Count(); ++i) {
        const TBaseElement& a = *scheme.Elements[i];
        const TBaseElement& b = *copy.Elements[i];
        SCOPED_TRACE(a.Name);
        ASSERT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.ModelType, a.ModelType);
        EXPECT_EQ(b.AutoCalc, a.AutoCalc);
        ASSERT_EQ(b.ParamCount, a.ParamCount);
        for (int p = 0; p < a.ParamCount; ++p) {
            // Files hold 15 significant digits.
            EXPECT_NEAR(b.Params[p].Value, a.Params[p].Value, 1e-14 * std::fabs(a.Params[p].Value)) << p;
            EXPECT_EQ(b.Params[p].Gain, a.Params[p].Gain) << p;
        }
    }
    auto* transformerCopy = dynamic_cast<TTransformer*>(copy.Elements[1]);
    auto* sourceCopy = dynamic_cast<TVoltageSin*>(copy.Elements[0]);
    auto* loadCopy = dynamic_cast<TResistor*>(copy.Elements[2]);
    ASSERT_TRUE(transformerCopy && sourceCopy && loadCopy);
    EXPECT_EQ(transformerCopy->in->GetNodeID(), sourceCopy->Plus->GetNodeID());
    EXPECT_EQ(transformerCopy->out->GetNodeID(), loadCopy->Connector1->GetNodeID());
    EXPECT_EQ(transformerCopy->z2->GetNodeID(), sourceCopy->Minus->GetNodeID());
    EXPECT_EQ(transformerCopy->z1->GetNodeID(), loadCopy->Connector2->GetNodeID());

    TStringList again;
    SaveSchemeToStrings(copy, again);
    EXPECT_EQ(again.Lines, written.Lines);
}

} // namespace
