// Replay files: what the recorder writes reads back as the same run, and what is not a
// replay (or a hostile one) is refused with the line that is wrong, never a crash.

#include <string>

#include <gtest/gtest.h>

#include "app/Replay.h"

using app::Replay;
using app::ReplayEvent;

namespace {

// Replay text is put together here with the writer's own line functions, or by hand for the broken
// cases, and given to Replay::Read, which returns either a replay or a message. A recording is one
// header line, then frame and hash lines, then an end line that is absent when the recording was
// killed. The tests check the round trip field by field, the reading of a text cut off in
// mid-line, and the refusal of malformed input. They share one header whose values are chosen to
// be easy to damage.
Replay SampleHeader() {
  Replay r;
  r.build = "0.1.0 (abc)";
  // Above 2147483647, the largest signed 32-bit value, so a reader that kept the seed in a signed
  // int would lose it.
  r.seed = 4000000000u;
  r.width = 1080;
  r.height = 2340;
  r.headless = false;
  r.options.debugDemo = true;
  r.options.platform = "android";
  platform::StoredValue level;
  level.type = platform::StoredValue::Type::Text;
  level.text = "{\"currentLevel\":3}";
  platform::StoredValue sensibility;
  sensibility.type = platform::StoredValue::Type::Float;
  // Widening a float to double is exact, so casting the value back after reading must give 0.15f
  // again, with no tolerance.
  sensibility.real = static_cast<double>(0.15f);
  platform::StoredValue page;
  page.type = platform::StoredValue::Type::Int;
  page.integer = -2;
  // The round trip test looks these up by position, so a new entry here moves the indexes it uses.
  r.prefs = {{"DebugFloatSensibility", sensibility}, {"ReziDozivOpenPageNumber", page}, {"UserData", level}};
  return r;
}

// Fields the caller does not set keep their defaults; each kind uses only some of them.
ReplayEvent Event(ReplayEvent::Kind kind) {
  ReplayEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackAsTheSameRun) {
  using Kind = ReplayEvent::Kind;
  // The order of the appended lines matters: the header has to be the first line, and nothing may
  // follow the end line.
  std::string text = Replay::HeaderLine(SampleHeader());
  app::ReplayFrame frame;
  frame.frame = 3;
  frame.dt = 0.0213f;
  ReplayEvent pointer = Event(Kind::Pointer);
  pointer.id = 2;
  pointer.phase = platform::PointerPhase::Up;
  // Both numbers are exact in binary, so they can be compared for equality, and the negative one
  // covers a position outside the window.
  pointer.position = {270.25f, -3.5f};
  ReplayEvent key = Event(Kind::Key);
  key.id = 107;
  key.flag = true;
  ReplayEvent text1 = Event(Kind::Text);
  // A control character, a newline, a quote and a non-ASCII letter: the writer must escape the
  // newline, or it would split the frame's line in two.
  text1.text = "a\b\n\"é";
  ReplayEvent size = Event(Kind::Size);
  // The header's two sides swapped, carried in id and value.
  size.id = 2340;
  size.value = 1080;
  ReplayEvent clip = Event(Kind::Clipboard);
  clip.text = "{\"pages\":[]}";
  ReplayEvent press = Event(Kind::Press);
  press.text = "Paste Settings";
  ReplayEvent pause = Event(Kind::Pause);
  pause.flag = true;
  // The checks below find each event by its place in this list.
  frame.events = {pointer, key, text1, size, clip, press, pause};
  text += Replay::FrameLine(frame);
  app::ReplayFrame headless;  // a headless frame has no measured length
  headless.frame = 4;
  text += Replay::FrameLine(headless);
  text += Replay::HashLine({60, "00ff", {{"figure", "01"}, {"random", "02"}}});
  text += Replay::EndLine(61);

  auto read = Replay::Read(text, "run.replay");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->build, "0.1.0 (abc)");
  EXPECT_EQ(read->seed, 4000000000u);
  EXPECT_EQ(read->width, 1080);
  EXPECT_FALSE(read->headless);
  EXPECT_TRUE(read->options.debugDemo);
  EXPECT_EQ(read->options.platform, "android");
  ASSERT_EQ(read->prefs.size(), 3u);
  EXPECT_EQ(read->prefs[0].second.type, platform::StoredValue::Type::Float);
  EXPECT_EQ(static_cast<float>(read->prefs[0].second.real), 0.15f);
  EXPECT_EQ(read->prefs[1].second.integer, -2);
  EXPECT_EQ(read->prefs[2].second.text, "{\"currentLevel\":3}");
  ASSERT_EQ(read->frames.size(), 2u);
  // The second frame was written without a length and must read back as having none, not as 0.
  EXPECT_FALSE(read->frames[1].dt);
  const auto& f = read->frames[0];
  EXPECT_EQ(f.frame, 3);
  EXPECT_EQ(f.dt, 0.0213f);
  ASSERT_EQ(f.events.size(), 7u);
  EXPECT_EQ(f.events[0].phase, platform::PointerPhase::Up);
  EXPECT_EQ(f.events[0].position.x, 270.25f);
  EXPECT_EQ(f.events[0].id, 2);
  EXPECT_TRUE(f.events[1].flag);
  EXPECT_EQ(f.events[2].text, "a\b\n\"é");
  EXPECT_EQ(f.events[3].value, 1080);
  EXPECT_EQ(f.events[4].text, "{\"pages\":[]}");
  EXPECT_EQ(f.events[5].kind, Kind::Press);
  EXPECT_TRUE(f.events[6].flag);
  ASSERT_EQ(read->hashes.size(), 1u);
  EXPECT_EQ(read->hashes[0].parts[1].second, "02");
  // The count comes from the end line's 61, although the last frame line is number 4.
  EXPECT_EQ(read->FrameCount(), 61);
  EXPECT_FALSE(read->cutShort);
}

TEST(ReplayFile, AKilledRecordingPlaysUpToItsLastWholeLine) {
  const std::string header = Replay::HeaderLine(SampleHeader());
  app::ReplayFrame frame;
  frame.frame = 70;  // a headless frame: no measured length
  const std::string line = Replay::FrameLine(frame);
  // The last piece is the first five characters of a frame line with no newline, as a kill in
  // mid-write leaves it. It is dropped, and the lines before it still count.
  auto read = Replay::Read(header + Replay::HashLine({60, "aa", {}}) + line + line.substr(0, 5), "killed.replay");
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(read->cutShort);
  EXPECT_FALSE(read->end);
  // With no end line the count follows from the last whole frame: frames are numbered from 0, so
  // number 70 makes 71.
  EXPECT_EQ(read->FrameCount(), 71);
}

TEST(ReplayFile, WhatIsNotAReplayIsRefusedWithItsLine) {
  const std::string header = Replay::HeaderLine(SampleHeader());
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"", "empty: not a replay"},
      {"hello\n", ":1: not a replay: the first line is not JSON"},
      {"{\"seed\":1}\n", ":1: not a replay"},
      {"{\"replay\":2,\"seed\":1,\"size\":[1,1]}\n", "format 2"},
      {"{\"replay\":1,\"seed\":-1,\"size\":[1,1]}\n", ":1: seed"},
      {"{\"replay\":1,\"seed\":1,\"size\":[0,1]}\n", ":1: size"},
      {"{\"replay\":1,\"seed\":1,\"size\":[1,1],\"prefs\":{\"k\":[\"f\",\"x\"]}}\n", "prefs.k"},
      {"{\"replay\":1,\"seed\":1,\"size\":[1,1],\"options\":{\"platform\":\"toaster\"}}\n", "options.platform"},
      {header + "{\"f\":0,\"dt\":0}\n", ":2: dt"},
      {header + "{\"f\":0,\"dt\":1e300}\n", ":2: dt"},
      {header + "{\"f\":5,\"dt\":0.1}\n{\"f\":5,\"dt\":0.1}\n", ":3: f: frames count up"},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":[[\"p\",0,\"sideways\",1,2]]}\n", "a pointer's phase"},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":[[\"p\",999,\"down\",1,2]]}\n", "id 0..255"},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":[[\"k\",0,true]]}\n", "code 1..511"},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":[[\"zap\"]]}\n", "unknown event kind \"zap\""},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":[[\"t\",5]]}\n", "[\"t\", text]"},
      {header + "{\"f\":0,\"dt\":0.1,\"e\":" + std::string(100, '[') + std::string(100, ']') + "}\n",
       ":2: not valid JSON (or nested too deep)"},
      {header + "{\"h\":0,\"hash\":\"aa\"}\n", ":2: h:"},
      {header + "{\"h\":60}\n", ":2: hash"},
      {header + "{\"end\":3}\n{\"f\":9,\"dt\":0.1}\n", ":3: a line after the end line"},
      {header + "[1,2]\n", ":2: expected an object"},
      {header + "{\"what\":1}\n", ":2: a line is a frame"},
      {header + "{\"f\":0,\"dt\":0.1\n{\"f\":1,\"dt\":0.1}\n", ":2: not valid JSON"},
  };
  for (const auto& c : cases) {
    auto read = Replay::Read(c.text, "bad.replay");
    EXPECT_FALSE(read) << c.text.substr(0, 200);
    // There is a message to look at only when the read failed; a text wrongly accepted is already
    // reported above.
    if (!read) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file's name.
      EXPECT_EQ(read.error().rfind("bad.replay", 0), 0u) << read.error();
      EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
  }
  // One byte over the limit must be refused; the message is not checked.
  EXPECT_FALSE(Replay::Read(std::string(Replay::MAX_BYTES + 1, ' '), "huge.replay"));
}
