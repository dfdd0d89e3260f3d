#pragma once
// The row sweep's watch on a simulated run: for every action row the battles carry out it
// counts the firings, those whose conditions failed ("条件不符"), the effects (the action keyword
// run on one target), those that changed nothing on the field, and those that took hit points,
// armour or attack from a character of the actor's own side, or gave it a 减益 buff. Written
// as one tab-separated line per row name (tools/row-sweep reads them over many runs).
#include <string>

namespace runsim {

// Starts watching (the game's runners report to it until the process ends).
void startRowTrace();
// The counts so far, one line per row: name, fired, failed, effects, unchanged, own-side harm,
// sources (the spells and passives that ran it, "|"-separated), actors ("|"-separated).
std::string rowTraceText();

}  // namespace runsim
