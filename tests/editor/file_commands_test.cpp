/*
 * Tests the New, Open, Save, Save As and close commands of TFileCommands on top of a
 * TMainWindowLogic, with the message box answers and the file dialog answers scripted in advance.
 * Messages records each question and answers it from Messages.Answers. The dialog lambda records
 * whether a save or an open dialog was asked for and returns the next queued name, where an empty
 * name means Cancel. Written files go under the test temp folder and are removed when the fixture
 * ends. The checks cover what each answer leaves in the element count, the Modified flag, the file
 * name and the Save and Saved states.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/TFileCommands.h"
#include "editor/TMainWindowLogic.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/FileIO.h"
#include "platform/RecordingMessages.h"
#include "PaletteKinds.h"
#include "TTestLoop.h"

namespace {

class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() : Scope(Messages) {}
    ~FileCommandsTest() override
    {
        // A file that was never written only fails to be removed; its name was still recorded.
        for (const std::string& path : Made)
            std::remove(path.c_str());
    }

    std::string Path(const std::string& name)
    {
        // The process id keeps file names apart when several test processes share the temp folder.
        Made.push_back(::testing::TempDir() + "file_commands_" + std::to_string(getpid()) + "_" + name);
        return Made.back();
    }
    // A scheme with one element, as the user leaves it after placing it.
    void Draw()
    {
        // Placing an element marks the scheme modified, and that flag is what the commands under
        // test ask about.
        Logic.PaletteItemClick("TResistor", {200, 200});
        // Ends the placement's capture, as releasing the mouse would.
        Scheme.Area().SetCaptureControl(nullptr);
        ASSERT_EQ(Scheme.Modified, 1);
    }
    // A scheme of one element saved under a new name, then changed by a second element.
    std::string SavedThenChanged(const std::string& name)
    {
        const std::string path = Path(name);
        Draw();
        Names = {path};
        // SaveAs takes the queued path from the dialog. The second Draw then sets Modified again,
        // leaving two elements in memory and one in the file.
        EXPECT_TRUE(Files.SaveAs());
        Draw();
        EXPECT_EQ(Scheme.Elements.Count(), 2);
        return path;
    }
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> asked;
        for (const TRecordedMessage& m : Messages.Messages)
            asked.push_back(m.Caption + "|" + m.Text);
        return asked;
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TScheme Scheme{PaletteKinds()};
    TTestLoop Loop;
    TMainWindowLogic Logic{Scheme, [this](TRunController::TCall c) { Loop.Post(std::move(c)); }};
    // The file dialogs: answers front first, "" is Cancel; every call is recorded.
    std::deque<std::string> Names;
    std::vector<bool> Dialogs;
    // Declared after Names and Dialogs, which the lambda uses. It records true for a save dialog
    // and false for an open dialog.
    TFileCommands Files{Logic, [this](bool save) {
                            Dialogs.push_back(save);
                            std::string name = Names.empty() ? "" : Names.front();
                            if (!Names.empty())
                                Names.pop_front();
                            return name;
                        }};
    std::vector<std::string> Made;
};

TEST_F(FileCommandsTest, NewCancelledAtTheQuestionOrAtTheSaveDialogChangesNothing)
{
    Draw();
    // Cancel stops at the question. Yes shows the save dialog, which gets no queued name and so is
    // cancelled. Either way New must leave the scheme as it was.
    for (int answer : {IDCANCEL, IDYES}) {
        SCOPED_TRACE(answer);
        Messages.Clear();
        Messages.Answers = {answer};
        Files.New();
        EXPECT_EQ(Asked(), std::vector<std::string>{ApplicationTitle() + "|Сохранить схему в файл ?"});
        EXPECT_EQ(Scheme.Elements.Count(), 1);
        EXPECT_EQ(Scheme.Modified, 1);
    }
    // Only Yes showed the save dialog, which was cancelled.
    EXPECT_EQ(Dialogs, std::vector<bool>{true});
    // No discards the changes: the scheme is emptied, the flag is cleared and Save is disabled, as
    // for a fresh scheme.
    Messages.Answers = {IDNO};
    Files.New();
    EXPECT_EQ(Scheme.Elements.Count(), 0);
    EXPECT_EQ(Scheme.Modified, 0);
    EXPECT_FALSE(Logic.SaveEnabled);
}

TEST_F(FileCommandsTest, SaveAsWritesTheFileAndSaveThenWritesItWithoutAsking)
{
    Draw();
    const std::string path = Path("saved.tmv");
    Names = {path};
    EXPECT_TRUE(Files.SaveAs());
    EXPECT_EQ(Scheme.Modified, 0);
    EXPECT_TRUE(Logic.SaveEnabled);
    EXPECT_TRUE(Logic.Saved);
    EXPECT_EQ(Files.FileName(), path);
    // Moves the element to 300,300 so the second write can be told apart from the first.
    Scheme.Elements[0]->SetBounds(300, 300, Scheme.Elements[0]->Width(), Scheme.Elements[0]->Height());
    Scheme.Modified = 1;
    EXPECT_TRUE(Files.Save());
    // The single dialog is the one from SaveAs, because Save reuses the stored file name.
    EXPECT_EQ(Dialogs.size(), 1u);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // The element's row as written, with the new position and a CRLF line ending.
    EXPECT_NE(bytes.find("Resistor:300,300,0,0,0\r\n"), std::string::npos);
    // New with nothing to save asks nothing.
    Messages.Clear();
    Files.New();
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(FileCommandsTest, AFailedSaveIsReportedAndTheSchemeStaysModified)
{
    Draw();
    // The folder does not exist, so the write fails.
    Names = {::testing::TempDir() + "no such folder/x.tmv"};
    EXPECT_FALSE(Files.SaveAs());
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    // rfind from position 0 works as a starts-with test, and the rest of the text is not checked.
    EXPECT_EQ(Messages.Messages[0].Text.rfind("Схема не записана в файл ", 0), 0u);
    EXPECT_EQ(Scheme.Modified, 1);
    EXPECT_FALSE(Logic.Saved);
    EXPECT_FALSE(Logic.SaveEnabled);
}

TEST_F(FileCommandsTest, OpenReadsTheFileAndCancelAtTheQuestionStopsIt)
{
    const std::string path = SavedThenChanged("open.tmv");
    Messages.Clear();
    // Cancel at the save question stops Open before any dialog opens; the one recorded dialog came
    // from SavedThenChanged.
    Messages.Answers = {IDCANCEL};
    Files.Open();
    // The expected text keeps the leading spaces of Open's question, which New's question does not
    // have.
    EXPECT_EQ(Asked(), std::vector<std::string>{ApplicationTitle() + "|                 Сохранить схему в файл ?"});
    EXPECT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Scheme.Elements.Count(), 2);

    // No discards the second element, and the file opened holds the single saved element.
    Messages.Answers = {IDNO};
    Names = {path};
    Files.Open();
    EXPECT_EQ(Scheme.Elements.Count(), 1);
    EXPECT_EQ(Scheme.Modified, 0);
    EXPECT_TRUE(Logic.SaveEnabled);
    EXPECT_EQ(Files.FileName(), path);
    // A cancelled open dialog leaves the scheme and its flag as they are.
    Names = {""};
    Files.Open();
    EXPECT_EQ(Scheme.Elements.Count(), 1);
    EXPECT_EQ(Scheme.Modified, 0);
}

TEST_F(FileCommandsTest, AFileThatIsNoSchemeLeavesTheOpenSchemeAsItWas)
{
    const std::string saved = SavedThenChanged("kept.tmv");
    const std::string other = Path("other.txt");
    // A file with a Lines section but without the header line that scheme files begin with.
    ASSERT_TRUE(WriteFileAtomic(other, "Lines:\r\nEOL\r\n"));
    Messages.Clear();
    Messages.Answers = {IDNO};
    Names = {other};
    Files.Open();
    // The first message is the save question, answered No; the second is the plain notice that the
    // file is no scheme.
    ASSERT_EQ(Messages.Count(), 2);
    EXPECT_TRUE(Messages.Messages[1].Plain);
    EXPECT_EQ(Messages.Messages[1].Text, "Это не есть файл-схема для данной программы");
    EXPECT_EQ(Scheme.Elements.Count(), 2);
    EXPECT_EQ(Scheme.Modified, 1);
    EXPECT_EQ(Files.FileName(), saved);
    EXPECT_TRUE(Logic.SaveEnabled);
}

TEST_F(FileCommandsTest, ClosingAsksOnlyWhenModifiedAndWaitsForTheFile)
{
    // An unmodified scheme closes without asking anything.
    EXPECT_TRUE(Files.CanClose());
    EXPECT_EQ(Messages.Count(), 0);
    Draw();
    struct Case {
        int Answer;
        std::string Name;
        bool Closes;
    };
    // Cancel keeps the window open, and so does Yes with a cancelled dialog. No closes without
    // saving, and Yes with a name saves and then closes.
    const Case cases[] = {{IDCANCEL, "", false}, {IDYES, "", false}, {IDNO, "", true}, {IDYES, Path("close.tmv"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        Messages.Clear();
        Messages.Answers = {c.Answer};
        Names = {c.Name};
        EXPECT_EQ(Files.CanClose(), c.Closes);
        EXPECT_EQ(Asked(), std::vector<std::string>{"Тальверин|Сохранить схему в файл ?"});
    }
    // The last case's save cleared the flag.
    EXPECT_EQ(Scheme.Modified, 0);
}

} // namespace
