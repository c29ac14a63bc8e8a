#pragma once

// When a black-list gun is won: with the boss of its level, whole levels only.
// The shop's tiles and the shop's start-up reading of the save both ask here.
namespace game::guns {

// Levels whose boss is beaten: the level being played is not done yet.
int LevelsDone();
// A gun of unlock mode `mode` and amount `value` is a black-list gun whose
// boss's level is done.
bool BlackListWon(int mode, int value);
// The same for gun 1..54, from the table.
bool BlackListWon(int id);

}  // namespace game::guns
