// The clipboard service: memory by default, a file with --clipboard, and its trace line.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/runtime/Clipboard.h"
#include "platform/runtime/FileClipboard.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::Clipboard;
using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// Checks what comes back after text is set, through the default in-memory backend and through one
// that keeps the text in a file. Most tests go through the static Clipboard, where SetBackend
// decides which store answers; the failure test builds FileClipboard objects directly, so that
// each can be given its own bad path. The failures tried there must show as a log line and empty
// text.
class ClipboardTest : public EngineTest {};

TEST_F(ClipboardTest, MemoryClipboardKeepsTheLastTextAndTracesEachSet) {
  std::vector<std::string> lines;
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "clipboard_set") lines.push_back(line);
  });
  EXPECT_EQ(Clipboard::text(), "");
  Clipboard::SetText("first");
  Clipboard::SetText("{\"pagesData\":[]}\nline two");
  EXPECT_EQ(Clipboard::text(), "{\"pagesData\":[]}\nline two");
  ASSERT_EQ(lines.size(), 2u);
  // No frame has run, so frame and time are 0; quotes and the line break are escaped, which keeps
  // the entry on one line.
  EXPECT_EQ(lines[1], R"({"frame":0,"time":0,"event":"clipboard_set","text":"{\"pagesData\":[]}\nline two"})");
}

TEST_F(ClipboardTest, FileClipboardReadsAndReplacesTheWholeFile) {
  ScratchDir dir;
  const std::string path = dir.File("clip.txt");
  Clipboard::SetBackend(std::make_unique<platform::FileClipboard>(path));
  EXPECT_EQ(Clipboard::text(), "");  // no file yet: nothing was copied
  const std::string text = "caf\xC3\xA9 \"quoted\"\n\ttabbed";
  Clipboard::SetText(text);
  EXPECT_EQ(testing_support::ReadFile(path), text);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Clipboard::SetText("short");  // a shorter text leaves nothing of the longer one
  EXPECT_EQ(testing_support::ReadFile(path), "short");
  // Written past the clipboard: the text must be read from the file again, not remembered from the
  // last SetText.
  dir.Write("clip.txt", "pasted from outside");
  EXPECT_EQ(Clipboard::text(), "pasted from outside");
}

TEST_F(ClipboardTest, FileClipboardFailuresAreLoggedAndReadAsEmpty) {
  ScratchDir dir;
  LogCapture log;
  platform::FileClipboard unwritable(dir.File("no/such/folder/clip.txt"));
  unwritable.SetText("lost");
  EXPECT_TRUE(log.Contains("cannot be written"));
  EXPECT_EQ(unwritable.GetText(), "");

  platform::FileClipboard folder(dir.path().string());  // a folder, not a file
  EXPECT_EQ(folder.GetText(), "");
  EXPECT_TRUE(log.Contains(dir.path().string()));

  const std::string big = dir.File("big.txt");
  // Growing an empty file with resize_file puts it one byte over the limit without writing that
  // much data.
  std::filesystem::resize_file(dir.Write("big.txt", ""), platform::FileClipboard::MAX_BYTES + 1);
  EXPECT_EQ(platform::FileClipboard(big).GetText(), "");
  EXPECT_TRUE(log.Contains("more than"));
}

TEST_F(ClipboardTest, ANullBackendMeansAFreshMemoryClipboard) {
  Clipboard::SetText("old");
  Clipboard::SetBackend(nullptr);
  EXPECT_EQ(Clipboard::text(), "");
  Clipboard::SetText("new");
  EXPECT_EQ(Clipboard::text(), "new");
}

}  // namespace
