#include <gtest/gtest.h>

#include "circuit/TVoltageSin.h"
#include "circuit/Tresistor.h"
#include "circuit/Ttransformer.h"
#include "circuit/Ttvf.h"
#include "PaletteSchemeFile.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"

namespace {

// What was entered in each of the new kinds comes back from a scheme file to its 15
// significant digits: reference and model rows, the model type and AutoCalc, and the
// transformer's wires.
TEST_F(PaletteSchemeFileTest, EnteredValuesAndWiresComeBack)
{
    auto* source = Put<TVoltageSin>("TVoltageSin", 100, 100);
    source->FindParam("E")->Value = 311.127;
    source->FindParam("phi")->Gain = 1;
    auto* transformer = Put<TTransformer>("TTransformer", 300, 100);
    transformer->AutoCalc = false;
    transformer->FindParam("r2")->Value = 0.6;
    auto* load = Put<TResistor>("TResistor", 500, 100);
    load->FindParam("R")->Value = 2.5;
    ConnectTerminals(source->Plus, transformer->in);
    ConnectTerminals(transformer->out, load->Connector1);
    JoinNet({source->Minus, transformer->z1, transformer->z2, load->Connector2});
    auto* tvf = Put<TTvf>("TTvf", 100, 400);
    tvf->ModelType = 1;
    tvf->AutoCalc = false;
    tvf->Params[5].Value = 2.5;
    auto* full = Put<TBaseElement>("TTransformator", 300, 400);
    full->AutoCalc = false;
    full->FindParam("Ls1")->Value = 0.02;
    Put<TBaseElement>("TAin", 500, 400);

    ExpectEnteredValuesComeBack(1e-14);
    auto* transformerCopy = dynamic_cast<TTransformer*>(Copy.Elements[1]);
    auto* sourceCopy = dynamic_cast<TVoltageSin*>(Copy.Elements[0]);
    auto* loadCopy = dynamic_cast<TResistor*>(Copy.Elements[2]);
    ASSERT_TRUE(transformerCopy && sourceCopy && loadCopy);
    EXPECT_EQ(transformerCopy->in->GetNodeID(), sourceCopy->Plus->GetNodeID());
    EXPECT_EQ(transformerCopy->out->GetNodeID(), loadCopy->Connector1->GetNodeID());
    EXPECT_EQ(transformerCopy->z2->GetNodeID(), sourceCopy->Minus->GetNodeID());
    EXPECT_EQ(transformerCopy->z1->GetNodeID(), loadCopy->Connector2->GetNodeID());
}

} // namespace
