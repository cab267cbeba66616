#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "PaletteKinds.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

// A scheme of palette kinds that goes through a scheme file into Copy.
class PaletteSchemeFileTest : public ::testing::Test {
protected:
    template <class T>
    T* Put(const char* className, int left, int top)
    {
        auto* e = PutPaletteElement<T>(Scheme, className, left, top);
        EXPECT_NE(e, nullptr) << className;
        return e;
    }

    // Writes the scheme and reads it into Copy without a message: the same elements in the
    // same order with their model type, AutoCalc and every value and unit within `relative`
    // of what was entered; Copy writes the same file again.
    void ExpectEnteredValuesComeBack(double relative)
    {
        TStringList written;
        SaveSchemeToStrings(Scheme, written);
        LoadSchemeFromStrings(Copy, written, PaletteKinds());
        EXPECT_EQ(Messages.Count(), 0);
        ASSERT_EQ(Copy.Elements.Count(), Scheme.Elements.Count());
        for (int i = 0; i < Scheme.Elements.Count(); ++i) {
            const TBaseElement& a = *Scheme.Elements[i];
            const TBaseElement& b = *Copy.Elements[i];
            SCOPED_TRACE(a.Name);
            ASSERT_EQ(b.Name, a.Name);
            EXPECT_EQ(b.ModelType, a.ModelType);
            EXPECT_EQ(b.AutoCalc, a.AutoCalc);
            ASSERT_EQ(b.ParamCount, a.ParamCount);
            for (int p = 0; p < a.ParamCount; ++p) {
                EXPECT_NEAR(b.Params[p].Value, a.Params[p].Value, relative * std::fabs(a.Params[p].Value)) << p;
                EXPECT_EQ(b.Params[p].Gain, a.Params[p].Gain) << p;
            }
        }
        TStringList again;
        SaveSchemeToStrings(Copy, again);
        EXPECT_EQ(again.Lines, written.Lines);
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope{Messages};
    TScheme Scheme;
    TScheme Copy;
};
