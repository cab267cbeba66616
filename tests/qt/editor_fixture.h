#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "RunFakes.h"
#include "TTempFolder.h"
#include "editor/TPalette.h"
#include "editor/qt/TEditorForm.h"
#include "editor_test_kinds.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

// One editor window on its own scheme, with recorded messages, in a folder of its own
// (runs write their files into the current directory).
class EditorWindowTest : public ::testing::Test {
protected:
    EditorWindowTest() : Scope(Messages)
    {
        RegisterPaletteKinds(Kinds);
        RegisterEditorTestKinds(Kinds);
        Scheme = std::make_unique<TScheme>(Kinds);
        Form = std::make_unique<TEditorForm>(*Scheme);
    }
    ~EditorWindowTest() override
    {
        Scheme->Modified = 0;
        Form.reset();
        Scheme.reset();
    }

    // Runs the event loop until the condition holds (false after 20 s).
    static bool Await(const std::function<bool()>& condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 20000)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    TSimulator& Sim() { return Scheme->Simulator(); }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TTempFolder Folder{TTempFolder::Current};
    TElementKinds Kinds;
    std::unique_ptr<TScheme> Scheme;
    std::unique_ptr<TEditorForm> Form;
};
