// The saved state the screens start from: a new player's files, and events moved on to the point a
// screen shows.
#pragma once

class SudokuEvent;

namespace screens_tool {

// A new player's files: nothing saved, no settings but the name of the theme, which stays loaded,
// no event touched, no scene records.
void freshProfile();
// Event id announced and started now, with won levels counted.
SudokuEvent* startedEvent(int id, int won);
// Event id started with won levels and then ended: finished when they are all of them, else expired.
SudokuEvent* endedEvent(int id, int won);
// Event id running now with won levels, the events before it ended, so it is the current one.
SudokuEvent* runningEvent(int id, int won);

}  // namespace screens_tool
