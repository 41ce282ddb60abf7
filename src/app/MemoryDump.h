#pragma once
// {"dump":"memory"}: the game's own resident memory, measured while it runs, as a trace line
// {"event":"dump","memory":{"rss_kb":N,"peak_kb":N}}: the resident set size now and the
// largest so far, in kB. Where the system gives no figure (see ProcessMemory) the member is
// null. Soak runs compare rss_kb level by level: memory that keeps growing is a leak.

namespace app {

class ScriptPlayer;

void AddMemoryDump(ScriptPlayer& player);

}  // namespace app
